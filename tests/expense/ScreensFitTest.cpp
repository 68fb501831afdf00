// The expense and voucher screens as staff use them: tabs of a 1366 x 768 main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class ExpenseScreensFitTest : public DbTest
{
};

TEST_F(ExpenseScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^TAE3[6-9]"));
}

} // namespace
