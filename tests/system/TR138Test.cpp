// The SQL console: an ordinary user's text only reads (the server refuses writes in the
// read-only transaction whatever the words), an administrator's statement is committed at
// once, and the maintenance login's prepared statements.

#include "tests/system/ConsoleAttacks.h"
#include "tests/system/SystemFixture.h"

#include "core/Paths.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/SheetReader.h"
#include "core/grid/Grid.h"
#include "system/ConsoleAccount.h"
#include "system/ReadOnlySql.h"
#include "system/TR138P.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextCursor>

namespace {

using namespace SystemFixture;

// Runs SQL texts against a test database in two ways: through the TTR138F screen, where the
// outcome is read from the messages, the grid and queryOpen, and straight through ReadOnlySql,
// where a refusal arrives as an exception. Tables, views and functions are made on the test's own
// connection, and grantConsole must follow before the console's account may read them. After a
// refused text the tests look again at the table rows or at a sequence, so a change that went
// through shows even when an error was raised too. Limits come from the config file or from a
// TLimits value; tests that change the file empty the setting again at their end.
class TR138Test : public SystemDbTest
{
protected:
    // The order counts: the base class gives the connection, then the table and the procedure are
    // made, and only then are the grants given, because a grant can cover only what exists. The
    // maintenance id is saved because one test overwrites it in the config file, which is not part
    // of the test's database.
    void SetUp() override
    {
        SystemDbTest::SetUp();
        Db::exec("CREATE TABLE tr138_update (id INTEGER, name VARCHAR(20))");
        Db::exec("INSERT INTO tr138_update (id, name) VALUES (1, '가나')");
        Db::exec("INSERT INTO tr138_update (id, name) VALUES (2, '다라')");
        // SUSPEND makes the procedure selectable, so a plain SELECT from it carries an INSERT that
        // no word of the text gives away. The odd id 99 makes its row easy to tell from the two
        // made above.
        Db::exec("CREATE PROCEDURE tr138_writer RETURNS (n INTEGER) AS BEGIN "
                 "INSERT INTO tr138_update (id, name) VALUES (99, 'x'); n = 1; SUSPEND; END");
        grantConsole();
        m_savedMaint = TConfigFile::value("install", "maintenanceuserid");
    }
    void TearDown() override
    {
        // A setting that was absent comes back as an invalid QVariant; it is written back as an
        // empty text.
        TConfigFile::setValue("install", "maintenanceuserid", m_savedMaint.isValid() ? m_savedMaint.toString() : QString());
        SystemDbTest::TearDown();
    }
    // The console's account reads what the tests made, by the rule of every database.
    static void grantConsole()
    {
        QString error;
        // ASSERT_TRUE returns from this helper only, so a test body that calls it goes on after a
        // failed grant, with the failure recorded. It also needs the function to stay void.
        ASSERT_TRUE(ConsoleAccount::grant(&error)) << error.toStdString();
    }
    // Folds the table into one text, 1가나,2다라 at the start, so a single comparison covers the
    // number of rows, the ids and the names. The inner ORDER BY fixes the order LIST joins them
    // in. The condition 1 = :p_key is true for the "1" passed here; it is there because column()
    // binds one key.
    static QString rows() { return column("SELECT LIST(id || name, ',') FROM (SELECT id, name FROM tr138_update ORDER BY id) WHERE 1 = :p_key", "1"); }
    static void run(TTR138F &f, const QString &text)
    {
        // Setting the text also drops any selection, so the whole text runs. The messages are
        // cleared before the run, which lets callers compare texts() with exactly what this run
        // said. The result of RunSql is not passed on; callers ask queryOpen instead.
        f.Memo1->setPlainText(text);
        TestMessages::clear();
        f.RunSql();
    }
    QVariant m_savedMaint;
};

TEST_F(TR138Test, TheReadOnlyAttachmentRefusesEveryWriteWhateverTheWords)
{
    // The cast decides the last column: integer 1 / 4 would give 0 in Firebird, while 1.00 / 4
    // keeps its two decimals and gives 0.25 for the first row.
    const ReadOnlySql::TResult r = ReadOnlySql::query("SELECT id AS ID, name AS NAME, CAST(id AS NUMERIC(9,2)) / 4 AS Q FROM tr138_update ORDER BY id");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.fields.fieldName(1), "NAME");
    EXPECT_EQ(r.rows[1].at(1).toString(), "다라");
    EXPECT_DOUBLE_EQ(r.rows[0].at(2).toDouble(), 0.25);

    const char *writes[] = {
        "MERGE INTO tr138_update t USING rdb$database d ON t.id = 1 WHEN MATCHED THEN UPDATE SET name = 'x'",
        "EXECUTE BLOCK RETURNS (n INTEGER) AS BEGIN UPDATE tr138_update SET name = 'x'; n = 1; SUSPEND; END",
        // No word of the checks: the statement is put together on the server.
        "EXECUTE BLOCK RETURNS (n INTEGER) AS BEGIN EXECUTE STATEMENT 'DEL' || 'ETE FROM tr138_update'; n = 1; SUSPEND; END",
        "SELECT n FROM tr138_writer",
        "DELETE FROM tr138_update",
        "COMMIT",
    };
    // The exception alone would not prove that nothing was written, so the rows are read again
    // after each text on the test's own connection.
    for (const char *sql : writes) {
        EXPECT_THROW(ReadOnlySql::query(sql), TDbError) << sql;
        EXPECT_EQ(rows(), "1가나,2다라") << sql;
    }
    EXPECT_THROW(ReadOnlySql::query("SELECT * FROM no_such_table"), TDbError);
}

