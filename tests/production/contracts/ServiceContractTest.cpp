// Service contracts: the search per job and vendor, the payment schedule, the printed contract
// and certificate, and the contract workbook read back.

#include "core/Paths.h"
#include "core/Running.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/contracts/ServiceContract.h"
#include "production/contracts/TR1004P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/KeyCases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Built from code points because U+F90A is a compatibility ideograph that looks like U+91D1 but
// does not compare equal to it. Typed as a literal, it could be normalised to the other character
// and the comparisons below would fail.
const QString kIlgeum = QString(QChar(0x4E00)) + QChar(0xF90A);

// Two jobs and two vendors in three pairs, with settlement dates and pay dates that fall in
// different months, so that a mix-up of the two dates changes the expected sums.
class ServiceContractTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // The blanks around the company's name, and around the vendor's representative below, are
        // there to be trimmed: the printed contract is expected without them.
        Db::exec("UPDATE pe100t SET ad_clnm = ' 토바넬광고 ', ad_name = '김대표', ad_addr = '서울시 중구' WHERE ad_clcd = '00000'");
        makeType("G", "광고제작");
        // Inserted by hand because makeClient stores just code and name. The "/" in the vendor's
        // name matters later: a sheet name cannot hold it.
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_juso1, ad_juso2, ad_name, ad_saup, ad_phon, ad_bknm, ad_bkno) "
                 "VALUES ('C0001', 'A/V 스튜디오', '서울시', '마포구', ' 박을 ', '111-22-33333', '02-1234', '국민', '123')");
        makeClient("C0002", "빛고을필름");
        TJobSpec job{"G201601001"};
        makeJob(job);
        // ga_ordt is the date the contract term starts with, and makeJob does not fill it.
        Db::exec("UPDATE tr110t SET ga_desc = '봄 캠페인', ga_ordt = '2016-01-04' WHERE ga_krno = 'G201601001'");
        makeJob(TJobSpec{"G201601002"});
        Db::exec("UPDATE tr110t SET ga_desc = '여름 캠페인', ga_ordt = '2016-01-09' WHERE ga_krno = 'G201601002'");
        // Job 001 with vendor C0001: an ordinary line, advances on two dates and a provisional
        // payment on a third; the same job with vendor C0002 without any payment.
        line("G201601001", "1000", "01", "C0001", 1000000, "2016-01-20", "", "");
        line("G201601001", "1000", "02", "C0001", 300000, "2016-01-20", "#", "2016-01-05");
        // Paid in January but settled in February: a January period must leave it out.
        line("G201601001", "1000", "03", "C0001", 200000, "2016-02-10", "*", "2016-01-25");
        line("G201601001", "1000", "04", "C0001", 100000, "2016-02-11", "#", "2016-02-03");
        line("G201601001", "2000", "01", "C0002", 450000, "2016-02-15", "", "");
        // Job 002 with vendor C0001; an advance settled outside the period stays out.
        line("G201601002", "1000", "01", "C0001", 700000, "2016-01-30", "", "");
        line("G201601002", "1000", "02", "C0001", 99000, "2016-04-01", "#", "2016-03-01");
    }
    // Own insert instead of makeSettlementLine, because the period is matched on gc_jymd and that
    // function fills gc_jsdt. Empty ckcd and sndt become NULL, which makes an ordinary line
    // without a payment.
    static void line(const char *krno, const char *hmcd, const char *hmno, const char *clcd, double amnt, const char *jsdt,
                     const char *ckcd, const char *sndt)
    {
        // Filled by position: the first four members are all QString, so a changed order in the
        // struct would compile and put the values in the wrong columns.
        TSettlementLineSpec l{QString::fromLatin1(krno), QString::fromLatin1(hmcd), QString::fromLatin1(hmno), QString::fromLatin1(clcd), amnt};
        l.revn = QStringLiteral("0");
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_jymd, gc_ckcd, gc_sndt) "
                 "VALUES (:p_k, '0', :p_h, :p_n, :p_c, :p_a, :p_j, :p_ck, :p_s)",
                 {{":p_k", l.krno}, {":p_h", l.hmcd}, {":p_n", l.hmno}, {":p_c", l.clcd}, {":p_a", l.amnt}, {":p_j", QString::fromLatin1(jsdt)},
                  {":p_ck", orNull(QString::fromLatin1(ckcd))}, {":p_s", orNull(QString::fromLatin1(sndt))}});
    }
    // Searches all job types from month m1 to month m2 of 2016, January to February by default,
    // through the button as a user would.
    static void search(TTR1004F &f, const char *m1 = "01", const char *m2 = "02")
    {
        f.ac_tpcd->setEditText("T.전체");
        f.ac_year->setEditText("2016");
        f.ac_mnth->setEditText(QString::fromLatin1(m1));
        f.ac_year2->setEditText("2016");
        f.ac_mnth2->setEditText(QString::fromLatin1(m2));
        f.ProBTN->click();
    }
    // Finds a row by job and vendor, because a job has one row per vendor and the key alone is
    // ambiguous. Gives -1 if the last search did not list the pair.
    static int record(TTR1004F &f, const char *krno, const char *wjcd)
    {
        for (int r = 0; r < f.View1->rowCount(); ++r)
            if (f.View1->value(r, "TKEY").toString() == krno && f.View1->value(r, "WJCD").toString() == wjcd)
                return r;
        return -1;
    }
};

