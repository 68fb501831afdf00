// The banner entry screens typed with Enter alone, opened as tabs of the main window: from
// the first focus through the chain to the main window's save button, or to the entry of the
// chosen project.

#include "core/Main.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/KeyCases.h"

using namespace OnlineTest;

namespace {

class OnlineEnterWalkTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("100001", "A", "김담당");
        makeClient("A0001", "한빛제과");
        makeEmployee("100001", "김담당", "B1", "T1");
        makeTeam("B1", "T1", "영업1팀");
        Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', :p_n)", {{":p_n", "초코칩"}});
        makeProject(kPrno);
    }
};

TEST_F(OnlineEnterWalkTest, ProjectFromTheYearToTheSaveButton)
{
    KeyCases::walk("TON261F",
                   {{"ac_year", "2026"},
                    {"ac_mnth", "01"},
                    {"ac_ilno"},
                    {"ac_clcd", "A0001"},
                    {"ac_clnm"},
                    {"ac_brcd", "001"},
                    {"ac_brnm"},
                    {"ac_desc", "봄 배너"},
                    {"ac_aenm", "김담당"},
                    {"ac_innm"},
                    {"ac_indt", "2026-01-05"}});
}

TEST_F(OnlineEnterWalkTest, BillingFromTheAdvertiserThroughTheProjectNumberToItsEntry)
{
    KeyCases::walk("TON262F",
                   {{"ac_clcd", "A0001"}, {"ac_clnm"}, {"ac_prku"}, {"ac_pryy", "2026"}, {"ac_prmm", "01"}, {"ac_prno", "001"}},
                   "ac_bmyy");
}

} // namespace
