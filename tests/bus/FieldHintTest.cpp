// The hints of the bus screens' boxes, tick boxes and buttons as the user sees them: the tool
// tip over them, or the greyed text of an empty box, the screen open as a tab of the main window.

#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class BusFieldHintTest : public DbTest
{
};

TEST_F(BusFieldHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TBS451F", "ac_dhmt", "대행처에 주는 금액"},
        {"TBS451F", "CB_ctpr", "수정시 게첨내용의 계약기간도 같이 수정합니다"},
        {"TBS451F", "BillBtn", "일괄청구부분으로 넘어갑니다"},
        {"TBS451F", "CtokBtn", "확정처리하면 수정,삭제가 안됩니다"},
        {"TBS451F", "AdokBtn", "종료처리하면 광고게재 부분에서 보이지 않습니다"},
        {"TBS452F", "ac_cgday", "값이 있으면 청구일이 해당 일자가 됩니다"},
        {"TBS453F", "일괄청구", "청구확정이면 일괄청구 불가"},
        {"TBS453F", "청구확인", "청구상태를 OK/NO로 합니다"},
        {"TBS453F", "청구확정", "청구확정되면 수정,삭제,청구 할  수없습니다."},
        {"TBS456F", "ac_endt", "중지처리 시에만 입력됩니다"},
        {"TBS460F", "ac_bs01", "번호 입력 후 Enter면 아래 그리드에서 해당번호 버스로 이동합니다"},
        {"TBS466F", "CB_guje", "운수회사별에서 게재종료일이 있는것"},
        {"TBS466F", "CB_adok", "체크 시 광고종료 처리한 것을 포함 합니다."},
        {"TBS466F", "CB_empty", "빈 노선을 조회 합니다. 게재한,광고종료포함,게재현황등은 무시됩니다"},
        {"TBS466F", "CB_over", "체크 시 해당날자와  같거나 큰 게재현황을 조회 합니다"},
        {"TBS467F", "CB_stat", "두 종료일을 비교하여 조회 합니다"},
        {"TBS467F", "ac_frdt", "광고게첨 시작일"},
        {"TBS467F", "ac_todt", "광고게첨 종료일"},
        {"TBS467F", "조회", "종료일에 광고가 종료되는 버스를 조회 합니다"},
        {"TBS468F", "ac_today", "게첨현황조회시 참조하는 날짜"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
