// Team and proposer changes of voucher lines: two vouchers of different months with one
// number become two new vouchers in their own months, a line of another team stops the
// proposer change with nothing written, a change of stale rows says so (also when only
// the first ticked lines are gone), and a line the engine refuses part way leaves every
// line and voucher number as it was.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE397P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ExpenseFixture;

namespace {

class LineChangeTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("100002", "1000", "1100", "이사원");
        makeItem("10101", "시내교통비");
        for (const char *m : {"202504", "202505"}) {
            Line l;
            l.yymm = QString::fromLatin1(m);
            l.amnt = 1000;
            voucher(l);
            l.lino = "002";
            voucher(l);
        }
        Line other; // of another team
        other.ilno = "005";
        other.bncd = "2000";
        other.tmcd = "2100";
        voucher(other);
        Line taken; // the new proposer already has a voucher in May
        taken.sabn = "100002";
        voucher(taken);
    }
    void search(TAE397F &f)
    {
        f.ac_styy->setEditText("2025");
        f.ac_stmm->setEditText("04");
        f.ac_enyy->setEditText("2025");
        f.ac_enmm->setEditText("05");
        f.ac_sabn->setText("100001");
        f.searchBtnClick();
    }
    static QString lines() { return Db::scalar("SELECT LIST(k) FROM (SELECT kb_yymm || ':' || kb_sabn || ':' || kb_ilno || ':' || kb_lino AS k FROM kb210t ORDER BY 1)").toString(); }
    static QString linesWithTeam() { return Db::scalar("SELECT LIST(k) FROM (SELECT kb_yymm || ':' || kb_sabn || ':' || kb_ilno || ':' || kb_lino || ':' || kb_tmcd AS k FROM kb210t ORDER BY 1)").toString(); }
};

