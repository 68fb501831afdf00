// The settlement of a provisional payment driven as its users do: VAT, withholding and
// cash-return lines with their mirrors on the settlement sheet, the numbering shared with
// the sheet, cash returns turned back and forth, deletion, refusals, and the printout.

#include "core/Paths.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/settlement/ProvisionalSettlement.h"
#include "production/settlement/SettlementTax.h"
#include "production/settlement/Tr140P.h"
#include "production/settlement/Tr161P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// Drives the provisional settlement form against the test database, from opening a payment to
// saving, deleting and printing its lines. A payment and its settlement lines share table tr160t,
// told apart by ga_kubn: '2' for the payment seeded in SetUp, '1' for the lines. Each test opens
// the payment first and then enters lines through the form's own fields and commands. The checks
// then read tr160t, the mirror rows in tr140t and the job's outsourcing amount in tr110t, so a
// step that updates only one of the three is caught.
const QString kSettlementJob = QStringLiteral("G202306003");

class ProvisionalSettlementTest : public ProdDbTest
{
protected:
    // The two clients differ in ad_chek, and the tests rely on it: lines for C0001 are expected to
    // carry 10% VAT, lines for D0001 a withholding of 3% plus 0.3%. Changing these rows changes
    // the expected taxes below.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeCode("3", "1010", U("촬영"), U("촬영비"));
        makeCode("3", "2010", U("편집"), U("편집비"));
        makeClient("A0001", U("한빛상사"));
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek, ad_segm) VALUES ('C0001', :p_n, '1', :p_s)", {{":p_n", U("일반상사")}, {":p_s", U("일반")}});
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek) VALUES ('D0001', :p_n, '2')", {{":p_n", U("김개인")}});
        makeEmployee("100005", U("박직원"));
        makeJob(kSettlementJob);
        // Firebird's UPDATE OR INSERT with MATCHING overwrites a '01' row that already exists, so
        // the basis is "1" whatever the fixture left there. The MonthLocked case later switches it
        // to "2".
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1) VALUES ('01', '1') MATCHING (tr_kubn)");
        // The payment is the row with item '0000' and number '00'. Its 1,000,000 is the figure
        // from which the balances in the tests are worked out.
        Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_clcd, ga_cldt, ga_clmt, ga_gnnm) VALUES "
                 "(:p_k, '01', '0000', '00', '2', '100005', '2023-06-10', 1000000, :p_g)",
                 {{":p_k", kSettlementJob}, {":p_g", U("촬영 현장경비")}});
    }

    // The order matters: the jobs are listed by prefix, the job is focused, and only then does the
    // list click bring up the payments in which "01" is located. The last click makes that payment
    // the one the lines belong to.
    static void openPayment(TTR161F &f)
    {
        f.OpenJobList("G202306");
        f.View2->setFocusedRecord(f.View2->locate({"JOBNO"}, {JobRecord::displayForm(kSettlementJob)}));
        f.Grid_Click_List();
        const int rec = f.View1->locate({"TNO"}, {"01"});
        f.View1->setFocusedRecord(rec);
        f.View1CellClick(rec);
    }

    // Enters one line the way a user would and saves it. For a cash return the vendor argument is
    // ignored, and an amount of 0 keeps the balance that ticking the box filled in; a positive
    // amount replaces it. The enter handlers are called by hand because setting text from code
    // sends no key press.
    static void line(TTR161F &f, const QString &hmcd, double amount, const QString &vendor, bool cash = false)
    {
        f.ac_hmcd->setText(hmcd);
        f.hmcdEnter();
        f.ac_neyg->setText(U("정산 ") + hmcd);
        f.ac_jsdt->setText("2023-06-12");
        if (cash) {
            f.CB_deposit->setChecked(true); // the balance left, which the user may lower
            if (amount > 0)
                f.ac_jsmt->setValue(amount);
        } else {
            f.ac_jsmt->setValue(amount);
            f.ac_wjcd->setText(vendor);
            f.wjcdEnter();
        }
        send(f, "SAVE");
    }

    // A null amount reads as 0, so a job without outsourcing compares equal to 0.
    static double wjmt() { return Db::scalar("SELECT COALESCE(ga_wjmt, 0) FROM tr110t WHERE ga_krno = :p_k", {{":p_k", kSettlementJob}}).toDouble(); }
};

