// The vendor payment statement: the line rules (tax, advance, amount to pay, due date), the
// three views with their level rows, the grid footers, the filters, the screen's refusals
// and the two printouts with and without approval boxes.

#include "core/Paths.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/TR1002P.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/SettlementTax.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/support/KeyCases.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <Qt>
#include <functional>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Turns the Korean literals, which are UTF-8 bytes in the source, into QString. Plain ASCII codes
// and dates go through fromLatin1 instead, which would garble Hangul.
QString U(const char *s) { return QString::fromUtf8(s); }

// Gives each test the same two vendors, two jobs and six payment lines, then reads them back
// through TR1002::rows or through the screen. The tests below hard-code row numbers and sums that
// follow from this data, so a line added to SetUp or an amount changed there shifts expectations
// in several tests. Data that one test alone needs is inserted in that test, as V0003 is.
class PaymentStatementTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        // Must come first, as the steps after it write to the database.
        ProdDbTest::SetUp();
        makeClient("A0001", U("한빛상사"));
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_saup, ad_jong, ad_chek, ad_bkno, ad_bknm, ad_bklm) "
                 "VALUES ('V0001', :p_n, :p_r, '123-45-67890', :p_j, '1', '110-222-333', :p_b, :p_h)",
                 {{":p_n", U("빛고을필름")}, {":p_r", U("최을")}, {":p_j", U("영상제작")}, {":p_b", U("한빛은행")}, {":p_h", U("빛고을필름")}});
        // V0002 has no registration number, trade or account, so the vendor view has blank cells
        // to show. Its ad_chek '2' is what the "individuals" filter picks out. The one value :p_n
        // fills both the name and the representative.
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_chek) VALUES ('V0002', :p_n, :p_n, '2')", {{":p_n", U("김프리")}});
        makeCode("1", "101", U("인쇄"));
        makeCode("1", "102", U("영상"));
        // The third argument is the receipt date from which a line without its own payment date is
        // dated: 2025-01-10 plus 59 days is 2025-03-10.
        job("G202501001", "101", "2025-01-10");
        job("G202501002", "102", "2025-01-15");
        // V0001: three lines of the first job, an advance line of the second.
        line("G202501001", "01", "V0001", 1000000, 100000, 0, "부", 0, "", "", "2025-02-10", "");
        line("G202501001", "02", "V0001", 500000, 15000, 1500, "원", 3.3, "", "", "", "");
        line("G202501001", "03", "V0001", 300000, 0, 0, "비", 0, "", "", "", "");
        line("G202501002", "01", "V0001", 200000, 20000, 0, "부", 0, "1", "1", "", "2025-01-05");
        // V0002: a credit line and an advance withholding line without its invoice.
        line("G202501001", "04", "V0002", -50000, -5000, 0, "부", 0, "", "", "2025-02-11", "");
        line("G202501002", "02", "V0002", 100000, 3000, 300, "원", 3.3, "1", "", "", "2025-01-06");
    }
    static void job(const char *krno, const char *jbcd, const char *mjdt)
    {
        // The settlement date falls in January and the billing date in March, so a March range
        // finds the job by billing date and misses it by settlement date. VendorViewAndTheFilters
        // depends on the two dates lying in different months.
        TJobSpec s{QString::fromLatin1(krno)};
        s.jsdt = QStringLiteral("2025-01-20");
        s.cgdt = QStringLiteral("2025-03-05");
        makeJob(s);
        // A second step, because it updates the row that makeJob has just written. The job number
        // in the description lets the line view tests see which job a row came from.
        Db::exec("UPDATE tr110t SET ga_desc = :p_d, ga_jbcd = :p_j, ga_mjdt = :p_m WHERE ga_krno = :p_k",
                 {{":p_d", U("캠페인 ") + krno}, {":p_j", QString::fromLatin1(jbcd)}, {":p_m", QString::fromLatin1(mjdt)},
                  {":p_k", QString::fromLatin1(krno)}});
    }
    static void line(const char *krno, const char *hmno, const char *clcd, double amnt, double vamt, double givt, const char *vtkb,
                     double youl, const char *sngb, const char *segm, const char *jymd, const char *sndt)
    {
        // Revision, item code and settlement date are the same for each line, so hmno is what
        // tells the lines of one job apart. It also matches the order in which a vendor's lines
        // come out within a job, on which LineRules counts. The withheld taxes are passed as
        // positive amounts; the minus sign appears only in the report.
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_givt, gc_vtkb, gc_youl, "
                 "gc_sngb, gc_segm, gc_jymd, gc_sndt, gc_jsdt) VALUES (:p_k, '0', '1000', :p_n, :p_c, :p_a, :p_v, :p_g, :p_t, :p_y, "
                 ":p_sg, :p_se, :p_j, :p_sd, '2025-01-31')",
                 {{":p_k", QString::fromLatin1(krno)}, {":p_n", QString::fromLatin1(hmno)}, {":p_c", QString::fromLatin1(clcd)},
                  {":p_a", amnt}, {":p_v", vamt}, {":p_g", givt}, {":p_t", U(vtkb)}, {":p_y", youl},
                  {":p_sg", orNull(QString::fromLatin1(sngb))}, {":p_se", orNull(QString::fromLatin1(segm))},
                  {":p_j", orNull(QString::fromLatin1(jymd))}, {":p_sd", orNull(QString::fromLatin1(sndt))}});
    }
    static TR1002::TFilter filter(TR1002::TView view)
    {
        // The basis is left at its default, which is the settlement date. 2025-02-31 is no
        // calendar day: the bound is a text that closes the month whatever its length, and would
        // not survive a conversion to a real date. The term is fetched anew on each call, so a
        // test that changes the company option has to build a new filter afterwards.
        TR1002::TFilter f;
        f.view = view;
        f.from = QStringLiteral("2025-01-01");
        f.to = QStringLiteral("2025-02-31");
        f.term = Settlement::PaymentTerm();
        return f;
    }
    // The table's rows as "CODE|KUBN|SRT|NEYG" (or CODE|CLNM|JONG for the vendor view).
    static QStringList shape(const LevelReport::TTable &t, const QStringList &cols)
    {
        // An absent value and an empty text both come out as an empty cell, so this comparison
        // can't tell them apart.
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) {
            QStringList cells;
            for (const QString &c : cols)
                cells << t.value(r, c).toString();
            out << cells.join('|');
        }
        return out;
    }
    static int rowOf(const LevelReport::TTable &t, const QString &code, const QString &jobNo, const QString &srt)
    {
        // Returns the first match, or -1 when there is none. For a job with several lines the
        // caller adds an offset to reach the later ones. The job number is compared in its shown
        // form, "G-2025-01-001", not the stored "G202501001".
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "CODE").toString() == code && t.value(r, "JOBNO").toString() == jobNo && t.value(r, "SRT").toString() == srt)
                return r;
        return -1;
    }
    static void expectAmounts(const LevelReport::TTable &t, int row, double wjmt, double vamt, double sjmt, double jbmt)
    {
        // EXPECT rather than ASSERT, so one wrong amount still lets the other three be reported.
        // The row isn't named in the failure; callers set a SCOPED_TRACE for that.
        EXPECT_DOUBLE_EQ(t.value(row, "WJMT").toDouble(), wjmt);
        EXPECT_DOUBLE_EQ(t.value(row, "VAMT").toDouble(), vamt);
        EXPECT_DOUBLE_EQ(t.value(row, "SJMT").toDouble(), sjmt);
        EXPECT_DOUBLE_EQ(t.value(row, "JBMT").toDouble(), jbmt);
    }
    static void searchScreen(TTR1002F &f, QCheckBox *box)
    {
        // The view is ticked before the button is clicked, since a search with no view ticked is
        // refused. Ticking also closes an earlier result of another view. The period matches the
        // one in filter(), so screen and direct queries see the same lines.
        box->setChecked(true);
        f.ac_year->setEditText("2025");
        f.ac_mnth->setEditText("01");
        f.ac_year2->setEditText("2025");
        f.ac_mnth2->setEditText("02");
        f.ProBTN->click();
    }
};