TEST_F(LineChangeTest, VouchersOfTwoMonthsBecomeTwoNewOnesInTheirOwnMonths)
{
    TAE397F f;
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 5);
    f.ac_sabn2->setText("100002");
    // A line of another team among the ticked stops it all.
    f.View1->tickAll(true);
    f.ProcessBTNClick("Sabn");
    EXPECT_EQ(TestMessages::texts(), QStringList{"변경 담당자가 조회된 데이터의 팀원이 아닙니다.!!"});
    const QString before = lines();
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"005"}), false);
    TestMessages::clear();
    f.ProcessBTNClick("Sabn");
    EXPECT_TRUE(TestMessages::contains("Check한 데이터 4건을 변경 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("변경 되었습니다."));
    EXPECT_NE(lines(), before);
    // April starts at 001; May follows the new proposer's own 001.
    EXPECT_EQ(lines(), "202504:100002:001:001,202504:100002:001:002,202505:100001:005:001,202505:100002:001:001,"
                       "202505:100002:002:001,202505:100002:002:002");
    // Read again: only the line of the other team is left to 김대리.
    EXPECT_EQ(f.View1->rowCount(), 1);
}

TEST_F(LineChangeTest, TeamChangeAndStaleRows)
{
    TAE397F f;
    search(f);
    f.ProcessBTNClick("Team");
    EXPECT_EQ(TestMessages::texts(), QStringList{"변경 할 데이터를 Check 해 주세요!!"});
    f.View1->setTicked(0, true);
    TestMessages::clear();
    f.ProcessBTNClick("Team");
    EXPECT_EQ(TestMessages::texts(), QStringList{"변경팀이 없습니다. 팀코드에서 Enter를 눌러 주세요!!"});
    f.ac_aebu->setText("1200");
    f.ac_aebn->setText("1000");
    Db::exec("DELETE FROM kb210t WHERE kb_yymm = '202504' AND kb_lino = '001'"); // the ticked line is gone
    TestMessages::clear();
    f.ProcessBTNClick("Team");
    EXPECT_TRUE(TestMessages::contains("변경된 데이터가 없습니다. 다시 조회 후 처리 해 주세요."));
    f.View1->setTicked(0, true);
    TestMessages::clear();
    f.ProcessBTNClick("Team");
    EXPECT_TRUE(TestMessages::contains("변경 되었습니다."));
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM kb210t WHERE kb_tmcd = '1200'").toInt(), 1);
}

TEST_F(LineChangeTest, ALineRefusedPartWayLeavesEveryLineAndNumberAsItWas)
{
    // The third of the four ticked lines (May's first) is refused by the engine.
    Db::exec("CREATE EXCEPTION e_line_change_probe 'line refused'");
    Db::exec("CREATE TRIGGER t_line_change_probe FOR kb210t BEFORE UPDATE AS BEGIN "
             "IF (OLD.kb_yymm = '202505' AND OLD.kb_sabn = '100001' AND OLD.kb_ilno = '001' AND OLD.kb_lino = '001') "
             "THEN EXCEPTION e_line_change_probe; END");
    TAE397F f;
    search(f);
    f.View1->tickAll(true);
    f.View1->setTicked(f.View1->locate({"ILNO"}, {"005"}), false);
    f.ac_sabn2->setText("100002");
    const QString before = lines();
    TestMessages::clear();
    f.ProcessBTNClick("Sabn");
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_TRUE(TestMessages::contains("line refused"));
    EXPECT_FALSE(TestMessages::contains("변경 되었습니다."));
    EXPECT_EQ(lines(), before);
    // Once the line is taken, the same change numbers the vouchers as if it had never failed.
    Db::exec("DROP TRIGGER t_line_change_probe");
    TestMessages::clear();
    f.ProcessBTNClick("Sabn");
    EXPECT_TRUE(TestMessages::contains("변경 되었습니다."));
    EXPECT_EQ(lines(), "202504:100002:001:001,202504:100002:001:002,202505:100001:005:001,202505:100002:001:001,"
                       "202505:100002:002:001,202505:100002:002:002");
}

// Ticked April's two lines, some of them deleted since the search: the notice says whether
// any line was still there, whichever of them was gone, and a gone line keeps its number
// in the new voucher as it always did.
struct StaleCase {
    const char *mode;
    std::vector<const char *> gone; // April lines deleted after the search
    const char *notice;
    const char *after; // month:proposer:voucher:line:team
};

void PrintTo(const StaleCase &c, std::ostream *os) { *os << c.mode << ", " << c.gone.size() << " of April's lines gone"; }

class LineChangeStale : public LineChangeTest, public ::testing::WithParamInterface<StaleCase>
{
};

TEST_P(LineChangeStale, TheNoticeSaysWhetherAnyTickedLineWasStillThere)
{
    const StaleCase &c = GetParam();
    TAE397F f;
    search(f);
    f.View1->setTicked(f.View1->locate({"YYMM", "LINO"}, {"202504", "001"}), true);
    f.View1->setTicked(f.View1->locate({"YYMM", "LINO"}, {"202504", "002"}), true);
    f.ac_sabn2->setText("100002");
    f.ac_aebu->setText("1200");
    f.ac_aebn->setText("1000");
    for (const char *lino : c.gone)
        Db::exec("DELETE FROM kb210t WHERE kb_yymm = '202504' AND kb_lino = :p_lino", {{":p_lino", QString::fromLatin1(lino)}});
    TestMessages::clear();
    f.ProcessBTNClick(QString::fromLatin1(c.mode));
    EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(c.notice))) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(linesWithTeam(), QString::fromLatin1(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineChangeStale,
    ::testing::Values(
        StaleCase{"Sabn", {"001"}, "변경 되었습니다.",
                  "202504:100002:001:002:1100,202505:100001:001:001:1100,202505:100001:001:002:1100,202505:100001:005:001:2100,"
                  "202505:100002:001:001:1100"},
        StaleCase{"Sabn", {"002"}, "변경 되었습니다.",
                  "202504:100002:001:001:1100,202505:100001:001:001:1100,202505:100001:001:002:1100,202505:100001:005:001:2100,"
                  "202505:100002:001:001:1100"},
        StaleCase{"Sabn", {"001", "002"}, "변경된 데이터가 없습니다. 다시 조회 후 처리 해 주세요.",
                  "202505:100001:001:001:1100,202505:100001:001:002:1100,202505:100001:005:001:2100,202505:100002:001:001:1100"},
        StaleCase{"Team", {"001"}, "변경 되었습니다.",
                  "202504:100001:001:002:1200,202505:100001:001:001:1100,202505:100001:001:002:1100,202505:100001:005:001:2100,"
                  "202505:100002:001:001:1100"},
        StaleCase{"Team", {"001", "002"}, "변경된 데이터가 없습니다. 다시 조회 후 처리 해 주세요.",
                  "202505:100001:001:001:1100,202505:100001:001:002:1100,202505:100001:005:001:2100,202505:100002:001:001:1100"}));

} // namespace
