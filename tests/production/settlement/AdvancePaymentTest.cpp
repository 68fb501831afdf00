// Advance payments driven as their users do: a direct payment and an advance payment proper
// with their due dates, the "#" mirror on the settlement sheet under the sheet's numbering,
// change and delete together with the mirror, the refusals, and the printed request.

#include "core/Paths.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/settlement/AdvancePayment.h"
#include "production/JobRecord.h"
#include "production/settlement/SettlementTax.h"
#include "production/settlement/Tr140P.h"
#include "production/settlement/Tr170P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace ProdTest;

namespace {

// One job number used whole and in parts: the first seven characters, "G202401", open the job list
// of its month, and the last three, "007", are what a user types in the number box. The lists show
// it in the form JobRecord::displayForm gives it.
const QString kAdvanceJob = QStringLiteral("G202401007");

// Fixture for tests that go through the form: openJob() selects the job, line() fills the boxes
// and saves, and wjmt() reads back the sum kept on the job. The tests count whole tables, so they
// rely on starting without advance lines.
class AdvancePaymentTest : public ProdDbTest
{
protected:
    // The base class runs first; the rows added after it are the ones the tests name. Item 7777 is
    // left out on purpose, as the UnknownItem case needs a code with no row.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeCode("3", "1010", U("촬영"), U("촬영비"));
        makeCode("3", "2010", U("편집"), U("편집비"));
        makeClient("A0001", U("한빛상사"));
        // C0001 and D0001 differ in ad_chek, and that leads to the two tax treatments checked
        // below: 10 percent VAT for C0001, 3.3 percent withheld for D0001.
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek, ad_segm) VALUES ('C0001', :p_n, '1', :p_s)", {{":p_n", U("일반상사")}, {":p_s", U("일반")}});
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek) VALUES ('D0001', :p_n, '2')", {{":p_n", U("김개인")}});
        makeJob(kAdvanceJob);
        // tr_ret7 is the term in days of a direct payment. Left empty it gives 59 days, as the
        // first due dates of the mirror test show. MATCHING makes the statement work whether or
        // not row '01' is already there.
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret7) VALUES ('01', '1', '') MATCHING (tr_kubn)");
    }

    // Leaves the form ready for a new line: the job row is looked up by its display form, since
    // that is what the JOBNO column holds, and clicked to load the job.
    static void openJob(TTR170F &f)
    {
        f.setJobBoxes(kAdvanceJob);
        f.OpenJobList("G202401");
        if (f.View2->locateAndFocus({"JOBNO"}, {JobRecord::displayForm(kAdvanceJob)}))
            f.Grid_Click_List();
        // Clicking a saved line puts the form in change mode, so the entry mode is set by hand;
        // otherwise the next SAVE could rewrite a line instead of adding one.
        f.setMode(U("입력"));
    }

    // One line of the given kind ("1" direct, "2" advance proper) and kind date.
    static void line(TTR170F &f, const QString &hmcd, double amount, const QString &vendor, const QString &gibn, const QString &gidt,
                     const QString &sgdt = {})
    {
        f.ac_gibn->setCurrentIndex(gibn == "1" ? 0 : 1);
        // Fixed entry date; the mirror's gc_sndt is later compared with this same day.
        f.ac_cldt->setText("2024-01-05");
        f.ac_gidt->setText(gidt);
        f.ac_hmcd->setText(hmcd);
        if (!hmcd.isEmpty()) // Enter on an empty item opens the item look-up
            f.hmcdEnter();
        f.ac_neyg->setText(U("선지급 ") + hmcd);
        f.ac_wjcd->setText(vendor);
        // An empty vendor skips Enter, so that the NoVendor case reaches SAVE with the box empty.
        if (!vendor.isEmpty())
            f.wjcdEnter();
        f.ac_sgdt->setText(sgdt);
        f.ac_amnt->setValue(amount);
        // The tax is worked out from the amount in the box, so the amount has to be set before
        // this. With option None there is nothing to apply.
        if (f.tax->option() != TTaxOption::None)
            f.tax->ApplyTaxOption(TTaxCalc::caption(f.tax->option()));
        send(f, "SAVE");
    }

    // COALESCE turns a sum never written into 0, so a before and after comparison also works for a
    // job without amounts.
    static double wjmt() { return Db::scalar("SELECT COALESCE(ga_wjmt, 0) FROM tr110t WHERE ga_krno = :p_k", {{":p_k", kAdvanceJob}}).toDouble(); }
};

