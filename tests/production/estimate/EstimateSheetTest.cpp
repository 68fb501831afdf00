// The grouped print rows of an estimate, its second printout, the Excel estimate and
// budget sheets (read back by openpyxl: formulas and the results they carry) and the
// own-team inquiry, as a team member and as a privileged user drive it.

#include "tests/production/ProductionFixture.h"

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/excel/FormulaValue.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/estimate/EstimatePrintRows.h"
#include "production/estimate/EstimateSheet.h"
#include "production/estimate/TR130P.h"
#include "production/estimate/Tr120P.h"
#include "production/estimate/Tr122P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>

using namespace ProdTest;

namespace {

// Display forms of this number carry dashes: G201805001 is shown as G-2018-05-001, so lookups in
// the grids use the dashed form while SQL and the loaders use this one.
const QString kSheetJob = QStringLiteral("G201805001");

class EstimateSheetTest : public ProdDbTest
{
protected:
    // Leaves one job with client, brand, handler and title but no estimate or budget lines, so a
    // test adds just the lines its figures need.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G");
        // The account codes are grouped by their leading digits: 1010 and 1020 end in subtotal
        // 1000, 2010 and 2020 in 2000. The two 20xx codes carry different account names on
        // purpose, so that the subtotal row has to choose one.
        const char *codes[][3] = {{"1010", "정가계정", "디자인"}, {"1020", "정가계정", "카피"}, {"2010", "외주계정가", "촬영"},
                                  {"2020", "외주계정나", "편집"}, {"9000", "수수료", "제작대행수수료"}};
        for (auto &c : codes)
            makeCode("3", QString::fromLatin1(c[0]), U(c[1]), U(c[2]));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001");
        makeEmployee("200001", U("홍길동"));
        makeJob(kSheetJob);
        // The handler code must be that of the employee made above, because the header test
        // expects the name to be resolved from it.
        Db::exec("UPDATE tr110t SET ga_desc = :p_d, ga_aesb = '200001', ga_gjd1 = '2018-05-10' WHERE ga_krno = :p_k",
                 {{":p_d", U("봄 캠페인")}, {":p_k", kSheetJob}});
    }
    // The argument amount is the unit price; the stored amount is price times quantity, so 250000
    // with quantity 3 stores 750000. noFee writes "1" into gb_wjkb, which the print rows show as
    // N/C, and rate matters on the 9000 fee line.
    static void line(const QString &hmcd, const QString &hmno, double amount, double qty = 1, bool noFee = false, double rate = 0,
                     const QString &krno = kSheetJob, const QString &revn = QStringLiteral("0"))
    {
        Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_suyl, gb_date) "
                 "VALUES (:p_k, :p_r, :p_c, :p_n, :p_d, :p_q, :p_u, :p_a, :p_w, :p_s, '2018-05-10')",
                 {{":p_k", krno}, {":p_r", revn}, {":p_c", hmcd}, {":p_n", hmno}, {":p_d", U("내용 ") + hmcd}, {":p_q", qty},
                  {":p_u", amount}, {":p_a", amount * qty}, {":p_w", noFee ? "1" : ""}, {":p_s", rate}});
    }
    // The budget counterpart of line(). Job and revision are fixed in the SQL, and there is no
    // no-fee mark to set.
    static void budgetLine(const QString &hmcd, const QString &hmno, double amount, double qty = 1, double rate = 0)
    {
        Db::exec("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_suyl, gs_date) "
                 "VALUES ('G201805001', '0', :p_c, :p_n, :p_d, :p_q, :p_u, :p_a, :p_s, '2018-05-10')",
                 {{":p_c", hmcd}, {":p_n", hmno}, {":p_d", U("예산 ") + hmcd}, {":p_q", qty}, {":p_u", amount}, {":p_a", amount * qty}, {":p_s", rate}});
    }
    // In-house work is 150000 and outsourcing 500000, of which 300000 is marked no-fee. The fee
    // line stores 35000, which is 7% of the full 500000 and not of the 200000 left without the
    // no-fee line (14000), so a test can tell a stored fee from a recomputed one.
    static void exampleEstimate()
    {
        line("1010", "01", 100000);
        line("1020", "01", 50000);
        line("2010", "01", 300000, 1, true);
        line("2020", "01", 200000);
        line("9000", "01", 35000, 1, false, 7);
    }
    // Changes only the client record. The tests load the sheet input again afterwards, since an
    // input loaded earlier was filled before the change.
    static void taxFreeClient() { Db::exec("UPDATE client SET ad_segm = :p_s WHERE ad_clcd = 'A0001'", {{":p_s", U("면세")}}); }

    // Every cell openpyxl reads: "A1" -> [formula or value, cached value].
    static QJsonObject readBack(const std::shared_ptr<TWorkbook> &book, const QString &name)
    {
        const QString file = TestSupport::grabFile(name + ".xlsx");
        QString error;
        // EXPECT and not ASSERT, because a googletest ASSERT can only be used in a function
        // returning void.
        EXPECT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        // The style keys are collected from whichever sheet is passed, but each test looks only at
        // those that belong to its layout: E20 and the row height for the second sheet, A16 and J4
        // for the first.
        return ExcelTestPython::runJson(QStringLiteral(R"PY(
import sys, json, openpyxl
f = openpyxl.load_workbook(sys.argv[1]); v = openpyxl.load_workbook(sys.argv[1], data_only=True)
ws, wv = f.active, v.active
out = {"cells": {}, "pictures": len([n for n in __import__("zipfile").ZipFile(sys.argv[1]).namelist() if n.startswith("xl/media/")]), "grid": ws.sheet_view.showGridLines,
       "merges": sorted(str(m) for m in ws.merged_cells.ranges), "formulas": 0}
for row in ws.iter_rows():
    for c in row:
        if c.value is None: continue
        val = c.value if isinstance(c.value, (int, float, str)) else str(c.value)
        if c.data_type == "f": out["formulas"] += 1
        out["cells"][c.coordinate] = [val, wv[c.coordinate].value if not hasattr(wv[c.coordinate].value, "text") else str(wv[c.coordinate].value),
                                      c.data_type]
out["fmtE20"] = ws["E20"].number_format
out["rot"] = ws["A16"].alignment.textRotation
out["hair"] = ws["J4"].border.left.style
out["h16"] = ws.sheet_format.defaultRowHeight
out["title"] = str(type(ws["A2"].value).__name__)
print(json.dumps(out, ensure_ascii=False, default=str))
)PY"),
                                         {file});
    }
    static QString formula(const QJsonObject &o, const QString &a) { return o["cells"][a][0].toVariant().toString(); }
    // A missing cell or an empty result reads as 0, so an expected 0 needs a check of the formula
    // or of has() beside it.
    static double cached(const QJsonObject &o, const QString &a) { return o["cells"][a][1].toDouble(); }
    // openpyxl's own type letter: "f" for a formula, "s" for text, "n" for a number. It separates
    // a text that merely starts with "=" from a real formula.
    static QString kind(const QJsonObject &o, const QString &a) { return o["cells"][a][2].toString(); }
    static bool has(const QJsonObject &o, const QString &a) { return o["cells"].toObject().contains(a); }
};

