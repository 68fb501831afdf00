// Team and proposer changes of voucher lines: two vouchers of different months with one
// number become two new vouchers in their own months, a line of another team stops the
// proposer change with nothing written, and a change of stale rows says so.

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

} // namespace
