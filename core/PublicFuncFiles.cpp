/*
 * Moves pictures, downloads and programs between the database, the network, the disk and the
 * desktop, and answers small questions about files and the printer. Picture files and downloads go
 * through a QSaveFile, so a target keeps its old content until the new one is complete. The
 * methods hold no object state: what outlasts a call is the logo and seal fields of PublicVar(),
 * the list of open status windows and the printer answer set for tests. Waiting for a program runs
 * a local event loop, so other slots can run before that call returns.
 */
#include "core/PublicFuncFiles.h"
#include "core/net/BoundedDownload.h"
#include "core/report/Report.h"
#include "core/Db.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicVar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include <cerrno>
#include <csignal>

namespace {

// CreateStatusWindow adds to this list and RemoveStatusWindow searches it. The entries are
// QPointers because a window can also die with its parent, which turns its entry null instead of
// leaving it dangling.
std::vector<QPointer<QWidget>> &statusWindows()
{
    static std::vector<QPointer<QWidget>> w;
    return w;
}

// A detached program has left our process tree, so its end is seen by its process entry:
// gone, or a zombie waiting for a parent that does not reap.
bool processRunning(qint64 pid)
{
    // Signal 0 delivers nothing and only tests for the process. Any error other than ESRCH, such
    // as EPERM for another user's process, means that it exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without a readable entry the process counts as running; one that ended in between is caught
    // by kill at the next poll.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = stat.readAll();
    // The program name stands in parentheses and may itself contain blanks or ")", so the last ")"
    // is the anchor. In "42 (my app) Z 1" it is at index 10 and the state letter at 12.
    const int close = s.lastIndexOf(')');
    return !(close >= 0 && close + 2 < s.size() && (s.at(close + 2) == 'Z' || s.at(close + 2) == 'X'));
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A failed write returns -1 and a short one fewer bytes; both differ from the size and drop
    // the temporary file, leaving an existing target untouched.
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

QString TPublicFUNC_Files::logoFolder() { return TPaths::programFolder() + QStringLiteral("/LOGO"); }

QString TPublicFUNC_Files::safeFileName(const QString &name)
{
    QString s = name.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the part after the last separator is kept: "C:\pics\a.png" gives "a.png", while a name
    // ending in a separator gives an empty text.
    s = s.section(QLatin1Char('/'), -1).trimmed();
    s.remove(QChar(0));
    for (QChar &c : s)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // Tested last, because the trimming and the removal of null characters above can be what
    // leaves "." or "..".
    if (s == QLatin1String(".") || s == QLatin1String(".."))
        return QString();
    return s;
}

void TPublicFUNC_Files::Set_LogoMark()
{
    TPublicVar &pv = PublicVar();
    const QString folder = logoFolder();

    // The logo: written once per file name, so a new picture needs a new name.
    try {
        const QString logo =
            safeFileName(Db::scalar(QStringLiteral("SELECT tr_logo FROM trcont WHERE tr_kubn = :p_tr_kubn"),
                                    {{QStringLiteral(":p_tr_kubn"), QStringLiteral("01")}})
                             .toString());
        if (!logo.isEmpty()) {
            // Set before the picture is looked up, so LogoFile names the path even when no picture
            // could be written there.
            pv.LogoFile = folder + QLatin1Char('/') + logo;
            pv.LogoWidth = 80;
            pv.LogoHeight = 37;
            if (!QFileInfo::exists(pv.LogoFile)) {
                QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_logo FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                                       {{QStringLiteral(":p_ad_clcd"), QStringLiteral("00000")}});
                if (Db::next(q)) {
                    QDir().mkpath(folder);
                    writeFile(pv.LogoFile, q.value(0).toByteArray());
                }
            }
        }
    } catch (const TDbError &) {
        // A missing logo only leaves printed documents without it.
    }

    pv.SealWidth = 50;
    pv.SealHeight = 50;

    // The seal: rewritten at every call; a failure reaches the caller.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_ennm, ad_logo FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                           {{QStringLiteral(":p_ad_clcd"), QStringLiteral("01001")}});
    // Without the record or its name, SealFile keeps the value it had before; only the two seal
    // sizes are already set.
    if (!Db::next(q) || q.value(0).toString().isEmpty())
        return;
    const QString seal = safeFileName(q.value(0).toString() + q.value(1).toString());
    if (seal.isEmpty())
        return;
    pv.SealFile = folder + QLatin1Char('/') + seal;
    if (!QDir().mkpath(folder) || !writeFile(pv.SealFile, q.value(2).toByteArray()))
        throw std::runtime_error(("직인 파일을 저장할 수 없습니다: " + pv.SealFile).toStdString());
}

void TPublicFUNC_Files::Get_image_value(const QString &kubn, const QString &st1, const QString &st2,
                                        const QString &, QLabel *photo)
{
    if (!photo)
        return;
    // Cleared first, so that each early return below, an unknown kubn included, leaves no picture
    // of a previous record.
    photo->clear();
    try {
        QByteArray data;
        if (kubn == QLatin1String("insa")) {
            data = Db::scalar(QStringLiteral("SELECT pe_imag FROM pe102t WHERE pe_sabn = :p_pe_sabn"),
                              {{QStringLiteral(":p_pe_sabn"), st1}})
                       .toByteArray();
        } else if (kubn == QLatin1String("jsopum")) {
            data = Db::scalar(QStringLiteral("SELECT ga_phot FROM tr1102t WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"),
                              {{QStringLiteral(":p_ga_yymm"), st1}, {QStringLiteral(":p_ga_ilno"), st2}})
                       .toByteArray();
        }
        if (data.isEmpty())
            return;
        const QImage img = QImage::fromData(data);
        if (img.isNull())
            return;
        photo->setPixmap(QPixmap::fromImage(img));
    } catch (...) {
        photo->clear();
    }
}

bool TPublicFUNC_Files::URLFileDownload(const QString &sURL, const QString &sLocalFileName,
                                        const DownloadProgress &progress, int *httpStatus, const TDownloadLimits &limits)
{
    // Both outputs are reset before the first check, so a refused address does not leave the
    // result of an earlier download in the caller's variables.
    if (httpStatus)
        *httpStatus = 0;
    if (limits.stopped)
        *limits.stopped = TDownloadStop::None;
    const QUrl url(sURL.trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        sLocalFileName.isEmpty())
        return false;
    QSaveFile out(sLocalFileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // What is read goes to the file at once; the file is put in place only when whole.
    const TBoundedDownload::TResult r = TBoundedDownload::run(
        url, limits, [&out](const QByteArray &piece) { return out.write(piece) == piece.size(); }, progress);
    // Passed on before the result is tested, so the caller also gets the status code of a download
    // that failed.
    if (httpStatus)
        *httpStatus = r.status;
    if (!r.ok) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool TPublicFUNC_Files::ShellExecute_AndWait(const QString &FileName, const QString &Params)
{
    qint64 pid = 0;
    if (FileName.trimmed().isEmpty() || !QProcess::startDetached(FileName, QProcess::splitCommand(Params), QString(), &pid))
        return false;
    // Started, but without a process id there is nothing to watch, so the call returns at once.
    if (pid <= 0)
        return true;
    // The loop is left by whichever comes first: the poll every 50 ms finding the process ended,
    // the application quitting, or the main window closing or being destroyed. The result is true
    // in each case and says nothing about the program's exit code.
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!processRunning(pid) || QCoreApplication::closingDown())
            loop.quit();
    });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    // Closing the main window ends Tovanel; the wait ends with it.
    if (TfrmMain *m = frmMain()) {
        QObject::connect(m, &TMsgForm::formClosed, &loop, &QEventLoop::quit);
        QObject::connect(m, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    poll.start();
    // A program that has already ended needs no loop.
    if (processRunning(pid))
        loop.exec();
    return true;
}

qint64 TPublicFUNC_Files::GetFileSize(const QString &AFileName)
{
    // Pending events are handled first, so slots of the calling screen may run before the size is
    // read.
    QCoreApplication::processEvents();
    if (!QFileInfo::exists(AFileName))
        return 0;
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

bool TPublicFUNC_Files::DeleteDirFile(const QString &DirName)
{
    QString d = DirName.trimmed();
    // Trailing separators go first, so "/tmp/x//" becomes "/tmp/x" and "///" becomes "/", which
    // the next test refuses. The length limit keeps that last character.
    while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
        d.chop(1);
    // An empty path would be the current folder; the root is never meant.
    if (d.isEmpty() || d == QLatin1String("/"))
        return false;
    QDir dir(d);
    if (!dir.exists())
        return false;
    return dir.removeRecursively();
}

// An output hook of the report engine stands for the printer (tests, tools).
namespace {
int g_printerStat = -1;
}

void TPublicFUNC_Files::setPrinterStatForTests(int state) { g_printerStat = state; }

bool TPublicFUNC_Files::Printer_Set_Stat()
{
    // The test setting goes before both the output hook and the system; of the values from 0 up
    // only 1 answers true.
    if (g_printerStat >= 0)
        return g_printerStat == 1;
    return TReport::hasOutputHook() || !QPrinterInfo::defaultPrinterName().isEmpty();
}

QWidget *TPublicFUNC_Files::CreateStatusWindow(const QString &Text)
{
    // The main window, when there is one, is the parent and destroys a status window that was not
    // removed before.
    auto *w = new QLabel(Text, frmMain(), Qt::Tool | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("StatusWindow"));
    w->setAlignment(Qt::AlignCenter);
    w->setWordWrap(true);
    w->setFrameStyle(QFrame::Box | QFrame::Raised);
    w->setLineWidth(3);
    w->resize(400, 164);
    if (QScreen *s = QGuiApplication::primaryScreen())
        w->move(s->geometry().center() - QPoint(200, 82));
    w->show();
    statusWindows().push_back(w);
    return w;
}

void TPublicFUNC_Files::RemoveStatusWindow(QWidget *StatusWindow)
{
    auto &list = statusWindows();
    for (auto it = list.begin(); it != list.end();) {
        // Entries of windows already destroyed are dropped on the way. This also means that a null
        // argument matches nothing.
        if (it->isNull()) {
            it = list.erase(it);
            continue;
        }
        // The argument is only compared until it is found in the list, so a pointer to a window
        // already gone is not followed.
        if (it->data() == StatusWindow) {
            delete StatusWindow;
            list.erase(it);
            return;
        }
        ++it;
    }
}
