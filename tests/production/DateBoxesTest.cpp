// Every date box of the production screens is the system's date box: typed as before, and
// its calendar opens from Page Down.

#include "tests/support/DateBoxes.h"
#include "tests/support/TestSupport.h"

namespace {

class ProductionDateBoxesTest : public DbTest
{
};

TEST_F(ProductionDateBoxesTest, EveryDateBoxOpensItsCalendar)
{
    TestSupport::loginAs("100001", "A");
    DateBoxes::expectCalendars({
        {"TTr110F", {"ac_ordt", "ac_yydt", "ac_oadt"}},
        {"TTr112F", {"ac_ondt"}},
        {"TTr120F", {"ac_mddt"}}, // the billing date is shown read-only
        {"TTR121F", {"ac_printdt"}},
        {"TTR124F", {"ac_cgdt"}},
        {"TTR130F", {"ac_mddt"}},
        {"TTR133F", {"ac_mddt"}},
        {"TTr140F", {"ac_jsdt", "ga_mjdt", "ga_yydt", "ac_jbdt"}},
        {"TTR141F", {"ac_prdt"}},
        {"TTr160F", {"ac_cldt"}},
        {"TTR161F", {"ac_jsdt"}}, // the payment date is shown read-only
        {"TTR170F", {"ac_cldt", "ac_gidt", "ac_sgdt"}},
        {"TTR190F", {"ac_date"}},
        {"TTR1035F", {"ac_stdt", "ac_endt", "ac_bldt"}},
    });
}

} // namespace