// One expected print row. A null hmnm or tdesc means that the text is not compared, whereas nofee
// is compared in every case and must be "" when no mark is expected.
struct RowCase {
    const char *kind, *hmcd, *hmnm, *tdesc, *nofee;
    double amnt; // -1: empty
};

void expectRows(const std::vector<TPrintRow> &rows, const std::vector<RowCase> &want)
{
    // Stops this helper on a length mismatch, because the loop indexes rows by the positions of
    // want.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Adds the row index to the failure messages, as the expectations in the loop are the same
        // for each row.
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].hmcd3, QString::fromLatin1(want[i].kind));
        EXPECT_EQ(rows[i].hmcd, QString::fromLatin1(want[i].hmcd));
        if (want[i].hmnm) {
            EXPECT_EQ(rows[i].hmnm, QString::fromUtf8(want[i].hmnm));
        }
        if (want[i].tdesc) {
            EXPECT_EQ(rows[i].tdesc, QString::fromUtf8(want[i].tdesc));
        }
        EXPECT_EQ(rows[i].nofee, QString::fromLatin1(want[i].nofee));
        // A negative expectation demands an absent amount, which differs from 0. In the other
        // branch value_or(-1) makes an absent amount fail the comparison instead of reading an
        // empty optional.
        if (want[i].amnt < 0)
            EXPECT_FALSE(rows[i].amnt.has_value());
        else
            EXPECT_DOUBLE_EQ(rows[i].amnt.value_or(-1), want[i].amnt);
    }
}

} // namespace

// Follows the example through the computed rows: 150000 + 500000 + 35000 = 685000, VAT 68500,
// total 753500. The no-fee line still counts in subtotal 2000; its mark does not change the
// amounts here, and the fee row shows the stored 35000.
TEST_F(EstimateSheetTest, PrintRowsOfTheExampleGeneralAndTaxFree)
{
    exampleEstimate();
    TPrintRowOptions general;
    expectRows(EstimateRows::printRows(kSheetJob, general),
               {{"AA", "1010", "디자인", nullptr, "", 100000},
                {"AA", "1020", "카피", nullptr, "", 50000},
                {"BB", "1000", "정가계정소계", "(항목별 소계)", "", 150000},
                {"AA", "2010", "촬영", nullptr, "N/C", 300000},
                {"AA", "2020", "편집", nullptr, "", 200000},
                {"BB", "2000", "외주계정나소계", nullptr, "", 500000}, // the group's largest account name
                {"CC", "8900", "외주항목계", "(정가,수수료제외 합)", "", 500000},
                {"DD", "9000", "제작대행수수료", nullptr, "", 35000},
                {"EE", "aa00", "합계", "(정가+외주+수수료)", "", 685000},
                {"FF", "aa00", "VAT", "(합계의 10%)", "", 68500},
                {"GG", "aa00", "Total(vat포함)", "(합계+vat)", "", 753500}});

    TPrintRowOptions free;
    // Tax-free keeps all eleven rows. The VAT row then carries the total 685000 instead of 0, and
    // the last row repeats it without adding the two.
    free.taxFree = true;
    free.withNoFee = false; // the inquiry's printout
    const auto rows = EstimateRows::printRows(kSheetJob, free);
    // Must be an ASSERT, since the checks below index up to row 10.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[3].nofee, "");
    EXPECT_EQ(rows[9].tdesc, U("(면세  )"));
    EXPECT_DOUBLE_EQ(*rows[9].amnt, 685000);
    EXPECT_EQ(rows[10].hmnm, "Total(면세)");
    EXPECT_EQ(rows[10].tdesc, U("(합계)"));
    EXPECT_DOUBLE_EQ(*rows[10].amnt, 685000);
    // The sheets word the last row differently from the printout; only that text is compared
    // again.
    free.sheetTexts = true;
    EXPECT_EQ(EstimateRows::printRows(kSheetJob, free)[10].tdesc, U("(합계+면세)"));
}

