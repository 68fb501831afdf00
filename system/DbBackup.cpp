#include "system/DbBackup.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "ViewsSql.h"
#include "system/DbInStep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace DbBackup {

QString gbakProgram()
{
    const QString set = TConfigFile::value(QStringLiteral("backup"), QStringLiteral("gbak")).toString().trimmed();
    return set.isEmpty() ? QStringLiteral("gbak") : set;
}

QString gbakFile()
{
    const QString prog = gbakProgram();
    if (!prog.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(prog);
    const QFileInfo f(prog);
    return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
}

QString msgNoGbak()
{
    const QString prog = gbakProgram();
    // A bare name is looked for along the search path; a path names its own place.
    const QString where = prog.contains(QLatin1Char('/')) ? QFileInfo(prog).absoluteFilePath() : qEnvironmentVariable("PATH");
    return QStringLiteral("해당경로[") + where + QStringLiteral("]에") + QFileInfo(prog).fileName() + QStringLiteral(" 파일이 없습니다.");
}

bool runsInProcess()
{
    const QString name = QLatin1String(Db::connectionName());
    if (!QSqlDatabase::contains(name))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    return db.isOpen() && db.hostName().trimmed().isEmpty();
}

QString databasePath(QString *error)
{
    try {
        const QString name = Db::scalar(QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE")).toString().trimmed();
        if (!name.isEmpty())
            return name;
    } catch (const TDbError &e) {
        *error = e.message;
        return {};
    }
    return TConfigFile::value(QStringLiteral("backup"), QStringLiteral("defaultdatabase"),
                              QStringLiteral("C:\\Package\\DataBase\\VDATABASE.FDB"))
        .toString();
}

TRun runGbak(const QStringList &args, const TProgress &progress)
{
    TRun r;
    QProcess p;
    // The installation's account, as the program itself connects with it.
    const TDbTarget account = TDataMD::installTarget(QString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), account.user.isEmpty() ? QStringLiteral("SYSDBA") : account.user);
    if (!account.password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), account.password);
    p.setProcessEnvironment(env);
    // Nothing to read from: on a cut-off backup file the tool asks for the next volume and
    // would wait for an answer for ever.
    p.setStandardInputFile(QProcess::nullDevice());
    // The tool ends with this process: one left running after the program was killed would
    // write into a file that nothing puts in place, and race the next run for it.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    p.start(gbakProgram(), args);
    if (!p.waitForStarted(10000))
        return r;
    r.started = true;
    // The window stays alive while the tool works.
    while (!p.waitForFinished(50)) {
        if (p.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
        if (progress)
            progress(QRandomGenerator::global()->bounded(100), QString());
    }
    r.output = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok && r.output.isEmpty())
        r.output = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().right(2000);
    return r;
}

namespace {

// The parameter blocks of the services interface: a tag, then the value's length in one byte
// (attachment) or two (the request), then the value.
void bkAddShort(std::string &b, char tag, const QByteArray &v)
{
    b += tag;
    b += char(std::min<qsizetype>(v.size(), 255));
    b.append(v.constData(), size_t(std::min<qsizetype>(v.size(), 255)));
}

void bkAddLong(std::string &b, char tag, const QByteArray &v)
{
    const auto n = std::min<qsizetype>(v.size(), 65535);
    b += tag;
    b += char(n & 0xff);
    b += char((n >> 8) & 0xff);
    b.append(v.constData(), size_t(n));
}

void bkAddInt(std::string &b, char tag, quint32 v)
{
    b += tag;
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xff);
}

QString bkStatusText(const ISC_STATUS *status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0)
        parts << QString::fromUtf8(buf).trimmed();
    return parts.join(QLatin1Char('\n'));
}

// What the engine's thread hands to the window's loop.
struct TServiceRun {
    std::atomic<bool> done{false};
    std::atomic<int> lines{0};
    std::mutex mutex;
    QString lastLine;
    QStringList tail; // the last lines, shown with a failure
    bool ok = false;
    QString error;
};

