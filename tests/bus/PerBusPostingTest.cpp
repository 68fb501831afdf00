// Per-bus posting: ticked buses of a company posted at every position with an amount, the
// saved rows listed exactly, and the running postings deleted and read again.

#include "BusFixture.h"

#include "bus/BS468P.h"
#include "bus/BusUi.h"
#include "core/PublicVar.h"
#include "core/entry/DateBox.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace BusTest;

namespace {

class PerBusPostingTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        makePositions();
        makeClient("B0001", "한빛운수");
        for (int i = 1; i <= 5; ++i)
            Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku, bs_endt) VALUES ('B0001', '101', '01', :p_b, '시내', :p_e)",
                     {{":p_b", QStringLiteral("%1").arg(1000 + i)}, {":p_e", i == 5 ? QVariant("2015-01-01") : QVariant()}});
        insertContract("2015", "01", "001");
        insertContract("2015", "01", "002");
        Db::exec("UPDATE bs110t SET bs_ctok = '*' WHERE bs_ilno = '002'");
        // A running posting of another contract.
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', '201501002', '0001', '101', '01', '1004', '110', '2015-01-01', '2099-12-31')");
    }
    void ready(TBS468F &f)
    {
        f.ac_styy->setCurrentText("2015");
        f.ac_stmm->setCurrentText("01");
        f.ac_enyy->setCurrentText("2015");
        f.ac_enmm->setCurrentText("01");
        f.SearchContracts();
        f.View1CellClick(f.View1->locate({"BS_ILNO"}, {"001"}));
        f.View3CellClick(f.View3->locate({"CODE"}, {"B0001"}));
    }
};

TEST_F(PerBusPostingTest, ThreeBusesAtTwoPositionsWriteSixListedExactly)
{
    TBS468F f;
    ASSERT_EQ(f.View3->rowCount(), 1) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(f.View3->value(0, "CNT").toInt(), 4); // the stopped bus is not in service
    ready(f);
    EXPECT_EQ(f.ac_adve->text(), "계약") << TestMessages::texts().join("|").toStdString();
    ASSERT_EQ(f.View4->rowCount(), 5); // stopped buses are listed
    EXPECT_EQ(f.View4->value(f.View4->locate({"BSNO"}, {"1004"}), "MAXGC").toString(), "2015-01-01~2099-12-31 ");
    EXPECT_EQ(f.View2->rowCount(), 1);
    for (const char *b : {"1001", "1002", "1003"})
        f.View4->setTicked(f.View4->locate({"BSNO"}, {QString::fromLatin1(b)}), true);
    BusUi::setMoney(f.D[0], 10000);
    BusUi::setMoney(f.D[2], -500); // negative amounts are written too
    f.ac_stdt->setText("2015-02-01");
    f.ac_endt->setText("2015-02-28");
    f.ac_area->setText("A01");
    f.ac_work->setText("001");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("Check한 버스의 3건을 입력 하시겠습니까 ?"));
    EXPECT_EQ(text("SELECT LIST(bs_ilno || ':' || bs_bs01 || ':' || bs_posi, ' ') FROM (SELECT * FROM bs210t "
                   "WHERE bs_ctno = '201501001' ORDER BY bs_ilno)"),
              "0001:1001:110 0002:1001:210 0003:1002:110 0004:1002:210 0005:1003:110 0006:1003:210");
    ASSERT_EQ(f.View2->rowCount(), 6);
    EXPECT_EQ(f.View2->value(0, "TDESC").toString(), "계약");

    // Refusals write nothing.
    f.View4->tickAll(false);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력할 버스에 Check 해 주세요."});
    f.View4->setTicked(0, true);
    BusUi::setMoney(f.D[0], 0);
    BusUi::setMoney(f.D[2], 0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고위치에 광고비를 기록해 주세요."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 7);
}

TEST_F(PerBusPostingTest, DeleteGuardedByTheSelectedContractAndReadAgain)
{
    TBS468F f;
    ready(f);
    ASSERT_EQ(f.View2->rowCount(), 1);
    f.View2->setTicked(0, true);
    // The confirmed contract taken from the list refuses.
    f.View1CellClick(f.View1->locate({"BS_ILNO"}, {"002"}));
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당 데이터는 확정되었습니다. 처리 할 수 없습니다"});
    // Another contract taken: the ticked posting of 002 goes, and the list shows it gone.
    f.View1CellClick(f.View1->locate({"BS_ILNO"}, {"001"}));
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check한 항목 데이터 1건을 삭제 하시겠습니까 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), 0);
    EXPECT_EQ(f.View2->rowCount(), 0);
    f.resize(1400, 760);
    f.show();
    f.grab().save(TestSupport::grabFile("bs468-screen.png"));
}

