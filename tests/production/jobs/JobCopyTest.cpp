// Estimate and budget copies between jobs, the job amounts inquiry and the order-request
// item texts, driven as their users drive them.

#include "tests/production/ProductionFixture.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "production/jobs/TR1101P.h"
#include "production/jobs/TR1103P.h"
#include "production/estimate/TR132P.h"
#include "production/estimate/TR133P.h"
#include "production/jobs/Tr110P.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

using namespace ProdTest;

namespace {

// A job number is a type letter, a four-digit year, a two-digit month and a serial: G201805001 is
// G, 2018, 05, 001. The helpers below cut it at these positions, and the screens show it with
// dashes, as G-2018-05-001.
const QString kSource = QStringLiteral("G201805001");
const QString kTarget = QStringLiteral("G201806001");

// The fixture has two jobs without lines, the source in May 2018 and the target in June. Tests put
// lines on the source, choose it with pickSource, type the target and run the copy. They then read
// the lines from tr120t or tr130t and the totals and dates from the job's row in tr110t.
class JobCopyTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // The login date is fixed because the budget copy writes it to the target job, where a
        // test compares it.
        PublicVar().SessionLoginDate = QStringLiteral("2018-06-02");
        makeType("G");
        makeCode("3", "1010", U("정가"), U("디자인"));
        makeCode("3", "2010", U("외주"), U("촬영"));
        makeCode("3", "9000", U("수수료"), U("대행수수료"));
        makeClient("A0001", U("한빛상사"));
        makeClient("V0001", U("촬영소"));
        makeBrand("A0001", "001");
        makeEmployee("200001", U("홍길동"));
        makeEmployee("100001", U("김작성"));
        makeJob(kSource);
        makeJob(kTarget);
        // The target gets a confirmation date in advance, so the budget test can show that a copy
        // does not overwrite it.
        Db::exec("UPDATE tr110t SET ga_ysst = '2018-06-01' WHERE ga_krno = :p_k", {{":p_k", kTarget}});
    }
    // The quantity is 1, so price and amount are the same figure. The line number is fixed at 01,
    // so each line of a job needs its own item code. gb_ckcd and gb_wjcd are filled on purpose:
    // the copy has to leave them out, and that only shows if the source has them.
    static void estimateLine(const QString &krno, const char *hmcd, double amount, const char *date = "2018-05-03")
    {
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_upcd, gb_suym, gb_suyl, "
                 "gb_date, gb_sabn, gb_ckcd, gb_wjcd) VALUES (:p_k, '0', :p_c, '01', :p_d, 1, :p_a, :p_a2, '1', 'U1', 'Y', 15, :p_t, '100001', '*', 'V0001')",
                 {{":p_k", krno}, {":p_c", QString::fromLatin1(hmcd)}, {":p_d", U("내용")}, {":p_a", amount}, {":p_a2", amount}, {":p_t", QString::fromLatin1(date)}});
    }
    // Like the estimate line, with the number fixed at 01 and ckcd filled so that its loss in the
    // copy can be seen. The supplier code V0001 is one that the budget copy has to keep.
    static void budgetLine(const QString &krno, const char *hmcd, double amount, const char *date)
    {
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_date, gs_wjkb, gs_wjcd, gs_suym, "
                 "gs_suyl, gs_sabn, gs_ckcd) VALUES (:p_k, '0', :p_c, '01', :p_d, 1, :p_a, :p_a2, :p_t, '', 'V0001', 'Y', 10, '100001', '*')",
                 {{":p_k", krno}, {":p_c", QString::fromLatin1(hmcd)}, {":p_d", U("예산")}, {":p_a", amount}, {":p_a2", amount}, {":p_t", QString::fromLatin1(date)}});
    }
    // The first seven characters, G201805, list the month. The job is then found by its dashed
    // number and clicked. A failed assertion here leaves only this helper, and the calling test
    // goes on.
    static void pickSource(TJobCopyScreen &f, const QString &krno = kSource)
    {
        f.ListJobs(krno.left(7));
        const int rec = f.View2->locate({"JOBNO"}, {krno.left(1) + '-' + krno.mid(1, 4) + '-' + krno.mid(5, 2) + '-' + krno.mid(7)});
        ASSERT_GE(rec, 0);
        f.View2CellClick(rec);
    }
    // The target is typed in four parts. No check is made here, so tests can also enter a job that
    // does not exist.
    static void target(TJobCopyScreen &f, const QString &krno)
    {
        f.ac_tpcd2->setEditText(krno.left(1));
        f.ac_year2->setEditText(krno.mid(1, 4));
        f.ac_mnth2->setEditText(krno.mid(5, 2));
        f.ac_ilno2->setText(krno.mid(7));
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the job number is bound. A null amount reads as 0.
    static double job(const char *col, const QString &krno = kTarget)
    {
        return Db::scalar(QStringLiteral("SELECT %1 FROM tr110t WHERE ga_krno = :p_k").arg(QLatin1String(col)), {{":p_k", krno}}).toDouble();
    }
    // A column that is null and one that holds an empty text both come back as an empty string, so
    // a test can check for "no date yet" in one way.
    static QString jobText(const char *col, const QString &krno = kTarget)
    {
        return Db::scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM tr110t WHERE ga_krno = :p_k").arg(QLatin1String(col)), {{":p_k", krno}}).toString();
    }
};

} // namespace

