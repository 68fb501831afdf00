// The execution budget editor driven as its users drive it: lines with vendors and the fee
// line, the job's budget totals after every write, the money rules as tables, refusals
// that write nothing, confirmation and the expected billing decided from the stored job,
// the send to the estimate, the memo, and the rights of the screen's own buttons.

#include "core/ClassRegistry.h"
#include "core/MenuTree.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "master/StaffCommon.h"
#include "production/estimate/BudgetLogic.h"
#include "production/estimate/EstimatePrint.h"
#include "production/estimate/TR130P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

using namespace ProdTest;

namespace {

const QString kBudgetJob = QStringLiteral("G201805001");

// ---- the money rules ----

TEST(BudgetMoney, LineAmountFeeAndVatTables)
{
    const struct {
        double dnka, srng, amount;
    } lines[] = {{1500.5, 3, 4501}, {-1500.5, 1, -1501}, {0.29, 100000, 29000}, {1001, 2.5, 2502}};
    for (const auto &l : lines)
        EXPECT_DOUBLE_EQ(Budget::LineAmount(l.dnka, l.srng), l.amount) << l.dnka << " x " << l.srng;
    EXPECT_THROW(Budget::LineAmount(100000, 100000), TStaffRefusal); // beyond 32 bits

    const struct {
        double base, rate, fee;
    } fees[] = {{1234567, 10, 123000}, {1000000, 17.65, 176000}, {9999, 10, 0}, {-1500, 10, -1000}, {1250000, 15.04, 188000}};
    for (const auto &f : fees)
        EXPECT_DOUBLE_EQ(Budget::ComputeFee(f.base, f.rate), f.fee) << f.rate << " % of " << f.base;

    EXPECT_DOUBLE_EQ(EstimatePrint::BudgetTotalWithVat(1234567), 1358023);
    EXPECT_DOUBLE_EQ(EstimatePrint::Vat(12345), 1234.5);
    EXPECT_DOUBLE_EQ(EstimatePrint::Vat(0), 0);

    const struct {
        double b, t, f, internal, ratio;
    } cases[] = {{10000000, 8000000, 500000, 3000000, 30}, {0, 8000000, 500000, 7500000, -100}, {5000000, 0, 0, 5000000, 100}, {0, 0, 0, 0, 0}};
    for (const auto &c : cases) {
        const auto [internal, ratio] = EstimatePrint::ExpectedInternal(c.b, c.t, c.f);
        EXPECT_DOUBLE_EQ(internal, c.internal) << c.b << "/" << c.t << "/" << c.f;
        EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.b << "/" << c.t << "/" << c.f;
    }
    const std::pair<int, int> fillers[] = {{12, 6}, {18, 43}, {61, 0}, {62, 42}, {104, 0}, {105, 0}, {0, 18}};
    for (const auto &[n, rows] : fillers)
        EXPECT_EQ(EstimatePrint::FillerRows(n), rows) << n;
}

TEST(BudgetScreens, RegisteredForTheMenuAndTheLoader)
{
    const MenuTree::Target t = MenuTree::dispatchTarget(130);
    EXPECT_EQ(t.kind, MenuTree::OpenKind::Tab);
    EXPECT_EQ(t.className, QStringLiteral("TTR130F"));
    for (const char *c : {"TTR130F", "TTR121F", "TTR131F"})
        EXPECT_TRUE(TClassRegistry::instance().IsRegistered(QString::fromLatin1(c))) << c;
}

// ---- the editor ----

class BudgetTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        PublicVar().SessionLoginDate = QStringLiteral("2018-05-20");
        makeType("G");
        for (const char *c : {"1010", "1500", "2010", "2020", "2100", "8000", "9000"})
            makeCode("3", QString::fromLatin1(c), U("항목"), U("항목") + QString::fromLatin1(c));
        makeClient("A0001", U("한빛상사"));
        makeClient("V0001", U("가람프로덕션"));
        makeClient("V0002", U("누리스튜디오"));
        makeBrand("A0001", "001");
        makeEmployee("200001", U("홍길동"));
        makeJob(kBudgetJob);
    }

    static void pick(TTR130F &f, const QString &krno = kBudgetJob)
    {
        f.ListJobs(krno.left(7));
        const int rec = f.View2->locate({QStringLiteral("JOBNO")}, {QVariant(krno.left(1) + '-' + krno.mid(1, 4) + '-' + krno.mid(5, 2) + '-' + krno.mid(7))});
        ASSERT_GE(rec, 0);
        f.View2->setFocusedRecord(rec);
        f.View2CellClick(rec);
        f.ac_mddt->setText(QStringLiteral("2018-05-20"));
    }
    static void fee(TTR130F &f, double rate)
    {
        if (rate > 0)
            f.CB4->setChecked(true);
        else
            f.CB5->setChecked(true);
        f.ac_youl->setValue(rate);
    }
    static void line(TTR130F &f, const QString &hmcd, double amount, const QString &vendor = {}, bool noFee = false)
    {
        f.AddMode();
        f.ac_hmcd->setText(hmcd);
        f.ac_wjcd->setText(vendor);
        f.ac_desc->setText(U("내용 ") + hmcd);
        f.ac_srng->setValue(1);
        f.ac_dnga->setValue(amount);
        f.ac_amnt->setValue(amount);
        f.FE1->setChecked(noFee);
        send(f, "SAVE");
    }
    static double num(const QString &sql) { return Db::scalar(sql).toDouble(); }
    static QString str(const QString &sql) { return Db::scalar(sql).toString(); }
    static double job(const char *col) { return num(QStringLiteral("SELECT COALESCE(%1, 0) FROM tr110t WHERE ga_krno = 'G201805001'").arg(QLatin1String(col))); }
    static QString jobText(const char *col)
    {
        return str(QStringLiteral("SELECT COALESCE(%1, '') FROM tr110t WHERE ga_krno = 'G201805001'").arg(QLatin1String(col)));
    }
    static int rows(const char *table) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // A budget at 10 %: item 500,000; outsourcing 600,000 (vendor 1) and 400,000 (vendor 2);
    // outsourcing 300,000 marked No Fee. Fee base 1,000,000: fee 100,000.
    static void standardBudget(TTR130F &f)
    {
        pick(f);
        fee(f, 10);
        line(f, "1010", 500000);
        line(f, "2010", 600000, "V0001");
        line(f, "2020", 400000, "V0002");
        line(f, "8000", 300000, {}, true);
    }
};

