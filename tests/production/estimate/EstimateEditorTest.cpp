// The estimate editor driven as its users drive it: lines of every band with the fee line
// and the job's totals, the money rules as a table, confirmation, the provisional and
// service marks, the refusals that write nothing, the rights of its own buttons and the
// bulk correction of confirmed amounts.

#include "core/PublicFuncMoney.h"
#include "core/ClassRegistry.h"
#include "core/MenuTree.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Rights.h"
#include "production/estimate/EstimateLogic.h"
#include "production/estimate/JobBilling.h"
#include "production/LineEditorBase.h"
#include "production/settlement/SettlementLink.h"
#include "tests/production/EstimateFixture.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include "core/excel/ExcelFiles.h"
#include "tests/core/ExcelTestPython.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using namespace ProdTest;

namespace {

// ---- the money rules ----

struct FeeCase {
    const char *name;
    double base, rate;
    bool noCut;
    double fee;
};
void PrintTo(const FeeCase &c, std::ostream *os) { *os << c.name; }
class EstimateFeeRule : public ::testing::TestWithParam<FeeCase>
{
};

TEST_P(EstimateFeeRule, ExactDecimalThenCut)
{
    const FeeCase &c = GetParam();
    TFeeSettings f;
    f.yes = true;
    f.rate = c.rate;
    f.noCut = c.noCut;
    EXPECT_DOUBLE_EQ(Estimate::ComputeFee(c.base, f), c.fee);
}

INSTANTIATE_TEST_SUITE_P(Cases, EstimateFeeRule,
                         ::testing::Values(FeeCase{"Cut17_65", 1000000, 17.65, false, 176000}, FeeCase{"Uncut17_65", 1000000, 17.65, true, 176500},
                                           FeeCase{"Cut10Of999999", 999999, 10, false, 99000},
                                           FeeCase{"Uncut10Of999999", 999999, 10, true, 99999.9},
                                           // 1,250,000 x 0.1504 is 187,999.99... in binary.
                                           FeeCase{"Cut15_04", 1250000, 15.04, false, 188000},
                                           FeeCase{"NegativeBaseToLowerThousand", -1500, 10, false, -1000},
                                           FeeCase{"NoBase", 0, 17.65, false, 0}),
                         [](const ::testing::TestParamInfo<FeeCase> &i) { return std::string(i.param.name); });

TEST(EstimateMoney, LineAmountsHalfEvenAndVatFloor)
{
    struct {
        double qty, price, amount;
    } lines[] = {{2.5, 1001, 2502}, {1.5, 1001, 1502}, {0.7, 45, 32}, {3, 1500, 4500}};
    for (const auto &l : lines)
        EXPECT_DOUBLE_EQ(Estimate::LineAmount(l.qty, l.price), l.amount) << l.qty << " x " << l.price;
    EXPECT_DOUBLE_EQ(JobBilling::Vat(12345), 1234);
    EXPECT_DOUBLE_EQ(JobBilling::Vat(-12345), -1235);
    EXPECT_DOUBLE_EQ(JobBilling::Vat(5570), 557); // 557.0000000000001 in binary
    EXPECT_THROW(Estimate::LineAmount(1e10, 1e10), TMoneyRangeError);
    EXPECT_EQ(Estimate::FeeText(17.65), QString::fromUtf8("수수료(17.65%)"));
    EXPECT_EQ(Estimate::FeeText(15), QString::fromUtf8("수수료(15%)"));
    EXPECT_EQ(Estimate::FeeText(0), QString::fromUtf8("수수료"));
}

// Menu code 120 opens the editor in a tab; the billing screen is there for the editor's
// modal call.
TEST(EstimateScreens, RegisteredForTheMenuAndTheLoader)
{
    const MenuTree::Target t = MenuTree::dispatchTarget(120);
    EXPECT_EQ(t.kind, MenuTree::OpenKind::Tab);
    EXPECT_EQ(t.className, QStringLiteral("TTr120F"));
    EXPECT_TRUE(TClassRegistry::instance().IsRegistered(t.className));
    EXPECT_TRUE(TClassRegistry::instance().IsRegistered(QStringLiteral("TTR124F")));
}

// ---- the editor ----

TEST_F(EstimateTest, FourBandsGiveTheFeeLineAndTheTotalsOfTheJob)
{
    TTr120F f;
    standardEstimate(f);
    // Base 1,000,000 (the No Fee line and the list price left out): fee 176,000.
    EXPECT_EQ(feeLine(), 176000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd >= '9000'"), 1);
    EXPECT_EQ(str("SELECT gb_desc FROM tr120t WHERE gb_hmcd = '9000'"), U("수수료(17.65%)"));
    EXPECT_EQ(job("ga_gjm1"), 1976000);
    EXPECT_EQ(job("ga_gjm3"), 1976000);
    EXPECT_EQ(jobText("ga_gjd1"), "2018-05-20");
    EXPECT_EQ(f.ac_gjmu->value(), 1800000);
    EXPECT_EQ(f.ac_susu->value(), 176000);
    EXPECT_EQ(f.ac_hap->value(), 1976000);
    EXPECT_EQ(f.ac_gjmt->value(), 1976000);
    // Marks as stored; the list-price item never carries the fee mark.
    EXPECT_EQ(str("SELECT gb_suym || '/' || CAST(gb_suyl AS INTEGER) FROM tr120t WHERE gb_hmcd = '1010'"), "N/0");
    EXPECT_EQ(str("SELECT gb_suym || '/' || gb_wjkb FROM tr120t WHERE gb_hmcd = '8000'"), "Y/1");
    // The grid: "No" counted over code and number, the fee line last and in the fee style,
    // the footer sums every line.
    ASSERT_EQ(f.View1->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(f.View1->value(r, QStringLiteral("NO")).toInt(), r + 1);
    EXPECT_EQ(f.View1->value(4, QStringLiteral("CODE")).toString(), "9000");
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex(QStringLiteral("AMNT"))).toDouble(), 1976000);
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_EQ(f.View2->value(f.View2->focusedRecord(), QStringLiteral("GYEN")).toString(), "*");

    // Uncut: the same estimate saved again keeps the fee's exact value.
    f.CB_susuNo->setChecked(true);
    line(f, "2020", 0);
    EXPECT_EQ(feeLine(), 176500);
    EXPECT_EQ(job("ga_gjm1"), 1976500);

    // "No": the fee line goes, the totals hold the lines below the fee band only.
    f.CB5->setChecked(true);
    EXPECT_EQ(f.ac_youl->value(), 0);
    line(f, "2020", 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd >= '9000'"), 0);
    EXPECT_EQ(job("ga_gjm1"), 1800000);

    const QString png = TestSupport::grabFile("Tr120F.png");
    f.resize(1280, 860);
    ASSERT_TRUE(f.grab().save(png));
}

TEST_F(EstimateTest, LinesAreNumberedPerItemAndAnEditedLineKeepsItsEntrant)
{
    TTr120F f;
    pick(f);
    fee(f, 0);
    line(f, "2010", 100);
    line(f, "2010", 200);
    line(f, "2020", 300);
    EXPECT_EQ(str("SELECT LIST(gb_hmcd || ':' || gb_hmno, ',') FROM (SELECT gb_hmcd, gb_hmno FROM tr120t ORDER BY gb_hmcd, gb_hmno)"),
              "2010:01,2010:02,2020:01");
    // A click edits the line: keys locked, "수정"; the save changes that line only.
    const int rec = f.View1->locate({QStringLiteral("CODE"), QStringLiteral("ILNO")}, {QVariant("2010"), QVariant("02")});
    f.View1CellClick(rec);
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_FALSE(f.ac_hmcd->isEnabled());
    EXPECT_TRUE(f.CB5->isChecked());
    f.ac_amnt->setValue(250);
    PublicVar().SessionSabn = "300003";
    send(f, "SAVE");
    EXPECT_EQ(num("SELECT gb_amnt FROM tr120t WHERE gb_hmcd = '2010' AND gb_hmno = '02'"), 250);
    EXPECT_EQ(str("SELECT gb_sabn FROM tr120t WHERE gb_hmcd = '2010' AND gb_hmno = '02'"), "200001");
    EXPECT_EQ(rows("tr120t"), 3);
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_TRUE(f.ac_hmcd->isEnabled());
    // A typed fee-band line without direct entry is replaced by the fee from the rate.
    fee(f, 10);
    line(f, "9000", 77777);
    EXPECT_EQ(feeLine(), 0); // base 650 at 10 % cut to thousands
    EXPECT_EQ(str("SELECT gb_desc FROM tr120t WHERE gb_hmcd = '9000'"), U("수수료(10%)"));
}

TEST_F(EstimateTest, DeletingLinesRewritesTheFeeAndTheLastClearsTheTotals)
{
    TTr120F f;
    standardEstimate(f);
    f.View1->setTicked(f.View1->locate({QStringLiteral("CODE")}, {QVariant("2010")}), true);
    send(f, "DELETE");
    EXPECT_EQ(feeLine(), 70000); // 400,000 x 17.65 % = 70,600
    EXPECT_EQ(job("ga_gjm1"), 1270000);
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_EQ(rows("tr120t"), 0);
    EXPECT_EQ(job("ga_gjm1"), 0);
    EXPECT_EQ(job("ga_gjm3"), 0);
    EXPECT_EQ(jobText("ga_gjd1"), "");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("삭제할 젼적서 Data를 Check 해 주세요")});
}