// Needs no database: the due date follows from the kind, the date and the term alone, so this is a
// plain TEST without the fixture.
TEST(AdvanceDueDate, ByKindAndTerm)
{
    // 2024 is a leap year: 21 days lead to January 31, 29 more to February 29, and the remaining 9
    // of the 59 to March 9.
    EXPECT_EQ(Advance::DueDate("1", "2024-01-10", 59), "2024-03-09");
    EXPECT_EQ(Advance::DueDate("1", "2024-01-10", 30), "2024-02-09");
    EXPECT_EQ(Advance::DueDate("1", "", 59), "");
    // For kind "2" the date is the due date itself and the term of 59 days is ignored.
    EXPECT_EQ(Advance::DueDate("2", "2024-05-31", 59), "2024-05-31");
    // Without a kind there is no due date, even when a date is given.
    EXPECT_EQ(Advance::DueDate("", "2024-05-31", 59), "");
}

// Follows two lines through their whole life: save, mirror, list, request, sheet, change and
// delete. The steps build on each other, so the sums and counts further down depend on the rows
// left by the earlier ones.
TEST_F(AdvancePaymentTest, LinesMirrorOnTheSheetWithTheirDueDates)
{
    // The sheet already has two lines of item 1010: the advance payment continues them.
    for (const char *no : {"01", "02"})
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt) VALUES (:p_k, '0', '1010', :p_n, 'C0001', 10)",
                 {{":p_k", kAdvanceJob}, {":p_n", no}});
    TTR170F f;
    openJob(f);
    EXPECT_TRUE(f.tax->CB_44->isEnabled());
    line(f, "1010", 100000, "C0001", "1", "2024-01-10", "2024-01-08"); // direct: due 59 days after receipt
    line(f, "2010", 200000, "D0001", "2", "2024-04-30");               // advance proper: due on its date, no invoice
    // ASSERT stops the test here if a line was not saved, since the checks below read both rows.
    ASSERT_EQ(count("SELECT COUNT(*) FROM tr170t"), 2);

    // Ordered by item code, so the direct payment on 1010 is read first and the advance on 2010
    // second.
    QSqlQuery q = Db::exec("SELECT jb_hmcd, jb_hmno, jb_vtkb, jb_vamt, jb_givt, jb_youl, jb_gibn, jb_gidt, COALESCE(jb_segm, ''), jb_cldt "
                           "FROM tr170t ORDER BY jb_hmcd");
    ASSERT_TRUE(q.next());
    // The sheet already holds 01 and 02 for this item, so the advance line gets 03. Item 2010 has
    // nothing on the sheet and starts at 01.
    EXPECT_EQ(q.value(1).toString(), "03");
    EXPECT_EQ(q.value(2).toString(), U("부"));
    // 10 percent of 100000.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 10000);
    EXPECT_EQ(q.value(8).toString(), "1");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "01");
    EXPECT_EQ(q.value(2).toString(), U("원"));
    // The withholding is kept in two parts: 3 percent of 200000 is 6000, and a tenth of that is
    // 600. Together they make the 3.3 percent in jb_youl.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 6000);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 600);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 3.3);
    EXPECT_EQ(q.value(8).toString(), ""); // no invoice date: unmarked whatever was ticked

    // The mirrors: same item and number, "#", advance date from the entry date.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t t JOIN tr170t a ON a.jb_krno = t.gc_krno AND a.jb_hmcd = t.gc_hmcd AND a.jb_hmno = t.gc_hmno "
                    "WHERE t.gc_revn = '0' AND t.gc_ckcd = '#' AND t.gc_sngb = '1' AND t.gc_sndt = '2024-01-05' AND t.gc_amnt = a.jb_amnt "
                    "AND t.gc_vamt = a.jb_vamt AND t.gc_gibn = a.jb_gibn AND t.gc_gidt = a.jb_gidt"),
              2);
    // 20 is the two seeded sheet lines of 10 each. The mirrors add their full amounts, without VAT
    // and before the withholding is taken off.
    EXPECT_DOUBLE_EQ(wjmt(), 20 + 100000 + 200000);

    // The list and the printed request show one due date.
    const int d = f.View3->locate({"HMCD"}, {"1010"}), a = f.View3->locate({"HMCD"}, {"2010"});
    // tr_ret7 is still empty here, so the 59 days count from 2024-01-10.
    EXPECT_EQ(f.View3->value(d, "DUEDT").toString(), "2024-03-09");
    EXPECT_EQ(f.View3->value(a, "DUEDT").toString(), "2024-04-30");
    EXPECT_EQ(f.View3->value(d, "GBNM").toString(), U("요청일+지급일"));
    // What the vendor receives: 200000 less 6000 and 600, that is 193400.
    EXPECT_DOUBLE_EQ(f.View3->value(a, "GIMT").toDouble(), 200000 - 6600);
    // The term changes behind the open form. RequestRows reads it afresh, while the form's list is
    // loaded again with OpenLines before it is compared.
    Db::exec("UPDATE trcont SET tr_ret7 = '30'");
    TReportDataSet rows = Advance::RequestRows(kAdvanceJob, {});
    ASSERT_EQ(rows.rowCount(), 2);
    // The column is found by its field name, so the check does not depend on the order of the
    // fields.
    EXPECT_EQ(rows.rows[0][rows.fields.indexOf(U("지급만기일"))].toString(), "2024-02-09");
    f.OpenLines(kAdvanceJob);
    EXPECT_EQ(f.View3->value(f.View3->locate({"HMCD"}, {"1010"}), "DUEDT").toString(), "2024-02-09");

    // The sheet lists the mirror as an advance payment.
    TTr140F sheet;
    sheet.ListJobs("G202401");
    sheet.View2->setFocusedRecord(sheet.View2->locate({"JOBNO"}, {JobRecord::displayForm(kAdvanceJob)}));
    // The click handler is called directly with the record, so the focus has to be moved to the
    // job's row first.
    sheet.View2CellClick(sheet.View2->focusedRecord());
    // Item code and number together identify a sheet line; "01" is the number the advance on 2010
    // was given above.
    EXPECT_EQ(sheet.View1->value(sheet.View1->locate({"CODE", "ILNO"}, {"2010", "01"}), "JIGB").toString(), U("선지급"));

    // A change rewrites the loaded line and its mirror only.
    f.View3CellClick(f.View3->locate({"HMCD"}, {"2010"}));
    EXPECT_EQ(f.mode(), U("수정"));
    // Item and number tie the line to its mirror, so the item cannot be changed while a saved line
    // is loaded.
    EXPECT_FALSE(f.ac_hmcd->isEnabled());
    // Loading the line ticks the tax box again from what was saved with it.
    EXPECT_TRUE(f.tax->CB_33->isChecked());
    f.ac_amnt->setValue(150000);
    // The tax has to be applied again after the new amount: 3 percent of 150000 is the 4500
    // checked below.
    f.tax->ApplyTaxOption("3.3");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '2010' AND gc_amnt = 150000 AND gc_vamt = 4500 AND gc_ckcd = '#'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t WHERE jb_hmcd = '1010' AND jb_amnt = 100000"), 1);
    EXPECT_DOUBLE_EQ(wjmt(), 20 + 100000 + 150000);

    // Deleting takes the mirror along; the sheet's own lines stay.
    f.View3->setTicked(f.View3->locate({"HMCD"}, {"1010"}), true);
    send(f, "DELETE");
    // No answer was queued, and a question without one counts as accepted, so the delete goes
    // ahead after this message.
    EXPECT_TRUE(TestMessages::contains(U("Check한 선지급 데이터 1건을 삭제 하시겠습니까 ?")));
    // The two left are the seeded 01 and 02; mirror 03 went with its advance line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t WHERE gc_hmcd = '1010'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), 1);
    EXPECT_DOUBLE_EQ(wjmt(), 20 + 150000);
}

