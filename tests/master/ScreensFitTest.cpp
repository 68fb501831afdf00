// The master screens as staff use them: tabs of a 1366 x 768 main window.

#include "tests/support/DateBoxes.h"
#include "tests/support/PeriodPaste.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class MasterScreensFitTest : public DbTest
{
};

TEST_F(MasterScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^TAE3[0-2]"));
}

// Closing a date box's calendar is no entry of the box: what the user typed or emptied stays.
TEST_F(MasterScreensFitTest, EveryDateBoxKeepsItsTextWhenTheCalendarCloses)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendarKeepsText(QRegularExpression("^TAE3[0-2]"));
}

// A period pasted with a blank before it is read whole in every year and month box.
TEST_F(MasterScreensFitTest, EveryYearAndMonthBoxTakesAPastedPeriodWhole)
{
    TestSupport::loginAs("100001", "A");
    PeriodPaste::expectPastedWhole(QRegularExpression("^(TAE3[0-2]|TSR)"));
}

} // namespace