// Every kind of line in one table: its tax, its advance, what is left to pay and when.
TEST_F(PaymentStatementTest, LineRules)
{
    // The amounts follow from SetUp. The withholding line stores 15,000 and 1,500, shows -16,500
    // as its tax and leaves 500,000 - 16,500 = 483,500. The advance line of 200,000 + 20,000 moves
    // the whole 220,000 into SJMT and leaves 0. The last case pays 100,000 - 3,300 = 96,700 in
    // advance, and its missing invoice shows as a single space where the invoiced one shows "OK".
    struct TCase {
        const char *what, *code, *job;
        int line; // the n-th line row of that vendor and job
        double vamt, sjmt, jbmt;
        const char *jbdt, *segmku, *segm;
    } cases[] = {
        {"부: VAT on top, the payment date", "V0001", "G-2025-01-001", 0, 100000, 0, 1100000, "2025-02-10", "부", ""},
        {"원 at 3.3: both withheld taxes, the receipt date plus 59 days", "V0001", "G-2025-01-001", 1, -16500, 0, 483500, "2025-03-10", "3.3", ""},
        {"비: no tax", "V0001", "G-2025-01-001", 2, 0, 0, 300000, "2025-03-10", "비", ""},
        {"paid in advance: nothing left, no date", "V0001", "G-2025-01-002", 0, 20000, 220000, 0, "", "부", "OK"},
        {"a credit: negative, no date though paid", "V0002", "G-2025-01-001", 0, -5000, 0, -55000, "", "부", ""},
        {"withholding paid in advance, no invoice", "V0002", "G-2025-01-002", 0, -3300, 96700, 0, "", "3.3", " "},
    };
    const LevelReport::TTable t = TR1002::rows(filter(TR1002::TView::Line));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        int r = rowOf(t, c.code, c.job, "0");
        // Stops the test here, because the offset added next would turn a missing row's -1 into
        // the index of some other row.
        ASSERT_GE(r, 0);
        // The line rows of one vendor and job stand next to each other, with no subtotal between
        // them, so the n-th line is n rows below the first.
        r += c.line;
        EXPECT_DOUBLE_EQ(t.value(r, "VAMT").toDouble(), c.vamt);
        EXPECT_DOUBLE_EQ(t.value(r, "SJMT").toDouble(), c.sjmt);
        EXPECT_DOUBLE_EQ(t.value(r, "JBMT").toDouble(), c.jbmt);
        EXPECT_EQ(t.value(r, "JBDT").toString(), QString::fromLatin1(c.jbdt));
        EXPECT_EQ(t.value(r, "SEGMKU").toString(), U(c.segmku));
        EXPECT_EQ(t.value(r, "SEGM").toString(), QString::fromLatin1(c.segm));
    }
    // The rules are the settlement sheet's own arithmetic: an advance line has paid its payable.
    EXPECT_DOUBLE_EQ(TTaxCalc::payable(U("원"), 100000, 3000, 300), 96700);
    EXPECT_DOUBLE_EQ(TTaxCalc::shownTax(U("원"), 15000) + TTaxCalc::shownLocal(U("원"), 1500), -16500);

    // A term set in the company options moves the dates found from the receipt date.
    Db::exec("UPDATE trcont SET tr_ret7 = '30' WHERE tr_kubn = '01'");
    // The offset of 1 picks the withholding line, which has no payment date of its own. The line
    // above it has one, so a new term would not show there. 2025-01-10 plus 30 days is 2025-02-09.
    const LevelReport::TTable t30 = TR1002::rows(filter(TR1002::TView::Line));
    EXPECT_EQ(t30.value(rowOf(t30, "V0001", "G-2025-01-001", "0") + 1, "JBDT").toString(), "2025-02-09");
}

