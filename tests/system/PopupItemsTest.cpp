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
        {"TAD408F", "View1", ""},
        {"TAD417F", "View1", ""},
        {"TAD417F", "View2", ""},
        {"TTR138F", "View1", ""},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^(TAD4|TTR138F)"), cases);
}

} // namespace
