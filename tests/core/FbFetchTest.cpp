/*
 * Sets two ways of reading Firebird side by side, FbFetch::TRows and a QSqlQuery from Db::exec,
 * and expects the same answers from both: names, types, values, Nulls, bound parameters and
 * failures. makeProbe fills one small table with rows at the edges of their types, and
 * expectSameAsQt walks a statement through both readers in step. The fixture makes that table once
 * its base class has set up the database; the server test connects first and then uses the same
 * two helpers. Further tests read inside and across a write, and turn named parameters into
 * question marks, which needs no database.
 */
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicFuncNet.h"
#include "core/db/FbFetch.h"
#include "tests/support/ServerRace.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Columns of every kind the reports read, with values at their edges and Nulls.
void makeProbe()
{
    // The table is made by a statement of its own ahead of the write, because Firebird lets rows
    // go into a new table only after its creation is committed.
    Db::exec("CREATE TABLE ff_probe (k INTEGER NOT NULL PRIMARY KEY, t VARCHAR(20), c CHAR(5), s SMALLINT, i INTEGER, "
             "b BIGINT, n2 NUMERIC(15,2), n4 NUMERIC(18,4), d DOUBLE PRECISION, f FLOAT, dt DATE, ts TIMESTAMP, tm TIME, "
             "yes BOOLEAN)");
    runWrite([](TWriteTx &tx) {
        // 9007199254740993 is 2^53 + 1, which a double cannot hold: a BIGINT read by way of a
        // double would come back as 9007199254740992. -0.0001 has a zero whole part, so its sign
        // is lost if it is taken from that part alone.
        tx.exec("INSERT INTO ff_probe VALUES (1, '한글 회사', 'ab', -7, 2147483647, 9007199254740993, 12345.67, -0.0001, "
                "1234567.891, 0.5, '2026-01-15', '2026-01-15 13:45:07.250', '23:59:59', TRUE)");
        // The empty text here and the Null of row 3 must stay apart. 99999999999999.9999 uses all
        // 18 digits of its column, again more than a double keeps exactly.
        tx.exec("INSERT INTO ff_probe VALUES (2, '', '한', 0, -2147483647, -1, -0.01, 99999999999999.9999, 1e300, -3.25, "
                "'1999-12-31', '2000-02-29 00:00:00', '00:00:00', FALSE)");
        // Leaves every column but the key Null, one Null for each type the table has.
        tx.exec("INSERT INTO ff_probe (k) VALUES (3)");
        // The blanks after 'trailing' belong to the VARCHAR value and must survive the read, while
        // those after 'x' are the padding a CHAR has anyway.
        tx.exec("INSERT INTO ff_probe VALUES (4, 'trailing  ', 'x    ', 32767, 0, 0, 0.1, 0.3333, 0.1, 100, '2026-12-31', "
                "'2026-12-31 23:59:59.999', '12:00:00', NULL)");
    });
}

// Every column of every row, by the lean read and by Qt's driver: the same names, types,
// values, texts and numbers.
void expectSameAsQt(const QString &sql, const TBinds &binds, int expectedRows)
{
    // A read inside a write is not direct (see InsideAWriteSeesWhatTheWriteHasDone). Without the
    // check below, the comparison could pass without the lean read having been used.
    FbFetch::TRows rows(sql, binds);
    EXPECT_TRUE(rows.direct());
    QSqlQuery q = Db::exec(sql, binds);
    const QSqlRecord rec = q.record();
    // Ends the helper on a mismatch, since the loops below use Qt's column numbers to index the
    // lean rows.
    ASSERT_EQ(rows.columns(), rec.count());
    for (int c = 0; c < rec.count(); ++c) {
        EXPECT_EQ(rows.name(c), rec.fieldName(c));
        // Firebird stores unquoted names in upper case, so the lower-case name shows that the
        // lookup ignores case.
        EXPECT_EQ(rows.indexOf(rec.fieldName(c).toLower()), c);
        EXPECT_EQ(rows.type(c).id(), rec.field(c).metaType().id()) << rec.fieldName(c).toStdString();
    }
    int n = 0;
    // Qt's query leads and the lean read must follow row for row; the ASSERT stops at the first
    // row it lacks, before any cell of it is asked for.
    while (q.next()) {
        ASSERT_TRUE(rows.next()) << "row " << n;
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = q.value(c);
            const std::string at = rec.fieldName(c).toStdString() + " of row " + std::to_string(n);
            // Checked apart from the value, because comparing values alone need not tell a Null
            // number from 0 or a Null text from an empty one.
            EXPECT_EQ(rows.isNull(c), v.isNull()) << at;
            EXPECT_EQ(rows.value(c), v) << at << ": " << rows.value(c).toString().toStdString() << " / " << v.toString().toStdString();
            // QVariant compares numbers of different types by value, so an int 1 equals a double
            // 1.0; only the type id shows that difference.
            EXPECT_EQ(rows.value(c).typeId(), v.typeId()) << at;
            EXPECT_EQ(rows.text(c), v.toString()) << at;
            // Compared exactly and not within a tolerance: both readers must arrive at the very
            // same double, also for 0.1 or 1e300.
            EXPECT_EQ(rows.number(c), v.toDouble()) << at;
        }
        ++n;
    }
    // The lean read must end where Qt's does. The row count after it keeps two equally empty
    // results from passing as equal.
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(n, expectedRows);
}

class FbFetchTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, as makeProbe runs its statements on the connection.
        DbTest::SetUp();
        makeProbe();
    }
};

TEST_F(FbFetchTest, GivesEveryKindOfColumnAsQtsDriverDoes)
{
    // ORDER BY k gives both readers the same row order, which the row by row comparison depends
    // on.
    expectSameAsQt("SELECT * FROM ff_probe ORDER BY k", {}, 4);
    // Expressions, aliases and constants as the level reports write them.
    expectSameAsQt("SELECT k AS KEY1, CAST('1' AS VARCHAR(10)) AS SRT1, SUBSTRING(t FROM 1 FOR 2) AS HEAD, n2 * 2 AS TWICE, "
                   "CASE WHEN k > 2 THEN 1 ELSE 0 END AS LR_LISTED, COUNT(*) OVER () AS ALLROWS FROM ff_probe ORDER BY k",
                   {}, 4);
}

TEST_F(FbFetchTest, BindsEveryKindOfValueByName)
{
    struct TCase {
        const char *what;
        QString sql;
        TBinds binds;
        int rows;                  // -1: the statement fails
        bool qtToo = true;         // Qt's driver binds it alike (it takes no name twice, no untyped Null)
    };
    // The counts follow from the four probe rows. For "integer", i > -2147483647 takes rows 1 and
    // 4: row 2 is equal and row 3 is Null. For "timestamp", rows 1 and 2 lie before 13:45:08, row
    // 1 by 750 ms. For "one name twice", k >= 2 and i <> 2 leaves rows 2 and 4, as the Null of row
    // 3 is not unequal to anything.
    const std::vector<TCase> cases = {
        {"text", "SELECT k FROM ff_probe WHERE t = :p_t", {{":p_t", QStringLiteral("한글 회사")}}, 1},
        {"text against a number", "SELECT k FROM ff_probe WHERE k = :p_k", {{":p_k", QStringLiteral("2")}}, 1},
        {"number against text", "SELECT k FROM ff_probe WHERE c = :p_c", {{":p_c", 5}}, 0},
        {"integer", "SELECT k FROM ff_probe WHERE i > :p_i", {{":p_i", -2147483647}}, 2},
        {"long", "SELECT k FROM ff_probe WHERE b = :p_b", {{":p_b", qlonglong(9007199254740993LL)}}, 1},
        {"double into numeric", "SELECT k FROM ff_probe WHERE n2 = :p_n", {{":p_n", 12345.67}}, 1},
        {"date", "SELECT k FROM ff_probe WHERE dt >= :p_d", {{":p_d", QDate(2026, 1, 1)}}, 2},
        {"date as text", "SELECT k FROM ff_probe WHERE dt BETWEEN :p_a AND :p_b", {{":p_a", "2026-01-01"}, {":p_b", "2026-06-30"}}, 1},
        {"timestamp", "SELECT k FROM ff_probe WHERE ts < :p_ts", {{":p_ts", QDateTime(QDate(2026, 1, 15), QTime(13, 45, 8))}}, 2},
        {"boolean", "SELECT k FROM ff_probe WHERE yes = :p_y", {{":p_y", true}}, 1},
        {"Null", "SELECT k FROM ff_probe WHERE t = :p_t OR (:p_t IS NULL AND t IS NULL)", {{":p_t", QVariant()}}, 1, false},
        {"one name twice", "SELECT k FROM ff_probe WHERE k >= :p_k AND i <> :p_k", {{":p_k", 2}}, 2, false},
        // Text longer than a VARCHAR parameter equals no value of it: no rows, as a search
        // through Qt's driver shows; longer than a CHAR it fails the statement, as there.
        {"text longer than its VARCHAR", "SELECT k FROM ff_probe WHERE t = :p_t", {{":p_t", QStringLiteral("한글 회사") + QString(40, 'x')}}, 0},
        {"longer by blanks and more", "SELECT k FROM ff_probe WHERE t = :p_t", {{":p_t", QStringLiteral("trailing  ") + QString(40, ' ') + "x"}}, 0},
        {"quotes in text", "SELECT k FROM ff_probe WHERE t = :p_t", {{":p_t", "B'; DELETE FROM ff_probe; --"}}, 0},
        {"text longer than its CHAR", "SELECT k FROM ff_probe WHERE c = :p_c", {{":p_c", "B'; DELETE FROM ff_probe; --"}}, -1},
        {"a colon in quotes", "SELECT k FROM ff_probe WHERE t <> ':p_x' AND k = :p_k /* :p_y */", {{":p_k", 1}}, 1, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        int n = 0;
        // The failure may come from the constructor or from a later next(), so both stand inside
        // the try.
        try {
            FbFetch::TRows rows(c.sql, c.binds);
            while (rows.next())
                ++n;
        } catch (const TDbError &e) {
            // Replaces whatever was counted so far, so a statement that fails halfway is not
            // mistaken for a short result.
            n = -1;
        }
        EXPECT_EQ(n, c.rows);
        if (!c.qtToo)
            continue;
        int qt = 0;
        try {
            QSqlQuery q = Db::exec(c.sql, c.binds);
            while (q.next())
                ++qt;
        } catch (const TDbError &e) {
            qt = -1;
        }
        // Compares the two readers directly as well: both must fail or both must give the same
        // number of rows.
        EXPECT_EQ(n, qt);
    }
}

// What a statement gives for one bound value: its one cell, or that it failed.
template <class TRead>
QString outcomeOf(TRead read)
{
    // Only a TDbError becomes an outcome to compare; any other exception passes through and fails
    // the test.
    try {
        return read();
    } catch (const TDbError &) {
        return QStringLiteral("fails");
    }
}

QString cellText(bool null, const QVariant &v)
{
    // The type name is part of the text, so the same number as an int and as a qlonglong gives two
    // different cells. Both texts go into one arg call, which leaves a percent sign inside the
    // value alone.
    return null ? QStringLiteral("Null") : QStringLiteral("%1 (%2)").arg(v.toString(), QString::fromLatin1(v.typeName()));
}

TEST_F(FbFetchTest, BindsEveryValueToEveryTypeAsQtsDriverDoes)
{
    // Every kind of value a screen binds, to a parameter of every column type: the lean read
    // and a statement through Qt's driver give the same cell (Null, the same value, or both
    // fail). A null text binds Null, an empty one ''.
    const QStringList types = {"VARCHAR(10)", "CHAR(5)", "SMALLINT", "INTEGER", "BIGINT", "NUMERIC(15,2)", "NUMERIC(18,4)",
                               "DOUBLE PRECISION", "FLOAT", "DATE", "TIMESTAMP", "TIME", "BOOLEAN"};
    // Pairs that look alike are here on purpose: a null and an empty text, an untyped and a typed
    // Null, an invalid date and a valid one. The label goes into the trace, since the value alone
    // would not tell them apart.
    const std::vector<std::pair<const char *, QVariant>> values = {
        {"null text", QString()},
        {"empty text", QString("")},
        {"no value", QVariant()},
        {"typed Null", QVariant(QMetaType::fromType<int>())},
        {"number text", QStringLiteral("12")},
        {"number text with blanks", QStringLiteral(" 12 ")},
        {"decimal text", QStringLiteral("2.675")},
        {"word", QStringLiteral("abc")},
        {"Korean", QStringLiteral("한글")},
        {"long Korean", QStringLiteral("한글한글한글한글한글한글")},
        {"date text", QStringLiteral("2026-03-04")},
        {"timestamp text", QStringLiteral("2026-03-04 05:06:07")},
        {"int", 7},
        {"negative int", -3},
        {"long", qlonglong(9007199254740993LL)},
        {"double", 2.5},
        {"double half cent", 2.675},
        {"negative double", -0.5},
        {"true", true},
        {"false", false},
        {"date", QDate(2026, 3, 4)},
        {"invalid date", QDate()},
        {"timestamp", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 250))},
        {"invalid timestamp", QDateTime()},
        {"time", QTime(13, 14, 15, 160)},
        {"invalid time", QTime()},
        {"bytes", QByteArray("ab")},
        {"null bytes", QByteArray()},
    };
    for (const QString &type : types)
        for (const auto &[what, value] : values) {
            SCOPED_TRACE(type.toStdString() + " <- " + what);
            // The CAST gives the parameter its column type without needing a table for it, and
            // rdb$database has exactly one row, so one cell comes back unless the statement fails
            // or its rows end early.
            const QString sql = QStringLiteral("SELECT CAST(:p_v AS %1) AS V FROM rdb$database").arg(type);
            const TBinds binds = {{":p_v", value}};
            const QString lean = outcomeOf([&] {
                FbFetch::TRows rows(sql, binds);
                EXPECT_TRUE(rows.direct());
                if (!rows.next())
                    return QStringLiteral("no row");
                return cellText(rows.isNull(0), rows.value(0));
            });
            const QString qt = outcomeOf([&] {
                QSqlQuery q = Db::exec(sql, binds);
                // A text longer than its VARCHAR parameter is refused by the engine as the
                // rows are read, which ends them: a search shows no rows, as the lean read
                // gives none.
                if (!q.next())
                    return QStringLiteral("no row");
                return cellText(q.isNull(0), q.value(0));
            });
            // Compared as std::string so that a mismatch is printed as readable text.
            EXPECT_EQ(lean.toStdString(), qt.toStdString());
        }
    // The test as a report writes it: a null text is no text.
    const QString isNull = QStringLiteral("SELECT CASE WHEN CAST(:p_v AS VARCHAR(10)) IS NULL THEN 1 ELSE 0 END FROM rdb$database");
    // Asks the engine itself whether it got a Null: 1 for a null QString and for an empty
    // QVariant, 0 for QString(""). A cell comparison alone would miss both readers binding the
    // same wrong thing.
    for (const auto &[value, expected] : std::vector<std::pair<QVariant, int>>{{QString(), 1}, {QString(""), 0}, {QVariant(), 1}}) {
        FbFetch::TRows rows(isNull, {{":p_v", value}});
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.number(0), expected) << value.typeName();
        EXPECT_EQ(Db::scalar(isNull, {{":p_v", value}}).toInt(), expected);
    }
}