// Table of refusals. Each case saves a bad line or saves into a closed job, then compares the line
// count, the mirror count and the job's sum with their values from before.
TEST_F(AdvancePaymentTest, RefusalsWriteNothing)
{
    TTR170F f;
    openJob(f);
    // One good line goes in first, so that the delete checks have something to remove or keep.
    line(f, "1010", 100, "C0001", "2", "2024-02-01");
    ASSERT_EQ(count("SELECT COUNT(*) FROM tr170t"), 1);
    // setup holds SQL that puts the job or the month in the refusing state. deleteRefused counts
    // only for cases with a setup, as the others never reach the delete.
    struct Case {
        const char *name;
        QStringList setup;
        const char *hmcd, *vendor;
        double amount;
        const char *message;
        bool deleteRefused;
    };
    const Case cases[] = {
        {"NoAmount", {}, "1010", "C0001", 0, "금액이 없습니다. ", false},
        {"NoItem", {}, "", "C0001", 100, "항목코드가 없습니다. 확인해 주세요.!", false},
        {"UnknownItem", {}, "7777", "C0001", 100, "[ 7777 ] 항목코드가 항목 데이터베이스에 없습니다", false},
        {"NoVendor", {}, "1010", "", 100, "외주처코드가 없습니다. 확인해 주세요.!", false},
        {"Completed", {"UPDATE tr110t SET ga_jsdt = '2024-01-31'"}, "1010", "C0001", 100, "정산완료 되었습니다", true},
        // Save refused in a locked closing month, delete allowed.
        {"MonthLocked",
         {"UPDATE trcont SET tr_dat1 = '2'", "UPDATE tr110t SET ga_cgdt = '2024-01-15'",
          "INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202401', 'LOCK')"},
         "1010", "C0001", 100, "잠금처리", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case. Without it the completion date of one case would still be on
        // the job in the next and could refuse the save for the wrong reason.
        for (const char *reset : {"DELETE FROM dblock", "UPDATE trcont SET tr_dat1 = '1'", "UPDATE tr110t SET ga_jsdt = '', ga_cgdt = ''"})
            Db::exec(reset);
        // Refills the table if an earlier delete emptied it. With before at 0, a refused delete
        // and a successful one would give the same count.
        if (count("SELECT COUNT(*) FROM tr170t") == 0) {
            openJob(f);
            line(f, "1010", 100, "C0001", "2", "2024-02-01");
        }
        // Counted after the reset and the refill but ahead of the setup, so that only the refused
        // save can make a difference.
        const int before = count("SELECT COUNT(*) FROM tr170t"), mirrors = count("SELECT COUNT(*) FROM tr140t");
        const double sum = wjmt();
        for (const QString &sql : c.setup)
            Db::exec(sql);
        TestMessages::clear();
        // Opened again after the setup, so that the form loads the job in its changed state and is
        // back in entry mode.
        openJob(f);
        line(f, c.hmcd, c.amount, c.vendor, "2", "2024-02-01");
        EXPECT_TRUE(TestMessages::contains(U(c.message)));
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), mirrors);
        EXPECT_DOUBLE_EQ(wjmt(), sum);
        // The first four cases fail on what was typed and say nothing about deleting.
        if (c.setup.isEmpty())
            continue;
        f.View3->tickAll(true);
        send(f, "DELETE");
        // Completed keeps its rows; MonthLocked refuses the save only, so its ticked line goes and
        // the count falls to 0.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), c.deleteRefused ? before : 0);
    }
    // A line removed meanwhile is not recreated by a change.
    Db::exec("DELETE FROM dblock");
    // The loop resets at the start of a pass only, so the state of its last case is cleared here
    // by hand.
    Db::exec("UPDATE tr110t SET ga_jsdt = '', ga_cgdt = ''");
    openJob(f);
    line(f, "1010", 100, "C0001", "2", "2024-02-01");
    f.View3CellClick(0);
    // The row disappears while the form still holds it in change mode, as if another user had
    // deleted it.
    Db::exec("DELETE FROM tr170t");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("수정 할  DATA가 없습니다.!")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), 0);
}

