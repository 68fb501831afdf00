// Substitute entrants and the private-car travel cost rule.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE366P.h"
#include "expense/AE367P.h"
#include "expense/CarCost.h"
#include "expense/Cost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

// Drives the substitute screen and the car-cost dialog through their own handlers, then checks the
// messages shown and the rows stored. Substitute entries go from a typed name, through Enter, to
// an employee number, and SAVE stores the pair that decides whether one employee may write for
// another. The car part checks the amount calculation on bare rules first, then through the
// dialog, where the saved row feeds the voucher amount. The database cases build their own rows,
// so no case relies on another having run.
class Substitutes : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeHq("2000", "제작본부");
        makeTeam("2000", "2100", "제작1팀");
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("200001", "2000", "2100", "박상무");
        makeEmployee("200002", "2000", "2100", "최이사");
    }
    // Text alone sets no employee number; the Enter handler looks the name up, so it has to follow
    // setText. An empty exec skips the first half, which the department page needs because its
    // pair has a team in place of an executive.
    void enterNames(TAE366F &f, const QString &exec, const QString &sub)
    {
        if (!exec.isEmpty()) {
            f.ac_aenm->setText(exec);
            f.ac_aenmEnter();
        }
        f.ac_Dsanm->setText(sub);
        f.ac_DsanmEnter();
    }
};

// Walks both pages on one form: a personal pair goes to kb301t, a department pair to kb303t. Names
// are typed in part, so "박상" has to find 박상무, number 200001.
TEST_F(Substitutes, PairsAreEnteredOnceAndChangeWhoMayWrite)
{
    TAE366F f;
    // Asked again with the same arguments after the save, where the answer turns true; the stored
    // pair is the one thing that changed between the two calls.
    EXPECT_FALSE(Tcost::Get_InsModDel_stat("100001", "200001", "입력", "2000", "2100"));
    enterNames(f, "박상", "김대");
    EXPECT_EQ(f.ac_sabn->text(), "200001");
    EXPECT_EQ(f.ac_Dsabn->text(), "100001");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb301t WHERE kb_sabn = '200001' AND kb_exsa = '100001'"), 1);
    EXPECT_EQ(f.View1->recordCount(), 1);
    EXPECT_EQ(f.View1->value(0, "SANM").toString(), "박상무");
    EXPECT_TRUE(Tcost::Get_InsModDel_stat("100001", "200001", "입력", "2000", "2100"));

    // A row click and a save without changes is a duplicate.
    f.View1CellClick(0);
    // The click also fills the division of the loaded pair, and the form now holds exactly what is
    // stored, so the next SAVE meets its own row.
    EXPECT_EQ(f.ac_bncd2->text(), "2000");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력하고자 하는 번호(임원,처리자)의 데이터가 있습니다."});
    // The same substitute for another executive is accepted.
    enterNames(f, "최이", "김대");
    send(f, "SAVE");
    // A duplicate is the same executive with the same substitute. 100001 now stands in for both
    // 200001 and 200002, which makes two rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb301t"), 2);

    TestMessages::clear();
    f.ac_aenm->setText("없는사람");
    f.ac_aenmEnter();
    EXPECT_EQ(TestMessages::texts(), QStringList{"담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"});

    // The department page: division and team of the substitute's department.
    f.NewPage->setCurrentIndex(1);
    f.ac_tmcd->setText("2100");
    // Enter on the team code fills in the division 2000 and the team name; both are checked before
    // the save uses them.
    f.ac_tmcdEnter();
    EXPECT_EQ(f.ac_bncd->text(), "2000");
    EXPECT_EQ(f.ac_tmnm->text(), "제작1팀");
    enterNames(f, {}, "김대");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb303t WHERE kb_bncd = '2000' AND kb_tmcd = '2100' AND kb_exsa = '100001'"), 1);
    ASSERT_EQ(f.View2->recordCount(), 1);
    EXPECT_EQ(f.View2->value(0, "TMNM").toString(), "제작1팀");
    f.resize(900, 420);
    f.grab().save(TestSupport::grabFile("ae366-screen.png"));
}