// Amounts stored with won fractions: every line shows whole won, and its payment, every
// subtotal and the total are made of what is shown, in "건별", "Job단위" and "합계" alike.
TEST_F(PaymentStatementTest, WonFractionsAddUpAsShown)
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_chek) VALUES ('V0003', :p_n, '1')", {{":p_n", U("소수상사")}});
    line("G202501001", "05", "V0003", 12345.4, 1234.54, 0, "부", 0, "", "", "", "");
    line("G202501001", "06", "V0003", 12345.4, 1234.54, 0, "부", 0, "", "", "", "");
    line("G202501002", "03", "V0003", 1000.5, 33.02, 3.3, "원", 3.3, "", "", "", "");
    line("G202501002", "04", "V0003", 100.5, 10.5, 0, "부", 0, "1", "1", "", "2025-01-05");
    // Limited to V0003, so the row numbers below start at 0 and the grand total equals the
    // vendor's own.
    TR1002::TFilter f = filter(TR1002::TView::Line);
    f.wjcd = "V0003";
    const LevelReport::TTable t = TR1002::rows(f);
    // The fractions are chosen so that rounding late gives another answer. Two bases of 12,345.4
    // show as 12,345 each and add up to 24,690, while their raw sum 24,690.8 would show 24,691.
    // The advance line shows 101 + 11 = 112, where the raw 100.5 + 10.5 would give 111. Rows 2 and
    // 5 are the job subtotals, 6 the vendor and 7 the total.
    struct TCase {
        const char *what;
        int row;
        double wjmt, vamt, sjmt, jbmt;
    } cases[] = {
        {"a VAT line: 12,345 + 1,235 pays 13,580", 0, 12345, 1235, 0, 13580},
        {"the job: two lines of 1,235 make 2,470", 2, 24690, 2470, 0, 27160},
        {"withholding: 1,001 less 36", 3, 1001, -36, 0, 965},
        {"paid in advance: what it shows, nothing left", 4, 101, 11, 112, 0},
        {"the vendor", 6, 25792, 2445, 112, 28125},
        {"the total", 7, 25792, 2445, 112, 28125},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        expectAmounts(t, c.row, c.wjmt, c.vamt, c.sjmt, c.jbmt);
    }
    // Every row: its payment is its shown parts; every subtotal the sum of the lines shown
    // above it in its group.
    const QStringList cols{"WJMT", "VAMT", "SJMT", "JBMT"};
    // One running sum per subtotal level, keyed by SRT: "1" for the job, "2" for the vendor, "3"
    // for the total. A line row adds to all three sums.
    QMap<QString, QList<double>> open;
    for (int r = 0; r < t.rowCount(); ++r) {
        SCOPED_TRACE(r);
        const QString srt = t.value(r, "SRT").toString();
        // The tax is added even for withholding, because it is already shown as a negative: 1,001
        // + (-36) - 0 = 965.
        EXPECT_DOUBLE_EQ(t.value(r, "JBMT").toDouble(),
                         t.value(r, "WJMT").toDouble() + t.value(r, "VAMT").toDouble() - t.value(r, "SJMT").toDouble());
        for (const QString &level : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            QList<double> &acc = open[level];
            // Fills a new level with zeros the first time and changes nothing on later rows.
            acc.resize(cols.size());
            if (srt == "0") {
                for (int c = 0; c < cols.size(); ++c)
                    acc[c] += t.value(r, cols.at(c)).toDouble();
            } else if (srt == level) {
                for (int c = 0; c < cols.size(); ++c)
                    EXPECT_DOUBLE_EQ(t.value(r, cols.at(c)).toDouble(), acc.at(c)) << cols.at(c).toStdString();
                // Only the level just checked starts again. The vendor and total sums run on
                // across job subtotals, so the second job is compared with its own lines alone
                // while row 6 still covers both jobs.
                acc = QList<double>(cols.size(), 0.0);
            }
        }
    }
    // "Job단위" and "합계" owe the vendor what "건별" does.
    f.view = TR1002::TView::Job;
    // The job view has other row numbers than the line view, so the total is read from the last
    // row.
    const LevelReport::TTable j = TR1002::rows(f);
    EXPECT_DOUBLE_EQ(j.value(j.rowCount() - 1, "JBMT").toDouble(), 28125);
    f.view = TR1002::TView::Vendor;
    const LevelReport::TTable v = TR1002::rows(f);
    for (int c = 0; c < cols.size(); ++c)
        EXPECT_DOUBLE_EQ(v.value(0, cols.at(c)).toDouble(), t.value(6, cols.at(c)).toDouble()) << cols.at(c).toStdString();
    // TTMT is the amount with tax before the advance is taken off: 28,237, against 28,125 left to
    // pay.
    EXPECT_DOUBLE_EQ(v.value(0, "TTMT").toDouble(), 25792 + 2445);

    // The screen's "건별" export carries the grid's figures, row by row.
    TExcelFiles::setDesktopOpenEnabled(false);
    TTR1002F screen;
    screen.ac_wjcd->setText("V0003");
    searchScreen(screen, screen.CB_gun);
    // Four lines, two job subtotals, the vendor and the total. The loop over the exported cells
    // below relies on these 8 rows.
    ASSERT_EQ(screen.View1->rowCount(), 8);
    TValueList params;
    // Drops messages left by the search, so that the check after the export sees only what the
    // export itself reported.
    TestMessages::clear();
    screen.ReceiveMsg("EXCEL", params);
    ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    const QJsonObject cells = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
    // In the same order as cols: the position of a caption here picks the grid column that it is
    // compared with.
    const QStringList captions{"외주금액", "외주부가세", "선지급액", "지급금액"};
    int found = 0;
    // The headings are searched for in the first three rows of columns A to Z, so the check
    // doesn't depend on where the sheet places them. The figures are expected directly below the
    // heading, grid row 0 first.
    for (char col = 'A'; col <= 'Z'; ++col)
        for (int head = 1; head <= 3; ++head) {
            auto cell = [&](int row) { return cells.value(QStringLiteral("Sheet1!%1%2").arg(QChar(col)).arg(row)).toObject().value("value"); };
            const int a = captions.indexOf(cell(head).toString());
            if (a < 0)
                continue;
            ++found;
            for (int r = 0; r < 8; ++r)
                EXPECT_DOUBLE_EQ(cell(head + 1 + r).toDouble(), screen.View1->value(r, cols.at(a)).toDouble())
                    << captions.at(a).toStdString() << " row " << r;
        }
    // Without this count the test would pass if no heading were found, as the comparisons inside
    // the loop would never run.
    EXPECT_EQ(found, captions.size());
}