// Every refusal and failure of a save leaves no row of any kind.
TEST_F(EstimateTest, RefusedAndFailedSavesWriteNothing)
{
    TTr120F f;
    pick(f);
    f.CB_autoIn->setChecked(true);
    struct Case {
        const char *name;
        std::function<void()> setUp;
        const char *message;
    };
    const Case cases[] = {
        {"YesWithoutRate", [&] { f.CB4->setChecked(true); f.ac_youl->setValue(0); }, "수수료유무에 체크 했으면 수수료율이 있어야 합니다."},
        {"NoFeeCode", [&] { Db::exec("DELETE FROM tr010t WHERE cd_code = '9000'"); fee(f, 17.65); },
         "처리실패.\r\r수수료를 입력하는 중 항목코드에 수수료 관련 코드[9000 이상]가 없습니다."},
        {"DirectFeeOutsideTheFeeBand", [&] { fee(f, 0); f.CB_only->setChecked(true); },
         "처리실패.\r\r수수료를 입력하는 중 항목코드에 수수료 관련 코드[9000 이상]가 없습니다."},
        {"BadDate", [&] { f.CB_only->setChecked(false); f.ac_mddt->setText("2018-13-40"); }, "작성일자가 정확하지 않습니다"},
        {"Confirmed", [&] { f.ac_mddt->setText("2018-05-20"); Db::exec("UPDATE tr110t SET ga_gjd3 = '2018-05-01'"); },
         "해당 Job No 는 견적이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다."},
        {"Billed", [&] { Db::exec("UPDATE tr110t SET ga_gjd3 = '', ga_cgdt = '2018-05-01'"); },
         "해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다."},
    };
    for (const Case &c : cases) {
        c.setUp();
        TestMessages::clear();
        f.ac_hmcd->setText("2010");
        f.ac_amnt->setValue(1000);
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)}) << c.name;
        EXPECT_EQ(rows("tr120t") + rows("tr140t"), 0) << c.name;
        EXPECT_EQ(job("ga_gjm1"), 0) << c.name;
    }
}

