// The estimate and budget print dialogs: print lines with their blank, filler, subtotal
// and fee rows, the aggregates and the expected internal table, the VAT of the dialog, the
// tax wording by the job's client, the job printed being the one the boxes show, the
// shared options, three copies to the output hook, and the pages rendered to PDF and PNG.

#include "core/Load.h"
#include "core/Paths.h"
#include "core/report/Report.h"
#include "production/estimate/EstimatePrint.h"
#include "production/estimate/TR121P.h"
#include "production/estimate/TR131P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace ProdTest;

namespace {

// The SQL literals in this file spell out the same number, so a change here has to be made in them
// as well.
const QString kPrintJob = QStringLiteral("G201805001");

// Each test starts from one job with its client, brand, employee, item codes and approval lists,
// but with no estimate or budget lines. Tests add lines with estimateLine() or budgetLine(), then
// either call EstimatePrint directly or pass a dialog to printed(), which leaves its side results
// in withVat and lastPdf.
class PrintTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // The printout takes its date from the session, not from the clock; the budget test looks
        // for exactly this date.
        PublicVar().SessionLoginDate = QStringLiteral("2018-05-20");
        makeType("G", U("광고제작"));
        for (const char *c : {"1010", "1500", "2010", "2020", "8000", "9000"})
            makeCode("3", QString::fromLatin1(c), U("항목"), U("항목") + QString::fromLatin1(c));
        makeClient("A0001", U("한빛상사"));
        makeClient("V0001", U("가람프로덕션"));
        makeBrand("A0001", "001");
        makeEmployee("200001", U("홍길동"));
        makeJob(kPrintJob);
        Db::exec("UPDATE tr110t SET ga_aesb = '200001', ga_big1 = 'TV', ga_big2 = '15초', ga_big3 = '참고', ga_big4 = '사항' WHERE ga_krno = 'G201805001'");
        Db::exec("UPDATE pe100t SET ad_clnm = '토바넬광고', ad_saup = '123-45-67890', ad_name = '대표자', ad_addr = '서울시 중구', "
                 "ad_upte = '서비스', ad_jong = '광고' WHERE ad_clcd = '00000'");
        // The estimate dialog prints the titles of "07" and "0A", the budget dialog those of "0D"
        // on the left and "04" on the right. Tests look for titles found in a single list, such as
        // "본부장" for "07" or "기획" for "0D", to tell which block was printed.
        const std::pair<const char *, const char *> lists[] = {{"07", "담당,팀장,본부장"}, {"0A", "제작,검토"}, {"04", "담당,부장"}, {"0D", "기획"}};
        for (const auto &[id, list] : lists)
            Db::exec("INSERT INTO ae015t (cd_ilno, cd_list) VALUES (:p_i, :p_l)", {{":p_i", QString::fromLatin1(id)}, {":p_l", QString::fromUtf8(list)}});
        // The dialogs are constructed without a job argument, and tests read this job's client and
        // amounts from the boxes straight afterwards, so the global has to be set before a dialog
        // is created.
        TLoad::GetObj().STRP1 = kPrintJob;
        // The option store outlives a dialog and is shared by both of them, so a box ticked in one
        // test would otherwise still be ticked in the next.
        TPrintOptionStore::setOption(QStringLiteral("TLChk"), false);
        TPrintOptionStore::setOption(QStringLiteral("TDChk"), false);
    }
    void TearDown() override
    {
        // The hook installed by printed() refers to that call's local list and to this fixture.
        // Neither exists any more in the next test, so the hook must not outlive this one.
        TReport::setOutputHook({});
        ProdDbTest::TearDown();
    }
    // The amount parameter is the unit price; the stored line amount is price times quantity, so
    // 600,000 with 2.5 gives 1,500,000. A wjkb of "1" makes the line print as "N/C". The job is
    // fixed to the fixture's job, whatever other jobs a test creates.
    static void estimateLine(const QString &hmcd, const QString &hmno, double amount, double qty = 1, const QString &wjkb = {})
    {
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_date, gb_suyl) "
                 "VALUES ('G201805001', '0', :p_c, :p_n, :p_d, :p_q, :p_a, :p_a2, :p_w, '2018-05-10', 10)",
                 {{":p_c", hmcd}, {":p_n", hmno}, {":p_d", U("내용 ") + hmcd}, {":p_q", qty}, {":p_a", amount}, {":p_a2", amount * qty}, {":p_w", wjkb}});
    }
    // Budget counterpart of estimateLine(), again with a unit price: 1,000,000 with 3.4 is stored
    // as 3,400,000. The last argument is a vendor's client code, whose name appears in the
    // printout.
    static void budgetLine(const QString &hmcd, const QString &hmno, double amount, double qty = 1, const QString &vendor = {})
    {
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_wjcd, gs_date, gs_suyl) "
                 "VALUES ('G201805001', '0', :p_c, :p_n, :p_d, :p_q, :p_a, :p_a2, :p_w, '2018-05-10', 10)",
                 {{":p_c", hmcd}, {":p_n", hmno}, {":p_d", U("예산 ") + hmcd}, {":p_q", qty}, {":p_a", amount}, {":p_a2", amount * qty}, {":p_w", vendor}});
    }
    // Prints through the hook; returns the texts of every prepared page, once per output.
    QList<QStringList> printed(TEstimatePrintDialog &d, bool preview = false, const QString &pdf = {})
    {
        QList<QStringList> out;
        // The hook runs once for each output, so the size of the returned list counts copies, not
        // pages. Nothing is returned for a print that stops early.
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            EXPECT_TRUE(TestSupport::reportFits(rep));
            QStringList t;
            for (const auto &p : rep.preparedPages())
                t += p.texts();
            out << t;
            // Cleared for each output so that a page without F_amnt05 cannot keep an earlier
            // figure. If the hook is not called at all, the old value stays, which is why tests
            // check the number of outputs before they read withVat.
            withVat.clear();
            for (const auto &p : rep.preparedPages())
                if (const TPreparedObject *o = p.find(QStringLiteral("F_amnt05")))
                    withVat = o->text;
            // The PDF holds the whole report, the PNG its first page. With several copies each
            // output writes to the same two names.
            if (!pdf.isEmpty()) {
                lastPdf = TestSupport::grabFile(pdf + ".pdf");
                rep.exportPdf(lastPdf);
                rep.exportPng(0, TestSupport::grabFile(pdf + ".png"));
            }
            return true;
        });
        // The output has to reach the hook before this call returns, because the list is handed
        // back right after it.
        d.PrtBtnClick(preview);
        return out;
    }
    QString withVat; // F_amnt05 of the last output
    QString lastPdf;
    // Column 1 of a print row is the item code, real or made up for blank, filler, subtotal and
    // fee rows. The tests also read column 4 (quantity), 6 (amount), 7 (the text "N/C") and 8
    // (section caption).
    static QStringList codes(const TReportDataSet &d)
    {
        QStringList c;
        for (const auto &r : d.rows)
            c << r[1].toString();
        return c;
    }
};

