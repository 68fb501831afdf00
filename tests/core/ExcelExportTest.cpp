// The shared Excel exports of grids and data sets, checked in the written workbooks.

#include "ExcelTestPython.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Running.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlQuery>
#include <cmath>
#include <functional>
#include <limits>

using ExcelTestPython::cell;

namespace {

// The loop in WorkbookHoldsTheGridAsShown tests value first. A null value ends the check of that
// cell there, so type and format are not looked at and can stay empty. Otherwise the kind of JSON
// value decides the comparison: a number is compared as a double, anything else as a string.
struct Expect {
    QString address;
    QJsonValue value; // Null: the cell is empty
    QString type;     // openpyxl data type; empty = not checked
    QString format;   // empty = not checked
};

// One parameter of ExcelGridDownTest. build fills a fresh grid inside the test body, so no grid is
// shared between cases.
struct GridCase {
    const char *name;
    std::function<void(TGridView &)> build;
    // Handed to Excel_GridDown unchanged. "No" leaves out the footer row, while both "" and " "
    // appear below with a footer expected.
    QString psum;
    std::vector<Expect> cells;
    // The test looks at column A of this row and of the row after it, so a number one too low or
    // too high fails. Ten records with a footer give 13 (data 3 to 12, footer 13), two records
    // without a footer give 4, and an empty grid with a footer gives 3.
    int lastFontRow; // the block in "굴림체" 9 ends here (from row 3)
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const GridCase &c, std::ostream *os) { *os << c.name; }

// The value type is set by hand because the footer depends on it: a sum is written just for
// columns whose valueType is exactly "Float".
TGridColumn floatColumn(const QString &field, const QString &caption)
{
    TGridColumn c = TGridColumn::number(field, caption);
    c.valueType = QStringLiteral("Float");
    return c;
}

// The expected addresses follow one layout: title in row 1, captions in row 2, records from row 3,
// footer in row n + 3 for n shown records. A case that adds or drops a record must move its footer
// addresses, formula ranges and lastFontRow together.
std::vector<GridCase> gridCases()
{
    return {
        {"TenRecordsWithFooter",
         [](TGridView &g) {
             g.setColumns({TGridColumn::text("code", "코드"), floatColumn("amt", "금액")});
             std::vector<TGridRow> rows;
             // Record i lands in row i + 2 with the amount i * 1000, so B3 holds 1000 and B12
             // holds 10000, and the footer formulas have to span rows 3 to 12.
             for (int i = 1; i <= 10; ++i)
                 rows.push_back({QStringLiteral("A%1").arg(i), i * 1000.0});
             g.setRows(rows);
         },
         "",
         {{"A1", "목록", "s", ""},
          {"A2", "코드", "s", ""},
          {"B2", "금액", "s", ""},
          {"A3", "A1", "s", ""},
          {"B3", 1000, "n", "#,##0"},
          {"B12", 10000, "n", ""},
          {"A13", "=COUNTA(A3:A12) + COUNTBLANK(A3:A12)", "f", "#,##0"},
          {"B13", "=SUM(B3:B12)", "f", "#,##0"}},
         13},
        {"PsumNoWritesNoFooter",
         [](TGridView &g) {
             // With two records the footer would stand in row 5, which is why A5 and B5 are the
             // cells expected to be empty.
             g.setColumns({TGridColumn::text("code", "코드"), floatColumn("amt", "금액")});
             g.setRows({{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 2.0}});
         },
         "No",
         {{"A4", "y", "s", ""}, {"A5", QJsonValue(), "", ""}, {"B5", QJsonValue(), "", ""}},
         4},
        {"EmptyGridCountsNoRows",
         [](TGridView &g) { g.setColumns({TGridColumn::text("code", "코드"), floatColumn("amt", "금액")}); },
         " ",
         {{"A1", "목록", "s", ""}, {"B2", "금액", "s", ""}, {"A3", 0, "n", "#,##0"}, {"B3", 0, "n", "#,##0"}},
         3},
        {"TextColumnKeepsCodesAsText",
         [](TGridView &g) {
             // The values sit on both sides of the rule for text columns: an optional sign and
             // digits, no leading zero, within 32 bits, becomes a number. So 2147483648, one above
             // the maximum, stays text, while -2147483648, exactly the minimum, turns into a
             // number. The line break loses its carriage return and keeps the line feed.
             g.setColumns({TGridColumn::text("code", "코드")});
             g.setRows({{QStringLiteral("007")},
                        {QStringLiteral("12")},
                        {QStringLiteral("-3")},
                        {QStringLiteral("12a")},
                        {QStringLiteral("")},
                        {QStringLiteral("a\r\nb")},
                        {QStringLiteral("2147483648")},
                        {QStringLiteral("1.5")},
                        {QStringLiteral("=1+1")},
                        {QStringLiteral("-2147483648")}});
         },
         "No",
         {{"A3", "007", "s", ""},
          {"A4", 12, "n", ""},
          {"A5", -3, "n", ""},
          {"A6", "12a", "s", ""},
          {"A7", QJsonValue(), "", ""},
          {"A8", "a\nb", "s", ""},
          {"A9", "2147483648", "s", ""},
          {"A10", "1.5", "s", ""},
          {"A11", "=1+1", "s", ""},
          {"A12", -2147483648.0, "n", ""}},
         12},
        {"TickColumnFirstCountsInColumnB",
         [](TGridView &g) {
             // A tick column in front moves the record count one column to the right, so A5 stays
             // empty and B5 gets the formula.
             g.setColumns({TGridColumn::tick(), TGridColumn::text("code", "코드")});
             g.setRows({{true, QStringLiteral("a")}, {false, QStringLiteral("b")}});
         },
         "",
         {{"A2", "S", "s", ""}, {"A5", QJsonValue(), "", ""}, {"B5", "=COUNTA(B3:B4) + COUNTBLANK(B3:B4)", "f", "#,##0"}},
         5},
        {"FloatInColumnAReplacesCount",
         [](TGridView &g) {
             // The count and the sum of the first column both belong in A5. The sum wins, so this
             // footer shows no record count.
             g.setColumns({floatColumn("amt", "금액"), TGridColumn::text("code", "코드")});
             g.setRows({{1500.0, QStringLiteral("a")}, {-250.0, QStringLiteral("b")}});
         },
         "",
         {{"A3", 1500, "n", ""}, {"A4", -250, "n", ""}, {"A5", "=SUM(A3:A4)", "f", "#,##0"}},
         5},
        {"OnlyShownRecordsAndVisibleColumns",
         [](TGridView &g) {
             g.setColumns({TGridColumn::text("code", "코드"), TGridColumn::text("hid", "숨김"),
                           floatColumn("amt", "금액")});
             // Hiding column 1 closes the gap in the sheet: the amounts are the third grid column
             // but are written to B, and C stays empty.
             g.setColumnVisible(1, false);
             g.setRows({{QStringLiteral("a"), QStringLiteral("h1"), 1.0},
                        {QStringLiteral("b"), QStringLiteral("h2"), 2.0},
                        {QStringLiteral("c"), QStringLiteral("h3"), 3.0}});
             // The filter drops the record "b", which leaves two rows and puts the footer in row
             // 5.
             g.setFilter([](const TGridView &v, int record) { return v.value(record, 0).toString() != "b"; });
             // The index counts grid columns including the hidden one, so 2 is the amount.
             // Descending order puts "c" with 3 in row 3 and "a" with 1 in row 4.
             g.sortBy(2, Qt::DescendingOrder);
         },
         "",
         {{"B2", "금액", "s", ""},
          {"A3", "c", "s", ""},
          {"A4", "a", "s", ""},
          {"B3", 3, "n", ""},
          {"C3", QJsonValue(), "", ""},
          {"B5", "=SUM(B3:B4)", "f", ""}},
         5},
    };
}

class ExcelGridDownTest : public ::testing::TestWithParam<GridCase>
{
protected:
    // Captured messages outlive a single test, so they are cleared here. Otherwise the check for
    // an empty message list could fail on a message from an earlier test.
    void SetUp() override
    {
        TestMessages::install();
        TestMessages::clear();
    }
};

TEST_P(ExcelGridDownTest, WorkbookHoldsTheGridAsShown)
{
    const GridCase &c = GetParam();
    TGridView grid;
    c.build(grid);
    // The export returns nothing to the test. Its outcome is read from the captured messages, the
    // progress window and the file it opened last.
    TPublicFUNC::Excel_GridDown(&grid, QStringLiteral("목록"), c.psum);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(TFmRuning::current(), nullptr); // the progress window is gone
    const QString file = TExcelFiles::lastOpenedFile();
    // An assertion rather than an expectation, because there is nothing to dump and compare when
    // the file does not exist.
    ASSERT_TRUE(QFileInfo::exists(file));
    const QJsonObject d = ExcelTestPython::dump(file);
    for (const Expect &e : c.cells) {
        SCOPED_TRACE(e.address.toStdString());
        const QJsonObject got = cell(d, "Sheet1", e.address);
        // A cell absent from the dump comes back as undefined and a cell stored without a value as
        // null. Both count as empty.
        if (e.value.isNull()) {
            EXPECT_TRUE((got.value("value").isNull() || got.value("value").isUndefined())) << got.value("value").toVariant().toString().toStdString();
            continue;
        }
        if (e.value.isDouble()) {
            EXPECT_DOUBLE_EQ(got.value("value").toDouble(), e.value.toDouble());
        } else {
            EXPECT_EQ(got.value("value").toString(), e.value.toString());
        }
        if (!e.type.isEmpty()) {
            EXPECT_EQ(got.value("type").toString(), e.type);
        }
        if (!e.format.isEmpty()) {
            EXPECT_EQ(got.value("format").toString(), e.format);
        }
    }
    // The block from row 3 to the last row is in the grid font; the caption row is not.
    EXPECT_EQ(cell(d, "Sheet1", QStringLiteral("A%1").arg(c.lastFontRow)).value("font").toString(), "굴림체");
    EXPECT_DOUBLE_EQ(cell(d, "Sheet1", QStringLiteral("A%1").arg(c.lastFontRow)).value("size").toDouble(), 9);
    // The row below the block and the caption row above it must not carry the grid font, which
    // pins down both ends of the formatted range.
    EXPECT_NE(cell(d, "Sheet1", QStringLiteral("A%1").arg(c.lastFontRow + 1)).value("font").toString(), "굴림체");
    EXPECT_NE(cell(d, "Sheet1", "A2").value("font").toString(), "굴림체");
    TExcelFiles::removeOwnFile(file);
}

// The lambda makes the case name the suffix of the test name. GoogleTest accepts just letters,
// digits and underscores there and needs the names to be unique, which limits what GridCase::name
// may hold.
INSTANTIATE_TEST_SUITE_P(Cases, ExcelGridDownTest, ::testing::ValuesIn(gridCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// The grid export as it was first written: every shown text typed into its cell, then the
// grid font over the block and auto-fit. The export now fills typed values; the workbook
// must come out the same, cell for cell.
std::shared_ptr<TWorkbook> gridDownAsTyped(TGridView *View, const QString &Title, const QString &Psum)
{
    // Decides whether a text column's text must stay text. "007" stops at the leading zero, "12a"
    // at the letter, "-" because nothing follows the sign, and "2147483648" at the 32-bit range.
    // "-3" passes all these tests and returns false, so it is entered as a number.
    auto keepsAsText = [](const QString &text) {
        if (text.isEmpty() || text.startsWith(u'0'))
            return true;
        qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
        if (i == text.size())
            return true;
        for (qsizetype k = i; k < text.size(); ++k)
            if (text[k] < u'0' || text[k] > u'9')
                return true;
        // ok turns false when the digits overflow even 64 bits, so very long digit strings are
        // kept as text as well.
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        return !ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max();
    };
    TCellFormat grouped;
    grouped.numberFormat = QStringLiteral("#,##0");
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    // cols maps a position in the sheet to a column index of the grid. Position k is written to
    // sheet column k + 1, so hidden columns leave no gap.
    const QList<int> cols = View->visibleColumns();
    const int c = int(cols.size());
    const int n = View->recordCount();
    for (int k = 0; k < c; ++k)
        ws->setText(2, k + 1, View->column(cols[k]).caption);
    for (int r = 0; r < n; ++r) {
        // r is the position as shown and record the index in the data. They differ once the grid
        // is sorted or filtered, so the text must be fetched with record.
        const int record = View->recordAt(r);
        for (int k = 0; k < c; ++k) {
            QString text = View->displayText(record, cols[k]);
            if (View->column(cols[k]).valueType == QLatin1String("String")) {
                // The carriage return goes first, so that the test for text sees exactly what the
                // cell will hold.
                text.remove(u'\r');
                // A leading apostrophe marks the rest as text for setValue, as it does when typed
                // into Excel. This is how "007" keeps its zeros and "=1+1" does not become a
                // formula.
                if (keepsAsText(text))
                    text.prepend(u'\'');
                ws->setValue(r + 3, k + 1, text);
            } else if (text.startsWith(u'=')) {
                // setText stores the characters as they are, whereas setValue interprets its input
                // and could take a leading equals sign for a formula.
                ws->setText(r + 3, k + 1, text);
            } else {
                ws->setValue(r + 3, k + 1, text);
            }
        }
    }
    // Last row of the font block: the last record for now, moved down to the footer row if one is
    // written.
    int lastRow = n + 2;
    // Without a visible column cols[0] below would be out of range, so the footer depends on c as
    // well as on Psum.
    if (Psum != QLatin1String("No") && c > 0) {
        const int footer = n + 3;
        lastRow = footer;
        // A Boolean first column gives the count to column 2, but only if there is a second
        // column. A lone tick column keeps the count in column 1.
        const int countCol = View->column(cols[0]).valueType == QLatin1String("Boolean") && c > 1 ? 2 : 1;
        const QString L = TPublicFUNC::ExcelChr(countCol);
        // COUNTA and COUNTBLANK together count filled and blank cells, which gives the number of
        // records even where codes are missing. With no records the range would run from row 3
        // back to row 2 and take in the footer cell itself, so a plain 0 is written instead.
        if (n > 0)
            ws->setFormula(footer, countCol, QStringLiteral("=COUNTA(%1%2:%1%3) + COUNTBLANK(%1%2:%1%3)").arg(L).arg(3).arg(n + 2));
        else
            ws->setNumber(footer, countCol, 0);
        ws->format(TCellRange{footer, countCol, footer, countCol}, grouped);
        // Runs after the count on purpose: if the first column is "Float", its sum overwrites the
        // count formula in the same cell.
        for (int k = 0; k < c; ++k) {
            if (View->column(cols[k]).valueType != QLatin1String("Float"))
                continue;
            const QString Lk = TPublicFUNC::ExcelChr(k + 1);
            if (n > 0)
                ws->setFormula(footer, k + 1, QStringLiteral("=SUM(%1%2:%1%3)").arg(Lk).arg(3).arg(n + 2));
            else
                ws->setNumber(footer, k + 1, 0);
            ws->format(TCellRange{footer, k + 1, footer, k + 1}, grouped);
        }
    }
    if (c > 0) {
        TCellFormat font;
        font.fontName = QStringLiteral("굴림체");
        font.fontSize = 9;
        // An empty grid without a footer has lastRow 2, so there is no block to format and the
        // captions in row 2 keep their font.
        if (lastRow >= 3)
            ws->format(TCellRange{3, 1, lastRow, c}, font);
        // The widths must be fitted before the title is written below, or a long title in A1 would
        // widen the first column.
        ws->autoFitColumns(1, c);
    }
    ws->setText(1, 1, Title);
    return book;
}

// Builds the reference with gridDownAsTyped and the workbook with GridDownWorkbook from the same
// grid, then compares them twice: cell by cell in memory, and again as dumps of the saved files.
TEST(ExcelGridDown, TypedFillGivesTheWorkbookTheTypedTextsGave)
{
    // The field name doubles as the caption. The type can be overridden, as for the "Integer"
    // column, which takes the path of non-text values but gets no sum in the footer.
    auto floatAs = [](const QString &field, const QString &format, const QString &type = QStringLiteral("Float")) {
        TGridColumn c = TGridColumn::number(field, field, format);
        c.valueType = type;
        return c;
    };
    // A value type that is neither "String", "Float" nor "Boolean", so the column is filled from
    // its display text and has no footer figure.
    TGridColumn other = TGridColumn::text("dt", "일자");
    other.valueType = QStringLiteral("Date");
    const QList<TGridColumn> columns{
        TGridColumn::tick(),
        TGridColumn::text("code", "코드"),
        floatAs("won", "#,##0"),
        floatAs("dec", "#,##0.00"),
        floatAs("noneg", "###,###;"),
        floatAs("nozero", "#,##0;;"),
        floatAs("pad", "0000"),
        floatAs("padgroup", "0,000"),
        floatAs("bare", ""),
        floatAs("unit", "#,##0원"),
        floatAs("int", "#,##0", QStringLiteral("Integer")),
        other,
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QVariant null;
    // One list per column, in the same order as columns above, so the two must be changed
    // together. The lists go for the edges of each format: negative and zero values, halves to be
    // rounded, NaN, nulls, numbers beyond 32 bits, and a word in a number column.
    const std::vector<QVariantList> byColumn{
        {true, false, null},
        {"007", "12", "-3", "", "a\r\nb", "2147483648", "=1+1", "+5", null, "1.5", "가나다라마바사"},
        {1234.0, -1234.0, 0.0, 999.0, 1234.56, 1e15, nan, null, 12345678901234.0, -0.0, 1234567.0, "abc"},
        {1234.0, 0.005, 1234567.891, -5.0, 0.0, 1000.5},
        {-5.0, 5.0, 0.0, 1000.0, 1234567.0},
        {0.0, 7.0, -7.0, 0.4},
        {12.0, 12345.0, -3.0},
        {12.0, 5.0, 123456.0},
        {1e20, 123.0, 0.1 + 0.2, -0.5, 1234.0},
        {1234.0, 0.0, -5.0},
        {5000, 12, -70000},
        {QDate(2024, 3, 5), null, QDate(1899, 12, 31)},
    };
    int rows = 0;
    for (const QVariantList &c : byColumn)
        rows = std::max(rows, int(c.size()));
    std::vector<TGridRow> data;
    // Turns the column lists into records. The longest list has 12 values, so there are 12
    // records, and shorter lists are filled up with null values.
    for (int r = 0; r < rows; ++r) {
        TGridRow row;
        for (const QVariantList &c : byColumn)
            row << (r < c.size() ? c[r] : QVariant());
        data.push_back(row);
    }
    // Covers the sheet with its footer and without it. The grid is rebuilt for both runs.
    for (const QString &psum : {QString(), QStringLiteral("No")}) {
        SCOPED_TRACE(psum.toStdString());
        TGridView grid;
        grid.setColumns(columns);
        grid.setRows(data);
        const auto before = gridDownAsTyped(&grid, QStringLiteral("목록"), psum);
        const auto after = TPublicFUNC::GridDownWorkbook(&grid, QStringLiteral("목록"), psum);
        const TWorksheet *a = before->activeSheet();
        const TWorksheet *b = after->activeSheet();
        // The loops below take their bounds from the reference, so a differing size must stop the
        // test here or surplus rows and columns would go unnoticed.
        ASSERT_EQ(b->lastRow(), a->lastRow());
        ASSERT_EQ(b->lastColumn(), a->lastColumn());
        for (int r = 1; r <= a->lastRow(); ++r)
            for (int c = 1; c <= a->lastColumn(); ++c) {
                SCOPED_TRACE(excelCellAddress(r, c).toStdString());
                const TCell x = a->cell(r, c), y = b->cell(r, c);
                EXPECT_EQ(int(y.type), int(x.type));
                EXPECT_EQ(y.text, x.text);
                // The reference may hold just the formula, so its figure is computed with
                // formulaResult, while the export has to carry the stored result itself.
                if (x.type == TCellType::Formula) {
                    // The footer's figure stored with it is what its formula computes from the sheet.
                    ASSERT_TRUE(y.cached);
                    ASSERT_TRUE(a->formulaResult(r, c).has_value());
                    EXPECT_EQ(y.number, *a->formulaResult(r, c));
                } else {
                    // NaN never equals itself, so it is mapped to -1 on both sides to let two NaN
                    // cells compare as equal.
                    EXPECT_EQ(std::isnan(y.number) ? -1.0 : y.number, std::isnan(x.number) ? -1.0 : x.number);
                }
                // The style number of a cell is looked up in its own workbook, so the styles are
                // compared by key and not by number.
                EXPECT_EQ(after->style(y.style).key(), before->style(x.style).key());
            }
        for (int c = 1; c <= a->lastColumn(); ++c)
            EXPECT_DOUBLE_EQ(b->columnWidth(c), a->columnWidth(c)) << c;
        // And in the files, as another program reads them.
        QTemporaryDir dir;
        ASSERT_TRUE(before->saveAs(dir.filePath("before.xlsx")));
        ASSERT_TRUE(after->saveAs(dir.filePath("after.xlsx")));
        const QJsonObject x = ExcelTestPython::dump(dir.filePath("before.xlsx"));
        const QJsonObject y = ExcelTestPython::dump(dir.filePath("after.xlsx"));
        EXPECT_EQ(y.value("cells"), x.value("cells"));
        EXPECT_EQ(y.value("widths"), x.value("widths"));
        // C5 is the third record of the "won" column, the value 0.0. A zero must arrive as a
        // number cell.
        EXPECT_EQ(cell(y, "Sheet1", "C5").value("type").toString(), "n");
    }
}

// A reader that does not recalculate (openpyxl's stored values, a spreadsheet program set
// not to recalculate on load) sees the footer the grid shows: the record count and each
// sum, not 0.
TEST(ExcelGridDown, FooterStoresTheGridsFigures)
{
    TGridView grid;
    TGridColumn amt = floatColumn("amt", "금액"), vat = floatColumn("vat", "부가세"), tot = floatColumn("tot", "합계");
    // Goes through pointers so that the footer setting reaches the columns themselves and not
    // copies of them. The sums make footerValue comparable with the stored figures later on.
    for (TGridColumn *c : {&amt, &vat, &tot})
        c->footer = TGridSummary::Sum;
    TGridColumn code = TGridColumn::text("code", "계약번호");
    code.footer = TGridSummary::Count;
    grid.setColumns({TGridColumn::tick(), code, amt, vat, tot});
    // The third record has an empty code and no amount. It still counts, giving 3, and adds
    // nothing to the sums, for example 1500000 + 2000000 = 3500000.
    grid.setRows({{false, QStringLiteral("2024030001"), 1500000.0, 150000.0, 1650000.0},
                  {true, QStringLiteral("2024030002"), 2000000.0, 200000.0, 2200000.0},
                  {false, QString(), QVariant(), 0.0, 0.0}});
    auto book = TPublicFUNC::GridDownWorkbook(&grid, QStringLiteral("버스광고 계약현황"), QString());
    QTemporaryDir dir;
    const QString file = dir.filePath("footer.xlsx");
    ASSERT_TRUE(book->saveAs(file));
    // The script loads the file twice because openpyxl gives either the stored results, with
    // data_only, or the formula texts. Row 6 is the footer below three records.
    const QJsonObject o = ExcelTestPython::runJson(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).active
f = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"values": [ws.cell(6, c).value for c in range(1, 6)], "formulas": [f.cell(6, c).value for c in range(1, 6)]}))
)PY"), {file});
    const QJsonArray values = o["values"].toArray(), formulas = o["formulas"].toArray();
    ASSERT_EQ(values.size(), 5);
    EXPECT_TRUE(values[0].isNull());
    EXPECT_EQ(formulas[1].toString(), "=COUNTA(B3:B5) + COUNTBLANK(B3:B5)");
    EXPECT_EQ(values[1].toDouble(), 3);
    // k is the grid column and the zero-based position in the row, so k = 2 must have the formula
    // =SUM(C3:C5).
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(formulas[k].toString(), QStringLiteral("=SUM(%1:%2)").arg(excelCellAddress(3, k + 1), excelCellAddress(5, k + 1)));
        EXPECT_EQ(values[k].toDouble(), grid.footerValue(k).toDouble()) << k;
    }
    EXPECT_EQ(values[2].toDouble(), 3500000);
    EXPECT_EQ(values[3].toDouble(), 350000);
    EXPECT_EQ(values[4].toDouble(), 3850000);

    // An empty grid stores plain zeros.
    grid.setRows({});
    auto empty = TPublicFUNC::GridDownWorkbook(&grid, QStringLiteral("버스광고 계약현황"), QString());
    // Without records the footer moves up to row 3, and column 3 is the first amount. The cell has
    // to be a number there, not a formula.
    EXPECT_EQ(int(empty->activeSheet()->cell(3, 3).type), int(TCellType::Number));
    EXPECT_EQ(empty->activeSheet()->cell(3, 3).number, 0);
}

