// The header hints of the online lists, as the user sees them: the tool tip over the
// column's header, the screen open as a tab of the main window.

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

} // namespace