// Filler rows by line count, over the real union of a job's lines.
TEST_F(PrintTest, FillerRowsRunTheOutsourcingSectionToThePage)
{
    // Pairs of line count and expected fillers. 12 lines are filled to 18 (12 + 6), 18 lines
    // already go on to 61 (18 + 43), and 62 lines go to 104 (62 + 42). The cases 61 and 105 need
    // no filler, so they pin down the edges of the ranges.
    const std::pair<int, int> cases[] = {{12, 6}, {18, 43}, {61, 0}, {62, 42}, {105, 0}};
    for (const auto &[n, fillers] : cases) {
        Db::exec("DELETE FROM tr120t");
        // The first five lines go to the list-price section and the rest to outsourcing, so both
        // sections are filled in every case. The padded running number keeps up to 105 lines
        // distinct.
        for (int i = 0; i < n; ++i)
            estimateLine(i < 5 ? QStringLiteral("1010") : QStringLiteral("2010"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), 1000);
        const TPrintAggregates a = EstimatePrint::ReadAggregates(TPrintKind::Estimate, kPrintJob);
        // The aggregates are passed on to PrintLines, so a wrong count here would also explain a
        // wrong number of fillers below.
        EXPECT_EQ(a.lineCount(), n);
        const QStringList c = codes(EstimatePrint::PrintLines(TPrintKind::Estimate, kPrintJob, a));
        // "89xx" marks a filler at the end of the outsourcing section, "19xx" the blank row that
        // closes the list-price section.
        EXPECT_EQ(c.count("89xx"), fillers) << n;
        EXPECT_EQ(c.count("19xx"), 1) << n;
        EXPECT_EQ(c.count("19zz") + c.count("89zz"), 2) << n;
        // The made-up codes rely on plain string order, where digits come before lower-case
        // letters: "1010" < "19xx" < "19zz" < "2010" < "89xx" < "89zz". Each extra row therefore
        // falls behind the real lines of its section, with the subtotal after the blanks.
        EXPECT_TRUE(std::is_sorted(c.begin(), c.end())) << n;
    }
    // No lines: the two subtotal rows with empty amounts only.
    Db::exec("DELETE FROM tr120t");
    const TPrintAggregates a = EstimatePrint::ReadAggregates(TPrintKind::Estimate, kPrintJob);
    const TReportDataSet d = EstimatePrint::PrintLines(TPrintKind::Estimate, kPrintJob, a);
    EXPECT_EQ(codes(d), (QStringList{"19zz", "89zz"}));
    EXPECT_TRUE(d.rows[0][6].isNull());
}

