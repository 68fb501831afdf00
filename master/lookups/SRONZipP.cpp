/*
 * Serves a one-page postcode search from a local HTTP server and turns the user's choice into a
 * message to the form that opened the pop-up. The constructor copies the loader's values, makes a
 * token, starts the server and shows the page in a web view, or offers the desktop's browser where
 * there is no view. The page's script reports the choice by requesting /complete; ServeRequest
 * stores it as pending, and takePending hands it to AnswerPostcode from the event loop. A non-zero
 * m_port marks a running server, and StopPostcodeServer resets it together with the pending
 * values.
 */
#include "master/lookups/SRONZipP.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/net/LoopbackHttp.h"
#include "master/lookups/PostcodeView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRONZipF);

namespace {
const char *const kSection = "srontzipf";
const char *const kScriptKey = "postcodescript";
const char *const kDefaultScript = "https://t1.daumcdn.net/mapjsapi/bundle/postcode/prod/postcode.v2.js";

TSRONZipF::BrowserOpener &browserOpener()
{
    // Built on first use and returned by reference, so setBrowserOpener can replace it at any
    // time.
    static TSRONZipF::BrowserOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

QString newToken()
{
    // Four 32-bit words give 32 hexadecimal digits; the zero padding keeps the length fixed, so
    // 0x2f becomes "0000002f".
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString t;
    for (quint32 w : words)
        t += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return t;
}

// Equal texts, compared in a time that does not depend on where they first differ.
bool sameToken(const QString &a, const QString &b)
{
    // A request without the parameter yields an empty text, which must not match even an empty
    // token.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    // Each differing pair leaves a bit set: 'a' (0x61) against 'b' (0x62) gives 3, and the OR
    // keeps it to the end.
    ushort diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}
const char *const kCannotShow = "이 컴퓨터에서는 주소 검색 화면을 열 수 없습니다. 웹 브라우저에서 검색하세요.";

// The web view's library: the file the environment names (a test or benchmark without it
// names one that is not there), else the one beside the program, else this build's. Loaded
// once, at the first opening, and kept; null where none loads.
TPostcodeViewFactory *postcodeViews()
{
    QStringList files;
    const QString named = qEnvironmentVariable("TOVANEL_WEBVIEW_LIBRARY");
    if (!named.isEmpty())
        files << named;
    else
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/" TOVANEL_WEBVIEW_NAME)
              << QStringLiteral(TOVANEL_WEBVIEW_BUILD_DIR "/" TOVANEL_WEBVIEW_NAME);
    // A file that does not load, or holds another kind of plug-in, casts to null and the next one
    // is tried. The loader object going out of scope does not unload the library, so the returned
    // pointer stays usable.
    for (const QString &file : files) {
        QPluginLoader loader(file);
        if (auto *views = qobject_cast<TPostcodeViewFactory *>(loader.instance()))
            return views;
    }
    return nullptr;
}
} // namespace

bool TSRONZipF::webEngineUsable()
{
    TPostcodeViewFactory *views = postcodeViews();
    return views && views->usable();
}

void TSRONZipF::setBrowserOpener(BrowserOpener opener)
{
    // An empty opener restores the desktop's browser, so the stored function can be called without
    // a check.
    browserOpener() = opener ? std::move(opener) : [](const QUrl &url) { QDesktopServices::openUrl(url); };
}

QString TSRONZipF::scriptAddress()
{
    return TConfigFile::value(QString::fromLatin1(kSection), QString::fromLatin1(kScriptKey), QString::fromLatin1(kDefaultScript))
        .toString()
        .trimmed();
}

TSRONZipF::TSRONZipF(QWidget *parent) : TMsgForm(parent)
{
    // Copied now because the answer is sent much later, from these members and not from the
    // loader.
    const TLoad &ld = TLoad::GetObj();
    m_caller = ld.ReturnForm.trimmed();
    m_slot = ld.INTP1;
    m_opt = ld.STRP1;
    m_token = newToken();

    setWindowTitle(QStringLiteral("SRONZipF"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 6);
    m_info = new QLabel(this);
    m_info->setWordWrap(true);
    m_info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_info->setContentsMargins(9, 9, 9, 0);
    m_info->hide();
    lay->addWidget(m_info);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(9, 0, 9, 0);
    m_browser = new QPushButton(QStringLiteral("웹 브라우저에서 열기"), this);
    m_browser->hide();
    connect(m_browser, &QPushButton::clicked, this, [this] {
        if (m_port != 0)
            browserOpener()(pageUrl());
    });
    bottom->addWidget(m_browser);
    bottom->addStretch(1);
    m_close = new QPushButton(QStringLiteral("종료"), this);
    bottom->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 600);

    m_server = new TLoopbackHttpServer([this](const TLoopbackRequest &r) { return ServeRequest(r); }, this);
    // On failure the form still opens, but with only the error text and the close button: no view
    // is made and the browser button stays hidden.
    if (!StartPostcodeServer()) {
        m_info->setText(QStringLiteral("Unable to start local postcode server: ") + m_server->errorString());
        m_info->show();
        lay->addStretch(1);
        lay->addLayout(bottom);
        TfrmRs::Error(m_info->text());
        return;
    }
    TPostcodeViewFactory *views = postcodeViews();
    if (views && views->usable()) {
        TPostcodeViewHooks hooks;
        hooks.port = m_port;
        hooks.openOutside = [](const QUrl &url) { browserOpener()(url); };
        // A renderer that ends abnormally (it could not start here) leaves the desktop's browser.
        hooks.rendererFailed = [self = QPointer<TSRONZipF>(this)] {
            // The view may report after the form is gone; the QPointer is null by then.
            if (self)
                self->offerDesktopBrowser();
        };
        WebB = views->createView(this, hooks);
        m_views = views;
        lay->addWidget(WebB, 1);
        // The user types into the page's search as the pop-up opens, as into a code look-up's
        // search box; a Space there is a blank in the address, not a press of "종료".
        WebB->setFocus(Qt::OtherFocusReason);
    }
    // Without a view the stretch takes its place and keeps the buttons at the bottom.
    if (!WebB)
        lay->addStretch(1);
    lay->addLayout(bottom);
    WBLoadHTML();
}

// The server is a child object, deleted by the base class after this class's members are gone. Its
// callback reads those members, so it is closed here while they still exist.
TSRONZipF::~TSRONZipF() { StopPostcodeServer(); }

bool TSRONZipF::StartPostcodeServer()
{
    // The constructor and WBLoadHTML both call this; the second call keeps the port already taken.
    if (m_server->isListening())
        return true;
    if (!m_server->listen(kFirstPort, kLastPort))
        return false;
    m_port = m_server->port();
    return true;
}

void TSRONZipF::StopPostcodeServer()
{
    if (m_server)
        m_server->close();
    // Port 0 empties pageUrl and stops ServeRequest from storing an answer. With the pending texts
    // cleared, a takePending still queued does nothing. Repeated calls are harmless.
    m_port = 0;
    m_pendingPost.clear();
    m_pendingAddr.clear();
}

QUrl TSRONZipF::pageUrl() const
{
    if (m_port == 0)
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/?token=%2").arg(m_port).arg(m_token));
}

void TSRONZipF::WBLoadHTML()
{
    if (!StartPostcodeServer())
        return;
    if (WebB && m_views) {
        m_shown = pageUrl();
        m_views->load(WebB, m_shown);
        return;
    }
    offerDesktopBrowser();
}

void TSRONZipF::offerDesktopBrowser()
{
    // Reached at opening when there is no view, or later when the renderer fails. The server keeps
    // running, so the button opens the same page with the same token.
    m_shown.clear();
    if (WebB)
        WebB->hide();
    m_info->setText(QString::fromUtf8(kCannotShow));
    m_info->show();
    m_browser->show();
}

// Asks whether the button would show once the form does, so the result is right before the form is
// visible too.
bool TSRONZipF::offersDesktopBrowser() const { return m_browser->isVisibleTo(this); }

QByteArray TSRONZipF::WrapPage(const QByteArray &body)
{
    return "<!doctype html>\n<html><head>"
           "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">"
           "<meta charset=\"utf-8\">"
           "<style>html,body,#wrap{width:100%;height:100%;margin:0;padding:0;overflow:hidden}"
           "body{background:#fff}</style>"
           "</head><body>" +
           body + "</body></html>\n";
}

QByteArray TSRONZipF::WidgetPage() const
{
    // The token goes back with the answer; it is hexadecimal, so it needs no escaping.
    const QByteArray script = scriptAddress().toHtmlEscaped().toUtf8();
    // The script looks for the widget every 300 ms until it has loaded. User type 'R' sends the
    // road address, any other the lot address. Encoding keeps an "&" inside an address from
    // splitting the query, and location.replace leaves no search page to go back to.
    return "<div id=\"wrap\"></div>\n"
           "<script src=\"" +
           script +
           "\"></script>\n"
           "<script>\n"
           "(function run() {\n"
           "  if (typeof kakao === 'undefined' || !kakao.Postcode) { setTimeout(run, 300); return; }\n"
           "  new kakao.Postcode({ width: '100%', height: '100%', oncomplete: function (data) {\n"
           "    var addr = data.userSelectedType === 'R' ? data.roadAddress : data.jibunAddress;\n"
           "    location.replace('/complete?token=" +
           m_token.toLatin1() +
           "&post=' + encodeURIComponent(data.zonecode) + '&addr=' + encodeURIComponent(addr));\n"
           "  } }).embed(document.getElementById('wrap'));\n"
           "})();\n"
           "</script>\n";
}

TLoopbackResponse TSRONZipF::ServeRequest(const TLoopbackRequest &request)
{
    TLoopbackResponse r;
    const bool tokenOk = sameToken(request.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), m_token);
    if (request.path == u"/") {
        if (!tokenOk)
            return TLoopbackHttpServer::refusal(403);
        r.body = WrapPage(WidgetPage());
        return r;
    }
    if (request.path != u"/complete") {
        r.status = 404;
        r.body = WrapPage({});
        return r;
    }
    const QString post = request.query.queryItemValue(QStringLiteral("post"), QUrl::FullyDecoded);
    const QString addr = request.query.queryItemValue(QStringLiteral("addr"), QUrl::FullyDecoded);
    // Lengths count characters: a code of 10 passes, one of 11 is refused before anything is
    // stored.
    if (!tokenOk || post.size() > kMaxPostLength || addr.size() > kMaxAddrLength)
        return TLoopbackHttpServer::refusal(403);
    r.body = WrapPage({});
    // An empty code or address still gets the blank page, but the pop-up stays open without an
    // answer.
    if (!post.isEmpty() && !addr.isEmpty() && m_port != 0) {
        m_pendingPost = post;
        m_pendingAddr = addr;
        // Answered after this response has gone out: answering closes the form and its server.
        QMetaObject::invokeMethod(this, &TSRONZipF::takePending, Qt::QueuedConnection);
    }
    return r;
}

