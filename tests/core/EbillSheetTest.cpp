// The electronic tax-invoice upload sheet, filled into a template made here with openpyxl
// and read back with openpyxl.
#include "core/PublicFunc.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/TemplateFiller.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the template from two arguments, the path and the sheet name. The guide sheet stands
// before the upload sheet, headings H1 to H62 fill row 6 (columns A to BJ), and the 'tpl-' marks
// in rows 7 and 8 let a test see whether a cell was overwritten or left alone.
const char *const kMakeTemplate = R"PY(
import sys
from openpyxl import Workbook
from openpyxl.styles import Font, PatternFill
path, sheet = sys.argv[1], sys.argv[2]
wb = Workbook()
guide = wb.active
guide.title = '안내'
guide['A1'] = '작성 방법'
ws = wb.create_sheet(sheet)
ws['A1'] = '업로드 양식'
ws['A1'].font = Font(bold=True, size=14)
for c in range(1, 63):
    ws.cell(row=6, column=c, value='H%d' % c)
for col in ('K', 'M', 'T', 'V', 'AC', 'B', 'D', 'J', 'L', 'P'):
    ws[col + '7'] = 'tpl-' + col
ws['T7'].fill = PatternFill('solid', fgColor='FFFF00')
ws['T7'].number_format = '#,##0'
ws['V8'] = 'tpl-V8'
wb.save(path)
)PY";

// Prints one JSON object for the named sheet, limited to rows 1 to 12 and 62 columns. Empty cells
// are left out, which is why has() can tell an untouched blank cell from a filled one. A test that
// fills more than six rows from row 7 on would need a larger max_row.
const char *const kDump = R"PY(
import sys, json
from openpyxl import load_workbook
from openpyxl.utils import get_column_letter
wb = load_workbook(sys.argv[1])
ws = wb[sys.argv[2]]
cells = {}
for row in ws.iter_rows(min_row=1, max_row=12, max_col=62):
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'a1bold': bool(ws['A1'].font.b),
                  't7fill': str(ws['T7'].fill.fgColor.rgb), 't7format': ws['T7'].number_format,
                  'guide': wb['안내']['A1'].value}, ensure_ascii=False))
)PY";

