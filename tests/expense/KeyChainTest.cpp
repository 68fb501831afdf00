// The expense screens' keys as pressed: the voucher entry's kind tick, item and lists, the item
// screen's period list and stop box, and the card register's box for every user.

#include "tests/expense/ExpenseFixture.h"

#include "expense/AE362P.h"
#include "expense/AE368P.h"
#include "expense/AE370P.h"
#include "tests/support/KeyCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

using namespace ExpenseFixture;
using KeyCases::TExpect;

namespace {

class ExpenseKeysTest : public ExpenseDbTest
{
};

TEST_F(ExpenseKeysTest, VoucherEntryKindTickLeadsToTheYearTheItemToTheEvidenceAndTheListsDropDown)
{
    TAE370F f;
    f.resize(1280, 760);
    KeyCases::run(&f, {
                          {"CB_Kung", Qt::Key_Return, TExpect::Ticked, "ac_year", true},
                          {"CB_Kung", Qt::Key_F1, TExpect::Ticked, "ac_year"},       // F1 ticks it
                          {"CB_Kung", Qt::Key_F1, TExpect::Ticked, "ac_year", true}, // and never unticks
                          {"ac_year", Qt::Key_PageDown, TExpect::List},
                          {"ac_mnth", Qt::Key_Down, TExpect::List},
                          {"ac_jubn", Qt::Key_PageDown, TExpect::List},
                          {"ac_year", Qt::Key_Return, TExpect::Focus, "ac_mnth"},
                          {"ac_mnth", Qt::Key_Return, TExpect::Focus, "ac_bldt"}, // a new voucher: today's date next
                          {"ac_hmcd", Qt::Key_Return, TExpect::Focus, "ac_jubn"}, // the item leads to the evidence
                      });
    EXPECT_EQ(f.ac_bldt->text(), QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(ExpenseKeysTest, ItemScreenPeriodDropsDownAndTheStopBoxTogglesWithF1)
{
    TAE362F f;
    KeyCases::run(&f, {
                          {"ac_term", Qt::Key_PageDown, TExpect::List},
                          {"ac_term", Qt::Key_Down, TExpect::List},
                          {"ac_stat", Qt::Key_F1, TExpect::Ticked},
                          {"ac_stat", Qt::Key_F1, TExpect::Unticked, nullptr, true},
                      });
}

TEST_F(ExpenseKeysTest, CardForEveryUserTogglesWithF1AndAnUntickedBoxMovesOn)
{
    TAE368F f;
    KeyCases::run(&f, {
                          {"ac_alll", Qt::Key_F1, TExpect::Ticked},
                          {"ac_alll", Qt::Key_F1, TExpect::Unticked, "ac_alll", true},
                          {"ac_alll", Qt::Key_Return, TExpect::Unticked, "ac_neyg"},
                      });
}

// Opened as a tab of the main window, a voucher's header typed with Enter alone from the kind
// tick to the item (whose choice opens the content fields of its kind).
TEST_F(ExpenseKeysTest, VoucherEntryWalksFromTheKindTickToTheItem)
{
    makeEmployee("100001", "B1", "T1", "김담당");
    makeItem("1101", "여비교통비");
    KeyCases::walk("TAE370F", {{"CB_Kung"}, {"ac_year"}, {"ac_mnth"}, {"ac_bldt"}, {"ac_aenm", "김담당"}, {"ac_accd", "1101"}},
                   "ac_hmcd");
}

} // namespace
