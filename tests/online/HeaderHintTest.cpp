// The hints of the online screens as the user sees them: the tool tip over a column's header,
// over a box or a button, or the greyed text of an empty box, the screen open as a tab.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ScreenFit.h"



namespace {

class OnlineHeaderHintTest : public DbTest
{
};

TEST_F(OnlineHeaderHintTest, HintsShowAsToolTipsOverTheirHeaders)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::THintCase> cases = {
        {"TON262F", "View2", "CNT", "청구 Count"},
        {"TON263F", "View2", "CNT", "청구와 지급을 합한 Count"},
        {"TON264F", "View2", "CNT", "정산내역 Count"},
        {"TON281F", "View1", "CHMT", "참고용"},
        {"TON282F", "View1", "CHMT", "참고용 입니다"},
        {"TON272F", "View1", "JIGP", "청구는 해당사항 없음"},
    };
    TfrmMain main;
    ScreenFit::prepare(main);
    ScreenFit::expectHeaderHints(main, cases);
    // A header without a hint shows none.
    auto *list = TLoad::xGetForm("TON272F")->findChild<TGridView *>("View1");
    EXPECT_EQ(ScreenFit::headerTip(list, "CUNG"), QString());
}

// The hints of boxes, tick boxes and buttons: the tool tip over them, or the greyed text of an
// empty box.
TEST_F(OnlineHeaderHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TON261F", "마감처리", "마감일만 처리 합니다"},
        {"TON262F", "ac_bknm", "거래처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"},
        {"TON262F", "ac_susu", "정산금액에 대한 수수료 입니다"},
        {"TON262F", "ac_sett", "정산금액이 0 이면 9가 저장됨"},
        {"TON264F", "ac_bknm", "정산처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"},
        {"TON264F", "ac_susu", "정산금액에 대한 수수료 입니다"},
        {"TON264F", "ac_sett", "수수료금액이 없으며 현금불가"},
        {"TON265F", "ac_sett", "지급액이 없으면 9번이 저장됨"},
        {"TON267F", "ac_bknm", "거래처를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"},
        {"TON2916F", "CB_all", "Check하고 [조회]버튼 클릭하면 아래 그리드에 전체가 조회 됩니다."},
        {"TON269F", "ac_gjcd", "팝업창을 이용해 불러 옵니다"},
        {"TON270F", "ac_bknm", "매체사를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"},
        {"TON270F", "ac_bklm", "매체사를 선택하면 은행명,예금주,계좌번호를 불러 옵니다"},
        {"TON272F", "CB_sucg", "수수료청구양식으로 출력 합니다"},
        {"TON272F", "jcok", "청구처리한 상태로 한다"},
        {"TON272F", "jcno", "청구 취소 상태로 한다"},
        {"TON274F", "ac_desc", "내용"},
        {"TON275F", "CB1", "현재월부터 일년전까지"},
        {"TON2912F", "CB1", "배너,키워드만 적용됨"},
        {"TON2915F", "CB1", "배너,키워드만 적용됨"},
        {"TON2921F", "부가처리", "마감, 복사이동,그리드초기화"},
        {"TON2921F", "ac_stdt", "키워드 시작일"},
        {"TON2921F", "ac_susu", "견적 - 대견적"},
        {"TON2921F", "ac_dsdt", "대대행 시작일"},
        {"TON2923F", "조회", "대행처가 있는 것만 조회 합니다"},
        {"TON2923F", "Check 처리", "Grid에 Check한 것을 처리 합니다"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