QString python()
{
    return QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

// Runs a script given as text with its arguments. A failed start, a run over 20 seconds or a
// non-zero exit is recorded as a test failure together with Python's error text, but the output is
// still returned, so the caller goes on with whatever was printed.
QByteArray runPython(const char *script, const QStringList &args)
{
    QProcess p;
    p.start(python(), QStringList{"-c", QString::fromUtf8(script)} + args);
    const bool ok = p.waitForFinished(20000) && p.exitCode() == 0;
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(ok) << p.readAllStandardError().toStdString();
    return out;
}

// The items of one party. Joined with the prefixes my, ad and ms they give 21 grid fields, such as
// V_mysaup, V_adclnm and V_msmail.
const QStringList kParty = {"saup", "clnm", "name", "addr", "upte", "jong", "mail"};

// Grid record i: every text carries i so that rows can be told apart.
struct SheetGrid {
    std::unique_ptr<TGridView> view = std::make_unique<TGridView>();
    QStringList fields;

    // The fields list is the single source for both the columns here and the values in add(), so
    // the two stay in step. A field added to the list gets a column at once and, unless add() has
    // a branch for it, a generated text.
    SheetGrid()
    {
        fields << "V_sjong" << "V_date";
        for (const char *who : {"my", "ad", "ms"})
            for (const QString &f : kParty)
                fields << QString("V_%1%2").arg(who, f);
        fields << "V_adsegm" << "V_mssegm" << "V_cgmt" << "V_cgvt" << "V_sumt" << "V_suvt" << "V_day1" << "V_fmk1"
               << "V_cgmt1" << "V_cgvt1" << "V_sumt1" << "V_suvt1" << "V_cung";
        // The tick column stands first, so each row in add() has to begin with its tick value
        // before the fields follow.
        QList<TGridColumn> cols{TGridColumn::tick()};
        for (const QString &f : fields)
            cols << TGridColumn::text(f, f);
        view->setColumns(cols);
    }
    // Appends record i. Amounts carry i as an offset: for i = 2, V_cgmt is 1000002, V_sumt is
    // 150002 and V_cgmt1 is 502, while the tax amounts V_cgvt and V_suvt are the same in every
    // record. Other texts drop the "V_" and add the number, so V_mysaup becomes "mysaup-2".
    void add(int i, bool ticked, const QString &date = "20240305", const QString &segm = "일반")
    {
        TGridRow row{ticked};
        for (const QString &f : fields) {
            if (f == "V_sjong")
                row << "01";
            else if (f == "V_date")
                row << date;
            else if (f.endsWith("segm"))
                row << segm;
            else if (f == "V_cgmt")
                row << 1000000.0 + i;
            else if (f == "V_cgvt")
                row << 100000.0;
            else if (f == "V_sumt")
                row << 150000.0 + i;
            else if (f == "V_suvt")
                row << 15000.0;
            else if (f.startsWith("V_cgmt1") || f.startsWith("V_cgvt1") || f.startsWith("V_sumt1") || f.startsWith("V_suvt1"))
                row << 500.0 + i;
            else if (f == "V_day1")
                row << "05";
            else
                row << QString("%1-%2").arg(f.mid(2)).arg(i);
        }
        view->appendRow(row);
    }
};

class EbillSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestMessages::clear();
        TestMessages::install();
        folder = TestSupport::newTempFolder("ebill");
    }
    // The file name is fixed, so a second call within one test replaces the earlier template.
    QString makeTemplate(const QString &sheet)
    {
        const QString path = folder + "/양식.xlsx";
        runPython(kMakeTemplate, {path, sheet});
        return path;
    }
    // The filled copy the routine showed, read back.
    QJsonObject shown(const QString &sheet)
    {
        // Needs a fill() call before it: the file opened last must differ from the one remembered
        // there, otherwise the test would be reading the result of an earlier run.
        const QString file = TExcelFiles::lastOpenedFile();
        EXPECT_NE(file, lastBefore);
        return QJsonDocument::fromJson(runPython(kDump, {file, sheet})).object();
    }
    // Takes its arguments in a different order from Excel_Down_Ebill: the invoice kind and billed
    // party come first, so that date, item and remark can be left out. It remembers the last
    // opened file before the call, which lets shown() prove that a new file appeared and the
    // failure tests that none did.
    bool fill(SheetGrid &g, const QString &kubn, const QString &tpl, const QString &jong, const QString &cgku,
              const QString &dDate = QString(), const QString &pmok = QString(), const QString &bigo = QString())
    {
        lastBefore = TExcelFiles::lastOpenedFile();
        return TPublicFUNC::Excel_Down_Ebill(*g.view, kubn, tpl, dDate, pmok, bigo, jong, cgku);
    }
    QString folder, lastBefore;
};

// Goes through QVariant so that text and numbers both come back as a string. A missing cell gives
// an empty string, so use has() where that difference matters.
QString cell(const QJsonObject &sheet, const QString &ref) { return sheet["cells"].toObject()[ref].toVariant().toString(); }
double num(const QJsonObject &sheet, const QString &ref)
{
    const QJsonValue v = sheet["cells"].toObject()[ref];
    EXPECT_TRUE(v.isDouble()) << ref.toStdString() << " is not a number";
    return v.toDouble();
}
bool has(const QJsonObject &sheet, const QString &ref) { return sheet["cells"].toObject().contains(ref); }