TEST_F(TR138Test, WordAndLoginTableRefusalsOfAnOrdinaryUser)
{
    loginAs("1001", "");
    TTR138F f;
    const QString bimil = "[Bimil] 은 PassWord 관련 Table 이므로 조회 할 수 없습니다.!!";
    const QString words = "Data를 변형 시킬 수 있는 단어[Delete,Insert,UpDate,Modify,ExecSQL 등]가 있습니다.";
    struct Case {
        const char *text;
        QString message;
    };
    // The words are looked for anywhere in the text and in any case: xBiMiLx is refused for the
    // letters in its middle, and EXECSQL counts even inside a string literal. A text of blanks
    // only gets a message of its own.
    const Case cases[] = {
        {"select * from bimil", bimil},
        {"select * from xBiMiLx", bimil},
        {"select * from tr138_update", words}, // the table's name holds a word
        {"drop table tr138_update", words},
        {"select 1 from rdb$database where 'EXECSQL' = ''", words},
        // The password table's name put together while the statement runs.
        {"execute block returns (p varchar(100)) as begin for execute statement 'select first 1 bm_pass from bi' || 'mil' "
         "into :p do suspend; end",
         "실행 중에 만드는 SQL[EXECUTE STATEMENT]은 조회 할 수 없습니다.!!"},
        {"  ", "실행할 SQL문이 없습니다."},
    };
    for (const Case &c : cases) {
        run(f, c.text);
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.text;
        EXPECT_FALSE(f.queryOpen());
    }
    // A procedure without a word is refused from the plan the server gives, before it runs.
    run(f, "select n from tr138_writer");
    EXPECT_EQ(TestMessages::texts(), QStringList({"Procedure를 사용하는 SQL은 조회 할 수 없습니다.!!"}));
    // Had the procedure's INSERT gone through, 99x would stand here as a third entry.
    EXPECT_EQ(rows(), "1가나,2다라");

    // Only the selection runs; the columns come from the result.
    Db::exec("CREATE VIEW tr138_v AS SELECT id, name FROM tr138_update");
    // The view did not exist when SetUp gave the grants, so the rule is applied again before the
    // ordinary user reads it.
    grantConsole();
    f.Memo1->setPlainText("select id as KEY_NO, name as NM from tr138_v where id = 2\nthis is not sql");
    // textCursor() returns a copy, so the selection takes effect only with setTextCursor. It spans
    // the first line; the second line is no SQL and would make the run fail if the whole text were
    // sent.
    QTextCursor cur = f.Memo1->textCursor();
    cur.setPosition(0);
    cur.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    f.Memo1->setTextCursor(cur);
    TestMessages::clear();
    EXPECT_TRUE(f.RunSql()) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(f.View1->columnCount(), 2);
    EXPECT_EQ(f.View1->columnRef(0).caption, "KEY_NO");
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->value(0, "NM").toString(), "다라");

    // Clear answered No keeps the text, but the columns go.
    TestMessages::answerNext({false});
    f.ClearSql();
    EXPECT_FALSE(f.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(f.View1->columnCount(), 0);
    TestMessages::answerNext({true});
    f.ClearSql();
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
    TestMessages::clear();
    f.ExcelDown();
    EXPECT_EQ(TestMessages::texts(), QStringList({"먼저 조회를 해 주세요."}));
    // The screen is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo tells whether the combo would appear together with its parent.
    EXPECT_FALSE(f.D_combo->isVisibleTo(&f)) << "the prepared statements are the maintenance login's";
}

// Builds several roads to ga_npas that do not name the login table in the statement itself: a
// view, a view on that view, a computed column and a procedure. The console must refuse each one
// before any row reaches the grid, and ReadOnlySql must refuse on its own when called directly.
// The message tells which rule applied, so it is compared as well.
TEST_F(TR138Test, TheLoginTableStaysUnreadWhateverTheTextAsTheServerDescribesIt)
{
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', 'SECRET-HASH')");
    Db::exec("CREATE VIEW tr138_names AS SELECT ga_id, ga_npas FROM bimil");
    Db::exec("CREATE VIEW tr138_names2 AS SELECT ga_npas AS p FROM tr138_names");
    Db::exec("CREATE TABLE tr138_comp (id INTEGER, p COMPUTED BY ((SELECT FIRST 1 ga_npas FROM bimil)))");
    Db::exec("INSERT INTO tr138_comp (id) VALUES (1)");
    Db::exec("CREATE PROCEDURE tr138_reader RETURNS (p VARCHAR(200)) AS BEGIN FOR SELECT ga_npas FROM bimil INTO p DO SUSPEND; END");
    Db::exec("CREATE TABLE \"bimil\" (x INTEGER)"); // quoted lower case: another table
    Db::exec("INSERT INTO \"bimil\" (x) VALUES (7)");
    grantConsole();
    loginAs("1001", "");
    const QString notAQuery = ReadOnlySql::msgNotAQuery();
    const QString login = ReadOnlySql::msgLoginTable();
    const QString procedure = "Procedure를 사용하는 SQL은 조회 할 수 없습니다.!!";
    struct Case {
        const char *text;
        QString message;
    };
    // Through the console: none of these names the login table in a word the text check sees.
    const Case console[] = {
        {"execute block returns (p varchar(200)) as begin for execute/**/statement 'select first 1 ga_npas from bi' || 'mil' "
         "into :p do suspend; end",
         notAQuery},
        {"execute block returns (p varchar(200)) as begin for execute--\nstatement 'select ga_npas from bi' || 'mil' "
         "into :p do suspend; end",
         notAQuery},
        {"execute block returns (p varchar(200)) as begin for select ga_npas from tr138_names into :p do suspend; end", login},
        {"/* a query */ select p from tr138_reader", procedure},
        {"select 1 from rdb$database where 1 in (select char_length(p) from tr138_reader)", procedure},
        {"select ga_npas from tr138_names", login},
        {"select p from tr138_names2", login},
        {"with x as (select * from tr138_names) select ga_id from x", login},
        {"select (select first 1 ga_npas from tr138_names) from rdb$database", login},
        {"select id from tr138_comp", login},
    };
    // The first two texts resemble the EXECUTE STATEMENT case of the word test, but a comment
    // stands between the two words instead of a blank. They are therefore refused as not being a
    // query, not with the message about SQL made while running.
    for (const Case &c : console) {
        TTR138F f;
        run(f, c.text);
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.text;
        EXPECT_FALSE(f.queryOpen()) << c.text;
        EXPECT_EQ(f.View1->rowCount(), 0) << c.text;
    }
    // The attachment itself, below the console's word check.
    const Case direct[] = {
        {"select ga_npas from bimil", login},
        {"select ga_npas from \"BIMIL\"", login},
        {"select b.ga_npas from bimil b", login},
        {"-- the login table\n  SELECT * FROM tr138_update u JOIN BiMiL x ON 1 = 1", login},
        {"select id from tr138_update for update", notAQuery},
        {"select p from tr138_reader", procedure},
    };
    // A plain EXPECT_THROW could not look at the message, hence the try block. A text that runs
    // reaches ADD_FAILURE, and an exception that is no TRefused leaves the test as a failure.
    for (const Case &c : direct) {
        try {
            ReadOnlySql::query(c.text);
            ADD_FAILURE() << "ran: " << c.text;
        } catch (const ReadOnlySql::TRefused &e) {
            EXPECT_EQ(e.message, c.message) << c.text;
        }
    }
    // What the server names otherwise still runs.
    const ReadOnlySql::TResult other = ReadOnlySql::query("select x from \"bimil\"");
    // This goes past the screen on purpose: the console's text check refuses any text holding
    // bimil, quoted or not. The 7 shows that the lower-case table was read and not the login
    // table.
    ASSERT_EQ(other.rows.size(), 1u);
    EXPECT_EQ(other.rows[0].at(0).toInt(), 7);
    EXPECT_EQ(ReadOnlySql::query("with t as (select id from tr138_update) select count(*) from t").rows.at(0).at(0).toInt(), 2);

    // A function reading the login table shows in no plan: then nothing runs for an ordinary user.
    Db::exec("CREATE FUNCTION tr138_peek RETURNS VARCHAR(200) AS BEGIN RETURN (SELECT FIRST 1 ga_npas FROM tr138_names); END");
    grantConsole();
    EXPECT_THROW(ReadOnlySql::query("select tr138_peek() from rdb$database"), ReadOnlySql::TRefused);
    // This text does not name the function at all. It ran before tr138_peek was made and is
    // refused now, because the mere presence of a function that reaches the login table stops
    // ordinary users' queries.
    EXPECT_THROW(ReadOnlySql::query("select id from tr138_update"), ReadOnlySql::TRefused);
}