// An estimate without lines still yields the four closing rows, with empty amounts and no subtotal
// or fee row.
TEST_F(EstimateSheetTest, PrintRowsWithoutLinesOrOutsourcingKeepTheComputedRows)
{
    expectRows(EstimateRows::printRows(kSheetJob, {}),
               {{"CC", "8900", nullptr, nullptr, "", -1}, {"EE", "aa00", nullptr, nullptr, "", -1},
                {"FF", "aa00", nullptr, nullptr, "", -1}, {"GG", "aa00", nullptr, nullptr, "", -1}});
    line("1010", "01", 100000);
    line("1010", "02", 20000, 1, false, 0, kSheetJob, QStringLiteral("1")); // every revision is read
    const auto rows = EstimateRows::printRows(kSheetJob, {});
    // Two line rows, one subtotal and the four closing rows. Reading revision 0 alone would give
    // six rows and a total of 100000 instead of 120000.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[3].hmcd3, "CC");
    // Without any outsourcing line the outsourcing row stays empty rather than 0, while the grand
    // total is still formed from the in-house lines.
    EXPECT_FALSE(rows[3].amnt.has_value());
    EXPECT_DOUBLE_EQ(*rows[4].amnt, 120000);
}

TEST_F(EstimateSheetTest, SecondPrintoutShadesSubtotalAndTotalRows)
{
    exampleEstimate();
    // The report template is looked up in the program's report folder, so the test puts a copy
    // from the source tree there and takes it away at the end.
    const QString dst = TPaths::reportFile(QStringLiteral("TR120BFR"));
    QDir().mkpath(dst.section('/', 0, -2));
    // QFile::copy refuses to overwrite, so a template left by a run that stopped at an ASSERT has
    // to go first.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR120BFR.fr3"), dst));
    const TEstimateHeader h = EstimateRows::loadHeader(kSheetJob);
    EXPECT_EQ(h.display, "G-2018-05-001");
    EXPECT_EQ(h.aenm, U("홍길동"));
    TReport rep;
    // The logo path does not exist on purpose: preparing the printout must succeed without a logo.
    ASSERT_TRUE(EstimateRows::preparePrintout(rep, h, EstimateRows::printRows(kSheetJob, {}), QStringLiteral("/nonexistent/logo.png")))
        << rep.lastError().toStdString();
    ASSERT_EQ(rep.pageCount(), 1);
    const QStringList texts = rep.preparedPages()[0].texts();
    EXPECT_TRUE(texts.contains("G-2018-05-001"));
    EXPECT_TRUE(texts.contains(U("봄 캠페인")));
    // contains() on a string list compares whole entries, so the trailing space of the formatted
    // amount is part of the expected text.
    EXPECT_TRUE(texts.contains("753,500 "));
    const QString pdf = TestSupport::grabFile("TR120BFR.pdf");
    ASSERT_TRUE(rep.exportPdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const QImage page = rep.renderImage(0, 96);
    page.save(TestSupport::grabFile("TR120BFR.png"));
    int grey = 0, silver = 0;
    // Counts shaded pixels in the rendered page, sampling every fourth column to save time. More
    // than 500 hits therefore stand for roughly 2000 pixels of one shade, far more than stray edge
    // pixels would give.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); x += 4) {
            // Cuts off the alpha byte, which would otherwise keep an opaque pixel from equalling
            // the plain RGB constants.
            const QRgb c = page.pixel(x, y) & 0xFFFFFF;
            grey += c == 0xF0F0F0;
            silver += c == 0xC0C0C0;
        }
    EXPECT_GT(grey, 500);   // BB, CC and EE rows
    EXPECT_GT(silver, 500); // the total with VAT
    QFile::remove(dst);
}

// c1 and c2 are the numbers of in-house and outsourcing lines; s1 and s2 are the rows expected for
// their subtotals, and f is the row of the fee cell.
struct FirstCase {
    int c1, c2;
    int s1, s2, f;
};

