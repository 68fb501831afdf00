// An expense list whose read fails on a dropped connection says so with the connection's
// text and lists nothing of the search before; the next search reads again.

#include "ExpenseFixture.h"
#include "tests/support/RepeatOutputs.h"

#include "core/grid/Grid.h"
#include "expense/AE372P.h"
#include "expense/AE375P.h"
#include "expense/AE397P.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>

using namespace ExpenseFixture;

namespace {

// A screen, what the user does before the read (its Enter in a name), the read and its list.
struct TExpenseReadCase {
    const char *name;
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> read;
    std::function<TGridView *(TMsgForm &)> grid;
    std::function<void(TMsgForm &)> before;
};

template <class F>
TGridView *listOf(TMsgForm &f)
{
    return static_cast<F &>(f).View1;
}

QList<TExpenseReadCase> expenseReadCases()
{
    return {
        {"TAE375F vouchers of a month", [] { return std::make_unique<TAE375F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TAE375F &>(f);
             s.ac_year->setEditText("2025");
             s.ac_mnth->setEditText("05");
             s.ExecBtnClick();
         },
         listOf<TAE375F>,
         [](TMsgForm &f) {
             auto &s = static_cast<TAE375F &>(f);
             s.ac_aenm->setText("김대리");
             s.ac_aenmEnter();
         }},
        {"TAE397F voucher lines of a period", [] { return std::make_unique<TAE397F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TAE397F &>(f);
             s.ac_styy->setEditText("2025");
             s.ac_stmm->setEditText("05");
             s.ac_enyy->setEditText("2025");
             s.ac_enmm->setEditText("05");
             s.searchBtnClick();
         },
         listOf<TAE397F>},
        {"TAE372F additional budget lines", [] { return std::make_unique<TAE372F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TAE372F &>(f);
             s.team.ac_year->setEditText("2025");
             s.team.ac_bncd->setText("1000");
             s.team.ac_tmcd->setText("1100");
             s.SearchAddBudget();
         },
         listOf<TAE372F>},
    };
}

class FailedReadTest : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        makeEmployee("100001", "1000", "1100", "김대리");
        makeHq("1000", "경영본부");
        makeTeam("1000", "1100", "총무팀");
        makeItem("10101", "시내교통비");
        Line a;
        a.amnt = 1000;
        voucher(a);
        budget("2025", "05", "1000", "1100", "10101", 500, "01");
    }
};

} // namespace

TEST_F(FailedReadTest, AListReadOnADroppedConnectionShowsTheFailureAndNoRows)
{
    for (const TExpenseReadCase &c : expenseReadCases()) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        TGridView *grid = c.grid(*f);
        if (c.before)
            c.before(*f);
        TestSupport::expectDroppedReadShowsNothing([&] { c.read(*f); }, [&] { return grid->rowCount(); }, false);

        // The Enter before the read fails the same way, and lets nothing out of its slot.
        if (!c.before)
            continue;
        TestSupport::dropConnection();
        TestMessages::clear();
        c.before(*f);
        EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
        for (const TShownMessage &m : TestMessages::all())
            EXPECT_TRUE(m.text.startsWith("처리실패.")) << m.text.toStdString();
    }
}

// The lists with EXCEL or PRINT after a good search: EXCEL twice, PRINT after EXCEL and
// PRINT twice, each the rows of the first, after the rows were deleted behind the screen.
TEST_F(FailedReadTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    Screen::installTemplate(QStringLiteral("AE372FR"));
    const struct {
        const char *name;
        TestSupport::TOutputs outputs;
        const char *table; // what the list reads, emptied behind the screen after the search
    } outputs[] = {{"TAE375F vouchers of a month", TestSupport::kExcelOnly, "kb210t"},
                   {"TAE372F additional budget lines", TestSupport::kExcelAndPrint, "kb120t"}};
    TestMessages::setDefaultAnswer(true);
    for (const auto &o : outputs)
        for (const TExpenseReadCase &c : expenseReadCases()) {
            if (QString::fromLatin1(c.name) != QString::fromLatin1(o.name))
                continue;
            SCOPED_TRACE(c.name);
            auto f = c.make();
            if (c.before)
                c.before(*f);
            TestMessages::clear();
            c.read(*f);
            ASSERT_GT(c.grid(*f)->rowCount(), 0) << TestMessages::texts().join('|').toStdString();
            // Another user's change after the search: the outputs still write what the
            // screen lists.
            EXPECT_TRUE(TestSupport::outputsRepeat(*f, o.outputs, [&] {
                Db::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(o.table)));
            }));
        }
}
