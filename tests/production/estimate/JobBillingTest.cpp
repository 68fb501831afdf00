// Billing of a job as its users do it: opened from the estimate editor, bills entered,
// changed and deleted with the job's billing columns following them, the refusals of
// closed months and stamped bills, and the transaction statement rendered to a page.

#include "core/Load.h"
#include "core/excel/ExcelFiles.h"
#include "tests/core/ExcelTestPython.h"
#include "core/Paths.h"
#include "core/Rights.h"
#include "core/report/Report.h"
#include "production/estimate/JobBilling.h"
#include "production/estimate/TR124P.h"
#include "tests/production/EstimateFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using namespace ProdTest;

namespace {

class JobBillingTest : public EstimateTest
{
protected:
    // The billing screen as the editor opens it.
    static void openSlots(double amount, const QString &date = QStringLiteral("2018-05-20"))
    {
        TLoad &ld = TLoad::GetObj();
        ld.STRP1 = kJob;
        ld.STRP2 = date;
        ld.FLOATP1 = amount;
        ld.FLOATP2 = 0;
    }
    static void bill(TTR124F &b, const QString &date, double amount, const QString &desc = QStringLiteral("청구"))
    {
        b.ac_cgdt->setText(date);
        b.ac_cgmt->setValue(amount);
        b.ac_cgmtExit();
        b.ac_desc->setText(desc);
        b.CungBtnClick();
    }
    static void insertBill(const QString &ilno, double amount, const QString &date, const QString &blhn = {})
    {
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd, cg_blhn) "
                 "VALUES ('G201805001', '0', :p_i, 'b', :p_m, 0, :p_d, 'A0001', :p_b)",
                 {{":p_i", ilno}, {":p_m", amount}, {":p_d", date}, {":p_b", blhn}});
    }
    static void lock(const QString &yymm) { Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('51', :p_y, 'LOCK')", {{":p_y", yymm}}); }
};