// The cases build on one another: all work on the same form and each adds one field, so SAVE gets
// one check further and names the next gap. Their order must therefore match the order of the
// screen's checks.
TEST_F(Substitutes, RefusalsWriteNothing)
{
    TAE366F f;
    // Names are set here without Enter, which leaves the number empty. That is how a name without
    // a number reaches its own refusal.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] {}, "임원성명이 없습니다.임원성명에서 이름을 기록하고 Enter를 치세요.!!"},
        {[&] { f.ac_aenm->setText("박상무"); }, "임원사번이 없습니다. 임원성명에서 이름을 기록하고 Enter를 치세요.!!"},
        {[&] { f.ac_sabn->setText("200001"); }, "입력자성명이 없습니다.임원성명에서 이름을 기록하고 Enter를 치세요.!!"},
        {[&] { f.ac_Dsanm->setText("김대리"); }, "입력자사번이 없습니다. 임원성명에서 이름을 기록하고 Enter를 치세요.!!"},
    };
    for (const auto &c : cases) {
        c.first();
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.second)});
    }
    f.NewPage->setCurrentIndex(1);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"부서코드가 없습니다.부서코드를 기록 해 주세요.!!"});
    // The sum covers both tables, so a row written by either page would show.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb301t") + count("SELECT COUNT(*) FROM kb303t"), 0);
}

// A delete is all or nothing. Two rows are ticked and one vanishes behind the form's back; the
// refusal must leave the other in place, so the count is 1 and not 0.
TEST_F(Substitutes, ADeleteWithARowGoneMeanwhileDeletesNothing)
{
    personalSubstitute("200001", "100001");
    personalSubstitute("200002", "100001");
    TAE366F f;
    ASSERT_EQ(f.View1->recordCount(), 2);
    f.View1->tickAll(true);
    Db::exec("DELETE FROM kb301t WHERE kb_sabn = '200002'");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제처리 할 데이터가 없습니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb301t"), 1);

    personalSubstitute("200002", "100001");
    // The grid is read again after the row is put back, and the ticks are set anew on the fresh
    // rows.
    f.ShowList();
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb301t"), 0);
    EXPECT_EQ(f.View1->recordCount(), 0);
}

// One distance priced under one rule. The rule lists its kind, the start km and its price per km,
// then the second band's km and price; won is the expected amount.
struct CarCase {
    const char *name;
    TCarRule rule;
    double km, won;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CarCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const CarCase &c, std::ostream *os) { *os << c.name; }

class CarAmounts : public ::testing::TestWithParam<CarCase>
{
};

TEST_P(CarAmounts, Amount) { EXPECT_DOUBLE_EQ(CarCost::amount(GetParam().rule, GetParam().km), GetParam().won); }