// One service action on this process's engine ("service_mgr" with no host: the embedded
// service manager), its verbose output read line by line until it ends.
void bkRunService(TServiceRun &run, std::string spb, const std::string &request)
{
    ISC_STATUS_ARRAY status = {};
    isc_svc_handle svc = 0;
    char service[] = "service_mgr";
    auto fail = [&] {
        std::lock_guard<std::mutex> lock(run.mutex);
        run.error = bkStatusText(status);
    };
    if (isc_service_attach(status, 0, service, &svc, ushort(spb.size()), spb.data())) {
        fail();
        run.done = true;
        return;
    }
    std::string req = request;
    if (isc_service_start(status, &svc, nullptr, ushort(req.size()), req.data())) {
        fail();
    } else {
        // Each query waits at most a second for the next line, so the thread never hangs on a
        // service that stopped talking.
        std::string send;
        send += char(isc_info_svc_timeout);
        send += char(4); // the value's length, in two bytes
        send += char(0);
        send.append("\x01\x00\x00\x00", 4);
        char items[] = {char(isc_info_svc_line)};
        char result[4096];
        bool finished = false, failed = false;
        while (!finished && !failed) {
            if (isc_service_query(status, &svc, nullptr, ushort(send.size()), send.data(), sizeof items, items, sizeof result,
                                  result)) {
                fail();
                failed = true;
                break;
            }
            const char *p = result;
            const char *end = result + sizeof result;
            bool gotLine = false, waiting = false;
            while (p < end && *p != char(isc_info_end)) {
                const char tag = *p++;
                if (tag == char(isc_info_svc_line)) {
                    if (end - p < 2) {
                        break;
                    }
                    const int len = int(isc_vax_integer(p, 2));
                    p += 2;
                    if (len > 0) {
                        const QString line = QString::fromUtf8(p, std::min<qsizetype>(len, end - p)).simplified();
                        std::lock_guard<std::mutex> lock(run.mutex);
                        run.lastLine = line;
                        run.tail << line;
                        if (run.tail.size() > 20)
                            run.tail.removeFirst();
                        gotLine = true;
                    }
                    p += len;
                } else if (tag == char(isc_info_svc_timeout) || tag == char(isc_info_data_not_ready)) {
                    waiting = true;
                } else if (tag == char(isc_info_truncated)) {
                    gotLine = true;
                } else {
                    break;
                }
            }
            if (gotLine)
                ++run.lines;
            else if (!waiting)
                finished = true; // an empty line without a wait: the action has ended
        }
        if (finished) {
            std::lock_guard<std::mutex> lock(run.mutex);
            run.ok = true;
        }
    }
    ISC_STATUS_ARRAY detach = {};
    isc_service_detach(detach, &svc);
    run.done = true;
}

// Runs the request on the engine's thread while the window stays alive.
TRun bkRunInProcess(const std::string &request, const TProgress &progress)
{
    TRun r;
    r.started = true;
    // The installation's account, as the program itself connects with it (read here: the
    // settings belong to this thread).
    const TDbTarget account = TDataMD::installTarget(QString());
    std::string spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    bkAddShort(spb, char(isc_spb_user_name), (account.user.isEmpty() ? QStringLiteral("SYSDBA") : account.user).toUtf8());
    if (!account.password.isEmpty())
        bkAddShort(spb, char(isc_spb_password), account.password.toUtf8());
    // File names in the request are UTF-8, as this platform names files.
    spb += char(isc_spb_utf8_filename);
    spb += char(0);
    TServiceRun run;
    std::thread worker([&run, spb, request] { bkRunService(run, spb, request); });
    int seen = 0;
    while (!run.done.load()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        const int lines = run.lines.load();
        if (progress && lines != seen) {
            seen = lines;
            QString line;
            {
                std::lock_guard<std::mutex> lock(run.mutex);
                line = run.lastLine;
            }
            progress(QRandomGenerator::global()->bounded(100), line);
        }
    }
    worker.join();
    r.ok = run.ok && run.error.isEmpty();
    r.output = run.error;
    if (!r.ok && r.output.isEmpty())
        r.output = run.tail.join(QLatin1Char('\n'));
    return r;
}

QByteArray bkFileName(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toUtf8(); }

// The files a run writes beside its target: ".<name>.<8 hex digits>.part", hidden, never the
// target's own name, so nothing that opens under the company's name is ever half written.
QString bkPartPattern(const QFileInfo &target) { return QStringLiteral(".%1.*.part").arg(target.fileName()); }

QString bkNewPart(const QFileInfo &target)
{
    QString part;
    do
        part = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2.part").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    while (QFileInfo::exists(part) || QFileInfo(part).isSymLink());
    return part;
}

