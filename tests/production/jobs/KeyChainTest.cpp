// The production entry screens' keys as pressed: the line editors' job boxes, the job
// register's order class and its chain walked in the main window, and the code screen's stop boxes.

#include "production/jobs/TR101P.h"
#include "production/jobs/Tr110P.h"
#include "production/estimate/Tr120P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/KeyCases.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace ProdTest;
using KeyCases::TExpect;

namespace {

// Presses keys in the production entry forms and checks where the focus goes, which lists open and
// how a check box changes. KeyCases::run takes a table whose rows name a field, a key and the
// expected effect; KeyCases::walk instead follows one chain of fields through the main window.
// SetUp supplies one job type, one order class and one execution class for the lists to show.
class ProductionKeysTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeOrderClass("1", U("실행수주"));
        makeExecClass("1", "1", U("일반"));
    }
};

TEST_F(ProductionKeysTest, LineEditorJobBoxesMoveOnAndOpenTheirLists)
{
    TTr120F f;
    // Both Enter keys are covered, Key_Return on the main block and Key_Enter on the keypad, and
    // so are both keys that open a list, Down and PageDown.
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_year"},
                          {"ac_year", Qt::Key_Enter, TExpect::Focus, "ac_mnth"},
                          {"ac_tpcd", Qt::Key_PageDown, TExpect::List},
                          {"ac_year", Qt::Key_Down, TExpect::List},
                          {"ac_mnth", Qt::Key_PageDown, TExpect::List},
                          {"ac_desc", Qt::Key_Return, TExpect::Focus, "ac_srng"},
                      });
}

TEST_F(ProductionKeysTest, JobRegisterOrderClassOpensTheExecutionClassList)
{
    TTr110F f;
    // The focus on opening is checked before the table runs, because its key presses move the
    // focus.
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_tpcd");
    // The Return in ac_jjak has to stay the last row: the checks below look at the list that this
    // key press leaves open.
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_year"},
                          {"ac_year", Qt::Key_Return, TExpect::Focus, "ac_mnth"},
                          {"ac_tpcd", Qt::Key_Down, TExpect::List},
                          {"ac_jjak", Qt::Key_PageDown, TExpect::List},
                          {"ac_jjak", Qt::Key_Return, TExpect::Focus, "ac_jskb"},
                      });
    EXPECT_TRUE(f.ac_jskb->view()->isVisible()) << "Enter in the order class opens the execution classes";
    // An open but empty list would pass the visibility check, so the rows are counted too.
    EXPECT_GT(f.ac_jskb->count(), 0);
}

TEST_F(ProductionKeysTest, CodeScreenStopBoxToggleWithF1AndNamesMoveOn)
{
    TTR101F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_tpcd");
    // F1 is tried in both directions on the same box, once expecting it ticked and once unticked,
    // so a key that could only set the box would fail.
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_tpnm"},
                          {"ac_tpnm", Qt::Key_Return, TExpect::Focus, "ac_sort"},
                          {"ac_stat", Qt::Key_F1, TExpect::Ticked, "ac_stat"},
                          {"ac_stat", Qt::Key_F1, TExpect::Unticked, "ac_stat", true},
                      });
}

// Opened as a tab of the main window: from the order class (the month's Enter searches the
// jobs) through the execution class's list and every field to the main window's save button.
TEST_F(ProductionKeysTest, JobRegisterWalksFromTheOrderClassToTheSaveButton)
{
    // The client, brand, employee and code made here match what the walk types: A0001, 001, 김담당
    // and 001. One employee serves all five name fields.
    makeClient("A0001");
    makeBrand("A0001", "001");
    makeEmployee("100001", U("김담당"));
    makeCode("1", "001", U("TV광고"));
    // Each entry is a field in the order the focus must reach it, with the text typed there; the
    // first two entries type nothing. A field added to the form's chain has to be added here at
    // the same place. No size code QQQ is seeded, and the size name is typed by hand in the field
    // after it.
    KeyCases::walk("TTr110F",
                   {{"ac_jjak"},
                    {"ac_jskb"},
                    {"ac_clcd", "A0001"},
                    {"ac_brcd", "001"},
                    {"ac_sjnm", "봄 소재"},
                    {"ac_desc", "봄 광고 제작"},
                    {"ac_jbcd", "001"},
                    {"ac_szcd", "QQQ"},
                    {"ac_sznm", "15초"},
                    {"ac_aenm", "김담당"},
                    {"ac_crnm", "김담당"},
                    {"ac_pdnm", "김담당"},
                    {"ac_atnm", "김담당"},
                    {"ac_ctnm", "김담당"},
                    {"ac_yydt", "2026-01-10"},
                    {"ac_oadt", "2026-02-01"}},
                   "BtnSave", true);
}

} // namespace