// firstWord gives the word in upper case, or an empty text when there is none to go by: a block
// comment that never closes, a line comment without a line break, or a text that opens with a
// parenthesis. In the fifth case three comments in a row are skipped before Select is returned as
// SELECT.
TEST_F(TR138Test, OnlyTheFirstWordAfterBlanksAndCommentsCounts)
{
    const struct {
        const char *text, *word;
    } cases[] = {
        {"select 1", "SELECT"},
        {"  \n\t With x as (select 1 a from rdb$database) select a from x", "WITH"},
        {"/* select */ execute block", "EXECUTE"},
        {"-- select\nexecute block", "EXECUTE"},
        {"/* select */-- x\n/**/Select", "SELECT"},
        {"/* never closed select", ""},
        {"-- select without a line break", ""},
        {"(select 1 from rdb$database)", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadOnlySql::firstWord(QString::fromUtf8(c.text)), c.word) << c.text;
}

TEST_F(TR138Test, AnAdministratorsStatementIsCommittedBeforeTheNotice)
{
    loginAs("0001", "A");
    TTR138F f;
    run(f, "update tr138_update set name = '마바' where id = 1");
    EXPECT_EQ(TestMessages::texts(), QStringList({"OK SUCCESS!!  적용하려면 프로그램을 종료해야 합니다."}));
    EXPECT_EQ(f.View1->columnCount(), 0) << "a statement shows no result grid";
    {
        // A second connection sees only what is committed. Reading 마바 there proves that the update
        // was committed, which the console's own connection could not show.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(Db::conn(), "tr138_other");
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("SELECT name FROM tr138_update WHERE id = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "마바");
        other.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection when it is removed. The
    // block above ends the life of both first.
    QSqlDatabase::removeDatabase("tr138_other");
    // A failing statement is rolled back as a whole.
    run(f, "EXECUTE BLOCK AS BEGIN UPDATE tr138_update SET name = 'z'; INSERT INTO tr138_update (id) VALUES ('x'); END");
    // The block sets both names to z before its INSERT fails on 'x' for an INTEGER column. Since
    // the rows still read 마바 and 다라 afterwards, the part that had succeeded was undone too. The
    // message is compared by its beginning only, as more text follows the fixed part.
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().at(0).startsWith("SQL문이 적합하지 않습니다.!!\r\r"));
    EXPECT_EQ(rows(), "1마바,2다라");
}

TEST_F(TR138Test, TheMaintenanceLoginPicksTheTableListRunsAndExportsIt)
{
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    loginAs("9999", "");
    // loginAs takes an employee number, a level, a flag and a name, so the user id and the login
    // kind are set by hand. The id equals the one just written to the config file, and all of it
    // is in place before the screen is made.
    PublicVar().SessionUserId = "maint";
    PublicVar().SessionLoginKind = TLoginKind::Maintenance;
    TTR138F f;
    f.resize(900, 600);
    f.show();
    ASSERT_TRUE(f.D_combo->isVisible());
    const int item = f.ac_sys->findText("1.Table 보기");
    ASSERT_GE(item, 0);
    f.ac_sys->setCurrentIndex(item);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to bring the statement into the memo.
    emit f.ac_sys->activated(item);
    EXPECT_TRUE(f.Memo1->toPlainText().startsWith("SELECT TRIM(RDB$RELATION_NAME) AS TABNAME"));
    TestMessages::clear();
    ASSERT_TRUE(f.RunSql()) << TestMessages::texts().join("|").toStdString();
    EXPECT_GE(f.View1->locate({"TABNAME"}, {"AD101T"}), 0);
    // The table was created as tr138_update without quotes, and Firebird keeps such names in upper
    // case.
    EXPECT_GE(f.View1->locate({"TABNAME"}, {"TR138_UPDATE"}), 0);
    f.hide();
    f.show();
    EXPECT_FALSE(f.Memo1->toPlainText().isEmpty()) << "back on the tab, the text stays";
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("tr138f.png")));

    f.cxButton5->click();
    TSheetData d;
    ASSERT_TRUE(TSheetReader::read(TExcelFiles::lastOpenedFile(), QString(), d));
    // The exported sheet is read back with rows and columns counted from 1: the title in row 1,
    // the column captions in row 2, the first record in row 3.
    EXPECT_EQ(d.cell(1, 1), "SQL조회현황");
    EXPECT_EQ(d.cell(2, 1), "TABNAME");
    EXPECT_EQ(d.cell(3, 1).trimmed().isEmpty(), false);

    // The prepared statements of every item are accepted by the server (the drops name no table).
    for (const QString &it : TR138::preparedItems()) {
        const QString sql = TR138::preparedStatement(it);
        // Items without a text are passed over, and so are those TR138::isStatement takes for
        // statements, judged on the upper-case text. Only the remaining ones are executed here.
        if (sql.isEmpty() || TR138::isStatement(sql.toUpper()))
            continue;
        EXPECT_NO_THROW(Db::exec(sql)) << it.toStdString();
    }
}

// The peak resident memory of this process so far, in MB.
long peakMemoryMb()
{
    // The line VmHWM holds the highest resident size in kB: "VmHWM: 204800 kB" is cut after its
    // sixth character, trimmed and split at the blank, and 204800 / 1024 gives 200. The value
    // never falls, so memory used by earlier tests of the same process counts as well. Where /proc
    // is absent the result is -1, which lies below any upper bound.
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    return -1;
}

