// Amounts as a user types or pastes them into the bus screens' amount boxes, saved without
// Enter: each is refused with the field's name and nothing written, or stored as the number
// it is; never 0, a fraction of a won or 1e20.

#include "BusFixture.h"
#include "ContractFill.h"

#include "bus/BS451P.h"
#include "bus/BS453P.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

using namespace BusTest;

namespace {

struct TTyped {
    const char *text;
    double stored; // NAN: refused
};

const TTyped kTyped[] = {
    {"1O0000", NAN}, {"abc", NAN}, {"6OO000", NAN}, {"1,2O0", NAN}, {"12.7", NAN},
    {"1e3", NAN},    {"12345678901234567890", NAN}, {"１２３", 123},  {" 1,200 ", 1200},
};

class TypedAmountsTest : public BusDbTest
{
};

TEST_F(TypedAmountsTest, EveryAmountBoxRefusesWhatIsNoAmountAndStoresWhatIs)
{
    TestSupport::loginAs("100001", "", "김담당");
    insertContract("2015", "01", "001");
    // One row per box: the screen filled with a valid entry, the typed text put into the box
    // as a paste leaves it (no Enter), then the save; the stored column read back.
    struct TBox {
        const char *screen, *name;
        std::function<void(const QString &typed)> save;
        const char *stored;
    };
    auto contract = [](QLineEdit *TBS451F::*box) {
        return [box](const QString &typed) {
            TBS451F f;
            fillContract(f, validContract("2015", "02"));
            (f.*box)->setText(typed);
            send(f, "SAVE");
        };
    };
    auto billing = [](QLineEdit *TBS453F::*box) {
        return [box](const QString &typed) {
            TBS453F f;
            f.SearchContracts();
            const int rec = f.View1->locate({"BS_ILNO"}, {"001"});
            ASSERT_GE(rec, 0);
            f.View1->setFocusedRecord(rec);
            f.View1CellClick(rec);
            f.cg_desc->setText("1월 광고료");
            f.cg_cgdt->setText("2015-01-31");
            f.cg_amnt->setText("100000");
            emit f.cg_amnt->editingFinished();
            emit f.cg_amvt->editingFinished();
            (f.*box)->setText(typed);
            send(f, "SAVE");
        };
    };
    const TBox boxes[] = {
        {"BS451F", "계약금액", contract(&TBS451F::ac_amnt), "SELECT bs_amnt FROM bs110t WHERE bs_mnth = '02'"},
        {"BS451F", "부가세", contract(&TBS451F::ac_amvt), "SELECT bs_amvt FROM bs110t WHERE bs_mnth = '02'"},
        {"BS451F", "수수료", contract(&TBS451F::ac_dhmt), "SELECT bs_dhmt FROM bs110t WHERE bs_mnth = '02'"},
        {"BS453F", "청구금액", billing(&TBS453F::cg_amnt), "SELECT bs_amnt FROM bs120t"},
        {"BS453F", "부가세", billing(&TBS453F::cg_amvt), "SELECT bs_amvt FROM bs120t"},
    };
    for (const TBox &b : boxes) {
        for (const TTyped &t : kTyped) {
            const std::string at = std::string(b.screen) + " " + b.name + " \"" + t.text + "\"";
            Db::exec("DELETE FROM bs120t");
            Db::exec("DELETE FROM bs110t WHERE bs_mnth = '02'");
            TestMessages::clear();
            const QString before = snapshot();
            b.save(QString::fromUtf8(t.text));
            if (std::isnan(t.stored)) {
                EXPECT_TRUE(TestMessages::contains(QStringLiteral("[%1] 금액을 확인해 주세요.").arg(QString::fromUtf8(b.name))))
                    << at << ": " << TestMessages::texts().join("|").toStdString();
                EXPECT_EQ(snapshot(), before) << at;
            } else {
                EXPECT_TRUE(TestMessages::contains("입력 되었습니다")) << at << ": " << TestMessages::texts().join("|").toStdString();
                EXPECT_EQ(Db::scalar(QString::fromLatin1(b.stored)).toDouble(), t.stored) << at;
            }
        }
    }
}

} // namespace
