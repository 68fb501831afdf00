// The expense and voucher screens as staff use them: tabs of a 1366 x 768 main window.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/support/DateBoxes.h"
#include "tests/support/PeriodPaste.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QHeaderView>
#include <QTableView>

namespace {

class ExpenseScreensFitTest : public DbTest
{
};

TEST_F(ExpenseScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^TAE3[6-9]"));
}

// Closing a date box's calendar is no entry of the box: what the user typed or emptied stays.
TEST_F(ExpenseScreensFitTest, EveryDateBoxKeepsItsTextWhenTheCalendarCloses)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendarKeepsText(QRegularExpression("^TAE3[6-9]"));
}

// The voucher entry's two lists show their amounts without scrolling sideways.
TEST_F(ExpenseScreensFitTest, VoucherEntryListsShowTheirAmounts)
{
    TestSupport::loginAs("100001", "A");
    TfrmMain main;
    ScreenFit::prepare(main);
    TMsgForm *f = main.openScreen("TAE370F");
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    const std::pair<const char *, QStringList> lists[] = {{"View2", {"AMNT"}}, {"View1", {"AMNT", "VAMT"}}};
    for (const auto &[name, fields] : lists) {
        auto *grid = f->findChild<TGridView *>(name);
        ASSERT_NE(grid, nullptr) << name;
        QHeaderView *header = grid->tableView()->horizontalHeader();
        for (const QString &field : fields) {
            const int c = grid->columnIndex(field);
            ASSERT_GE(c, 0) << name << " " << field.toStdString();
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), header->viewport()->width())
                << name << "." << field.toStdString() << " beyond the list's " << header->viewport()->width() << " px";
        }
    }
}

// A period pasted with a blank before it is read whole in every year and month box.
TEST_F(ExpenseScreensFitTest, EveryYearAndMonthBoxTakesAPastedPeriodWhole)
{
    TestSupport::loginAs("100001", "A");
    PeriodPaste::expectPastedWhole(QRegularExpression("^TAE3[6-9]"));
}

} // namespace