TEST(ExcelGridDown, ColumnsFitTheDataNotTheTitle)
{
    TGridView grid;
    grid.setColumns({TGridColumn::text("code", "코드"), TGridColumn::text("name", "거래처명")});
    grid.setRows({{QStringLiteral("A0001"), QStringLiteral("가나다라마바사아자차")}});
    // The title is much longer than the code "A0001", so the limit of 10 on column A holds only if
    // the title is ignored when fitting. The ten Hangul syllables must still make column B clearly
    // wider.
    auto book = TPublicFUNC::GridDownWorkbook(&grid, QStringLiteral("아주 긴 제목이 A1 칸에 들어갑니다"), "");
    const TWorksheet *ws = book->activeSheet();
    EXPECT_LT(ws->columnWidth(1), 10);
    EXPECT_GT(ws->columnWidth(2), ws->columnWidth(1) * 1.5);
}

TEST(ExcelGridDown, FailureShowsOneMessageAndLeavesTheGridUsable)
{
    TestMessages::install();
    TestMessages::clear();
    // The null grid forces the failure. One message has to appear and the progress window must be
    // closed on this path too.
    TPublicFUNC::Excel_GridDown(nullptr, QStringLiteral("목록"), "");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith(
        TfrmRs::lineBreaks(TPublicFUNC::gridDownFailureText()).left(10)))
        << TestMessages::all()[0].text.toStdString();
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