TEST_F(EstimateSheetTest, FirstSheetRowArithmetic)
{
    // In-house lines start in row 16 and have six rows reserved, outsourcing fifteen. A seventh
    // in-house line moves everything below down by one (22 to 23, 38 to 39, 40 to 41); a sixteenth
    // outsourcing line moves only the second subtotal and what follows. Within the reserved space
    // no row moves.
    const FirstCase cases[] = {{0, 0, 22, 38, 40}, {7, 0, 23, 39, 41}, {3, 4, 22, 38, 40}, {0, 16, 22, 39, 41}};
    for (const FirstCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.c1 << " list, " << c.c2 << " outsourcing");
        TFirstSheetInput in;
        in.header = EstimateRows::loadHeader(kSheetJob);
        // The input is filled by hand, without the database, so the line counts can be varied
        // freely. Each in-house line is 2 x 1000 = 2000.
        for (int i = 0; i < c.c1; ++i)
            in.list.push_back({QStringLiteral("정가"), QStringLiteral("l"), 2, 1000, 2000});
        for (int i = 0; i < c.c2; ++i)
            in.out.push_back({QStringLiteral("외주"), QStringLiteral("o"), 1, 10000, 10000});
        in.feeRate = 10;
        const QJsonObject o = readBack(EstimateSheet::buildFirst(in), QStringLiteral("first_%1_%2").arg(c.c1).arg(c.c2));
        // The sum runs from row 16 to the row above the subtotal, unused rows included, so the
        // range is the same for zero and for six lines.
        EXPECT_EQ(formula(o, QStringLiteral("O%1").arg(c.s1)), QStringLiteral("=SUM(O16:O%1)").arg(c.s1 - 1));
        EXPECT_EQ(formula(o, QStringLiteral("O%1").arg(c.s2)), QStringLiteral("=SUM(O%1:O%2)").arg(c.s1 + 1).arg(c.s2 - 1));
        EXPECT_DOUBLE_EQ(cached(o, QStringLiteral("O%1").arg(c.s1)), 2000.0 * c.c1);
        EXPECT_EQ(formula(o, QStringLiteral("B%1").arg(c.f)), U("수수료"));
        EXPECT_EQ(formula(o, QStringLiteral("O%1").arg(c.f)), QStringLiteral("=INT((O%1*10%)/1000)*1000").arg(c.s2));
        // Each outsourcing line of 10000 brings exactly 1000 of fee at 10%, so cutting to
        // thousands loses nothing and the expected figure stays simple.
        EXPECT_DOUBLE_EQ(cached(o, QStringLiteral("O%1").arg(c.f)), 1000.0 * c.c2);
        EXPECT_EQ(formula(o, QStringLiteral("O%1").arg(c.f + 4)), QStringLiteral("=(O%1+O%2+O%3)").arg(c.s1).arg(c.s2).arg(c.f + 3));
        // An outsourcing line counts 11000, its price plus its fee. With 3 and 4 lines the total
        // is 6000 + 44000 = 50000, and the row f + 5 must hold 55000 including VAT.
        const double total = 2000.0 * c.c1 + 11000.0 * c.c2;
        EXPECT_DOUBLE_EQ(cached(o, QStringLiteral("O%1").arg(c.f + 5)), total * 0.1 + total);
        EXPECT_TRUE(formula(o, QStringLiteral("B%1").arg(c.f + 7)).startsWith(U("견적  합의일:")));
        EXPECT_EQ(o["pictures"].toInt(), 0); // no logo configured
        EXPECT_FALSE(o["grid"].toBool());
        if (c.c1 > 0) {
            EXPECT_EQ(formula(o, "O16"), "=(K16 * L16)");
        }
    }
}

TEST_F(EstimateSheetTest, FirstSheetFeeFormulasTaxClassesAndValuesMode)
{
    // No-fee outsourcing lines in rows 23 and 25, subtotal in row 38, rate 15.
    line("2010", "01", 100000, 1, true);
    // Lines are placed by code and then number, so this one lands in row 24 between the two no-fee
    // lines. The fee formula thus has to name separate cells and cannot use a range.
    line("2020", "01", 200000);
    line("2020", "02", 300000, 1, true);
    line("9000", "01", 30000, 1, false, 15);
    TFirstSheetInput in = EstimateSheet::loadFirst(kSheetJob, false);
    EXPECT_EQ(EstimateSheet::firstTitle(in.header, false), U("제작(광고제작) 견적서"));
    QJsonObject o = readBack(EstimateSheet::buildFirst(in), "fee_nofee");
    EXPECT_EQ(formula(o, "O40"), "=INT(((O38-(O23+O25))*15%)/1000)*1000");
    // Outsourcing is 600000 and 400000 of it is no-fee, so the fee is 15% of 200000 = 30000. The
    // total is 630000, and 693000 with VAT.
    EXPECT_DOUBLE_EQ(cached(o, "O40"), 30000);
    EXPECT_EQ(formula(o, "B43"), U("(3) 제작대행 수수료(A.C x15%)"));
    EXPECT_EQ(formula(o, "B44"), U("(4) 총   계(VAT 별도)"));
    EXPECT_EQ(formula(o, "O45"), "=((O22+O38+O43)*0.1 )+(O22+O38+O43)");
    EXPECT_DOUBLE_EQ(cached(o, "O45"), 693000);

    in.values = true;
    // In values mode the summary takes the stored fee as it is: 30500 in O43 and 600000 + 30500 =
    // 630500 in O44. The fee cell O40 remains a formula that cuts to thousands, so the two may
    // differ.
    in.feeAmount = 30500; // a stored fee not cut to thousands
    o = readBack(EstimateSheet::buildFirst(in), "fee_values");
    EXPECT_EQ(o["formulas"].toInt(), 1); // only the fee cell
    EXPECT_EQ(formula(o, "O40").left(5), "=INT(");
    EXPECT_DOUBLE_EQ(formula(o, "O43").toDouble(), 30500);
    EXPECT_DOUBLE_EQ(formula(o, "O44").toDouble(), 630500);

    taxFreeClient();
    in = EstimateSheet::loadFirst(kSheetJob, false);
    // The fresh load also drops the values mode and the fee set above. For a tax-free client the
    // last total repeats the formula of the one before, without the 0.1 part.
    o = readBack(EstimateSheet::buildFirst(in), "fee_taxfree");
    EXPECT_EQ(formula(o, "B44"), U("(4) 총   계(VAT 면세)"));
    EXPECT_EQ(formula(o, "B45"), U("(5) 총   계(VAT 면세)"));
    EXPECT_EQ(formula(o, "O45"), formula(o, "O44"));

    // Without a fee rate the fee cell and summary (3) stay empty.
    Db::exec("UPDATE tr120t SET gb_suyl = 0 WHERE gb_hmcd = '9000'");
    o = readBack(EstimateSheet::buildFirst(EstimateSheet::loadFirst(kSheetJob, false)), "fee_none");
    EXPECT_FALSE(has(o, "O40"));
    EXPECT_FALSE(has(o, "O43"));
    // The total keeps its reference to the empty O43, which a spreadsheet counts as 0, so the
    // formula has the same form with and without a fee.
    EXPECT_EQ(formula(o, "O44"), "=(O22+O38+O43)");
}