TEST_F(ServiceContractTest, SearchGivesOneRowPerJobAndVendor)
{
    TTR1004F f;
    search(f);
    // The three pairs are job 001 with C0001, job 002 with C0001 and job 001 with C0002.
    ASSERT_EQ(f.View1->rowCount(), 3);
    // Vendor order, then the start date: C0001's two jobs, then C0002.
    EXPECT_EQ(f.View1->value(0, "JOBNO").toString(), "G-2016-01-001");
    EXPECT_EQ(f.View1->value(0, "WJNM").toString(), "A/V 스튜디오");
    // 1,000,000 + 300,000 + 200,000 + 100,000: payment lines count towards the contract amount
    // like ordinary ones.
    EXPECT_DOUBLE_EQ(f.View1->value(0, "AMNT").toDouble(), 1600000);
    // The latest settlement date among the row's lines, not the latest pay date, which is
    // 2016-02-03.
    EXPECT_EQ(f.View1->value(0, "JSDT").toString(), "2016-02-11");
    EXPECT_EQ(f.View1->value(1, "TKEY").toString(), "G201601002");
    EXPECT_DOUBLE_EQ(f.View1->value(1, "AMNT").toDouble(), 700000); // the April line is outside
    EXPECT_EQ(f.View1->value(2, "WJCD").toString(), "C0002");
    // A later last month than the first: nothing, and the alert says so.
    TestMessages::clear();
    // The earlier search left three rows, so the zero below also shows that the list is emptied.
    search(f, "03", "01");
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_TRUE(TestMessages::contains("조회결과가 없습니다."));
}

// One call of the schedule with what it should give; an empty date means there is no such payment.
struct TScheduleCase {
    const char *name;
    const char *krno, *wjcd, *from, *to;
    double contract;
    double advance, interim, balance;
    const char *advanceDate, *interimDate;
};

// The lines with a pay date are grouped by that date. The earliest group is the advance; the later
// groups are added up as the interim payment, which carries the last date. The balance is the
// contract amount less both.
TEST_F(ServiceContractTest, ScheduleFromTheProvisionalAndAdvanceLinesOfThePeriod)
{
    // A first pay date whose lines sum to 0 still is the advance, and an empty one.
    line("G201601002", "1000", "03", "C0001", 50000, "2016-01-30", "#", "2016-01-07");
    // Cancels the 50,000 above although one line is marked "#" and the other "*": both marks fall
    // into the same group when the pay date is the same.
    line("G201601002", "1000", "04", "C0001", -50000, "2016-01-30", "*", "2016-01-07");
    line("G201601002", "1000", "05", "C0001", 900000, "2016-01-31", "*", "2016-01-17");
    // In the first case 300,000 paid on 2016-01-05 is the advance, and 200,000 of 2016-01-25 with
    // 100,000 of 2016-02-03 make the interim 300,000, leaving 1,000,000. In the last case the
    // contract amount is the 700,000 passed in, not the sum of the lines, so 700,000 - 0 - 900,000
    // gives -200,000. The periods end on day 31 even in February and April, so the bounds have to
    // be handled as text, not as calendar dates.
    const TScheduleCase cases[] = {
        {"three pay dates", "G201601001", "C0001", "2016-01-01", "2016-02-31", 1600000, 300000, 300000, 1000000, "2016-01-05", "2016-02-03"},
        {"one pay date in January", "G201601001", "C0001", "2016-01-01", "2016-01-31", 1300000, 300000, 0, 1000000, "2016-01-05", ""},
        {"no payment lines", "G201601001", "C0002", "2016-01-01", "2016-02-31", 450000, 0, 0, 450000, "", ""},
        {"outside the period", "G201601002", "C0001", "2016-04-01", "2016-04-31", 99000, 99000, 0, 0, "2016-03-01", ""},
        {"zero first group, negative balance", "G201601002", "C0001", "2016-01-01", "2016-02-31", 700000, 0, 900000, -200000,
         "2016-01-07", "2016-01-17"},
    };
    // The case name goes with each check because the loop runs on after a failure.
    for (const TScheduleCase &c : cases) {
        const ServiceContract::TSchedule s = ServiceContract::schedule(c.krno, c.wjcd, c.from, c.to, c.contract);
        EXPECT_DOUBLE_EQ(s.advance, c.advance) << c.name;
        EXPECT_DOUBLE_EQ(s.interim, c.interim) << c.name;
        EXPECT_DOUBLE_EQ(s.balance, c.balance) << c.name;
        EXPECT_EQ(s.advanceDate, c.advanceDate) << c.name;
        EXPECT_EQ(s.interimDate, c.interimDate) << c.name;
    }
}

