// The bus screens as staff use them: tabs of a 1366 x 768 main window.

#include "BusFixture.h"

#include "tests/support/DateBoxes.h"
#include "tests/support/PeriodPaste.h"
#include "tests/support/ScreenFit.h"

namespace {

class BusScreensFitTest : public BusDbTest
{
};

TEST_F(BusScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    ScreenFit::expectAllFit(QRegularExpression("^TBS"));
}

// Closing a date box's calendar is no entry of the box: what the user typed or emptied stays.
TEST_F(BusScreensFitTest, EveryDateBoxKeepsItsTextWhenTheCalendarCloses)
{
    DateBoxes::expectCalendarKeepsText(QRegularExpression("^TBS"));
}

// A period pasted with a blank before it is read whole in every year and month box.
TEST_F(BusScreensFitTest, EveryYearAndMonthBoxTakesAPastedPeriodWhole)
{
    PeriodPaste::expectPastedWhole(QRegularExpression("^TBS"));
}

} // namespace
