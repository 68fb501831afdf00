// Progress expenses driven as their users do: numbering after deletions, the entry
// refusals, the confirmation of a job with a line added after it, the save right of the
// toggle, and the printed sheet.

#include "core/Paths.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/settlement/ProgressExpense.h"
#include "production/settlement/Tr190P.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// Its first seven characters open the month's job list; messages and the printed sheet show it as
// G-2024-01-007.
const QString kProgressJob = QStringLiteral("G202401007");

// Fixture for the progress expense form: openJob() loads the job and starts an entry, line() fills
// the boxes and saves, serials() reads back the numbers given.
class ProgressExpenseTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeJob(kProgressJob);
        // Billing of 500000 and outside cost of 200000 make the internal revenue of 300000 that
        // the job list has to show, whatever expenses are entered.
        Db::exec("UPDATE tr110t SET ga_cgmt = 500000, ga_wjmt = 200000 WHERE ga_krno = :p_k", {{":p_k", kProgressJob}});
    }

    static void openJob(TTR190F &f)
    {
        f.setJobBoxes(kProgressJob);
        f.ListJobs(kProgressJob.left(7));
        const int rec = f.View2->locate({"JOBNO"}, {JobRecord::displayForm(kProgressJob)});
        // An ASSERT in a helper only leaves the helper. It keeps View2CellClick from being called
        // with record -1, while the calling test goes on with the failure noted.
        ASSERT_GE(rec, 0);
        f.View2CellClick(rec);
        // ADD puts the form in entry mode, so that the following SAVE inserts a line.
        send(f, "ADD");
    }

    static void line(TTR190F &f, const QString &date, const QString &place, double amount, const QString &method = U("1.법인카드"))
    {
        f.ac_date->setText(date);
        f.ac_wjnm->setText(place);
        f.ac_desc->setText(U("촬영 식대"));
        // The method is chosen by its full caption, and the digit in front is what ends up in
        // gc_jigb: "3.현금" is stored as '3'.
        f.ac_jigb->setCurrentText(method);
        f.ac_amnt->setValue(amount);
        // The card number is typed for every method, yet the cash line below must be stored with
        // an empty gc_cdcd.
        f.ac_cdno->setText("1234-5678-0000-1111");
        send(f, "SAVE");
    }

    // Serials have a fixed width of four digits, so sorting them as text gives their numeric
    // order.
    static QStringList serials()
    {
        QStringList s;
        QSqlQuery q = Db::exec("SELECT gc_ilno FROM tr190t ORDER BY gc_ilno");
        while (q.next())
            s << q.value(0).toString();
        return s;
    }
};

