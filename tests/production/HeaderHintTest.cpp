// The hints of the production screens as the user sees them: the tool tip over a column's
// header, over a box or a button, or the greyed text of an empty box, the screen open as a tab.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/ScreenFit.h"

using namespace ProdTest;

namespace {

// Adds nothing to ProdDbTest; it gives the two hint tests their own group name on the shared
// set-up.
class ProductionHeaderHintTest : public ProdDbTest
{
};

// Works in two steps: the table of expected tips is checked through the main window, then one
// column outside the table is checked for having no tip at all.
TEST_F(ProductionHeaderHintTest, HintsShowAsToolTipsOverTheirHeaders)
{
    // The login comes before the main window is built, so the window and the screens opened in it
    // find a user in place.
    TestSupport::loginAs("100001", "A");
    // A row holds screen, grid, column and expected tip. The names are plain strings, so a renamed
    // grid or column still compiles and shows up when the test runs. Two columns may share a text,
    // as AMNT and GIMT of TTr142F do.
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
        {"TTR1036F", "View1", "GSDT", "목적물수령일 + 9일"},
    };
    // Stays in scope to the end of the test, because the TTr120F fetched after the table check is
    // still used for the last expectation.
    TfrmMain main;
    ScreenFit::prepare(main);
    ScreenFit::expectHeaderHints(main, cases);
    // A header without a hint shows none.
    auto *jobs = TLoad::xGetForm("TTr120F")->findChild<TGridView *>("View2");
    // JOBNO shares View2 with four hinted columns, so a tip left over from HWAK or WAN would fail
    // here. In Qt a null QString equals an empty one, so either counts as no tip.
    EXPECT_EQ(ScreenFit::headerTip(jobs, "JOBNO"), QString());
}

// The hints of boxes, tick boxes and buttons: the tool tip over them, or the greyed text of an
// empty box.
TEST_F(ProductionHeaderHintTest, FieldHintsShowOverTheirBoxesAndButtons)
{
    TestSupport::loginAs("100001", "A");
    // A row holds screen, object name and text. Some object names are Korean, as 청구저장 is, and must
    // stay as spelled. Spaces and line breaks belong to the expected text: mjdtBTN begins with a
    // space and ac_jsdt holds a \r\n.
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TTr110F", "ac_szcd", "QQQ입력 후 Enter면 직접 규격명을 기록 할 수 있습니다"},
        {"TTr110F", "ac_oadt", "온에어/출고일"},
        {"TTr112F", "cxButton1", "이미지를 조회 합니다"},
        {"TTr112F", "ImgSAVE", "이미지를 저장 합니다"},
        {"TTr112F", "ImageDEL", "이미지를 삭제 합니다"},
        {"TTr120F", "ac_tpcd", "T는 전체조회"},
        {"TTr120F", "CB_autoIn", "체크시 견적서 입력하면 정산서로 같이 입력됩니다."},
        {"TTr120F", "CB_susuNo", "체크하면 수수료 절사를 안합니다."},
        {"TTr120F", "CB_only", "항목코드에서 수수료를 직접 입력,수정 할 수 있습니다."},
        {"TTr120F", "CB3", "체크하면 출력물에 (가) 라고 표시됨"},
        {"TTr120F", "CB7", "체크하면 청구를 하지 못합니다"},
        {"TTr120F", "ac_hmcd", "코드"},
        {"TTr120F", "ac_desc", "견적내용"},
        {"TTr120F", "FE1", "체크하면 해당항목은 수수료를 받지 않습니다"},
        {"TTr120F", "ac_susu", "수수료 대상 항목은 2000~8999까지 입니다"},
        {"TTR130F", "청구저장", "해당 잡넘버의 예상청구금액을 저장 합니다"},
        {"TTR130F", "ac_hmcd", "코드"},
        {"TTR130F", "ac_wjcd", "코드"},
        {"TTR130F", "ac_desc", "견적내용"},
        {"TTr140F", "ac_hmcd", "코드"},
        {"TTr140F", "ac_desc", "정산내용"},
        {"TTr140F", "ga_mjdt", "목적물수령일은 하도급계약서에 사용, 시사일(+1, 검수완료일(+9)에 사용됩니다"},
        {"TTr140F", "ga_yydt", "용역계약일은 하도급계약서에 사용됩니다"},
        {"TTr140F", "ac_jsdt", "정산완료일은 해당 Job의 최종 완료(마감)을 의미 합니다.\r\n완료후 입력,수정,삭제가 안됩니다"},
        {"TTr140F", "mjdtBTN", " 하도급계약서에 필요합니다"},
        {"TTR141F", "CB_clcd", "체크하면 거래처가 있는 데이터만 출력 합니다"},
        {"TTr142F", "ac_tpcd", "T는 전체조회"},
        {"TTr160F", "ac_wjnm", "직원성명"},
        {"TTr160F", "ac_wjcd", "사번"},
        {"TTr160F", "ac_neyg", "가지급내용"},
        {"TTR161F", "ac_hmnm", "항목명"},
        {"TTR161F", "ac_neyg", "내용"},
        {"TTR161F", "ac_jsdt", "정산일이지만 실제 지급한 날짜를 기록합니다."},
        {"TTR161F", "CB1", "Check되면 정산일이 계산서날짜가 됩니다."},
        {"TTR161F", "CB_deposit", "잔액을 회사에 입급 할 때 체크 합니다"},
        {"TTR170F", "ac_hmnm", "항목명"},
        {"TTR170F", "ac_neyg", "내용"},
        {"TTR190F", "ac_wjnm", "사용처이름"},
        {"TTR190F", "ac_desc", "진행비내용"},
        {"TTR190F", "ac_cdno", "0000-0000-0000-0000"},
        {"TTR1002F", "ac_selt", "3번은 정산서의 작성일 기준입니다"},
        {"TTR1002F", "CB_kulje", "체크하고 출력하면 결재란이 표시됩니다"},
        {"TTR1035F", "ac_bldt", "작성일이 있으면 이 날짜를 적용 합니다. 없으면 청구일을 적용 합니다"},
        {"TTR1035F", "ac_pmok", "품목이 있으면 이것을 적용 합니다"},
        {"TTR1035F", "ac_bigo", "비고가 있으면 이것을 적용 합니다"},
        {"TTR1035F", "OpenBtn", "전자세금계산서 업로드용 엑셀파일 원본을 선택 합니다"},
        {"TTR1036F", "CB_cont", "체크하고 Grid 더블클릭 하면 계약변경내용을 작성 할 수 있습니다"},
    };
    // Takes the table alone, unlike expectHeaderHints(), so this test builds no main window of its
    // own.
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