TEST_F(JobCopyTest, EstimateCopiesEveryLineWithTheTypedDateAndGivesTheTargetItsTotals)
{
    // Three amounts, 100000, 300000 and 60000, add up to the 460000 expected on the target. Their
    // dates differ, so the one typed date on all the copies must come from the screen.
    estimateLine(kSource, "1010", 100000, "2018-05-03");
    estimateLine(kSource, "2010", 300000, "2018-05-09");
    estimateLine(kSource, "9000", 60000, "2018-05-10");
    TTR133F f;
    f.resize(1200, 700);
    f.show();
    EXPECT_EQ(f.windowTitle(), U("견적서이체(TR133F)"));
    TestMessages::clear();
    // The export is tried before a job is chosen and must ask for the estimate first. After
    // pickSource the same action runs without a message.
    f.ExcelDown->trigger();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("견적서를 먼저 조회 해 주세요.")});
    pickSource(f);
    TestMessages::clear();
    f.ExcelDown->trigger(); // the line grid as "견적서 현황"
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f.View1->rowCount(), 3);
    target(f, kTarget);
    f.ac_mddt->setText("2018-06-15");
    TestMessages::clear();
    f.ExecBTN->click();
    EXPECT_TRUE(TestMessages::contains(U("이체 되었습니다."))) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_krno = 'G201806001'"), 3);
    // One count checks both sides of the copy. The date and the user are new, ckcd and wjcd are
    // empty, and the other fields still have the source's values. All 3 lines must meet every
    // condition at once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_krno = 'G201806001' AND gb_date = '2018-06-15' AND gb_sabn = '200001' "
                    "AND gb_ckcd IS NULL AND gb_wjcd IS NULL AND gb_wjkb = '1' AND gb_upcd = 'U1' AND gb_suym = 'Y' AND gb_suyl = 15"),
              3);
    // Both totals of the target are the sum of its lines, 100000 + 300000 + 60000.
    EXPECT_DOUBLE_EQ(job("ga_gjm1"), 460000);
    EXPECT_DOUBLE_EQ(job("ga_gjm3"), 460000);
    EXPECT_EQ(jobText("ga_gjd1"), "2018-06-15");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_krno = 'G201805001' AND gb_date = '2018-05-03'"), 1); // source unchanged
    // The line grid now shows the target's lines; the job list keeps the source month.
    EXPECT_EQ(f.View1->value(0, "JOBNO").toString(), "G-2018-06-001");
    EXPECT_EQ(f.View2->value(f.View2->focusedRecord(), "JOBNO").toString(), "G-2018-05-001");
    f.grab().save(TestSupport::grabFile("TR133F.png"));

    // A second copy to the same target: both messages, nothing written.
    pickSource(f);
    TestMessages::clear();
    f.ExecBTNClick();
    // The order matters in this comparison: the message about the typed target comes first, then
    // the refusal that names it.
    EXPECT_EQ(TestMessages::texts(), QStringList({U("[이체할 JOBNO]에 견적내용이 이미 있습니다"),
                                                   U("이체대상 JOb No [G-2018-06-001] 에 이미 견적서 내용이 있습니다!.")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_krno = 'G201806001'"), 3);
}

// Each step removes the cause of the refusal before it, so the messages follow the order of the
// checks: no list, no job clicked, unknown target, no valid date, and at last the question itself.
TEST_F(JobCopyTest, EstimateCopyRefusalsInOrderAndAnEmptySource)
{
    TTR133F f;
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 이체하고자 하는 JOB NO데이터를 조회후 선택 해 주세요.!")});
    // The month is listed but no job is clicked, which must give a different message from having
    // no list at all.
    f.ListJobs("G201805");
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 이체하고자 하는 JOB NO데이터를 Click 해 주세요.!")});
    pickSource(f);
    target(f, "T201806001"); // "T" is no refusal of its own here: the job does not exist
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("데이터베이스에 없습니다")));
    target(f, kTarget);
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("작성일자가 정확하지 않습니다")});
    f.ac_mddt->setText("2018-06-20");
    // The question is answered with no. The two checks below show that neither the total nor the
    // date reached the target.
    TestMessages::answerNext({false});
    f.ExecBTNClick();
    EXPECT_DOUBLE_EQ(job("ga_gjm1"), 0);
    EXPECT_EQ(jobText("ga_gjd1"), "");
    TestMessages::clear();
    // No answer is queued for this run, and the copy still goes through to its end.
    f.ExecBTNClick(); // a source without lines: nothing inserted, the target's totals 0 and the date
    EXPECT_TRUE(TestMessages::contains(U("선택한 견적서 데이터 [G-2018-05-001]번을 [G-2018-06-001] 번 견적서로 복사이동 하시겠습니까?")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
    EXPECT_EQ(jobText("ga_gjd1"), "2018-06-20");
    EXPECT_DOUBLE_EQ(job("ga_gjm3"), 0);

    // Without the save right of the screen the copy is refused before any check.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES ('200001', 'TR133F', '0', '133', '1', '', '')");
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()});
}

