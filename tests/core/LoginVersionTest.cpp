// The version check at login: comparison of versions, the version file, and the
// asynchronous fetch from a local HTTP peer, including peers that never answer.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/VersionCheck.h"
#include "tests/support/StreamServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using namespace LoginFixture;

namespace {

struct VersionCase {
    const char *name;
    QString a, b;
    int sign;
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.name; }

class VersionCompare : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(VersionCompare, NumberByNumber)
{
    const VersionCase &c = GetParam();
    const int r = VersionCheck::compareVersions(c.a, c.b);
    // The result is reduced to its sign, since compareVersions may return a number of any size: 7
    // gives 1 - 0 = 1, -3 gives 0 - 1 = -1, and 0 stays 0.
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    // Swapping the arguments must turn the sign round. This catches a comparison that is right in
    // one direction only.
    EXPECT_EQ(-((VersionCheck::compareVersions(c.b, c.a) > 0) - (VersionCheck::compareVersions(c.b, c.a) < 0)), c.sign);
}

// Each name becomes part of a test name, so it must be unique and without spaces.
// TenIsNewerThanNine fails under a plain text comparison, where "10" sorts before "9".
INSTANTIATE_TEST_SUITE_P(Cases, VersionCompare,
                         ::testing::Values(VersionCase{"TenIsNewerThanNine", "2.2.10.0", "2.2.9.0", 1},
                                           VersionCase{"Equal", "2.2.9.0", "2.2.9.0", 0},
                                           VersionCase{"BuildNumberCounts", "2.2.9.11", "2.2.9.2", 1},
                                           VersionCase{"MajorOutweighsTheRest", "3.0.0.0", "2.99.99.99", 1},
                                           VersionCase{"MissingPartsAreZero", "2.2", "2.2.0.0", 0},
                                           VersionCase{"OlderServer", "1.9.0.0", "2.0.0.0", -1}),
                         [](const ::testing::TestParamInfo<VersionCase> &i) { return std::string(i.param.name); });

// Text that holds no version, or something else after "version=", gives an empty string, which
// callers read as "version not known". A bare number without a key is accepted as well.
TEST(VersionFile, NamesTheNewestVersion)
{
    EXPECT_EQ(VersionCheck::versionFromFile("[update]\r\nversion=2.2.10.0\r\nfile=Tovanel\r\n"), "2.2.10.0");
    EXPECT_EQ(VersionCheck::versionFromFile("2.3.0.1\n"), "2.3.0.1");
    EXPECT_EQ(VersionCheck::versionFromFile("<html>not found</html>"), "");
    EXPECT_EQ(VersionCheck::versionFromFile("version=; rm -rf /"), "");
    EXPECT_EQ(VersionCheck::fourPart("1.0.0"), "1.0.0.0");
}

// A local HTTP peer: answers every request with body, or never answers when silent.
class HttpPeer : public QObject
{
public:
    explicit HttpPeer(QByteArray body, bool silent = false) : m_body(std::move(body)), m_silent(silent)
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; base() reads
        // the chosen port back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // emptied each time.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++requests;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray req = s->readAll();
                    // The second word of the request line is the path: "GET /app/ver/Tovanel.inf
                    // HTTP/1.1" gives "/app/ver/Tovanel.inf". value(1) gives an empty array if
                    // there is no second word.
                    path = req.split(' ').value(1);
                    // The socket stays open without an answer, so the client sees neither data nor
                    // an end and has to rely on its own time-out.
                    if (m_silent)
                        return;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Counts accepted connections, so it rises even if no request text follows.
    int requests = 0;
    QByteArray path;

private:
    QTcpServer m_server;
    QByteArray m_body;
    bool m_silent;
};

QString waitFor(TVersionCheck *check, int ms = 5000)
{
    QString latest = QStringLiteral("<none>");
    QEventLoop loop;
    QObject::connect(check, &TVersionCheck::finished, &loop, [&](const QString &v) {
        latest = v;
        loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return latest;
}

TEST_F(LoginDbTest, NewerVersionOnTheServerIsAnnounced)
{
    HttpPeer peer("version=99.0.0.0\r\n");
    TConfigFile::setValue("update", "server", peer.base());
    TVersionCheck *check = TADLoginF::RemoteVersionCheck();
    EXPECT_EQ(waitFor(check), "99.0.0.0");
    EXPECT_EQ(peer.path, "/app/ver/Tovanel.inf");
    EXPECT_EQ(main->statusText(3), "New Version( 99.0.0.0 )이 있습니다.업그레이드 하세요");
    EXPECT_TRUE(main->statusText(0).startsWith("Version : "));
}

TEST_F(LoginDbTest, SameVersionClearsTheNotice)
{
    HttpPeer peer("version=" + VersionCheck::ownVersion().toLatin1());
    TConfigFile::setValue("update", "server", peer.base());
    // An old text is put in first; otherwise an empty panel would not show that the check had
    // cleared it.
    main->setStatusText(3, "old");
    waitFor(TADLoginF::RemoteVersionCheck());
    EXPECT_EQ(main->statusText(3), "");
}

TEST_F(LoginDbTest, SilentUpdateServerDoesNotHoldUpTheLogin)
{
    HttpPeer peer("", /*silent*/ true);
    TConfigFile::setValue("update", "server", peer.base());
    TConfigFile::setValue("update", "timeout", 300);
    makeAccount("kim", "1001", "pw1");
    TADLoginF dlg;
    dlg.ac_id->setText("kim");
    dlg.ac_pass->setText("pw1");
    dlg.PassBtn->click();
    // The login is complete while the version file is still outstanding.
    EXPECT_TRUE(dlg.succeeded());
    EXPECT_EQ(TLoad::GetObj().LoginGoFlag, 1);
    EXPECT_EQ(main->statusText(3), "");
    // The check gives up after its time-out and says so in the status bar.
    QElapsedTimer t;
    t.start();
    while (main->statusText(3).isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(main->statusText(3), "업데이트 서버 [" + peer.base() + "] 에서 버전을 확인할 수 없습니다.");
    EXPECT_EQ(peer.requests, 1);
}

TEST_F(LoginDbTest, AnUnreachableUpdateServerIsNamedAndNoneConfiguredShowsNothing)
{
    // A port nobody listens on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    // Closing the probe frees the port, so a connection to it is refused at once instead of
    // waiting for a time-out.
    probe.close();
    const QString silent = QStringLiteral("http://127.0.0.1:%1").arg(port);
    struct Case {
        QString server;
        QString notice;
    };
    // The second case shows that a trailing slash is dropped from the notice, the last that blanks
    // count as no server.
    const Case cases[] = {
        {silent, "업데이트 서버 [" + silent + "] 에서 버전을 확인할 수 없습니다."},
        {silent + "/", "업데이트 서버 [" + silent + "] 에서 버전을 확인할 수 없습니다."},
        {QString(), QString()},
        {"   ", QString()},
    };
    for (const Case &c : cases) {
        TConfigFile::setValue("update", "server", c.server);
        main->setStatusText(3, "old");
        EXPECT_EQ(waitFor(TADLoginF::RemoteVersionCheck()), "") << c.server.toStdString();
        EXPECT_EQ(main->statusText(3), c.notice) << c.server.toStdString();
    }
}

TEST(VersionFile, AnEndlessOrTricklingVersionFileEndsTheCheckWithinItsTime)
{
    TestSupport::TStreamServer peer;
    peer.streams["/endless"] = {1536LL * 1024 * 1024, false, 0};
    peer.streams["/announced"] = {1536LL * 1024 * 1024, true, 0};
    // At that pace 4096 bytes take about 410 seconds, so only a limit on the whole transfer can
    // end this check in time.
    peer.streams["/trickle"] = {4096, false, 100}; // a byte every 100 ms restarts no timeout
    for (const char *path : {"/endless", "/announced", "/trickle"}) {
        peer.sent = 0;
        QElapsedTimer t;
        t.start();
        auto *check = new TVersionCheck;
        check->start(peer.base() + path, 1000);
        EXPECT_EQ(waitFor(check, 10000), "") << path;
        // The limit is 1000 ms and 3000 ms leaves room for a slow machine. waitFor gets 10000 ms,
        // so a check that overruns is measured here rather than cut off by the helper.
        EXPECT_LT(t.elapsed(), 3000) << path;
        // Far less than the 1536 MiB on offer may leave the peer, which shows that the transfer
        // was broken off and not read to the end.
        EXPECT_LT(peer.sent, 64LL * 1024 * 1024) << path;
    }
}

} // namespace