// Line numbers follow the numeric maximum; one that no longer fits the key column is
// refused with a message that says so, before anything is written.
TEST_F(EstimateTest, LineNumberTooWideIsRefusedClearly)
{
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '0', '2010', '99', 1)");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '0', '2010', '100', 1)");
    EXPECT_EQ(TTraffic::Set_hmno_Create(kJob, "TR120T", "2010", "GB_"), "101");
    Db::exec("UPDATE tr120t SET gb_hmno = '99999' WHERE gb_hmno = '100'");
    TTr120F f;
    pick(f);
    fee(f, 0);
    TestMessages::clear();
    line(f, "2010", 1000);
    EXPECT_EQ(TestMessages::texts(),
              QStringList{U("항목코드 [2010] 라인의 번호가 [100000]로 5자리를 넘습니다. 더 입력 할 수 없습니다.")});
    EXPECT_EQ(rows("tr120t"), 2);
    EXPECT_EQ(job("ga_gjm1"), 0);
}

// The fee typed as its own line, in the save's one transaction.
TEST_F(EstimateTest, DirectFeeEntryIsOneTransactionAndLeavesTheTotals)
{
    TTr120F f;
    standardEstimate(f);
    f.CB_only->setChecked(true);
    f.ac_hmcd->setText("9000");
    f.ac_desc->setText(U("특별 수수료"));
    f.ac_amnt->setValue(0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("처리실패.\r\r수수료를 입력하는 중 금액이 없습니다.")});
    EXPECT_EQ(feeLine(), 176000); // the old fee line is still there
    f.ac_hmcd->setText("9000");
    f.ac_amnt->setValue(150000);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("입력 되었습니다.")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd >= '9000'"), 1);
    EXPECT_EQ(feeLine(), 150000);
    EXPECT_EQ(str("SELECT gb_desc FROM tr120t WHERE gb_hmcd = '9000'"), U("특별 수수료"));
    EXPECT_EQ(job("ga_gjm3"), 1976000); // left for the correction
}