// Follows one payment of 1,000,000 through its whole life: a VAT line, a withholding line and a
// cash return of the rest, then deletion until the outsourcing amount is back to zero. The later
// checks depend on the rows left by the earlier steps.
TEST_F(ProvisionalSettlementTest, APaymentSettledByVatWithholdingAndACashReturn)
{
    TTR161F f;
    openPayment(f);
    EXPECT_FALSE(f.tax->CB_44->isEnabled());
    line(f, "1010", 100000, "C0001");
    line(f, "2010", 100000, "D0001");
    line(f, "1010", 0, {}, true);

    // The order by item and number has to match the order of the expected rows, since they are
    // compared position by position.
    QSqlQuery q = Db::exec("SELECT ga_hmcd, ga_hmno, ga_vtkb, ga_vamt, ga_givt, ga_jsmt, ga_depo, COALESCE(ga_clcd, '') FROM tr160t "
                           "WHERE ga_kubn = '1' ORDER BY ga_hmcd, ga_hmno");
    struct Row {
        const char *hmcd, *hmno, *vtkb;
        double vamt, givt, jsmt;
        const char *depo, *clcd;
    };
    const Row rows[] = {{"1010", "01", "부", 10000, 0, 100000, "", "C0001"},
                        {"1010", "02", "", 0, 0, 800000, "*", ""}, // the balance: 1,000,000 - 200,000
                        {"2010", "01", "원", 3000, 300, 100000, "", "D0001"}};
    for (const Row &r : rows) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), r.hmcd);
        EXPECT_EQ(q.value(1).toString(), r.hmno);
        EXPECT_EQ(q.value(2).toString(), U(r.vtkb));
        EXPECT_DOUBLE_EQ(q.value(3).toDouble(), r.vamt);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), r.givt);
        EXPECT_DOUBLE_EQ(q.value(5).toDouble(), r.jsmt);
        EXPECT_EQ(q.value(6).toString(), r.depo);
        EXPECT_EQ(q.value(7).toString(), r.clcd);
    }
    // A fourth row would mean that a save had inserted a line twice.
    EXPECT_FALSE(q.next());
    // Two mirrors, the cash return none; the outsourcing amount is their sum.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_ckcd = '*' AND gc_sngb = '1' AND gc_sndt = '2023-06-12'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '02'"), 0);
    EXPECT_DOUBLE_EQ(wjmt(), 200000);
    EXPECT_EQ(Db::scalar("SELECT ga_chek FROM tr160t WHERE ga_hmcd = '0000'").toString(), "*");
    const int pay = f.View1->locate({"TNO"}, {"01"});
    // Amounts plus VAT; the cash return has no tax kind and counts nothing here.
    EXPECT_DOUBLE_EQ(f.View1->value(pay, "JSMT").toDouble(), 210000);
    // 1,000,000 less 210,000. The 800,000 handed back is not taken off, so the difference stays at
    // 790,000 although the payment is fully accounted for.
    EXPECT_DOUBLE_EQ(f.View1->value(pay, "DIFFER").toDouble(), 790000);
    // 100,000 plus 10,000 VAT, then 100,000 less 3,000 and 300 withheld, then the cash return at
    // its plain amount.
    EXPECT_DOUBLE_EQ(f.View3->footerValue(f.View3->columnIndex("GIMT")).toDouble(), 110000 + 96700 + 800000);
    EXPECT_EQ(f.View2->value(0, "GUBN").toString(), U("정산"));

    // The settlement sheet lists the mirrors as "가지급" with the same taxes.
    TTr140F sheet;
    sheet.ListJobs("G202306");
    sheet.View2->setFocusedRecord(0);
    sheet.View2CellClick(0);
    // Three lines were saved but the sheet shows two, because the cash return has no mirror to
    // list.
    ASSERT_EQ(sheet.View1->rowCount(), 2);
    const int w = sheet.View1->locate({"CODE", "ILNO"}, {"2010", "01"});
    EXPECT_EQ(sheet.View1->value(w, "JIGB").toString(), U("가지급"));
    EXPECT_DOUBLE_EQ(sheet.View1->value(w, "GIMT").toDouble(), 96700);

    // Deleting a line removes its mirror and lowers the outsourcing amount.
    f.View3->setTicked(f.View3->locate({"HMCD", "HMNO"}, {"2010", "01"}), true);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check한 가지급정산 데이터 1건을 삭제 하시겠습니까 ?")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 1);
    EXPECT_DOUBLE_EQ(wjmt(), 100000);
    // The last amount: the payment loses its mark, the job its dates.
    Db::exec("UPDATE tr110t SET ga_jbdt = '2023-06-20' WHERE ga_krno = :p_k", {{":p_k", kSettlementJob}});
    f.View3->setTicked(f.View3->locate({"HMCD", "HMNO"}, {"1010", "01"}), true);
    send(f, "DELETE");
    EXPECT_DOUBLE_EQ(wjmt(), 0);
    EXPECT_EQ(Db::scalar("SELECT COALESCE(ga_chek, '') FROM tr160t WHERE ga_hmcd = '0000'").toString(), "");
    EXPECT_EQ(Db::scalar("SELECT COALESCE(ga_jbdt, '') FROM tr110t").toString(), "");
}

