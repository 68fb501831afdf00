#include "master/lookups/SRONZipP.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/net/LoopbackHttp.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#ifdef TOVANEL_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

TOVANEL_REGISTER_FORM(TSRONZipF);

namespace {
const char *const kSection = "srontzipf";
const char *const kScriptKey = "postcodescript";
const char *const kDefaultScript = "https://t1.daumcdn.net/mapjsapi/bundle/postcode/prod/postcode.v2.js";

TSRONZipF::BrowserOpener &browserOpener()
{
    static TSRONZipF::BrowserOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

QString newToken()
{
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
    if (a.size() != b.size() || a.isEmpty())
        return false;
    ushort diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}
const char *const kCannotShow = "이 컴퓨터에서는 주소 검색 화면을 열 수 없습니다. 웹 브라우저에서 검색하세요.";

#ifdef TOVANEL_HAVE_WEBENGINE
// One profile for every opening, kept in memory only: the widget's cookies and cache are of
// no use to the next search and have no place in the user's files.
QWebEngineProfile *postcodeProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp);
        p->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        return p;
    }();
    return profile;
}

// A window the widget asks for (a link opened in a new window) is handed to the desktop's
// browser at its first address and goes.
class TOutsidePage : public QWebEnginePage
{
public:
    explicit TOutsidePage(QObject *parent) : QWebEnginePage(postcodeProfile(), parent) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (url.scheme() == u"http" || url.scheme() == u"https")
            browserOpener()(url);
        deleteLater();
        return false;
    }
};

// The pop-up's page, and nothing else, in the pop-up: a navigation of the page itself to
// another address goes to the desktop's browser; the widget's own frames load as it needs.
// Script errors are not shown: a page whose script fails stays empty and the pop-up waits.
class TPostcodePage : public QWebEnginePage
{
public:
    TPostcodePage(quint16 port, QObject *parent) : QWebEnginePage(postcodeProfile(), parent), m_port(port) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return url.scheme() == u"http" || url.scheme() == u"https" || url.scheme() == u"about";
        if (url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == int(m_port))
            return true;
        if (url.scheme() == u"http" || url.scheme() == u"https")
            browserOpener()(url);
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return new TOutsidePage(this); }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    quint16 m_port;
};
#endif
} // namespace

bool TSRONZipF::webEngineUsable()
{
#ifdef TOVANEL_HAVE_WEBENGINE
    // Without its renderer program the engine ends the whole program at its first page, so
    // the pop-up looks for it before it makes a view.
    QString renderer = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
    if (renderer.isEmpty())
        renderer = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
    const QFileInfo f(renderer);
    return f.isFile() && f.isExecutable();
#else
    return false;
#endif
}

void TSRONZipF::setBrowserOpener(BrowserOpener opener)
{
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
    if (!StartPostcodeServer()) {
        m_info->setText(QStringLiteral("Unable to start local postcode server: ") + m_server->errorString());
        m_info->show();
        lay->addStretch(1);
        lay->addLayout(bottom);
        TfrmRs::Error(m_info->text());
        return;
    }
#ifdef TOVANEL_HAVE_WEBENGINE
    if (webEngineUsable()) {
        auto *view = new QWebEngineView(this);
        auto *page = new TPostcodePage(m_port, view);
        view->setPage(page);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        // A renderer that ends abnormally (it could not start here) leaves the desktop's browser.
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus)
                        offerDesktopBrowser();
                });
        WebB = view;
        lay->addWidget(view, 1);
    }
#endif
    if (!WebB)
        lay->addStretch(1);
    lay->addLayout(bottom);
    WBLoadHTML();
}

TSRONZipF::~TSRONZipF() { StopPostcodeServer(); }

bool TSRONZipF::StartPostcodeServer()
{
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
#ifdef TOVANEL_HAVE_WEBENGINE
    if (auto *view = qobject_cast<QWebEngineView *>(WebB)) {
        m_shown = pageUrl();
        view->setUrl(m_shown);
        return;
    }
#endif
    offerDesktopBrowser();
}

void TSRONZipF::offerDesktopBrowser()
{
    m_shown.clear();
    if (WebB)
        WebB->hide();
    m_info->setText(QString::fromUtf8(kCannotShow));
    m_info->show();
    m_browser->show();
}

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
    if (!tokenOk || post.size() > kMaxPostLength || addr.size() > kMaxAddrLength)
        return TLoopbackHttpServer::refusal(403);
    r.body = WrapPage({});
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
    const QString post = m_pendingPost, addr = m_pendingAddr;
    m_pendingPost.clear();
    m_pendingAddr.clear();
    if (!post.isEmpty() && !addr.isEmpty())
        AnswerPostcode(post, addr);
}

void TSRONZipF::AnswerPostcode(const QString &post, const QString &addr)
{
    Params.Clear();
    Params.setValues(QStringLiteral("Code"), m_slot == 1 ? QStringLiteral("POSTNO1") : QStringLiteral("POSTNO0"));
    Params.setValues(QStringLiteral("ADDR"), addr);
    Params.setValues(QStringLiteral("POST"), post);
    Params.setValues(QStringLiteral("OPT"), m_opt);
    StopPostcodeServer();
    SendMsgTo(m_caller);
    close();
}

void TSRONZipF::closeEvent(QCloseEvent *event)
{
    StopPostcodeServer();
    TMsgForm::closeEvent(event);
}