// The type lists as each box fills them on entry: "T" (every type) once before the types
// where the box searches, and never in the copy's target, whose job has one real type.
TEST_F(JobCopyTest, TypeListsHoldTOnceAndTheTargetNone)
{
    // A second real type is added, so the lists also show the order of the types.
    makeType("A", U("방송"), "02");
    auto items = [](QComboBox *box) {
        // The lists are filled when a box gets the focus. The event is sent straight to the box,
        // so the screens need not be shown or hold the real focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l.join(',');
    };
    TTR133F copy;
    EXPECT_EQ(items(copy.ac_tpcd), "T,G,A");
    // The source box searches and offers T as well, while the target box has only the real types.
    EXPECT_EQ(items(copy.ac_tpcd2), "G,A");
    TTr110F reg;
    EXPECT_EQ(items(reg.ac_tpcd), "T,G,A");
}

TEST_F(JobCopyTest, BudgetCopyKeepsSourceDatesAndTakesTheLoginDate)
{
    // The two lines have different amounts and dates. The amounts add up to 550000, and each date
    // has to reappear on its own copy.
    budgetLine(kSource, "2010", 500000, "2018-05-04");
    budgetLine(kSource, "9000", 50000, "2018-05-05");
    TTR132F f;
    f.resize(1200, 700);
    f.show();
    EXPECT_EQ(f.windowTitle(), U("예산서이체(TR132F)"));
    // This screen has no date box, so the pointer is null. The date given to the target job is the
    // login date instead.
    EXPECT_EQ(f.ac_mddt, nullptr);
    pickSource(f);
    EXPECT_EQ(f.View1->value(0, "WJNM").toString(), U("촬영소"));
    // Here T is refused with a message of its own, while the estimate copy reports the same number
    // only as a job that does not exist.
    target(f, "T201806001");
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("T 값을 입력 구분 값으로 사용 할 수 없습니다")});
    target(f, kTarget);
    TestMessages::clear();
    f.ExecBTNClick();
    EXPECT_TRUE(TestMessages::contains(U("선택한 예산서 데이터 [G-2018-05-001] 번을 [G-2018-06-001] 번 예산서로 복사이동 하시겠습니까 ?")));
    // The copies lose ckcd and take the session's user but keep the supplier, unlike the estimate
    // copies, whose gb_wjcd is emptied.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_krno = 'G201806001' AND gs_ckcd IS NULL AND gs_sabn = '200001' AND gs_wjcd = 'V0001'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr130t WHERE gs_krno = 'G201806001' AND gs_date IN ('2018-05-04', '2018-05-05')"), 2);
    // The target's total is 500000 + 50000, and its budget date is the login date and not a date
    // taken from the lines.
    EXPECT_DOUBLE_EQ(job("ga_ysmt"), 550000);
    EXPECT_EQ(jobText("ga_ysdt"), "2018-06-02");
    EXPECT_EQ(jobText("ga_ysst"), "2018-06-01"); // the target's confirmation stays
    f.grab().save(TestSupport::grabFile("TR132F.png"));
    TestMessages::clear();
    // The source is picked again, as the first copy may have moved the screen on. The target boxes
    // still name the job that now has lines.
    pickSource(f);
    f.ExecBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({U("[이체할 JOBNO]에 예산내용이 이미 있습니다"),
                                                   U("이체대상 JOb No [G-2018-06-001] 에 이미 예산서 내용이 있습니다!.")}));
}

