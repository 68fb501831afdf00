// The media screens as staff use them: tabs of a 1366 x 768 main window.

#include "tests/support/DateBoxes.h"
#include "tests/support/PeriodPaste.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class MediaScreensFitTest : public DbTest
{
};

TEST_F(MediaScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^TME"));
}

// Closing a date box's calendar is no entry of the box: what the user typed or emptied stays.
TEST_F(MediaScreensFitTest, EveryDateBoxKeepsItsTextWhenTheCalendarCloses)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendarKeepsText(QRegularExpression("^TME"));
}

// A period pasted with a blank before it is read whole in every year and month box.
TEST_F(MediaScreensFitTest, EveryYearAndMonthBoxTakesAPastedPeriodWhole)
{
    TestSupport::loginAs("100001", "A");
    PeriodPaste::expectPastedWhole(QRegularExpression("^TME"));
}

} // namespace
