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
        {"TBS452F", "View1", ""},
        {"TBS456F", "View1", ""},
        {"TBS457F", "View2", ""},
        {"TBS458F", "View2", ""},
        {"TBS459F", "View2", ""},
        {"TBS460F", "View1", ""},
        {"TBS462F", "View1", ""},
        {"TBS465F", "View1", ""},
        {"TBS466F", "View1", ""},
        {"TBS468F", "View3", ""},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TBS"), cases);
}

} // namespace
