// A bus list whose read fails on a dropped connection says so with the connection's text
// and shows nothing of the rows it held before, nor lines of the contract they belonged to;
// the next search reads again.

#include "BusFixture.h"

#include "bus/BS451P.h"
#include "bus/BS453P.h"
#include "bus/BS454P.h"
#include "bus/BS455P.h"
#include "bus/BS462P.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <functional>
#include <memory>

using namespace BusTest;

namespace {

// Picks January to December 2015, which takes in the 2015-01 contract that SetUp inserts. Screens
// derived from the search class pass themselves; TBS462F passes its search member.
void typePeriod(BusUi::TContractSearch &s)
{
    s.ac_styy->setCurrentText("2015");
    s.ac_stmm->setCurrentText("01");
    s.ac_enyy->setCurrentText("2015");
    s.ac_enmm->setCurrentText("12");
}

// A screen, its read as the user starts it (after what comes before it), and the grids
// that read fills, the first of them with rows.
struct TBusReadCase {
    const char *name;
    // All callbacks of a case must agree on the screen type built here: they cast the form down
    // with static_cast, which checks nothing at run time.
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> read;
    std::function<QList<TGridView *>(TMsgForm &)> grids;
    // Declared last but run first. The empty default lets a case whose read needs no earlier list
    // leave it out.
    std::function<void(TMsgForm &)> before = [](TMsgForm &) {};
};

template <class F>
TBusReadCase contractList(const char *name)
{
    return {name, [] { return std::make_unique<F>(); },
            [](TMsgForm &f) {
                auto &s = static_cast<F &>(f);
                typePeriod(s);
                s.SearchContracts();
            },
            [](TMsgForm &f) { return QList<TGridView *>{static_cast<F &>(f).View1}; }};
}

// The lines of the contract clicked in the list searched before.
template <class F>
TBusReadCase contractLines(const char *name, std::function<QList<TGridView *>(F &)> lines,
                           std::function<void(F &)> search = [](F &s) { s.SearchContracts(); })
{
    // The lambdas outlive this call, so lines and search are captured by copy.
    return {name, [] { return std::make_unique<F>(); },
            [](TMsgForm &f) {
                auto &s = static_cast<F &>(f);
                // View1 was filled by the search beforehand and is not read again here, so the
                // same row is clicked before and after the drop.
                s.View1CellClick(s.View1->locate({"BS_ILNO"}, {"001"}));
            },
            [lines](TMsgForm &f) { return lines(static_cast<F &>(f)); },
            [search](TMsgForm &f) {
                auto &s = static_cast<F &>(f);
                typePeriod(s);
                search(s);
            }};
}

QList<TBusReadCase> busReadCases()
{
    return {
        {"TBS451F contracts of a month", [] { return std::make_unique<TBS451F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TBS451F &>(f);
             s.ac_year->setCurrentText("2015");
             s.ac_mnth->setCurrentText("01");
             s.SearchContracts(QStringLiteral("Month"));
         },
         [](TMsgForm &f) { return QList<TGridView *>{static_cast<TBS451F &>(f).View1}; }},
        contractList<TBS453F>("TBS453F contracts"),
        contractList<TBS454F>("TBS454F contracts"),
        {"TBS455F contracts", [] { return std::make_unique<TBS455F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TBS455F &>(f);
             typePeriod(s);
             s.ShowContracts();
         },
         [](TMsgForm &f) { return QList<TGridView *>{static_cast<TBS455F &>(f).View1}; }},
        contractLines<TBS453F>("TBS453F billing lines", [](TBS453F &s) { return QList<TGridView *>{s.View2}; }),
        contractLines<TBS455F>("TBS455F billing lines and collections",
                               [](TBS455F &s) { return QList<TGridView *>{s.View3, s.View2}; },
                               [](TBS455F &s) { s.ShowContracts(); }),
        {"TBS462F billing lines and postings", [] { return std::make_unique<TBS462F>(); },
         [](TMsgForm &f) {
             auto &s = static_cast<TBS462F &>(f);
             // The key joins year, month and serial: 2015, 01 and 001 give 201501001, the contract
             // SetUp adds lines to.
             s.View1CellClick(s.View1->locate({"TKEY"}, {"201501001"}));
         },
         [](TMsgForm &f) {
             auto &s = static_cast<TBS462F &>(f);
             // View3 stands first because only the first grid must hold rows; SetUp adds a billing
             // line but no posting.
             return QList<TGridView *>{s.View3, s.View2};
         },
         [](TMsgForm &f) {
             auto &s = static_cast<TBS462F &>(f);
             typePeriod(s.search);
             s.SearchContracts();
         }},
    };
}

class FailedReadTest : public BusDbTest
{
protected:
    // One contract with one line and one collection gives every case's first grid something to
    // lose when its read fails.
    void SetUp() override
    {
        BusDbTest::SetUp();
        insertContract("2015", "01", "001");
        insertLine("201501001", "001", 100000, 10000);
        insertCollection("201501001", "001", "001", 100000, 10000);
    }
};

} // namespace

TEST_F(FailedReadTest, AListReadOnADroppedConnectionShowsTheFailureAndNoRows)
{
    for (const TBusReadCase &c : busReadCases()) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        // The grids belong to the form, so these pointers are good only while f lives, and are
        // taken once for all three reads.
        const QList<TGridView *> grids = c.grids(*f);
        TestMessages::clear();
        c.before(*f);
        c.read(*f);
        ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
        // Without rows here, the zero counts after the drop would prove nothing. A failed ASSERT
        // also ends the whole test, leaving the later cases unrun.
        ASSERT_GT(grids.front()->rowCount(), 0);

        // Only the read is repeated from here on, not the search before it, so the failure comes
        // from the read under test.
        TestSupport::dropConnection();
        TestMessages::clear();
        c.read(*f);
        ASSERT_FALSE(TestMessages::all().empty());
        // Messages were cleared just before the read, so the first one is the failure's own.
        const QString shown = TestMessages::all().front().text;
        EXPECT_TRUE(shown.startsWith("처리실패.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(Db::msgConnectionLost())) << shown.toStdString();
        for (TGridView *g : grids)
            EXPECT_EQ(g->rowCount(), 0) << g->objectName().toStdString();

        TestMessages::clear();
        // The test restores no connection itself; this same read has to bring the rows back.
        c.read(*f);
        EXPECT_GT(grids.front()->rowCount(), 0) << TestMessages::texts().join('|').toStdString();
    }
}