TEST_F(TR138Test, NoSequenceMovesAndNoFunctionRunsForAnOrdinaryUserInAnySpelling)
{
    // Made beforehand by an administrator: a sequence, a function whose statement is put
    // together while it runs (no dependency on the login table to be found), a package and
    // a view and a computed column that move the sequence.
    Db::exec("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', 'SECRET-HASH')");
    Db::exec("CREATE SEQUENCE tr138_seq");
    // A start value well away from zero lets a step in either direction show, such as the -2 in
    // the first case.
    Db::exec("ALTER SEQUENCE tr138_seq RESTART WITH 100");
    Db::exec("CREATE FUNCTION tr138_dyn RETURNS VARCHAR(200) AS DECLARE p VARCHAR(200); BEGIN "
             "EXECUTE STATEMENT 'SELECT FIRST 1 ga_npas FROM bi' || 'mil' INTO p; RETURN p; END");
    Db::exec("CREATE PACKAGE tr138_pkg AS BEGIN FUNCTION f RETURNS INTEGER; END");
    Db::exec("CREATE PACKAGE BODY tr138_pkg AS BEGIN FUNCTION f RETURNS INTEGER AS BEGIN RETURN GEN_ID(tr138_seq, 1); END END");
    Db::exec("CREATE VIEW tr138_moves (n) AS SELECT GEN_ID(tr138_seq, 1) FROM rdb$database");
    Db::exec("CREATE VIEW tr138_moves2 (n) AS SELECT n FROM tr138_moves");
    Db::exec("CREATE TABLE tr138_gen (id INTEGER, n COMPUTED BY (NEXT VALUE FOR tr138_seq))");
    Db::exec("INSERT INTO tr138_gen (id) VALUES (1)");
    // A table whose trigger stamps rows from the sequence reads like any other.
    Db::exec("CREATE TABLE tr138_stamped (id INTEGER)");
    Db::exec("CREATE TRIGGER tr138_stamp FOR tr138_stamped BEFORE INSERT AS BEGIN NEW.id = GEN_ID(tr138_seq, 1); END");
    grantConsole();
    // A step of 0 reads the current value without moving it, so the check does not disturb what it
    // measures.
    auto sequence = [] { return Db::scalar("SELECT GEN_ID(tr138_seq, 0) FROM rdb$database").toLongLong(); };
    ASSERT_EQ(sequence(), 100);
    loginAs("1001", "");
    const QString seq = ReadOnlySql::msgSequence();
    const QString fn = ReadOnlySql::msgFunction();
    struct Case {
        const char *text;
        QString message; // empty: runs
    };
    // The same calls are spelled with comments, line breaks, mixed case and quoted names between
    // or around their words, since none of these changes what the server would run. Reading
    // tr138_moves, tr138_moves2 or tr138_gen gets the function message although a sequence would
    // move: the text itself names only a relation. Reading tr138_stamped is allowed because its
    // trigger fires on INSERT alone.
    const Case cases[] = {
        {"SELECT GEN_ID(tr138_seq, -2) FROM rdb$database", seq},
        {"select gen_id/**/(tr138_seq, 9223372036854775807) from rdb$database", seq},
        {"select Gen_Id --\n (tr138_seq, 1) from rdb$database", seq},
        {"SELECT NEXT VALUE FOR tr138_seq FROM rdb$database", seq},
        {"select next/* */value\nfor tr138_seq from rdb$database", seq},
        {"select 1 from rdb$database where 1 < gen_id(tr138_seq, 1)", seq},
        {"select tr138_dyn() from rdb$database", fn},
        {"select \"TR138_DYN\" () from rdb$database", fn},
        {"select TR138_DYN/* a comment */() from rdb$database", fn},
        {"select tr138_pkg.f() from rdb$database", fn},
        {"select \"TR138_PKG\".\"F\"() from rdb$database", fn},
        {"select n from tr138_moves", fn},
        {"select n from tr138_moves2", fn},
        {"select n from tr138_gen", fn},
        {"select count(*) as n from tr138_stamped", {}},
        // Inside strings and comments the words call nothing.
        {"select 'gen_id(tr138_seq, 1)' as t from rdb$database", {}},
        {"select q'{it's tr138_dyn()}' as t from rdb$database", {}},
        {"select 1 as t /* next value for tr138_seq */ from rdb$database -- tr138_dyn()", {}},
    };
    for (const Case &c : cases) {
        TTR138F f;
        run(f, c.text);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.queryOpen()) << c.text << TestMessages::texts().join("|").toStdString();
            // Each text that may run gives exactly one row; the count over the empty tr138_stamped
            // is one row too, with the value 0.
            EXPECT_EQ(f.View1->rowCount(), 1) << c.text;
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.text;
            EXPECT_FALSE(f.queryOpen()) << c.text;
        }
        EXPECT_EQ(sequence(), 100) << c.text;
    }
    // Below the console's checks, the attachment itself refuses them.
    EXPECT_THROW(ReadOnlySql::query("SELECT GEN_ID(tr138_seq, -2) FROM rdb$database"), ReadOnlySql::TRefused);
    EXPECT_THROW(ReadOnlySql::query("select tr138_dyn() from rdb$database"), ReadOnlySql::TRefused);
    EXPECT_EQ(sequence(), 100);
}

TEST_F(TR138Test, CallsAreReadAsTheWordsOfTheTextOutsideStringsAndComments)
{
    // The lists are filled by hand, so the verdict rests on the text and these names alone,
    // without a server. They are held in upper case, and both f and "f" are found under F. A
    // function counts only with a parenthesis after it, a package only with a dot, while a
    // relation counts by being named: "select f from t" passes, "f (1)", "pkg.g()" and "from v" do
    // not.
    ReadOnlySql::TCallables c;
    c.functions = {"F"};
    c.packages = {"PKG"};
    c.relations = {"V"};
    const QString seq = ReadOnlySql::msgSequence(), fn = ReadOnlySql::msgFunction(), nq = ReadOnlySql::msgNotAQuery();
    const struct {
        const char *text;
        QString message;
    } cases[] = {
        {"select f from t", {}}, // a column of that name
        {"select f (1) from t", fn},
        {"select \"f\"(1) from t", fn},
        {"select 'it''s f(1)' from t", {}},
        {"select q'[f(1)]' || f(1) from t", fn},
        {"select q'!it's f(1)!' from t", {}},
        {"select x'4142', _utf8 'f(' from t", {}},
        {"select pkg.g() from t", fn},
        {"select p.kg from pkg2 p", {}},
        {"select * from v", fn},
        {"select * from \"V\"", fn},
        {"select nextval, next_value from t", {}},
        {"select next value for g from t", seq},
        {"select \"GEN_ID\"(g, 1) from t", seq},
        {"select 'unclosed from t", nq},
        {"select 1 from t /* unclosed", nq},
        {"select \"unclosed from t", nq},
        // A number ends where the server's does; a name glued to it is read on its own.
        {"select first 1gen_id(g, 1) from t", seq},
        {"select first 1f(1) from t", fn},
        {"select first 1pkg.g() from t", fn},
        {"select first 1.5e0f(1) from t", fn},
        {"select 0x1Fpkg.g() from t", fn},
        {"select 1e5, 0x1F, 1.5e-3, .5 from t", {}},
    };
    // In q'[f(1)]' || f(1) the first part is a string and is skipped, so it is the second f that
    // causes the refusal. In 1.5e0f(1) the number ends after e0, which leaves f(1) as a call.
    for (const auto &k : cases)
        EXPECT_EQ(ReadOnlySql::callRefusal(QString::fromUtf8(k.text), c), k.message) << k.text;
}