TEST_F(EstimateTest, ConfirmationFollowsTheStoredJobAndBillingBlocksTheCancel)
{
    TTr120F f;
    standardEstimate(f);
    f.ac_mddt->setText("2018-05-25");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("G-2018-05-001의 견적서를 [2018-05-25]일자로 확정 하시겠습니까 ?")));
    EXPECT_EQ(jobText("ga_gjd3"), "2018-05-25");
    EXPECT_EQ(jobText("ga_gjsa"), "200001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_ckcd = '*' AND gb_date = '2018-05-25'"), 5);
    EXPECT_EQ(f.View2->value(f.View2->focusedRecord(), QStringLiteral("HWAK")).toString(), "*");

    // Another user cancels meanwhile: the list still shows "확", the stored row decides.
    Db::exec("UPDATE tr110t SET ga_gjd3 = ''");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("의 견적서를 [2018-05-25]일자로 확정 하시겠습니까 ?")));
    EXPECT_EQ(jobText("ga_gjd3"), "2018-05-25");

    // Billed: the cancel is refused and nothing changes.
    Db::exec("UPDATE tr110t SET ga_cgdt = '2018-05-31'");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다.")});
    EXPECT_EQ(jobText("ga_gjd3"), "2018-05-25");
    Db::exec("UPDATE tr110t SET ga_cgdt = ''");
    f.ExecBtnClick();
    EXPECT_EQ(jobText("ga_gjd3"), "");
    EXPECT_EQ(jobText("ga_gjsa"), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_ckcd = '*'"), 0);
    EXPECT_EQ(LineEditor::dateText(f.ac_mddt), "");

    // Confirming without lines asks the other question and writes the total shown.
    Db::exec("DELETE FROM tr120t");
    pick(f);
    f.ac_mddt->setText("2018-05-26");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("[G-2018-05-001]의 견적 데이터가 없습니다.")));
    EXPECT_EQ(jobText("ga_gjd3"), "2018-05-26");
}

TEST_F(EstimateTest, ProvisionalAndServiceMarks)
{
    TTr120F f;
    pick(f);
    TestMessages::clear();
    f.CB3->setChecked(true); // no lines yet
    EXPECT_EQ(TestMessages::texts(), QStringList{U("가견적 처리할 견적 데이터가 없습니다 .!!")});
    EXPECT_EQ(jobText("ga_gagj"), "");
    fee(f, 0);
    line(f, "2010", 1000);
    f.CB3->setChecked(false);
    f.CB3->setChecked(true);
    EXPECT_EQ(jobText("ga_gagj"), "*");

    // Service: confirmed and billed at once, a billing line "01" of nothing.
    f.ac_mddt->setText("2018-05-22");
    f.CB7->setChecked(true);
    EXPECT_EQ(jobText("ga_serv"), "S");
    EXPECT_EQ(jobText("ga_gjd3"), "2018-05-22");
    EXPECT_EQ(jobText("ga_cgdt"), "2018-05-22");
    EXPECT_EQ(str("SELECT cg_ilno || '/' || cg_desc || '/' || CAST(cg_cgmt AS INTEGER) || '/' || cg_cgcd FROM tr121t"), U("01/서비스/0/A0001"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_upcd = 'S' AND gb_ckcd = '*'"), 1);
    TestMessages::clear();
    line(f, "2010", 500);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 는 견적이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다.")});
    TestMessages::clear();
    f.CungBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("서비스 처리 한 건 입니다.먼저 서비스 해제 해 주세요.")});

    // Lifting removes only the service line "01" of revision "0".
    Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_cgmt) VALUES ('G201805001', '0', '02', 5)");
    f.CB7->setChecked(false);
    EXPECT_EQ(jobText("ga_serv"), "");
    EXPECT_EQ(jobText("ga_gjd3"), "");
    EXPECT_EQ(str("SELECT LIST(cg_ilno) FROM tr121t"), "02");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_upcd = 'S' OR gb_ckcd = '*'"), 0);

    // Invoiced: neither set nor lifted.
    Db::exec("UPDATE tr110t SET ga_blhn = '201805220000001'");
    TestMessages::clear();
    f.CB7->setChecked(true);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 데이터는 [청구처리]된 건 입니다. 서비스관련 처리를 할 수 없습니다 ")});
    EXPECT_EQ(jobText("ga_serv"), "");
    // A refusal leaves the box as the click made it; loading the job shows the stored mark.
    pick(f);
    EXPECT_FALSE(f.CB7->isChecked());
}

