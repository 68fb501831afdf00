/*
 * Downloads a setup program from a typed address, checks its signature, runs it and then ends this
 * program. fetchVerified does the network and checking work and answers with either a file path or
 * a message for the user; the form supplies the temporary folder and acts on that answer. The
 * order carries the protection: address and key are checked before any transfer, and the signature
 * before the file is made executable or started.
 */
#include "system/AD420P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/net/DownloadCheck.h"
#include "system/SystemUi.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

TOVANEL_REGISTER_FORM(TAD420F);

namespace AD420 {

namespace {
const QString kAd420Setup = QStringLiteral("TovanelSetup.bin");
const QString kAd420Signature = QStringLiteral("TovanelSetup.sig");

QString ad420DownFailed(const QString &name, const QString &why = {})
{
    return name + QStringLiteral(" 다운실패! 경로및 파일이름 확인 요!") + (why.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + why);
}

// In bytes, and applied twice: as the limit of the signature download and again before the file is
// read.
constexpr qint64 kAd420MaxSignature = 4096;

// The signature file holds the 64 bytes, or their Base64 text.
QByteArray ad420Signature(const QString &path)
{
    QFile f(path);
    // A file that is absent, unreadable or too large yields an empty array, and the size is tested
    // before readAll takes it into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kAd420MaxSignature)
        return {};
    const QByteArray raw = f.readAll();
    // The length tells the two forms apart: Base64 of 64 bytes takes 88 characters with padding,
    // so it cannot be mistaken for the raw form. Only the text is trimmed, since a raw signature
    // may begin or end with a byte that looks like white space.
    return raw.size() == 64 ? raw : QByteArray::fromBase64(raw.trimmed());
}
} // namespace

qint64 maxSetupBytes()
{
    bool ok = false;
    const qint64 mb = TConfigFile::value(QStringLiteral("setup"), QStringLiteral("maxsizemb")).toLongLong(&ok);
    // A setting that is absent, not a number, zero or negative falls back to the default. A value
    // of 100 gives 104857600 bytes, the default 512 gives 536870912.
    return (ok && mb > 0 ? mb : kDefaultMaxSetupMb) * 1024 * 1024;
}

QString fileNameOf(const QString &address)
{
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    // "files/setup.exe" gives "setup.exe", while "files/" gives an empty name, which fetchVerified
    // refuses.
    return slash < 0 ? address : address.mid(slash + 1);
}

const QString &msgBadSignature()
{
    static const QString m = QStringLiteral("SetUp File의 전자서명이 올바르지 않아 설치하지 않습니다.");
    return m;
}

const QString &msgNoKey()
{
    static const QString m = QStringLiteral("SetUp File 서명 확인 키가 설정되어 있지 않습니다. 설치 설정(tovanel-setup --setup-key)을 확인해 주세요.");
    return m;
}

TFetched fetchVerified(const QString &address, const QString &folder)
{
    // Each refusal returns with out.file still empty, which is how ExecBtnClick recognises it.
    TFetched out;
    const QString name = fileNameOf(address);
    const QUrl url(address, QUrl::StrictMode);
    // A name or path that climbs out of its folder is no setup address.
    const QString path = url.path();
    // Only a whole ".." segment counts: "/a/../b" is refused, "/a..b" is not. StrictMode above
    // makes a malformed address invalid instead of having it corrected.
    if (name.isEmpty() || !url.isValid() || path.split(QLatin1Char('/')).contains(QStringLiteral("..")) ||
        name.contains(QLatin1Char('\\'))) {
        out.message = ad420DownFailed(name);
        return out;
    }
    if (!DownloadCheck::allowedUrl(url)) {
        out.message = ad420DownFailed(name, QStringLiteral("https 주소만 받을 수 있습니다."));
        return out;
    }
    const QByteArray key = DownloadCheck::publicKeyFromConfig(QStringLiteral("setup"), QStringLiteral("publickey"));
    // Looked up before the download, so an installation without a key transfers nothing.
    if (key.isEmpty()) {
        out.message = msgNoKey();
        return out;
    }
    const QString file = QDir(folder).filePath(kAd420Setup), sig = QDir(folder).filePath(kAd420Signature);
    // Usable at any stage, because removing a file that does not exist merely returns false.
    auto cleanUp = [&] {
        QFile::remove(file);
        QFile::remove(sig);
    };
    int status = 0;
    TDownloadStop stopped = TDownloadStop::None;
    TDownloadLimits limits;
    limits.maxBytes = maxSetupBytes();
    limits.stopped = &stopped;
    if (!TPublicFUNC::URLFileDownload(url.toString(), file, {}, &status, limits)) {
        cleanUp();
        // A stop reason outranks the HTTP status, and the status is named only when one arrived,
        // for example "HTTP 404". The byte limit is divided back into megabytes for the text.
        const QString why = stopped == TDownloadStop::TooLarge
                                ? QStringLiteral("SetUp File이 최대 크기(%1 MB)보다 큽니다.").arg(limits.maxBytes / (1024 * 1024))
                            : stopped != TDownloadStop::None ? QStringLiteral("서버의 응답이 너무 느립니다.")
                            : status > 0                     ? QStringLiteral("HTTP %1").arg(status)
                                                             : QString();
        out.message = ad420DownFailed(name, why);
        return out;
    }
    QUrl sigUrl = url;
    // The suffix is added to the path, not to the whole address, so a query stays behind it:
    // "setup.exe?v=2" leads to "setup.exe.sig?v=2".
    sigUrl.setPath(url.path() + QStringLiteral(".sig"));
    QFile setup(file);
    TDownloadLimits sigLimits;
    sigLimits.maxBytes = kAd420MaxSignature;
    const bool sigFetched = TPublicFUNC::URLFileDownload(sigUrl.toString(), sig, {}, nullptr, sigLimits);
    // Evaluated left to right, so the setup is opened only if the signature arrived. It is read
    // into memory whole, which the limit from maxSetupBytes bounds.
    const bool valid = sigFetched && setup.open(QIODevice::ReadOnly) &&
                       DownloadCheck::verifySignature(setup.readAll(), ad420Signature(sig), key);
    // Closed before cleanUp may remove it, since Windows does not delete a file that is still open
    // this way.
    setup.close();
    QFile::remove(sig);
    if (!valid) {
        cleanUp();
        out.message = msgBadSignature();
        return out;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    out.file = file;
    return out;
}

} // namespace AD420

TAD420F::TAD420F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("SetUp File DownLoad (AD420F)"));
    auto *root = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("SetUp File DownLoad"), this);
    auto *gl = new QVBoxLayout(group);
    auto *row = new QHBoxLayout;
    ac_ip = SystemUi::lineEdit(group, "ac_ip", false, 100);
    ac_ip->setToolTip(QStringLiteral("Web Server의 SetUp File경로를 기록해 주세요"));
    row->addWidget(new QLabel(QStringLiteral("SetupFile 주소"), group));
    row->addWidget(ac_ip, 1);
    row->addWidget(SystemUi::helpButton(group, this, QStringLiteral("AD420F")));
    gl->addLayout(row);
    gl->addWidget(new QLabel(QStringLiteral("※ Web Server에서 Setup File을 다운로드 받아 실행 시킬 수 있다"), group));
    auto *buttons = new QHBoxLayout;
    ExecBtn = new QPushButton(QStringLiteral(" DownLoad, Install"), group);
    CloseBtn = new QPushButton(QStringLiteral("종 료"), group);
    buttons->addStretch(1);
    buttons->addWidget(ExecBtn);
    buttons->addWidget(CloseBtn);
    gl->addLayout(buttons);
    root->addWidget(group);
    resize(560, 150);

    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        // The form may sit inside a dialog, so the enclosing window is closed and not just this
        // widget.
        if (auto *d = qobject_cast<QDialog *>(window()))
            d->accept();
        else
            window()->close();
    });
}