// A title or line text that begins with "=" must arrive as text and not be run as a formula, so
// both are checked by cell type as well as by content.
TEST_F(EstimateSheetTest, DatabaseTextsStayTextAndTheBudgetSheetHoldsValues)
{
    Db::exec("UPDATE tr110t SET ga_desc = '=HYPERLINK(\"http://x\")' WHERE ga_krno = :p_k", {{":p_k", kSheetJob}});
    line("1010", "01", 1000);
    Db::exec("UPDATE tr120t SET gb_desc = '=1+1'");
    QJsonObject o = readBack(EstimateSheet::buildFirst(EstimateSheet::loadFirst(kSheetJob, false)), "texts");
    EXPECT_EQ(kind(o, "C10"), "s");
    EXPECT_EQ(kind(o, "F16"), "s");
    EXPECT_EQ(formula(o, "F16"), "=1+1");

    // The quantity 2.6 is shown as 3, but the amount stays 1000 x 2.6 = 2600 and enters the total
    // as such: (2600 + 50000 + 7000) x 1.1 = 65560.
    budgetLine("1010", "01", 1000, 2.6);
    budgetLine("2010", "01", 50000);
    budgetLine("9000", "01", 7000, 1, 10);
    TFirstSheetInput b = EstimateSheet::loadFirst(kSheetJob, true);
    const QString logo = TestSupport::newTempFolder() + "/logo.png";
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));
    b.logoFile = logo;
    o = readBack(EstimateSheet::buildFirst(b), "budget");
    EXPECT_EQ(o["formulas"].toInt(), 0);
    EXPECT_EQ(formula(o, "A1"), U("제작(광고제작) 예산서"));
    EXPECT_DOUBLE_EQ(formula(o, "K16").toDouble(), 3); // whole quantities
    EXPECT_DOUBLE_EQ(formula(o, "O40").toDouble(), 7000);
    EXPECT_EQ(formula(o, "B44"), U("(4) 총   계(VAT 별도)"));
    EXPECT_DOUBLE_EQ(formula(o, "O45").toDouble(), (2600 + 50000 + 7000) * 1.1);
    EXPECT_TRUE(formula(o, "B47").startsWith(U("예산  합의일:")));
    // Counts the media files inside the xlsx package, so it shows that the logo was really
    // embedded.
    EXPECT_EQ(o["pictures"].toInt(), 1);
    EXPECT_EQ(o["rot"].toInt(), 255); // stacked section label
    EXPECT_EQ(o["hair"].toString(), "hair");
}

namespace {

// Every formula of the sheet holds the figure it computes over the sheet's cells, so a
// reader that does not recalculate shows what the program computed; returns how many.
int expectFormulasHoldTheirValues(const std::shared_ptr<TWorkbook> &book)
{
    const TWorksheet *ws = book->activeSheet();
    // Serves the evaluator with the sheet's own cells. A formula cell contributes its stored
    // number and is not evaluated again, so each formula is checked one step deep, and the chain
    // holds when every step does. Cells of other types, and empty texts, stay at the default
    // operand.
    const TFormulaCells cells = [ws](int r, int c) {
        const TCell x = ws->cell(r, c);
        TFormulaOperand o;
        if (x.type == TCellType::Number || x.type == TCellType::Formula) {
            o.kind = TFormulaOperand::Kind::Number;
            o.number = x.number;
        } else if (x.type == TCellType::Text && !x.text.isEmpty()) {
            o.kind = TFormulaOperand::Kind::Text;
            o.text = x.text;
        }
        return o;
    };
    int n = 0;
    for (int r = 1; r <= ws->lastRow(); ++r)
        for (int c = 1; c <= ws->lastColumn(); ++c) {
            const TCell x = ws->cell(r, c);
            if (x.type != TCellType::Formula)
                continue;
            // Counted before evaluation, so a formula that cannot be evaluated still counts and is
            // reported as a failure below.
            ++n;
            const std::optional<double> v = formulaValue(x.text, cells);
            EXPECT_TRUE(x.cached) << excelCellAddress(r, c).toStdString();
            // Leaves this cell after the failure, because the comparison would read an empty
            // optional.
            if (!v) {
                ADD_FAILURE() << "no value: " << x.text.toStdString();
                continue;
            }
            EXPECT_NEAR(x.number, *v, 1e-6) << excelCellAddress(r, c).toStdString() << " " << x.text.toStdString();
        }
    return n;
}

} // namespace

