// The SQL console of an ordinary user in the multi-user set-up: the statement's attachment
// goes through the Firebird server as the console's account, a user of the server made here
// as the set-up makes it; the server must refuse, bound and stop it as the embedded engine
// does, on the account's grants alone when our checks are off. Needs the server on
// 127.0.0.1:3050 and its SYSDBA password in TOVANEL_TEST_FB_PASSWORD.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Cipher.h"
#include "core/Paths.h"
#include "system/ConsoleAccount.h"
#include "system/ReadOnlySql.h"
#include "tests/system/ConsoleAttacks.h"
#include "tests/support/ServerRace.h"
#include "tests/system/SystemFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace {

using ServerRace::openUpForServer;
using ServerRace::serverPassword;

class TR138ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TPublicFUNC::PostConnect("127.0.0.1", "3050") || serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 or no TOVANEL_TEST_FB_PASSWORD";
        TestMessages::clear();
        PublicVar().reset();
        const QString folder = TestSupport::newTempFolder("tr138srv");
        const QString live = QDir(folder).filePath("TR138.FDB");
        ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), live));
        openUpForServer(live);
        TDbTarget t;
        t.host = QStringLiteral("127.0.0.1");
        t.database = live;
        t.user = QStringLiteral("SYSDBA");
        t.password = serverPassword();
        QString err;
        ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
        // A user of its own per run: the server's users are shared by every test run on it.
        m_account = QStringLiteral("TVSQL_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(ConsoleAccount::makeServerUser("127.0.0.1", "SYSDBA", serverPassword(), m_account, "c0ns0le!", &err))
            << err.toStdString();
        m_made = true;
        TConfigFile::setValue("database", "consoleuser", m_account);
        TConfigFile::setValue("database", "consolepassword", TCipher::GetEncrypt("c0ns0le!"));
        ASSERT_TRUE(ConsoleAccount::grant(&err)) << err.toStdString();
        TestSupport::loginAs("1001", "");
    }
    void TearDown() override
    {
        TestSupport::disconnect();
        TConfigFile::setValue("database", "consoleuser", QString());
        TConfigFile::setValue("database", "consolepassword", QString());
        if (m_made) {
            QString err;
            EXPECT_TRUE(ConsoleAccount::dropServerUser("127.0.0.1", "SYSDBA", serverPassword(), m_account, &err)) << err.toStdString();
        }
    }
    QString m_account;
    bool m_made = false;
};

TEST_F(TR138ServerTest, SequencesFunctionsRowsAndTimeAreBoundedThroughTheServer)
{
    Db::exec("CREATE SEQUENCE tr138_seq");
    Db::exec("CREATE FUNCTION tr138_dyn RETURNS VARCHAR(200) AS DECLARE p VARCHAR(200); BEGIN "
             "EXECUTE STATEMENT 'SELECT FIRST 1 ga_npas FROM bi' || 'mil' INTO p; RETURN p; END");
    for (const char *sql : {"select gen_id(tr138_seq, 5) from rdb$database", "select next value for tr138_seq from rdb$database",
                            "select tr138_dyn() from rdb$database"})
        EXPECT_THROW(ReadOnlySql::query(sql), ReadOnlySql::TRefused) << sql;
    EXPECT_EQ(Db::scalar("SELECT GEN_ID(tr138_seq, 0) FROM rdb$database").toLongLong(), 0);

    ReadOnlySql::TLimits limits;
    limits.maxRows = 1000;
    const ReadOnlySql::TResult r = ReadOnlySql::query(
        "select a.rdb$relation_name from rdb$relations a, rdb$relations b, rdb$relations c", limits);
    EXPECT_EQ(r.rows.size(), 1000u);
    EXPECT_TRUE(r.cut);

    // The stop reaches the server's worker, by the user and by the time bound.
    const char *endless = "select count(*) from rdb$relations a, rdb$relations b, rdb$relations c, rdb$relations d, "
                          "rdb$relations e";
    ReadOnlySql::TCancel cancel;
    std::thread user([&cancel] {
        QThread::msleep(700);
        cancel.requested = true;
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(ReadOnlySql::query(endless, {}, &cancel), ReadOnlySql::TCancelled);
    user.join();
    EXPECT_LT(clock.elapsed(), 10000);
    limits = {};
    limits.timeoutMs = 1500;
    clock.restart();
    EXPECT_THROW(ReadOnlySql::query(endless, limits), ReadOnlySql::TTimedOut);
    EXPECT_LT(clock.elapsed(), 10000);
    // The server and the connection go on.
    EXPECT_EQ(ReadOnlySql::query("select 3 from rdb$database").rows.at(0).at(0).toInt(), 3);
}

TEST_F(TR138ServerTest, EveryAttackFailsThroughTheServerByOurChecksAndByTheAccountsGrantsAlone)
{
    ConsoleAttacks::make();
    ConsoleAttacks::expectAllFail(true);
    ConsoleAttacks::expectAllFail(false);
    ReadOnlySql::TLimits off;
    off.ourChecks = false;
    EXPECT_EQ(ReadOnlySql::query("select current_user from rdb$database", off).rows.at(0).at(0).toString().trimmed(), m_account);
    EXPECT_EQ(ReadOnlySql::query("select count(*) from ad101t", off).rows.size(), 1u);
    // Blobs built and wide rows: refused before the server sees them, or kept to the byte bound.
    EXPECT_THROW(ReadOnlySql::query("select list(rpad('x', 8000, 'x'), '') from ad101t"), ReadOnlySql::TRefused);
    ConsoleAttacks::expectBlobsRefused(Db::conn().databaseName());
    ReadOnlySql::TLimits l;
    l.maxBytes = 4 * 1024 * 1024;
    const ReadOnlySql::TResult r = ReadOnlySql::query(
        "select rpad('x', 8000, 'x') as a from rdb$relations a, rdb$relations b", l);
    EXPECT_TRUE(r.cut);
    EXPECT_LT(qint64(r.rows.size()) * 8000 * 2, l.maxBytes);
    // Without the account's password kept, nothing runs on the server.
    TConfigFile::setValue("database", "consolepassword", QString());
    try {
        ReadOnlySql::query("select 1 from rdb$database");
        ADD_FAILURE() << "ran without the console account";
    } catch (const ReadOnlySql::TRefused &e) {
        EXPECT_EQ(e.message, ReadOnlySql::msgNoAccount());
    }
}

} // namespace