TEST_F(PaymentStatementTest, LinesWithJobAndVendorSubtotalsAndTheGrandTotal)
{
    const LevelReport::TTable t = TR1002::rows(filter(TR1002::TView::Line));
    // The positions in this list are the row numbers used further down: 3, 5, 8 and 10 are job
    // subtotals, 6 and 11 vendors, 12 the total. KUBN stays 1 for lines and their job subtotal,
    // and SRT separates the two.
    const QStringList expected = {
        U("V0001|1|0|캠페인 G202501001"), U("V0001|1|0|캠페인 G202501001"), U("V0001|1|0|캠페인 G202501001"),
        U("V0001|1|1|[Job No 소 계]"),   U("V0001|1|0|캠페인 G202501002"), U("V0001|1|1|[Job No 소 계]"),
        U("V0001|2|2|[거래처 소 계]"),   U("V0002|1|0|캠페인 G202501001"), U("V0002|1|1|[Job No 소 계]"),
        U("V0002|1|0|캠페인 G202501002"), U("V0002|1|1|[Job No 소 계]"),   U("V0002|2|2|[거래처 소 계]"),
        U("ZZZZZ|3|3|[전   체   계]"),
    };
    EXPECT_EQ(shape(t, {"CODE", "KUBN", "SRT", "NEYG"}), expected);
    struct TSum {
        int row;
        double wjmt, vamt, sjmt, jbmt;
    } sums[] = {{3, 1800000, 83500, 0, 1883500},   {5, 200000, 20000, 220000, 0}, {6, 2000000, 103500, 220000, 1883500},
                {11, 50000, -8300, 96700, -55000}, {12, 2050000, 95200, 316700, 1828500}};
    // Row 3, for example, is 1,000,000 + 500,000 + 300,000 with taxes of 100,000 - 16,500 + 0 =
    // 83,500, which leaves 1,883,500. Row 11 sets a credit of -50,000 against 100,000. A subtotal
    // has no payment date, even when its lines do.
    for (const TSum &s : sums) {
        SCOPED_TRACE(s.row);
        expectAmounts(t, s.row, s.wjmt, s.vamt, s.sjmt, s.jbmt);
        EXPECT_EQ(t.value(s.row, "JBDT").toString(), QString());
    }
    // A line row names its vendor, item class and advertiser; the vendor row its number and account.
    EXPECT_EQ(t.value(0, "WJNM").toString(), U("빛고을필름"));
    EXPECT_EQ(t.value(0, "JBNM").toString(), U("인쇄"));
    EXPECT_EQ(t.value(0, "CLNM").toString(), U("한빛상사"));
    EXPECT_EQ(t.value(3, "WJNM").toString(), QString());
    // The vendor row reuses the item class column for the registration number, so JBNM means
    // something else depending on SRT.
    EXPECT_EQ(t.value(6, "JBNM").toString(), "123-45-67890");
    EXPECT_EQ(t.value(6, "BKNM").toString(), U("한빛은행"));
    EXPECT_EQ(t.value(0, "BKNO").toString(), QString());
}