TEST_F(EstimateSheetTest, EveryFormulaHoldsTheValueItComputes)
{
    line("1010", "01", 100000);
    line("1020", "01", 250000, 3);
    line("2010", "01", 1134567, 1, true);
    line("2020", "01", 300000);
    line("9000", "01", 0, 1, false, 10);
    // Changes the price but not the amount: 750000 stays stored while 3 x 5 is 15. A sheet that
    // multiplies the two cells must then hold the product its formula gives and not the stored
    // amount.
    Db::exec("UPDATE tr120t SET gb_dnka = 5 WHERE gb_hmcd = '1020'");
    int formulas = 0;
    const int first = [&] {
        int n = 0;
        // The budget sheet is written as plain values, so the count that must exceed 5 comes from
        // the estimate. The lower bounds keep the test from passing when no formula was found at
        // all.
        for (bool budget : {false, true}) {
            TFirstSheetInput in = EstimateSheet::loadFirst(kSheetJob, budget);
            n += expectFormulasHoldTheirValues(EstimateSheet::buildFirst(in));
        }
        return n;
    }();
    EXPECT_GT(first, 5);
    formulas += first;
    TSecondSheetInput in = EstimateSheet::loadSecond(kSheetJob);
    in.feeRate = 10;
    const int second = expectFormulasHoldTheirValues(EstimateSheet::buildSecond(in));
    EXPECT_GT(second, 5);
    formulas += second;
    EXPECT_GT(formulas, 10);
}

TEST_F(EstimateSheetTest, SecondSheetFormulasVatAndValues)
{
    // 1,234,567 won of outsourcing and no fee: editor FLOOR, inquiry x 0.1, tax-free 0.
    line("1010", "01", 100000);
    line("1020", "01", 0, 3); // amount 0: empty amount cell
    line("2010", "01", 1134567, 1, true);
    line("9000", "01", 0, 1, false, 10);
    // With 3 x 5 a product would be 15, yet F15 is expected to be empty: the stored amount of 0
    // decides whether the cell is written.
    Db::exec("UPDATE tr120t SET gb_dnka = 5 WHERE gb_hmcd = '1020'");
    TSecondSheetInput in = EstimateSheet::loadSecond(kSheetJob);
    in.feeRate = 10;
    QJsonObject o = readBack(EstimateSheet::buildSecond(in), "second_editor");
    // rows: 14 AA 1010, 15 AA 1020, 16 BB 10, 17 AA 2010, 18 BB 20, 19 CC, 20 DD, 21 EE, 22 FF, 23 GG
    EXPECT_EQ(formula(o, "F14"), "=(D14 * E14)");
    EXPECT_FALSE(has(o, "F15"));
    EXPECT_EQ(formula(o, "F16"), "=sum(F14:F15)");
    EXPECT_EQ(formula(o, "G17"), "N/C");
    EXPECT_EQ(formula(o, "F19"), "=(F18)");
    // The only outsourcing line is marked no-fee, so it is taken out of the base again: 1134567 -
    // 1134567 = 0 and the fee is 0.
    EXPECT_EQ(formula(o, "F20"), "=INT(((F19-(F17))*10%)/1000)*1000");
    EXPECT_DOUBLE_EQ(cached(o, "F20"), 0);
    EXPECT_EQ(formula(o, "F21"), "=(F16+F19+F20)");
    EXPECT_DOUBLE_EQ(cached(o, "F21"), 1234567);
    // The editor cuts VAT to whole won: 1234567 / 10 = 123456.7 becomes 123456. The inquiry below
    // keeps the fraction.
    EXPECT_EQ(formula(o, "F22"), "=FLOOR((F16+F19+F20)/10,1)");
    EXPECT_DOUBLE_EQ(cached(o, "F22"), 123456);
    EXPECT_EQ(formula(o, "F23"), "=(F21+F22)");
    EXPECT_EQ(o["fmtE20"].toString(), "_-* #,##0_-;-* #,##0_-;_-* \"-\"_-");
    EXPECT_DOUBLE_EQ(o["h16"].toDouble(), 16.5);
    EXPECT_EQ(formula(o, "C6"), "G-2018-05-001");
    EXPECT_EQ(formula(o, "A2"), "ESTIMATE/제작 견적서");
    EXPECT_EQ(o["pictures"].toInt(), 0); // no logo: the sheet is written without it

    in.inquiry = true;
    o = readBack(EstimateSheet::buildSecond(in), "second_inquiry");
    EXPECT_EQ(formula(o, "F22"), "=(F16+F19+F20)*0.1");
    EXPECT_NEAR(cached(o, "F22"), 123456.7, 1e-6);

    // Without truncation the fee formula loses INT and the cut to thousands, while the no-fee line
    // is still subtracted.
    in.noTrunc = true;
    in.inquiry = false;
    o = readBack(EstimateSheet::buildSecond(in), "second_notrunc");
    EXPECT_EQ(formula(o, "F20"), "=(F19-(F17))*10%");

    taxFreeClient();
    in = EstimateSheet::loadSecond(kSheetJob);
    // A zero rate gives the formula "=(0)" here, whereas the first sheet leaves its fee cell
    // empty. The subtotals that refer to F20 keep their form.
    in.feeRate = 0;
    o = readBack(EstimateSheet::buildSecond(in), "second_taxfree");
    EXPECT_EQ(formula(o, "F20"), "=(0)");
    EXPECT_DOUBLE_EQ(formula(o, "F22").toDouble(), 0);
    EXPECT_DOUBLE_EQ(cached(o, "F23"), cached(o, "F21"));
    EXPECT_EQ(formula(o, "C23"), U("(합계+면세)"));

    in.values = true;
    o = readBack(EstimateSheet::buildSecond(in), "second_values");
    EXPECT_EQ(o["formulas"].toInt(), 0);
    // The N/C mark belongs to the formula version; in values mode its cell is not written.
    EXPECT_FALSE(has(o, "G17"));
    EXPECT_DOUBLE_EQ(formula(o, "F22").toDouble(), 1234567); // the tax-free VAT row carries the total
}

