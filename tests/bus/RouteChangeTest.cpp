// Route change: a bus moves with every posting it has, a clash on the target route refuses
// the whole move, and the postings of one contract go for every company.

#include "BusFixture.h"

#include "bus/BS465P.h"
#include "core/grid/Grid.h"
#include "tests/support/KeyCases.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

using namespace BusTest;

namespace {

class RouteChangeTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        makeClient("B0001", "한빛운수");
        makeClient("B0002", "새벽운수");
        for (const char *b : {"1001", "1002"})
            Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_nsnm) VALUES ('B0001', '101', '01', :p_b, '시청노선')",
                     {{":p_b", QString::fromLatin1(b)}});
        Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01) VALUES ('B0001', '202', '01', '1002')");
        insertContract("2015", "01", "001");
        insertContract("2014", "05", "003");
        Db::exec("UPDATE bs110t SET bs_adok = '*' WHERE bs_year = '2014'"); // an ended contract
        int n = 0;
        for (const char *ct : {"201501001", "201405003", "201501001"})
            Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, bs_stdt, bs_endt) "
                     "VALUES ('B0001', :p_c, :p_i, '101', '01', '1001', '110', '2014-06-01', '2015-06-30')",
                     {{":p_c", QString::fromLatin1(ct)}, {":p_i", QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'))}});
        Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi) "
                 "VALUES ('B0002', '201501001', '0001', '9', '01', '7', '110')");
    }
    void pick(TBS465F &f, const char *source, const char *target)
    {
        f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
        f.cb_nsno->setEditText(QString::fromLatin1(source));
        f.CB_adok->setChecked(true);
        f.SearchSourceBuses();
        f.cb_nsnoB->setEditText(QString::fromLatin1(target));
        f.SearchTargetBuses();
    }
};

TEST_F(RouteChangeTest, ABusMovesWithAllThreePostings)
{
    TBS465F f;
    pick(f, "101", "303");
    ASSERT_EQ(f.View2->rowCount(), 4); // three postings of 1001, and 1002 without any
    const int rec = f.View2->locate({"BSNO"}, {"1001"});
    EXPECT_GE(f.View2->locate({"CTNO"}, {"2014-05-003"}), 0); // shown with dashes
    f.View2->setTicked(rec, true);
    TestMessages::clear();
    f.BtnExecClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 노선/버스 데이터 1건을\r\n[303]이 노선으로 이동 하시겠습니까 ?", "이동 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_bs01 = '1001' AND bs_nsno = '303'"), 3);
    EXPECT_EQ(text("SELECT bs_nsnm FROM bs302t WHERE bs_bs01 = '1001'"), "시청노선");
    EXPECT_EQ(text("SELECT bs_nsno FROM bs302t WHERE bs_bs01 = '1001'"), "303");
    // Both lists are read again: the bus left the source and shows on the target.
    EXPECT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View3->rowCount(), 3);
}

// Every row of the bus ticked (the header "S" does it): the bus moves once, with its three
// postings, and the rows after the first find it moved, not missing.
TEST_F(RouteChangeTest, EveryRowOfABusTickedMovesTheBusOnce)
{
    TBS465F f;
    pick(f, "101", "303");
    for (int r = 0; r < f.View2->rowCount(); ++r)
        f.View2->setTicked(r, f.View2->value(r, "BSNO").toString() == "1001");
    ASSERT_EQ(f.View2->tickCount(), 3);
    TestMessages::clear();
    f.BtnExecClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Check된 노선/버스 데이터 3건을\r\n[303]이 노선으로 이동 하시겠습니까 ?", "이동 되었습니다."}));
    EXPECT_EQ(text("SELECT bs_nsno FROM bs302t WHERE bs_bs01 = '1001'"), "303");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_bs01 = '1001' AND bs_nsno = '303'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs302t WHERE bs_bs01 = '1002' AND bs_nsno = '101'"), 1) << "the unticked bus stays";
}

TEST_F(RouteChangeTest, AClashRefusesItAllAndNothingIsWritten)
{
    TBS465F f;
    pick(f, "101", "202");
    f.View2->tickAll(true);
    const QString before = text("SELECT LIST(bs_nsno || bs_bs01) FROM (SELECT * FROM bs302t ORDER BY bs_bs01, bs_nsno)");
    TestMessages::clear();
    f.BtnExecClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"이동 하고자 하는 [1002] 해당 버스가 [202] 이 노선에 있습니다."});
    EXPECT_EQ(text("SELECT LIST(bs_nsno || bs_bs01) FROM (SELECT * FROM bs302t ORDER BY bs_bs01, bs_nsno)"), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_nsno = '101'"), 3);
}

TEST_F(RouteChangeTest, ContractPostingsGoForEveryCompanyButNeverFromAnEmptyRow)
{
    TBS465F f;
    pick(f, "101", "");
    // The bus without postings names no contract: refused, the keyless postings stay.
    Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_posi) VALUES ('B0002', '', '0009', '110')");
    f.View2->setTicked(f.View2->locate({"BSNO"}, {"1002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"게첨된 계약이 없는 버스입니다. 계약번호가 있는 행을 Check 해 주세요."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_ctno = ''"), 1);
    f.View2->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"두 건 이상 처리 하지 않습니다."});
    f.View2->tickAll(false);
    f.View2->setTicked(f.View2->locate({"CTNO"}, {"2015-01-001"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts().value(0),
              "[2015-01-001] 이 계약번호에는 운수회사 구별 없이 3건의 게첨 데이터가 등록 되어 있습니다.\r\n삭제 하시겠습니까 ?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs210t WHERE bs_ctno = '201501001'"), 0);
    EXPECT_EQ(f.View2->rowCount(), 2); // read again: the ended contract's posting and the bare bus
}

TEST_F(RouteChangeTest, FilterBoxesLeadToThePeriodAndTheRouteListDropsDown)
{
    using KeyCases::TExpect;
    TBS465F f;
    f.View1CellClick(f.View1->locate({"CODE"}, {"B0001"}));
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_search");
    KeyCases::run(&f, {
                          // A ticked filter box goes to the period start; an unticked one moves on.
                          {"CB_guje", Qt::Key_F1, TExpect::Ticked, "ac_stdt"},
                          {"CB_NOguje", Qt::Key_Return, TExpect::Ticked, "ac_stdt", true},
                          {"CB_adok", Qt::Key_Return, TExpect::Unticked, "BtnNsno"},
                          {"CB_adok", Qt::Key_F1, TExpect::Unticked, "CB_adok", true},
                          {"cb_nsno", Qt::Key_PageDown, TExpect::List},
                          {"cb_nsno", Qt::Key_Return, TExpect::Focus, "ac_stdt"},
                          {"ac_stdt", Qt::Key_Return, TExpect::Focus, "ac_endt"},
                      });
}

} // namespace