// A new user's day: an estimate of every band, confirmed, billed twice from the editor,
// printed as a statement, and its lines sent to the settlement.
TEST_F(JobBillingTest, EstimateConfirmBillTwicePrintAndSettle)
{
    Db::exec("UPDATE pe100t SET ad_clnm = '토바넬애드', ad_saup = '123-45-67890', ad_name = '김대표', ad_addr = '서울시 중구 세종대로 1', "
             "ad_upte = '서비스', ad_jong = '광고대행' WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES ('07', '담당,팀장,본부장')");
    TTr120F f;
    standardEstimate(f);
    f.ac_mddt->setText("2018-05-25");
    f.ExecBtnClick();
    ASSERT_EQ(jobText("ga_gjd3"), "2018-05-25");

    // "청구처리" opens the billing screen with the confirmed amount; two bills are entered.
    bool opened = false;
    const QString pdf = TestSupport::grabFile("TR124FR.pdf");
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TTR124F *>(TLoad::xGetForm(QStringLiteral("TTR124F")));
        ASSERT_NE(b, nullptr);
        opened = true;
        EXPECT_EQ(b->jobNo(), kJob);
        EXPECT_EQ(b->ac_cgmt->value(), 1976000);
        EXPECT_EQ(b->ac_cgvt->value(), 197600);
        EXPECT_EQ(b->ac_cgtt->value(), 2173600);
        EXPECT_EQ(LineEditor::dateText(b->ac_cgdt), "2018-05-31"); // the estimate month's last day
        EXPECT_EQ(b->ac_cgcd->text(), "A0001");
        bill(*b, "2018-05-31", 1000000, QString::fromUtf8("1차 청구"));
        bill(*b, "2018-06-15", 976000, QString::fromUtf8("2차 청구"));
        EXPECT_EQ(b->View1->rowCount(), 2);
        EXPECT_EQ(b->ac_cgno->text(), "02");

        bool shown = false;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            EXPECT_TRUE(TestSupport::reportFits(rep));
            shown = true;
            EXPECT_TRUE(rep.exportPdf(pdf));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR124FR.png")));
            const QString all = rep.preparedPages().front().texts().join('|');
            EXPECT_TRUE(all.contains(QString::fromUtf8("거래명세서")));
            EXPECT_TRUE(all.contains(QString::fromUtf8("토바넬애드")));
            EXPECT_TRUE(all.contains(QString::fromUtf8("2차 청구")));
            EXPECT_TRUE(all.contains("1,976,000")) << all.toStdString();
            EXPECT_TRUE(all.contains(QString::fromUtf8("팀장")));
            return true;
        });
        b->PrintBTNClick();
        TReport::setOutputHook({});
        EXPECT_TRUE(shown);
        b->resize(820, 560);
        EXPECT_TRUE(b->grab().save(TestSupport::grabFile("TR124F.png")));
        b->close();
    });
    f.CungBtnClick();
    ASSERT_TRUE(opened);
    EXPECT_EQ(str("SELECT LIST(cg_ilno || ':' || CAST(cg_cgmt AS INTEGER) || ':' || CAST(cg_cgvt AS INTEGER), ',') FROM (SELECT * FROM tr121t ORDER BY cg_ilno)"),
              "01:1000000:100000,02:976000:97600");
    EXPECT_EQ(job("ga_cgmt"), 1976000);
    EXPECT_EQ(jobText("ga_cgdt"), "2018-06-15");
    EXPECT_EQ(jobText("ga_blhn"), "Cung");
    EXPECT_EQ(jobText("ga_cgsa"), "200001");
    EXPECT_EQ(f.View2->value(f.View2->focusedRecord(), QStringLiteral("CHNG")).toString(), "*");

    TestMessages::clear();
    f.Pop_2Click();
    EXPECT_TRUE(TestMessages::contains(QString::fromUtf8("정산서로 보내기 완료.!")));
    EXPECT_EQ(rows("tr140t"), 5);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(JobBillingTest, OpeningDefaultsTaxFreeClientAndAJobBilledBeforeLines)
{
    Db::exec("UPDATE client SET ad_segm = '면세' WHERE ad_clcd = 'A0001'");
    Db::exec("UPDATE tr110t SET ga_cgmt = 500000, ga_cgdt = '2016-03-31'");
    openSlots(12345);
    TTR124F b;
    EXPECT_EQ(b.ac_cgvt->value(), 0);
    EXPECT_EQ(b.ac_cgtt->value(), 12345);
    EXPECT_EQ(LineEditor::dateText(b.ac_cgdt), "2016-03-31");
    ASSERT_EQ(b.View1->rowCount(), 1);
    EXPECT_EQ(b.View1->value(0, QStringLiteral("ILNO")).toString(), "01");
    EXPECT_EQ(b.View1->value(0, QStringLiteral("CGMT")).toDouble(), 500000);
    b.ExcelBtnClick();
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps({'a1': ws['A1'].value}))\n",
                                                   {TExcelFiles::lastOpenedFile()});
    EXPECT_EQ(o["a1"].toString(), QString::fromUtf8("청구 현황"));
    // Its statement names the job's own client.
    const TReportDataSet d = JobBilling::StatementLines(kJob, {});
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.rows[0][size_t(d.fieldIndex("CGNM"))].toString(), QString::fromUtf8("한빛상사"));
    EXPECT_EQ(JobBilling::Get_JOB_Data(kJob), QStringList({"job", "A0001", QString::fromUtf8("한빛상사"), "500000"}));
    EXPECT_EQ(JobBilling::Get_JOB_Data("X201801001"), QStringList({"", "", "", "0"}));

    // VAT follows the amount, Floor towards minus infinity.
    b.ac_cgmt->setValue(-12345);
    b.ac_cgmtExit();
    EXPECT_EQ(b.ac_cgvt->value(), -1235);
    EXPECT_EQ(b.ac_cgtt->value(), -13580);
    b.ac_cgmt->setValue(0);
    b.ac_cgmtExit();
    EXPECT_EQ(b.ac_cgvt->value() + b.ac_cgtt->value(), 0);
}