TAD420F::~TAD420F() = default;

bool TAD420F::ExecBtnClick()
{
    const QString address = ac_ip->text().trimmed();
    if (address.isEmpty()) {
        TfrmRs::Info(QStringLiteral("SetUpFile 주소를 기록해 주세요!"));
        return false;
    }
    // Private to this user (mode 0700), never the program folder; the setup replaces the
    // program's files, so it must not be able to overwrite itself there.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tovanel-setup-XXXXXX"));
    if (!folder->isValid()) {
        TfrmRs::Warning(AD420::fileNameOf(address) + QStringLiteral(" 다운실패! 경로및 파일이름 확인 요!\r\n\r\n") + folder->errorString());
        return false;
    }
    // The folder object must live until the setup has finished: its destructor deletes the
    // directory and the setup in it, on every way out of this method.
    const AD420::TFetched got = AD420::fetchVerified(address, folder->path());
    if (got.file.isEmpty()) {
        TfrmRs::Warning(got.message);
        return false;
    }
    // Has to be a call that waits, because returning from here removes the file being run.
    if (!TPublicFUNC::ShellExecute_AndWait(got.file, QStringLiteral("/passive"))) {
        TfrmRs::Warning(AD420::fileNameOf(address) + QStringLiteral(" 설치실패.\r\r") + QStringLiteral("실행 할 수 없습니다."));
        return false;
    }
    // The setup has run: the program ends so that it can take the new files.
    if (auto *d = qobject_cast<QDialog *>(window()))
        d->accept();
    // There may be no main window; the quit hook is called either way.
    if (TfrmMain *m = frmMain())
        m->close();
    TfrmMain::hooks().quit();
    return true;
}

void TAD420F::ReceiveMsg(const QString &code, TValueList &params)
{
    // All six toolbar flags are off, as the form works through its own two buttons.
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}