TEST_F(PaymentStatementTest, JobRowsTakeTheGreatestValues)
{
    const LevelReport::TTable t = TR1002::rows(filter(TR1002::TView::Job));
    // One row per vendor and job, with KUBN and SRT both 0, and no job subtotals between them.
    // That makes 7 rows, with the total at index 6.
    EXPECT_EQ(shape(t, {"CODE", "KUBN", "SRT", "JOBNO"}),
              (QStringList{"V0001|0|0|G-2025-01-001", "V0001|0|0|G-2025-01-002", "V0001|2|2|", "V0002|0|0|G-2025-01-001",
                           "V0002|0|0|G-2025-01-002", "V0002|2|2|", "ZZZZZ|3|3|"}));
    // The greatest payment date; the greatest kind (원) with its rate; no advance, no invoice mark.
    EXPECT_DOUBLE_EQ(t.value(0, "JBMT").toDouble(), 1883500);
    EXPECT_EQ(t.value(0, "JYMD").toString(), "2025-02-10");
    EXPECT_EQ(t.value(0, "JBDT").toString(), "2025-02-10");
    EXPECT_EQ(t.value(0, "SEGMKU").toString(), "3.3");
    EXPECT_EQ(t.value(0, "SEGM").toString(), QString());
    EXPECT_EQ(t.value(0, "JBCD").toString(), "101");
    EXPECT_EQ(t.value(0, "WJNM").toString(), U("빛고을필름"));
    EXPECT_EQ(t.value(1, "SEGM").toString(), "OK");
    EXPECT_EQ(t.value(1, "JBDT").toString(), QString()); // nothing left to pay
    EXPECT_EQ(t.value(3, "JBDT").toString(), QString()); // a negative amount to pay
    EXPECT_DOUBLE_EQ(t.value(6, "JBMT").toDouble(), 1828500);

    // No payment date on any line: the receipt date plus the term.
    Db::exec("UPDATE tr140t SET gc_jymd = NULL WHERE gc_krno = 'G202501001'");
    // Row 0 took its date from the single line that had one. With that gone it falls back to
    // 2025-01-10 plus 59 days, the date that the undated lines already have in the line view.
    const LevelReport::TTable u = TR1002::rows(filter(TR1002::TView::Job));
    EXPECT_EQ(u.value(0, "JBDT").toString(), "2025-03-10");
}