// Runs one form through entry, delete, change and the refusals. The serials left by each step are
// what the next one starts from.
TEST_F(ProgressExpenseTest, NumbersAfterDeletionsAndRefusesBadEntries)
{
    TTR190F f;
    openJob(f);
    line(f, "2024-01-05", U("한강식당"), 45000);
    line(f, "2024-01-06", U("택시"), -12000, U("3.현금")); // a refund: negative is kept
    line(f, "2024-01-07", U("문구점"), 8000, U("4기타"));
    EXPECT_EQ(serials(), (QStringList{"0001", "0002", "0003"}));
    EXPECT_TRUE(TestMessages::contains(U("입력 되었습니다.")));
    // A new line carries the user in gc_insa and starts unconfirmed. COALESCE accepts both a null
    // and an empty mark.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_ilno = '0002' AND gc_amnt = -12000 AND gc_jigb = '3' AND gc_insa = '200001' "
                    "AND COALESCE(gc_okcd, '') = '' AND gc_cdcd = ''"),
              1);
    // This caption has no dot after its digit, so the code must come from the leading digit and
    // not from splitting at a dot.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_ilno = '0003' AND gc_jigb = '4'"), 1);
    // The lines list: running number, method name, the footer sum; the job list's sums.
    EXPECT_EQ(f.View1->rowCount(), 3);
    // Records count from 0 and the NO column from 1.
    EXPECT_EQ(f.View1->value(1, "NO").toString(), "2");
    // The list shows the method's name without its leading digit.
    EXPECT_EQ(f.View1->value(1, "JGNM").toString(), U("현금"));
    // 45000 - 12000 + 8000: the refund lowers the sum.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("AMNT")).toDouble(), 41000);
    const int job = f.View2->locate({"JOBNO"}, {JobRecord::displayForm(kProgressJob)});
    EXPECT_DOUBLE_EQ(f.View2->value(job, "JINMT").toDouble(), 41000);
    EXPECT_EQ(f.View2->value(job, "CNT").toInt(), 3);
    EXPECT_DOUBLE_EQ(f.View2->value(job, "NSMT").toDouble(), 300000); // internal revenue without the expenses
    // Saving expenses leaves the job's stored outside cost alone.
    EXPECT_DOUBLE_EQ(Db::scalar("SELECT ga_wjmt FROM tr110t").toDouble(), 200000);

    // Record 1 is serial 0002, the refund.
    f.View1->setTicked(1, true);
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check한 진행비 데이터 1건을 삭제 하시겠습니까 ?")));
    line(f, "2024-01-08", U("주차장"), 3000);
    // The new line takes the highest serial plus one, 0004; the gap left by 0002 is not filled.
    EXPECT_EQ(serials(), (QStringList{"0001", "0003", "0004"}));

    // A change rewrites the loaded line under its serial, job fields locked meanwhile.
    f.View1CellClick(f.View1->locate({"ILNO"}, {"0003"}));
    EXPECT_EQ(f.mode(), U("수정"));
    // The job boxes are locked during a change, so a loaded line cannot be moved to another job.
    EXPECT_FALSE(f.ac_srno->isEnabled());
    EXPECT_EQ(f.ac_jigb->currentText(), U("4기타"));
    f.ac_amnt->setValue(9000);
    send(f, "SAVE");
    // The serial stays and the changing user goes into gc_mosa, next to gc_insa from the first
    // entry.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_ilno = '0003' AND gc_amnt = 9000 AND gc_mosa = '200001'"), 1);
    // After a change the form returns to entry mode by itself.
    EXPECT_EQ(f.mode(), U("입력"));

    struct Case {
        const char *date, *place;
        double amount;
        const char *message;
    };
    // Each row has one bad box and good values in the others, so its message can only come from
    // that box. An empty date is refused here; it does not fall back to the login date.
    const Case refusals[] = {{"2024-13-01", "식당", 100, "작성일자가 정확하지 않습니다"},
                             {"", "식당", 100, "작성일자가 정확하지 않습니다"},
                             {"2024-01-05", "", 100, "거래처가 있어야 합니다."},
                             {"2024-01-05", "식당", 0, "금액이  있어야 합니다."}};
    for (const Case &c : refusals) {
        TestMessages::clear();
        // Starts a fresh entry for each case, so that nothing from the refused one before is
        // carried over.
        send(f, "ADD");
        line(f, c.date, U(c.place), c.amount);
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)}) << c.message;
    }
    // Still serials 0001, 0003 and 0004: none of the refused entries was written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t"), 3);
    // Deleting with nothing ticked asks for a tick.
    f.View1->tickAll(false);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("삭제할 진행비 Data를 Check 해 주세요")});
}