TEST_F(ServiceContractTest, PrintedContractsAndCertificatesPerTickedRow)
{
    QDir().mkpath(TPaths::reportFolder());
    // QFile::copy does not overwrite, so a template left by an earlier run would make the copy
    // fail.
    QFile::remove(TPaths::reportFile("TR1004FR"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/TR1004FR.fr3"), TPaths::reportFile("TR1004FR")));
    TTR1004F f;
    search(f);
    // Months changed after the search: the schedules keep the search's period.
    f.ac_mnth2->setEditText("01");
    f.View1->tickAll(true);
    QStringList shown;
    int saved = 0;
    // Collects what is printed in the order it comes out, one entry per copy. The lambda holds
    // shown and saved by reference, so the hook has to be taken off before they go out of scope.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        // Contract and certificate come from the same template; the title object is on the
        // contract only and tells them apart.
        if (const TPreparedObject *t = p.find("FR_title")) {
            shown << QStringLiteral("contract ") + p.find("FR_desc")->text + QLatin1Char(' ') + p.find("FR_sunamnt")->text;
            // The fields are checked on the first contract alone, which is the top row: job 001
            // with C0001.
            if (saved++ == 0) {
                EXPECT_EQ(t->text, "용역 계약서(광고제작) 제작");
                EXPECT_EQ(p.find("FR_Company")->text, "토바넬광고 (이하 \"갑\"이라 함) 와(과)");
                // From ga_ordt to the last day of the search's last month, which is the 29th
                // because 2016 is a leap year. Had the month box changed after the search counted,
                // the term would end in January.
                EXPECT_EQ(p.find("FR_term")->text, "2016년 1월 4일 ~ 2016년 2월 29일");
                EXPECT_EQ(p.find("FR_seramnt")->text, kIlgeum + " 일백육십만원 整(\\1,600,000) (부가세별도)");
                EXPECT_EQ(p.find("FR_Googamnt")->text, kIlgeum + " 삼십만원 整(\\300,000)");
                // Month and day of the interim payment, 2016-02-03, without leading zeros. The
                // advance is 300,000 too, so it is the date that shows which payment this is.
                EXPECT_EQ(p.find("FR_Gmnth")->text, "2");
                EXPECT_EQ(p.find("FR_Gday")->text, "3");
                EXPECT_EQ(p.find("FR_Xday")->text, "29"); // the print is dated with the end date
                EXPECT_EQ(p.find("FR_wjnm2")->text, "A/V 스튜디오");
                EXPECT_EQ(p.find("FR_wjnmname")->text, "박을");
                EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1004FR-contract.png"), 80));
            }
        } else {
            shown << QStringLiteral("certificate ") + p.find("FR_jobnoB")->text;
            // The third print is the first certificate, after two copies of the first contract.
            if (shown.size() == 3)
                EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1004FR-certificate.png"), 80));
        }
        return true;
    });
    f.CB5->setChecked(true);
    // Answers one question only; the second print run below queues its own.
    TestMessages::answerNext({true});
    TValueList params;
    params.setValues("NUM", "2");
    f.ReceiveMsg("MANY_PRINT", params);
    // Two copies each (CB2), the certificate after its contract.
    const QString blank = kIlgeum + " 영원整(\\" + QString(13, ' ') + ")";
    // Three rows with two documents of two copies each make twelve prints, in the order of the
    // list. Job 002 and vendor C0002 have no payments in the period and so get the blank form.
    EXPECT_EQ(shown, (QStringList{"contract 봄 캠페인 " + kIlgeum + " 삼십만원 整(\\300,000)", "contract 봄 캠페인 " + kIlgeum + " 삼십만원 整(\\300,000)",
                                  "certificate G-2016-01-001", "certificate G-2016-01-001", "contract 여름 캠페인 " + blank,
                                  "contract 여름 캠페인 " + blank, "certificate G-2016-01-002", "certificate G-2016-01-002",
                                  "contract 봄 캠페인 " + blank, "contract 봄 캠페인 " + blank, "certificate G-2016-01-001",
                                  "certificate G-2016-01-001"}));
    // One copy and no certificate.
    shown.clear();
    f.CB1->setChecked(true);
    f.CB5->setChecked(false);
    // CB1 and CB2 exclude each other, so ticking one copy has to take the default of two away.
    EXPECT_FALSE(f.CB2->isChecked());
    // Clears the ticks of the first run, or its other two contracts would be printed again.
    f.View1->tickAll(false);
    f.View1->setTicked(record(f, "G201601002", "C0001"), true);
    TestMessages::answerNext({true});
    f.ReceiveMsg("MANY_PRINT", params);
    EXPECT_EQ(shown, QStringList{"contract 여름 캠페인 " + blank});
    // The hook outlives the test unless it is removed here, and would then write to variables that
    // are gone.
    TReport::setOutputHook({});
}