TEST_F(BudgetTest, LinesWithVendorsGiveTheFeeLineAndTheJobsTotals)
{
    TTR130F f;
    standardBudget(f);
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9000'"), 100000);
    EXPECT_EQ(str("SELECT gs_desc FROM tr130t WHERE gs_hmcd = '9000'"), U("수수료(10%)"));
    EXPECT_EQ(str("SELECT gs_hmno FROM tr130t WHERE gs_hmcd = '9000'"), "01");
    EXPECT_EQ(job("ga_ysmt"), 1900000); // 1,800,000 below the fee band + the fee
    EXPECT_EQ(jobText("ga_ysdt"), "2018-05-20");
    EXPECT_EQ(f.ac_gjmu->value(), 1800000);
    EXPECT_EQ(f.ac_susu->value(), 100000);
    EXPECT_EQ(f.ac_gjmt->value(), 1900000);
    // An item beginning "10" never carries the fee option; the others keep rate and vendor.
    EXPECT_EQ(str("SELECT gs_suym || '/' || CAST(gs_suyl AS INTEGER) FROM tr130t WHERE gs_hmcd = '1010'"), "N/0");
    EXPECT_EQ(str("SELECT gs_suym || '/' || CAST(gs_suyl AS INTEGER) || '/' || gs_wjcd FROM tr130t WHERE gs_hmcd = '2010'"), "Y/10/V0001");
    EXPECT_EQ(str("SELECT gs_wjkb FROM tr130t WHERE gs_hmcd = '8000'"), "1");
    EXPECT_EQ(str("SELECT gs_sabn FROM tr130t WHERE gs_hmcd = '2020'"), "200001");
    // The line grid shows the vendor's name; the fee line is in the fee style.
    const int rec = f.View1->locate({QStringLiteral("CODE")}, {QStringLiteral("2010")});
    ASSERT_GE(rec, 0);
    EXPECT_EQ(f.View1->value(rec, QStringLiteral("WJNM")).toString(), U("가람프로덕션"));

    // Numbering per item: a second 2010 line is "02"; editing keeps the entrant.
    line(f, "2010", 100000, "V0001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd = '2010' AND gs_hmno = '02'"), 1);
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9000'"), 110000);
    PublicVar().SessionSabn = QStringLiteral("200002");
    f.View1CellClick(f.View1->locate({QStringLiteral("CODE"), QStringLiteral("ILNO")}, {QStringLiteral("2010"), QStringLiteral("02")}));
    EXPECT_EQ(f.mode(), U("수정"));
    f.ac_amnt->setValue(200000);
    send(f, "SAVE");
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '2010' AND gs_hmno = '02'"), 200000);
    EXPECT_EQ(str("SELECT gs_sabn FROM tr130t WHERE gs_hmcd = '2010' AND gs_hmno = '02'"), "200001");
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9000'"), 120000);
    EXPECT_EQ(job("ga_ysmt"), 2120000);
    EXPECT_EQ(f.mode(), U("입력"));
}