// Confirmation is marked per line but counts for the whole job. The test mixes marked and unmarked
// lines and checks what the form, the job list and the toggle make of them.
TEST_F(ProgressExpenseTest, AJobWithAnyConfirmedLineCountsConfirmed)
{
    TTR190F f;
    openJob(f);
    line(f, "2024-01-05", U("한강식당"), 45000);
    line(f, "2024-01-06", U("택시"), 12000);
    TestMessages::clear();
    // The same button confirms and releases. With no line marked it asks to confirm, and the
    // question is accepted because no other answer was queued.
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("G-2024-01-007 의 진행비를 확정 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("진행비를 [확정]했습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_okcd = '*'"), 2);
    EXPECT_EQ(f.View1->value(0, "OKNM").toString(), U("확정"));

    // A line added after the confirmation is saved unconfirmed: the job stays confirmed,
    // whatever the order of its lines, and refuses to delete.
    send(f, "ADD");
    // Entry stays open after the confirmation; the new line comes in without the mark.
    line(f, "2024-01-09", U("추가"), 1000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE COALESCE(gc_okcd, '') = ''"), 1);
    Db::exec("UPDATE tr190t SET gc_okcd = '' WHERE gc_ilno = '0001'"); // first line unconfirmed too
    // The mark was changed behind the form, so the lines are loaded again. Now only 0002 in the
    // middle has it, and a check that looked at just the first or the last line would miss it.
    f.OpenLines(kProgressJob);
    EXPECT_TRUE(ProgressExpense::IsConfirmed(kProgressJob));
    f.ListJobs(kProgressJob.left(7));
    EXPECT_EQ(f.View2->value(f.View2->locate({"JOBNO"}, {JobRecord::displayForm(kProgressJob)}), "JIN").toString(), "*");
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    // The refusal is the only message, so the question about deleting was not asked.
    EXPECT_EQ(TestMessages::texts(), QStringList{U("확정된 건 입니다. 삭제 할 수 없습니다.")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t"), 3);

    // The toggle on a mixed job releases every line.
    TestMessages::clear();
    // One marked line is enough for the toggle to take the job as confirmed, so it offers the
    // release and not a second confirmation.
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("G-2024-01-007 진행비의 확정을 취소 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("[확정] 취소가 되었습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_okcd = '*'"), 0);

    // Declined: nothing changes.
    TestMessages::answerNext({false});
    // Everything is released by now, so this click would confirm. The queued "no" stops it and the
    // count stays 0.
    f.ExecBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_okcd = '*'"), 0);

    // Without the save right the toggle writes nothing.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    // User 200001, the one stamped on the lines above, gets a row for this form with the delete
    // right but an empty ad_inse, so only the right to save is lacking.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES ('200001', 'TR190F', '0', '190', '1', '', '*')");
    TestMessages::clear();
    f.ExecBtnClick();
    // The refusal comes before the question: the message about the missing right is the only one.
    EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t WHERE gc_okcd = '*'"), 0);
}

// Hides one column in each of the two lists, closes the form and expects a new form to open with
// the same columns hidden.
TEST_F(ProgressExpenseTest, ListLayoutsComeBackUnderTheClassName)
{
    {
        // The inner block matters: the first form is destroyed at its end, before the second one
        // is created and reads the layout.
        TTR190F f;
        f.View1->setColumnVisible(f.View1->columnIndex("BIGO"), false);
        f.View2->setColumnVisible(f.View2->columnIndex("SJNM"), false);
    }
    TTR190F again;
    EXPECT_FALSE(again.View1->column(again.View1->columnIndex("BIGO")).visible);
    EXPECT_FALSE(again.View2->column(again.View2->columnIndex("SJNM")).visible);
    // A column nobody hid must stay visible, so the layout is not simply hiding everything.
    EXPECT_TRUE(again.View1->column(again.View1->columnIndex("CDNO")).visible);
}

// The update finds no rows and that is no error: the success message still appears and no line is
// created.
TEST_F(ProgressExpenseTest, ConfirmingAJobWithoutLinesChangesNothingButSaysSo)
{
    TTR190F f;
    openJob(f);
    TestMessages::clear();
    f.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains(U("진행비를 [확정]했습니다.")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr190t"), 0);
}

// Checks the printed sheet twice: prepared directly, to read its memos and rows, and through the
// form's PRINT with the output caught by a hook.
TEST_F(ProgressExpenseTest, TheSheetRendersWithItsApprovalBoxes)
{
    const QString dst = TPaths::reportFile("TR190FR");
    // QFile::copy fails if the target exists, so an older template is removed first.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/TR190FR.fr3", dst));
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('07', 'progress', :p_l)", {{":p_l", U("담당,팀장,본부장")}});
    // Gives the team of the job a name; the sheet prints it in FR_tmnm.
    Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1100', :p_n)", {{":p_n", U("제작1팀")}});
    TTR190F f;
    openJob(f);
    TestMessages::clear();
    // The job has no lines yet, so PRINT answers with a notice and produces nothing.
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains(U("먼저 조회를 해 주세요.")));
    line(f, "2024-01-05", U("한강식당"), 45000);
    line(f, "2024-01-06", U("택시"), -12000, U("3.현금"));
    TReport rep;
    ASSERT_TRUE(ProgressExpense::PrepareSheet(rep, kProgressJob)) << rep.lastError().toStdString();
    EXPECT_EQ(rep.findMemo("RM_1")->text, U("담당"));
    EXPECT_EQ(rep.findMemo("FR_title")->text, U("JOB 진행비 사용 내역서"));
    EXPECT_EQ(rep.findMemo("FR_jobno")->text, "G-2024-01-007");
    EXPECT_EQ(rep.findMemo("FR_tmnm")->text, U("제작1팀"));
    EXPECT_EQ(rep.findMemo("FR_clnm")->text, U("한빛상사"));
    const TReportDataSet rows = ProgressExpense::SheetRows(kProgressJob);
    ASSERT_EQ(rows.rowCount(), 2);
    // The taxi line was entered second with the later date and is expected as the second row.
    EXPECT_EQ(rows.rows[1][rows.fields.indexOf(U("사용처"))].toString(), U("택시"));
    ASSERT_TRUE(rep.exportPdf(TestSupport::grabFile("TR190FR.pdf")));
    ASSERT_TRUE(rep.renderImage(0).save(TestSupport::grabFile("TR190FR.png")));
    bool shown = false;
    // Takes the place of the real output and notes that at least one page arrived. It refers to a
    // local variable, so it must be removed before the test ends.
    TReport::setOutputHook([&](TReport &r, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        shown = r.pageCount() > 0;
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_TRUE(shown);
    f.resize(1300, 800);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr190F.png")));
}

} // namespace
