// The header hints of the production lists, as the user sees them: the tool tip over the
// column's header, the screen open as a tab of the main window.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/ScreenFit.h"

using namespace ProdTest;

namespace {

class ProductionHeaderHintTest : public ProdDbTest
{
};

TEST_F(ProductionHeaderHintTest, HintsShowAsToolTipsOverTheirHeaders)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::THintCase> cases = {
        {"TTr120F", "View2", "HWAK", "견적확정여부"},
        {"TTr120F", "View2", "CHNG", "청구여부"},
        {"TTr120F", "View2", "CGCNT", "청구 횟수(2016.06 이후)"},
        {"TTr120F", "View2", "WAN", "정산완료여부"},
        {"TTR161F", "View1", "JSMT", "정산금액+부가세+원천세는 0"},
        {"TTR161F", "View1", "DIFFER", "가지급액 - 정산금액"},
        {"TTR161F", "View3", "JSDT", "정산일이지만 실제 지급한 날짜"},
        {"TTR170F", "View3", "GIDT", "목적물수령일 or 지급만기일"},
        {"TTR170F", "View3", "DUEDT", "직불금일때 목적물수령일+설정일, 선급금일때 지금만기일"},
        {"TTr142F", "View1", "AMNT", "거래처 합산금액"},
        {"TTr142F", "View1", "GIMT", "거래처 합산금액"},
        {"TTR1031F", "View1", "JYMD", "정산관리의 작성일"},
        {"TTR1031F", "View1", "JSDT", "정산관리의 완료처리일"},
    };
    TfrmMain main;
    ScreenFit::prepare(main);
    ScreenFit::expectHeaderHints(main, cases);
    // A header without a hint shows none.
    auto *jobs = TLoad::xGetForm("TTr120F")->findChild<TGridView *>("View2");
    EXPECT_EQ(ScreenFit::headerTip(jobs, "JOBNO"), QString());
}

} // namespace
