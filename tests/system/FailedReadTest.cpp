// An administration list whose read fails on a dropped connection says so with the
// connection's text, shows none of its rows before, and repaints again: the next read fills
// it and it is shown.

#include "SystemFixture.h"
#include "tests/support/RepeatOutputs.h"

#include "core/grid/Grid.h"
#include "system/AD402P.h"
#include "system/AD413P.h"

#include <functional>
#include <memory>

using namespace SystemFixture;

namespace {

struct TSystemReadCase {
    const char *name;
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> read;
    std::function<TGridView *(TMsgForm &)> grid;
};

QList<TSystemReadCase> systemReadCases()
{
    return {
        {"TAD402F screen registry", [] { return std::make_unique<TAD402F>(); },
         [](TMsgForm &f) { static_cast<TAD402F &>(f).Reload(QString()); },
         [](TMsgForm &f) { return static_cast<TAD402F &>(f).View1; }},
        {"TAD413F staff", [] { return std::make_unique<TAD413F>(); },
         [](TMsgForm &f) { static_cast<TAD413F &>(f).ReloadStaff(); },
         [](TMsgForm &f) { return static_cast<TAD413F &>(f).View1; }},
        {"TAD413F system users", [] { return std::make_unique<TAD413F>(); },
         [](TMsgForm &f) { static_cast<TAD413F &>(f).ReloadUsers(); },
         [](TMsgForm &f) { return static_cast<TAD413F &>(f).View2; }},
    };
}

class FailedReadTest : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        loginAs("100001", "A", true);
        Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME211F', '청약', '2', '211')");
        Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_stdt) VALUES ('100001', '홍길동', '10', '11', '2020-01-01')");
        makeSystemUser("100001");
    }
};

} // namespace

TEST_F(FailedReadTest, AListReadOnADroppedConnectionShowsTheFailureAndNoRowsAndRepaintsAgain)
{
    for (const TSystemReadCase &c : systemReadCases()) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        TGridView *grid = c.grid(*f);
        TestSupport::expectDroppedReadShowsNothing([&] { c.read(*f); }, [&] { return grid->rowCount(); });
        EXPECT_TRUE(grid->updatesEnabled()) << "a grid whose read failed paints no more";
    }
}

// The screen registry after a good read: EXCEL twice, each the rows of the first.
TEST_F(FailedReadTest, ExcelRepeatsTheRowsOfTheFirst)
{
    TestMessages::setDefaultAnswer(true);
    for (const TSystemReadCase &c : systemReadCases()) {
        if (!QString::fromLatin1(c.name).startsWith("TAD402F"))
            continue;
        SCOPED_TRACE(c.name);
        auto f = c.make();
        c.read(*f);
        ASSERT_GT(c.grid(*f)->rowCount(), 0);
        EXPECT_TRUE(TestSupport::outputsRepeat(*f, TestSupport::kExcelOnly));
    }
}