TEST_F(PaymentStatementTest, VendorViewAndTheFilters)
{
    TR1002::TFilter f = filter(TR1002::TView::Vendor);
    const LevelReport::TTable t = TR1002::rows(f);
    // The rows are read by index below, so a wrong count ends the test here.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(shape(t, {"CODE", "CLNM", "NAME", "SAUP", "JONG", "BKNO"}),
              (QStringList{U("V0001|빛고을필름|최을|123-45-67890|영상제작|110-222-333"), U("V0002|김프리|김프리|||"), U("ZZZZZ||||[전체계]|")}));
    // In the order WJMT, VAMT, SJMT, TTMT, JBMT. For V0001, 2,000,000 + 103,500 = 2,103,500, and
    // less the 220,000 advance 1,883,500 is left to pay.
    const double amounts[3][5] = {{2000000, 103500, 220000, 2103500, 1883500}, {50000, -8300, 96700, 41700, -55000},
                                  {2050000, 95200, 316700, 2145200, 1828500}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_DOUBLE_EQ(t.value(r, QStringList{"WJMT", "VAMT", "SJMT", "TTMT", "JBMT"}.at(c)).toDouble(), amounts[r][c]) << r << c;

    // The item class narrows the line views, not the vendor view.
    f.jbcd = "101";
    // Class 101 is the first job alone, which would give 1,800,000 if the vendor view heeded it.
    EXPECT_EQ(TR1002::rows(f).value(0, "WJMT").toDouble(), 2000000);
    TR1002::TFilter lines = filter(TR1002::TView::Line);
    lines.jbcd = "101";
    EXPECT_EQ(shape(TR1002::rows(lines), {"CODE", "SRT"}),
              (QStringList{"V0001|0", "V0001|0", "V0001|0", "V0001|1", "V0001|2", "V0002|0", "V0002|1", "V0002|2", "ZZZZZ|3"}));

    // Each case edits a filter of its own through set, so no setting carries over to the next. An
    // empty list means that there is no total row either: ZZZZZ appears only when some line was
    // found.
    struct TCase {
        const char *what;
        std::function<void(TR1002::TFilter &)> set;
        QStringList codes;
    } cases[] = {
        {"individuals", [](TR1002::TFilter &x) { x.chek = "2"; }, {"V0002", "ZZZZZ"}},
        {"kind 0 means all", [](TR1002::TFilter &x) { x.chek = "0"; }, {"V0001", "V0002", "ZZZZZ"}},
        {"one vendor", [](TR1002::TFilter &x) { x.wjcd = "V0001"; }, {"V0001", "ZZZZZ"}},
        {"another type letter", [](TR1002::TFilter &x) { x.type = "M"; }, {}},
        {"by the billing date, March", [](TR1002::TFilter &x) { x.basis = "0"; x.from = "2025-03-01"; x.to = "2025-03-31"; }, {"V0001", "V0002", "ZZZZZ"}},
        {"by the settlement date, March", [](TR1002::TFilter &x) { x.from = "2025-03-01"; x.to = "2025-03-31"; }, {}},
        {"by the line's payment date in February", [](TR1002::TFilter &x) { x.basis = "2"; x.from = "2025-02-01"; }, {"V0001", "V0002", "ZZZZZ"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TR1002::TFilter x = filter(TR1002::TView::Vendor);
        c.set(x);
        EXPECT_EQ(shape(TR1002::rows(x), {"CODE"}), c.codes);
    }
    // By payment date the February lines alone: the V0001 VAT line and the V0002 credit.
    TR1002::TFilter feb = filter(TR1002::TView::Vendor);
    feb.basis = "2";
    feb.from = "2025-02-01";
    // Row 2 is the total: 1,000,000 - 50,000. Lines without a payment date of their own don't
    // count here, although the line view shows a computed date for them.
    EXPECT_DOUBLE_EQ(TR1002::rows(feb).value(2, "WJMT").toDouble(), 950000);

    // A line of a job without its register row is listed by its payment date.
    line("G209901009", "01", "V0002", 7000, 0, 0, "비", 0, "", "", "2025-02-20", "");
    // Row 1 is V0002: its credit of -50,000 plus the new 7,000. The job number has no row in
    // tr110t, so the line can only be found through its own payment date.
    EXPECT_DOUBLE_EQ(TR1002::rows(feb).value(1, "WJMT").toDouble(), -43000);
}

TEST_F(PaymentStatementTest, ScreenViewsFootersAndRefusals)
{
    TTR1002F f;
    TestMessages::clear();
    // No view is ticked yet, so the search is refused with a single message.
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("건별,Job단위,합계 중 한개는 Check 하셔야 합니다 !!!")});
    EXPECT_EQ(f.ac_selt->currentText(), U("정산기준월"));

    searchScreen(f, f.CB_gun);
    ASSERT_EQ(f.View1->rowCount(), 13);
    // The footer repeats the grand total, not the sum of every row.
    for (const char *c : {"WJMT", "VAMT", "SJMT", "JBMT"})
        EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex(c)).toDouble(), f.View1->value(12, c).toDouble()) << c;
    EXPECT_EQ(f.View1->value(12, "NEYG").toString(), U("[전   체   계]"));
    f.resize(1600, 500);
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR1002F.png")));

    // Ticking another view unticks the first and closes the result.
    f.CB_hap->setChecked(true);
    EXPECT_FALSE(f.CB_gun->isChecked());
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_TRUE(f.View1->isHidden());
    TestMessages::clear();
    // Printing is refused because the tick above closed the result; a new search is needed before
    // the statement can be printed.
    f.PrintStatement();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("먼저 조회를 하셔야 합니다.!!")});
    f.ProBTN->click();
    ASSERT_EQ(f.View2->rowCount(), 3);
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("WJMT")).toDouble(), 2050000); // the ZZZZZ row left out
    EXPECT_DOUBLE_EQ(f.View2->footerValue(f.View2->columnIndex("TTMT")).toDouble(), 2145200);

    // Nothing found: an empty grid and the notice; a short year: its message.
    f.ac_year->setEditText("2024");
    // Both years move together, which keeps the period valid and leaves only the lack of data to
    // be reported.
    f.ac_year2->setEditText("2024");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("조회결과가 없습니다.")});
    // Only the end year is shortened, so the message has to be the one for the end of the period.
    f.ac_year2->setEditText("24");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("종료년월이 부족 합니다 !!!")});
    TValueList params;
    TestMessages::clear();
    // The grid has no rows at this point, so the export answers with its own notice instead of
    // writing a file.
    f.ReceiveMsg("EXCEL", params);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("Excel 로 Down Load 할 자료가 존재하지 않습니다.")});
}

