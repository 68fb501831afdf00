/*
 * Checks how start-up turns the registry's server kind and path, together with the database
 * section of the settings file, into a session state of OK or NO. The tests write those settings
 * first, then call TDataMD::CreationHandler, and read the outcome from the shared PublicVar and
 * the recorded messages. The fixture clears that shared state, so each test begins without a
 * registry choice and with server mode configured. Tests that need a running Firebird server skip
 * themselves when it is absent. The port probe and the IPv4 check are also tested on their own,
 * without the fixture.
 */
#include "core/Cipher.h"
#include "core/DataModule.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

const QString kModulePhrase = QStringLiteral("TST4321");

void clearRegistry() { QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tovanel", "Tovanel_Path").clear(); }

// The phrase is stored beside the password it encrypts, and the two must match, or the stored form
// would decrypt to something else. SetUp calls this with the real password; a test may call it
// again to replace it.
void useServerMode(const QString &password)
{
    TConfigFile::setValue("install", "passphrase", kModulePhrase);
    TConfigFile::setValue("database", "mode", "server");
    TConfigFile::setValue("database", "database", "VDATABASE.FDB");
    TConfigFile::setValue("database", "user", "SYSDBA");
    TConfigFile::setValue("database", "password", TCipher::encrypt(password, kModulePhrase));
}

// Tells only that something accepts connections on the port. Whether the account works is a
// separate question, which the wrong-account test covers.
bool serverAnswers() { return TPublicFUNC::PostConnect("127.0.0.1", "3050"); }

class DataModuleStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearRegistry();
        PublicVar().reset();
        TestMessages::clear();
        useServerMode(qEnvironmentVariable("TOVANEL_TEST_FB_PASSWORD"));
    }
    // The connection and the registry values outlive a single test, so both are dropped here,
    // whatever the test did with them.
    void TearDown() override
    {
        TDataMD::Disconnect();
        clearRegistry();
    }
};

bool serverReady() { return serverAnswers() && !qEnvironmentVariableIsEmpty("TOVANEL_TEST_FB_PASSWORD"); }

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. Inside a
// helper it would leave only the helper, and the test would run on.
#define NEED_SERVER()                                                                                  \
    if (!serverReady())                                                                                \
    GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 (scripts/start-fb-server.sh starts one)"

TEST_F(DataModuleStart, NoRegistryKeyGivesNoWithoutMessage)
{
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().SessionDbState, "NO");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(DataModuleStart, ServerKindSWithoutPathGivesNoWithoutMessage)
{
    TUserRegistry::setValue("Kubn", "S");
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().SessionDbState, "NO");
    // The kind is recorded even though the missing path ends the start with NO.
    EXPECT_EQ(PublicVar().ServerKind, "S");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(DataModuleStart, ClosedPortIsRefusedWithinASecond)
{
    TUserRegistry::setValue("Kubn", "S");
    TUserRegistry::setValue("Path", "127.0.0.3"); // loopback, but the server binds 127.0.0.1 only
    QElapsedTimer t;
    t.start();
    TDataMD::CreationHandler();
    // The limit leaves half a second above the one second of the test's name, for slow machines.
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_EQ(PublicVar().SessionDbState, "NO");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].text, TDataMD::msgServerUnreachable());
}

TEST_F(DataModuleStart, KindCMeansLocalhostWhateverPathHolds)
{
    NEED_SERVER();
    TUserRegistry::setValue("Kubn", "C");
    // The path names a different host from localhost. Getting OK with localhost as the address
    // shows that kind C ignores it.
    TUserRegistry::setValue("Path", "10.255.255.1");
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().ServerAddress, "localhost");
    EXPECT_EQ(PublicVar().SessionDbState, "OK");
    EXPECT_TRUE(TestMessages::all().empty());
    EXPECT_FALSE(Db::isOpen()); // the login connects for real
}

TEST_F(DataModuleStart, KindSWithPathProbesAndConnectsThatAddress)
{
    NEED_SERVER();
    TUserRegistry::setValue("Kubn", "S");
    TUserRegistry::setValue("Path", "127.0.0.1");
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().ServerAddress, "127.0.0.1");
    EXPECT_EQ(PublicVar().SessionDbState, "OK");
}

TEST_F(DataModuleStart, WrongAccountGivesSecondMessageWithServerText)
{
    NEED_SERVER();
    // Replaces the password set by SetUp. The port still answers, so the start gets past the probe
    // and fails at the login, which has its own message.
    useServerMode("not-the-password");
    TUserRegistry::setValue("Kubn", "S");
    TUserRegistry::setValue("Path", "127.0.0.1");
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().SessionDbState, "NO");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    const QString text = TestMessages::all()[0].text;
    EXPECT_TRUE(text.startsWith("서버연결 후 DataBase 접속 Error !. ")) << text.toStdString();
    // The message built from an empty error is the fixed part alone, so a longer text proves that
    // the server's words were added.
    EXPECT_GT(text.size(), TDataMD::msgDatabaseError("").size()); // the server's own text follows
}

TEST_F(DataModuleStart, EmbeddedInstallationOpensItsFileWithoutProbe)
{
    TConfigFile::setValue("database", "mode", "embedded");
    TConfigFile::setValue("database", "file", TestSupport::freshDatabaseFile());
    TConfigFile::setValue("database", "password", "");
    TUserRegistry::setValue("Kubn", "C");
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().SessionDbState, "OK");
    TConfigFile::setValue("database", "file", "/nonexistent/company.fdb");
    // The second start runs without a reset in between, so the state has to change from OK to NO.
    // A single recorded message also shows that the first, successful start gave none.
    TDataMD::CreationHandler();
    EXPECT_EQ(PublicVar().SessionDbState, "NO");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("서버연결 후 DataBase 접속 Error !. "));
}

TEST(PostConnect, ClosedPortReturnsFalseQuickly)
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. Once the server closes, that same number serves as
    // a port known to be closed.
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    const QString open = QString::number(s.serverPort());
    // The blanks around the address must be tolerated. No accept call is needed, since the system
    // completes the connection for a listening socket.
    EXPECT_TRUE(TPublicFUNC::PostConnect(" 127.0.0.1 ", open));
    s.close();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(TPublicFUNC::PostConnect("127.0.0.1", open));
    EXPECT_LE(t.elapsed(), 1100);
}

struct IpCase {
    const char *text;
    bool valid;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of IpCase. Failures
// then show the address text instead of raw bytes.
void PrintTo(const IpCase &c, std::ostream *os) { *os << c.text; }

class IPv4Check : public ::testing::TestWithParam<IpCase>
{
};

TEST_P(IPv4Check, AcceptsFourPartsFrom0To255)
{
    EXPECT_EQ(TPublicFUNC::IsValidIPv4(GetParam().text), GetParam().valid) << GetParam().text;
}

// Blanks around the whole text or around a part are accepted, while a missing, extra, empty,
// negative, non-numeric or above-255 part is refused. Cases are named by index because dots and
// blanks are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Cases, IPv4Check,
                         ::testing::Values(IpCase{"192.168.0.1", true}, IpCase{" 10.0.0.255 ", true},
                                           IpCase{"1. 2 .3.4", true}, IpCase{"0.0.0.0", true},
                                           IpCase{"1.2.3", false}, IpCase{"1.2.3.4.5", false},
                                           IpCase{"1.2.3.", false}, IpCase{"1.2.3.256", false},
                                           IpCase{"1.-2.3.4", false}, IpCase{"1.a.3.4", false},
                                           IpCase{"", false}, IpCase{"   ", false}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

} // namespace