// Under A the start distance is paid at the first price and the rest at the second, counted from
// the start km and not from the next band's figure: 30 km gives 20 x 300 + 10 x 250 = 8500, and
// 150 km gives 100 x 300 + 50 x 200 = 40000. B has one price for all km; 1.5 x 333 = 499.5 is
// rounded to 500. An empty rule costs nothing. The names become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CarAmounts,
                         ::testing::Values(CarCase{"A20_10km", {"A", 20, 300, 21, 250}, 10, 3000},
                                           CarCase{"A20_30km", {"A", 20, 300, 21, 250}, 30, 8500},
                                           CarCase{"A20_AtTheStart", {"A", 20, 300, 21, 250}, 20, 6000},
                                           CarCase{"A100_80km", {"A", 100, 300, 101, 200}, 80, 24000},
                                           CarCase{"A100_150km", {"A", 100, 300, 101, 200}, 150, 40000},
                                           CarCase{"B300_50km", {"B", 0, 300, 0, 0}, 50, 15000},
                                           CarCase{"FractionToTheNearestWon", {"B", 0, 333, 0, 0}, 1.5, 500},
                                           CarCase{"NoDistance", {"B", 0, 300, 0, 0}, 0, 0},
                                           CarCase{"NoRule", {}, 50, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

class CarRule : public ExpenseDbTest
{
protected:
    // Joins all rows with '|', so a second row left beside the first would break the comparisons
    // below. An empty table gives an empty string.
    QString row()
    {
        QSqlQuery q = Db::exec("SELECT kb_kubn, kb_stkm, kb_stam, kb_enkm, kb_enam FROM kb302t");
        QStringList r;
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString()}.join(',');
        return r.join('|');
    }
};

// The first form lives in its own block and is gone before the second opens, so what the second
// shows must come from the stored row.
TEST_F(CarRule, TheDialogSavesOneRowAndTheVoucherAmountFollowsIt)
{
    {
        TAE367F f;
        EXPECT_FALSE(f.CB_kmye->isChecked());
        EXPECT_FALSE(f.CB_kmno->isChecked());
        // Neither rule ticked: nothing is written, and the user is told why.
        EXPECT_FALSE(f.ProcessBtnClick());
        EXPECT_EQ(TestMessages::texts(), QStringList{"(A) Km 구분 또는 (B) Km 구분 없음을 선택 해 주세요."});
        f.CB_kmye->click();
        const std::pair<QLineEdit *, const char *> steps[] = {
            {f.ac_stkm, "A의 시작 Km수를 입력해 주세요"}, {f.ac_stam, "A의 시작 Km당 금액을 입력해 주세요"},
            {f.ac_enkm, "A의 ~이상 Km수를 입력해 주세요"}, {f.ac_enam, "A의 ~이상 Km당 금액을 입력해 주세요"}};
        // The third value equals the first on purpose: all four fields are then filled, and the
        // save gets as far as comparing the two distances.
        const char *values[] = {"100", "300", "100", "200"};
        // The save is tried before the field is filled, so round i expects the message for field
        // i, with the fields before it already set.
        for (int i = 0; i < 4; ++i) {
            TestMessages::clear();
            EXPECT_FALSE(f.ProcessBtnClick());
            EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(steps[i].second)});
            steps[i].first->setText(values[i]);
        }
        TestMessages::clear();
        EXPECT_FALSE(f.ProcessBtnClick()); // "~이상" equal to the start
        EXPECT_EQ(TestMessages::texts(), QStringList{"A의 ~이상 Km수는 시작 Km수보다 커야 합니다."});
        // None of the refused saves so far has left a row.
        EXPECT_TRUE(row().isEmpty());
        f.ac_enkm->setText("101");
        TestMessages::clear();
        ASSERT_TRUE(f.ProcessBtnClick());
        EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다"});
        EXPECT_EQ(row(), "A,100,300,101,200");
        EXPECT_DOUBLE_EQ(CarCost::CalcCarCost(150), 40000);
    }
    TAE367F f;
    EXPECT_TRUE(f.CB_kmye->isChecked());
    EXPECT_EQ(f.ac_enkm->text(), "101");
    f.CB_kmno->click();
    EXPECT_FALSE(f.CB_kmye->isChecked());
    // Ticking B unticks A and also empties A's fields, which read as 0.
    EXPECT_EQ(TAE367F::value(f.ac_stkm), 0);
    TestMessages::clear();
    EXPECT_FALSE(f.ProcessBtnClick());
    EXPECT_EQ(TestMessages::texts(), QStringList{"B의 Km당 금액을 입력해 주세요"});
    // The thousands separator is accepted and dropped: 1300 is stored.
    f.ac_amnt->setText("1,300");
    ASSERT_TRUE(f.ProcessBtnClick());
    EXPECT_EQ(row(), "B,0,1300,0,0"); // switching to B stores zeros
    bool has = false;
    // 50 x 1300 = 65000. The flag starts false, so true shows that the call itself found a rule.
    EXPECT_DOUBLE_EQ(CarCost::CalcCarCost(50, &has), 65000);
    EXPECT_TRUE(has);
    f.resize(420, 260);
    f.grab().save(TestSupport::grabFile("ae367-screen.png"));
}

} // namespace
