// The table delete tool: three access codes in steps, the table list with its counts, the
// first rows of a table, and emptying or dropping the ticked tables in one run.

#include "tests/system/SystemFixture.h"

#include "core/Main.h"
#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "system/AD417P.h"

#include <QPushButton>
#include <deque>

namespace {

using namespace SystemFixture;

// Runs the table delete tool on three small tables while access codes, code prompt and program
// exit are replaced by test versions. Codes queued with enter() are taken one per prompt: the
// first opens the search, the second lists the tables and opens the delete part, and the third is
// asked for before emptying or dropping. The quit hook merely counts, so a test can go on after
// the program would have ended. TearDown puts back what SetUp replaced.
class AD417Test : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        // The installed codes are remembered before hashes of "code1" to "code3" replace them,
        // because the configuration outlives the test.
        for (int step = 1; step <= 3; ++step) {
            m_saved[step - 1] = TConfigFile::value("install", AD417::codeKey(step));
            TConfigFile::setValue("install", AD417::codeKey(step), testHash(QStringLiteral("code%1").arg(step)));
        }
        m_input = TAD417F::codeInput();
        // With an empty queue the prompt still answers, with a wrong code. A forgotten entry
        // therefore counts as a failed attempt and not as a cancelled prompt.
        TAD417F::codeInput() = [this](QWidget *, QString *entry) {
            *entry = m_entries.empty() ? QStringLiteral("********") : m_entries.front();
            if (!m_entries.empty())
                m_entries.pop_front();
            return true;
        };
        m_quit = TfrmMain::hooks().quit;
        TfrmMain::hooks().quit = [this] { ++m_quits; };
        loginAs("0001", "A");
        Db::exec("CREATE TABLE t417_a (id INTEGER)");
        Db::exec("CREATE TABLE t417_b (id INTEGER, name VARCHAR(10))");
        Db::exec("CREATE TABLE T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ (id INTEGER)"); // 31 characters
        for (int i = 0; i < 3; ++i)
            Db::exec("INSERT INTO t417_a (id) VALUES (:p)", {{":p", i}});
        // One statement inserts 250 rows, enough to exceed the 200 that the row view shows.
        Db::exec("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 250) DO BEGIN "
                 "INSERT INTO t417_b (id, name) VALUES (:i, 'n'); i = i + 1; END END");
    }
    void TearDown() override
    {
        // A code that had no value before is written back as an empty string.
        for (int step = 1; step <= 3; ++step)
            TConfigFile::setValue("install", AD417::codeKey(step), m_saved[step - 1].isValid() ? m_saved[step - 1].toString() : QString());
        // The replaced functions capture this fixture, so they must be gone before it is
        // destroyed.
        TAD417F::codeInput() = m_input;
        TfrmMain::hooks().quit = m_quit;
        SystemDbTest::TearDown();
    }
    void enter(std::initializer_list<const char *> entries)
    {
        for (const char *e : entries)
            m_entries.push_back(QString::fromUtf8(e));
    }
    // Two codes are used up, and the list is loaded as a side effect. A third code still has to be
    // queued before a delete button is pressed.
    void unlock(TAD417F &f)
    {
        enter({"code1", "code2"});
        f.BTNPass->click();
        f.SearchBTN->click();
        ASSERT_TRUE(f.D_exec->isEnabled());
    }
    // Names are looked up in upper case because the database stores unquoted names that way; -1
    // means that the table is not listed.
    static int rec(TAD417F &f, const QString &table) { return f.View1->locate({"TABLENAME"}, {table}); }
    static void tickOnly(TAD417F &f, const QStringList &tables)
    {
        f.View1->tickAll(false);
        for (const QString &t : tables)
            f.View1->setTicked(rec(f, t), true);
    }
    std::deque<QString> m_entries;
    int m_quits = 0;

private:
    QVariant m_saved[3];
    TAD417F::TCodeInput m_input;
    std::function<void()> m_quit;
};