TEST(ExcelGridDownDev, ColumnsFormattedByTypeAndGroupsWidenTheBlock)
{
    TestMessages::install();
    TestMessages::clear();
    TGridView grid;
    grid.setColumns({TGridColumn::text("team", "팀"), TGridColumn::text("code", "코드"), floatColumn("amt", "금액")});
    grid.setRows({{QStringLiteral("영업1팀"), QStringLiteral("007"), 1234.0},
                  {QStringLiteral("영업1팀"), QStringLiteral("008"), 10.0},
                  {QStringLiteral("영업2팀"), QStringLiteral("009"), 5.0}});
    // Groups the records by team, so the team names have to show up in the group rows of the
    // sheet.
    grid.setGroupColumns({0});
    TPublicFUNC::Excel_GridDownDev(&grid, &grid, 7);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("|").toStdString();
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QJsonObject d = ExcelTestPython::dump(file);
    // Values keep their own types: the code stays text with its zeros, amounts are numbers.
    bool sawCode = false, sawAmount = false, sawGroup = false;
    const QJsonObject cells = d.value("cells").toObject();
    // Grouping shifts rows and columns, so the cells are searched by value instead of by fixed
    // address.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        if (c.value("value") == QJsonValue("007"))
            sawCode = c.value("type") == QJsonValue("s") && c.value("halign") == QJsonValue("left");
        // The flag takes the result of the whole check, so an amount found with the wrong type,
        // format or alignment leaves it false, just as a missing one does. The value is compared
        // as a number, which a text "1,234" would not match.
        if (c.value("value") == QJsonValue(1234))
            sawAmount = c.value("type") == QJsonValue("n") && c.value("format") == QJsonValue("#,##0")
                        && c.value("halign") == QJsonValue("right") && c.value("valign") == QJsonValue("center");
        if (c.value("value").toString().contains(QStringLiteral("영업2팀")))
            sawGroup = true;
    }
    EXPECT_TRUE(sawCode);
    EXPECT_TRUE(sawAmount);
    EXPECT_TRUE(sawGroup);
    TExcelFiles::removeOwnFile(file);
}