// Goes through the refusals in the order a user meets them: no search yet, nothing ticked, a title
// that cannot be used. Workbook and print have their own wording for the first two.
TEST_F(ServiceContractTest, RefusalsBeforeTheDocuments)
{
    TTR1004F f;
    TValueList params;
    params.setValues("NUM", "2");
    TestMessages::clear();
    f.ReceiveMsg("MANY_EXCEL", params);
    f.PrintContracts("View");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.!!", "먼저 조회를 하셔야 합니다.!!"}));
    search(f);
    TestMessages::clear();
    f.ReceiveMsg("MANY_EXCEL", params);
    f.PrintContracts("View");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"Excel로 Down 받을 Data를 Check 해 주세요", "출력 할 Data를 Check 해 주세요"}));
    // A "/" in a ticked job title stops the whole run.
    Db::exec("UPDATE tr110t SET ga_desc = '봄/여름' WHERE ga_krno = 'G201601002'");
    // Searched again so that the rows carry the changed title.
    search(f);
    f.View1->tickAll(true);
    TestMessages::clear();
    f.ReceiveMsg("MANY_EXCEL", params);
    // One bad title among three ticked rows gives this message and nothing else. The "/" in the
    // vendor's name A/V 스튜디오 is no obstacle, since the sheet name replaces it.
    EXPECT_EQ(TestMessages::texts(), QStringList{"체크 한 데이터 건명에 [ / ] 이 문자가 들어 있으면 안됩니다."});
}