// The view boxes: Enter on the ticked one and F1 that ticks go on to the basis.
TEST_F(PaymentStatementTest, ViewBoxKeys)
{
    TTR1002F f;
    // The screen opens with the focus on the first view box.
    EXPECT_EQ(KeyCases::shownFocus(&f), "CB_gun");
    using KeyCases::TExpect;
    // The trailing true starts the case with the box already ticked, as Enter moves on only from a
    // ticked box. The case for CB_kulje names no next control: it checks the tick alone.
    KeyCases::run(&f, {{"CB_gun", Qt::Key_F1, TExpect::Ticked, "ac_selt"},
                       {"CB_job", Qt::Key_F1, TExpect::Ticked, "ac_selt"},
                       {"CB_hap", Qt::Key_Return, TExpect::Focus, "ac_selt", true},
                       {"ac_selt", Qt::Key_PageDown, TExpect::List},
                       {"CB_kulje", Qt::Key_F1, TExpect::Ticked}});
}

// A vendor with lines of two jobs previewed, with the approval boxes and without them.
// A search whose read fails leaves no statement of the search before to print.
TEST_F(PaymentStatementTest, FailedSearchLeavesNoStatementToPrint)
{
    // With the template in place, a print that doesn't happen below can't be put down to a missing
    // report.
    ASSERT_TRUE(installReport("TR1002AFR"));
    TTR1002F f;
    f.ac_tpcd->setEditText(U("G.광고제작"));
    f.ac_wjcd->setText("V0001");
    searchScreen(f, f.CB_gun);
    // There has to be a result first, otherwise the failed search would have nothing to leave
    // behind.
    ASSERT_EQ(f.View1->rowCount(), 8);
    // Cuts the database connection, so the next search fails while it reads.
    TestSupport::disconnect();
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().front().startsWith(U("처리실패."))) << TestMessages::texts().front().toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
    int shown = 0;
    // Counts the reports that reach output. The count has to stay 0, since the rows of the first
    // search must not be printed after the failed one.
    TReport::setOutputHook([&](TReport &, TReportOutput) { return ++shown, true; });
    TValueList params;
    f.ReceiveMsg("PRINT", params);
    // The hook holds a reference to the local counter, so it is removed before the test ends.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 0);
}