TEST_F(PrintTest, EstimateLinesSectionsFeeRowAndCaptions)
{
    estimateLine("1010", "01", 500000);
    estimateLine("2010", "01", 600000, 2.5);
    estimateLine("8000", "01", 300000, 1, "1");
    estimateLine("9000", "01", 90000);
    const TPrintAggregates a = EstimatePrint::ReadAggregates(TPrintKind::Estimate, kPrintJob);
    EXPECT_EQ(a.listSub, 500000);
    // 600,000 x 2.5 + 300,000 = 1,800,000: the line printed as "N/C" still counts in the subtotal.
    // With the list-price 500,000 and the fee of 90,000 the total is 2,390,000.
    EXPECT_EQ(a.outSub, 1800000);
    EXPECT_EQ(a.fee, 90000);
    EXPECT_EQ(a.total, 2390000);
    const TReportDataSet d = EstimatePrint::PrintLines(TPrintKind::Estimate, kPrintJob, a);
    QStringList c = codes(d);
    EXPECT_EQ(c.first(), "1010");
    // The fee row has the code "99zz", which sorts behind both sections and their subtotals.
    EXPECT_EQ(c.last(), "99zz");
    const int nc = c.indexOf("8000");
    EXPECT_EQ(d.rows[size_t(nc)][7].toString(), "N/C");
    EXPECT_EQ(d.rows[size_t(c.indexOf("2010"))][4].toDouble(), 2.5);
    // The captions: on the first list-price row and the first row after it.
    EXPECT_EQ(d.rows[0][8].toString(), U("정가항목"));
    EXPECT_EQ(d.rows[size_t(c.indexOf("2010"))][8].toString(), U("외주항목"));
    int flagged = 0;
    for (const auto &r : d.rows)
        flagged += r[9].toString() == QLatin1String("1");
    EXPECT_EQ(flagged, 2);
    // A fee of 0 prints no fee row.
    Db::exec("UPDATE tr120t SET gb_amnt = 0 WHERE gb_hmcd = '9000'");
    // The 9000 line is still in the table with an amount of 0, so the fee's value decides about
    // the row, not the presence of a line.
    EXPECT_FALSE(codes(EstimatePrint::PrintLines(TPrintKind::Estimate, kPrintJob, EstimatePrint::ReadAggregates(TPrintKind::Estimate, kPrintJob))).contains("99zz"));
}

// The dialog's VAT: 12,345 gives 1,234.5 and 13,579.5; a VAT of 0 with Enter prints 12,345.
TEST_F(PrintTest, EstimateDialogVatTotalAndTaxWordingByTheJobsClient)
{
    // The job's own amount and its single line are both 12,345, so the figures in the boxes and on
    // paper start from the same base.
    Db::exec("UPDATE tr110t SET ga_gjm3 = 12345 WHERE ga_krno = 'G201805001'");
    estimateLine("2010", "01", 12345);
    TTR121F d;
    EXPECT_EQ(d.ac_clnm->text(), U("한빛상사"));
    EXPECT_DOUBLE_EQ(d.ac_vamt->value(), 1234.5);
    EXPECT_DOUBLE_EQ(d.ac_hptt->value(), 13579.5);
    // The box shows a rounded VAT but keeps 1,234.5 as its value, and the total is built from that
    // value: 12,345 + 1,234.5 = 13,579.5. Rounding to whole numbers happens on the printout, which
    // shows 13,580.
    EXPECT_EQ(d.ac_vamt->text(), "1,235");
    QList<QStringList> out = printed(d);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(withVat, "13,580");
    EXPECT_TRUE(out[0].contains(U("(5) 총계(VAT 포함)")));
    d.ac_vamt->setValue(0);
    // Setting the value stands for typing, Enter for confirming it. The event is sent straight to
    // the box, so the dialog needs neither to be shown nor to have the focus, and it is handled
    // before the next print starts.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d.ac_vamt, &enter);
    out = printed(d);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(withVat, "12,345");
    // A tax-free client: the tax-free wording and the total of the lines.
    Db::exec("UPDATE client SET ad_segm = '면세' WHERE ad_clcd = 'A0001'");
    // The dialog is the same one as before the client was changed, so the tax type has to be read
    // again at print time rather than kept from construction.
    out = printed(d);
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].contains(U("(4) 총계(VAT 면세)")));
    EXPECT_TRUE(out[0].contains(U("(5) 총계(VAT 면세)")));
}