TEST_F(ProvisionalSettlementTest, NumbersContinueTheSheetAndCashReturnsKeepTheirOwn)
{
    // Rows entered on the sheet itself: they lack the '*' in gc_ckcd that marks a mirror.
    for (const char *no : {"01", "02"})
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt) VALUES (:p_k, '0', '1010', :p_n, 'C0001', 10)",
                 {{":p_k", kSettlementJob}, {":p_n", no}});
    TTR161F f;
    openPayment(f);
    line(f, "1010", 300000, {}, true); // returned in two parts
    line(f, "1010", 200000, {}, true);
    line(f, "1010", 5000, "C0001");
    QStringList nos;
    QSqlQuery q = Db::exec("SELECT ga_hmno FROM tr160t WHERE ga_kubn = '1' ORDER BY ga_hmno");
    while (q.next())
        nos << q.value(0).toString();
    EXPECT_EQ(nos, (QStringList{"03", "04", "05"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '05' AND gc_ckcd = '*' AND gc_amnt = 5000"), 1);
    // The two sheet rows and one mirror; the two cash returns add nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 3);
}

// Changing a line's kind must add or remove exactly its own mirror and recompute the outsourcing
// amount: 150,000 falls to 50,000 when the first line becomes a cash return, and rises to 120,000
// when it comes back with 70,000.
TEST_F(ProvisionalSettlementTest, ACashReturnTurnedBackAndForthKeepsTheMirrorInStep)
{
    TTR161F f;
    openPayment(f);
    line(f, "1010", 100000, "C0001");
    line(f, "2010", 50000, "C0001");
    // Change the first line into a cash return: its mirror goes, the other line is untouched.
    f.View3CellClick(f.View3->locate({"HMCD", "HMNO"}, {"1010", "01"}));
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_FALSE(f.ac_hmcd->isEnabled()); // the update is keyed on the loaded line
    EXPECT_TRUE(f.tax->CB_vat->isChecked());
    f.CB_deposit->setChecked(true);
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010'"), 0);
    EXPECT_DOUBLE_EQ(wjmt(), 50000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_kubn = '1' AND ga_hmcd = '2010' AND ga_jsmt = 50000"), 1);
    // And back: the mirror returns.
    f.View3CellClick(f.View3->locate({"HMCD", "HMNO"}, {"1010", "01"}));
    EXPECT_TRUE(f.CB_deposit->isChecked());
    f.CB_deposit->setChecked(false);
    // Amount and vendor are entered afresh, since the line was last saved as a cash return.
    f.ac_jsmt->setValue(70000);
    f.ac_wjcd->setText("C0001");
    f.wjcdEnter();
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010' AND gc_hmno = '01' AND gc_ckcd = '*' AND gc_amnt = 70000"), 1);
    EXPECT_DOUBLE_EQ(wjmt(), 120000);
    // A line deleted meanwhile is not silently recreated.
    f.View3CellClick(f.View3->locate({"HMCD", "HMNO"}, {"2010", "01"}));
    // The row is removed behind the form's back while its line is loaded, so the update finds
    // nothing to change and must say so.
    Db::exec("DELETE FROM tr160t WHERE ga_hmcd = '2010'");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("수정할 Data가 없습니다.!!")));
}

// The lines shown are those of the payment clicked: the list's focus moved on to another
// payment leaves a line's change and its payment boxes with the shown payment.
TEST_F(ProvisionalSettlementTest, LinesStayWithTheShownPaymentWhereverTheListsFocusMoves)
{
    // A second payment on the same job, differing in its number '02', gives the list's focus
    // somewhere else to go.
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_clcd, ga_cldt, ga_clmt, ga_gnnm) VALUES "
             "(:p_k, '02', '0000', '00', '2', '100005', '2023-06-20', 500000, :p_g)",
             {{":p_k", kSettlementJob}, {":p_g", U("편집 현장경비")}});
    TTR161F f;
    openPayment(f);
    line(f, "1010", 100000, "C0001");
    // Only the focus moves; without a cell click the lines of payment 01 stay on show.
    f.View1->setFocusedRecord(f.View1->locate({"TNO"}, {"02"}));
    f.View3CellClick(f.View3->locate({"HMCD", "HMNO"}, {"1010", "01"}));
    EXPECT_EQ(f.ac_revn->text(), "01");
    EXPECT_EQ(f.ac_cldt->text(), "2023-06-10");
    f.ac_jsmt->setValue(90000);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_FALSE(TestMessages::contains(U("수정할 Data가 없습니다.!!"))) << TestMessages::texts().join('|').toStdString();
    // LIST joins the settlement lines of both payments into one string, so a line moved to payment
    // 02, or a copy added there, would fail the comparison as surely as a wrong amount.
    EXPECT_EQ(Db::scalar("SELECT LIST(ga_revn || '-' || ga_hmcd || '=' || CAST(ga_jsmt AS INTEGER), ',') FROM tr160t WHERE ga_kubn = '1'")
                  .toString(),
              "01-1010=90000");
}