TEST_F(BudgetTest, NoKeepsTheFeeLineAndDeletesEmptyTheBudget)
{
    TTR130F f;
    standardBudget(f);
    // "No": a new line leaves the fee line, and the job's amount is the lines alone.
    fee(f, 0);
    line(f, "2100", 50000);
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9000'"), 100000);
    EXPECT_EQ(job("ga_ysmt"), 1850000);

    // Deleting every line but the fee line: the fee line goes too, the budget is empty.
    fee(f, 10);
    for (int r = 0; r < f.View1->rowCount(); ++r)
        if (f.View1->value(r, QStringLiteral("CODE")).toString() != QLatin1String("9000"))
            f.View1->setTicked(r, true);
    send(f, "DELETE");
    EXPECT_EQ(rows("tr130t"), 0);
    EXPECT_EQ(job("ga_ysmt"), 0);
    EXPECT_EQ(jobText("ga_ysdt"), "");
}

// The fee line follows the fee item code of the item master, also after a delete.
TEST_F(BudgetTest, FeeLineTakesTheFeeItemCodeAfterDeletes)
{
    Db::exec("DELETE FROM tr010t WHERE cd_code = '9000'");
    makeCode("3", "9010", U("수수료"), U("대행수수료"));
    TTR130F f;
    standardBudget(f);
    line(f, "2100", 200000);
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9010'"), 120000);
    f.View1->setTicked(f.View1->locate({QStringLiteral("CODE")}, {QStringLiteral("2100")}), true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd >= '9000'"), 1);
    EXPECT_EQ(num("SELECT gs_amnt FROM tr130t WHERE gs_hmcd = '9010'"), 100000);
    EXPECT_EQ(job("ga_ysmt"), 1900000);
    // Picking the job again shows the fee of that code.
    f.View2CellClick(f.View2->focusedRecord());
    EXPECT_EQ(f.ac_susu->value(), 100000);
    EXPECT_TRUE(f.CB4->isChecked());
    EXPECT_EQ(f.ac_youl->value(), 10);
}

TEST_F(BudgetTest, RefusedAndFailedSavesWriteNothing)
{
    TTR130F f;
    pick(f);
    struct Case {
        const char *name;
        std::function<void()> setup;
        QString message;
    };
    const Case cases[] = {
        {"YesWithoutRate", [&] { fee(f, 10); f.ac_youl->setValue(0); }, U("수수료유무에 체크 했으면 수수료율이 있어야 합니다.")},
        {"UnknownItem", [&] { fee(f, 10); f.ac_hmcd->setText("7777"); }, U("[ 7777 ] 항목코드가 항목 데이터베이스에 없습니다")},
        {"UnknownVendor", [&] { fee(f, 10); f.ac_wjcd->setText("Z9999"); }, U("[ Z9999 ] 외주처코드가 거래처 데이터베이스에 없습니다")},
        {"BadDate", [&] { fee(f, 10); f.ac_mddt->setText("2018-13-40"); }, U("작성일자가 정확하지 않습니다")},
        // A serial typed over the shown job without Enter names no job yet.
        {"MissingJob", [&] { fee(f, 10); f.ac_ilno->setText("999"); }, U("[---] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!")},
        {"NoFeeCode", [&] { Db::exec("DELETE FROM tr010t WHERE cd_code = '9000'"); fee(f, 10); },
         U("처리실패.\r\r수수료를 입력 하는 중 항목코드에 수수료 관련 코드[9000]가 없습니다.")},
    };
    for (const Case &c : cases) {
        f.AddMode();
        f.setJobBoxes(kBudgetJob);
        f.ac_mddt->setText("2018-05-20");
        f.ac_hmcd->setText("2010");
        f.ac_wjcd->clear();
        f.ac_amnt->setValue(1000);
        c.setup();
        if (f.ac_hmcd->text().isEmpty())
            f.ac_hmcd->setText("2010");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.name;
        EXPECT_EQ(rows("tr130t"), 0) << c.name;
        EXPECT_EQ(job("ga_ysmt"), 0) << c.name;
    }
}

TEST_F(BudgetTest, ClosedBudgetRefusesLinesUnlessIgnored)
{
    TTR130F f;
    standardBudget(f);
    Db::exec("UPDATE tr110t SET ga_ysst = '2018-05-21' WHERE ga_krno = 'G201805001'");
    TestMessages::clear();
    line(f, "2100", 1000);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 는 예산이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다.")});
    f.View1->setTicked(0, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 는 예산이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다.")});
    EXPECT_EQ(rows("tr130t"), 5);
    Db::exec("UPDATE tr110t SET ga_ysst = '', ga_gjd3 = '2018-05-21' WHERE ga_krno = 'G201805001'");
    TestMessages::clear();
    line(f, "2100", 1000);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 는 견적처리 되었습니다. 입력,수정,삭제 할 수 없습니다.")});
    // "마감/견적 무시" lets both through.
    f.Mana_Check->setChecked(true);
    line(f, "2100", 1000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd = '2100'"), 1);
    f.View1->setTicked(f.View1->locate({QStringLiteral("CODE")}, {QStringLiteral("2100")}), true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_hmcd = '2100'"), 0);
    // Deleting without a ticked line asks nothing.
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("삭제할 젼적서 Data를 Check 해 주세요")});
}

// Confirmation and the expected billing follow the stored job, whatever the list showed.
TEST_F(BudgetTest, ConfirmationAndExpectedBillingDecideFromTheStoredJob)
{
    TTR130F f;
    standardBudget(f);
    // Not confirmed yet: "청구저장" stores the expected billing.
    f.ac_yscg->setValue(2500000);
    f.ExecYSCGClick();
    EXPECT_EQ(job("ga_yscg"), 2500000);

    f.ExecBtnClick();
    EXPECT_EQ(jobText("ga_ysst"), "2018-05-20");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_ckcd = '*' AND gs_date = '2018-05-20'"), 5);
    EXPECT_TRUE(TestMessages::contains(U("예산서를 [확정]했습니다.")));
    EXPECT_EQ(f.View2->value(f.View2->focusedRecord(), QStringLiteral("HWAK")).toString(), "*");

    // Another user cancels behind the list: "청구저장" reads the stored row and saves.
    Db::exec("UPDATE tr110t SET ga_ysst = '' WHERE ga_krno = 'G201805001'");
    f.ac_yscg->setValue(2600000);
    f.ExecYSCGClick();
    EXPECT_EQ(job("ga_yscg"), 2600000);
    // ...and is refused once the stored budget is confirmed again, though the list says not.
    Db::exec("UPDATE tr110t SET ga_ysst = '2018-05-20' WHERE ga_krno = 'G201805001'");
    f.ListJobs();
    Db::exec("UPDATE tr110t SET ga_ysst = '', ga_cgdt = '' WHERE ga_krno = 'G201805001'");
    Db::exec("UPDATE tr110t SET ga_ysst = '2018-05-20' WHERE ga_krno = 'G201805001'");
    TestMessages::clear();
    f.ac_yscg->setValue(1);
    f.ExecYSCGClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("실행예산의 확정처리가 되어 있습니다. 예상청구금액을 처리 할 수 없습니다.")});
    EXPECT_EQ(job("ga_yscg"), 2600000);

    // A billed job's confirmation cannot be cancelled, though the list shows no bill.
    Db::exec("UPDATE tr110t SET ga_cgdt = '2018-05-25' WHERE ga_krno = 'G201805001'");
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다.")});
    EXPECT_EQ(jobText("ga_ysst"), "2018-05-20");
    // Unbilled: the cancel empties the mark and the dates of every line.
    Db::exec("UPDATE tr110t SET ga_cgdt = '' WHERE ga_krno = 'G201805001'");
    f.ExecBtnClick();
    EXPECT_EQ(jobText("ga_ysst"), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE COALESCE(gs_ckcd, '') = '' AND COALESCE(gs_date, '') = ''"), 5);
    EXPECT_EQ(LineEditor::dateText(f.ac_mddt), "");

    // Without lines a confirmation is refused.
    TTR130F g;
    makeJob(QStringLiteral("G201805002"));
    pick(g, QStringLiteral("G201805002"));
    TestMessages::clear();
    g.ExecBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("확정처리할 예산 데이터가 없습니다 .!!")});
}