TEST_F(JobBillingTest, NumbersDatesAndTheJobColumnsFollowTheBills)
{
    insertBill("01", 100, "2024-01-31");
    insertBill("02", 100, "2024-01-31");
    insertBill("05", 100, "2024-01-31");
    EXPECT_EQ(JobBilling::NextBillNo(kJob), "06");
    Db::exec("DELETE FROM tr121t");
    openSlots(0);
    TTR124F b;
    b.ac_cgcd->setText("A0001");
    bill(b, "2024-03-31", 100000);
    bill(b, "2024-04-30", 200000);
    EXPECT_EQ(jobText("ga_cgdt"), "2024-04-30");
    // Deleting the April bill: the latest date left.
    b.View1->setTicked(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("02")}), true);
    b.CancleBtnClick();
    EXPECT_EQ(jobText("ga_cgdt"), "2024-03-31");
    EXPECT_EQ(job("ga_cgmt"), 100000);
    // A third bill of an earlier date: the last entered, not the latest.
    bill(b, "2024-02-29", -100000);
    EXPECT_EQ(jobText("ga_cgdt"), "2024-02-29");
    EXPECT_EQ(str("SELECT LIST(cg_ilno) FROM tr121t"), "01,02");
    // What is left sums to 0 (+100,000 and -100,000): the job's billing is cleared.
    insertBill("03", 5, "2024-02-29");
    b.LoadBillingLines(0);
    b.View1->setTicked(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("03")}), true);
    b.CancleBtnClick();
    EXPECT_EQ(job("ga_cgmt"), 0);
    EXPECT_EQ(jobText("ga_cgdt") + jobText("ga_blhn") + jobText("ga_cgsa"), "");
    // Changing a bill.
    b.View1CellClick(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("01")}));
    EXPECT_EQ(b.ac_cgno->text(), "01");
    b.ac_cgmt->setValue(300000);
    b.ac_cgmtExit();
    b.ModBTNClick();
    EXPECT_EQ(str("SELECT CAST(cg_cgmt AS INTEGER) || '/' || CAST(cg_cgvt AS INTEGER) FROM tr121t WHERE cg_ilno = '01'"), "300000/30000");
    EXPECT_EQ(job("ga_cgmt"), 200000);
}

// Closed months and tax invoices: a bill changes only when its stored and its new month
// are open, a stamped bill neither changes nor goes, and every refusal writes nothing.
TEST_F(JobBillingTest, LockedMonthsAndStampedBillsAreRefused)
{
    insertBill("01", 100000, "2024-03-31");
    insertBill("02", 200000, "2024-04-30", "TAXKEY0001");
    openSlots(0);
    TTR124F b;
    lock("202403");

    // New bill in a locked month.
    b.ac_cgcd->setText("A0001");
    b.ac_cgdt->setText("2024-03-15");
    TestMessages::clear();
    b.CungBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("2024-03월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r청구 할 수 없습니다.!!")});

    // Moving bill 01 out of its locked month.
    b.View1CellClick(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("01")}));
    b.ac_cgdt->setText("2024-05-10");
    TestMessages::clear();
    b.ModBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("2024-03월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r청구수정 할 수 없습니다.!!")});

    // The stamped bill 02.
    b.View1CellClick(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("02")}));
    b.ac_cgmt->setValue(1);
    TestMessages::clear();
    b.ModBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{JobBilling::stampedText("02")});
    b.View1->setTicked(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("02")}), true);
    TestMessages::clear();
    b.CancleBtnClick();
    EXPECT_EQ(TestMessages::texts().last(), JobBilling::stampedText("02"));

    // A ticked bill of a locked month stops the whole deletion.
    b.View1->setTicked(b.View1->locate({QStringLiteral("ILNO")}, {QVariant("01")}), true);
    TestMessages::clear();
    b.CancleBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("2024-03월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r삭제 할 수 없습니다.!!")});

    EXPECT_EQ(str("SELECT LIST(cg_ilno || ':' || CAST(cg_cgmt AS INTEGER) || ':' || cg_cgdt, ',') FROM (SELECT * FROM tr121t ORDER BY cg_ilno)"),
              "01:100000:2024-03-31,02:200000:2024-04-30");
    EXPECT_EQ(jobText("ga_blhn"), "");

    // No client, no date, settled job.
    b.ac_cgcd->clear();
    TestMessages::clear();
    b.CungBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("청구처코드가 있어야 합니다.")});
    b.ac_cgcd->setText("A0001");
    b.ac_cgdt->clear();
    TestMessages::clear();
    b.CungBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("청구일이 있어야 합니다.")});
    EXPECT_EQ(rows("tr121t"), 2);
}

