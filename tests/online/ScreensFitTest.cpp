// The online screens as staff use them: tabs of a 1366 x 768 main window.

#include "core/Main.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

namespace {

class OnlineScreensFitTest : public DbTest
{
};

TEST_F(OnlineScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TestSupport::loginAs("100001", "A");
    TfrmMain main;
    ScreenFit::prepare(main);
    int opened = 0;
    const QStringList misfits = ScreenFit::misfitsOfAll(main, QRegularExpression("^TON"), &opened);
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
}

} // namespace
