// Every date box of the bus screens is the system's date box: typed as before, and
// its calendar opens from Page Down.

#include "tests/support/DateBoxes.h"
#include "tests/support/TestSupport.h"

namespace {

class BusDateBoxesTest : public DbTest
{
};

TEST_F(BusDateBoxesTest, EveryDateBoxOpensItsCalendar)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendars({
        {"TBS451F", {"ac_ctdt", "ac_stdt", "ac_endt"}},
        {"TBS452F", {"ac_stdt", "ac_endt"}},
        {"TBS453F", {"cg_cgdt"}},
        {"TBS454F", {"ac_stdt", "ac_endt"}},
        {"TBS455F", {"sg_sgdt"}},
        {"TBS456F", {"ac_endt"}},
        {"TBS460F", {"ac_gstdt", "ac_gendt"}}, // its contract period is shown read-only
        {"TBS461F", {"ac_stdt", "ac_endt"}},
        {"TBS463F", {"ac_date"}},
        {"TBS465F", {"ac_stdt", "ac_endt"}},
        {"TBS466F", {"ac_endt", "ac_ovdt"}},
        {"TBS467F", {"ac_endt", "ac_frdt", "ac_todt"}},
        {"TBS468F", {"ac_stdt", "ac_endt", "ac_today"}},
    });
}

} // namespace
