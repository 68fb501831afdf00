// Provisional payments driven as their users do: numbering over both row kinds, what is
// saved and refused, deletion with and without settlement lines, the job list's marks,
// and the printed statement.

#include "core/Paths.h"
#include "core/report/Report.h"
#include "core/grid/Grid.h"
#include "production/JobRecord.h"
#include "production/settlement/ProvisionalPayment.h"
#include "production/settlement/Tr160P.h"
#include "tests/production/ProductionFixture.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// The first seven characters, "G202306", open the job list of June 2023.
const QString kProvisionalJob = QStringLiteral("G202306003");

// Fixture for the provisional payment form. Table tr160t holds two kinds of rows for a job:
// ga_kubn '2' is a payment, '1' a settlement line. The helpers enter, tick and list payments,
// while the tests insert settlement lines by SQL.
class ProvisionalPaymentTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        makeEmployee("100001", U("김기획"));
        // 100005 is the employee pay() enters when a test names no other.
        makeEmployee("100005", U("박직원"));
        makeJob(kProvisionalJob);
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1) VALUES ('01', '1') MATCHING (tr_kubn)");
    }

    // Opens the month's list and then loads the payments by job number, without a click on a row.
    static void openJob(TTr160F &f, const QString &krno = kProvisionalJob)
    {
        f.setJobBoxes(krno);
        f.OpenJobList(krno.left(7));
        f.OpenPayments(krno);
    }

    static void pay(TTr160F &f, double amount, const QString &date = QStringLiteral("2023-06-15"), const QString &sabn = QStringLiteral("100005"))
    {
        // The box takes the number of the employee who receives the money; it is stored in
        // ga_clcd.
        f.ac_wjcd->setText(sabn);
        f.ac_cldt->setText(date);
        f.ac_neyg->setText(U("촬영 현장경비"));
        f.ac_clmt->setValue(amount);
        send(f, "SAVE");
    }

    // Clears all ticks first, so exactly the named payments are ticked. They are found by number,
    // as their position shifts after a delete.
    static void tick(TTr160F &f, const QStringList &revns)
    {
        f.View1->tickAll(false);
        for (const QString &r : revns)
            f.View1->setTicked(f.View1->locate({"REVN"}, {r}), true);
    }

    // Payments only; a settlement line takes part in the numbering but does not show up here.
    static QStringList numbers()
    {
        QStringList out;
        QSqlQuery q = Db::exec("SELECT ga_revn FROM tr160t WHERE ga_kubn = '2' ORDER BY ga_revn");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

// Numbering is highest plus one over the job's rows of both kinds. The steps depend on each other,
// as each delete decides the next number.
TEST_F(ProvisionalPaymentTest, NumbersCountOverBothRowKindsAndAreReusedOnlyWhenHighest)
{
    TTr160F f;
    openJob(f);
    for (int i = 0; i < 3; ++i)
        pay(f, 100000);
    EXPECT_EQ(numbers(), (QStringList{"01", "02", "03"}));
    EXPECT_TRUE(TestMessages::contains(U("입력 되었습니다.")));
    EXPECT_EQ(f.View1->rowCount(), 3) << TestMessages::texts().join("|").toStdString();
    // Three payments of 100000.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("CLMT")).toDouble(), 300000);
    tick(f, {"03"});
    send(f, "DELETE");
    pay(f, 100000);
    // 03 was the highest, so after its deletion the highest is 02 and 03 is given again.
    EXPECT_EQ(numbers(), (QStringList{"01", "02", "03"}));
    tick(f, {"02"});
    send(f, "DELETE");
    pay(f, 100000);
    // 02 lay in the middle: the highest is still 03, so the new payment becomes 04 and the gap
    // stays.
    EXPECT_EQ(numbers(), (QStringList{"01", "03", "04"}));
    // A settlement line's number counts as well.
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn) VALUES (:p_k, '07', '1010', '01', '1')", {{":p_k", kProvisionalJob}});
    pay(f, 100000);
    // The settlement line has 07, so the payment gets 08 although the highest payment so far was
    // 04.
    EXPECT_EQ(numbers().last(), "08");
    // Past 99 a clear refusal, nothing written.
    Db::exec("UPDATE tr160t SET ga_revn = '99' WHERE ga_kubn = '1'");
    TestMessages::clear();
    // The highest number is now 99, and 100 would not fit the two digits of ga_revn.
    pay(f, 100000);
    EXPECT_TRUE(TestMessages::contains(U("2자리를 넘습니다")));
    // Still 01, 03, 04 and 08; the settlement line with 99 is not counted here.
    EXPECT_EQ(numbers().size(), 4);
}

