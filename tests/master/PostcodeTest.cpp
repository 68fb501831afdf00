// The postcode search: the loopback page with its token, the answer back to the caller, and
// every request that must change nothing.

#include "core/Paths.h"
#include "core/net/LoopbackHttp.h"
#include "master/lookups/SRONZipP.h"
#include "tests/master/LookupSupport.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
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
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], p->pageUrl());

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
    EXPECT_EQ(opened.back().port(), int(expected));
}

TEST_F(PostcodeTest, NoFreePortIsReportedAndNothingOpens)
{
    TLoopbackHttpServer server([](const TLoopbackRequest &) { return TLoopbackResponse{}; });
    QTcpServer hold;
    ASSERT_TRUE(hold.listen(QHostAddress::LocalHost, 0));
    EXPECT_FALSE(server.listen(hold.serverPort(), hold.serverPort()));
    EXPECT_FALSE(server.errorString().isEmpty());
}

} // namespace