// ---- the own-team inquiry ----

class OwnTeamTest : public EstimateSheetTest
{
protected:
    // Replaces the inherited job by five that put the session's team in different roles, so that
    // each role can be seen to lead to a listing on its own.
    void SetUp() override
    {
        EstimateSheetTest::SetUp();
        PublicVar().SessionTmnm = U("제작1팀");
        // Team 1000/1100 as planner (001), producer only (002), PD only (003); another team (004).
        Db::exec("DELETE FROM tr110t");
        TJobSpec planner{QStringLiteral("G201805001")};
        TJobSpec producer{QStringLiteral("G201805002"), "2000", "2100", "1000", "1100"};
        TJobSpec pd{QStringLiteral("G201805003"), "2000", "2100", "2000", "2100", "1000", "1100"};
        TJobSpec other{QStringLiteral("G201805004"), "2000", "2100", "2000", "2100"};
        for (const TJobSpec &s : {planner, producer, pd, other})
            makeJob(s);
        makeJob(TJobSpec{QStringLiteral("C201805001")});
        // The foreign job gets a line as well, so an empty grid later shows that access was
        // refused and not that there was nothing to load.
        line("1010", "01", 1000, 1, false, 0, "G201805004");
        line("1010", "01", 2000, 1, false, 0, "G201805002");
        line("9000", "01", 0, 1, false, 12.5, "G201805002");
    }
    // Runs the search and returns the job numbers in grid order, so the comparisons also fix the
    // sorting.
    static QStringList listed(TTr122F &f, const QString &prefix)
    {
        f.ListTeamJobs(prefix);
        QStringList out;
        for (int r = 0; r < f.View2->rowCount(); ++r)
            out << f.View2->value(r, "JOBNO").toString();
        return out;
    }
};

TEST_F(OwnTeamTest, OrdinaryUserSeesOwnTeamJobsInEveryRole)
{
    TTr122F f;
    f.resize(1200, 700);
    // isVisible() is false for any child of a window not yet shown, so the check of ac_name below
    // means something only after this call.
    f.show();
    EXPECT_EQ(f.windowTitle(), U("본인팀 견적서조회(Tr122F)"));
    EXPECT_FALSE(f.ac_name->isVisible());
    EXPECT_EQ(f.ac_bncd->text(), "1000");
    // The highest number comes first, and 004 is missing because the team has no role in it. The
    // prefix starting with T widens the search to the C job, again listed before the G jobs.
    EXPECT_EQ(listed(f, "G201805"), QStringList({"G-2018-05-003", "G-2018-05-002", "G-2018-05-001"}));
    EXPECT_EQ(listed(f, "T201805"), QStringList({"C-2018-05-001", "G-2018-05-003", "G-2018-05-002", "G-2018-05-001"}));

    // Choosing a job by click and by its serial give the same fee display and lines.
    f.View2CellClick(f.View2->locate({"JOBNO"}, {"G-2018-05-002"}));
    EXPECT_TRUE(f.CB4->isChecked());
    EXPECT_DOUBLE_EQ(f.ac_youl->value(), 12.5);
    EXPECT_EQ(f.View1->rowCount(), 2) << TestMessages::texts().join("|").toStdString();
    f.setJobBoxes("G201805002");
    f.ac_ilno->setText("002");
    // Invokes the signal by name, so the form reacts as it would to Enter in the serial box.
    QMetaObject::invokeMethod(f.ac_ilno, "returnPressed");
    EXPECT_EQ(f.View1->rowCount(), 2);
    f.grab().save(TestSupport::grabFile("Tr122F.png"));

    // Both sheets from the inquiry: asked, written and kept as the Excel of the session.
    for (int num : {1, 2}) {
        // Dropped on each pass, so a workbook found afterwards was written by this choice and not
        // by the one before.
        PublicVar().ExcelApp.reset();
        TestMessages::clear();
        send(f, "MANY_EXCEL", num);
        ASSERT_TRUE(PublicVar().ExcelApp) << num;
        EXPECT_TRUE(QFileInfo::exists(PublicVar().ExcelApp->shownFile())) << num;
        EXPECT_TRUE(TestMessages::contains(num == 1 ? U("현 Data를 출력양식의 Excel로 Down Load 하시겠습니까?")
                                                    : U("현 Data를 출력양식2의 Excel로 Down Load 하시겠습니까?")));
        EXPECT_FALSE(TestMessages::contains(U("[수수료절사 안함]"))); // the editor's notice only
    }

    // Another team's typed serial: a clear message, no lines, nothing printed or exported.
    TestMessages::clear();
    f.setJobBoxes("G201805004");
    QMetaObject::invokeMethod(f.ac_ilno, "returnPressed");
    EXPECT_TRUE(TestMessages::contains(U("본인팀의 Job No가 아닙니다")));
    // The grid held two lines of the earlier job, so the refusal must also clear what was shown.
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_FALSE(f.linesOpen());
    TestMessages::clear();
    send(f, "MANY_PRINT", 2);
    EXPECT_TRUE(TestMessages::contains(U("본인팀의 Job No가 아닙니다")));

    // "CANCEL" empties the team: the next search is refused.
    send(f, "CANCEL");
    TestMessages::clear();
    EXPECT_FALSE(f.ListTeamJobs("G201805"));
    EXPECT_TRUE(TestMessages::contains(U("본부코드가 없습니다")));
}

