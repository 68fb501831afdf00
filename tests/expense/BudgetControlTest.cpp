// Budget control of voucher amounts: budget terms and periods, budget, used amount and the
// refusals of Get_ma_Connect.

#include "tests/expense/ExpenseFixture.h"

#include "expense/Cost.h"

#include <functional>

using namespace ExpenseFixture;

namespace {

// Sets up budgets, assignments and voucher lines in the database and checks what Tcost makes of
// them. The parameterised suite calls Get_ma_Connect once per case and compares the verdict, the
// message and the two totals. The second suite calls the look-ups behind such a check directly:
// the period of an item, its amounts, and the state of a slip. Tcost keeps term, period and totals
// after a call, so the tests also make sure that nothing from an earlier look-up leaks into the
// next.
const QString K = QStringLiteral("경비");
const QString J = QStringLiteral("진행비");

// Team 1000/1100 with item 10101 (term as the case sets it) assigned for 2025.
struct BudgetCase {
    // Also becomes the test's name in gtest, so it may hold only letters and digits and must
    // differ from case to case.
    const char *name;
    QString term;
    std::function<void()> setUp; // budgets, lines, assignments beyond the default
    QString kubn;
    QString mnth;
    // The amount being saved and the amount the line held before. The check counts stored lines
    // plus amnt minus modmt: 500,000 + 60,000 - 50,000 gives the 510,000 of ChangedLineOver.
    double amnt, modmt;
    bool pass;
    QString message; // the refusal shown; empty when none
    // The used total includes the amount under check: 900,000 stored and 100,000 asked for give
    // 1,000,000, which equals the budget and still passes.
    double budget, used; // the two totals of the check
};

// gtest finds this overload by the argument type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const BudgetCase &c, std::ostream *os) { *os << c.name; }

class BudgetControl : public ExpenseDbTest, public ::testing::WithParamInterface<BudgetCase>
{
};

// The fields not set here keep the defaults of Line. A case that stores a second line passes a
// number of its own, such as 002.
Line spent(const QString &yymm, double amnt, const QString &lino = QStringLiteral("001"))
{
    Line l;
    l.yymm = yymm;
    l.amnt = amnt;
    l.lino = lino;
    return l;
}

TEST_P(BudgetControl, Get_ma_Connect)
{
    const BudgetCase &c = GetParam();
    // The items must exist before setUp runs, because one case updates the row of 10101 there.
    makeItem(QStringLiteral("10100"), QStringLiteral("여비교통비"), QString());
    makeItem(QStringLiteral("10101"), QStringLiteral("시내교통비"), c.term);
    if (c.setUp)
        c.setUp();
    const bool ok = Tcost::Get_ma_Connect(c.kubn, QStringLiteral("2025"), c.mnth, QStringLiteral("1000"), QStringLiteral("1100"),
                                          QStringLiteral("10101"), QStringLiteral("P202501001"), c.amnt, c.modmt);
    EXPECT_EQ(ok, c.pass);
    const QStringList shown = TestMessages::texts();
    if (c.message.isEmpty())
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    else
        EXPECT_EQ(shown, QStringList{c.message});
    // The totals outlive the call. A refusal that comes before any sum, such as a missing
    // assignment, must leave both at 0 and not at the figures of an earlier check.
    EXPECT_DOUBLE_EQ(Tcost::BudgetTotal, c.budget);
    EXPECT_DOUBLE_EQ(Tcost::UsedTotal, c.used);
}

void assigned2025() { assign(QStringLiteral("2025"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("10101")); }

// With used at 0 no voucher line is stored, so the amount under check is then the whole used
// total.
void budgetAndUse(double budgetAmount, double used)
{
    assigned2025();
    budget(QStringLiteral("2025"), QStringLiteral("05"), QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("10101"), budgetAmount);
    if (used > 0)
        voucher(spent(QStringLiteral("202505"), used));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetControl,
    ::testing::Values(
        BudgetCase{"BudgetReachedExactly", "0", [] { budgetAndUse(1000000, 900000); }, K, "05", 100000, 0, true, {}, 1000000, 1000000},
        BudgetCase{"OneWonOver", "0", [] { budgetAndUse(1000000, 900000); }, K, "05", 100001, 0, false,
                   "확정예산[1,000,000]에 비해 해당경비[1,000,001]가 [1]원 많습니다.", 1000000, 1000001},
        // A line of 50,000 under a budget that is used up exactly, changed to 60,000 and to 40,000.
        BudgetCase{"ChangedLineOver", "0", [] { budgetAndUse(500000, 500000); }, K, "05", 60000, 50000, false,
                   "확정예산[500,000]에 비해 해당경비[510,000]가 [10,000]원 많습니다.", 500000, 510000},
        BudgetCase{"ChangedLineDown", "0", [] { budgetAndUse(500000, 500000); }, K, "05", 40000, 50000, true, {}, 500000, 490000},
        BudgetCase{"ZeroBudgetShowsEmptyBrackets", "0", [] { assigned2025(); }, K, "05", 10, 0, false,
                   "확정예산[]에 비해 해당경비[10]가 [10]원 많습니다.", 0, 10},
        // Quarter of May: budget months 04-06 of both budget tables, voucher months 04-06.
        BudgetCase{"QuarterOfMay", "1",
                   [] {
                       assigned2025();
                       const QString b = QStringLiteral("1000"), t = QStringLiteral("1100"), a = QStringLiteral("10101");
                       // The budgets of 04, 05 and 06 count: 100 + 50 + 200 = 350. The 700 of
                       // March and the 900 of July lie just outside the quarter and would show in
                       // the total.
                       budget("2025", "03", b, t, a, 700);
                       budget("2025", "04", b, t, a, 100);
                       budget("2025", "06", b, t, a, 200);
                       budget("2025", "05", b, t, a, 50, "01");
                       budget("2025", "07", b, t, a, 900, "01");
                       // Used is 30 + 20 + the 300 asked for = 350, exactly the budget. Either
                       // 5,000 line, from March or July, would turn the pass into a refusal.
                       voucher(spent("202503", 5000));
                       voucher(spent("202504", 30));
                       voucher(spent("202506", 20, "002"));
                       voucher(spent("202507", 5000));
                   },
                   K, "05", 300, 0, true, {}, 350, 350},
        BudgetCase{"HalfYearOfJune", "2",
                   [] {
                       assigned2025();
                       budget("2025", "01", "1000", "1100", "10101", 100);
                       // July belongs to the second half, so its 1,000 must not raise the budget
                       // of 100 that June has.
                       budget("2025", "07", "1000", "1100", "10101", 1000);
                   },
                   K, "06", 100, 0, true, {}, 100, 100},
        BudgetCase{"HalfYearOfJuly", "2",
                   [] {
                       assigned2025();
                       // January's 100 must stay out: with it the budget would be 1,100 and the
                       // 1,001 asked for would pass.
                       budget("2025", "01", "1000", "1100", "10101", 100);
                       budget("2025", "07", "1000", "1100", "10101", 1000);
                   },
                   K, "07", 1001, 0, false, "확정예산[1,000]에 비해 해당경비[1,001]가 [1]원 많습니다.", 1000, 1001},
        BudgetCase{"YearTerm", "3",
                   [] {
                       assigned2025();
                       budget("2025", "01", "1000", "1100", "10101", 100);
                       // First and last month both count, 100 + 100 = 200, against 150 from
                       // February plus the 50 asked for in September.
                       budget("2025", "12", "1000", "1100", "10101", 100);
                       voucher(spent("202502", 150));
                   },
                   K, "09", 50, 0, true, {}, 200, 200},
        BudgetCase{"NoneTermHasNoBudgetMonths", "4", [] { budgetAndUse(1000, 0); }, K, "05", 0, 0, true, {}, 0, 0},
        // An unknown term is controlled month by month.
        BudgetCase{"UnknownTermCountsAsMonth", "7", [] { budgetAndUse(1000, 0); }, K, "05", 1000, 0, true, {}, 1000, 1000},
        BudgetCase{"LastYearsAssignment", "0",
                   [] { assign("2024", "1000", "1100", "10101"); budget("2025", "05", "1000", "1100", "10101", 1000); }, K, "05", 10, 0,
                   false, "사용하고자 하는 경비 계정과목이 없습니다.!", 0, 0},
        BudgetCase{"ProgressCostNeedsItsOwnAssignment", "0", [] { budgetAndUse(1000, 0); }, J, "05", 10, 0, false,
                   "사용하고자 하는 진행비 계정과목이 없습니다.!", 0, 0},
        BudgetCase{"ItemOutOfUse", "0",
                   [] {
                       budgetAndUse(1000, 0);
                       // The item is assigned and has budget, so the status N alone causes the
                       // refusal, and it comes before any amount is summed.
                       Db::exec("UPDATE kb010t SET kb_stat = 'N' WHERE kb_accd = '10101'");
                   },
                   K, "05", 10, 0, false, "해당 항목은 사용하지 않는 항목 입니다.", 0, 0},
        // A job's budget is the sum of its rows; its used amount every 'J' line of the job.
        BudgetCase{"ProgressCostOfAJob", "0",
                   [] {
                       // Progress cost is assigned through kb021t. The plain assignment of the
                       // other cases is not enough for it, as the case
                       // ProgressCostNeedsItsOwnAssignment shows.
                       assign("2025", "1000", "1100", "10101", "kb021t");
                       // The two rows of the job add up to 600 + 400 = 1,000. The 9,000 belongs to
                       // another job and must not count.
                       Db::exec("INSERT INTO kb130t (kb_bncd, kb_tmcd, kb_krno, kb_amnt) VALUES ('1000', '1100', 'P202501001', 600)");
                       Db::exec("INSERT INTO kb130t (kb_bncd, kb_tmcd, kb_krno, kb_amnt) VALUES ('1000', '1100', 'P202501001', 400)");
                       Db::exec("INSERT INTO kb130t (kb_bncd, kb_tmcd, kb_krno, kb_amnt) VALUES ('1000', '1100', 'P202501002', 9000)");
                       // Another year and another item on purpose: for a job neither limits the
                       // used amount, so 300 + 700 reaches the budget of 1,000.
                       Line a = spent("202401", 300);
                       a.kubn = "J";
                       a.krno = "P202501001";
                       a.accd = "20201";
                       voucher(a);
                       Line b = spent("202505", 9999, "002"); // an expense line of the same job does not count
                       b.krno = "P202501001";
                       voucher(b);
                   },
                   J, "05", 700, 0, true, {}, 1000, 1000}),
    [](const auto &info) { return std::string(info.param.name); });

class BudgetTerms : public ExpenseDbTest
{
};

// The cases run in order on state that Tcost keeps between calls, so the order is part of the
// test: the unknown item follows a quarter to show that the old period is cleared.
TEST_F(BudgetTerms, EveryLookUpSetsItsOwnPeriod)
{
    makeItem(QStringLiteral("10101"), QStringLiteral("분기"), QStringLiteral("1"));
    makeItem(QStringLiteral("10102"), QStringLiteral("빈 단위"), QString());
    // A null QVariant stores SQL NULL, unlike the empty string above. Both are read as term 0,
    // control by month.
    makeItem(QStringLiteral("10103"), QStringLiteral("null 단위"), QVariant(QMetaType(QMetaType::QString)));
    struct Case {
        QString accd, mnth, term, from, to;
    };
    // A quarter runs over the three calendar months around the given one, so 12 gives 10 to 12.
    // Where there is no period, both bounds are 00.
    const Case cases[] = {{"10101", "05", "1", "04", "06"}, {"10101", "12", "1", "10", "12"},
                          // after a quarter, an unknown item keeps nothing of it
                          {"99999", "05", "", "00", "00"},
                          {"10101", "13", "1", "00", "00"}, // a quarter of no month
                          {"10102", "03", "0", "03", "03"}, {"10103", "11", "0", "11", "11"}};
    for (const Case &c : cases) {
        Tcost::Get_Accd_Term_stat(c.accd, c.mnth);
        EXPECT_EQ(Tcost::AccountTerm, c.term) << c.accd.toStdString() << "/" << c.mnth.toStdString();
        EXPECT_EQ(Tcost::TermFrom + "-" + Tcost::TermTo, c.from + "-" + c.to) << c.accd.toStdString() << "/" << c.mnth.toStdString();
    }
    // An unknown item has neither budget nor used amount, whatever the item before had.
    budget("2025", "05", "1000", "1100", "99999", 500);
    Line l;
    l.accd = "99999";
    l.amnt = 70;
    voucher(l);
    // Leaves a valid quarter behind first. The two calls after it must look up the period of 99999
    // themselves instead of using this one.
    Tcost::Get_Accd_Term_stat("10101", "05");
    EXPECT_DOUBLE_EQ(Tcost::Get_yesn_Search(K, "2025", "05", "1000", "1100", "99999", {}), 0);
    EXPECT_DOUBLE_EQ(Tcost::Get_kubi_Search(K, "2025", "05", "1000", "1100", "99999", {}), 0);
    // A kind that is neither expense nor progress cost yields 0.
    EXPECT_DOUBLE_EQ(Tcost::Get_yesn_Search("기타", "2025", "05", "1000", "1100", "10101", {}), 0);
}

TEST_F(BudgetTerms, StoredAmountOfALineAndSlipNumbers)
{
    Line l;
    l.amnt = 50000;
    voucher(l);
    // The same object is stored again under another line number, which gives one slip with two
    // lines.
    l.lino = "002";
    l.amnt = 1;
    voucher(l);
    EXPECT_DOUBLE_EQ(Tcost::Get_ModAmnt_Search("202505", "100001", "001", "001"), 50000);
    // A line that does not exist has a stored amount of 0.
    EXPECT_DOUBLE_EQ(Tcost::Get_ModAmnt_Search("202505", "100001", "001", "009"), 0);
    // The result is true while the slip number kb_adno is still missing. One asks about a single
    // line, Per about the slip as a whole.
    EXPECT_TRUE(Tcost::Get_Junpyo_stat("Per", "202505", "100001", "001", {}));
    Db::exec("UPDATE kb210t SET kb_adno = 'A-1' WHERE kb_lino = '001'");
    EXPECT_FALSE(Tcost::Get_Junpyo_stat("One", "202505", "100001", "001", "001"));
    EXPECT_TRUE(Tcost::Get_Junpyo_stat("Per", "202505", "100001", "001", {})); // line 002 has none
    Db::exec("UPDATE kb210t SET kb_adno = 'A-2' WHERE kb_lino = '002'");
    EXPECT_FALSE(Tcost::Get_Junpyo_stat("Per", "202505", "100001", "001", {}));
}

} // namespace