TEST_F(AD417Test, TheStepsUnlockInTurnAndTheListCountsEveryTable)
{
    TAD417F f;
    EXPECT_FALSE(f.D_search->isEnabled());
    enter({"code2"}); // the second code does not open the first step
    TestMessages::clear();
    f.BTNPass->click();
    EXPECT_EQ(TestMessages::texts(), QStringList({"PassWord가 1회 틀렸습니다.\r\n\r3회 틀리면 프로그램을 종료 합니다."}));
    EXPECT_FALSE(f.D_search->isEnabled());
    unlock(f);
    EXPECT_TRUE(f.D_delete->isEnabled());
    ASSERT_GE(rec(f, "T417_A"), 0);
    EXPECT_EQ(f.View1->value(rec(f, "T417_A"), "RECORDCOUNT").toInt(), 3);
    EXPECT_EQ(f.View1->value(rec(f, "T417_B"), "RECORDCOUNT").toInt(), 250);
    EXPECT_EQ(f.View1->value(rec(f, "T417_B"), "FIELDSU").toInt(), 2);
    EXPECT_GE(rec(f, "T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 0);
    EXPECT_EQ(rec(f, "BANNER_AD2"), -1) << "no views";
    // Footer cell 1 holds the number of listed tables, and cell 0, used below, the number of
    // ticked ones.
    EXPECT_EQ(f.View1->footerValue(1).toInt(), f.View1->rowCount());

    f.ShowRows(rec(f, "T417_B"));
    EXPECT_EQ(f.View2->rowCount(), 200);
    EXPECT_EQ(f.View2->columnCount(), 2);

    // The header ticks every row; one unticked leaves n - 1 in the footer and the question.
    f.View1->headerTick(0);
    const int n = f.View1->rowCount();
    f.View1->setTicked(0, false);
    EXPECT_EQ(f.View1->footerValue(0).toInt(), n - 1);
    enter({"code3"});
    TestMessages::clear();
    // Nearly the whole database is ticked at this point. The refusal must be queued before the
    // click, since an unanswered question is accepted and the tables would be emptied.
    TestMessages::answerNext({false});
    f.ExecBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList({QStringLiteral("체크 한%1개 Table의 Data를 삭제 하시겠습니까 ?\r\r삭제한 Table 데이터는 영원히 복구 할 수 없습니다.")
                                                      .arg(n - 1)}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM t417_b"), 250);
    f.resize(1100, 500);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad417f.png")));
    EXPECT_EQ(m_quits, 0);
}

TEST_F(AD417Test, EmptiedAndDroppedTablesAreGoneAfterOneRunAndAFailingDropChangesNothing)
{
    TAD417F f;
    TestMessages::clear();
    f.ExecBTN->click(); // disabled: nothing
    f.DeleteClick(false);
    EXPECT_EQ(TestMessages::texts(), QStringList({"먼저 조회를 해주세요"}));
    unlock(f);
    f.View1->tickAll(false);
    TestMessages::clear();
    // No code is queued: the missing tick is reported before the third code is asked for.
    f.DeleteClick(true);
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 테이블을 Check 해주세요"}));

    tickOnly(f, {"T417_A", "T417_B"});
    enter({"code3"});
    TestMessages::clear();
    f.ExecBTN->click();
    EXPECT_EQ(TestMessages::texts().last(), "삭제 처리 되었습니다.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM t417_a") + count("SELECT COUNT(*) FROM t417_b"), 0);
    // Listing again asks for the second code again, so one is queued for each search.
    enter({"code2"});
    f.SearchBTN->click();
    EXPECT_EQ(f.View1->value(rec(f, "T417_B"), "RECORDCOUNT").toInt(), 0);

    // A table a view depends on cannot go: the drop before it in the run stays undone.
    Db::exec("CREATE VIEW v417 AS SELECT id FROM T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // T417_A could be dropped by itself; it is ticked with the blocked table to show that the run
    // succeeds or fails as a whole.
    tickOnly(f, {"T417_A", "T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ"});
    enter({"code3"});
    TestMessages::clear();
    f.DeleteBTN->click();
    // The first text is the question, the second the failure.
    ASSERT_EQ(TestMessages::texts().size(), 2);
    EXPECT_EQ(TestMessages::texts().at(1), "Table 삭제 실패.\r\r[T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ] 테이블을 사용하는 [V417]이(가) 있어 삭제 할 수 없습니다.");
    EXPECT_TRUE(Db::tableExists("T417_A"));
    EXPECT_TRUE(Db::tableExists("T417_ABCDEFGHIJKLMNOPQRSTUVWXYZ"));

    tickOnly(f, {"T417_A", "T417_B"});
    enter({"code3"});
    TestMessages::clear();
    f.DeleteBTN->click();
    EXPECT_EQ(TestMessages::texts().last(), "삭제 처리 되었습니다.");
    enter({"code2"});
    f.SearchBTN->click();
    EXPECT_EQ(rec(f, "T417_A"), -1);
    EXPECT_EQ(rec(f, "T417_B"), -1);
    EXPECT_FALSE(Db::tableExists("T417_A"));
}

TEST_F(AD417Test, WrongCodesEndTheProgramAtTheThirdAndTheDeleteButtonsShareOneCounter)
{
    {
        TAD417F f;
        enter({"x", "y", "z"});
        for (int i = 0; i < 3; ++i)
            f.BTNPass->click();
        EXPECT_EQ(m_quits, 1);
    }
    {
        // The list step says nothing at its third wrong entry.
        TAD417F f;
        // A new form starts counting afresh: after one right code it takes three more wrong ones
        // to reach the second quit.
        enter({"code1", "x", "y", "z"});
        f.BTNPass->click();
        TestMessages::clear();
        for (int i = 0; i < 3; ++i)
            f.SearchBTN->click();
        EXPECT_EQ(TestMessages::texts().size(), 2);
        EXPECT_EQ(m_quits, 2);
    }
    TAD417F f;
    unlock(f);
    tickOnly(f, {"T417_A"});
    // The first wrong code goes to one button and the second to the other. The table keeps its
    // three rows, and the right code then empties it.
    enter({"x", "y", "code3"});
    f.ExecBTN->click();
    f.DeleteBTN->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM t417_a"), 3);
    f.ExecBTN->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM t417_a"), 0) << "a right third code after two wrong ones";
    EXPECT_EQ(m_quits, 2);
    // Together with "x" and "y" this is the third wrong code, so the quit count rises from 2 to 3.
    enter({"x"});
    f.DeleteBTN->click();
    EXPECT_EQ(m_quits, 3) << "a right entry does not reset the counter";
    EXPECT_TRUE(Db::tableExists("T417_A"));
}

TEST_F(AD417Test, WithoutCodesTheScreenStaysLocked)
{
    // Empties the codes that SetUp stored; TearDown still restores the installed ones.
    for (int step = 1; step <= 3; ++step)
        TConfigFile::setValue("install", AD417::codeKey(step), QString());
    TAD417F f;
    TestMessages::clear();
    f.BTNPass->click();
    EXPECT_EQ(TestMessages::texts(), QStringList({AD417::msgNoCodes()}));
    EXPECT_FALSE(f.D_search->isEnabled());
    EXPECT_EQ(m_quits, 0);
    // A quote inside a name is doubled, so A"B becomes "A""B" and stays one identifier in a
    // statement.
    EXPECT_EQ(AD417::quoted("A\"B"), "\"A\"\"B\"");
}

} // namespace
