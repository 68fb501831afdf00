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
        {"TON268F", "View0", ""},
        {"TON268F", "View1", ""},
        {"TON268F", "View2", ""},
        {"TON268F", "View3", ""},
        {"TON268F", "View4", ""},
        {"TON268F", "View5", ""},
        {"TON269F", "View1", "Grid초기화|복사이동"},
        {"TON269F", "부가처리", "Grid초기화|복사이동"},
        {"TON270F", "View1", "Grid초기화|복사이동"},
        {"TON271F", "View1", "Grid초기화|복사이동"},
        {"TON271F", "부가처리", "Grid초기화|복사이동"},
        {"TON2711F", "View1", ""},
        {"TON275F", "View1", ""},
        {"TON275F", "View2", ""},
        {"TON276F", "View01", ""},
        {"TON276F", "View1", ""},
        {"TON276F", "View2", ""},
        {"TON276F", "View3", ""},
        {"TON276F", "View4", ""},
        {"TON276F", "View5", ""},
        {"TON276F", "View6", ""},
        {"TON276F", "View7", ""},
        {"TON2919F", "View1", "Grid초기화|ExcelDown"},
        {"TON2921F", "View1", "마감처리|복사이동|Grid초기화"},
        {"TON2921F", "View2", "마감처리|복사이동|Grid초기화"},
        {"TON2921F", "부가처리", "마감처리|복사이동|Grid초기화"},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TON"), cases);
}

} // namespace