TEST(ExcelChr, LettersOfColumnNumbers)
{
    // Most cases lie where a letter rolls over. There is no digit for zero in this numbering: 52
    // is 1 * 26 + 26 and so AZ, 53 is 2 * 26 + 1 and so BA, and 702 is 26 * 26 + 26, the last name
    // with two letters.
    const std::vector<std::pair<int, QString>> cases{{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"},
                                                     {53, "BA"}, {208, "GZ"}, {702, "ZZ"}};
    for (const auto &[n, letters] : cases)
        EXPECT_EQ(TPublicFUNC::ExcelChr(n), letters) << n;
}

TEST(ExcelReaderCheck, ReaderIsAlwaysThereWithoutDownload)
{
    EXPECT_TRUE(TPublicFUNC::Set_OLEDBEngin_Down());
    EXPECT_EQ(TFmRuning::current(), nullptr); // no window of its own
    // With a progress window already open the call must use it and move it to 90, while the call
    // above ran without one and must not leave one behind.
    TFmRuning *run = TFmRuning::open();
    EXPECT_TRUE(TPublicFUNC::Set_OLEDBEngin_Down());
    EXPECT_EQ(run->progress(), 90);
    run->close();
}

// ---------------------------------------------------------------- data sets

class ExcelDownTest : public DbTest
{
protected:
    // The export leaves its results in PublicVar, which is shared by the tests. ExcelApp is
    // emptied so that a workbook from an earlier test cannot pass for the result of this one.
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::install();
        TestMessages::clear();
        PublicVar().ExcelApp.reset();
    }
    // ExcelQuery points to a query that is local to the test body and already destroyed at this
    // point, so the pointer is cleared before the base class tears down.
    void TearDown() override
    {
        PublicVar().ExcelQuery = nullptr;
        PublicVar().ExcelApp.reset();
        DbTest::TearDown();
    }
    // RDB$DATABASE is Firebird's system table with a single row, so the query yields one record in
    // which field Fn holds n. A count of 3 gives F1 = 1, F2 = 2, F3 = 3, and a where clause that
    // is false leaves the fields without a record.
    static QString fieldsSql(int count, const QString &where = QString())
    {
        QStringList fields;
        for (int i = 1; i <= count; ++i)
            fields << QStringLiteral("CAST(%1 AS DOUBLE PRECISION) AS F%1").arg(i);
        return QStringLiteral("SELECT %1 FROM RDB$DATABASE %2").arg(fields.join(", "), where);
    }
};

