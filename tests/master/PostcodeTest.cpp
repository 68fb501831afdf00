// The postcode search: the loopback page with its token, the answer back to the caller, and
// every request that must change nothing.

#include "core/Paths.h"
#include "core/net/LoopbackHttp.h"
#include "master/AE301P.h"
#include "master/AE311P.h"
#include "master/lookups/SRONZipP.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {

struct Reply {
    int status = 0;
    QByteArray body;
};

Reply httpGet(const QUrl &url)
{
    static QNetworkAccessManager net;
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *r = net.get(req);
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply out{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll()};
    r->deleteLater();
    return out;
}

// What the widget page's completion handler requests after the user picked an address.
QUrl completion(const TSRONZipF &p, const QString &token, const QString &post, const QString &addr)
{
    QUrl u(QStringLiteral("http://127.0.0.1:%1/complete").arg(p.FHTTPPort()));
    QUrlQuery q;
    if (!token.isNull())
        q.addQueryItem(QStringLiteral("token"), token);
    q.addQueryItem(QStringLiteral("post"), post);
    q.addQueryItem(QStringLiteral("addr"), addr);
    u.setQuery(q);
    return u;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class PostcodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestMessages::clear();
        TSRONZipF::setBrowserOpener([this](const QUrl &u) { opened.push_back(u); });
        // A stand-in for the outside widget script, served by nobody: the page only names it.
        TConfigFile::setValue(QStringLiteral("srontzipf"), QStringLiteral("postcodescript"),
                              QStringLiteral("http://127.0.0.1:9/stand-in/postcode.js"));
    }
    void TearDown() override { TSRONZipF::setBrowserOpener(nullptr); }
    std::vector<QUrl> opened;
    TLookupCallerA caller;
};

TEST_F(PostcodeTest, PageOpensInTheBrowserAndItsAnswerReachesTheCaller)
{
    auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 1, QStringLiteral(" TOP "));
    ASSERT_NE(p->FHTTPPort(), 0);
    EXPECT_GE(p->FHTTPPort(), TSRONZipF::kFirstPort);
    EXPECT_LE(p->FHTTPPort(), TSRONZipF::kLastPort);
    EXPECT_EQ(p->shownUrl(), p->pageUrl()) << "the page is shown inside the pop-up";
    EXPECT_TRUE(opened.empty()) << "nothing goes to the desktop's browser";

    const Reply page = httpGet(p->pageUrl());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<script src=\"http://127.0.0.1:9/stand-in/postcode.js\"></script>"));
    EXPECT_TRUE(page.body.contains("/complete?token=" + p->token().toLatin1() + "&post="));
    EXPECT_TRUE(page.body.contains("kakao.Postcode"));

    const Reply done = httpGet(completion(*p, p->token(), "06236", "서울 강남구 테헤란로 152"));
    EXPECT_EQ(done.status, 200);
    settle();
    ASSERT_EQ(caller.got.size(), 1u);
    EXPECT_EQ(caller.got[0].values, (QMap<QString, QString>{{"Code", "POSTNO1"},
                                                            {"POST", "06236"},
                                                            {"ADDR", "서울 강남구 테헤란로 152"},
                                                            {"OPT", " TOP "}}));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->FHTTPPort(), 0) << "the server stops with the answer";
}

TEST_F(PostcodeTest, RequestsWithoutTheTokenGet403AndChangeNothing)
{
    auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("TOP"));
    ASSERT_NE(p->FHTTPPort(), 0);
    const QUrl root(QStringLiteral("http://127.0.0.1:%1/").arg(p->FHTTPPort()));
    EXPECT_EQ(httpGet(root).status, 403) << "the page itself needs the token";
    EXPECT_EQ(httpGet(completion(*p, QString(), "06236", "서울")).status, 403);
    EXPECT_EQ(httpGet(completion(*p, QStringLiteral("0123456789abcdef0123456789abcdef"), "06236", "서울")).status, 403);
    EXPECT_EQ(httpGet(completion(*p, p->token(), "06236", QString(400, QLatin1Char('x')))).status, 403);
    EXPECT_EQ(httpGet(completion(*p, p->token(), "062360623606236", "서울")).status, 403);
    EXPECT_EQ(httpGet(QUrl(root.toString() + "favicon.ico")).status, 404);
    // An empty value is answered but hands nothing over.
    EXPECT_EQ(httpGet(completion(*p, p->token(), "06236", "")).status, 200);
    settle();
    EXPECT_TRUE(caller.got.empty());
    EXPECT_TRUE(p->isVisible());

    // Anything but the loopback peer, and anything but GET, is refused before the page.
    TLoopbackHttpServer server([](const TLoopbackRequest &) { return TLoopbackResponse{}; });
    TLoopbackRequest r;
    r.method = QStringLiteral("GET");
    r.path = QStringLiteral("/");
    r.peer = QHostAddress(QStringLiteral("192.168.0.7"));
    EXPECT_EQ(server.respond(r).status, 403);
    r.peer = QHostAddress(QHostAddress::LocalHost);
    EXPECT_EQ(server.respond(r).status, 200);
    r.method = QStringLiteral("POST");
    EXPECT_EQ(server.respond(r).status, 405);

    // The slot 0 answer, and closing stops the server and sends nothing.
    const quint16 port = p->FHTTPPort();
    p->closeButton()->click();
    settle();
    EXPECT_TRUE(caller.got.empty());
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port)) << "the port is free again";
}

