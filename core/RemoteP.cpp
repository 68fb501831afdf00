/*
 * Shows the remote-support dialog and starts the configured support program. The constructor
 * builds the button row first and then asks for the picture, which arrives later through a
 * callback, so the button works with or without it. A click asks for confirmation, resolves the
 * configured path, checks that the file is there, and closes the dialog only once the program has
 * started.
 */
#include "core/RemoteP.h"
#include "core/ClassRegistry.h"
#include "core/HelpViewP.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/Resource.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

// The login dialog opens the remote-support dialog by name, so it must be registered.
TOVANEL_REGISTER_FORM(TAD_Remote);

// Keeps this unit (and its registration) in every program that links the core.
extern "C" void tovanel_link_RemoteP() {}

TAD_Remote::TAD_Remote(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("AD_Remote"));
    resize(720, 520);
    // The resize above must come first, because rect() supplies half the dialog's size: 720 by 520
    // gives an offset of (359, 259) from the main window's centre. With no visible main window the
    // default placement stays.
    if (QWidget *m = frmMain(); m && m->isVisible())
        move(m->frameGeometry().center() - rect().center());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    auto *h = new QHBoxLayout(top);
    h->setContentsMargins(8, 4, 8, 4);
    Label1 = new QLabel(QStringLiteral("Click하면 원격 프로그램이 실행됩니다."), top);
    Button1 = new QPushButton(QStringLiteral("원격요청"), top);
    Button1->setObjectName("Button1");
    h->addWidget(Label1, 1);
    h->addWidget(Button1);
    v->addWidget(top);
    WebBrowser1 = new QLabel(this);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setAlignment(Qt::AlignCenter);
    v->addWidget(WebBrowser1, 1);
    connect(Button1, &QPushButton::clicked, this, &TAD_Remote::Button1Click);

    const QString url = TManualImages::pictureUrl(QStringLiteral("AnyDesk.png"));
    // Without a picture address the label stays blank and no network manager is made.
    if (url.isEmpty())
        return;
    m_net = new QNetworkAccessManager(this);
    // The same picture folder as the manual, within the same bounds.
    TManualImages::fetch(m_net, url, this, [this](const QImage &img) {
        if (!img.isNull())
            WebBrowser1->setPixmap(QPixmap::fromImage(img));
    });
}

// A value of blanks only counts as unset. With program folder /opt/app, "tools/x" becomes
// /opt/app/tools/x, while an absolute path is returned unchanged.
QString TAD_Remote::remoteProgram()
{
    const QString p = TConfigFile::value(QStringLiteral("remote"), QStringLiteral("program")).toString().trimmed();
    if (p.isEmpty())
        return QString();
    return QDir::isAbsolutePath(p) ? p : QDir(TPaths::programFolder()).filePath(p);
}

void TAD_Remote::Button1Click()
{
    if (!TfrmRs::Question(QStringLiteral("담당자에게 \r\n원격지원 신청을 하시겠습니까?")))
        return;
    const QString program = remoteProgram();
    // isFile also turns down a folder, which a mere existence test would let through.
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        TfrmRs::Info(QStringLiteral("원격지원 프로그램이 설정되어 있지 않거나 찾을 수 없습니다.\r\n"
                                    "설정파일(config.ini)의 [remote] program 을 확인해 주세요."));
        return;
    }
    // Started detached, the program outlives this dialog and Tovanel itself; it gets no arguments
    // and runs in its own folder.
    if (!QProcess::startDetached(program, {}, QFileInfo(program).absolutePath())) {
        TfrmRs::Info(QStringLiteral("원격지원 프로그램을 실행할 수 없습니다."));
        return;
    }
    // Reached only after a successful start; each refusal above leaves the dialog open for another
    // try.
    close();
}