TEST_F(EbillSheet, TaxServiceOrdinaryInvoiceRowsFromRowSevenInRecordOrder)
{
    const QString tpl = makeTemplate("엑셀업로드양식");
    SheetGrid g;
    // Ten records with 2, 5 and 9 ticked: only these may reach the sheet, on rows 7, 8 and 9
    // without gaps for the unticked ones.
    for (int i = 0; i < 10; ++i)
        g.add(i, i == 2 || i == 5 || i == 9);
    ASSERT_TRUE(fill(g, "01", tpl, "01", "AD")) << TestMessages::texts().join("|").toStdString();
    const QJsonObject s = shown("엑셀업로드양식");

    const int recs[3] = {2, 5, 9};
    // For k = 1 this looks at row 8 and record 5, so C8 must be "mysaup-5", T8 1000005 and AB8
    // 505.
    for (int k = 0; k < 3; ++k) {
        const QString r = QString::number(7 + k);
        const QString n = QString::number(recs[k]);
        EXPECT_EQ(cell(s, "A" + r), "01");
        EXPECT_EQ(cell(s, "B" + r), "20240305");
        EXPECT_EQ(cell(s, "C" + r), "mysaup-" + n);
        EXPECT_EQ(cell(s, "E" + r), "myclnm-" + n);
        EXPECT_EQ(cell(s, "J" + r), "mymail-" + n);
        EXPECT_EQ(cell(s, "K" + r), "adsaup-" + n);
        EXPECT_EQ(cell(s, "M" + r), "adclnm-" + n);
        EXPECT_EQ(cell(s, "R" + r), "admail-" + n);
        EXPECT_DOUBLE_EQ(num(s, "T" + r), 1000000 + recs[k]);
        EXPECT_DOUBLE_EQ(num(s, "U" + r), 100000);
        EXPECT_EQ(cell(s, "W" + r), "05");
        EXPECT_EQ(cell(s, "X" + r), "fmk1-" + n);
        EXPECT_DOUBLE_EQ(num(s, "AB" + r), 500 + recs[k]);
        EXPECT_EQ(cell(s, "BG" + r), "cung-" + n);
    }
    // Row 10 would be the fourth record. The template has nothing in A10, so any value there would
    // come from an unticked row.
    EXPECT_FALSE(has(s, "A10"));
    // No remark typed: the template's remark cells stay.
    EXPECT_EQ(cell(s, "V7"), "tpl-V");
    EXPECT_EQ(cell(s, "V8"), "tpl-V8");
    // The template's own cells, styles and sheets are kept.
    EXPECT_EQ(cell(s, "A1"), "업로드 양식");
    EXPECT_TRUE(s["a1bold"].toBool());
    EXPECT_EQ(cell(s, "H6"), "H8");
    // T7 was overwritten with an amount above, so its fill and number format show that writing a
    // value keeps the style of the cell. openpyxl reports the colour FFFF00 with a leading 00 for
    // alpha.
    EXPECT_EQ(s["t7fill"].toString(), "00FFFF00");
    EXPECT_EQ(s["t7format"].toString(), "#,##0");
    EXPECT_EQ(s["guide"].toString(), "작성 방법");
    EXPECT_EQ(s["sheets"].toVariant().toStringList(), QStringList({"안내", "엑셀업로드양식"}));
}