TEST_F(ExcelDownTest, CaptionRowLastCellByFieldCount)
{
    const std::vector<std::pair<int, QString>> cases{{3, "C"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {208, "GZ"}};
    for (const auto &[count, letters] : cases) {
        SCOPED_TRACE(count);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBCorvane")));
        ASSERT_TRUE(q.exec(fieldsSql(count)));
        PublicVar().ExcelQuery = &q;
        TPublicFUNC::Excel_Down();
        ASSERT_TRUE(PublicVar().ExcelDownOK);
        // The captions stand in row 3, so 27 fields end in AA3. ExcelRow comes out as the number
        // of records plus one: 2 here, 1 for an empty set and 4 for three records.
        EXPECT_EQ(PublicVar().ExcelLastCol, letters);
        EXPECT_EQ(PublicVar().ExcelLastHeadCell, letters + "3");
        EXPECT_EQ(PublicVar().ExcelRow, 2);
        const TWorksheet *ws = PublicVar().ExcelApp->activeSheet();
        EXPECT_EQ(ws->cell(3, count).text.toUpper(), QStringLiteral("F%1").arg(count));
        // Each field's value is its own number, so a field written to the wrong column would show.
        EXPECT_EQ(ws->cell(4, count).number, count);
        EXPECT_EQ(ws->lastColumn(), count);
    }
}

TEST_F(ExcelDownTest, EmptyDataSetWritesOnlyTheCaptions)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBCorvane")));
    // The false condition still gives a result set with three known fields, so there are captions
    // to write but no row after them.
    ASSERT_TRUE(q.exec(fieldsSql(3, QStringLiteral("WHERE 1 = 0"))));
    PublicVar().ExcelQuery = &q;
    TPublicFUNC::Excel_Down();
    EXPECT_TRUE(PublicVar().ExcelDownOK);
    EXPECT_EQ(PublicVar().ExcelRow, 1);
    EXPECT_EQ(PublicVar().ExcelApp->activeSheet()->lastRow(), 3);
}