// Sending to the settlement: own numbers into an empty settlement, the item's next numbers
// after the continue question, the automatic line, and a clash that rolls all back.
TEST_F(EstimateTest, LinesSentToSettlement)
{
    TTr120F f;
    standardEstimate(f);
    Db::exec("UPDATE tr120t SET gb_wjcd = 'C0001' WHERE gb_hmcd = '2010'");
    send(f, "CANCEL");
    pick(f);
    TestMessages::clear();
    f.Pop_2Click();
    EXPECT_TRUE(TestMessages::contains(U("정산서로 보내기 완료.!")));
    EXPECT_EQ(str("SELECT LIST(gc_hmcd || ':' || gc_hmno, ',') FROM (SELECT gc_hmcd, gc_hmno FROM tr140t ORDER BY gc_hmcd)"),
              "1010:01,2010:01,2020:01,8000:01,9000:01");
    EXPECT_EQ(job("ga_wjmt"), 600000); // only the copy with a vendor counts
    EXPECT_EQ(str("SELECT gc_clcd FROM tr140t WHERE gc_hmcd = '2010'"), "C0001");

    // Ticked rows with the settlement already holding lines: No sends nothing.
    f.View1->setTicked(f.View1->locate({QStringLiteral("CODE")}, {QVariant("2010")}), true);
    TestMessages::answerNext({true, false});
    f.Pop_2Click();
    EXPECT_EQ(rows("tr140t"), 5);
    TestMessages::answerNext({true, true});
    f.Pop_2Click();
    EXPECT_EQ(str("SELECT LIST(gc_hmno) FROM tr140t WHERE gc_hmcd = '2010'"), "01,02");
    EXPECT_EQ(job("ga_wjmt"), 1200000);

    // The automatic line of an insert: the item's next number, no vendor.
    f.CB_autoIn->setChecked(true);
    line(f, "2010", 1000);
    EXPECT_EQ(str("SELECT COALESCE(gc_clcd, '') || '/' || CAST(gc_amnt AS INTEGER) FROM tr140t WHERE gc_hmcd = '2010' AND gc_hmno = '03'"), "/1000");
    EXPECT_EQ(job("ga_wjmt"), 1200000);

    // Every revision goes when all lines are sent: two revisions of one key clash, and the
    // whole send is rolled back.
    Db::exec("DELETE FROM tr140t");
    Db::exec("UPDATE tr110t SET ga_wjmt = 7");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '1', '2010', '01', 5)");
    f.View1->tickAll(false);
    TestMessages::clear();
    f.Pop_2Click();
    EXPECT_TRUE(TestMessages::texts().last().startsWith(U("보내기 실패.\r\r"))) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(rows("tr140t"), 0);
    EXPECT_EQ(job("ga_wjmt"), 7);

    // A locked closing month is refused before any question.
    Db::exec("UPDATE trcont SET tr_dat1 = '2'");
    Db::exec("UPDATE tr110t SET ga_cgdt = '2018-05-31'");
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '201805', 'LOCK')");
    TestMessages::clear();
    f.Pop_2Click();
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_NE(TestMessages::all().front().kind, TMsgKind::Question);
}