// ---- the job amounts inquiry ----

namespace {
// This fixture adds settlement lines to the two jobs and a way to open the inquiry as another
// screen would.
class JobAmountsTest : public JobCopyTest
{
protected:
    // Every line goes to the source job under item 2010, so the caller has to give each one its
    // own line number.
    static void settlement(const char *hmno, const char *vtkb, double amount, double tax, double local)
    {
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt, gc_vtkb, gc_vamt, gc_givt, gc_clcd, gc_ckcd) "
                 "VALUES ('G201805001', '0', '2010', :p_n, :p_a, :p_v, :p_t, :p_l, 'V0001', '*')",
                 {{":p_n", QString::fromLatin1(hmno)}, {":p_a", amount}, {":p_v", U(vtkb)}, {":p_t", tax}, {":p_l", local}});
    }
    // The job number and the word that selects the kind of inquiry travel through the shared TLoad
    // object. Both are set before the screen is built, so they are in place when its constructor
    // runs. The caller owns the screen it gets back.
    static void open(TTR1101F *&out, const QString &shown, const QString &word)
    {
        TLoad::GetObj().STRP1 = shown;
        TLoad::GetObj().STRP2 = word;
        out = new TTR1101F;
    }
};
} // namespace

TEST_F(JobAmountsTest, TaxKindsRunningNumbersAndTheBillingRowOfTheJob)
{
    settlement("01", "원", 1000000, 30000, 3000);
    settlement("02", "부", 1000000, 100000, 0);
    settlement("03", "영", 1000000, 100000, 5000);
    Db::exec("UPDATE tr110t SET ga_cgmt = 770000, ga_cgdt = '2018-05-30', ga_desc = :p_d WHERE ga_krno = 'G201805001'", {{":p_d", U("봄 캠페인")}});
    TTR1101F *f = nullptr;
    open(f, "G-2018-05-001", U("정산"));
    std::unique_ptr<TTR1101F> own(f);
    // The word passed in, "정산", must have selected entry 4 of the box and set the title of the
    // group to match.
    EXPECT_EQ(f->ac_kubn->currentText(), U("4.정산내역조회"));
    EXPECT_EQ(f->Group->title(), U("정산내역조회"));
    // The grids are indexed by the same number as the kinds in the box, so settlement is View[4]
    // and billing is View[5].
    TGridView *v = f->View[4];
    ASSERT_EQ(v->rowCount(), 3);
    // The columns are number, tax, local tax and total. The first kind deducts both taxes: 1000000
    // - 30000 - 3000 = 967000. The second adds the tax: 1000000 + 100000 = 1100000. The third
    // counts neither, although 100000 and 5000 are stored, and stays at 1000000.
    const double want[3][4] = {{1, -30000, -3000, 967000}, {2, 100000, 0, 1100000}, {3, 0, 0, 1000000}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(v->value(r, "NO").toInt(), int(want[r][0]));
        EXPECT_DOUBLE_EQ(v->value(r, "VATX").toDouble(), want[r][1]);
        EXPECT_DOUBLE_EQ(v->value(r, "GIVX").toDouble(), want[r][2]);
        EXPECT_DOUBLE_EQ(v->value(r, "TOTX").toDouble(), want[r][3]);
    }
    EXPECT_EQ(v->value(0, "JIGB").toString(), U("가지급"));
    EXPECT_EQ(v->value(0, "CLNM").toString(), U("촬영소"));
    // The footer adds up the calculated totals, 967000 + 1100000 + 1000000, and not the stored
    // amounts.
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("TOTX")).toDouble(), 3067000);

    // A job whose bills were never entered line by line: one row from the job.
    f->ac_kubn->setCurrentIndex(5);
    f->cxButton1Click();
    EXPECT_EQ(f->shownKind(), 5);
    ASSERT_EQ(f->View[5]->rowCount(), 1);
    EXPECT_EQ(f->View[5]->value(0, "ILNO").toString(), "01");
    EXPECT_EQ(f->View[5]->value(0, "DESCR").toString(), U("봄 캠페인"));
    EXPECT_DOUBLE_EQ(f->View[5]->value(0, "CGMT").toDouble(), 770000);
    EXPECT_DOUBLE_EQ(f->View[5]->value(0, "HAP").toDouble(), 0);

    // An unknown job gives the existence message and keeps the rows shown.
    f->ac_srno->setText("999");
    TestMessages::clear();
    f->cxButton1Click();
    EXPECT_TRUE(TestMessages::contains(U("데이터베이스에 없습니다")));
    // The row of the search before is still there, so the job check must come before the grid is
    // emptied.
    EXPECT_EQ(f->View[5]->rowCount(), 1);
    // Entry 0 chooses no kind. The serial is still the unknown 999, yet only the message about the
    // kind is expected, so that check comes before the one on the job.
    f->ac_kubn->setCurrentIndex(0);
    TestMessages::clear();
    f->cxButton1Click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회 구분을 선택 해주세요.")});
    f->resize(1100, 500);
    f->show();
    f->grab().save(TestSupport::grabFile("TR1101F.png"));
}

