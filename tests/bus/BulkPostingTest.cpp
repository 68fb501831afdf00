// Bulk posting: a company's fleet unfolded into one grid of position amounts and posted
// in one save, numbered after the existing postings; refusals write nothing.

#include "BusFixture.h"

#include "bus/BS460P.h"
#include "bus/BusUi.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace BusTest;

namespace {

class BulkPostingTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since the inserts below need its database. A default yes
        // spares the tests from queuing an answer to the save question.
        BusDbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        makePositions();
        makeClient("B0001", "한빛운수");
        makeClient("B0002", "새벽운수");
        // Buses 1001 to 1030 run on 101 and 1031 to 1040 on 202, so a search for 202 gives ten
        // buses and a search without a route gives forty.
        for (int i = 1; i <= 40; ++i)
            Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku) VALUES ('B0001', :p_n, '01', :p_b, '시내')",
                     {{":p_n", i <= 30 ? "101" : "202"}, {":p_b", QStringLiteral("%1").arg(1000 + i)}});
        insertContract("2015", "01", "001");
        // Two postings of the contract exist already: the new serials follow them.
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_posi) VALUES ('B0001', '201501001', '0001', '110')");
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_posi) VALUES ('B0001', '201501001', '0002', '110')");
        // The screen takes contract and company from these slots when it is constructed, so they
        // are filled here, before a test makes its TBS460F.
        PublicVar().CodeRet[1] = "2015";
        PublicVar().CodeRet[2] = "01";
        PublicVar().CodeRet[3] = "001";
        PublicVar().CodeRet[4] = "B0001";
        PublicVar().CodeRet[5] = "한빛운수";
    }
    void dates(TBS460F &f)
    {
        f.ac_gstdt->setText("2015-02-01");
        f.ac_gendt->setText("2015-03-31");
        f.ac_area->setText("A01");
        f.ac_work->setText("001");
    }
};

TEST_F(BulkPostingTest, FortyBusesTwoAmountsOnTenWriteTwentyPostingsAfterTheExisting)
{
    TBS460F f;
    EXPECT_EQ(f.ac_adve->text(), "계약");
    EXPECT_EQ(f.ac_posi->text(), "3"); // 110, 120, 210: headings and sub-codes are no positions
    EXPECT_EQ(f.L[0]->text(), "좌측면");
    EXPECT_TRUE(f.D[3]->isHidden());
    f.searchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 41); // the blank first row and the buses
    EXPECT_EQ(f.ac_row->text(), "40");
    EXPECT_EQ(f.View1->value(1, "bsno").toString(), "1001");
    // Default amounts by double-click, on ten buses, at two positions.
    BusUi::setMoney(f.D[0], 50000);
    BusUi::setMoney(f.D[2], 30000);
    for (int rec = 1; rec <= 10; ++rec) {
        // D counts positions from zero and positionColumn from one, so D[0] goes with
        // positionColumn(1) and D[2] with positionColumn(3). Cal_Reset puts the default amount
        // into the bus's cell.
        f.Cal_Reset(rec, f.positionColumn(1));
        f.Cal_Reset(rec, f.positionColumn(3));
    }
    f.Cal_Reset(0, f.positionColumn(1)); // the blank row takes nothing
    EXPECT_TRUE(f.View1->value(0, f.positionColumn(1)).isNull());
    // Ten buses at 50,000 and again at 30,000 make 800,000; the blank row adds nothing.
    EXPECT_DOUBLE_EQ(f.Get_Grid_sum(), 800000);
    dates(f);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[2015-01-001] 해당 번호의 게재 현황을 저장 하시겠습니까? "));
    EXPECT_TRUE(TestMessages::contains("저장 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 22);
    // Serials go bus by bus and, within a bus, position by position. After 0001 and 0002 the first
    // bus takes 0003 and 0004, and the tenth ends at 2 + 20 = 0022.
    EXPECT_EQ(text("SELECT LIST(bs_ilno || ':' || bs_bs01 || ':' || bs_posi, ' ') FROM (SELECT * FROM bs210t "
                   "WHERE bs_ilno IN ('0003', '0004', '0005', '0022') ORDER BY bs_ilno)"),
              "0003:1001:110 0004:1001:210 0005:1002:110 0022:1010:210");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_bsku = '시내' AND bs_stdt = '2015-02-01' AND bs_area = 'A01'"), 20);
    EXPECT_FALSE(f.tableOpen());
}

TEST_F(BulkPostingTest, RefusalsWriteNothing)
{
    TBS460F f;
    f.cb_nsno->setEditText("202");
    f.searchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 11); // one route only
    // An amount has to be there, or the save could refuse for having nothing to store and hide the
    // cause being tried.
    f.View1->setValue(1, f.positionColumn(2), 1000.0);
    const struct {
        const char *name;
        std::function<void(TBS460F &)> spoil;
        const char *message;
    } cases[] = {
        {"start date", [](TBS460F &x) { x.ac_gstdt->setText("2015-02-30"); }, "시작 게첨일자가 정확하지 않습니다"},
        {"another company", [](TBS460F &x) { x.ac_mscd->setText("B0002"); }, "버스를 펼친 운수회사와 다릅니다. 버스노선펼침을 다시 해 주세요."},
        {"no such contract", [](TBS460F &x) { x.ac_ilno->setText("009"); }, "해당 계약번호가 없습니다. 계약번호를 확인 해 주세요."},
    };
    for (const auto &c : cases) {
        // Everything a case may spoil is put back first, so one broken value at a time reaches the
        // save.
        dates(f);
        f.ac_mscd->setText("B0001");
        f.ac_ilno->setText("001");
        c.spoil(f);
        TestMessages::clear();
        send(f, "SAVE");
        // Comparing the whole list shows that the refusal is the single message: the save question
        // was not even asked.
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 2) << c.name;
    }
    // Nothing typed: said so, nothing written. The serial typed back is loaded by its Enter,
    // which folds the table up, so the buses are unfolded again.
    f.ac_mscd->setText("B0001");
    f.ac_ilno->setText("001");
    f.Get_Deci_data();
    f.searchBtnClick();
    dates(f);
    f.View1->setValue(1, f.positionColumn(2), 0.0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("저장 할 금액이 없습니다. Grid에 광고비를 기록해 주세요."));
    EXPECT_FALSE(TestMessages::contains("저장 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 2);
    // After this refusal the table stays unfolded for another try, whereas a completed save folds
    // it up.
    EXPECT_TRUE(f.tableOpen());
}

TEST_F(BulkPostingTest, EnterMovesRightAndZeroesTheNextPosition)
{
    TBS460F f;
    f.searchBtnClick();
    // The next position holds 7,000 beforehand, so a zero afterwards proves that Enter cleared it.
    f.View1->setValue(2, f.positionColumn(2), 7000.0);
    f.View1->setFocusedCell(2, f.positionColumn(1));
    // The key signal is emitted straight from the grid, so no window has to be shown or hold the
    // focus.
    emit f.View1->cellKeyPressed(2, f.positionColumn(1), Qt::Key_Return);
    EXPECT_EQ(f.View1->focusedColumn(), f.positionColumn(2));
    EXPECT_DOUBLE_EQ(f.View1->value(2, f.positionColumn(2)).toDouble(), 0);
    f.resize(1200, 700);
    f.show();
    f.grab().save(TestSupport::grabFile("bs460-screen.png"));
}

} // namespace
