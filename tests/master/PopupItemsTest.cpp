// The pop-up menus of the screens' grids as the user opens them: every grid offers its
// layout reset, and the screens that offer more list their items here.

#include "core/Main.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class PopupItemsTest : public DbTest
{
};

TEST_F(PopupItemsTest, EveryGridOffersItsItems)
{
    TestSupport::loginAs("100001", "A");
    // Screen, grid or drop-down button, items ("-" a separator; none: no menu opens).
    const std::vector<ScreenFit::TPopupCase> cases = {
        {"TAE3011F", "View1", ""},
        {"TAE301F", "View1", ""},
        {"TAE301F", "View2", ""},
        {"TAE303F", "View1", ""},
        {"TAE303F", "View2", ""},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TAE3[0-2]"), cases);
}

} // namespace