TEST_F(ProvisionalSettlementTest, AmountsAndRefusals)
{
    TTR161F f;
    openPayment(f);
    f.ac_srng->setValue(3);
    f.ac_dnga->setValue(1000.5);
    f.dngaExit();
    EXPECT_EQ(f.ac_jsmt->value(), 3001); // Floor of 3,001.5
    // The amount is rounded down towards minus infinity, not cut off: 3,001.5 gives 3001 but
    // -3,001.5 gives -3002. A product of 1e18 is out of range and throws instead of returning a
    // wrong figure.
    EXPECT_DOUBLE_EQ(ProvisionalSettle::LineAmount(3, 1000.5), 3001);
    EXPECT_DOUBLE_EQ(ProvisionalSettle::LineAmount(-3, 1000.5), -3002);
    EXPECT_THROW(ProvisionalSettle::LineAmount(1e9, 1e9), TMoneyRangeError);

    // Each case locks the job in its own way. Completion blocks saving and deleting alike, while a
    // locked month blocks the save but still lets lines be deleted; deleteRefused records that
    // difference.
    struct Case {
        const char *name;
        QStringList setup;
        const char *message;
        bool deleteRefused;
    };
    const Case cases[] = {{"Completed", {"UPDATE tr110t SET ga_jsdt = '2023-06-30'"}, "정산완료 되었습니다", true},
                          // The billing date decides the closing month under the company's basis "2".
                          {"MonthLocked",
                           {"UPDATE trcont SET tr_dat1 = '2'", "UPDATE tr110t SET ga_cgdt = '2023-06-15'",
                            "INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202306', 'LOCK')"},
                           "잠금처리",
                           false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one form and one database, so the locks and lines of the case before are
        // cleared first. Otherwise the starting line below could not be saved.
        for (const char *reset : {"DELETE FROM dblock", "UPDATE trcont SET tr_dat1 = '1'", "UPDATE tr110t SET ga_jsdt = '', ga_cgdt = ''",
                                  "DELETE FROM tr160t WHERE ga_kubn = '1'", "DELETE FROM tr140t"})
            Db::exec(reset);
        openPayment(f);
        line(f, "1010", 100, "C0001");
        ASSERT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_kubn = '1'"), 1);
        // The lock is set only after one line has been saved, which leaves something for the
        // deletion to try. The payment is then opened again so that the form works from the
        // changed job.
        for (const QString &sql : c.setup)
            Db::exec(sql);
        TestMessages::clear();
        openPayment(f);
        line(f, "1010", 100, "C0001");
        EXPECT_TRUE(TestMessages::contains(U(c.message)));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_kubn = '1'"), 1); // save refused
        f.View3->tickAll(true);
        send(f, "DELETE");
        // One line remains if the deletion was refused, none if it went through.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_kubn = '1'"), c.deleteRefused ? 1 : 0);
    }
}

// The statement is printed twice: prepared directly, to look at its memos and keep a PDF and an
// image, and then through the form's PRINT command, to show that the command reaches the output.
TEST_F(ProvisionalSettlementTest, TheStatementRendersWithItsApprovalBoxes)
{
    const QString dst = TPaths::reportFile("TR161FR");
    // QFile::copy does not overwrite, so a template left by an earlier run has to go first.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/TR161FR.fr3", dst));
    // The comma-separated list supplies the titles of the approval boxes; its first entry is
    // expected in RM_1.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('06', 'settle', :p_l)", {{":p_l", U("담당,팀장,이사")}});
    TTR161F f;
    openPayment(f);
    line(f, "1010", 100000, "C0001");
    line(f, "2010", 100000, "D0001");
    line(f, "1010", 0, {}, true);
    TReport rep;
    ASSERT_TRUE(ProvisionalSettle::PrepareStatement(rep, kSettlementJob, "01")) << rep.lastError().toStdString();
    EXPECT_EQ(rep.findMemo("RM_1")->text, U("담당"));
    ASSERT_TRUE(rep.exportPdf(TestSupport::grabFile("TR161FR.pdf")));
    ASSERT_TRUE(rep.renderImage(0).save(TestSupport::grabFile("TR161FR.png")));
    bool shown = false;
    TReport::setOutputHook([&](TReport &r, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        shown = r.pageCount() > 0;
        return true;
    });
    send(f, "PRINT");
    // The hook holds a reference to the local flag and must be taken out before the test returns.
    TReport::setOutputHook({});
    EXPECT_TRUE(shown);
    f.resize(1300, 860);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr161F.png")));
}

} // namespace