// A settled job takes no estimate lines: its settlement and payment dates and the one who
// settled it stay as they were, whether the screen's check or the send's own re-read (a
// settlement saved after the screen checked) stops it.
TEST_F(EstimateTest, SendToASettledJobIsRefusedAndKeepsItsDates)
{
    TTr120F f;
    standardEstimate(f);
    send(f, "CANCEL");
    pick(f);
    Db::exec("UPDATE tr110t SET ga_jsdt = '2018-05-30', ga_jbdt = '2018-06-10', ga_jssa = '200001', ga_wjmt = 0");
    auto dates = [] { return jobText("ga_jsdt") + "|" + jobText("ga_jbdt") + "|" + jobText("ga_jssa"); };
    const QString before = dates();
    for (bool ticked : {false, true}) {
        f.View1->tickAll(false);
        if (ticked)
            f.View1->setTicked(0, true);
        TestMessages::clear();
        TestMessages::answerNext({true, true});
        f.Pop_2Click();
        EXPECT_TRUE(TestMessages::contains(TTraffic::settledRefusal())) << TestMessages::texts().join('|').toStdString();
        EXPECT_FALSE(TestMessages::contains(U("정산서로 보내기 완료.!")));
        EXPECT_EQ(dates(), before);
        EXPECT_EQ(rows("tr140t"), 0);
    }
    QString refusal;
    EXPECT_FALSE(runWrite([](TWriteTx &tx) { SettlementLink::SendEstimateLines(tx, kJob, nullptr, false, "200001"); }, false, &refusal));
    EXPECT_EQ(refusal, TTraffic::settledRefusal());
    EXPECT_EQ(dates(), before);
    EXPECT_EQ(rows("tr140t"), 0);
}

TEST_F(EstimateTest, BulkCorrectionIsOneQueryAndLeavesNothingToCorrect)
{
    makeJob("G201805002");
    makeJob("G201805003");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '0', '2010', '01', 100)");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '1', '2010', '01', 50)");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805002', '0', '2010', '01', 300)");
    Db::exec("UPDATE tr110t SET ga_gjm3 = 300 WHERE ga_krno = 'G201805002'");
    Db::exec("UPDATE tr110t SET ga_gjm3 = 0 WHERE ga_krno = 'G201805001'");
    TTr120F f;
    TestMessages::clear();
    f.Pop_5Click();
    EXPECT_TRUE(TestMessages::contains(U("[1] 건의 정정할 데이터가 있습니다. 계속하시겠습니까?")));
    EXPECT_TRUE(TestMessages::contains(U("성공")));
    EXPECT_EQ(job("ga_gjm3"), 150); // every revision counts
    TestMessages::clear();
    f.Pop_5Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("확정금액을 정정할 데이터가 없습니다.")});
}

// The screen's own writing controls ask the user's save right, as the toolbar does.
TEST_F(EstimateTest, OwnButtonsAskTheSaveRight)
{
    TTr120F f;
    standardEstimate(f);
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES ('200001', 'Tr120F', '0', '120', '1', '', '*')");
    const std::pair<const char *, std::function<void()>> controls[] = {
        {"견적확정", [&] { f.ExecBtnClick(); }}, {"청구처리", [&] { f.CungBtnClick(); }}, {"정산Move", [&] { f.Pop_2Click(); }},
        {"확인금액정정", [&] { f.Pop_5Click(); }}, {"서비스", [&] { f.CB7->setChecked(!f.CB7->isChecked()); }},
        {"가견적", [&] { f.CB3->setChecked(!f.CB3->isChecked()); }}, {"Excel UpLoad", [&] { send(f, "MANY_EXCEL", 7); }}};
    for (const auto &[name, run] : controls) {
        TestMessages::clear();
        run();
        EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()}) << name;
    }
    EXPECT_EQ(jobText("ga_gjd3") + jobText("ga_serv") + jobText("ga_gagj"), "");
    EXPECT_EQ(rows("tr140t") + rows("tr121t"), 0);
}

// "ExcelDown[일반]" writes the line grid with its title; the template of the upload has the
// upload's headings; a download without a job is refused.
TEST_F(EstimateTest, ExportsOfTheLineGridAndTheUploadTemplate)
{
    TTr120F f;
    TestMessages::clear();
    send(f, "MANY_EXCEL", 2);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요.")});
    standardEstimate(f);
    send(f, "MANY_EXCEL", 2);
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'a1': ws['A1'].value, 'rows': [[c.value for c in r] for r in ws.iter_rows(min_row=2)]}))\n",
                                                   {TExcelFiles::lastOpenedFile()});
    EXPECT_EQ(o["a1"].toString(), U("견적서 현황"));
    const QString all = QString::fromUtf8(QJsonDocument(o["rows"].toArray()).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(all.contains(U("내용 2010"))) << all.toStdString();
    EXPECT_TRUE(all.contains("176000")) << all.toStdString();
    send(f, "MANY_EXCEL", 6);
    const QJsonObject t = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'head': [c.value for c in ws[1]]}))\n",
                                                   {TExcelFiles::lastOpenedFile()});
    EXPECT_EQ(t["head"].toArray().first().toString(), U("잡넘버"));
    EXPECT_EQ(t["head"].toArray().last().toString(), U("수수료율"));
}