// Goes from the loosest entry that is still accepted to the refusals, and ends with a delete that
// has to work in a closed job.
TEST_F(ProvisionalPaymentTest, SavesRefusesAndChanges)
{
    TTr160F f;
    openJob(f);
    pay(f, 0, "2023-06-15", QString()); // no amount and no employee: still a payment
    // A payment belongs to no item, so it is stored under item '0000' and number '00', while a
    // settlement line carries a real item code.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t WHERE ga_clmt = 0 AND ga_clcd = '' AND ga_hmcd = '0000' AND ga_hmno = '00'"), 1);
    // February 30 does not exist; the count stays at the one payment saved before.
    pay(f, 5, "2023-02-30");
    EXPECT_TRUE(TestMessages::contains(U("가지급일자가 정확하지 않습니다")));
    EXPECT_EQ(numbers().size(), 1);

    // A change keeps the number and stamps the user.
    f.View1CellClick(f.View1->locate({"REVN"}, {"01"}));
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_EQ(f.ac_revn->text(), "01");
    // Another user logs in before the change, so that the stamp in ga_sabn can be told from the
    // one of the first entry.
    loginOrdinary("200009");
    f.ac_clmt->setValue(250000);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("수정 되었습니다.")));
    EXPECT_DOUBLE_EQ(Db::scalar("SELECT ga_clmt FROM tr160t WHERE ga_revn = '01'").toDouble(), 250000);
    EXPECT_EQ(Db::scalar("SELECT ga_sabn FROM tr160t WHERE ga_revn = '01'").toString(), "200009");
    // After the change the form is ready for a new payment again.
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_EQ(f.ac_cldt->text(), "2023-06-15"); // the date stays for the next payment

    // Completed job and locked closing month refuse the save, not the delete.
    struct Case {
        const char *name, *sql, *message;
    } cases[] = {{"completed", "UPDATE tr110t SET ga_jsdt = '2023-06-30'", "정산완료 되었습니다"},
                 {"locked", "UPDATE tr110t SET ga_jsdt = '2023-06-30'", "잠금처리 되어 있습니다"}};
    Db::exec(cases[0].sql);
    TestMessages::clear();
    pay(f, 1);
    EXPECT_TRUE(TestMessages::contains(U(cases[0].message)));
    // Locks the month of the job's completion date. The job is still completed, and yet the lock
    // message must appear.
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', '202306', 'LOCK')");
    TestMessages::clear();
    pay(f, 1);
    EXPECT_TRUE(TestMessages::contains(U(cases[1].message)));
    EXPECT_EQ(numbers().size(), 1);
    tick(f, {"01"});
    // Both obstacles are still in place, and the delete goes through all the same.
    send(f, "DELETE");
    EXPECT_EQ(numbers().size(), 0);
}

// A payment that has been settled must not be deleted. The second half uses the same rows for the
// marks and sums of the job list.
TEST_F(ProvisionalPaymentTest, PaymentsWithSettlementLinesStay)
{
    TTr160F f;
    openJob(f);
    pay(f, 1000000);
    pay(f, 500000);
    // The settlement line shares number 02 with the payment it belongs to; only ga_kubn and the
    // item tell the two rows apart.
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_jsmt) VALUES (:p_k, '02', '1010', '01', '1', 400000)",
             {{":p_k", kProvisionalJob}});
    Db::exec("UPDATE tr160t SET ga_chek = '*' WHERE ga_revn = '02' AND ga_kubn = '2'");
    // Loaded again, because the settlement line and the mark were written behind the form.
    f.OpenPayments(kProvisionalJob);
    EXPECT_DOUBLE_EQ(f.View1->value(f.View1->locate({"REVN"}, {"02"}), "JSMT").toDouble(), 400000);
    EXPECT_TRUE(f.View1->value(f.View1->locate({"REVN"}, {"01"}), "JSMT").isNull()); // no line yet: empty
    // 01 has no settlement line and could go on its own; it is ticked together with 02 to see what
    // happens to the pair.
    tick(f, {"01", "02"});
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("이 JOB NO 에는 정산한 항목이 있으므로 삭제를 할 수 없습니다!!")));
    // One settled payment stops the whole delete, so 01 stays too.
    EXPECT_EQ(numbers().size(), 2);
    // Nothing ticked: the question names 0 and the notice still comes.
    f.View1->tickAll(false);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check한 가지급 데이터 0건을 삭제 하시겠습니까 ?")));
    EXPECT_TRUE(TestMessages::contains(U("삭제 되었습니다.")));

    // The job list: the settled mark, then "미정산" after a reset, and every kind under "T".
    f.OpenJobList("G202306");
    ASSERT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.View2->value(0, "GUBN").toString(), U("정산"));
    // 1000000 + 500000: the list sums payments only, and its count of 2 leaves the settlement line
    // out as well.
    EXPECT_DOUBLE_EQ(f.View2->value(0, "CLMT").toDouble(), 1500000);
    EXPECT_EQ(f.View2->value(0, "CNT").toInt(), 2);
    // Clears the mark but keeps the settlement line, which the list has to show as "미정산".
    Db::exec("UPDATE tr160t SET ga_chek = '' WHERE ga_revn = '02' AND ga_kubn = '2'");
    makeJob("C202306001");
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_clmt) VALUES ('C202306001', '01', '0000', '00', '2', 7)");
    f.OpenJobList("T202306");
    ASSERT_EQ(f.View2->rowCount(), 2);
    f.resize(1300, 760);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr160F.png")));
    EXPECT_EQ(f.View2->value(f.View2->locate({"JOBNO"}, {"G-2023-06-003"}), "GUBN").toString(), U("미정산"));
    // This job has neither a settlement line nor a mark, so its column stays empty instead of
    // reading "미정산".
    EXPECT_EQ(f.View2->value(f.View2->locate({"JOBNO"}, {"C-2023-06-001"}), "GUBN").toString(), "");
}

