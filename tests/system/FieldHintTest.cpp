// The hints of the system screens' boxes, tick boxes and buttons as the user sees them: the tool
// tip over them, or the greyed text of an empty box, the screen open as a tab of the main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class SystemFieldHintTest : public DbTest
{
};

TEST_F(SystemFieldHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TAD403F", "AllExec", "해당 폼의 권한이 있는 모든직원에 적용"},
        {"TAD403F", "MenuExec", "해당 폼의 메뉴권한(제작,매체,인사등에 Check된)이 있는 직원 모두에게  적용"},
        {"TAD403F", "DeleteAll", "해당 폼의 권한을 모두 삭제함"},
        {"TAD419F", "ac_path", "서버컴퓨터에서의 경로"},
        {"TAD420F", "ac_ip", "Web Server의 SetUp File경로를 기록해 주세요"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