// The words name the whole won that the figure beside them shows, fractions stored or not.
TEST(ServiceContractWords, WordsForTheWholeWonShown)
{
    // Figure and words must round alike. A half goes up, 1,000,000.5 to 1,000,001, where rounding
    // to the even number would give 1,000,000; a negative amount rounds by its size, -12,345.6 to
    // -12,346, and keeps its sign in the words.
    struct TCase {
        double amount;
        const char *figure, *words;
    } cases[] = {
        {1000000.5, "1,000,001", "일백만일원 整"},
        {1000000.4, "1,000,000", "일백만원 整"},
        {2500, "2,500", "이천오백원 整"},
        {-12345.6, "-12,346", "-일만이천삼백사십육원 整"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(ServiceContract::figure(c.amount), QString::fromLatin1(c.figure));
        EXPECT_EQ(ServiceContract::amountWords(c.amount), QString::fromUtf8(c.words));
    }
}

TEST_F(ServiceContractTest, WorkbookReadsBackWithItsLayout)
{
    TTR1004F f;
    search(f);
    // One contract with both payments and one with none, built from rows of the same search.
    const ServiceContract::TContract full = ServiceContract::contract(f.row(record(f, "G201601001", "C0001")), "2016-01-01", "2016-02-31");
    const ServiceContract::TContract none = ServiceContract::contract(f.row(record(f, "G201601001", "C0002")), "2016-01-01", "2016-02-31");
    // Places 2 and 5 among the ticked rows; a long name is cut before the number.
    const QString a = TestSupport::grabFile("TR1004F-2.xlsx"), b = TestSupport::grabFile("TR1004F-5.xlsx");
    QString error;
    ASSERT_TRUE(ServiceContract::contractWorkbook(full, ServiceContract::sheetName(full.row.wjnm, 2))->saveAs(a, &error)) << error.toStdString();
    // A sheet name may have 31 characters at most, so 40 characters are cut to 30 to leave room
    // for the "5". The number must survive the cut, as it keeps rows of one vendor apart.
    ASSERT_TRUE(ServiceContract::contractWorkbook(none, ServiceContract::sheetName(QString(40, QChar(u'가')), 5))->saveAs(b, &error));
    // Read with openpyxl rather than the program's own reader, so that a mistake shared by writing
    // and reading cannot hide. The files are passed in order: books[0] is the full contract,
    // books[1] the one without payments.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "out = []\n"
        "for f in sys.argv[1:]:\n"
        "    ws = openpyxl.load_workbook(f).active\n"
        "    out.append({'sheet': ws.title, 'A2': ws['A2'].value, 'merged': [str(m) for m in ws.merged_cells.ranges],\n"
        "                'B14': ws['B14'].value, 'B16': ws['B16'].value, 'H16': ws['H16'].value, 'B18': ws['B18'].value,\n"
        "                'H18': ws['H18'].value, 'A30': ws['A30'].value, 'font': ws['B14'].font.name,\n"
        "                'h4': ws.row_dimensions[4].height, 'h8': ws.row_dimensions[8].height, 'h5': ws.row_dimensions[5].height,\n"
        "                'wA': ws.column_dimensions['A'].width, 'A2size': ws['A2'].font.size, 'A2bold': ws['A2'].font.bold})\n"
        "print(json.dumps({'books': out}))\n",
        {a, b});
    const QJsonArray books = o["books"].toArray();
    ASSERT_EQ(books.size(), 2);
    const QJsonObject x = books[0].toObject(), y = books[1].toObject();
    // The "/" becomes "_" and the row's place, 2, is put at the end.
    EXPECT_EQ(x["sheet"].toString(), "A_V 스튜디오2");
    EXPECT_EQ(y["sheet"].toString(), QString(30, QChar(u'가')) + "5");
    EXPECT_EQ(x["A2"].toString(), "용역 계약서(광고제작) 제작");
    EXPECT_TRUE(x["merged"].toArray().contains(QJsonValue("A2:H3")));
    EXPECT_TRUE(x["merged"].toArray().contains(QJsonValue("A30:H30")));
    EXPECT_EQ(x["B14"].toString(), "  4. 용 역 금 액 :" + kIlgeum + " 일백육십만원 整(\\1,600,000) (부가세별도)");
    // The date of the advance, the first pay date. The workbook sets two blanks between the parts
    // where the print has one.
    EXPECT_EQ(x["H16"].toString(), "2016년  1월  5일");
    // The period was passed as ending on 2016-02-31; the text shows the month's real last day.
    EXPECT_EQ(x["H18"].toString(), " 2016년  2월  29일");
    EXPECT_EQ(x["A30"].toString(), "2016년  1월  4일"); // the workbook is dated with the start date
    EXPECT_EQ(x["font"].toString(), "바탕체");
    // Rows 4 and 8 are low spacers beside the 21 point text row 5.
    EXPECT_DOUBLE_EQ(x["h4"].toDouble(), 9.75);
    EXPECT_DOUBLE_EQ(x["h8"].toDouble(), 9.75);
    EXPECT_DOUBLE_EQ(x["h5"].toDouble(), 21);
    EXPECT_EQ(x["A2size"].toDouble(), 18);
    EXPECT_TRUE(x["A2bold"].toBool());
    // No payment lines: blank advance form, the balance is the contract amount.
    EXPECT_EQ(y["B16"].toString(), "     - 선급금 :" + kIlgeum + QString(11, ' ') + "영원整(\\" + QString(13, ' ') + ")");
    EXPECT_EQ(y["H16"].toString(), "    년    월    일");
    EXPECT_EQ(y["B18"].toString(), "     - 잔  금 :" + kIlgeum + " 사십오만원 整(\\450,000)");
}