// The statement covers either every payment of the job or those of one date; the tests prepare
// both directly and then print through the form.
TEST_F(ProvisionalPaymentTest, TheStatementListsThePaymentsOfItsChoice)
{
    TTr160F f;
    openJob(f);
    pay(f, 1000000, "2023-06-15");
    pay(f, 300000, "2023-06-20");
    // The form's print takes its date from this entry box, so it is set to the day of the second
    // payment.
    f.ac_cldt->setText("2023-06-20");
    // The template from the source tree, as the build installs it.
    const QString dst = TPaths::reportFile("TR160FR");
    // An existing template would make QFile::copy fail.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/TR160FR.fr3", dst));

    // The list has an empty third name, so the approval boxes must also cope with a gap between
    // two names.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('05', 'pay', :p_l)", {{":p_l", U("담당,팀장,,이사,대표")}});
    TReport all;
    ASSERT_TRUE(Provisional::PrepareStatement(all, kProvisionalJob, QString())) << all.lastError().toStdString();
    EXPECT_EQ(all.findMemo("RM_1")->text, U("담당"));
    // Without a date the memo is a single blank; with one it names the day of payment.
    EXPECT_EQ(all.findMemo("FR_gajidt")->text, " ");
    TReport one;
    ASSERT_TRUE(Provisional::PrepareStatement(one, kProvisionalJob, "2023-06-20")) << one.lastError().toStdString();
    EXPECT_EQ(one.findMemo("FR_gajidt")->text, U("가지급일: 2023-06-20"));
    // One of the two payments falls on this date; the empty date below lists both.
    EXPECT_EQ(Provisional::StatementRows(kProvisionalJob, "2023-06-20").rowCount(), 1);
    EXPECT_EQ(Provisional::StatementRows(kProvisionalJob, QString()).rowCount(), 2);
    const QString pdf = TestSupport::grabFile("TR160FR.pdf");
    ASSERT_TRUE(one.exportPdf(pdf));
    ASSERT_TRUE(all.renderImage(0).save(TestSupport::grabFile("TR160FR.png")));
    bool shown = false;
    // Receives the report instead of the real output. It writes to the local variable shown, so it
    // is removed as soon as the print is done.
    TReport::setOutputHook([&](TReport &r, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        shown = r.pageCount() > 0;
        return true;
    });
    send(f, "MANY_PRINT", 2);
    TReport::setOutputHook({});
    EXPECT_TRUE(shown);
    f.ac_cldt->setText("2023-13-01");
    // The date is checked before printing too: month 13 brings the message.
    send(f, "MANY_PRINT", 2);
    EXPECT_TRUE(TestMessages::contains(U("지급일자가 정확하지 않습니다")));
}

} // namespace

// The payment date as users type it: a day of the calendar or refused with nothing written;
// one-digit months and days are stored "yyyy-mm-dd".
TEST_F(ProvisionalPaymentTest, PaymentDatesAreReadAsDates)
{
    TTr160F f;
    openJob(f);
    // None of these is a day of the calendar; 2023-02-29 fails only because 2023 is not a leap
    // year, and its 2024 counterpart is accepted below.
    for (const char *date : {"2023-02-31", "2023-13-01", "2023-00-10", "0000-00-00", "2023-02-29"}) {
        TestMessages::clear();
        pay(f, 1000, QString::fromLatin1(date));
        // The whole list of messages is compared, so a success notice after the refusal would fail
        // the test.
        EXPECT_EQ(TestMessages::texts(), QStringList{U("가지급일자가 정확하지 않습니다")}) << date;
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr160t"), 0) << date;
    }
    pay(f, 1000, "2023-6-5");
    pay(f, 2000, "2024-02-29");
    // Both dates in one string: 2023-6-5 was padded to 2023-06-05, and the leap day of 2024 was
    // stored unchanged.
    EXPECT_EQ(Db::scalar("SELECT LIST(ga_cldt, ',') FROM (SELECT ga_cldt FROM tr160t ORDER BY ga_cldt)").toString(), "2023-06-05,2024-02-29");
}