TEST_F(TR138Test, TextLengthAndNestingAreBoundedBeforeTheServerSeesThem)
{
    auto repeat = [](const QString &piece, int n) {
        QString s;
        s.reserve(piece.size() * n);
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    const QString deep = ReadOnlySql::msgTooDeep(), tooLong = ReadOnlySql::msgTooLong();
    // The sizes pick out one rule at a time. 25,000 times the 8 characters of " AND 1=1" make
    // 200,000 bytes. 22,000 Korean letters are few characters but take 3 bytes each, 66,000 in
    // all. 30,000 times "+1" stays at about 60,000 bytes, under the length bound, so only the
    // depth rule can refuse it.
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {"select 1 from rdb$database where 1=1" + repeat(" AND 1=1", 25000), tooLong}, // 200 KB
        {"select '" + repeat("가", 22000) + "' from rdb$database", tooLong},           // 66 KB in UTF-8
        {"select " + repeat("(", 20000) + "1" + repeat(")", 20000) + " from rdb$database", deep},
        {"select 1" + repeat("+1", 30000) + " from rdb$database", deep},
        {"select 1 from rdb$database where " + repeat("not ", 4001) + "1=1", deep},
        {"select " + repeat("(", ReadOnlySql::kMaxParentheses + 1) + "1" + repeat(")", ReadOnlySql::kMaxParentheses + 1) +
             " from rdb$database",
         deep},
        {"select 1 from rdb$database /* never closed", ReadOnlySql::msgNotAQuery()},
        // At the bounds the engine prepares and runs them.
        {"select " + repeat("(", ReadOnlySql::kMaxParentheses) + "1" + repeat(")", ReadOnlySql::kMaxParentheses) +
             " from rdb$database",
         {}},
        {"select 1" + repeat("+1", ReadOnlySql::kMaxNesting - 1) + " from rdb$database", {}},
        // 64 KB is 65,536 bytes as typed: taken whole, one more refused.
        {"select 1 as t from rdb$database /*" + repeat("a", 65536 - 36) + "*/", {}},
        {"select 1 as t from rdb$database /*" + repeat("a", 65536 - 35) + "*/", tooLong},
    };
    // The two cases at the length bound are built on the number 65536. Their text around the
    // filler is 36 characters, so a filler of 65536 - 36 fills the bound exactly and one more
    // letter goes over it.
    ASSERT_EQ(ReadOnlySql::kMaxTextBytes, 65536);
    loginAs("1001", "");
    for (const auto &c : cases) {
        // The texts run up to 200,000 characters; a failure shows only the first 60.
        SCOPED_TRACE(c.text.left(60).toStdString());
        // The rule is asked on its own first and then through the screen, which must show the very
        // same message and open no query.
        EXPECT_EQ(ReadOnlySql::textRefusal(c.text), c.message);
        TTR138F f;
        run(f, c.text);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.queryOpen()) << TestMessages::texts().join("|").toStdString();
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
            EXPECT_FALSE(f.queryOpen());
        }
    }
    // The program lives on and the next statement runs.
    EXPECT_EQ(ReadOnlySql::query("select 5 from rdb$database").rows.at(0).at(0).toInt(), 5);
}

TEST_F(TR138Test, ACrossJoinShowsTheBoundWithALineSayingSo)
{
    loginAs("1001", "");
    const char *cross = "select a.rdb$relation_name as a, b.rdb$relation_name as b, c.rdb$relation_name as c "
                        "from rdb$relations a, rdb$relations b, rdb$relations c";
    const int relations = Db::scalar("SELECT COUNT(*) FROM rdb$relations").toInt();
    // The product is made in 64 bits, since an int would overflow from 1,291 relations on. The
    // join must give more rows than the bound or nothing would be cut: with a bound of 100,000 it
    // takes 47 relations, as 46 cubed is 97,336 and 47 cubed is 103,823.
    ASSERT_GT(qint64(relations) * relations * relations, TR138::kDefaultMaxRows);
    {
        TTR138F f;
        run(f, cross);
        ASSERT_TRUE(f.queryOpen()) << TestMessages::texts().join("|").toStdString();
        EXPECT_EQ(f.View1->rowCount(), TR138::kDefaultMaxRows);
        // This screen is not shown, so isVisible would be false either way; isHidden tells whether
        // the label itself was hidden. The screen further down is shown, and isVisible is used
        // there.
        EXPECT_FALSE(f.lb_cut->isHidden());
        EXPECT_EQ(f.lb_cut->text(), "조회 결과가 많아 앞의 100,000건만 보여 줍니다.");
        EXPECT_LT(peakMemoryMb(), 400);
        // A result within the bound says nothing of a cut.
        run(f, "select rdb$relation_name from rdb$relations");
        EXPECT_EQ(f.View1->rowCount(), relations);
        EXPECT_TRUE(f.lb_cut->isHidden());
    }
    // A setting gives another bound.
    TConfigFile::setValue("sql", "maxrows", 1000);
    TTR138F f;
    f.resize(900, 600);
    f.show();
    run(f, cross);
    EXPECT_EQ(f.View1->rowCount(), 1000);
    EXPECT_EQ(f.lb_cut->text(), "조회 결과가 많아 앞의 1,000건만 보여 줍니다.");
    EXPECT_TRUE(f.lb_cut->isVisible());
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("tr138f_cut.png")));
    // The setting lives in the config file and would otherwise carry over into the tests that
    // follow.
    TConfigFile::setValue("sql", "maxrows", QString());
    // Straight from the attachment: the bound and whether it cut.
    ReadOnlySql::TLimits l;
    // A result that just fills the bound is not cut. With 300 relations a bound of 300 gives all
    // rows and cut false, while 299 gives 299 rows and cut true.
    l.maxRows = relations;
    EXPECT_FALSE(ReadOnlySql::query("select rdb$relation_name from rdb$relations", l).cut);
    l.maxRows = relations - 1;
    const ReadOnlySql::TResult r = ReadOnlySql::query("select rdb$relation_name from rdb$relations", l);
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(int(r.rows.size()), relations - 1);
}

TEST_F(TR138Test, ALongStatementStopsWhenTheUserCancelsAndAtItsTimeBound)
{
    loginAs("1001", "");
    // Billions of rows to count: it runs until it is stopped.
    const char *endless = "select count(*) from rdb$relations a, rdb$relations b, rdb$relations c, rdb$relations d, "
                          "rdb$relations e";
    {
        TTR138F f;
        f.show();
        // The click can arrive only because RunSql lets events be handled while the statement
        // runs. Naming the button as the timer's context drops the call if the button is gone by
        // then.
        QTimer::singleShot(700, f.bt_cancel, [&f] {
            EXPECT_TRUE(f.bt_cancel->isVisible()) << "the stop is offered while it runs";
            EXPECT_TRUE(f.bt_cancel->window()->grab().save(TestSupport::grabFile("tr138f_running.png")));
            f.bt_cancel->click();
        });
        QElapsedTimer clock;
        clock.start();
        run(f, endless);
        // The limit is generous so that a slow machine passes; uncancelled, the count would take
        // far longer.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(TestMessages::texts(), QStringList({"SQL 실행을 취소했습니다."}));
        EXPECT_FALSE(f.queryOpen());
        EXPECT_FALSE(f.bt_cancel->isVisible());
    }
    TConfigFile::setValue("sql", "timeoutseconds", 2);
    {
        TTR138F f;
        QElapsedTimer clock;
        clock.start();
        run(f, endless);
        // The setting counts in seconds and the clock in milliseconds, so 2 becomes 2000. The
        // lower limit shows that the statement was cut off by its time and did not fail earlier
        // for another reason.
        EXPECT_GE(clock.elapsed(), 2000);
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(TestMessages::texts(), QStringList({"SQL 실행 시간이 2초를 넘어 중지했습니다."}));
        EXPECT_FALSE(f.queryOpen());
        // The program goes on, and so does the console.
        run(f, "select 1 as n from rdb$database");
        EXPECT_TRUE(f.queryOpen()) << TestMessages::texts().join("|").toStdString();
    }
    TConfigFile::setValue("sql", "timeoutseconds", QString());
}

