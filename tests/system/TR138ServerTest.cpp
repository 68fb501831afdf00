// The SQL console of an ordinary user in the multi-user set-up: the statement's attachment
// goes through the Firebird server, which must refuse, bound and stop it as the embedded
// engine does. Needs the server on 127.0.0.1:3050 and its SYSDBA password in
// TOVANEL_TEST_FB_PASSWORD.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "system/ReadOnlySql.h"
#include "tests/support/ServerRace.h"
#include "tests/system/SystemFixture.h"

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
        TestSupport::loginAs("1001", "");
    }
    void TearDown() override { TestSupport::disconnect(); }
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

} // namespace