TEST_F(EbillSheet, TaxServiceCommissionAndTrustInvoicesUseTheirParties)
{
    const QString tpl = makeTemplate("엑셀업로드양식");
    SheetGrid g;
    g.add(1, true);
    // With "SU" the buyer comes from the ms fields and the amounts from V_sumt and V_suvt, here
    // 150000 + 1 and 15000. The typed date and item text take the place of the row's 20240305 and
    // "fmk1-1".
    ASSERT_TRUE(fill(g, "01", tpl, "01", "SU", "20240331", "3월 수수료", "비고"));
    QJsonObject s = shown("엑셀업로드양식");
    EXPECT_EQ(cell(s, "B7"), "20240331");
    EXPECT_EQ(cell(s, "K7"), "mssaup-1");
    EXPECT_EQ(cell(s, "Q7"), "msjong-1");
    EXPECT_DOUBLE_EQ(num(s, "T7"), 150001);
    EXPECT_DOUBLE_EQ(num(s, "U7"), 15000);
    EXPECT_EQ(cell(s, "V7"), "비고");
    EXPECT_EQ(cell(s, "X7"), "3월 수수료");

    // Kind "02" has three parties and a shifted layout: ms from column C, ad from K and my from T.
    // The amount therefore moves from T to AB and the remark from V to AC. No item is typed this
    // time, so AE7 shows the row's own V_fmk1.
    ASSERT_TRUE(fill(g, "01", tpl, "02", "", QString(), QString(), "위탁"));
    s = shown("엑셀업로드양식");
    const std::pair<const char *, const char *> expect[] = {
        {"C7", "mssaup-1"}, {"E7", "msclnm-1"}, {"J7", "msmail-1"}, {"K7", "adsaup-1"}, {"R7", "admail-1"},
        {"T7", "mysaup-1"}, {"V7", "myclnm-1"}, {"W7", "myname-1"}, {"AA7", "mymail-1"}, {"AC7", "위탁"},
        {"AD7", "05"},      {"AE7", "fmk1-1"},  {"BJ7", "cung-1"}};
    for (const auto &[ref, value] : expect)
        EXPECT_EQ(cell(s, ref), value) << ref;
    EXPECT_DOUBLE_EQ(num(s, "AB7"), 1000001);
    EXPECT_DOUBLE_EQ(num(s, "AI7"), 501);
}

TEST_F(EbillSheet, EInvoiceServiceOrdinaryInvoiceDatesTaxKindsAndTotals)
{
    const QString tpl = makeTemplate("1.세금계산서");
    SheetGrid g;
    // The three rows differ in their tax kind text: 면세 must become "F", 영세 "P" and an empty text
    // "T", checked in G7 to G9.
    g.add(0, true, "20240305", "면세");
    g.add(1, true, "20240306", "영세");
    g.add(2, true, "20240307", "");
    ASSERT_TRUE(fill(g, "02", tpl, "01", "AD"));
    QJsonObject s = shown("1.세금계산서");
    EXPECT_EQ(cell(s, "A7"), "$$$1");
    EXPECT_EQ(cell(s, "B7"), "adsaup-0");
    EXPECT_EQ(cell(s, "D7"), "admail-0");
    EXPECT_EQ(cell(s, "G7"), "F");
    EXPECT_EQ(cell(s, "G8"), "P");
    EXPECT_EQ(cell(s, "G9"), "T");
    EXPECT_EQ(cell(s, "I7"), "2024-03-05");
    EXPECT_DOUBLE_EQ(num(s, "J7"), 1000000);
    EXPECT_DOUBLE_EQ(num(s, "K7"), 100000);
    // The total is the sum of the two cells before it: 1000000 + 100000.
    EXPECT_DOUBLE_EQ(num(s, "L7"), 1100000);
    EXPECT_EQ(cell(s, "M7"), "tpl-M"); // no remark typed: the template's cell stays
    EXPECT_EQ(cell(s, "P7"), "18");
    EXPECT_EQ(cell(s, "W7"), "0305");
    EXPECT_EQ(cell(s, "W8"), "0306");
    EXPECT_EQ(cell(s, "X7"), "fmk1-0");

    // A typed date replaces the date, but W keeps the row's own month and day.
    ASSERT_TRUE(fill(g, "02", tpl, "01", "SU", "2024-03-31"));
    s = shown("1.세금계산서");
    EXPECT_EQ(cell(s, "I7"), "2024-03-31");
    EXPECT_EQ(cell(s, "W7"), "0305");
    EXPECT_EQ(cell(s, "B7"), "mssaup-0");
    // For "SU" the total is built from V_sumt and V_suvt of record 0: 150000 + 15000.
    EXPECT_DOUBLE_EQ(num(s, "L7"), 165000);
}