// The contract taken into the panel decides a delete, as the database holds it while the
// delete runs: the list's focus moved by the arrow keys loads no other contract, and a
// contract confirmed by another user since it was taken (or while the question waits) is
// refused with nothing deleted.
TEST_F(PerBusPostingTest, DeleteAsksTheContractTakenAsTheDatabaseHoldsIt)
{
    const struct {
        const char *name;
        const char *taken;
        Qt::Key arrow; // 0: the focus stays
        bool confirmSince, confirmDuringQuestion;
        bool deleted;
    } cases[] = {
        {"confirmed taken, focus moved up", "002", Qt::Key_Up, false, false, false},
        {"open taken, focus moved down onto the confirmed", "001", Qt::Key_Down, false, false, true},
        {"open taken, confirmed by another user since", "001", Qt::Key(0), true, false, false},
        {"open taken, confirmed while the question waits", "001", Qt::Key(0), false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Db::exec("UPDATE bs110t SET bs_ctok = CASE WHEN bs_ilno = '002' THEN '*' ELSE '' END");
        TBS468F f;
        ready(f);
        const int taken = f.View1->locate({"BS_ILNO"}, {QString::fromLatin1(c.taken)});
        f.View1->setFocusedRecord(taken);
        f.View1CellClick(taken);
        if (c.arrow) {
            QTest::keyClick(f.View1->tableView(), c.arrow);
            ASSERT_NE(f.View1->focusedRecord(), taken);
        }
        ASSERT_EQ(f.View2->rowCount(), 1);
        f.View2->setTicked(0, true);
        const QString confirm = "UPDATE bs110t SET bs_ctok = '*' WHERE bs_ilno = '001'";
        if (c.confirmSince)
            TestSupport::asOtherUser(confirm);
        const QStringList shown = sendAnswering(f, "DELETE", [&] {
            if (c.confirmDuringQuestion)
                TestSupport::asOtherUser(confirm);
        });
        EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t"), c.deleted ? 0 : 1);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), c.deleted ? "Check한 항목 데이터 1건을 삭제 하시겠습니까 ?" : "해당 데이터는 확정되었습니다. 처리 할 수 없습니다");
        Db::exec("DELETE FROM bs210t");
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', '201501002', '0001', '101', '01', '1004', '110', '2015-01-01', '2099-12-31')");
    }
}

} // namespace

namespace {

// The 기준일 is read as a date: a short form lists what its stored form lists, a text that
// is no date lists nothing and says so, an empty box means the login date.
TEST_F(PerBusPostingTest, ReferenceDateIsReadAsADate)
{
    // End dates around the first of March 2015.
    Db::exec("DELETE FROM bs210t");
    for (const char *endt : {"2015-02-28", "2015-03-01", "2015-12-31"})
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                 "VALUES ('B0001', '201501002', :p_ilno, '101', '01', '1004', '110', '2015-01-01', :p_endt)",
                 {{":p_ilno", QString::fromLatin1(endt).right(4)}, {":p_endt", endt}});
    PublicVar().SessionLoginDate = "2015-03-01 09:00:00";
    const struct {
        const char *typed;
        int listed; // -1: refused
    } cases[] = {
        {"2015-03-01", 2}, {"2015-3-1", 2}, {" 2015-3-1 ", 2}, {"", 2}, {"2015-12-31", 1},
        {"2015-13-01", -1}, {"2026-02-31", -1}, {"x", -1}, {"20150301", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TBS468F f;
        ASSERT_TRUE(qobject_cast<TDateBox *>(f.ac_today));
        f.ac_today->setText(QString::fromLatin1(c.typed));
        TestMessages::clear();
        f.View3CellClick(f.View3->locate({"CODE"}, {"B0001"}));
        if (c.listed < 0) {
            EXPECT_EQ(TestMessages::texts(), QStringList{"[기준일] 날짜를 확인해 주세요."});
            EXPECT_EQ(f.View2->rowCount(), 0);
        } else {
            EXPECT_EQ(f.View2->rowCount(), c.listed) << TestMessages::texts().join("|").toStdString();
        }
    }
}

} // namespace