TEST_F(BudgetTest, ConfirmedBudgetGoesToTheEstimateWithOwnOrAppendedNumbers)
{
    TTR130F f;
    standardBudget(f);
    TestMessages::clear();
    f.Pop_2Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("실행예산을 확정하지 않은 상태에서 견적서로 보낼 수 없습니다.")});
    f.ExecBtnClick();
    // Own numbers into an empty estimate; the fee line is an estimate line like any other.
    f.Pop_2Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd = '2010' AND gb_hmno = '01' AND gb_wjcd = 'V0001' AND gb_date = '2018-05-20'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE COALESCE(gb_wjkb, '') <> ''"), 0); // the no-fee mark stays behind
    EXPECT_EQ(job("ga_gjm1"), 1900000);
    EXPECT_EQ(job("ga_gjm3"), 1900000);
    EXPECT_EQ(jobText("ga_gjd1"), "2018-05-20");
    // A second send appends after the estimate's own numbers.
    for (const char *no : {"01", "02"}) {
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201805001', '0', '2100', :p_n, 10)", {{":p_n", no}});
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_amnt, gs_ckcd) VALUES ('G201805001', '0', '2100', :p_n, 1000, '*')",
                 {{":p_n", no}});
    }
    f.LoadBudgetLines(kBudgetJob);
    f.Pop_2Click();
    EXPECT_EQ(str("SELECT LIST(gb_hmno, ',') FROM (SELECT gb_hmno FROM tr120t WHERE gb_hmcd = '2100' ORDER BY gb_hmno)"), "01,02,03,04");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd = '2010'"), 2);
    EXPECT_EQ(str("SELECT LIST(gb_hmno, ',') FROM (SELECT gb_hmno FROM tr120t WHERE gb_hmcd = '2010' ORDER BY gb_hmno)"), "01,02");
    EXPECT_EQ(job("ga_gjm1"), num("SELECT SUM(gb_amnt) FROM tr120t"));
    EXPECT_EQ(job("ga_gjm3"), job("ga_gjm1"));
    // A confirmed estimate takes nothing more.
    Db::exec("UPDATE tr110t SET ga_gjd3 = '2018-05-22' WHERE ga_krno = 'G201805001'");
    const int before = rows("tr120t");
    TestMessages::clear();
    f.Pop_2Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("해당 Job No 는 견적이 확정처리 되었습니다. 견적서로 보낼 수 없습니다.")});
    EXPECT_EQ(rows("tr120t"), before);
}