TEST_F(PaymentStatementTest, PrintedStatementsWithAndWithoutApprovalBoxes)
{
    ASSERT_TRUE(installReport("TR1002AFR"));
    ASSERT_TRUE(installReport("TR1002BFR"));
    // The comma-separated list supplies the titles of the approval boxes, here three of them.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', 'statement', :p_l)", {{":p_l", U("담당,팀장,국장")}});
    TTR1002F f;
    f.ac_tpcd->setEditText(U("G.광고제작"));
    f.ac_wjcd->setText("V0001");
    searchScreen(f, f.CB_gun);
    ASSERT_EQ(f.View1->rowCount(), 8);
    int shown = 0;
    QString png;
    // Runs once for each print and checks the first page. It captures by reference, so the file
    // name and the CB_kulje tick are those in force at the time of the print, and one hook serves
    // both layouts.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        if (!png.isEmpty()) {
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(png), 80));
        }
        const TPreparedPage &p = rep.preparedPages().front();
        // Positions are measured from the top of the printable area, so the page margin doesn't
        // enter into the expected numbers.
        const double top = p.printable.top();
        const bool boxes = f.CB_kulje->isChecked();
        EXPECT_EQ(p.find("FR_titleSub")->text, U("정산기간: (2025.01~2025.02)"));
        EXPECT_EQ(p.find("FR_jgku")->text, U("※제작구분: 광고제작"));
        // Boxes: the three titles of the list end at the right edge, the date below them.
        // None: the title band closes up to 76 and the date moves to the top.
        EXPECT_NEAR(p.find("FR_Date")->rect.top() - top, boxes ? 100 : 10, 0.5);
        EXPECT_NEAR(p.find("FH_0")->rect.top() - top, boxes ? 124 : 76, 0.5);
        if (boxes) {
            EXPECT_EQ(p.find("RM_1")->text, U("담당"));
            EXPECT_EQ(p.find("RM_6")->text, U("국장"));
            EXPECT_NEAR(p.find("RTS_6")->rect.right(), p.printable.right(), 1);
        } else {
            // Without approval boxes the objects are absent from the page, not just blank.
            EXPECT_EQ(p.find("RTS_6"), nullptr);
            EXPECT_EQ(p.find("RM_0"), nullptr);
        }
        return true;
    });
    png = "TR1002AFR-boxes.png";
    f.CB_kulje->setChecked(true);
    TValueList params;
    f.ReceiveMsg("PRINT", params);
    // Shows that the hook ran. If nothing were printed, the expectations inside it would be
    // skipped without a failure.
    EXPECT_EQ(shown, 1);
    png = "TR1002AFR-plain.png";
    // No new search is needed: the approval boxes are a choice made at print time, unlike the view
    // and the period.
    f.CB_kulje->setChecked(false);
    // Boxes retyped without a search: the page carries the searched period.
    f.ac_mnth->setEditText("5");
    f.ac_mnth2->setEditText("6");
    // The hook still expects 2025.01~2025.02 on this page, although the month boxes now read 5 and
    // 6.
    f.ReceiveMsg("PRINT", params);
    EXPECT_EQ(shown, 2);
    TReport::setOutputHook({});
    // Puts the searched months back, because the vendor search below reads these boxes again.
    f.ac_mnth->setEditText("01");
    f.ac_mnth2->setEditText("02");

    // The printed rows add up to the shaded total row, which repeats the grid's.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        const QStringList texts = p.texts();
        EXPECT_TRUE(texts.contains(U("[전체계]")));
        // The whole text is compared, including the trailing space that the printed amounts carry.
        // The vendor box still holds V0001, so the total is 2,000,000 and not the 2,050,000 of
        // both vendors.
        EXPECT_TRUE(texts.contains("2,000,000 ")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("1,883,500 "));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("TR1002BFR.png"), 80));
        return true;
    });
    // Ticking the vendor view closes the line result, so the search has to be run again before
    // printing. This view prints with the second template.
    f.CB_hap->setChecked(true);
    f.ProBTN->click();
    f.ReceiveMsg("PRINT", params);
    EXPECT_EQ(shown, 3);
    // Removed while the counter it refers to still exists.
    TReport::setOutputHook({});
}

} // namespace
