// The online entry screens' keys as pressed, one table per frame (banner, keyword, viral,
// report forms) and the chains of the request and invoice screens' data-kind boxes.

#include "tests/online/OnlineFixture.h"

#include "online/banner/ON261P.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON272P.h"
#include "online/reports/ON281P.h"
#include "online/viral/ON2921P.h"
#include "online/reports/ON296P.h"
#include "tests/support/KeyCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

using namespace OnlineTest;
using KeyCases::TExpect;

namespace {

// Presses keys on six entry and report forms and checks where each key leads. The fixture first
// stores rows for the drop-down lists, then each test builds one form and hands KeyCases::run a
// table naming a widget, a key and the expected outcome: focus on another widget, an opened list,
// or a box ticked or unticked together with the widget that then has the focus. Where the starting
// widget matters, it is checked before the table runs, since the keys move the focus.
class OnlineKeysTest : public BannerTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here. The
        // whole method ends before a test body builds its form, so the rows exist by then.
        BannerTest::SetUp();
        // Every list has something to drop down: kinds of keyword billing, issue methods,
        // viral kinds and areas.
        makeKind("2", "1", "검색 광고");
        makeKind("4", "1", "전자발행");
        makeKind("6", "1", "블로그");
        Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '01', '포털')");
    }
};

// Return and Enter are separate Qt key codes, Enter being the one on the keypad, so both are tried
// for moving on. PageDown and Down are both tried for opening a list.
TEST_F(OnlineKeysTest, BannerFrameMovesOnAndOpensItsLists)
{
    TON261F f;
    KeyCases::run(&f, {
                          {"ac_year", Qt::Key_Return, TExpect::Focus, "ac_mnth"},
                          {"ac_year", Qt::Key_PageDown, TExpect::List},
                          {"ac_mnth", Qt::Key_Down, TExpect::List},
                          {"ac_desc", Qt::Key_Enter, TExpect::Focus, "ac_aenm"},
                      });
}

TEST_F(OnlineKeysTest, KeywordFrameOpensEveryListAndStartsOnTheYear)
{
    TON269F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_bmyy");
    KeyCases::run(&f, {
                          {"ac_bmyy", Qt::Key_Return, TExpect::Focus, "ac_bmmm"},
                          {"ac_bmyy", Qt::Key_PageDown, TExpect::List},
                          {"ac_bmmm", Qt::Key_Down, TExpect::List},
                          {"ac_kubn", Qt::Key_PageDown, TExpect::List},
                          {"ac_blku", Qt::Key_Down, TExpect::List},
                      });
}

TEST_F(OnlineKeysTest, ViralProjectMovesOnAndOpensItsLists)
{
    TON2921F f;
    KeyCases::run(&f, {
                          {"ac_bmyy", Qt::Key_Return, TExpect::Focus, "ac_bmmm"},
                          {"ac_bmyy", Qt::Key_Down, TExpect::List},
                          {"ac_kubn", Qt::Key_PageDown, TExpect::List},
                          {"ac_ygyk", Qt::Key_Down, TExpect::List},
                      });
}

// F1 flips the box and goes on to searchBTN whether it ends ticked or unticked, unlike the
// data-kind boxes in the tests below.
TEST_F(OnlineKeysTest, ReportFormsOpenThePeriodListsAndTheirBoxesToggleWithF1)
{
    TON281F f;
    KeyCases::run(&f, {
                          {"ac_styy", Qt::Key_Return, TExpect::Focus, "ac_stmm"},
                          {"ac_styy", Qt::Key_PageDown, TExpect::List},
                          {"ac_enmm", Qt::Key_Down, TExpect::List},
                          {"CB1", Qt::Key_F1, TExpect::Ticked, "searchBTN"},
                          {"CB1", Qt::Key_F1, TExpect::Unticked, "searchBTN", true},
                      });
}

// A ticked box leads to the year, an unticked one to the next box. Return keeps the state: CB_613
// goes to ac_bmyy when ticked and to CB_620 when not. F1 flips it, and unticking CB_620 leaves the
// focus there.
TEST_F(OnlineKeysTest, RequestDocumentsDataKindsLeadToTheYear)
{
    TON272F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "CB_610");
    KeyCases::run(&f, {
                          {"CB_610", Qt::Key_F1, TExpect::Ticked, "ac_bmyy"},
                          {"CB_613", Qt::Key_Return, TExpect::Ticked, "ac_bmyy", true},
                          {"CB_620", Qt::Key_F1, TExpect::Unticked, "CB_620", true},
                          {"CB_613", Qt::Key_Return, TExpect::Unticked, "CB_620"},
                          {"ac_bmyy", Qt::Key_PageDown, TExpect::List},
                      });
}

// The same rule with two boxes and another target: Return on an unticked CB_610 goes to CB_620,
// while either box, once ticked, leads to ac_styy.
TEST_F(OnlineKeysTest, InvoiceQueryDataKindsLeadToTheStartYear)
{
    TON296F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "CB_610");
    KeyCases::run(&f, {
                          {"CB_610", Qt::Key_F1, TExpect::Ticked, "ac_styy"},
                          {"CB_620", Qt::Key_Return, TExpect::Ticked, "ac_styy", true},
                          {"CB_610", Qt::Key_Return, TExpect::Unticked, "CB_620"},
                          {"ac_styy", Qt::Key_Down, TExpect::List},
                          {"ac_blku", Qt::Key_PageDown, TExpect::List},
                      });
}

} // namespace
