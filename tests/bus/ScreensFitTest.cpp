// The bus screens as staff use them: tabs of a 1366 x 768 main window.

#include "BusFixture.h"

#include "tests/support/ScreenFit.h"

namespace {

class BusScreensFitTest : public BusDbTest
{
};

TEST_F(BusScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    ScreenFit::expectAllFit(QRegularExpression("^TBS"));
}

} // namespace
