// The administration screens as staff use them: tabs of a 1366 x 768 main window.

#include "tests/support/PeriodPaste.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class SystemScreensFitTest : public DbTest
{
};

TEST_F(SystemScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^(TAD4|TTR138F)"));
}

// A period pasted with a blank before it is read whole in every year and month box.
TEST_F(SystemScreensFitTest, EveryYearAndMonthBoxTakesAPastedPeriodWhole)
{
    TestSupport::loginAs("100001", "A");
    PeriodPaste::expectPastedWhole(QRegularExpression("^(TAD4|TTR138F)"));
}

} // namespace