// The printout is of the job the boxes show: another job typed is loaded first; a number
// without a job stops.
TEST_F(PrintTest, PrintsTheJobOfTheBoxesAndStopsWithoutOne)
{
    makeJob(QStringLiteral("G201805002"));
    Db::exec("UPDATE tr110t SET ga_desc = '두번째 건' WHERE ga_krno = 'G201805002'");
    // This line belongs to the first job. The second job has no lines, so its printout is
    // recognised by its description and its formatted number.
    estimateLine("2010", "01", 1000);
    TTR121F d;
    // Only the last part of the number is replaced. The other boxes keep the values of the loaded
    // job, which makes it G201805002, printed as G-2018-05-002.
    d.ac_ilno->setText("002");
    QList<QStringList> out = printed(d);
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].contains(U("두번째 건")));
    EXPECT_TRUE(out[0].contains("G-2018-05-002"));
    // Printing also refreshes the boxes, so the screen and the paper show the same job afterwards.
    EXPECT_EQ(d.ac_gunm->text(), U("두번째 건"));
    // The budget dialog, which does not ask for the job, stops at the load.
    TTR131F b;
    b.ac_ilno->setText("009");
    // Messages collect across calls; clearing them lets the check below compare the complete list
    // with the one expected text.
    TestMessages::clear();
    out = printed(b);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(TestMessages::texts(), QStringList{U("출력할 JOB NO 가 없습니다.")});
}

TEST_F(PrintTest, OptionsAreSharedAndThreeCopiesArePrinted)
{
    estimateLine("2010", "01", 1000);
    {
        // The block ends this dialog's life before the budget dialog is created, so a ticked box
        // can reach the second one only through the option store.
        TTR121F d;
        EXPECT_FALSE(d.CB1->isChecked());
        // CB1 hides the approval boxes, CB4 asks for three copies. CB1 is seen again in the budget
        // dialog; the choice of three copies is not, as the budget print below gives one output.
        d.CB1->setChecked(true);
        d.CB4->setChecked(true);
        const QList<QStringList> out = printed(d);
        EXPECT_EQ(out.size(), 3);
        // Hidden approval boxes: no titles of the lists "07" and "0A".
        EXPECT_FALSE(out[0].contains(U("본부장")));
        EXPECT_FALSE(out[0].contains(U("검토")));
        // The preview is one output.
        EXPECT_EQ(printed(d, true).size(), 1);
    }
    TTR131F b;
    EXPECT_TRUE(b.CB1->isChecked());
    EXPECT_FALSE(b.CB2->isChecked());
    // The budget hides only its right block.
    budgetLine("2010", "01", 1000);
    const QList<QStringList> out = printed(b);
    ASSERT_EQ(out.size(), 1);
    // The list's contains() compares whole texts, so "부장" is not matched by a longer title such as
    // "본부장". It stands for the right block "04", while "기획" stands for the left block "0D", which
    // stays.
    EXPECT_FALSE(out[0].contains(U("부장")));
    EXPECT_TRUE(out[0].contains(U("기획")));
    b.CB1->setChecked(false);
    b.CB2->setChecked(true);
}