TEST_F(OwnTeamTest, AllTeamCodeAndPrivilegedNameFilter)
{
    {
        // The team code 0000 lists the jobs of all teams, including 004, which the ordinary user
        // above does not get.
        PublicVar().SessionTmcd = "0000";
        TTr122F f;
        EXPECT_EQ(listed(f, "G201805").size(), 4);
    }
    loginOrdinary();
    makeEmployee("300001", U("김영희"), "2000", "2100");
    Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('2000', '2100', :p_n)", {{":p_n", U("제작2팀")}});
    PublicVar().SessionLevel = "A";
    TTr122F f;
    f.show();
    EXPECT_TRUE(f.ac_name->isVisible());
    // Only the beginning of the name is typed; Enter has to find the employee and fill in the team
    // code and the team name from pe201t.
    f.ac_name->setText(U("김영"));
    f.NameEnter();
    EXPECT_EQ(f.ac_tmcd->text(), "2100");
    EXPECT_EQ(f.ac_tmnm->text(), U("제작2팀"));
    // Team 2000/2100 has some role in 002, 003 and 004 but none in 001, so the list follows the
    // chosen team and no longer the session's own.
    EXPECT_EQ(listed(f, "G201805"), QStringList({"G-2018-05-004", "G-2018-05-003", "G-2018-05-002"}));
}

// The editors' choices reach the documents: print 2 and sheets 1 and 4 of the estimate
// editor, sheet 1 of the budget editor.
TEST_F(EstimateSheetTest, EditorChoicesOpenThePrintoutAndTheSheets)
{
    exampleEstimate();
    budgetLine("2010", "01", 50000);
    const QString dst = TPaths::reportFile(QStringLiteral("TR120BFR"));
    QDir().mkpath(dst.section('/', 0, -2));
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/TR120BFR.fr3"), dst));
    QStringList printed;
    // Takes over the output, so the prepared pages can be read and nothing reaches a printer. The
    // hook captures the local list by reference and is therefore replaced by an empty one before
    // the test ends.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const auto &p : rep.preparedPages())
            printed += p.texts();
        return true;
    });
    TTr120F e;
    e.ListJobs("G201805");
    e.View2CellClick(e.View2->locate({"JOBNO"}, {"G-2018-05-001"}));
    send(e, "MANY_PRINT", 2);
    TReport::setOutputHook({});
    QFile::remove(dst);
    EXPECT_TRUE(printed.contains("N/C")); // the editor's printout keeps the no-fee mark
    EXPECT_TRUE(printed.contains("753,500 "));
    // The order matters: choice 4 comes last, so its workbook is the one examined after the loop.
    for (int num : {1, 4}) {
        PublicVar().ExcelApp.reset();
        TestMessages::clear();
        send(e, "MANY_EXCEL", num);
        ASSERT_TRUE(PublicVar().ExcelApp) << num;
        EXPECT_EQ(TestMessages::contains(U("[수수료절사 안함] Check 여부가 수수료에 영향을 줍니다.")), num == 4);
    }
    const TWorksheet *ws = PublicVar().ExcelApp->sheet(0);
    // Row 6, column 3 is C6, where the second layout keeps the job number; this shows that choice
    // 4 opened that layout.
    EXPECT_EQ(ws->cell(6, 3).text, "G-2018-05-001");

    TTR130F b;
    b.ListJobs("G201805");
    b.View2CellClick(b.View2->locate({"JOBNO"}, {"G-2018-05-001"}));
    // Without this reset the estimate's workbook would satisfy the ASSERT below even if the budget
    // editor wrote nothing.
    PublicVar().ExcelApp.reset();
    send(b, "MANY_EXCEL", 1);
    ASSERT_TRUE(PublicVar().ExcelApp);
    EXPECT_EQ(PublicVar().ExcelApp->sheet(0)->cell(1, 1).text, U("제작(광고제작) 예산서"));
}