// The memo of the job picked, by either way of picking; a line click keeps it; 저장 upserts
// revision "0" even when only another revision's row exists.
TEST_F(BudgetTest, MemoLoadsAtEveryPickAndIsUpsertedAsRevisionZero)
{
    makeJob(QStringLiteral("G201805002"));
    Db::exec("INSERT INTO tr131t (gs_krno, gs_revn, gs_kita) VALUES ('G201805001', '0', '첫 메모')");
    Db::exec("INSERT INTO tr131t (gs_krno, gs_revn, gs_kita) VALUES ('G201805002', '1', '옛 메모')");
    Db::exec("UPDATE tr110t SET ga_yscg = 700000 WHERE ga_krno = 'G201805002'");
    TTR130F f;
    standardBudget(f);
    EXPECT_EQ(f.Memo1->toPlainText(), U("첫 메모"));
    f.View1CellClick(0);
    EXPECT_EQ(f.Memo1->toPlainText(), U("첫 메모"));
    // Typing the other job's number loads its (empty) memo and its expected billing.
    f.setJobBoxes(QStringLiteral("G201805002"));
    f.ac_ilno->setText("002");
    emit f.ac_ilno->returnPressed();
    EXPECT_EQ(f.Memo1->toPlainText(), "");
    EXPECT_EQ(f.ac_yscg->value(), 700000);
    f.Memo1->setPlainText(U("두번째 잡 메모"));
    f.MemoINSClick();
    EXPECT_EQ(str("SELECT gs_kita FROM tr131t WHERE gs_krno = 'G201805002' AND gs_revn = '0'"), U("두번째 잡 메모"));
    EXPECT_EQ(str("SELECT gs_kita FROM tr131t WHERE gs_krno = 'G201805002' AND gs_revn = '1'"), U("옛 메모"));
    EXPECT_TRUE(TestMessages::contains(U("메모내용이 입력 되었습니다.")));
    // An update of the existing row; the box holds 4,000 characters at most.
    f.Memo1->setPlainText(QString(4100, QChar(u'가')));
    EXPECT_EQ(f.Memo1->toPlainText().size(), Budget::kMemoMax);
    f.MemoINSClick();
    EXPECT_EQ(str("SELECT gs_kita FROM tr131t WHERE gs_krno = 'G201805002' AND gs_revn = '0'").size(), Budget::kMemoMax);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr131t WHERE gs_krno = 'G201805002'"), 2);
}