// Leaves both date boxes untouched and checks which day is stored; the invoice box keys and the
// amount calculation are checked on the way.
TEST_F(AdvancePaymentTest, EmptyDatesTakeTheLoginDateAndANewJobIsAnnounced)
{
    TTR170F f;
    f.setJobBoxes(kAdvanceJob);
    f.OpenJobList("G202401");
    TestMessages::clear();
    f.ac_ilno->setText(kAdvanceJob.right(3));
    // Return in the number box looks up the job. It has no advance lines yet, which brings the
    // notice for a new one.
    QTest::keyClick(f.ac_ilno, Qt::Key_Return);
    EXPECT_TRUE(TestMessages::contains(U("새로운 Job No에 선지급을 입력 합니다")));
    // Set after the form was opened: finding this day in the row shows that the login date is read
    // later than that, not when the form is created.
    PublicVar().SessionLoginDate = QStringLiteral("2024-01-20");
    f.ac_hmcd->setText("1010");
    f.ac_wjcd->setText("C0001");
    f.ac_amnt->setValue(3000);
    send(f, "SAVE");
    // Kind '2' is stored although no kind was chosen, and the number is 01 because the sheet has
    // no line of the item.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t WHERE jb_cldt = '2024-01-20' AND jb_gidt = '2024-01-20' AND jb_gibn = '2' AND jb_hmno = '01'"), 1);
    // F1 on the invoice box toggles it; Enter leaves it as it is.
    f.CB1->setChecked(false);
    QTest::keyClick(f.CB1, Qt::Key_F1);
    EXPECT_TRUE(f.CB1->isChecked());
    QTest::keyClick(f.CB1, Qt::Key_Return);
    EXPECT_TRUE(f.CB1->isChecked());
    // 3 times 1000.5 is 3001.5; the fraction is dropped, not rounded up.
    EXPECT_DOUBLE_EQ(Advance::LineAmount(3, 1000.5), 3001);
    // A product of 1e18 is out of range and throws instead of giving a wrong amount.
    EXPECT_THROW(Advance::LineAmount(1e9, 1e9), TMoneyRangeError);
}