TEST_F(PrintTest, BudgetPrintoutWithVendorsFeeAndExpectedInternal)
{
    // Expected income of 10,000,000 and an expected budget of 8,000,000, the latter equal to the
    // sum of the lines added below.
    Db::exec("UPDATE tr110t SET ga_yscg = 10000000, ga_ysmt = 8000000 WHERE ga_krno = 'G201805001'");
    budgetLine("1010", "01", 1100000);
    budgetLine("2010", "01", 3000000, 1, "V0001");
    budgetLine("2020", "01", 1000000, 3.4); // 3,400,000
    budgetLine("9000", "01", 500000);
    const TPrintAggregates a = EstimatePrint::ReadAggregates(TPrintKind::Budget, kPrintJob);
    // 1,100,000 + 3,000,000 + 3,400,000 + 500,000 = 8,000,000, with the fee included.
    EXPECT_EQ(a.total, 8000000);
    EXPECT_EQ(a.fee, 500000);
    TTR131F d;
    EXPECT_EQ(d.ac_gjmt->value(), 8000000);
    d.CB3->setChecked(true);
    const QList<QStringList> out = printed(d, false, "TR131F_budget");
    ASSERT_EQ(out.size(), 1);
    const QStringList &t = out[0];
    // The name in brackets is that of the job's type, created in SetUp.
    EXPECT_TRUE(t.contains(U("제작(광고제작) 예산서")));
    EXPECT_TRUE(t.contains(U("가람프로덕션")));
    EXPECT_TRUE(t.contains(U("예산내용")));
    EXPECT_TRUE(t.contains(U("예산 합 의 일 :")));
    EXPECT_EQ(withVat, "8,800,000");       // Floor(T + T x 0.1)
    EXPECT_TRUE(t.contains("3,000,000"));  // expected internal: 10,000,000 - 7,500,000 + 500,000
    EXPECT_TRUE(t.contains("7,500,000"));  // expected outsourcing T - F
    // 3,000,000 of 10,000,000 is 30 percent.
    EXPECT_TRUE(t.contains("30"));         // ratio
    EXPECT_TRUE(t.contains("3"));          // the quantity 3.4 as a whole number
    EXPECT_TRUE(t.contains("2018-05-20")); // the print date is the session's date
    EXPECT_TRUE(t.contains(U("기획")));    // left block "0D"
    EXPECT_TRUE(t.contains(U("부장")));    // right block "04"
    EXPECT_GT(QFileInfo(lastPdf).size(), 1000);

    // A fee line under another fee item code is found by that code.
    Db::exec("DELETE FROM tr010t WHERE cd_code = '9000'");
    // Code 9000 has left the code table and the line now carries 9010. A lookup for the literal
    // 9000 would find no line and give a fee of 0 instead of 500,000.
    makeCode("3", "9010", U("수수료"), U("대행수수료"));
    Db::exec("UPDATE tr130t SET gs_hmcd = '9010' WHERE gs_hmcd = '9000'");
    const TPrintAggregates b = EstimatePrint::ReadAggregates(TPrintKind::Budget, kPrintJob);
    EXPECT_EQ(b.fee, 500000);
    EXPECT_TRUE(codes(EstimatePrint::PrintLines(TPrintKind::Budget, kPrintJob, b)).contains("99zz"));
}

// The template file and the design kept in the program lay out the same page.
TEST_F(PrintTest, TemplateFileAndBuiltInDesignAgree)
{
    budgetLine("1010", "01", 1100000);
    budgetLine("2010", "01", 3000000, 1, "V0001");
    budgetLine("9000", "01", 500000);
    // The request is filled by hand, without a dialog. The header has to be loaded before Prepare,
    // as the dialogs' boxes are not there to supply it.
    TPrintRequest req;
    req.kind = TPrintKind::Budget;
    req.krno = kPrintJob;
    ASSERT_TRUE(EstimatePrint::LoadHeader(req.kind, kPrintJob, &req.header));
    req.showTable = true;
    // Prepared before the template is copied: a file at the report path takes the place of the
    // built-in design, so this order decides which design each report uses.
    TReport built;
    ASSERT_TRUE(EstimatePrint::Prepare(built, req)) << built.lastError().toStdString();
    const QString dst = TPaths::reportFile(QStringLiteral("TR120AFR"));
    // section() with 0 and -2 drops the last path part, so "a/b/c.fr3" gives the folder "a/b".
    QDir().mkpath(dst.section('/', 0, -2));
    // QFile::copy does not overwrite; it fails if the target exists.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR120AFR.fr3"), dst));
    TReport file;
    // The result is kept and checked only after the file is removed. A failing ASSERT leaves the
    // test at once, and a template left behind would make later tests of the built-in design use
    // the file.
    const bool ok = EstimatePrint::Prepare(file, req);
    QFile::remove(dst);
    ASSERT_TRUE(ok) << file.lastError().toStdString();
    ASSERT_EQ(file.pageCount(), built.pageCount());
    for (int p = 0; p < built.pageCount(); ++p) {
        const auto &a = built.preparedPages()[size_t(p)].objects;
        const auto &b = file.preparedPages()[size_t(p)].objects;
        // Objects are compared pair by pair by index, so equal counts are required before the
        // loop, and both designs must also produce their objects in the same order.
        ASSERT_EQ(a.size(), b.size()) << p;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name) << i;
            EXPECT_EQ(a[i].text, b[i].text) << a[i].name.toStdString();
            EXPECT_NEAR(a[i].rect.left(), b[i].rect.left(), 0.01) << a[i].name.toStdString();
            EXPECT_NEAR(a[i].rect.top(), b[i].rect.top(), 0.01) << a[i].name.toStdString();
            EXPECT_NEAR(a[i].rect.width(), b[i].rect.width(), 0.01) << a[i].name.toStdString();
        }
    }
}

