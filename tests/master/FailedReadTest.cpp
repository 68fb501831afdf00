// A master list whose read fails on a dropped connection says so once with the
// connection's text, from its own slot, and lists nothing of the read before; the next read
// lists again.

#include "ClientTestFixture.h"

#include "core/grid/Grid.h"
#include "master/AE3011P.h"
#include "master/AE302P.h"

#include <QComboBox>
#include <functional>
#include <memory>

using namespace ClientTest;

namespace {

// Checks master list reads against a dropped connection from a table of cases: how to build the
// screen, run one read and reach the grid that read fills. The test builds a fresh form for each
// case and hands the read and the row count as callbacks to expectDroppedReadShowsNothing. The
// callbacks take a plain TMsgForm and cast it, so the class in the casts must be the one that make
// builds.
struct TMasterReadCase {
    const char *name;
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> read;
    std::function<TGridView *(TMsgForm &)> grid;
};

QList<TMasterReadCase> masterReadCases()
{
    return {
        {"TAE302F advertisers", [] { return std::make_unique<TAE302F>(); },
         [](TMsgForm &f) { static_cast<TAE302F &>(f).ListAdvertisers(); },
         [](TMsgForm &f) { return static_cast<TAE302F &>(f).View1; }},
        {"TAE302F brands of an advertiser", [] { return std::make_unique<TAE302F>(); },
         [](TMsgForm &f) { static_cast<TAE302F &>(f).ListBrands("A0001"); },
         [](TMsgForm &f) { return static_cast<TAE302F &>(f).View2; }},
        {"TAE3011F client list", [] { return std::make_unique<TAE3011F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TAE3011F &>(f);
             s.ac_kubn->setCurrentText("A.광고주");
             s.QueryClientList();
         },
         [](TMsgForm &f) { return static_cast<TAE3011F &>(f).View1; }},
    };
}

class FailedReadTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        makeClient("A0001", "한빛");
        // The brand belongs to A0001, the client the ListBrands case asks for, so that read has a
        // row to list.
        makeBrand("A0001", "002", "커피");
    }
};

} // namespace

TEST_F(FailedReadTest, AListReadOnADroppedConnectionShowsTheFailureOnceAndNoRows)
{
    for (const TMasterReadCase &c : masterReadCases()) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        TGridView *grid = c.grid(*f);
        TestSupport::expectDroppedReadShowsNothing([&] { c.read(*f); }, [&] { return grid->rowCount(); });
    }
}
