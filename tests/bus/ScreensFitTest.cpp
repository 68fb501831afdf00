// The bus screens as staff use them: tabs of a 1366 x 768 main window.

#include "BusFixture.h"

#include "core/Main.h"
#include "tests/support/ScreenFit.h"

namespace {

class BusScreensFitTest : public BusDbTest
{
};

TEST_F(BusScreensFitTest, EveryScreenFitsTheTabAreaAndTakesTheFirstFocus)
{
    TfrmMain main;
    ScreenFit::prepare(main);
    int opened = 0;
    const QStringList misfits = ScreenFit::misfitsOfAll(main, QRegularExpression("^TBS"), &opened);
    EXPECT_EQ(opened, 18);
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join("\n").toStdString();
}

} // namespace
