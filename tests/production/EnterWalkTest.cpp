// The job register typed with Enter alone, opened as a tab of the main window: from the
// order class (the month's Enter searches the jobs) through the execution class's list and
// every field to the main window's save button.

#include "core/Main.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/KeyCases.h"

using namespace ProdTest;

namespace {

class ProductionEnterWalkTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeOrderClass("1", U("실행수주"));
        makeExecClass("1", "1", U("일반"));
        makeClient("A0001");
        makeBrand("A0001", "001");
        makeEmployee("100001", U("김담당"));
        makeCode("1", "001", U("TV광고"));
    }
};

TEST_F(ProductionEnterWalkTest, JobFromTheOrderClassToTheSaveButton)
{
    TfrmMain main;
    main.resize(1366, 728);
    KeyCases::walk(main, "TTr110F",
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