TEST_F(EbillSheet, EInvoiceServiceTrustInvoiceAndAnUnknownBilledParty)
{
    const QString tpl = makeTemplate("1.세금계산서");
    SheetGrid g;
    g.add(4, true, "20240305", "영세");
    ASSERT_TRUE(fill(g, "02", tpl, "02", "", QString(), QString(), "비고"));
    QJsonObject s = shown("1.세금계산서");
    const std::pair<const char *, const char *> expect[] = {{"A7", "$$$1"},     {"B7", "mssaup-4"}, {"D7", "msmail-4"},
                                                            {"E7", "adsaup-4"}, {"G7", "admail-4"}, {"J7", "P"},
                                                            {"L7", "2024-03-05"}, {"P7", "비고"},   {"S7", "18"}};
    for (const auto &[ref, value] : expect)
        EXPECT_EQ(cell(s, ref), value) << ref;
    // Record 4 carries 1000004 in V_cgmt, and its tax of 100000 is added.
    EXPECT_DOUBLE_EQ(num(s, "O7"), 1100004);

    // Ordinary invoice billing neither party: the party and amount cells stay as in the
    // template and the tax kind is "T".
    ASSERT_TRUE(fill(g, "02", tpl, "01", "XX"));
    s = shown("1.세금계산서");
    EXPECT_EQ(cell(s, "B7"), "tpl-B");
    EXPECT_EQ(cell(s, "D7"), "tpl-D");
    EXPECT_EQ(cell(s, "J7"), "tpl-J");
    EXPECT_EQ(cell(s, "L7"), "tpl-L");
    // The row itself says 영세, which would give "P" for a known party. With neither party billed
    // the text is not used and "T" stands.
    EXPECT_EQ(cell(s, "G7"), "T");
    EXPECT_EQ(cell(s, "I7"), "2024-03-05");
}

TEST_F(EbillSheet, FailuresShowExcelDownFailAndWriteNothing)
{
    // The workbook is valid but has no sheet with the name this form expects, which is what must
    // make the fill fail.
    const QString tpl = makeTemplate("다른양식");
    SheetGrid g;
    g.add(0, true);
    EXPECT_FALSE(fill(g, "01", tpl, "01", "AD"));
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), lastBefore);
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("Excel Down 실패"));

    TestMessages::clear();
    EXPECT_FALSE(fill(g, "01", folder + "/없는양식.xlsx", "01", "AD"));
    // The messages were cleared before this call, so the single entry belongs to the missing
    // template file.
    EXPECT_TRUE(TestMessages::all().size() == 1 && TestMessages::all()[0].text.startsWith("Excel Down 실패"));

    // A grid without an item the form needs.
    TestMessages::clear();
    const QString good = makeTemplate("엑셀업로드양식");
    SheetGrid bare;
    // Replaces the full column set with just a tick and a date. The template is a good one here,
    // so the failure can only come from the grid, and a message must name V_fmk1 as an absent
    // item.
    bare.view->setColumns({TGridColumn::tick(), TGridColumn::text("V_date", "V_date")});
    bare.view->appendRow({true, "20240305"});
    EXPECT_FALSE(fill(bare, "01", good, "01", "AD"));
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), lastBefore);
    EXPECT_TRUE(TestMessages::contains("그리드에 'V_fmk1' 항목이 없습니다.")) << TestMessages::texts().join("|").toStdString();

    // Runs only where no LibreOffice program is found; on other machines this part is skipped. The
    // .xls file holds plain text, so it could not be filled in any case.
    if (TTemplateFiller::libreOfficeProgram().isEmpty()) {
        TestMessages::clear();
        QFile xls(folder + "/양식.xls");
        ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
        xls.write("not really a workbook");
        xls.close();
        EXPECT_FALSE(fill(g, "01", xls.fileName(), "01", "AD"));
        ASSERT_EQ(TestMessages::all().size(), 1u);
        EXPECT_TRUE(TestMessages::all()[0].text.startsWith("Excel Down 실패\r\n"));
        // The message has to go on after the line break, so the user is given a reason and not
        // just the fixed heading.
        EXPECT_GT(TestMessages::all()[0].text.size(), QString("Excel Down 실패\r\n").size());
    }
}

} // namespace