TEST_F(AdvancePaymentTest, TheRequestRendersWithItsApprovalBoxes)
{
    const QString dst = TPaths::reportFile("TR170FR");
    // QFile::copy does not overwrite, so a template left by an earlier run has to go first.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/TR170FR.fr3", dst));
    // The approval boxes come from a comma-separated list; its first name appears in memo RM_1
    // below.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('03', 'advance', :p_l)", {{":p_l", U("담당,팀장,이사")}});
    TTR170F f;
    openJob(f);
    line(f, "1010", 100000, "C0001", "1", "2024-01-10", "2024-01-08");
    line(f, "2010", 200000, "D0001", "2", "2024-04-30");
    // line() enters both with the same date. Moving one of them to the 6th lets the date filter
    // pick 1 of the 2 rows.
    Db::exec("UPDATE tr170t SET jb_cldt = '2024-01-06' WHERE jb_hmcd = '2010'");
    EXPECT_EQ(Advance::RequestRows(kAdvanceJob, "2024-01-06").rowCount(), 1);
    TReport rep;
    ASSERT_TRUE(Advance::PrepareRequest(rep, kAdvanceJob, {})) << rep.lastError().toStdString();
    EXPECT_EQ(rep.findMemo("RM_1")->text, U("담당"));
    ASSERT_TRUE(rep.exportPdf(TestSupport::grabFile("TR170FR.pdf")));
    ASSERT_TRUE(rep.renderImage(0).save(TestSupport::grabFile("TR170FR.png")));
    bool shown = false;
    // The hook receives the report in place of the real output and returns true. It holds a
    // reference to the local variable shown, so it is taken off again right after the print.
    TReport::setOutputHook([&](TReport &r, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        shown = r.pageCount() > 0;
        return true;
    });
    openJob(f);
    send(f, "MANY_PRINT", 1);
    TReport::setOutputHook({});
    EXPECT_TRUE(shown);
    f.resize(1300, 860);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr170F.png")));
}

} // namespace

// The entry and kind dates as users type them: an empty one takes the login date, one that
// is no date is refused naming its box and nothing is written; a date is stored as read.
TEST_F(AdvancePaymentTest, TypedDatesAreReadAsDates)
{
    TTR170F f;
    openJob(f);
    // A day past the month's end, month 13, month 0, all zeros, and February 29 of a year that is
    // not a leap year.
    for (const char *date : {"2024-02-31", "2024-13-01", "2024-00-10", "0000-00-00", "2023-02-29"}) {
        TestMessages::clear();
        line(f, "1010", 3000, "C0001", "2", QString::fromLatin1(date));
        // Comparing the whole list also proves that no second message followed, such as a notice
        // of a successful save.
        EXPECT_EQ(TestMessages::texts(), QStringList{U("[지급만기일] 날짜를 확인해 주세요.")}) << date;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t"), 0) << date;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr140t"), 0) << date;
    }
    TestMessages::clear();
    // One-digit month and day are accepted and stored padded, as 2024-03-05.
    line(f, "1010", 3000, "C0001", "2", "2024-3-5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr170t WHERE jb_gidt = '2024-03-05' AND jb_cldt = '2024-01-05'"), 1)
        << TestMessages::texts().join('|').toStdString();
}