TEST_F(PostcodeTest, SlotZeroAndTwoAnswerPostno0)
{
    for (int slot : {0, 2}) {
        caller.got.clear();
        auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), slot, QStringLiteral("TOP"));
        httpGet(completion(*p, p->token(), "12345", "경기 성남시"));
        settle();
        ASSERT_EQ(caller.got.size(), 1u);
        EXPECT_EQ(caller.got[0].code, "POSTNO0");
    }
}

TEST_F(PostcodeTest, TakesTheFirstFreePort)
{
    // Occupy the first two free ports of the range; the server takes the next free one.
    std::vector<std::unique_ptr<QTcpServer>> taken;
    quint16 p = TSRONZipF::kFirstPort;
    for (; p <= TSRONZipF::kLastPort && taken.size() < 2; ++p) {
        auto s = std::make_unique<QTcpServer>();
        if (s->listen(QHostAddress::LocalHost, p))
            taken.push_back(std::move(s));
    }
    quint16 expected = p;
    for (; expected <= TSRONZipF::kLastPort; ++expected) {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, expected))
            break;
    }
    auto z = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 0, QString());
    EXPECT_EQ(z->FHTTPPort(), expected);
    EXPECT_EQ(z->shownUrl().port(), int(expected)) << "the view loads from the port the server took";
}

TEST_F(PostcodeTest, NoFreePortIsReportedAndNothingOpens)
{
    TLoopbackHttpServer server([](const TLoopbackRequest &) { return TLoopbackResponse{}; });
    QTcpServer hold;
    ASSERT_TRUE(hold.listen(QHostAddress::LocalHost, 0));
    EXPECT_FALSE(server.listen(hold.serverPort(), hold.serverPort()));
    EXPECT_FALSE(server.errorString().isEmpty());
}

// The widget page in the pop-up's own web view, run by the real web engine against a stand-in
// of the outside widget script: the stand-in defines the constructor only after the page's
// routine first looked (so the routine's wait and retry are what finds it), and its embed
// calls the completion handler with the result the test chose.
class PostcodeInView : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        TestMessages::setDefaultAnswer(true);
        TSRONZipF::setBrowserOpener([this](const QUrl &u) { opened.push_back(u); });
        m_script = std::make_unique<TLoopbackHttpServer>([this](const TLoopbackRequest &r) {
            TLoopbackResponse out;
            // What the stand-in tells of the page: the size it was made with, what was typed.
            if (r.path == u"/embedded" || r.path == u"/typed") {
                m_told.push_back({r.path.mid(1), r.query.queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded)});
                return out;
            }
            ++m_scriptRequests;
            if (r.path != u"/postcode.js") {
                out.status = 404;
                return out;
            }
            out.contentType = "application/javascript; charset=utf-8";
            out.body = "function tell(what, v) {\n"
                       "  new Image().src = 'http://127.0.0.1:" + QByteArray::number(m_script->port()) +
                       "/' + what + '?v=' + encodeURIComponent(v);\n"
                       "}\n"
                       "setTimeout(function () {\n"
                       "  window.kakao = { Postcode: function (o) {\n"
                       "    var size = o.width + 'x' + o.height;\n"
                       "    this.embed = function (el) {\n"
                       "      el.textContent = size;\n"
                       "      var q = document.createElement('input');\n"
                       "      el.appendChild(q);\n"
                       "      q.addEventListener('input', function () { tell('typed', q.value); });\n"
                       "      q.focus();\n"
                       // Told once the page is drawn: the engine takes keys for it from then on.
                       "      requestAnimationFrame(function () { requestAnimationFrame(function () {\n"
                       "        tell('embedded', el.textContent);\n"
                       "      }); });\n"
                       "      " + m_then + "\n"
                       "      setTimeout(function () { o.oncomplete(" + m_result + "); }, 50);\n"
                       "    };\n"
                       "  } };\n"
                       "}, 100);\n";
            return out;
        });
        ASSERT_TRUE(m_script->listen(38300, 38399)) << m_script->errorString().toStdString();
        TConfigFile::setValue(QStringLiteral("srontzipf"), QStringLiteral("postcodescript"),
                              QStringLiteral("http://127.0.0.1:%1/postcode.js").arg(m_script->port()));
    }
    void TearDown() override
    {
        TSRONZipF::setBrowserOpener(nullptr);
        m_script.reset();
        DbTest::TearDown();
    }
    void choose(const char *type)
    {
        m_result = QByteArray("{ zonecode: '06236', roadAddress: '서울 강남구 테헤란로 152', "
                              "jibunAddress: '서울 강남구 역삼동 737', userSelectedType: '") +
                   type + "' }";
    }
    // Presses a button that opens the pop-up modally, as the user does; the pop-up's answer
    // ends its wait. A pop-up still open after the bound is closed, so the test fails, not hangs.
    qint64 pressAndWait(QPushButton *b)
    {
        QElapsedTimer t;
        t.start();
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(30000);
        b->click();
        return t.elapsed();
    }
    // Waits until the stand-in told what, and returns the value it told last; empty after
    // the bound.
    QString toldWhenThere(const QString &what, const QString &value = QString())
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            for (auto it = m_told.rbegin(); it != m_told.rend(); ++it)
                if (it->first == what && (value.isNull() || it->second == value))
                    return it->second;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return {};
    }
    std::vector<QUrl> opened;
    std::unique_ptr<TLoopbackHttpServer> m_script;
    QByteArray m_result;
    QByteArray m_then; // run by the stand-in once it has embedded the widget
    std::vector<std::pair<QString, QString>> m_told;
    int m_scriptRequests = 0;
};

