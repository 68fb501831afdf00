// The bulk billing and bulk posting screens write to the contract they loaded: contract A
// loaded (its panel and proposed lines or content shown), then another serial typed without
// its Enter, and SAVE. Neither A nor the typed contract gets a row; the contract typed is
// loaded by its Enter before anything is written to it. The contract screen's end of
// advertising turns by the shown contract's own state, wherever the list's focus has moved.

#include "BusFixture.h"

#include "bus/BS451P.h"
#include "bus/BS452P.h"
#include "bus/BS460P.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace BusTest;

namespace {

const char *kNoSuchContract = "해당 계약번호가 없습니다. 계약번호를 확인 해 주세요.";

class LoadedContractTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        makePositions();
        makeClient("B0001", "한빛운수");
        for (int i = 1; i <= 3; ++i)
            Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku) VALUES ('B0001', '101', '01', :p_b, '시내')",
                     {{":p_b", QStringLiteral("%1").arg(1000 + i)}});
        insertContract("2015", "01", "001", 1000000, "2", "2015-01-15", "한빛 계약");
        insertContract("2015", "01", "002", 3000000, "3", "2015-02-15", "새벽 계약");
        PublicVar().CodeRet[1] = "2015";
        PublicVar().CodeRet[2] = "01";
        PublicVar().CodeRet[3] = "001";
        PublicVar().CodeRet[4] = "B0001";
        PublicVar().CodeRet[5] = "한빛운수";
    }
    // The billing lines and postings of both contracts.
    static QString written()
    {
        return text("SELECT LIST(bs_ilno || '-' || bs_cgno || '=' || CAST(bs_amnt AS INTEGER), ',') FROM bs120t") + '|' +
               text("SELECT LIST(bs_ctno || '-' || bs_ilno || '/' || COALESCE(bs_adve, ''), ',') FROM bs210t");
    }
};

TEST_F(LoadedContractTest, ASerialTypedOverTheLoadedContractIsNoContractToWriteTo)
{
    struct Case {
        const char *screen;
        // Opens on contract 001 with something to save, then types serial 002 over it.
        std::function<std::unique_ptr<TMsgForm>(QString *panelAfter)> typeOver;
        // Enter on the serial, what the user must do to write to 002, and what it then writes.
        std::function<void(TMsgForm &)> enterAndSave;
        QString afterEnter;
    };
    const std::vector<Case> cases = {
        {"bulk billing",
         [](QString *panel) {
             auto f = std::make_unique<TBS452F>();
             EXPECT_EQ(f->ac_desc->text(), "한빛 계약");
             f->ProposeLines();
             EXPECT_EQ(f->View1->rowCount(), 2);
             f->ac_ilno->setText("002");
             *panel = f->ac_desc->text() + '|' + QString::number(f->View1->rowCount());
             return f;
         },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS452F &>(m);
             f.Get_Deci_data();
             EXPECT_EQ(f.ac_desc->text(), "새벽 계약");
             f.ProposeLines();
             send(f, "SAVE");
         },
         "002-001=1000000,002-002=1000000,002-003=1000000|"},
        {"bulk posting",
         [](QString *panel) {
             auto f = std::make_unique<TBS460F>();
             EXPECT_EQ(f->ac_adve->text(), "한빛 계약");
             f->ac_gstdt->setText("2015-02-01");
             f->ac_gendt->setText("2015-03-31");
             f->ac_area->setText("A01");
             f->ac_work->setText("001");
             f->searchBtnClick();
             f->View1->setValue(1, f->positionColumn(1), 5000.0);
             f->ac_ilno->setText("002");
             *panel = f->ac_adve->text() + '|' + QString::number(f->View1->rowCount());
             return f;
         },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS460F &>(m);
             f.Get_Deci_data();
             EXPECT_EQ(f.ac_adve->text(), "새벽 계약");
             f.searchBtnClick();
             f.View1->setValue(1, f.positionColumn(1), 5000.0);
             send(f, "SAVE");
         },
         "|201501002-0001/새벽 계약"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        Db::exec("DELETE FROM bs120t");
        Db::exec("DELETE FROM bs210t");
        const QString before = written();
        QString panel;
        std::unique_ptr<TMsgForm> f = c.typeOver(&panel);
        // The old contract's content and lines went with its serial.
        EXPECT_TRUE(panel.startsWith('|')) << panel.toStdString();
        TestMessages::clear();
        send(*f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{kNoSuchContract});
        EXPECT_EQ(written(), before);
        TestMessages::clear();
        c.enterAndSave(*f);
        EXPECT_TRUE(TestMessages::contains("저장 되었습니다.") || TestMessages::contains("입력 되었습니다."))
            << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(written(), c.afterEnter);
    }
}

TEST_F(LoadedContractTest, EndOfAdvertisingTurnsByTheShownContractsOwnState)
{
    Db::exec("UPDATE bs110t SET bs_adok = '*' WHERE bs_ilno = '002'"); // 002 has ended already
    TBS451F f;
    f.ac_year->setCurrentText("2015");
    f.ac_mnth->setCurrentText("01");
    f.SearchContracts("Month");
    f.View1CellClick(f.View1->locate({"BS_ILNO"}, {"001"}));
    // The focus moves on to 002 in the list; the panel still shows 001.
    f.View1->setFocusedRecord(f.View1->locate({"BS_ILNO"}, {"002"}));
    ASSERT_EQ(f.ac_ilno->text(), "001");
    TestMessages::clear();
    f.AdokBtnClick();
    EXPECT_TRUE(TestMessages::contains("현재 선택된 [2015-01-001]번의 광고를 종료처리 하시겠습니까?"))
        << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(text("SELECT LIST(bs_ilno || '=' || COALESCE(bs_adok, '-'), ',') FROM (SELECT * FROM bs110t ORDER BY bs_ilno)"),
              "001=*,002=*");
}

} // namespace
