// The keys of the master-data screens, pressed as a user presses them: where Enter takes the
// focus, which list Page Down or Down opens, which box F1 ticks.

#include "master/AE301P.h"
#include "master/AE302P.h"
#include "master/AE303P.h"
#include "master/AE311P.h"
#include "master/AE312P.h"
#include "master/StaffMaster.h"
#include "tests/master/StaffFixture.h"
#include "tests/support/KeyCases.h"

using namespace StaffFixture;
using KeyCases::TExpect;

namespace {

// Each entry names the box in which the key is pressed, the key, the effect and the box that shows
// it. The last two can lie apart: F1 in CB_33 ticks CB_44, and F1 in ac_jick ticks ac_stat, while
// Enter in ac_jick just moves there. Entries that expect a list name no second box.
TEST_F(StaffDbTest, ClientMasterEnterMovesOnListsOpenAndF1Ticks)
{
    TAE301F f;
    KeyCases::run(&f, {
                          {"ac_sply", Qt::Key_Return, TExpect::Focus, "ac_gucd"},
                          {"ac_phon", Qt::Key_Return, TExpect::Focus, "ac_faxi"},
                          {"ac_jick", Qt::Key_F1, TExpect::Ticked, "ac_stat"},
                          {"CB_33", Qt::Key_F1, TExpect::Ticked, "CB_44"},
                          {"ac_jick", Qt::Key_Return, TExpect::Focus, "ac_stat"},
                          {"ac_kubn", Qt::Key_PageDown, TExpect::List},
                          {"ac_skubn", Qt::Key_Down, TExpect::List},
                          {"ac_segm", Qt::Key_PageDown, TExpect::List},
                      });
}

// Follows Enter box by box: from the code to the name, and from the name to ac_aenm.
TEST_F(StaffDbTest, BrandScreenEnterLeadsToTheEmployee)
{
    TAE302F f;
    KeyCases::run(&f, {
                          {"ac_brcd", Qt::Key_Return, TExpect::Focus, "ac_brnm"},
                          {"ac_brnm", Qt::Key_Return, TExpect::Focus, "ac_aenm"},
                      });
}

// The first two entries form one chain, from ac_jbum over ac_jnam to ac_jpho; the third starts
// anew in ac_jfax.
TEST_F(StaffDbTest, ContactScreenEnterMovesThroughTheContactFields)
{
    TAE303F f;
    KeyCases::run(&f, {
                          {"ac_jbum", Qt::Key_Return, TExpect::Focus, "ac_jnam"},
                          {"ac_jnam", Qt::Key_Return, TExpect::Focus, "ac_jpho"},
                          {"ac_jfax", Qt::Key_Return, TExpect::Focus, "ac_jmal"},
                      });
}

TEST_F(StaffDbTest, PersonnelMasterCalendarBoxAndOrderBoxesLeadOn)
{
    // The position 01 사원 is saved before the form is built, so it already exists when the form
    // starts. If the save fails, the test stops here.
    ASSERT_TRUE(StaffCodes::save(TStaffCodeKind::Position, QStringLiteral("입력"), QStringLiteral("01"), QStringLiteral("사원")).ok());
    TAE311F f;
    // From CB_YD, both keys lead to ac_thom: F1 ticks it, Enter focuses it.
    KeyCases::run(&f, {
                          {"ac_nmhn", Qt::Key_Return, TExpect::Focus, "ac_nmen"},
                          {"CB_YD", Qt::Key_F1, TExpect::Ticked, "ac_thom"},
                          {"CB_YD", Qt::Key_Return, TExpect::Focus, "ac_thom", true},
                          {"S_sabn", Qt::Key_Return, TExpect::Focus, "Syear"},
                          {"S_name", Qt::Key_F1, TExpect::Ticked, "Syear"},
                          {"ac_jicw", Qt::Key_PageDown, TExpect::List},
                          {"ac_chyg", Qt::Key_Down, TExpect::List},
                      });
}

TEST_F(StaffDbTest, CodeScreenEnterInTheCodeMovesToTheName)
{
    // The form is built on its own here, outside the main window.
    TAE312F f;
    KeyCases::run(&f, {
                          {"code0", Qt::Key_Return, TExpect::Focus, "name0"},
                      });
}

// Opened as a tab of the main window, the client master starts in its search kind, and Enter
// leads to the search text (whose Enter searches).
TEST_F(StaffDbTest, ClientMasterInTheMainWindowStartsInItsSearch)
{
    // The screen is given by class name; the walk starts in ac_skubn and must end in ac_search.
    KeyCases::walk("TAE301F", {{"ac_skubn"}}, "ac_search");
}

} // namespace