TEST_F(ExcelDownTest, ValuesKeepTheirTypesAndCallerGoesOnWriting)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBCorvane")));
    // The three records go to rows 4 to 6. The code column mixes "0123", "123" and "00", of which
    // only the second may become a number, so the type is decided per value and not per field.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT CAST('0123' AS VARCHAR(10)) AS CODE, CAST(1234567.5 AS DOUBLE PRECISION) AS AMT, "
        "CAST('2024-03-05' AS DATE) AS DT, CAST('=1+1' AS VARCHAR(10)) AS FX FROM RDB$DATABASE "
        "UNION ALL SELECT '123', 10, NULL, '가나' FROM RDB$DATABASE "
        "UNION ALL SELECT '00', NULL, NULL, NULL FROM RDB$DATABASE")));
    PublicVar().ExcelQuery = &q;
    TPublicFUNC::Excel_Down();
    ASSERT_TRUE(PublicVar().ExcelDownOK);
    EXPECT_EQ(PublicVar().ExcelRow, 4);
    // The caller's part: a title, then it shows or saves the workbook.
    auto book = PublicVar().ExcelApp;
    // The export starts at row 3, which leaves A1 free for the caller's title.
    book->activeSheet()->setText(1, 1, QStringLiteral("브랜드 현황"));
    QTemporaryDir dir;
    const QString file = dir.filePath("down.xlsx");
    ASSERT_TRUE(book->saveAs(file));
    const QJsonObject d = ExcelTestPython::dump(file);
    EXPECT_EQ(cell(d, "Sheet1", "A1").value("value").toString(), "브랜드 현황");
    EXPECT_EQ(cell(d, "Sheet1", "A3").value("value").toString().toUpper(), "CODE");
    EXPECT_EQ(cell(d, "Sheet1", "A4").value("value").toString(), "0123");
    EXPECT_EQ(cell(d, "Sheet1", "A4").value("type").toString(), "s");
    EXPECT_EQ(cell(d, "Sheet1", "A5").value("type").toString(), "n");
    EXPECT_DOUBLE_EQ(cell(d, "Sheet1", "A5").value("value").toDouble(), 123);
    EXPECT_EQ(cell(d, "Sheet1", "A6").value("value").toString(), "00");
    EXPECT_EQ(cell(d, "Sheet1", "A4").value("halign").toString(), "left");
    EXPECT_DOUBLE_EQ(cell(d, "Sheet1", "B4").value("value").toDouble(), 1234567.5);
    EXPECT_EQ(cell(d, "Sheet1", "B4").value("format").toString(), "#,##0");
    EXPECT_EQ(cell(d, "Sheet1", "C4").value("value").toString(), "2024-03-05T00:00:00");
    EXPECT_EQ(cell(d, "Sheet1", "D4").value("type").toString(), "s"); // data is never a formula
    EXPECT_EQ(cell(d, "Sheet1", "D4").value("value").toString(), "=1+1");
}

