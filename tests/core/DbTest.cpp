/*
 * Exercises the database layer on a live engine in two groups. The write tests send grouped
 * statements through runWrite to a small probe table made anew in SetUp, then judge the outcome by
 * the rows left behind and by the messages collected in TestMessages. The fetch tests need no
 * table of their own: they select from RDB$DATABASE, Firebird's one-row system table, and check
 * that Db::next and Db::first throw TDbError on a failed read instead of reporting the end.
 */
#include "core/Db.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class WriteTransaction : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The primary key on k is what makes a repeated key fail in the collision test.
        Db::exec("CREATE TABLE tx_probe (k VARCHAR(5) NOT NULL PRIMARY KEY, v VARCHAR(100))");
    }
    int rows() { return Db::scalar("SELECT COUNT(*) FROM tx_probe").toInt(); }
};

TEST_F(WriteTransaction, CommitsEveryStatementTogether)
{
    EXPECT_TRUE(runWrite([](TWriteTx &tx) {
        tx.exec("INSERT INTO tx_probe (k, v) VALUES (:p_k, :p_v)", {{":p_k", "A0001"}, {":p_v", "한글 회사"}});
        tx.exec("INSERT INTO tx_probe (k, v) VALUES (:p_k, :p_v)", {{":p_k", "A0002"}, {":p_v", "둘째"}});
    }));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(Db::scalar("SELECT v FROM tx_probe WHERE k = :p_k", {{":p_k", "A0001"}}).toString(), "한글 회사");
    EXPECT_TRUE(TestMessages::all().empty());
}

TEST_F(WriteTransaction, KeyCollisionRollsBackAllAndReportsFailure)
{
    Db::exec("INSERT INTO tx_probe (k, v) VALUES ('A0001', 'old')");
    // A0002 is new and goes in first, then A0001 meets the row stored beforehand. One remaining
    // row that still reads 'old' shows that the successful first insert was undone too.
    EXPECT_FALSE(runWrite([](TWriteTx &tx) {
        tx.exec("INSERT INTO tx_probe (k, v) VALUES (:p_k, :p_v)", {{":p_k", "A0002"}, {":p_v", "new"}});
        tx.exec("INSERT INTO tx_probe (k, v) VALUES (:p_k, :p_v)", {{":p_k", "A0001"}, {":p_v", "twin"}});
    }));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(Db::scalar("SELECT v FROM tx_probe WHERE k = 'A0001'").toString(), "old");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("처리실패."));
    EXPECT_TRUE(TestMessages::all()[0].text.contains("PRIMARY", Qt::CaseInsensitive) ||
                TestMessages::all()[0].text.contains("unique", Qt::CaseInsensitive))
        << TestMessages::all()[0].text.toStdString();
}

TEST_F(WriteTransaction, ARefusalThrownByTheBodyRollsBack)
{
    EXPECT_FALSE(runWrite([](TWriteTx &tx) {
        tx.exec("INSERT INTO tx_probe (k, v) VALUES ('A0009', 'x')");
        throw TDbError("마감된 월입니다.");
    }));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(TestMessages::contains("마감된 월입니다."));
}

TEST_F(WriteTransaction, BoundSearchTextCannotChangeTheStatement)
{
    Db::exec("INSERT INTO tx_probe (k, v) VALUES ('A0001', 'x')");
    // Pasted into the SQL text, this value would turn the condition into one that is true for
    // every row. Bound as :p_v it is compared as one plain string, so the stored 'x' does not
    // match.
    const QString hostile = "x' OR '1'='1";
    EXPECT_FALSE(Db::exists("SELECT 1 FROM tx_probe WHERE v = :p_v", {{":p_v", hostile}}));
    EXPECT_TRUE(Db::tableExists("tx_probe"));
    EXPECT_FALSE(Db::tableExists("no_such_table"));
}

} // namespace

// The engine fails at the fifth row while fetching (a division by zero met in it): the read
// through Db::next is a failure, not four rows and the end.
class DbFetch : public DbTest
{
};

TEST_F(DbFetch, ARowTheEngineFailsToFetchIsAFailureNotTheEnd)
{
    // i counts from 1 to 9 and the divisor is i - 5, so rows 1 to 4 give -25, -33, -50 and -100,
    // and i = 5 divides by zero.
    const char *sql = "WITH RECURSIVE n (i) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT i + 1 FROM n WHERE i < 9) "
                      "SELECT 100 / (i - 5) FROM n";
    QSqlQuery q = Db::exec(sql);
    int rows = 0;
    EXPECT_THROW(
        {
            while (Db::next(q))
                ++rows;
        },
        TDbError);
    EXPECT_EQ(rows, 4);

    QSqlQuery seekable(Db::conn());
    // exec succeeds here although the only row cannot be computed; the error comes up when
    // Db::first fetches it.
    ASSERT_TRUE(seekable.exec("SELECT 100 / (1 - 1) FROM RDB$DATABASE"));
    EXPECT_THROW(Db::first(seekable), TDbError);
    // A forward-only result read to its end cannot start again: a failure, never "no rows".
    QSqlQuery once = Db::exec("SELECT 1 FROM RDB$DATABASE");
    EXPECT_TRUE(Db::first(once)) << "from its start, the first row is the next";
    EXPECT_FALSE(Db::next(once));
    EXPECT_THROW(Db::first(once), TDbError);
    // The end of a result that read well is no failure.
    QSqlQuery ok = Db::exec("SELECT 1 FROM RDB$DATABASE");
    EXPECT_TRUE(Db::next(ok));
    EXPECT_FALSE(Db::next(ok));
}
