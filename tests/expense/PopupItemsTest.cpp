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
        {"TAE361F", "View1", ""},
        {"TAE362F", "View1", ""},
        {"TAE362F", "View2", ""},
        {"TAE363F", "View1", ""},
        {"TAE363F", "View2", ""},
        {"TAE363F", "View3", ""},
        {"TAE3641F", "View1", ""},
        {"TAE3641F", "View2", ""},
        {"TAE3641F", "View3", ""},
        {"TAE370F", "View2", "년월변경|부서변경|-|Grid초기화"},
        {"TAE370F", "부가처리", "년월변경|부서변경|-|Grid초기화"},
        {"TAE371F", "View1", ""},
        {"TAE397F", "View1", "Grid초기화|ExcelDown"},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TAE3[6-9]"), cases);
}

} // namespace