// The rule of the "소계" rows lies on the row's top edge, never through its text: in the
// built-in design and in the template file, for the estimate and the budget.
TEST_F(PrintTest, SubtotalRuleRunsAlongTheRowsEdge)
{
    estimateLine("1010", "01", 500000);
    estimateLine("2010", "01", 600000);
    budgetLine("1010", "01", 1100000);
    budgetLine("2010", "01", 3000000, 1, "V0001");
    const QString dst = TPaths::reportFile(QStringLiteral("TR120AFR"));
    QDir().mkpath(dst.section('/', 0, -2));
    // The built-in design goes first, with any template removed; the second pass copies the
    // template in, so the same checks run on both.
    for (const bool fromFile : {false, true}) {
        QFile::remove(dst);
        if (fromFile)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR120AFR.fr3"), dst));
        for (const TPrintKind kind : {TPrintKind::Estimate, TPrintKind::Budget}) {
            SCOPED_TRACE(std::string(fromFile ? "file " : "built ") + (kind == TPrintKind::Budget ? "budget" : "estimate"));
            TPrintRequest req;
            req.kind = kind;
            req.krno = kPrintJob;
            ASSERT_TRUE(EstimatePrint::LoadHeader(req.kind, kPrintJob, &req.header));
            TReport rep;
            ASSERT_TRUE(EstimatePrint::Prepare(rep, req)) << rep.lastError().toStdString();
            int rules = 0;
            for (const auto &page : rep.preparedPages()) {
                // Positions are relative to a page, so the subtotal rows are gathered per page
                // before its rules are compared with them.
                QList<QRectF> subtotals;
                for (const auto &o : page.objects)
                    if (o.kind == TReportObject::Kind::Memo && o.text == U("소계"))
                        subtotals << o.rect;
                for (const auto &o : page.objects) {
                    if (o.name != QLatin1String("F_LineX"))
                        continue;
                    ++rules;
                    const double y = o.rect.top();
                    bool onEdge = false;
                    for (const QRectF &r : subtotals) {
                        // Strictly inside the row is wrong, within 0.01 of either edge is not. For
                        // a row from 100 to 118, a rule at 109 fails here and one at 100 passes.
                        EXPECT_FALSE(y > r.top() + 0.01 && y < r.bottom() - 0.01) << "through the text at " << y;
                        // Only the top edge counts: a rule on the bottom edge passes the check
                        // above but leaves onEdge false.
                        onEdge = onEdge || std::abs(y - r.top()) < 0.01;
                    }
                    EXPECT_TRUE(onEdge) << y;
                }
            }
            // Both sections have a subtotal row, hence two rules. The count also catches a design
            // in which F_LineX is missing, where the loop above would have nothing to check.
            EXPECT_EQ(rules, 2) << "one per subtotal row";
            if (fromFile && kind == TPrintKind::Estimate)
                rep.exportPng(0, TestSupport::grabFile("TR120AFR_subtotals.png"), 110);
        }
    }
    QFile::remove(dst);
}