TEST_F(FbFetchTest, FailsAsADatabaseStatementDoes)
{
    struct TCase {
        const char *what;
        QString sql;
        TBinds binds;
    };
    // The third case fails only at k = 3, where the divisor k - 3 becomes 0; k = 1 and 2 divide by
    // -2 and -1. That is why the loop below reads to the end and does not stop at the constructor.
    const std::vector<TCase> cases = {
        {"no such table", "SELECT * FROM ff_nothing", {}},
        // (a word bound to a number is 0, as Qt's driver converts it: no failure there)
        {"a value the parameter cannot take", "SELECT k FROM ff_probe WHERE c = :p_c", {{":p_c", "too long for five"}}},
        {"a failure found while reading", "SELECT 1 / (k - 3) FROM ff_probe ORDER BY k", {}},
        {"a value without its parameter", "SELECT k FROM ff_probe WHERE k = :p_k", {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        QString lean;
        try {
            FbFetch::TRows rows(c.sql, c.binds);
            while (rows.next())
                ;
        } catch (const TDbError &e) {
            lean = e.message;
        }
        // Covers a missing exception too, as the text then stays empty. A refused statement must
        // also not be taken for a lost connection.
        EXPECT_FALSE(lean.isEmpty());
        EXPECT_FALSE(Db::connectionLost());
    }
    // The engine's own words, as a statement through the driver gives them.
    QString qt;
    try {
        Db::exec("SELECT * FROM ff_nothing");
    } catch (const TDbError &e) {
        qt = e.message;
    }
    try {
        FbFetch::TRows rows("SELECT * FROM ff_nothing");
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "no failure";
    } catch (const TDbError &e) {
        // The statement names the table in lower case; the engine reports it in upper case, the
        // form in which it looks up unquoted names.
        EXPECT_TRUE(e.message.contains("FF_NOTHING")) << e.message.toStdString();
        EXPECT_EQ(e.code, "-204");
        EXPECT_TRUE(qt.contains("FF_NOTHING"));
    }
}

TEST_F(FbFetchTest, InsideAWriteSeesWhatTheWriteHasDone)
{
    // Both start at the value the checks below reject, so a write whose body did not run cannot
    // pass.
    int inside = 0;
    bool direct = true;
    EXPECT_TRUE(runWrite([&](TWriteTx &tx) {
        // Row 5 is not committed yet, and another transaction would not see it. Finding it shows
        // that the read goes through the write's own transaction, which direct() reports as false.
        tx.exec("INSERT INTO ff_probe (k, t) VALUES (5, 'new')");
        FbFetch::TRows rows("SELECT t FROM ff_probe WHERE k = :p_k", {{":p_k", 5}});
        direct = rows.direct();
        while (rows.next())
            inside += rows.text(0) == "new";
    }));
    EXPECT_EQ(inside, 1);
    EXPECT_FALSE(direct);
    // After it, the committed row through the lean read.
    FbFetch::TRows after("SELECT t FROM ff_probe WHERE k = 5");
    EXPECT_TRUE(after.direct());
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.text(0), "new");
}

TEST_F(FbFetchTest, ReadsRowsCommittedBeforeIt)
{
    // A read open across another commit on the same attachment: the rows it began with stay
    // readable and the connection keeps working for the write.
    FbFetch::TRows rows("SELECT k FROM ff_probe ORDER BY k");
    // One row is taken before the write, so the read is really open when the commit comes; the
    // count below therefore starts at 1.
    ASSERT_TRUE(rows.next());
    EXPECT_TRUE(runWrite([](TWriteTx &tx) { tx.exec("UPDATE ff_probe SET t = 'changed' WHERE k = 1"); }));
    int n = 1;
    while (rows.next())
        ++n;
    // Rows 1 to 4 must still arrive after the commit. Whether row 1 shows its old or new text is
    // left open, as only k is read.
    EXPECT_GE(n, 4);
    EXPECT_EQ(Db::scalar("SELECT t FROM ff_probe WHERE k = 1").toString(), "changed");
}

TEST(FbFetchServer, GivesTheSameRowsOnTheServer)
{
    ASSERT_FALSE(ServerRace::serverPassword().isEmpty()) << "TOVANEL_TEST_FB_PASSWORD is needed for the server tests";
    ASSERT_TRUE(TPublicFUNC::PostConnect("127.0.0.1", "3050")) << "no Firebird server on 127.0.0.1:3050";
    TestMessages::clear();
    const QString file = TestSupport::freshDatabaseFile();
    // Done before connecting, as the server process has to reach a file that this process made.
    ServerRace::openUpForServer(file);
    TDbTarget t;
    t.host = QStringLiteral("127.0.0.1");
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    t.password = ServerRace::serverPassword();
    QString err;
    ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
    // Needs the connection made just above, since this test has no fixture to provide one.
    makeProbe();
    // k <> 0 holds for all four rows, so a bound value travels to the server without narrowing the
    // result.
    expectSameAsQt("SELECT * FROM ff_probe WHERE k <> :p_k ORDER BY k", {{":p_k", 0}}, 4);
    TestSupport::disconnect();
}

TEST(FbFetchPositional, NamesTheParametersInTheirOrder)
{
    struct TCase {
        QString sql, positional;
        QStringList names;
    };
    // A name used twice is listed twice, once per question mark, so values can be bound by
    // position. Names inside quotes and comments stay as they are, and the doubled quote in 'it''s
    // :p_x' does not end its text. In :p_a1%1 the name stops before the percent sign, giving ?%1.
    const std::vector<TCase> cases = {
        {"SELECT a FROM t WHERE a = :p_a AND b = :p_b", "SELECT a FROM t WHERE a = ? AND b = ?", {":p_a", ":p_b"}},
        {"SELECT a FROM t WHERE a = :p_a OR :p_a IS NULL", "SELECT a FROM t WHERE a = ? OR ? IS NULL", {":p_a", ":p_a"}},
        {"SELECT ':p_x', \":p_y\" FROM t -- :p_z\nWHERE a = :p_a1%1", "SELECT ':p_x', \":p_y\" FROM t -- :p_z\nWHERE a = ?%1", {":p_a1"}},
        {"SELECT /* :p_q */ a FROM t WHERE a=:p_a", "SELECT /* :p_q */ a FROM t WHERE a=?", {":p_a"}},
        {"SELECT 'it''s :p_x' FROM t", "SELECT 'it''s :p_x' FROM t", {}},
    };
    for (const TCase &c : cases) {
        QStringList names;
        EXPECT_EQ(FbFetch::positional(c.sql, &names), c.positional) << c.sql.toStdString();
        EXPECT_EQ(names, c.names) << c.sql.toStdString();
    }
}

} // namespace