TEST_F(ExcelDownTest, TextFieldsBecomeNumbersOnlyWhenTheyShowTheSameText)
{
    struct Case {
        const char *text;
        TCellType type;
        double number;
        const char *shown = nullptr; // the cell's text when it is not the field's
    };
    // A text turns into a number if the number would be shown with the same characters: "-12.5"
    // does, "12.50" would come back as 12.5 and stays text. A date in full ISO form becomes a day
    // count from 1899-12-30, so "2024-03-05" is 45356, while "2024-3-5" stays text.
    const std::vector<Case> cases{
        {"123", TCellType::Number, 123},
        {"'10100", TCellType::Text, 0, "10100"}, // an apostrophe keeps the rest as text
        {"'", TCellType::Empty, 0, ""},
        {"-12.5", TCellType::Number, -12.5},
        {"123456789012345", TCellType::Number, 123456789012345.0},
        {"1002345678901234", TCellType::Text, 0}, // sixteen digits: the last would be lost
        {"12.50", TCellType::Text, 0},
        {"0012", TCellType::Text, 0},
        {"0", TCellType::Text, 0},
        {"1e5", TCellType::Text, 0},
        {"TRUE", TCellType::Text, 0},
        {"12%", TCellType::Text, 0},
        {"1,000", TCellType::Text, 0},
        {"+5", TCellType::Text, 0},
        {" 7", TCellType::Text, 0},
        {"5.", TCellType::Text, 0},
        {"-", TCellType::Text, 0},
        {"2024-3-5", TCellType::Text, 0},
        {"2024-03-05", TCellType::Number, double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5)))},
    };
    QStringList selects;
    // Every select carries its index as N because UNION ALL promises no order, and the sort on
    // column 1 restores it. The case's text is inserted by the last arg call, so the percent sign
    // of "12%" is not taken for a placeholder. Apostrophes are doubled for the SQL literal.
    for (size_t i = 0; i < cases.size(); ++i)
        selects << QStringLiteral("SELECT %1 AS N, CAST('%2' AS VARCHAR(30)) AS V FROM RDB$DATABASE")
                       .arg(i)
                       .arg(QString::fromLatin1(cases[i].text).replace(QLatin1Char('\''), QStringLiteral("''")));
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBCorvane")));
    ASSERT_TRUE(q.exec(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1")));
    PublicVar().ExcelQuery = &q;
    TPublicFUNC::Excel_Down();
    ASSERT_TRUE(PublicVar().ExcelDownOK);
    const TWorksheet *ws = PublicVar().ExcelApp->activeSheet();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        // Records start at row 4 and the text is the second field, after N, so case i is found in
        // row i + 4, column 2.
        const TCell c = ws->cell(int(i) + 4, 2);
        EXPECT_EQ(int(c.type), int(cases[i].type));
        if (c.type == TCellType::Number)
            EXPECT_DOUBLE_EQ(c.number, cases[i].number);
        else
            EXPECT_EQ(c.text, QString::fromLatin1(cases[i].shown ? cases[i].shown : cases[i].text));
    }
}

