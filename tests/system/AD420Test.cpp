// The setup download against a loopback peer: a setup signed with the configured key runs
// with "/passive" and the program ends; another key, a tampered file or a climbing name never
// runs and leaves no file behind.

#include "tests/system/SystemFixture.h"

#include "core/Main.h"
#include "core/Paths.h"
#include "core/net/LoopbackHttp.h"
#include "system/AD420P.h"
#include "tests/launcher/UpdatePeer.h"
#include "tests/support/StreamServer.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using namespace SystemFixture;

// Serves m_files from a loopback peer while the public key of m_signer stands as the configured
// one, so a test picks a path and looks at what the download did. Three things are watched:
// m_requests counts what reached the peer, the file at m_marker exists once a setup has run, and
// m_quits counts calls to the quit hook. The hook and the configured key outlive the fixture, so
// SetUp keeps their old values and TearDown puts them back.
class AD420Test : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_marker = m_dir.filePath("ran.txt");
        // A shell script that writes its arguments to the marker file: the file proves a run, its
        // text shows what was passed. The path is baked into the signed bytes, so m_marker has to
        // be set first.
        m_setup = "#!/bin/sh\necho \"$@\" > '" + m_marker.toUtf8() + "'\n";
        const QByteArray tampered = m_setup + "rm -rf \"$HOME\"\n";
        // Each pair isolates one refusal: other.bin is signed with the second key, tampered.bin
        // carries the signature of the unaltered m_setup, and nosig.bin has no .sig entry, so
        // asking for one gives a 404.
        m_files = {{"/setup.bin", m_setup},
                   {"/setup.bin.sig", m_signer.sign(m_setup).toBase64()},
                   {"/other.bin", m_setup},
                   {"/other.bin.sig", m_other.sign(m_setup)},
                   {"/tampered.bin", tampered},
                   {"/tampered.bin.sig", m_signer.sign(m_setup).toBase64()},
                   {"/nosig.bin", m_setup}};
        m_server = std::make_unique<TLoopbackHttpServer>([this](const TLoopbackRequest &r) {
            // Counted before the lookup, so a path answered with 404 counts as a request too; the
            // missing.bin case depends on that.
            ++m_requests;
            if (!m_files.contains(r.path))
                return TLoopbackHttpServer::refusal(404);
            TLoopbackResponse resp;
            resp.body = m_files.value(r.path);
            resp.contentType = "application/octet-stream";
            return resp;
        });
        ASSERT_TRUE(m_server->listen(0, 0)) << m_server->errorString().toStdString();
        m_savedKey = TConfigFile::value("setup", "publickey");
        TConfigFile::setValue("setup", "publickey", m_signer.publicKeyText());
        m_quit = TfrmMain::hooks().quit;
        // With a counter in place of the hook, the test process goes on after the form asks the
        // program to end.
        TfrmMain::hooks().quit = [this] { ++m_quits; };
    }
    void TearDown() override
    {
        // The counting hook captures this fixture, so it must not stay installed once the fixture
        // is gone.
        TfrmMain::hooks().quit = m_quit;
        TConfigFile::setValue("setup", "publickey", m_savedKey.isValid() ? m_savedKey.toString() : QString());
        // The handler reads m_files and writes m_requests through the fixture, so the server goes
        // before they do.
        m_server.reset();
        SystemDbTest::TearDown();
    }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path); }

    QTemporaryDir m_dir;
    QString m_marker;
    QByteArray m_setup;
    QMap<QString, QByteArray> m_files;
    LauncherTest::TSigner m_signer, m_other;
    std::unique_ptr<TLoopbackHttpServer> m_server;
    int m_requests = 0, m_quits = 0;

private:
    QVariant m_savedKey;
    std::function<void()> m_quit;
};

TEST_F(AD420Test, ASetupSignedWithTheConfiguredKeyRunsPassivelyAndTheProgramEnds)
{
    TAD420F f;
    f.ac_ip->setText(url("/setup.bin"));
    TestMessages::clear();
    // The marker is read right after this returns, with no waiting, so the click must not return
    // before the script has finished.
    EXPECT_TRUE(f.ExecBtnClick()) << TestMessages::texts().join("|").toStdString();
    QFile ran(m_marker);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), "/passive");
    EXPECT_EQ(m_quits, 1);
    EXPECT_FALSE(QFile::exists(QDir(TPaths::programFolder()).filePath("setup.bin"))) << "never into the program folder";
    f.resize(560, 150);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad420f.png")));
}