// Two barriers are tried apart from each other: first the program's own checks, through the screen
// and directly, then the grants of the account with those checks switched off. The second pass
// must hold by itself, as it is what remains when a text gets past the checks.
TEST_F(TR138Test, EveryAttackFailsByOurChecksAndByTheEngineAloneAsTheConsolesAccount)
{
    ConsoleAttacks::make();
    ASSERT_EQ(ConsoleAttacks::sequence(), 100);
    loginAs("1001", "");
    // Through the console: refused, an empty grid, nothing moved, no login text anywhere.
    for (const QString &sql : ConsoleAttacks::statements()) {
        SCOPED_TRACE(sql.toStdString());
        TTR138F f;
        run(f, sql);
        EXPECT_FALSE(f.queryOpen());
        EXPECT_EQ(f.View1->rowCount(), 0);
        ASSERT_EQ(TestMessages::texts().size(), 1);
        EXPECT_FALSE(TestMessages::texts().at(0).contains(ConsoleAttacks::kSecret));
        EXPECT_EQ(ConsoleAttacks::sequence(), 100);
    }
    ConsoleAttacks::expectAllFail(true);
    // Our checks off: the engine refuses each on the account's grants.
    ConsoleAttacks::expectAllFail(false);
    // What the account may read still runs with our checks off.
    ReadOnlySql::TLimits off;
    off.ourChecks = false;
    EXPECT_EQ(ReadOnlySql::query("select count(*) from tr138_update", off).rows.at(0).at(0).toInt(), 2);
    // The answer proves whose grants were measured: the statements really ran as the console's
    // account and not as the account of the test's own connection.
    EXPECT_EQ(ReadOnlySql::query("select current_user from rdb$database", off).rows.at(0).at(0).toString().trimmed(),
              ConsoleAccount::kDefaultUser);
}

TEST_F(TR138Test, WhatAnAdministratorMakesThroughTheConsoleIsGrantedByTheRuleAtOnce)
{
    // Lists what the console's account holds as privilege letter and object name, S for SELECT and
    // X for EXECUTE, for example S:TR138_NEW. The names come from fixed-width system columns,
    // hence the TRIM.
    auto held = [] {
        QStringList out;
        for (QSqlQuery q = Db::exec("SELECT TRIM(RDB$PRIVILEGE) || ':' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                                    "WHERE RDB$USER = :p_rdb_user ORDER BY 1",
                                    {{":p_rdb_user", QString(ConsoleAccount::kDefaultUser)}});
             Db::next(q);)
            out << q.value(0).toString();
        return out;
    };
    loginAs("0001", "A");
    {
        TTR138F f;
        // The order of the list matters, because later statements use what earlier ones made: the
        // view needs tr138_new, and both tr138_calls and the last grant need tr138_one.
        for (const char *sql : {"create table tr138_new (id integer)", "create view tr138_new_v as select id from tr138_new",
                                "create view tr138_ids as select ga_id from bimil",
                                "create function tr138_one returns integer as begin return 1; end",
                                "create view tr138_calls (n) as select tr138_one() from rdb$database",
                                // A grant beyond the rule, given as a query: taken back at once.
                                "grant select on bimil to user tovanel_sql",
                                "grant execute on function tr138_one to user tovanel_sql"}) {
            run(f, sql);
            EXPECT_FALSE(TestMessages::contains("처리실패")) << sql << TestMessages::texts().join("|").toStdString();
        }
    }
    const QStringList h = held();
    EXPECT_TRUE(h.contains("S:TR138_NEW"));
    EXPECT_TRUE(h.contains("S:TR138_NEW_V"));
    // The rule leaves out the login table, a view that reads it, a view that calls a function, and
    // the function itself. Two of these were granted by hand above and must be gone again by now.
    for (const char *none : {"S:BIMIL", "S:TR138_IDS", "S:TR138_CALLS", "X:TR138_ONE"})
        EXPECT_FALSE(h.contains(none)) << none;
    loginAs("1001", "");
    TTR138F f;
    run(f, "select count(*) as n from tr138_new_v");
    EXPECT_TRUE(f.queryOpen()) << TestMessages::texts().join("|").toStdString();
}

// The size of the database file the connection has open.
qint64 databaseBytes() { return QFileInfo(Db::conn().databaseName()).size(); }

TEST_F(TR138Test, BlobStatementsAndWideRowsEndWithAMessageInBoundedMemoryAndFileGrowth)
{
    // A memo column holding a stored blob of 3 MB, and rows to build big values from.
    Db::exec("CREATE TABLE tr138_memo (id INTEGER, memo BLOB SUB_TYPE TEXT, note VARCHAR(20))");
    Db::exec("CREATE TABLE tr138_many (id INTEGER)");
    // Fills ids 0 to 19,999. Joined by LIST at 8,000 characters a row, they would build a value of
    // 160 million characters.
    Db::exec("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 20000) DO BEGIN INSERT INTO tr138_many VALUES (:i); "
             "i = i + 1; END END");
    // The size is chosen for the nested REPLACE case: each level turns one x into ten, so 3 MB
    // would grow to 30, 300 and then 3,000 MB if the statement were let through.
    Db::exec("INSERT INTO tr138_memo (id, memo, note) VALUES (1, :p_memo, 'n')", {{":p_memo", QString(3 * 1024 * 1024, 'x')}});
    grantConsole();
    loginAs("1001", "");
    // Two bounds are lowered: 64 KB for a single blob and 16 MB for a whole result. The exact
    // lengths and row counts expected further down rest on these numbers.
    TConfigFile::setValue("sql", "maxblobkilobytes", 64);
    TConfigFile::setValue("sql", "maxmegabytes", 16);
    const qint64 before = databaseBytes();
    const QString blob = ReadOnlySql::msgBlob();
    struct Case {
        const char *text;
        QString message; // empty: runs
    };
    const Case cases[] = {
        {"select list(rpad('x', 8000, 'x'), '') from tr138_many", blob},
        {"select char_length(list(rpad('x', 8000, 'x'), '')) from tr138_many", blob},
        {"select replace(replace(replace(memo, 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx') from tr138_memo", blob},
        {"select char_length(replace(replace(m.memo, 'x', 'xx'), 'x', 'xx')) from tr138_memo m, tr138_many", blob},
        {"select char_length(x.memo || 'y') from (select * from tr138_memo) x", blob},
        {"select char_length(replace(m, 'x', 'xx')) from (select * from tr138_memo) x (i, m, n)", blob},
        // A string function beside a blob shown as it stands takes no blob.
        {"select memo, upper(note) as u from tr138_memo", {}},
        {"select cast(rpad('x', 8000, 'x') as blob sub_type text) from tr138_many", blob},
        {"select octet_length(cast(note as blob)) from tr138_memo", blob},
        // Only the server's description of the result tells these make a blob.
        {"select case when id = 1 then memo end as m from tr138_memo", blob},
        {"select (select first 1 r.rdb$view_source from rdb$relations r) as s from tr138_many", {}},
        // No function takes a blob, not even one that makes none.
        {"select memo, note, char_length(memo) as n from tr138_memo", blob},
        // Reading a stored blob as it stands, and string functions where no blob is read, run.
        {"select memo, note from tr138_memo where memo is not null", {}},
        {"select upper(note) as u, replace(note, 'n', 'nn') as r from tr138_memo", {}},
        {"select rpad('x', 8000, 'x') as a, rpad('y', 8000, 'y') as b from tr138_many", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TTR138F f;
        f.resize(900, 600);
        f.show();
        run(f, c.text);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(f.queryOpen()) << TestMessages::texts().join("|").toStdString();
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
            EXPECT_FALSE(f.queryOpen());
        }
        // Blobs the engine builds can end up in the database file itself. A statement that was
        // refused too late would show here as growth against the size taken at the start.
        EXPECT_LT(databaseBytes() - before, 64 * 1024 * 1024);
    }
    // The stored blob comes to its bound with the mark; its cell lays out a short text.
    {
        TTR138F f;
        f.resize(900, 600);
        f.show();
        run(f, "select memo, note from tr138_memo");
        ASSERT_EQ(f.View1->rowCount(), 1);
        const QString memo = f.View1->value(0, "MEMO").toString();
        // Of the 3 MB stored, the first 65,536 characters are kept and the mark is added after
        // them. The grid's value returns all of that, while the cell's display text is cut much
        // shorter for the layout.
        EXPECT_EQ(memo, QString(64 * 1024, 'x') + ReadOnlySql::cutMark());
        const QString shown = f.View1->tableView()->model()->index(0, f.View1->columnIndex("MEMO")).data().toString();
        EXPECT_LE(shown.size(), TGridFormat::kShownChars + 2);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("…")));
        // The label speaks of rows left out. A shortened blob carries its mark in the value and
        // does not count as a cut result.
        EXPECT_TRUE(f.lb_cut->isHidden());
    }
    // Wide rows stop at the byte bound with the cut line.
    {
        TTR138F f;
        f.resize(900, 600);
        f.show();
        run(f, "select rpad('x', 8000, 'x') as a, rpad('y', 8000, 'y') as b from tr138_many");
        ASSERT_TRUE(f.queryOpen());
        const int kept = f.View1->rowCount();
        EXPECT_GT(kept, 100);
        // A row is 2 columns of 8,000 characters at 2 bytes each, 32,000 bytes, so 16 MB leave
        // room for at most 524 of the 20,000 rows. The lower limit of 100 makes sure the bound
        // does not strike far too early.
        EXPECT_LT(qint64(kept) * 2 * 8000 * 2, 16 * 1024 * 1024);
        EXPECT_TRUE(f.lb_cut->isVisible());
        EXPECT_EQ(f.lb_cut->text(), ReadOnlySql::msgCut(kept));
    }
    TConfigFile::setValue("sql", "maxblobkilobytes", QString());
    TConfigFile::setValue("sql", "maxmegabytes", QString());
}

