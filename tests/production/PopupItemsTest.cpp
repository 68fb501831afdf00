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
        {"TTR1001F", "View1", ""},
        {"TTR1001F", "View2", ""},
        {"TTR1001F", "View3", ""},
        {"TTR1001F", "View4", ""},
        {"TTR1005F", "View2", ""},
        {"TTR1017F", "View2", ""},
        {"TTR101F", "View1", ""},
        {"TTR102F", "View1", ""},
        {"TTR102F", "View2", ""},
        {"TTR1033F", "View1", "그리드초기화"},
        {"TTR1035F", "View1", "그리드초기화"},
        {"TTR10361F", "View1", ""},
        {"TTR10361F", "View2", ""},
        {"TTR1101F", "View1", ""},
        {"TTR124F", "View1", ""},
        {"TTR130F", "View1", "확정/취소|견적Move|-|Grid초기화"},
        {"TTR130F", "View2", "확정/취소|견적Move|-|Grid초기화"},
        {"TTR130F", "부가처리", "확정/취소|견적Move|-|Grid초기화"},
        {"TTR132F", "View1", "예산서 엑셀 다운|-|Grid초기화"},
        {"TTR132F", "View2", "예산서 엑셀 다운|-|Grid초기화"},
        {"TTR133F", "View1", "견적서 엑셀 다운|-|Grid초기화"},
        {"TTR133F", "View2", "견적서 엑셀 다운|-|Grid초기화"},
        {"TTR136F", "View1", "Grid초기화|ExcelDown"},
        {"TTR137F", "View1", "Grid초기화|ExcelDown"},
        {"TTR190F", "View1", "확정/취소|-|Grid초기화"},
        {"TTR190F", "View2", "확정/취소|-|Grid초기화"},
        {"TTr110F", "View1", "그리드초기화"},
        {"TTr112F", "View1", "그리드초기화"},
        {"TTr120F", "View1", "견적확정|정산Move|청구처리|확인금액정정|-|Grid초기화"},
        {"TTr120F", "View2", "견적확정|정산Move|청구처리|확인금액정정|-|Grid초기화"},
        {"TTr120F", "부가처리", "견적확정|정산Move|청구처리|확인금액정정|-|Grid초기화"},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TT[Rr]"), cases);
}

} // namespace