// What a run cut off earlier left beside the target (the program killed, the machine down).
void bkRemoveLeftovers(const QFileInfo &target)
{
    const QDir dir = target.absoluteDir();
    for (const QString &name : dir.entryList({bkPartPattern(target)}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

// The file at path as the system knows it, whatever name or link reaches it.
bool bkFileId(const QString &path, dev_t *dev, ino_t *ino)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *dev = st.st_dev;
    *ino = st.st_ino;
    return true;
}

// An open file of target, locked exclusively, while it is replaced; -1 when there is no
// file or it cannot be read (nothing to learn then). *busy when an engine has it open:
// Firebird locks every database file it opens (flock), so another program's database, or
// one a server holds, is found whatever name it is reached by.
int bkLockTarget(const QString &target, bool *busy)
{
    *busy = false;
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file's contents on the disk before its name changes, and the folder's entry after, so
// that a machine going down just then finds the old file or the whole new one.
bool bkSync(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Whether a restored file is a whole database: it opens and is online. The engine ends a
// restore of a backup file cut short without an error of its own, leaving a database that
// is shut down and has lost its rows; only a restore that ran to its end puts it online.
bool bkRestoredWhole(const QString &file)
{
    const QString name = QStringLiteral("DbBackupCheck");
    bool whole = false;
    {
        const TDbTarget account = TDataMD::installTarget(QString());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(file);
        db.setUserName(account.user.isEmpty() ? QStringLiteral("SYSDBA") : account.user);
        db.setPassword(account.password);
        if (db.open()) {
            try {
                QSqlQuery q(db);
                whole = q.exec(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")) && Db::next(q) && q.value(0).toInt() == 0;
            } catch (const TDbError &) {
                whole = false; // a fetch that failed: not a database to put in place
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return whole;
}

// A restored file, before it takes the target's place, brought in step by the same routine as
// the company database at the program's start: a backup of an older database comes back
// with the console's grants and the unique login index.
void bkInStep(const QString &file, TRun *r)
{
    const TDbTarget account = TDataMD::installTarget(QString());
    DbInStep::TOutcome o;
    {
        TDbElsewhere there(file, account.user, account.password);
        if (!there.isOpen()) {
            o.error = there.error();
        } else {
            o = DbInStep::bring();
        }
    }
    if (!o.ok) {
        r->ok = false;
        r->output = QStringLiteral("복원된 DataBase를 이 프로그램에 맞추지 못했습니다.\r\r") + o.error;
        return;
    }
    r->note = DbInStep::sharedIdsText(o.shared);
}

// The run writes into a new file beside target (handed to run); only when it has ended
// well does that file take target's place, in one rename, so that at every moment target is
// either the file it was or the whole new one. A failed or cut-off run leaves target as it
// was; what it wrote is removed now or, when the process died, by the next run.
template <class Run> TRun bkRunInto(const QString &target, bool restore, Run run)
{
    const QFileInfo info(target);
    if (inUse(target)) {
        TRun r;
        r.started = true;
        r.output = msgInUse(target, restore);
        return r;
    }
    bkRemoveLeftovers(info);
    const QString part = bkNewPart(info);
    TRun r = run(part);
    if (r.ok && restore && !bkRestoredWhole(part)) {
        r.ok = false;
        r.output = QStringLiteral("복원된 DataBase가 완전하지 않습니다: ") + target;
    }
    if (r.ok && restore)
        bkInStep(part, &r);
    if (r.ok) {
        bool busy = false;
        const int fd = bkLockTarget(info.absoluteFilePath(), &busy);
        if (busy || isLiveDatabase(target)) {
            r.ok = false;
            r.output = msgInUse(target, restore);
        } else if (!QFileInfo(part).isFile() || !bkSync(part) ||
                   ::rename(QFile::encodeName(part).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
            r.ok = false;
            r.output = (restore ? QStringLiteral("DataBase 파일을 만들 수 없습니다: ") : QStringLiteral("백업 파일을 만들 수 없습니다: ")) + target;
        } else {
            bkSync(info.absolutePath());
        }
        if (fd >= 0)
            ::close(fd);
    }
    QFile::remove(part);
    return r;
}

} // namespace

TRun backupInProcess(const QString &database, const QString &backupFile, const TProgress &progress)
{
    return bkRunInto(backupFile, false, [&](const QString &part) {
        std::string req;
        req += char(isc_action_svc_backup);
        bkAddLong(req, char(isc_spb_dbname), bkFileName(database));
        bkAddLong(req, char(isc_spb_bkp_file), bkFileName(part));
        req += char(isc_spb_verbose);
        return bkRunInProcess(req, progress);
    });
}

TRun restoreInProcess(const QString &backupFile, const QString &database, const TProgress &progress)
{
    return bkRunInto(database, true, [&](const QString &part) {
        std::string req;
        req += char(isc_action_svc_restore);
        bkAddLong(req, char(isc_spb_bkp_file), bkFileName(backupFile));
        bkAddLong(req, char(isc_spb_dbname), bkFileName(part));
        // A new file: the engine never replaces anything.
        bkAddInt(req, char(isc_spb_options), isc_spb_res_create);
        req += char(isc_spb_verbose);
        return bkRunInProcess(req, progress);
    });
}

TRun backupWithGbak(const QString &source, const QString &backupFile, const TProgress &progress)
{
    return bkRunInto(backupFile, false, [&](const QString &part) { return runGbak(backupArgs(source, part), progress); });
}

TRun restoreWithGbak(const QString &backupFile, const QString &database, const TProgress &progress)
{
    return bkRunInto(database, true, [&](const QString &part) { return runGbak(restoreArgs(backupFile, part), progress); });
}

QStringList backupArgs(const QString &source, const QString &target)
{
    return {QStringLiteral("-b"), QStringLiteral("-v"), QStringLiteral("-t"), source, target};
}

QStringList restoreArgs(const QString &backupFile, const QString &target)
{
    // Create, never replace: a run into an existing file fails instead of destroying it.
    return {QStringLiteral("-c"), QStringLiteral("-v"), backupFile, target};
}

QString source(const QString &server, const QString &path) { return server.isEmpty() ? path : server + QLatin1Char(':') + path; }

bool validServer(const QString &server)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*$"));
    return TPublicFUNC::IsValidIPv4(server) || host.match(server).hasMatch();
}

bool isLiveDatabase(const QString &target)
{
    // Without a connection of its own the program has no live database.
    const QString name = QLatin1String(Db::connectionName());
    if (!QSqlDatabase::contains(name) || !QSqlDatabase::database(name, false).isOpen())
        return false;
    QString error;
    const QString live = databasePath(&error);
    if (live.isEmpty())
        return false;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(live).absoluteFilePath())
        return true;
    // Another name, a symbolic or a hard link of the same file.
    dev_t d1 = 0, d2 = 0;
    ino_t i1 = 0, i2 = 0;
    return bkFileId(target, &d1, &i1) && bkFileId(live, &d2, &i2) && d1 == d2 && i1 == i2;
}

bool inUse(const QString &target)
{
    if (isLiveDatabase(target))
        return true;
    bool busy = false;
    const int fd = bkLockTarget(target, &busy);
    if (fd >= 0)
        ::close(fd);
    return busy;
}

QString msgInUse(const QString &target, bool restore)
{
    return (restore ? QStringLiteral("사용 중인 DataBase에는 복원할 수 없습니다: ") : QStringLiteral("사용 중인 DataBase에는 백업할 수 없습니다: ")) + target;
}

bool dropProcedures(QString *error)
{
    return runWrite(
        [](TWriteTx &tx) {
            QSqlQuery q = tx.exec(QStringLiteral("SELECT DISTINCT TRIM(p.rdb$procedure_name) FROM rdb$procedures p "
                                                 "JOIN rdb$procedure_parameters a ON a.rdb$procedure_name = p.rdb$procedure_name"));
            QStringList names;
            while (Db::next(q))
                names << q.value(0).toString();
            // A procedure name is quoted as an identifier, never spliced as text.
            for (const QString &n : names)
                tx.exec(QStringLiteral("DROP PROCEDURE \"") + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'));
        },
        false, error);
}

bool createViews(QStringList *created, QString *error)
{
    created->clear();
    if (!Db::tableExists(QStringLiteral("ME510T")))
        return true;
    // The file's blocks end with "^" (SET TERM); the three of the banner and keyword reports.
    const QStringList blocks = QString::fromUtf8(kTovanelViewsSql).split(QLatin1Char('^'));
    const QStringList wanted = {QStringLiteral("banner_ad2"), QStringLiteral("keyword_gjmt2"), QStringLiteral("keyword_permt2")};
    QStringList done;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            done.clear();
            for (const QString &view : wanted)
                for (const QString &b : blocks)
                    if (b.contains(QStringLiteral("EXECUTE BLOCK")) &&
                        b.contains(QStringLiteral("CREATE OR ALTER VIEW ") + view + QLatin1Char(' '), Qt::CaseInsensitive)) {
                        tx.exec(b.mid(b.indexOf(QStringLiteral("EXECUTE BLOCK"))).trimmed());
                        done << view.toUpper();
                    }
        },
        false, error);
    if (ok)
        *created = done;
    return ok;
}

QString backupFolder()
{
    return Db::scalar(QStringLiteral("SELECT tr_bkph FROM trcont WHERE tr_kubn = '01'")).toString();
}

bool storeBackupFolder(const QString &folder, QString *error)
{
    const QVariant value = folder.isEmpty() ? QVariant() : QVariant(folder);
    return runWrite(
        [&](TWriteTx &tx) {
            if (tx.exec(QStringLiteral("UPDATE trcont SET tr_bkph = :p_tr_bkph WHERE tr_kubn = '01'"), {{":p_tr_bkph", value}}).numRowsAffected() == 0)
                tx.exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_bkph) VALUES ('01', :p_tr_bkph)"), {{":p_tr_bkph", value}});
        },
        false, error);
}

} // namespace DbBackup