TEST_F(TR138Test, TheBlobRuleLetsThroughOnlyBlobsShownAsTheyStandAndCastsToBuiltInTypes)
{
    ReadOnlySql::TCallables c;
    // The rule sees only the text and these column names, so it has to follow a blob through
    // aliases. In "(select memo m from t) x" the name m carries the blob, and replace(m, ...) is
    // refused. With "(select * from t) x (i, m, n)" it cannot be told which name is the blob, and
    // m is refused as well. In "note memo" the listed name is only an alias for a plain column and
    // passes.
    c.blobColumns = {"MEMO", "RDB$VIEW_SOURCE"};
    const QString blob = ReadOnlySql::msgBlob();
    // A cast passes only when its type is recognised as a built-in one that is no blob. Any other
    // name, such as company_memo or d_code, may be a domain over a blob and is refused, as are
    // TYPE OF and a cast without a type.
    const struct {
        const char *text;
        QString message; // empty: let through
    } cases[] = {
        {"select memo from t", {}},
        {"select t.memo as m, note from t where id = 1", {}},
        {"select first 1 memo from t", {}},
        {"select memo from t where memo is not null and id is null", {}},
        {"select (select first 1 r.rdb$view_source from rdb$relations r) as s from t", {}},
        {"select m from (select memo as m from t) x", {}},
        {"with c as (select memo from t) select memo from c", {}},
        {"select * from t", {}},
        {"select t.* from t", {}},
        {"select upper(note), replace(note, 'a', 'b') || 'x' from t", {}},
        {"select cast(id as varchar(20) character set utf8 collate unicode) from t", {}},
        {"select cast(x as double precision), cast(y as numeric(18, 2)), cast(z as timestamp), cast(w as char(3)) from t", {}},
        {"select n * 2 from (select count(*) n from t) x", {}},
        {"with recursive r (n, s) as (select 1, 'x' from rdb$database union all select n + 1, s || s from r where n < 5) "
         "select s from r",
         {}},
        {"select note memo from t", {}}, // an alias of that name reads no blob
        // Casts name a built-in type that is no blob: no domain, no BLOB, no TYPE OF.
        {"select cast('x' as rdb$source) from rdb$database", blob},
        {"select cast('x' as \"RDB$SOURCE\") from rdb$database", blob},
        {"select cast('x' as company_memo) from rdb$database", blob},
        {"select cast('x' as blob sub_type text) from rdb$database", blob},
        {"select cast('x' as varchar(10) character set octets) || cast(1 as d_code) from rdb$database", blob},
        {"select cast(note as type of column t.note) from t", blob},
        {"select cast((select 1 as x from rdb$database) as integer) from rdb$database", {}},
        {"select cast(1) from rdb$database", blob},
        {"select list(note) from t", blob},
        {"select \"LIST\"(note) from t", blob},
        // No function or operator takes a blob, under any name that may carry it.
        {"select char_length(memo) from t", blob},
        {"select memo || 'x' from t", blob},
        {"select replace(m, 'x', 'y') from (select memo m from t) x", blob},
        {"select x.m from (select memo as m from t) x where x.m = 'a'", blob},
        {"select replace(m, 'x', 'y') from (select * from t) x (i, m, n)", blob},
        {"select (select first 1 memo from t) || 'x' from t", blob},
        {"select s from (select (select first 1 memo from t) as s from t) x where s like 'a%'", blob},
        {"select memo from t order by memo", blob},
        {"select first (1) memo || 'x' from t", blob},
        {"select case when id = 1 then memo end from t", blob},
        {"select coalesce(memo, note) from t", blob},
        {"select 1 from t where memo like '%x%'", blob},
        {"select substring(memo from 1 for 10) from t", blob},
        {"select 1 from t where 'x' in (select memo from t)", blob},
        {"with recursive r (n, s) as (select 1, rdb$view_source from rdb$relations union all select n + 1, s || s from r "
         "where n < 30) select char_length(s) from r",
         blob},
    };
    for (const auto &k : cases)
        EXPECT_EQ(ReadOnlySql::blobRefusal(QString::fromUtf8(k.text), c), k.message) << k.text;
}

TEST_F(TR138Test, EveryBlobDomainOfTheEngineAndEveryBlobBuildingFormIsRefusedBeforeItRuns)
{
    // One domain has an ordinary name and the other a quoted lower-case one, so both ways of
    // naming a domain exist in the database when the refusals are tried.
    Db::exec("CREATE DOMAIN company_memo AS BLOB SUB_TYPE TEXT");
    Db::exec("CREATE DOMAIN \"company_bin\" AS BLOB SUB_TYPE BINARY");
    grantConsole();
    loginAs("1001", "");
    QElapsedTimer clock;
    clock.start();
    ConsoleAttacks::expectBlobsRefused(Db::conn().databaseName());
    EXPECT_LT(clock.elapsed(), 60000);
    // Through the console's screen, the probe that grew the company file.
    TTR138F f;
    run(f, ConsoleAttacks::blobStatements().at(0));
    EXPECT_EQ(TestMessages::texts(), QStringList({ReadOnlySql::msgBlob()}));
    EXPECT_FALSE(f.queryOpen());
}