TEST_F(JobAmountsTest, OpensModallyFromTheJobRegister)
{
    estimateLine(kSource, "1010", 100000);
    Db::exec("UPDATE tr110t SET ga_gjm3 = 100000 WHERE ga_krno = 'G201805001'");
    PublicVar().SessionLevel = "A";
    TTr110F reg;
    reg.ac_year->setEditText("2018");
    reg.ac_mnth->setEditText("05");
    reg.SearchJobs("G");
    const int rec = reg.View1->locate({"JOBNO"}, {"G-2018-05-001"});
    ASSERT_GE(rec, 0);
    // Both values start at -1, so a screen that never opened cannot be mistaken for one with no
    // rows.
    int rows = -1, kind = -1;
    // The timer is set before the double click because the inquiry opens modally and the call
    // returns only once it is closed. The callback therefore runs inside the dialog's own event
    // loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TTR1101F *>(w); d && d->isVisible()) {
                // The figures are copied out while the screen is still open. Closing it then ends
                // the modal loop and lets the test go on.
                rows = d->View[d->shownKind()]->rowCount();
                kind = d->shownKind();
                d->close();
            }
    });
    // The column that is clicked decides what opens: a double click on GJM3 must bring up kind 1,
    // with the job's single estimate line.
    reg.View1DblClick(rec, reg.View1->columnIndex("GJM3"));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(rows, 1);
}

// ---- order-request item texts ----

