// The billing and collection screens write to the contract they show: a line loaded for a
// change belongs to its contract, and picking another contract ends the change, so a save
// can never land on the same-numbered line of the newly picked contract.

#include "BusFixture.h"

#include "bus/BS453P.h"
#include "bus/BS455P.h"
#include "core/grid/Grid.h"

#include <QLineEdit>

#include <functional>

using namespace BusTest;

namespace {

class PickedContractTest : public BusDbTest
{
protected:
    template <class F, class Search> void pick(F &f, Search search, const QString &ilno)
    {
        (f.*search)();
        const int rec = f.View1->locate({"BS_ILNO"}, {ilno});
        ASSERT_GE(rec, 0);
        f.View1->setFocusedRecord(rec);
        f.View1CellClick(rec);
    }
    // The amounts of every billing line and collection, by contract and number.
    static QString rows()
    {
        return text("SELECT LIST(bs_ilno || '-' || bs_cgno || '=' || CAST(bs_amnt AS INTEGER), ',') FROM bs120t") + '|' +
               text("SELECT LIST(bs_ilno || '-' || bs_sgno || bs_sgil || '=' || CAST(bs_amnt AS INTEGER), ',') FROM bs130t");
    }
};

TEST_F(PickedContractTest, PickingAnotherContractEndsTheChangeOfTheOldContractsLine)
{
    TestSupport::loginAs("100001", "", "김담당");
    insertContract("2015", "01", "001");
    insertContract("2015", "01", "002");
    insertLine("201501001", "001", 1000, 100, {});
    insertLine("201501002", "001", 1000, 100, {});
    insertCollection("201501001", "001", "001", 9000, 900);
    insertCollection("201501002", "001", "001", 9000, 900);
    struct Case {
        const char *why;
        // Loads contract 001's line for a change, changes its amount, then picks contract 002.
        std::function<void(QString *mode)> moveToB;
        QString saved; // the message of the save on contract 002
    };
    const std::vector<Case> cases = {
        {"billing line",
         [this](QString *mode) {
             TBS453F f;
             pick(f, &TBS453F::SearchContracts, "001");
             f.View2CellClick(f.View2->locate({"CGNO"}, {"001"}));
             ASSERT_EQ(f.mode(), "수정");
             f.cg_amnt->setText("2000");
             emit f.cg_amnt->editingFinished();
             pick(f, &TBS453F::SearchContracts, "002");
             *mode = f.mode();
             EXPECT_TRUE(f.cg_cgno->text().isEmpty());
             EXPECT_TRUE(f.cg_desc->text().isEmpty());
             send(f, "SAVE");
         },
         "내용"},
        {"collection",
         [this](QString *mode) {
             TBS455F f;
             pick(f, &TBS455F::ShowContracts, "001");
             f.View2CellClick(0);
             ASSERT_EQ(f.mode(), "수정");
             f.sg_amnt->setText("500");
             emit f.sg_amnt->editingFinished();
             pick(f, &TBS455F::ShowContracts, "002");
             *mode = f.mode();
             EXPECT_TRUE(f.sg_sgno->text().isEmpty());
             EXPECT_TRUE(f.sg_sgil->text().isEmpty());
             send(f, "SAVE");
         },
         "수금자가 없습니다."},
    };
    for (const Case &c : cases) {
        const QString before = rows();
        TestMessages::clear();
        QString mode;
        c.moveToB(&mode);
        EXPECT_EQ(mode, "입력") << c.why;
        // Nothing is written: neither the old contract's line nor the new one's.
        EXPECT_EQ(rows(), before) << c.why;
        EXPECT_FALSE(TestMessages::contains("수정 되었습니다")) << c.why << TestMessages::texts().join('|').toStdString();
        EXPECT_TRUE(TestMessages::contains(c.saved)) << c.why << TestMessages::texts().join('|').toStdString();
    }
}

} // namespace