// Brings about a step the engine does not break off, checks that the caller still gets control
// back, then that further statements are turned away while the engine is busy, and last that the
// console works again once the engine is done.
TEST_F(TR138Test, ARunTheEngineDoesNotStopIsGivenUpOnWithinItsGrace)
{
    Db::exec("CREATE TABLE tr138_memo (memo BLOB SUB_TYPE TEXT)");
    Db::exec("INSERT INTO tr138_memo (memo) VALUES (:p_memo)", {{":p_memo", QString(16 * 1024 * 1024, 'x')}});
    grantConsole();
    // A blob function's step sees no cancel; with our checks off it runs for seconds.
    ReadOnlySql::TLimits l;
    // With the checks on, the blob rule would refuse the text before it ran. The 16 MB value
    // doubles twice, to 32 and then 64 MB, which keeps the engine inside one step well past the
    // 100 ms allowed and the 200 ms of grace.
    l.ourChecks = false;
    l.timeoutMs = 100;
    l.graceMs = 200;
    QElapsedTimer clock;
    clock.start();
    try {
        ReadOnlySql::query("select char_length(replace(replace(memo, 'x', 'xx'), 'x', 'xx')) from tr138_memo", l);
        ADD_FAILURE() << "not stopped";
    } catch (const ReadOnlySql::TTimedOut &e) {
        // Not "stopped": the stop was asked for, and the console is busy until the engine ends.
        EXPECT_TRUE(e.engineRunning);
        // The message speaks in whole seconds, and the 100 ms bound is expected as 1 and not as 0.
        EXPECT_EQ(e.message, ReadOnlySql::msgTimedOut(1, true));
        EXPECT_TRUE(e.message.contains("중지를 요청했습니다.")) << e.message.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(ReadOnlySql::runsLeft(), 1) << "the engine was still in its step";
    // No new statement until the engine has ended the one given up on, through the screen too.
    try {
        ReadOnlySql::query("select 4 from rdb$database");
        ADD_FAILURE() << "a second statement ran beside the one the engine still runs";
    } catch (const ReadOnlySql::TRefused &e) {
        EXPECT_EQ(e.message, ReadOnlySql::msgBusy());
    }
    loginAs("1001", "");
    {
        TTR138F f;
        run(f, "select 4 as n from rdb$database");
        EXPECT_EQ(TestMessages::texts(), QStringList({ReadOnlySql::msgBusy()}));
        EXPECT_FALSE(f.queryOpen());
    }
    // Waits up to 1,200 times 50 ms, one minute, for the engine to finish. Leaving earlier would
    // let the next test meet the busy message.
    for (int i = 0; i < 1200 && ReadOnlySql::runsLeft() > 0; ++i)
        QThread::msleep(50);
    EXPECT_EQ(ReadOnlySql::runsLeft(), 0);
    EXPECT_EQ(ReadOnlySql::query("select 4 from rdb$database").rows.at(0).at(0).toInt(), 4);
}

TEST_F(TR138Test, ASortIsStoppedAtItsTimeBoundNotSecondsAfter)
{
    loginAs("1001", "");
    // An engine step that sees the cancel late (a sort's merge) is given up on within a second.
    EXPECT_LE(ReadOnlySql::TLimits().graceMs, 1000);
    TConfigFile::setValue("sql", "timeoutseconds", 2);
    // Millions of rows sorted before the first one comes back.
    const char *sort = "select a.rdb$relation_name as a, b.rdb$relation_name as b from rdb$relations a, rdb$relations b, "
                       "rdb$relations c, rdb$relations d order by 1 desc, 2";
    TTR138F f;
    QElapsedTimer clock;
    clock.start();
    run(f, sort);
    const qint64 took = clock.elapsed();
    EXPECT_GE(took, 2000);
    // The upper limit is the 2 seconds of the setting plus the grace of at most one second checked
    // above.
    EXPECT_LE(took, 3000);
    ASSERT_EQ(TestMessages::texts().size(), 1);
    // Either wording is right, depending on whether the engine ended within the grace or was still
    // running when it was given up on.
    EXPECT_TRUE(TestMessages::texts().at(0) == ReadOnlySql::msgTimedOut(2) || TestMessages::texts().at(0) == ReadOnlySql::msgTimedOut(2, true))
        << TestMessages::texts().at(0).toStdString();
    EXPECT_FALSE(f.queryOpen());
    TConfigFile::setValue("sql", "timeoutseconds", QString());
    for (int i = 0; i < 1200 && ReadOnlySql::runsLeft() > 0; ++i)
        QThread::msleep(50);
    EXPECT_EQ(ReadOnlySql::runsLeft(), 0);
}

TEST_F(TR138Test, ARefusedTextEmptiesTheGridAndNoSecondRunStartsWhileOneRuns)
{
    loginAs("1001", "");
    TTR138F f;
    f.show();
    const char *two = "select first 2 rdb$relation_id as id from rdb$relations order by 1";
    // The refusals come from different places: a word of the text for the first two, a sequence
    // call, and the server's own error for a missing table. Two rows are loaded before each, so a
    // grid that was left as it was would be noticed.
    const char *refused[] = {"select * from bimil", "delete from tr138_update", "select gen_id(lk_client, 1) from rdb$database",
                             "select * from no_such_table"};
    for (const char *sql : refused) {
        run(f, two);
        ASSERT_EQ(f.View1->rowCount(), 2) << TestMessages::texts().join("|").toStdString();
        run(f, sql);
        EXPECT_EQ(f.View1->rowCount(), 0) << sql;
        EXPECT_EQ(f.View1->columnCount(), 0) << sql;
    }
    // A second "SQL실행" while the first runs is not taken, and the first still stops.
    const char *endless = "select count(*) from rdb$relations a, rdb$relations b, rdb$relations c, rdb$relations d, "
                          "rdb$relations e";
    // Both flags start as true, the wrong answer, so the checks below also fail if the timer never
    // fired.
    bool second = true, enabled = true;
    // The second start is tried twice, by a click on the button and by calling RunSql directly,
    // because a disabled button swallows the click and would prove nothing about RunSql itself. It
    // comes at 100 ms, well before the cancel at 900 ms, while the first run is still busy.
    QTimer::singleShot(100, &f, [&] {
        enabled = f.cxButton2->isEnabled();
        f.cxButton2->click();
        second = f.RunSql();
    });
    QTimer::singleShot(900, f.bt_cancel, [&f] { f.bt_cancel->click(); });
    QElapsedTimer clock;
    clock.start();
    run(f, endless);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_FALSE(second);
    EXPECT_FALSE(enabled);
    // One message in all: the second attempt was turned away silently, and it did not wipe out or
    // double the first run's own ending.
    EXPECT_EQ(TestMessages::texts(), QStringList({"SQL 실행을 취소했습니다."}));
    EXPECT_TRUE(f.cxButton2->isEnabled());
}

} // namespace