void TSRONZipF::takePending()
{
    // Copied first, since AnswerPostcode takes references and stopping the server clears the
    // members. If two answers arrive before this runs, the later one is sent and the second queued
    // call finds nothing.
    const QString post = m_pendingPost, addr = m_pendingAddr;
    m_pendingPost.clear();
    m_pendingAddr.clear();
    if (!post.isEmpty() && !addr.isEmpty())
        AnswerPostcode(post, addr);
}

void TSRONZipF::AnswerPostcode(const QString &post, const QString &addr)
{
    Params.Clear();
    // Slot 1 answers "POSTNO1"; every other slot number falls to "POSTNO0".
    Params.setValues(QStringLiteral("Code"), m_slot == 1 ? QStringLiteral("POSTNO1") : QStringLiteral("POSTNO0"));
    Params.setValues(QStringLiteral("ADDR"), addr);
    Params.setValues(QStringLiteral("POST"), post);
    Params.setValues(QStringLiteral("OPT"), m_opt);
    // Stopped before the caller is told, so a request arriving while it handles the message cannot
    // queue a second answer.
    StopPostcodeServer();
    SendMsgTo(m_caller);
    close();
}

void TSRONZipF::closeEvent(QCloseEvent *event)
{
    StopPostcodeServer();
    TMsgForm::closeEvent(event);
}
