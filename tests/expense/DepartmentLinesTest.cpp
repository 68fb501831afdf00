// Expenses per department and person over a range of months: the refusals in their order,
// the view rule's message, and the lines of one voucher number kept together across months.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE376P.h"
#include "expense/AE397P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace ExpenseFixture;

namespace {

// Four voucher lines serve all tests here: voucher 001 of 100001 in April and in May, a progress
// cost line of the same person, and a line of 100002 in another division.
class DepartmentLinesTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("100002", "2000", "2100", "박과장");
        makeItem("10100", "여비교통비");
        makeItem("10101", "시내교통비");
        // Only month and amount differ from the defaults of Line, so both months carry the same
        // voucher number, person and item.
        for (const char *m : {"202504", "202505"}) {
            Line l;
            l.yymm = QString::fromLatin1(m);
            l.amnt = 1000;
            voucher(l);
        }
        // Kind J makes this a progress cost line, which the screen shows as 진행비; the other lines
        // keep the default K.
        Line j;
        j.ilno = "002";
        j.kubn = "J";
        j.krno = "A202505001";
        voucher(j);
        Line other;
        other.sabn = "100002";
        other.bncd = "2000";
        other.tmcd = "2100";
        voucher(other);
    }
    // Types April to May 2025 into the boxes, a range that covers every line made in SetUp.
    void range(TAE376F &f)
    {
        f.ac_styy->setEditText("2025");
        f.ac_stmm->setEditText("04");
        f.ac_enyy->setEditText("2025");
        f.ac_enmm->setEditText("05");
    }
};

TEST_F(DepartmentLinesTest, RefusalsInTheirOrder)
{
    TAE376F f;
    range(f);
    // No division or team is set yet, and the plain login of the fixture may not list the whole
    // company.
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"관리자이외는 전체조회를 할 수 없습니다.!!"});
    // The cases build on each other in one form: each step mends the fault of the one before and
    // adds the next. The second supplies the missing division and spoils the end month with 13;
    // the third restores 05 and names an item without its account. Their order must therefore
    // stay.
    const struct {
        std::function<void(TAE376F &)> set;
        const char *message;
    } cases[] = {
        {[](TAE376F &x) { x.team.ac_tmcd->setText("1100"); }, "팀코드가 있으면 본부코드도 같이 있어야 합니다.!!"},
        {[](TAE376F &x) { x.team.ac_bncd->setText("1000"); x.ac_enmm->setEditText("13"); }, "종료년월을 확인 해주세요."},
        {[](TAE376F &x) { x.ac_enmm->setEditText("05"); x.ac_hmcd->setEditText("01 시내교통비"); }, "항목코드가 있으면 계정코드로 있어야 합니다."},
    };
    for (const auto &c : cases) {
        c.set(f);
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(f.isOpen());
    }
    // Another division's team is not this user's to look at.
    f.ac_hmcd->setEditText("");
    // The item box is emptied first, or the refusal of the last case would come before the view
    // rule. Team 2000/2100 belongs to 100002, while the user logged in is 100001 of 1000/1100.
    f.team.ac_bncd->setText("2000");
    f.team.ac_tmcd->setText("2100");
    TestMessages::clear();
    f.ExecBtnClick();
    // Asserted, because the next line reads the first message and needs one to be there.
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().first().endsWith("님 해당팀의 데이터는  Control 할 수 없습니다.!!")) << TestMessages::texts().first().toStdString();
}

TEST_F(DepartmentLinesTest, TheRangeOfMonthsWithExpensesBeforeProgressCosts)
{
    // With this second argument the login may list without a team, which the test above saw
    // refused for the same range.
    TestSupport::loginAs("100001", "A");
    TAE376F f;
    range(f);
    f.ExecBtnClick();
    // All four lines of SetUp are expected; it is asserted because the checks below read rows up
    // to index 3.
    ASSERT_EQ(f.View1->rowCount(), 4);
    // Expense lines first; the two months of voucher 001 sit together.
    EXPECT_EQ(f.View1->value(0, "TMNTH").toString() + f.View1->value(1, "TMNTH").toString(), "0405");
    EXPECT_EQ(f.View1->value(3, "KUBN").toString(), "진행비");
    EXPECT_EQ(f.View1->value(3, "KRNO").toString(), "A202505001");
    // An end before the start finds nothing.
    f.ac_enmm->setEditText("03");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
}

} // namespace

namespace {

// The months of the two range screens as users type them: "4" to "5" is April to May; a
// bound that is no month is refused with the screen's word and nothing is listed.
TEST_F(DepartmentLinesTest, RangeMonthsAreReadAsMonths)
{
    TestSupport::loginAs("100001", "A");
    const QString longText(200, QLatin1Char('x'));
    // The accepted ranges differ only in the leading zero. The refused ones cover a month too
    // high, zero, letters, blanks and Korean text, and years that are no number or far too long.
    const struct {
        QString sy, sm, ey, em;
        bool listed;
    } cases[] = {
        {"2025", "4", "2025", "5", true},  {"2025", "04", "2025", "05", true}, {"2025", "04", "2025", "13", false},
        {"2025", "0", "2025", "05", false}, {"2025", "x", "2025", "05", false}, {"2025", "  ", "2025", "05", false},
        {"2025", QString::fromUtf8("삼월"), "2025", "05", false},             {"20x5", "04", "2025", "05", false},
        {QString::fromUtf8("이천"), "04", "2025", "05", false},               {longText, "04", "2025", "05", false},
    };
    // Both screens are built anew for each case, so no rows or typed bounds carry over from the
    // one before.
    for (const auto &c : cases) {
        TAE376F f;
        f.ac_styy->setEditText(c.sy);
        f.ac_stmm->setEditText(c.sm);
        f.ac_enyy->setEditText(c.ey);
        f.ac_enmm->setEditText(c.em);
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(f.View1->rowCount() > 0, c.listed) << c.sy.toStdString() << "/" << c.sm.toStdString() << "-" << c.em.toStdString();
        // Either bound may be the bad one, so the word for the start or the one for the end is
        // accepted.
        if (!c.listed)
            EXPECT_TRUE(TestMessages::contains("시작년월을 확인 해주세요.") || TestMessages::contains("종료년월을 확인 해주세요."))
                << TestMessages::texts().join('|').toStdString();

        // The second screen gets the same typed bounds but has its own wording for the refusal.
        TAE397F g;
        g.ac_styy->setEditText(c.sy);
        g.ac_stmm->setEditText(c.sm);
        g.ac_enyy->setEditText(c.ey);
        g.ac_enmm->setEditText(c.em);
        TestMessages::clear();
        g.searchBtnClick();
        if (!c.listed) {
            EXPECT_TRUE(TestMessages::contains("시작년월이 맞지 않습니다.") || TestMessages::contains("종료년월이 맞지 않습니다."))
                << TestMessages::texts().join('|').toStdString();
            EXPECT_EQ(g.View1->rowCount(), 0);
        } else {
            EXPECT_FALSE(TestMessages::contains("시작년월이 맞지 않습니다."));
        }
    }
}

} // namespace