TEST_F(AD420Test, AnotherKeyATamperedFileOrAClimbingNameNeverRunsAndLeavesNothing)
{
    const QString bad = AD420::msgBadSignature();
    const QString port = QString::number(m_server->port());
    // asksPeer separates a refusal decided from the address alone from one that needs an answer of
    // the peer.
    struct Case {
        QString address, message;
        bool asksPeer;
    };
    // Another key, changed bytes and an absent signature all give the same message. The climbing
    // address ends in a file the peer does serve with a good signature, so only the form of the
    // address can refuse it, and it does so without a request.
    const Case cases[] = {
        {url("/other.bin"), bad, true},
        {url("/tampered.bin"), bad, true},
        {url("/nosig.bin"), bad, true},
        {url("/missing.bin"), "missing.bin 다운실패! 경로및 파일이름 확인 요!\r\n\r\nHTTP 404", true},
        {url("/x/../setup.bin"), "setup.bin 다운실패! 경로및 파일이름 확인 요!", false},
        {url("/"), " 다운실패! 경로및 파일이름 확인 요!", false},
        {"http://example.com/setup.bin", "setup.bin 다운실패! 경로및 파일이름 확인 요!\r\n\r\nhttps 주소만 받을 수 있습니다.", false},
        {"setup.bin", "setup.bin 다운실패! 경로및 파일이름 확인 요!\r\n\r\nhttps 주소만 받을 수 있습니다.", false},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so a file left by one is not blamed on the next.
        QTemporaryDir folder;
        m_requests = 0;
        const AD420::TFetched got = AD420::fetchVerified(c.address, folder.path());
        EXPECT_TRUE(got.file.isEmpty()) << c.address.toStdString();
        EXPECT_EQ(got.message, c.message) << c.address.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << c.address.toStdString();
        // Compares whether the peer was asked, not how often, since a setup and its signature are
        // separate requests.
        EXPECT_EQ(m_requests > 0, c.asksPeer) << c.address.toStdString();
    }
    TAD420F f;
    // The same refusals through the form: exactly one message, and the click reports false.
    for (const char *path : {"/other.bin", "/tampered.bin"}) {
        f.ac_ip->setText(url(path));
        TestMessages::clear();
        EXPECT_FALSE(f.ExecBtnClick());
        EXPECT_EQ(TestMessages::texts(), QStringList({bad}));
    }
    f.ac_ip->clear();
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"SetUpFile 주소를 기록해 주세요!"}));
    // Without the publisher's key nothing is fetched.
    TConfigFile::setValue("setup", "publickey", QString());
    QTemporaryDir folder;
    m_requests = 0;
    // setup.bin passes when the key is configured, so the missing key is the only reason left for
    // this refusal.
    EXPECT_EQ(AD420::fetchVerified(url("/setup.bin"), folder.path()).message, AD420::msgNoKey());
    EXPECT_EQ(m_requests, 0);
    // Covers the whole test, the clicks on the form included: no script ran and the quit hook was
    // not called.
    EXPECT_FALSE(QFile::exists(m_marker));
    EXPECT_EQ(m_quits, 0);
    EXPECT_EQ(AD420::fileNameOf("setup.exe"), "setup.exe");
}

TEST_F(AD420Test, ASetupPastTheConfiguredMaximumIsCutOffAndLeavesNothing)
{
    TestSupport::TStreamServer peer;
    // 1,610,612,736 bytes. It has to stay above kDefaultMaxSetupMb, or the two cases that fall
    // back to the default would no longer be refused for size.
    constexpr qint64 kHuge = 1536LL * 1024 * 1024;
    peer.streams["/endless.bin"] = {kHuge, false, 0};
    peer.streams["/announced.bin"] = {kHuge, true, 0};
    peer.pages["/small.bin"] = m_setup;
    peer.pages["/small.bin.sig"] = m_signer.sign(m_setup).toBase64();
    peer.streams["/bigsig.bin"] = {1000, false, 0}; // a setup within bounds...
    peer.streams["/bigsig.bin.sig"] = {kHuge, false, 0}; // ...whose signature never ends
    const QVariant saved = TConfigFile::value("setup", "maxsizemb");
    QTemporaryDir folder;
    qint64 peak = 0;
    // Measured at each write of the peer, so a file that grows too large and is then deleted still
    // shows in the peak.
    peer.onWrite = [&] { peak = std::max(peak, TestSupport::folderBytes(folder.path())); };
    struct Case {
        const char *path;
        QVariant maxMb; // invalid: the default
        QString message;
    };
    const QString tooLarge = "%1 다운실패! 경로및 파일이름 확인 요!\r\n\r\nSetUp File이 최대 크기(%2 MB)보다 큽니다.";
    // An unset maximum and one that is not a number both name the default in the message. An
    // oversized signature is reported as a bad signature, not as a large setup. The null message
    // of small.bin stands for success.
    const Case cases[] = {
        {"/endless.bin", 2, tooLarge.arg("endless.bin").arg(2)},
        {"/announced.bin", QVariant(), tooLarge.arg("announced.bin").arg(AD420::kDefaultMaxSetupMb)},
        {"/announced.bin", "not a number", tooLarge.arg("announced.bin").arg(AD420::kDefaultMaxSetupMb)},
        {"/bigsig.bin", 2, AD420::msgBadSignature()},
        {"/small.bin", 2, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        TConfigFile::setValue("setup", "maxsizemb", c.maxMb);
        peer.sent = 0;
        peak = 0;
        const AD420::TFetched got = AD420::fetchVerified(peer.base() + c.path, folder.path());
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.file.isEmpty(), !c.message.isEmpty());
        EXPECT_EQ(QDir(folder.path()).isEmpty(), !c.message.isEmpty()) << "nothing left on a refusal";
        // Loose bounds, far below the 1536 MB on offer, which leave room for data already under
        // way when the transfer is cut off.
        EXPECT_LT(peak, 10 * 1024 * 1024);
        EXPECT_LT(peer.sent, 64LL * 1024 * 1024);
        // All cases share one folder, so an accepted file has to go before a later case checks for
        // emptiness.
        if (!got.file.isEmpty())
            QFile::remove(got.file);
    }
    TConfigFile::setValue("setup", "maxsizemb", saved);
    // Megabytes become bytes by a shift of 20, so 2 gives 2,097,152. An unset, zero or negative
    // setting yields the default.
    EXPECT_EQ(AD420::maxSetupBytes(), saved.isValid() && saved.toLongLong() > 0 ? saved.toLongLong() << 20
                                                                               : AD420::kDefaultMaxSetupMb << 20);
}

} // namespace
