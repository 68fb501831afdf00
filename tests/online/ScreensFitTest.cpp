// The online screens as staff use them: tabs of a 1366 x 768 main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class OnlineScreensFitTest : public DbTest
{
};

TEST_F(OnlineScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    ScreenFit::expectAllFit(QRegularExpression("^TON"));
}

} // namespace