// Both grids keep their layouts under the screen's own name and stamp.
TEST_F(EstimateTest, GridLayoutsAreKeptUnderTheScreensStamp)
{
    {
        TTr120F f;
        f.View1->setColumnWidth(f.View1->columnIndex("DESCR"), 333);
        f.View2->setColumnWidth(f.View2->columnIndex("DESCR"), 222);
    }
    EXPECT_TRUE(QFileInfo::exists(TPublicFUNC::GridIniFile("TTr120F", "View1", "20180514")));
    TTr120F again;
    EXPECT_EQ(again.View1->column(again.View1->columnIndex("DESCR")).width, 333);
    EXPECT_EQ(again.View2->column(again.View2->columnIndex("DESCR")).width, 222);
}

TEST_F(EstimateTest, JobListMarksAndTheMonthOfEveryType)
{
    makeType("K", U("기타"));
    makeJob("K201805001");
    makeJob("G201806001");
    Db::exec("UPDATE tr110t SET ga_gjm1 = 5, ga_gjd3 = '2018-05-02', ga_cgmt = 1000, ga_wjmt = 400 WHERE ga_krno = 'G201805001'");
    Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_cgmt) VALUES ('G201805001', '0', '01', 1000)");
    TTr120F f;
    f.ListJobs("G201805");
    ASSERT_EQ(f.View2->rowCount(), 1);
    auto v = [&](const char *field) { return f.View2->value(0, QString::fromLatin1(field)).toString(); };
    EXPECT_EQ(v("JOBNO"), "G-2018-05-001");
    EXPECT_EQ(v("CLNM"), U("한빛상사"));
    EXPECT_EQ(v("GYEN") + v("HWAK"), "**");
    EXPECT_EQ((v("CHNG") + v("WAN")).trimmed(), "");
    EXPECT_EQ(f.View2->value(0, QStringLiteral("CGCNT")).toInt(), 1);
    EXPECT_EQ(f.View2->value(0, QStringLiteral("NSMT")).toDouble(), 600);
    f.ListJobs("T201805");
    EXPECT_EQ(f.View2->rowCount(), 2);
    EXPECT_EQ(f.View2->value(0, QStringLiteral("JOBNO")).toString(), "G-2018-05-001");
}

} // namespace

namespace {

// A line loaded for a change belongs to its job: typing another job's number or picking
// another job in the list closes the lines and ends "수정", so the save never changes the
// loaded line from under another job's number.
TEST_F(EstimateTest, LeavingTheJobOfALoadedLineEndsItsChange)
{
    makeJob(QStringLiteral("G201805002"));
    struct Case {
        const char *why;
        std::function<void(TTr120F &)> move;
        QString other;   // the lines of every other job after the save
        QString message; // what the save says
    };
    const std::vector<Case> cases = {
        // Typed only: the other job's lines are not listed, so nothing is written to it.
        {"another serial typed", [](TTr120F &f) { f.ac_ilno->setText("002"); }, {}, U("처리하고자 하는 Job No가")},
        {"another month typed", [](TTr120F &f) { f.ac_mnth->setEditText("06"); }, {}, U("처리하고자 하는 Job No가")},
        // Picked: that job is shown and the save is a new line of it (the pick emptied the
        // panel's item code), never a change of the old job's line.
        {"another job picked in the list", [](TTr120F &f) { pick(f, QStringLiteral("G201805002")); }, "G201805002:01",
         U("입력 되었습니다.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Db::exec("DELETE FROM tr120t");
        TTr120F f;
        pick(f);
        fee(f, 0);
        line(f, "2010", 100);
        f.View1CellClick(f.View1->locate({QStringLiteral("CODE"), QStringLiteral("ILNO")}, {QVariant("2010"), QVariant("01")}));
        ASSERT_EQ(f.mode(), U("수정"));
        f.ac_amnt->setValue(250);
        c.move(f);
        EXPECT_EQ(f.mode(), U("입력"));
        EXPECT_FALSE(f.linesOpen() && f.View1->locate({QStringLiteral("JOBNO")}, {QVariant("G-2018-05-001")}) >= 0);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_FALSE(TestMessages::contains(U("수정 되었습니다"))) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(num("SELECT gb_amnt FROM tr120t WHERE gb_krno = :p AND gb_hmcd = '2010' AND gb_hmno = '01'", {{":p", kJob}}), 100);
        EXPECT_EQ(str("SELECT LIST(gb_krno || ':' || gb_hmcd || gb_hmno, ',') FROM tr120t WHERE gb_krno <> :p", {{":p", kJob}}),
                  c.other);
        EXPECT_TRUE(TestMessages::contains(c.message)) << TestMessages::texts().join('|').toStdString();
    }
}

} // namespace

// The estimate's date as users type it: a day of the calendar or refused with nothing
// written; one-digit months and days are stored "yyyy-mm-dd".
TEST_F(EstimateTest, EstimateDatesAreReadAsDates)
{
    TTr120F f;
    pick(f);
    f.CB_autoIn->setChecked(false);
    for (const char *date : {"2018-02-31", "2018-13-01", "2018-00-10", "0000-00-00", "2023-02-29"}) {
        f.ac_mddt->setText(QString::fromLatin1(date));
        f.ac_hmcd->setText("2010");
        f.ac_amnt->setValue(1000);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U("작성일자가 정확하지 않습니다")}) << date;
        EXPECT_EQ(rows("tr120t"), 0) << date;
    }
    for (const auto &[typed, stored] : {std::pair{"2018-5-3", "2018-05-03"}, std::pair{"2016-02-29", "2016-02-29"}}) {
        f.ac_mddt->setText(QString::fromLatin1(typed));
        f.ac_hmcd->setText("2010");
        f.ac_amnt->setValue(1000);
        send(f, "SAVE");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_date = :p_d", {{":p_d", QString::fromLatin1(stored)}}), 1) << typed;
    }
}

