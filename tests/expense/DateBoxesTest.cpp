// Every date box of the expense screens is the system's date box: typed as before, and
// its calendar opens from Page Down.

#include "tests/support/DateBoxes.h"
#include "tests/support/TestSupport.h"

namespace {

class ExpenseDateBoxesTest : public DbTest
{
};

TEST_F(ExpenseDateBoxesTest, EveryDateBoxOpensItsCalendar)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendars({
        {"TAE370F", {"ac_bldt", "ac_sgdt", "ac_stdt", "M_bldt"}},
        {"TAE368F", {"ac_jidt", "ac_stdt", "ac_bndt"}},
    });
}

} // namespace