TEST_F(JobCopyTest, ItemTextLimitsSerialsAndRefusals)
{
    TTR1103F f;
    f.resize(1000, 600);
    f.show();
    // Every save types all three fields and clears the old messages first, so the texts read
    // afterwards belong to that save alone.
    auto save = [&](const char *tpcd, const char *kind, const QString &text) {
        f.ac_tpcd->setEditText(QString::fromLatin1(tpcd));
        f.ac_hmku->setEditText(U(kind));
        f.ac_desc->setText(text);
        TestMessages::clear();
        send(f, "SAVE");
    };
    for (int i = 1; i <= 3; ++i)
        save("G", "A.정가항목", U("정가 %1").arg(i));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1103t WHERE ga_hmku = 'A'"), 3);
    save("G", "A.정가항목", U("정가 4"));
    EXPECT_EQ(TestMessages::texts(), QStringList{U("정가항목은 3건이상 입력 할 수없습니다.")});
    // Changing one of the three is accepted.
    f.LoadItemTexts("G", "A");
    // Rows count from 0, so row 1 is the second text, serial 02. The click puts the screen into
    // change mode, as the title of the group shows.
    f.View2CellClick(1);
    EXPECT_EQ(f.Group1->title(), U("수정"));
    f.ac_desc->setText(U("정가 둘"));
    TestMessages::clear();
    // The kind already has its full three texts. The limit must apply to new ones only, or this
    // change would be refused too.
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("수정 되었습니다.")));
    EXPECT_EQ(Db::scalar("SELECT ga_desc FROM tr1103t WHERE ga_tpcd = 'G' AND ga_hmku = 'A' AND ga_ilno = '02'").toString(), U("정가 둘"));
    // After the change is saved the screen is back in entry mode, so the next save adds a text and
    // does not overwrite 02.
    EXPECT_EQ(f.Group1->title(), U("입력"));

    send(f, "MANY_ADD", 2); // 추가입력 keeps type and kind
    for (int i = 1; i <= 15; ++i)
        save("G", "B.외주항목", U("외주 %1").arg(i));
    save("G", "B.외주항목", U("외주 16"));
    EXPECT_EQ(TestMessages::texts(), QStringList{U("외주항목은 15건이상 입력 할 수없습니다.")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1103t WHERE ga_hmku = 'B'"), 15);

    // Each case has one wrong value: no type, no kind, no text, a kind that starts with neither A
    // nor B, and a type that does not exist.
    const std::pair<std::array<const char *, 3>, const char *> refusals[] = {
        {{"", "A.정가항목", "x"}, "제작 구분값(G,C..등)이 있어야 합니다"},
        {{"G", "", "x"}, "항목구분값이 있어야 합니다"},
        {{"G", "A.정가항목", ""}, "항목내용이 있어야 합니다"},
        {{"G", "C.기타", "x"}, "항목구분값의 시작은 [ A or B ]이어야 합니다"},
        {{"Q", "B.외주항목", "x"}, "사용 할 수 없는 제작구분코드 입니다.!"}}; // the type check's own text
    for (const auto &[in, msg] : refusals) {
        // Entry starts afresh before each case, so nothing from the case before stays in the
        // fields.
        send(f, "MANY_ADD", 1);
        save(in[0], in[1], U(in[2]));
        EXPECT_EQ(TestMessages::texts(), QStringList{U(msg)}) << msg;
    }
    // The three A texts and fifteen B texts are all there is. None of the refused saves added a
    // row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1103t"), 18);

    // Deleting "02" of three list-price texts and adding one gives "04".
    send(f, "MANY_ADD", 1);
    f.LoadItemTexts("G", "A");
    // Row 1 is again serial 02, so a gap is left between 01 and 03.
    f.View2->setTicked(1, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check한 발주의뢰서 항목 Data 1건을 삭제 하시겠습니까 ?")));
    save("G", "A.정가항목", U("정가 새"));
    // The new serial follows the highest one left, 03, and the gap at 02 is not filled.
    EXPECT_EQ(f.ac_ilno->text(), "04");
    // Three texts less one deleted plus one added makes three, so the delete also made room under
    // the limit.
    EXPECT_EQ(Db::scalar("SELECT LIST(ga_ilno) FROM tr1103t WHERE ga_hmku = 'A'").toString().split(',').size(), 3);
    // The upper grid has one row for each pair of type and kind, here G with A and G with B.
    EXPECT_EQ(f.View1->rowCount(), 2); // the groups
    f.grab().save(TestSupport::grabFile("TR1103F.png"));

    // Cancel drops the list, so a delete afterwards finds nothing to work on and asks for a search
    // first.
    send(f, "CANCEL");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 발주의뢰서 항목 Data를 조회 해 주세요")});
}