// Renaming follows the rule of new sheets and returns the name really given, which callers must
// use in place of the one they asked for.
TEST(SheetRename, TheNamingRuleOfNewSheetsAndReadBack)
{
    auto book = TWorkbook::create();
    book->addSheet("Other");
    // Characters a sheet name cannot hold each become "_", while the blank stays.
    EXPECT_EQ(book->renameSheet(0, "A/V: [1]?"), "A_V_ _1__");
    // Names are compared without regard to case, as Excel does, so "other" clashes with "Other"
    // and gets a number.
    EXPECT_EQ(book->renameSheet(0, "other"), "other(2)"); // another sheet holds the name
    EXPECT_EQ(book->renameSheet(1, "Other"), "Other");    // a sheet keeps its own name
    // There is no sheet 5: the empty name reports that nothing was renamed, and the names read
    // back below confirm it.
    EXPECT_EQ(book->renameSheet(5, "x"), "");
    // Written after the renaming and looked up by the new name, to show that the name and the
    // cells belong to the same sheet.
    book->sheet(0)->setText(1, 1, "kept");
    const QString file = TestSupport::grabFile("rename.xlsx");
    ASSERT_TRUE(book->saveAs(file));
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "wb = openpyxl.load_workbook(sys.argv[1])\n"
                                                   "print(json.dumps({'names': wb.sheetnames, 'a1': wb['other(2)']['A1'].value}))\n",
                                                   {file});
    EXPECT_EQ(o["names"].toArray(), (QJsonArray{"other(2)", "Other"}));
    EXPECT_EQ(o["a1"].toString(), "kept");
}

} // namespace

// The report frame's keys on the contract screen: the first focus, lists on Page Down and
// Down, the copy boxes on F1 and Enter, the vendor code's look-up moving on to the search.
namespace {

using KeyCases::TExpect;

TEST_F(ServiceContractTest, FrameKeysOnTheContractScreen)
{
    TTR1004F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_tpcd");
    // The cases run one after another on the same form, so the ticks they leave are still there
    // for the check after them.
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_PageDown, TExpect::List},
                          {"ac_year", Qt::Key_Down, TExpect::List},
                          {"ac_mnth2", Qt::Key_Return, TExpect::Focus, "ac_wjcd"},
                          {"CB1", Qt::Key_F1, TExpect::Ticked, "CB2"},
                          {"CB5", Qt::Key_F1, TExpect::Ticked},
                      });
    EXPECT_FALSE(f.CB2->isChecked()); // ticking "1장" unticked "2장"
    // C0002 is a vendor from SetUp; Enter looks its name up in the client table.
    f.ac_wjcd->setText("C0002");
    f.ac_wjcd->setFocus();
    QTest::keyClick(f.ac_wjcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_wjnm->text(), "빛고을필름");
    EXPECT_EQ(KeyCases::focusedName(), "ProBTN");
}

} // namespace

namespace {

// Every ticked row's workbook is written behind the progress window, which is gone at the end.
TEST_F(ServiceContractTest, EachContractWorkbookIsBuiltBehindTheProgressWindow)
{
    TTR1004F f;
    search(f);
    f.View1->tickAll(true);
    // Taken before the run, so the expected number does not depend on what the run does to the
    // ticks.
    const int ticked = f.View1->tickCount();
    // With a single ticked row, one window per row could not be told from one window for the whole
    // run.
    ASSERT_GT(ticked, 1);
    TValueList params;
    params.setValues("NUM", "2");
    TestMessages::setDefaultAnswer(true);
    // Has to exist before the message is sent, since it records the progress windows shown while
    // it is there.
    TestSupport::TProgressSeen seen;
    f.ReceiveMsg("MANY_EXCEL", params);
    // Three ticked rows, so three showings.
    ASSERT_EQ(seen.showings().size(), ticked);
    for (const auto &s : seen.showings())
        EXPECT_EQ(s.stage, "Excel을 열고 있습니다.!!");
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

} // namespace