TEST_F(PostcodeInView, TheWebEngineRunsThePageAndTheClientMasterGetsTheAddress)
{
    ASSERT_TRUE(TSRONZipF::webEngineUsable()) << "the web engine's renderer is part of the installed packages";
    struct Case {
        const char *type;
        const char *addr;
    };
    for (const Case &c : {Case{"R", "서울 강남구 테헤란로 152"}, Case{"J", "서울 강남구 역삼동 737"}}) {
        SCOPED_TRACE(c.type);
        choose(c.type);
        TAE301F f;
        f.show();
        const qint64 waited = pressAndWait(f.btnZip);
        EXPECT_EQ(f.ac_post->text(), "06236");
        EXPECT_EQ(f.ac_juso1->text(), QString::fromUtf8(c.addr));
        EXPECT_GE(waited, 300) << "the stand-in defines the constructor after the page first looked";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the pop-up closed with its answer";
    }
    EXPECT_GE(m_scriptRequests, 2) << "each opening loaded the widget script from its setting";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(PostcodeInView, ThePersonnelScreensSecondAddressGetsPostno1)
{
    choose("R");
    TAE311F f;
    f.show();
    pressAndWait(f.BtnPost2);
    EXPECT_EQ(f.ac_pos2->text(), "06236");
    EXPECT_EQ(f.ac_add2->text(), "서울 강남구 테헤란로 152");
    EXPECT_TRUE(f.ac_pos1->text().isEmpty());
    EXPECT_TRUE(f.ac_add1->text().isEmpty());
}

TEST_F(PostcodeInView, OptComesBackExactlyAndOtherAddressesLeaveTheView)
{
    choose("R");
    TLookupCallerA caller;
    auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 2, QStringLiteral("  TOP "));
    ASSERT_NE(p->webView(), nullptr);
    QElapsedTimer t;
    t.start();
    while (caller.got.empty() && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(caller.got.size(), 1u);
    EXPECT_EQ(caller.got[0].values, (QMap<QString, QString>{{"Code", "POSTNO0"},
                                                            {"POST", "06236"},
                                                            {"ADDR", "서울 강남구 테헤란로 152"},
                                                            {"OPT", "  TOP "}}));
    EXPECT_FALSE(p->isVisible());
}

TEST_F(PostcodeInView, ANavigationAwayFromThePageGoesToTheDesktopsBrowser)
{
    // The stand-in never completes here: the page waits, as it does for a user still choosing.
    m_result = "undefined";
    const QUrl outside(QStringLiteral("https://postcode.example.org/guide"));
    m_then = "setTimeout(function () { location.href = '" + outside.toEncoded() + "'; }, 200);";
    TLookupCallerA caller;
    auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("TOP"));
    QWidget *view = p->webView();
    ASSERT_NE(view, nullptr);
    // The widget was made to fill the pop-up's page.
    EXPECT_EQ(toldWhenThere(QStringLiteral("embedded")), "100%x100%");
    p->grab().save(TestSupport::grabFile(QStringLiteral("postcode-popup.png")));
    QElapsedTimer t;
    t.start();
    while (opened.empty() && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], outside);
    EXPECT_EQ(view->property("url").toUrl().port(), int(p->FHTTPPort())) << "the view stays on the pop-up's page";

    // Closed before a choice: the server stops and nothing is sent, even for a late answer.
    const QUrl late = completion(*p, p->token(), "06236", "서울");
    p->closeButton()->click();
    settle();
    EXPECT_EQ(p->FHTTPPort(), 0);
    EXPECT_EQ(httpGet(late).status, 0) << "nobody listens any more";
    settle();
    EXPECT_TRUE(caller.got.empty());
}