TEST(ExcelGridDown, TextsCutToTheCellLimitAreToldAfterTheExport)
{
    TestMessages::install();
    TestMessages::clear();
    TGridView grid;
    grid.setColumns({TGridColumn::text("memo", "비고")});
    // The first text is longer than kMaxCellText and the second is short. The export must still
    // write the file, cut only the first, and name its cell A3 in a single message.
    grid.setRows({{QString(40000, u'가')}, {QStringLiteral("짧음")}});
    TPublicFUNC::Excel_GridDown(&grid, QStringLiteral("목록"), "No");
    ASSERT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join("|").toStdString();
    EXPECT_TRUE(TestMessages::all()[0].text.contains(QStringLiteral("Sheet1!A3"))) << TestMessages::all()[0].text.toStdString();
    const QString file = TExcelFiles::lastOpenedFile();
    const QJsonObject d = ExcelTestPython::dump(file);
    EXPECT_EQ(cell(d, "Sheet1", "A3").value("value").toString().size(), TWorkbook::kMaxCellText);
    EXPECT_EQ(cell(d, "Sheet1", "A4").value("value").toString(), "짧음");
    TExcelFiles::removeOwnFile(file);
}

TEST_F(ExcelDownTest, QueryNotOpenFailsWithTheMessage)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("DBCorvane")));
    // The query was never executed, so there is no result set to read. The export has to report
    // this through ExcelDownOK, a message and an empty ExcelApp.
    PublicVar().ExcelQuery = &q;
    TPublicFUNC::Excel_Down();
    EXPECT_FALSE(PublicVar().ExcelDownOK);
    EXPECT_FALSE(PublicVar().ExcelApp);
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("Excel Down 실패")));
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

TEST(ExcelDownSave, EachCallWritesItsOwnFileAndRemovesOnlyItsPrevious)
{
    TestMessages::install();
    TestMessages::clear();
    const QString folder = TExcelFiles::privateFolder();
    // A file the export did not create, placed in its folder to show that the second call deletes
    // the first export and nothing else.
    const QString foreign = QDir(folder).filePath(QStringLiteral("다른파일.xlsx"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    TGridView grid;
    grid.setColumns({TGridColumn::text("code", "코드"), floatColumn("amt", "금액")});
    grid.setRows({{QStringLiteral("0012"), 5.0}});
    TPublicFUNC::Excel_Down_Save(&grid, QStringLiteral("전파 데이터 현황"));
    const QString first = TExcelFiles::lastOpenedFile();
    TPublicFUNC::Excel_Down_Save(&grid, QStringLiteral("브랜드 현황"));
    const QString second = TExcelFiles::lastOpenedFile();
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("|").toStdString();
    // The second call must have removed the file of the first, even though their titles differ.
    EXPECT_FALSE(QFile::exists(first));
    ASSERT_TRUE(QFile::exists(second));
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith(QStringLiteral("브랜드 현황")));
    EXPECT_TRUE(QFile::exists(foreign)); // the folder is never emptied
    const QJsonObject d = ExcelTestPython::dump(second);
    // This export writes no title row: the captions are in row 1 and the records start in row 2,
    // unlike Excel_GridDown.
    EXPECT_EQ(cell(d, "Sheet1", "A1").value("value").toString(), "코드");
    EXPECT_EQ(cell(d, "Sheet1", "A2").value("value").toString(), "0012");
    EXPECT_DOUBLE_EQ(cell(d, "Sheet1", "B2").value("value").toDouble(), 5);
    QFile::remove(foreign);
    TExcelFiles::removeOwnFile(second);
}

} // namespace