namespace {

// Amounts as typed or pasted into the estimate line's boxes and saved without Enter (the
// boxes drop a letter as it is typed, but a paste lands whole): refused with the box's name
// and nothing written, or stored as the number they are; never 0, a fraction of a won or 1e20.
TEST_F(EstimateTest, TypedLineAmountsAreReadOrRefusedAtTheSave)
{
    const struct {
        const char *typed;
        double won, decimal; // NAN: refused; as whole won, as a quantity with a decimal
    } typed[] = {{"1O0000", NAN, NAN}, {"abc", NAN, NAN},  {"6OO000", NAN, NAN}, {"1,2O0", NAN, NAN},
                 {"12.7", NAN, 12.7},  {"1e3", NAN, NAN},  {"12345678901234567890", NAN, NAN},
                 {"１２３", 123, 123}, {" 1,200 ", 1200, 1200}};
    const struct {
        const char *name, *column;
        QDoubleSpinBox *TLineEditorBase::*box;
        bool whole;
    } boxes[] = {{"금액", "gb_amnt", &TLineEditorBase::ac_amnt, true},
                 {"단가", "gb_dnka", &TLineEditorBase::ac_dnga, true},
                 {"수량", "gb_srng", &TLineEditorBase::ac_srng, false}};
    for (const auto &b : boxes) {
        for (const auto &t : typed) {
            const std::string at = std::string(b.name) + " \"" + t.typed + "\"";
            const double stored = b.whole ? t.won : t.decimal;
            Db::exec("DELETE FROM tr120t");
            TTr120F f;
            pick(f);
            fee(f, 0);
            f.ac_hmcd->setText("1010");
            f.ac_desc->setText(U("내용"));
            f.ac_srng->setValue(1);
            f.ac_dnga->setValue(5000);
            f.ac_amnt->setValue(5000);
            (f.*b.box)->findChild<QLineEdit *>()->setText(QString::fromUtf8(t.typed));
            const int before = rows("tr120t");
            TestMessages::clear();
            send(f, "SAVE");
            const QString lines = TestMessages::texts().join('|');
            if (std::isnan(stored)) {
                EXPECT_TRUE(TestMessages::contains(QStringLiteral("[%1] 금액을 확인해 주세요.").arg(QString::fromUtf8(b.name))))
                    << at << ": " << lines.toStdString();
                EXPECT_EQ(rows("tr120t"), before) << at;
            } else {
                EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT %1 FROM tr120t WHERE gb_hmcd = '1010'").arg(QString::fromLatin1(b.column))), stored)
                    << at << ": " << lines.toStdString();
            }
        }
    }
}

} // namespace
