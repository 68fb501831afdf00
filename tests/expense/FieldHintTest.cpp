// The hints of the expense screens' boxes, tick boxes and buttons as the user sees them: the tool
// tip over them, or the greyed text of an empty box, the screen open as a tab of the main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class ExpenseFieldHintTest : public DbTest
{
};

TEST_F(ExpenseFieldHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TAE397F", "부서변경", "담당 팀을 변경 합니다"},
        {"TAE397F", "사원변경", "담당자 사번을 변경 합니다"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