// The billing buttons write, so they ask the user's rights on the billing screen itself.
TEST_F(JobBillingTest, BillingButtonsAskTheirRights)
{
    insertBill("01", 1000, "2024-03-31");
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_dele) VALUES ('200001', 'TR124F', '0', '', '1', '', '')");
    openSlots(0);
    TTR124F b;
    b.ac_cgcd->setText("A0001");
    b.ac_cgdt->setText("2024-04-01");
    b.View1->tickAll(true);
    b.View1CellClick(0);
    for (QPushButton *button : {b.CungBtn, b.ModBTN, b.CancleBtn}) {
        TestMessages::clear();
        button->click();
        EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()}) << button->text().toStdString();
    }
    EXPECT_EQ(str("SELECT LIST(cg_ilno || ':' || CAST(cg_cgmt AS INTEGER)) FROM tr121t"), "01:1000");
    // With the right the same bill is entered.
    Db::exec("UPDATE ad102t SET ad_inse = '*'");
    b.ac_cgmt->setValue(5000);
    b.CungBtn->click();
    EXPECT_EQ(rows("tr121t"), 2);
}

TEST_F(JobBillingTest, StatementBuiltInCodeWhenTheTemplateIsMissingAndFromTheFileOtherwise)
{
    insertBill("01", 12345, "2024-03-31");
    insertBill("02", 1000, "2024-03-31");
    Db::exec("UPDATE tr121t SET cg_cgvt = 1234 WHERE cg_ilno = '01'");
    // The template shipped in reports/ first, then an installation without it.
    const QString file = TPaths::reportFile("TR124FR");
    const QString source = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR124FR.fr3");
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(source, file));
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            QFile::remove(file);
        TReport rep;
        ASSERT_TRUE(JobBilling::PrepareStatement(rep, kJob, {"01"})) << rep.lastError().toStdString();
        const QString all = rep.preparedPages().front().texts().join('|');
        EXPECT_TRUE(all.contains("13,579")) << pass << all.toStdString();
        EXPECT_FALSE(all.contains("1,000|")) << pass; // only the ticked bill
        EXPECT_TRUE(all.contains(QString::fromUtf8("사업자등록번호"))) << pass;
        if (pass == 0) {
            TReport plain;
            ASSERT_TRUE(plain.loadFromFile(file)) << plain.lastError().toStdString();
            EXPECT_NE(plain.findMemo("FR_tmnm"), nullptr);
            EXPECT_NE(plain.findPicture("Flogo"), nullptr);
        }
    }
}

} // namespace

// The billing date as users type it: a day of the calendar or refused with the screen's
// word and nothing written; one-digit months and days are that date, stored "yyyy-mm-dd",
// and the lock asked is the month of the date read.
TEST_F(JobBillingTest, BillingDatesAreReadAsDates)
{
    openSlots(0);
    TTR124F b;
    b.ac_cgcd->setText("A0001");
    const QString wrong = QString::fromUtf8("청구일자가 정확하지 않습니다");
    for (const char *date : {"2024-02-31", "2024-13-01", "2024-00-10", "0000-00-00", "2023-02-29"}) {
        TestMessages::clear();
        bill(b, QString::fromLatin1(date), 1000);
        EXPECT_EQ(TestMessages::texts(), QStringList{wrong}) << date;
        EXPECT_EQ(rows("tr121t"), 0) << date;
        EXPECT_EQ(jobText("ga_cgdt"), "") << date;
    }
    // With March closed, a bill typed "2024-3-5" is March's and refused.
    lock("202403");
    TestMessages::clear();
    bill(b, "2024-3-5", 1000);
    EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8("2024-03월의 제작 DataBase가 잠금처리 되어 있습니다.!\r\r청구 할 수 없습니다.!!")});
    EXPECT_EQ(rows("tr121t"), 0);
    Db::exec("DELETE FROM dblock");

    for (const auto &[typed, stored] : {std::pair{"2024-02-29", "2024-02-29"}, std::pair{"2024-3-5", "2024-03-05"}}) {
        TestMessages::clear();
        bill(b, QString::fromLatin1(typed), 1000);
        EXPECT_EQ(str("SELECT MAX(cg_cgdt) FROM tr121t WHERE cg_cgdt = :p_d", {{":p_d", QString::fromLatin1(stored)}}), stored) << typed;
    }
    EXPECT_EQ(rows("tr121t"), 2);
    // The job carries the billing date in its stored form, so March's billing month finds it.
    EXPECT_EQ(jobText("ga_cgdt"), "2024-03-05");
}
