// The hints of the master screens' boxes, tick boxes and buttons as the user sees them: the tool
// tip over them, or the greyed text of an empty box, the screen open as a tab of the main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class MasterFieldHintTest : public DbTest
{
};

TEST_F(MasterFieldHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TAE301F", "ac_aenm", "대행사담당자"},
        {"TAE301F", "ac_sgnm", "거래처 세금계산서 담당"},
        {"TAE301F", "ac_sgpo", "거래처 세금계산서 담당"},
        {"TAE301F", "ac_work", "제 2의 주소를 입력합니다. 참고용입니다"},
        {"TAE311F", "거래처 Table에 등록(경비관리 사용시 체크)", "체크하고 입력하면 적용 됩니다"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