// The screen's own writing controls ask the user's save right, as the toolbar does.
TEST_F(BudgetTest, OwnButtonsAskTheSaveRight)
{
    TTR130F f;
    standardBudget(f);
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES ('200001', 'TR130F', '0', '130', '1', '', '*')");
    const std::pair<const char *, std::function<void()>> controls[] = {{"확정/취소", [&] { f.ExecBtnClick(); }},
                                                                       {"청구저장", [&] { f.ExecYSCGClick(); }},
                                                                       {"견적Move", [&] { f.Pop_2Click(); }},
                                                                       {"메모저장", [&] { f.MemoINSClick(); }}};
    f.Memo1->setPlainText(U("권한 없음"));
    f.ac_yscg->setValue(99);
    for (const auto &[name, run] : controls) {
        TestMessages::clear();
        run();
        EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()}) << name;
    }
    EXPECT_EQ(jobText("ga_ysst"), "");
    EXPECT_EQ(job("ga_yscg"), 0);
    EXPECT_EQ(rows("tr131t") + rows("tr120t"), 0);
}

TEST_F(BudgetTest, JobListMarksTheExportAndAGrabOfTheScreen)
{
    TTR130F f;
    standardBudget(f);
    Db::exec("UPDATE tr110t SET ga_yscg = 2500000 WHERE ga_krno = 'G201805001'");
    f.ListJobs();
    const int rec = f.View2->locate({QStringLiteral("JOBNO")}, {QStringLiteral("G-2018-05-001")});
    ASSERT_GE(rec, 0);
    EXPECT_EQ(f.View2->value(rec, QStringLiteral("YE")).toString(), "*");
    EXPECT_EQ(f.View2->value(rec, QStringLiteral("HWAK")).toString().trimmed(), "");
    EXPECT_EQ(f.View2->value(rec, QStringLiteral("YSNS")).toDouble(), 600000);
    f.resize(1280, 860);
    f.show();
    f.grab().save(TestSupport::grabFile("TR130F.png"));
    TestMessages::clear();
    f.setJobBoxes(QStringLiteral("G2018"));
    send(f, "MANY_EXCEL", 2);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요.")});
}

} // namespace