// The fee row's caption and its rate read as one text, no rule between "(A.C x" and "10%)";
// the left approval strip stands at the margin before its boxes. Built-in design and file.
TEST_F(PrintTest, FeeCaptionReadsAsOneAndTheLeftStripStandsAtTheMargin)
{
    // No fee line is added, yet the caption and the rate are required below: they have to be on
    // the last page even without a "99zz" row.
    estimateLine("1010", "01", 500000);
    estimateLine("2010", "01", 600000);
    const QString dst = TPaths::reportFile(QStringLiteral("TR120AFR"));
    QDir().mkpath(dst.section('/', 0, -2));
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "built");
        QFile::remove(dst);
        if (fromFile)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR120AFR.fr3"), dst));
        TPrintRequest req;
        req.kind = TPrintKind::Estimate;
        req.krno = kPrintJob;
        ASSERT_TRUE(EstimatePrint::LoadHeader(req.kind, kPrintJob, &req.header));
        TReport rep;
        ASSERT_TRUE(EstimatePrint::Prepare(rep, req)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &pg = rep.preparedPages().back();
        const TPreparedObject *cap = pg.find(QStringLiteral("FR_t2")), *rate = pg.find(QStringLiteral("F_youl"));
        ASSERT_TRUE(cap && rate);
        EXPECT_TRUE(rate->text.endsWith(QStringLiteral("%)"))) << rate->text.toStdString();
        // The two objects read as one text when the border between them is off on both sides, the
        // caption is aligned right, the rate is aligned left and their edges touch.
        EXPECT_FALSE(cap->frame.right);
        EXPECT_FALSE(rate->frame.left);
        EXPECT_TRUE(cap->align & Qt::AlignRight);
        EXPECT_TRUE(rate->align & Qt::AlignLeft);
        EXPECT_NEAR(cap->rect.right(), rate->rect.left(), 0.01);
        // This is the strip in the report's design, looked up after Prepare, not its copy on a
        // page. It may be switched off, and its position matters only while it is visible.
        const TReportObject *strip = rep.findObject(QStringLiteral("LS_0"));
        ASSERT_TRUE(strip);
        if (strip->visible)
            EXPECT_NEAR(strip->left, 0, 0.01);
    }
    QFile::remove(dst);
}

// A whole estimate, the page looked at and kept as PDF and PNG.
TEST_F(PrintTest, EstimatePageRendered)
{
    // 1,000,000 - 400,000 = 600,000, which is 60 percent of 1,000,000; both figures are looked for
    // below. The 1,976,000 equals the sum of the five lines, fee included.
    Db::exec("UPDATE tr110t SET ga_gjm3 = 1976000, ga_cgmt = 1000000, ga_wjmt = 400000, ga_gagj = '*' WHERE ga_krno = 'G201805001'");
    estimateLine("1010", "01", 500000);
    estimateLine("2010", "01", 600000);
    estimateLine("2020", "01", 400000);
    estimateLine("8000", "01", 300000, 1, "1");
    estimateLine("9000", "01", 176000);
    TTR121F d;
    d.CB5->setChecked(true);
    d.resize(520, 480);
    d.show();
    d.grab().save(TestSupport::grabFile("TR121F.png"));
    const QList<QStringList> out = printed(d, false, "TR121F_estimate");
    ASSERT_EQ(out.size(), 1);
    const QStringList &t = out[0];
    EXPECT_TRUE(t.contains(U("제작(광고제작) 견적서")));
    EXPECT_TRUE(t.contains(U("(가)")));
    EXPECT_TRUE(t.contains("600,000")); // 내수금액
    EXPECT_TRUE(t.contains("60"));      // 내수율
    EXPECT_TRUE(t.contains(U("토바넬광고")));
    EXPECT_TRUE(t.contains("N/C"));
    // The approval boxes are visible because SetUp has switched the shared options off.
    EXPECT_TRUE(t.contains(U("본부장")));
    // A service job prints 0 as its total without VAT.
    Db::exec("UPDATE tr110t SET ga_serv = 'S' WHERE ga_krno = 'G201805001'");
    // The lines still add up to 1,976,000; the mark on the job alone turns the total into 0.
    EXPECT_EQ(EstimatePrint::ReadAggregates(TPrintKind::Estimate, kPrintJob).total, 0);
    // The budget dialog is only captured as a picture here, not printed.
    TTR131F b;
    b.resize(520, 360);
    b.show();
    b.grab().save(TestSupport::grabFile("TR131F.png"));
}

} // namespace