// The page has the keys as the pop-up opens: what the user types goes into the widget's
// search, blanks included, and a Space is no press of "종료". Each key goes where the
// focus is as it is pressed, as the window system sends it.
TEST_F(PostcodeInView, KeysTypedAsThePopupOpensReachThePagesSearch)
{
    m_result = "undefined";
    TLookupCallerA caller;
    auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("TOP"));
    QApplication::setActiveWindow(p.get());
    ASSERT_NE(p->webView(), nullptr);
    ASSERT_FALSE(toldWhenThere(QStringLiteral("embedded")).isEmpty());
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(); };
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(p->webView() == focused() || p->webView()->isAncestorOf(focused()))
        << "focus on " << focused()->metaObject()->className() << " " << focused()->objectName().toStdString();
    typeText(focused(), QStringLiteral("서울"));
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(p->isVisible()) << "the Space closed the pop-up";
    ASSERT_NE(focused(), nullptr);
    typeText(focused(), QStringLiteral("강남"));
    EXPECT_EQ(toldWhenThere(QStringLiteral("typed"), QStringLiteral("서울 강남")), "서울 강남") << [this] {
        std::string told;
        for (const auto &[what, v] : m_told)
            told += what.toStdString() + "=" + v.toStdString() + " ";
        return told;
    }() << " focus on " << (focused() ? focused()->metaObject()->className() : "none");
    EXPECT_NE(p->FHTTPPort(), 0);
    EXPECT_TRUE(caller.got.empty());
}

// Where the engine's renderer is not there, or the web view's library is missing or no
// library, the pop-up says so in one line and offers the desktop's browser for the same page.
TEST_F(PostcodeInView, WithoutTheRendererOrTheLibraryThePopupOffersTheDesktopsBrowser)
{
    const QString notLibrary = TestSupport::newTempFolder(QStringLiteral("webview")) + QStringLiteral("/libtovanel_webview.so");
    QFile f(notLibrary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library\n");
    f.close();
    struct Case {
        const char *what, *variable;
        QString value;
    };
    for (const Case &c : {Case{"no renderer", "QTWEBENGINE_PROCESS_PATH", QStringLiteral("/nonexistent/QtWebEngineProcess")},
                          Case{"no library", "TOVANEL_WEBVIEW_LIBRARY", QStringLiteral("/nonexistent/libtovanel_webview.so")},
                          Case{"no library in the file", "TOVANEL_WEBVIEW_LIBRARY", notLibrary}}) {
        SCOPED_TRACE(c.what);
        opened.clear();
        TLookupCallerA caller;
        qputenv(c.variable, c.value.toLocal8Bit());
        auto p = openLookup<TSRONZipF>(QStringLiteral("TLookupCallerA"), 0, QStringLiteral("TOP"));
        EXPECT_FALSE(TSRONZipF::webEngineUsable());
        qunsetenv(c.variable);
        EXPECT_EQ(p->webView(), nullptr);
        EXPECT_TRUE(p->offersDesktopBrowser());
        const QStringList lines = p->findChild<QLabel *>() ? p->findChild<QLabel *>()->text().split(QLatin1Char('\n')) : QStringList();
        EXPECT_EQ(lines, QStringList{QStringLiteral("이 컴퓨터에서는 주소 검색 화면을 열 수 없습니다. 웹 브라우저에서 검색하세요.")});
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(TestMessages::all().empty());
        p->browserButton()->click();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], p->pageUrl());
        httpGet(completion(*p, p->token(), "06236", "서울 강남구 테헤란로 152"));
        settle();
        ASSERT_EQ(caller.got.size(), 1u);
        EXPECT_EQ(caller.got[0].code, "POSTNO0");
    }
    EXPECT_TRUE(TSRONZipF::webEngineUsable()) << "the build's own library, once nothing else is named";
}

} // namespace
