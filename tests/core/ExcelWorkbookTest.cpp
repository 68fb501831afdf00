// The workbook writer, read back by openpyxl: what typed text becomes, formats, merges,
// widths, pictures, and the private temporary files of "show".

#include "ExcelTestPython.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/FormulaValue.h"
#include "core/excel/Workbook.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <optional>

using ExcelTestPython::cell;

namespace {

// Builds workbooks with the writer, saves them and has openpyxl or the raw package report what
// arrived, so the writer is not judged by its own reader. The typed-text cases share one workbook:
// it is saved and dumped once for the suite, and each case looks up its own row. The remaining
// tests build their own books and cover layout, pictures, limits, failed saves and the temporary
// files that show() leaves. The last one compares computed formula results with expected figures
// in memory and then in a saved file.
struct TypedCase {
    // Serves as the suffix of the test's name and as the key by which a case finds its row, so it
    // must be unique and made of letters, digits or underscores.
    const char *name;
    QString typed;
    QString type;   // openpyxl data type: s, n, f, b, d; "" for an empty cell
    // A number is compared as a double, other kinds exactly. Dates are given as the ISO text that
    // the dump makes of them.
    QJsonValue value;
    QString format; // expected number format, empty = not checked
};

// The test framework finds this by its signature and prints the case's name in messages; without
// it the struct would appear as raw bytes.
void PrintTo(const TypedCase &c, std::ostream *os) { *os << c.name; }

// The position in the list decides the row in the shared workbook. Setup, test and instantiation
// each call this, so it has to return the same list in the same order.
std::vector<TypedCase> typedCases()
{
    // Commas count as grouping only in threes, so "1,234,567" is a number with the format #,##0
    // while "1,23" stays text. "12%" is stored as 0.12 with the format 0%. A lone apostrophe
    // leaves nothing after the mark and so gives an empty cell, whereas a lone equals sign has no
    // formula behind it and is text.
    return {
        {"ApostropheKeepsLeadingZeros", "'007", "s", "007", ""},
        {"WholeNumber", "12", "n", 12, "General"},
        {"NegativeNumber", "-3", "n", -3, ""},
        {"Decimal", "1.5", "n", 1.5, ""},
        {"GroupedThousands", "1,234,567", "n", 1234567, "#,##0"},
        {"WronglyGroupedStaysText", "1,23", "s", "1,23", ""},
        {"Percent", "12%", "n", 0.12, "0%"},
        {"Exponent", "1e3", "n", 1000, ""},
        {"Formula", "=SUM(A1:A2)", "f", "=SUM(A1:A2)", ""},
        {"Date", "2024-03-05", "d", "2024-03-05T00:00:00", "yyyy-mm-dd"},
        {"Truth", "TRUE", "b", true, ""},
        {"MixedText", "12a", "s", "12a", ""},
        {"Korean", "광고주", "s", "광고주", ""},
        {"LoneApostropheIsEmpty", "'", "", QJsonValue(), ""},
        {"LineBreakKept", "a\nb", "s", "a\nb", ""},
        {"LoneEqualsIsText", "=", "s", "=", ""},
    };
}

// One test is run for each case, but the workbook and its dump are static and shared by them.
class ExcelTypedValueTest : public ::testing::TestWithParam<TypedCase>
{
public:
    // Runs once before the first case, so Python starts once here and not for each of the cases.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        TWorkbook book;
        const auto cases = typedCases();
        // Case i goes into row i + 1 of column A; the test computes its address in the same way.
        for (size_t i = 0; i < cases.size(); ++i)
            book.activeSheet()->setValue(int(i) + 1, 1, cases[i].typed);
        const QString file = s_dir->filePath(QStringLiteral("typed.xlsx"));
        QString error;
        ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
        // The dump is returned by value and kept on the heap until the suite ends.
        s_dump = new QJsonObject(ExcelTestPython::dump(file));
    }
    static void TearDownTestSuite()
    {
        delete s_dump;
        delete s_dir;
    }
    static QTemporaryDir *s_dir;
    static QJsonObject *s_dump;
};
QTemporaryDir *ExcelTypedValueTest::s_dir = nullptr;
QJsonObject *ExcelTypedValueTest::s_dump = nullptr;

TEST_P(ExcelTypedValueTest, TypedTextBecomesWhatTheSpreadsheetMakesOfIt)
{
    const auto cases = typedCases();
    size_t index = 0;
    // The parameter does not know its position, so it is found again by name. The loop has no
    // bound of its own and relies on the parameter coming from this same list.
    while (QString::fromLatin1(cases[index].name) != QString::fromLatin1(GetParam().name))
        ++index;
    const TypedCase &c = GetParam();
    // For example, GroupedThousands has index 4 and is therefore read from A5.
    const QJsonObject got = cell(*s_dump, QStringLiteral("Sheet1"), excelCellAddress(int(index) + 1, 1));
    // An empty cell may be missing from the dump, which gives an undefined value, or be listed
    // with a null one. Both are accepted, and type and format are then not looked at.
    if (c.type.isEmpty()) {
        EXPECT_TRUE((got.value("value").isNull() || got.value("value").isUndefined())) << got.value("value").toVariant().toString().toStdString();
        return;
    }
    EXPECT_EQ(got.value("type").toString(), c.type);
    if (c.value.isDouble()) {
        EXPECT_DOUBLE_EQ(got.value("value").toDouble(), c.value.toDouble());
    } else {
        EXPECT_EQ(got.value("value"), c.value) << got.value("value").toVariant().toString().toStdString();
    }
    if (!c.format.isEmpty()) {
        EXPECT_EQ(got.value("format").toString(), c.format);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExcelTypedValueTest, ::testing::ValuesIn(typedCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ExcelWorkbook, FormatsMergesAndWidthsReachTheFile)
{
    QTemporaryDir dir;
    TWorkbook book;
    // A new workbook already has one sheet, and it is called Sheet1 in the dump.
    TWorksheet *ws = book.activeSheet();
    ws->setValue(1, 1, QStringLiteral("제목"));
    ws->setValue(2, 2, QStringLiteral("1234567"));
    TCellFormat f;
    f.numberFormat = QStringLiteral("#,##0");
    f.fontName = QStringLiteral("굴림체");
    f.fontSize = 9;
    f.bold = true;
    f.fontColor = QColor(0xFF, 0, 0);
    f.fillColor = QColor(0xE8, 0xF3, 0xDA);
    f.hAlign = THAlign::Right;
    f.vAlign = TVAlign::Center;
    f.border = true;
    ws->format(QStringLiteral("B2"), f);
    // parse returns an optional, which is dereferenced directly because the text is a constant
    // known to be a range.
    ws->merge(*TCellRange::parse(QStringLiteral("A1:C1")));
    ws->setColumnWidth(4, 20);
    // A whole column formatted after and before its cells are written.
    ws->setValue(3, 5, QStringLiteral("10"));
    TCellFormat money;
    money.numberFormat = QStringLiteral("#,##0");
    // Formatting column E must reach E3, which has its value already, and also E4, which is
    // written on the next line.
    ws->formatColumns(5, 5, money);
    ws->setValue(4, 5, QStringLiteral("20"));
    // A slash is not allowed in a sheet name. The sheet is expected in the file with an underscore
    // in its place.
    TWorksheet *second = book.addSheet(QStringLiteral("집계/1월"));
    second->setNumber(1, 1, 5);
    const QString file = dir.filePath(QStringLiteral("f.xlsx"));
    QString error;
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();

    const QJsonObject d = ExcelTestPython::dump(file);
    const QJsonObject b2 = cell(d, "Sheet1", "B2");
    EXPECT_EQ(b2.value("type").toString(), "n");
    EXPECT_EQ(b2.value("format").toString(), "#,##0");
    EXPECT_EQ(b2.value("font").toString(), "굴림체");
    EXPECT_DOUBLE_EQ(b2.value("size").toDouble(), 9);
    EXPECT_TRUE(b2.value("bold").toBool());
    EXPECT_EQ(b2.value("color").toString(), "FF0000");
    EXPECT_EQ(b2.value("fill").toString(), "E8F3DA");
    EXPECT_EQ(b2.value("halign").toString(), "right");
    EXPECT_EQ(b2.value("valign").toString(), "center");
    EXPECT_EQ(b2.value("border").toString(), "thin");
    EXPECT_EQ(d.value("merges").toObject().value("Sheet1").toArray(), QJsonArray{"A1:C1"});
    EXPECT_EQ(cell(d, "Sheet1", "A1").value("value").toString(), "제목");
    // The width in the file may differ a little from the one asked for, hence the tolerance of 0.8
    // of a character.
    EXPECT_NEAR(d.value("widths").toObject().value("Sheet1!D").toDouble(), 20, 0.8);
    EXPECT_EQ(cell(d, "Sheet1", "E3").value("format").toString(), "#,##0");
    EXPECT_EQ(cell(d, "Sheet1", "E4").value("format").toString(), "#,##0");
    EXPECT_EQ(d.value("sheets").toArray(), (QJsonArray{"Sheet1", "집계_1월"}));
}

TEST(ExcelWorkbook, AutoFitCountsKoreanCharactersAboutTwice)
{
    // Both texts have eight characters, so the difference in width comes from the script alone.
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    ws->setText(1, 1, QStringLiteral("abcdefgh"));
    ws->setText(1, 2, QStringLiteral("가나다라마바사아"));
    // Given as typed text, this becomes the number 1234567890 with a grouping format. Its width
    // must be that of the displayed text, ten digits and three commas, and not of the bare digits.
    ws->setValue(1, 3, QStringLiteral("1,234,567,890"));
    ws->setFormula(1, 4, QStringLiteral("=REPT(\"x\",100)"));
    ws->autoFitColumns(1, 4);
    EXPECT_GT(ws->columnWidth(1), 8);
    // One unit of each width is margin and is taken off before comparing. If column 1 were 9 wide,
    // column 2 would have to be 17.
    EXPECT_NEAR(ws->columnWidth(2) - 1, 2 * (ws->columnWidth(1) - 1), 0.01);
    EXPECT_GE(ws->columnWidth(3), 13); // the shown text "1,234,567,890"
    EXPECT_EQ(ws->columnWidth(4), 0);  // formulas have no known width
}

TEST(ExcelWorkbook, PicturesAreEmbedded)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    const QString bmp = dir.filePath(QStringLiteral("seal.bmp"));
    ASSERT_TRUE(logo.save(png));
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(bmp));
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    junk.open(QIODevice::WriteOnly);
    junk.write("not a picture");
    // Closed before it is used, so that the bytes are in the file when insertPicture reads it.
    junk.close();

    TWorkbook book;
    QString error;
    EXPECT_TRUE(book.activeSheet()->insertPicture(1, 1, png, 80, 40, &error));
    EXPECT_TRUE(book.activeSheet()->insertPicture(5, 3, bmp, 0, 0, &error)); // converted to PNG
    // The name ends in .png, but the content decides, and it is no picture.
    EXPECT_FALSE(book.activeSheet()->insertPicture(9, 1, junk.fileName(), 0, 0, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("그림"))) << error.toStdString();
    const QString file = dir.filePath(QStringLiteral("p.xlsx"));
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
    const QByteArray names = ExcelTestPython::run(QStringLiteral(
        "import sys, zipfile\nprint(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')))\n"),
        {file});
    // Exactly two media files: the refused one left nothing in the package, and the bitmap is
    // stored under a .png name.
    EXPECT_EQ(names.trimmed(), "['xl/media/image1.png', 'xl/media/image2.png']");
}

TEST(ExcelWorkbook, PicturesFromBytesAsTheDatabaseHoldsThem)
{
    // A photo read from a blob: JPEG and PNG bytes go in as they are, others as PNG, junk is refused.
    auto bytesOf = [](const char *format, Qt::GlobalColor colour) {
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(colour); // each its own picture: the writer stores equal pictures once
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        return out;
    };
    QTemporaryDir dir;
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    QString error;
    EXPECT_TRUE(ws->insertPicture(2, 2, bytesOf("JPEG", Qt::green), 60, 40, &error)) << error.toStdString();
    EXPECT_TRUE(ws->insertPicture(3, 2, bytesOf("PNG", Qt::red), 0, 0, &error));
    EXPECT_TRUE(ws->insertPicture(4, 2, bytesOf("BMP", Qt::blue), 0, 0, &error));
    EXPECT_FALSE(ws->insertPicture(5, 2, QByteArray("not a picture"), 0, 0, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("그림"))) << error.toStdString();
    // No bytes at all, as an empty database field would give, is refused just like junk.
    EXPECT_FALSE(ws->insertPicture(6, 2, QByteArray(), 0, 0, &error));
    // Five attempts and three pictures; a refused one is not counted.
    EXPECT_EQ(ws->pictureCount(), 3);
    const QString file = dir.filePath(QStringLiteral("b.xlsx"));
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
    const QByteArray names = ExcelTestPython::run(QStringLiteral(
        "import sys, zipfile\nprint(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')))\n"),
        {file});
    // The JPEG keeps its own format and extension, while the bitmap is the third entry and has
    // become a PNG. The numbers run on through both extensions.
    EXPECT_EQ(names.trimmed().toStdString(), "['xl/media/image1.jpeg', 'xl/media/image2.png', 'xl/media/image3.png']");
}

TEST(ExcelWorkbook, SaveToAnUnwritablePlaceFailsWithAMessage)
{
    TWorkbook book;
    book.activeSheet()->setText(1, 1, QStringLiteral("x"));
    QString error;
    // The saving creates no folders, so a missing parent folder is a failure with a message.
    // Either of two wordings is accepted below.
    EXPECT_FALSE(book.saveAs(QStringLiteral("/nonexistent-folder/x.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("저장하지 못했습니다")) || error.contains(QStringLiteral("만들 수 없습니다")))
        << error.toStdString();
}

TEST(ExcelWorkbook, NonFiniteNumbersAndOverlongTextsStillMakeAFileOthersRead)
{
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    const double inf = std::numeric_limits<double>::infinity();
    // A spreadsheet file has no number for NaN or infinity. Such cells are made empty, through
    // setNumber as well as setVariant, and the finite value in D1 shows that the rest of the row
    // is unaffected.
    ws->setNumber(1, 1, std::numeric_limits<double>::quiet_NaN());
    ws->setNumber(1, 2, inf);
    ws->setVariant(1, 3, -inf);
    ws->setNumber(1, 4, 5);
    // Cut at the limit, but never between the two halves of one character.
    const QString smile = QStringLiteral("\U0001F600");
    // The emoji takes two UTF-16 units, the first of them exactly at the limit. Cutting there
    // would leave half a character, so the whole of it goes and the text ends at kMaxCellText - 1
    // units.
    ws->setText(2, 2, QString(TWorkbook::kMaxCellText - 1, u'가') + smile + QStringLiteral("끝"));
    ws->setText(3, 1, QString(40000, u'a'));
    ws->setText(4, 1, QString(TWorkbook::kMaxCellText, u'b')); // exactly the limit is whole
    // The value is already dropped when it is set, before any saving.
    EXPECT_EQ(ws->cell(1, 1).type, TCellType::Empty);
    QTemporaryDir dir;
    const QString file = dir.filePath("limits.xlsx");
    QString error;
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
    // B2 and A3 were cut; A4 has exactly the permitted length and is not counted. The notice gives
    // the number of cells and names B2.
    EXPECT_TRUE(book.cutNotice().contains(QStringLiteral("2개 셀"))) << book.cutNotice().toStdString();
    EXPECT_TRUE(book.cutNotice().contains(QStringLiteral("Sheet1!B2"))) << book.cutNotice().toStdString();
    const QJsonObject d = ExcelTestPython::dump(file);
    for (const char *a : {"A1", "B1", "C1"})
        EXPECT_TRUE(cell(d, "Sheet1", a).value("value").isNull()) << a;
    EXPECT_DOUBLE_EQ(cell(d, "Sheet1", "D1").value("value").toDouble(), 5);
    EXPECT_EQ(cell(d, "Sheet1", "B2").value("value").toString(), QString(TWorkbook::kMaxCellText - 1, u'가'));
    EXPECT_EQ(cell(d, "Sheet1", "A3").value("value").toString().size(), TWorkbook::kMaxCellText);
    EXPECT_EQ(cell(d, "Sheet1", "A4").value("value").toString().size(), TWorkbook::kMaxCellText);

    // Both long texts are replaced by short ones. The notice describes the latest save, so it must
    // be empty after this one and not carry over the earlier cuts.
    ws->setText(3, 1, QStringLiteral("짧게"));
    ws->setText(2, 2, QStringLiteral("짧게"));
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
    EXPECT_TRUE(book.cutNotice().isEmpty());
}

TEST(ExcelWorkbook, SaveReplacesTheFileWholeOrLeavesItAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("out.xlsx");
    TWorkbook first;
    first.activeSheet()->setText(1, 1, QStringLiteral("첫째"));
    ASSERT_TRUE(first.saveAs(file));
    TWorkbook second;
    second.activeSheet()->setText(1, 1, QStringLiteral("둘째"));
    // Saving over an existing file is allowed and leaves the new content only.
    ASSERT_TRUE(second.saveAs(file));
    EXPECT_EQ(cell(ExcelTestPython::dump(file), "Sheet1", "A1").value("value").toString(), "둘째");
    // A place that cannot take the file (a folder of that name): a message, and nothing
    // of the attempt stays behind.
    const QString folder = dir.filePath("folder.xlsx");
    // The folder is given something inside, so it can neither be overwritten as a file nor be
    // removed as an empty folder.
    ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
    QString error;
    EXPECT_FALSE(second.saveAs(folder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("저장하지 못했습니다"))) << error.toStdString();
    // The message must speak of the file the user named, not of a temporary one with the ending
    // .part.
    EXPECT_FALSE(error.contains(QStringLiteral(".part"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
    // Hidden files are listed too, since a leftover of the failed attempt might be one. Folders
    // are left out, so only the file saved earlier remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.xlsx"});
}

TEST(ExcelWorkbook, ShowWritesItsOwnFileAndRemovesOnlyItsOwnUnchangedFiles)
{
    // Asserted first, because show() would otherwise hand its files to a desktop program.
    ASSERT_FALSE(TExcelFiles::desktopOpenEnabled()); // tests never start a program
    const QString folder = TExcelFiles::privateFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Workbooks may hold private data, so no permission bit for other users may be set on the
    // folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
    // Someone else's file in the folder is never touched.
    const QString foreign = QDir(folder).filePath(QStringLiteral("foreign.txt"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();

    TWorkbook book;
    book.activeSheet()->setText(1, 1, QStringLiteral("a"));
    // The title contains a path step. It must not lead out of the private folder: the file lies
    // directly in it, and its name starts with an underscore where the slash was.
    ASSERT_TRUE(book.show(QStringLiteral("../목록")));
    const QString first = book.shownFile();
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("_목록_"))) << first.toStdString();
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), QFileInfo(first).absoluteFilePath());
    // The second show clears away the first file, which nobody has changed, and uses a new name.
    ASSERT_TRUE(book.show(QStringLiteral("목록")));
    const QString second = book.shownFile();
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_TRUE(QFile::exists(foreign));

    // A file the user saved changes into is theirs: it stays.
    QFile s(second);
    // Appending changes the file after it was shown, as saving from a spreadsheet program would.
    // From then on it may no longer be cleaned up automatically.
    ASSERT_TRUE(s.open(QIODevice::Append));
    s.write("changed by the user");
    s.close();
    ASSERT_TRUE(book.show(QStringLiteral("목록")));
    EXPECT_TRUE(QFile::exists(second));
    // The folder alone does not make a file the program's own: this one was not written by show(),
    // so removal is refused.
    EXPECT_FALSE(TExcelFiles::removeOwnFile(foreign));
    EXPECT_TRUE(QFile::exists(foreign));
    // The private folder does not belong to a temporary directory of this test, so what was put
    // there is removed by hand. The changed file needs a plain remove, since it is kept by the
    // automatic cleaning.
    QFile::remove(foreign);
    QFile::remove(second);
    TExcelFiles::removeOwnFile(book.shownFile());
}

TEST(ExcelWorkbook, AddressesAndRanges)
{
    // The row comes first and the column second, the reverse of the order in the address.
    EXPECT_EQ(excelCellAddress(5, 3), "C5");
    // There are 26 columns with one letter and 676 with two, so 702 is ZZ and 703 the first with
    // three. Columns count from 1, and 0 gives an empty text.
    EXPECT_EQ(excelColumnLetters(703), "AAA");
    EXPECT_EQ(excelColumnLetters(0), "");
    // The corners are given bottom right first; parsing sorts them so that row1 and col1 are the
    // smaller ones.
    const auto r = TCellRange::parse(QStringLiteral("C10:A3"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->row1, 3);
    EXPECT_EQ(r->col1, 1);
    EXPECT_EQ(r->row2, 10);
    EXPECT_EQ(r->col2, 3);
    const auto whole = TCellRange::parse(QStringLiteral("C:C"));
    ASSERT_TRUE(whole);
    // A range of columns only covers all 1048576 rows of a sheet.
    EXPECT_EQ(whole->row2, 1048576);
    EXPECT_FALSE(TCellRange::parse(QStringLiteral("3C")));
    EXPECT_FALSE(TCellRange::parse(QStringLiteral("A1:B")));
    // The letters are well formed but lie far beyond XFD, column 16384, the last one there is. The
    // two before it fail on their form: digits ahead of letters, and a cell paired with a bare
    // column.
    EXPECT_FALSE(TCellRange::parse(QStringLiteral("ZZZZ1")));
}

} // namespace

namespace {

// Row heights, edge borders, stacked text, grid lines, margins, orientation and the
// picture's offset in its cell, as openpyxl and the drawing part of the file read them.
TEST(ExcelWorkbook, RowHeightsEdgesVerticalTextAndPageSetUpReachTheFile)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(png));

    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    ws->setText(4, 11, QStringLiteral("결 재"));
    TCellFormat vertical;
    vertical.vertical = true;
    ws->format(QStringLiteral("K4"), vertical);
    TCellFormat hair;
    hair.borderLeft = hair.borderRight = hair.borderTop = hair.borderBottom = true;
    hair.hairline = true;
    // The range is two by two, and M5 is checked as its far corner, so the format has to reach
    // every side of each cell and not just the outline's start.
    ws->format(QStringLiteral("L4:M5"), hair);
    TCellFormat top;
    top.borderTop = true;
    // Only the top edge is set; B7 in the middle of the range must have that edge and no others.
    ws->format(QStringLiteral("A7:C7"), top);
    ws->setRowHeight(3, 13.5);
    ws->setRowHeight(12, 3);
    ws->setGridlinesHidden(true);
    // Margins are given in points, and the file stores inches, 72 points each. So 30 arrives as
    // about 0.4167.
    ws->setMargins(30, 20, 35, -1);
    ws->setLandscape();
    QString error;
    // The last two arguments move the picture inside its cell, none to the right and three pixels
    // down.
    ASSERT_TRUE(ws->insertPicture(16, 10, png, 80, 37, &error, 0, 3)) << error.toStdString();
    const QString file = dir.filePath(QStringLiteral("s.xlsx"));
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();

    // openpyxl reports the cell and page settings, but the picture's anchor is taken directly from
    // the drawing's XML as pairs of element name and number.
    const QJsonObject got = ExcelTestPython::runJson(QStringLiteral(R"PY(
import sys, json, zipfile, re
import openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
b = lambda a: [ws[a].border.left.style, ws[a].border.right.style, ws[a].border.top.style, ws[a].border.bottom.style]
drawing = zipfile.ZipFile(sys.argv[1]).read("xl/drawings/drawing1.xml").decode()
frm = re.search(r"<xdr:from>(.*?)</xdr:from>", drawing).group(1)
print(json.dumps({
  "rotation": ws["K4"].alignment.textRotation, "hair": b("M5"), "top": b("B7"),
  "h3": ws.row_dimensions[3].height, "h12": ws.row_dimensions[12].height, "h4": ws.row_dimensions[4].height,
  "grid": ws.sheet_view.showGridLines, "orientation": ws.page_setup.orientation,
  "left": ws.page_margins.left, "right": ws.page_margins.right, "top_margin": ws.page_margins.top,
  "from": re.findall(r"<xdr:(col|colOff|row|rowOff)>(\d+)<", frm)}))
)PY"), {file});
    EXPECT_EQ(got["rotation"].toInt(), 255); // stacked, as the file stores it
    EXPECT_EQ(got["hair"].toArray(), QJsonArray({"hair", "hair", "hair", "hair"}));
    EXPECT_EQ(got["top"].toArray(), QJsonArray({QJsonValue(), QJsonValue(), "thin", QJsonValue()}));
    EXPECT_DOUBLE_EQ(got["h3"].toDouble(), 13.5);
    EXPECT_DOUBLE_EQ(got["h12"].toDouble(), 3);
    // Row 4 has content but was given no height, so none may be written for it.
    EXPECT_TRUE(got["h4"].isNull());
    EXPECT_FALSE(got["grid"].toBool());
    EXPECT_EQ(got["orientation"].toString(), "landscape");
    EXPECT_NEAR(got["left"].toDouble(), 30 / 72.0, 1e-6);
    EXPECT_NEAR(got["right"].toDouble(), 20 / 72.0, 1e-6);
    EXPECT_NEAR(got["top_margin"].toDouble(), 35 / 72.0, 1e-6);
    // Column J (index 9), row 16 (index 15), three pixels down (EMU: 9525 a pixel).
    const QJsonArray from = got["from"].toArray();
    // Asserted before the indexing below. Each entry is a pair, and [1] is its number.
    ASSERT_EQ(from.size(), 4);
    EXPECT_EQ(from[0].toArray()[1].toString(), "9");
    EXPECT_EQ(from[1].toArray()[1].toString(), "0");
    EXPECT_EQ(from[2].toArray()[1].toString(), "15");
    EXPECT_EQ(from[3].toArray()[1].toString(), "28575");
}

TEST(ExcelWorkbook, RichTextUnderlineCachedResultsAndDefaultHeightReachTheFile)
{
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    // Sets the height for rows without one of their own; row 2 gets its own on the next line and
    // must keep it.
    ws->setDefaultRowHeight(16.5);
    ws->setRowHeight(2, 30);
    TTextRun small{QStringLiteral("ESTIMATE/"), {}}, large{QStringLiteral("제작 견적서"), {}};
    small.font.fontSize = 16;
    large.font.fontSize = 20;
    large.font.bold = true;
    ws->setRichText(2, 1, {small, large});
    // The runs also form the cell's plain text, joined without anything between them.
    EXPECT_EQ(ws->cell(2, 1).text, QStringLiteral("ESTIMATE/제작 견적서"));
    ws->setRichText(3, 1, {small, large});
    ws->setText(3, 1, QStringLiteral("plain")); // a later value replaces the runs
    EXPECT_EQ(ws->richText(3, 1), nullptr);
    TCellFormat u;
    u.underline = true;
    ws->setText(4, 1, QStringLiteral("밑줄"));
    ws->format(QStringLiteral("A4"), u);
    ws->setNumber(5, 1, 2);
    // The result 6 is passed in along with the formula and is stored as given.
    ws->setFormula(5, 2, QStringLiteral("=A5*3"), 6);
    ws->setFormula(5, 3, QStringLiteral("=A5*4")); // no result given: computed from the sheet on saving
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("r.xlsx"));
    QString error;
    ASSERT_TRUE(book.saveAs(file, &error)) << error.toStdString();
    // The file is loaded twice, since openpyxl shows either the formulas or, with data_only, the
    // stored results. It calculates nothing itself, so the results must have been written by the
    // workbook. The runs come from the shared strings, as the cell value gives only the joined
    // text.
    const QJsonObject got = ExcelTestPython::runJson(QStringLiteral(R"PY(
import sys, json, zipfile, openpyxl
import xml.etree.ElementTree as ET
ws = openpyxl.load_workbook(sys.argv[1]).active
v = openpyxl.load_workbook(sys.argv[1], data_only=True).active
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
sst = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read("xl/sharedStrings.xml"))
runs = []
for si in sst.findall("m:si", ns):
    rs = si.findall("m:r", ns)
    if rs:
        for r in rs:
            sz = r.find("m:rPr/m:sz", ns)
            runs.append([r.find("m:t", ns).text, float(sz.get("val")) if sz is not None else None, r.find("m:rPr/m:b", ns) is not None])
print(json.dumps({"runs": runs, "a2": ws["A2"].value, "a3": str(ws["A3"].value), "u": ws["A4"].font.u, "b5": ws["B5"].value,
  "b5v": v["B5"].value, "c5v": v["C5"].value, "default": ws.sheet_format.defaultRowHeight, "h2": ws.row_dimensions[2].height}))
)PY"), {file});
    const QJsonArray runs = got["runs"].toArray();
    // Only the two runs of A2 may be there; those set for A3 were replaced by plain text before
    // saving.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].toArray()[0].toString(), "ESTIMATE/");
    EXPECT_DOUBLE_EQ(runs[0].toArray()[1].toDouble(), 16);
    EXPECT_EQ(runs[1].toArray()[0].toString(), QStringLiteral("제작 견적서"));
    EXPECT_TRUE(runs[1].toArray()[2].toBool());
    EXPECT_EQ(got["a2"].toString(), QStringLiteral("ESTIMATE/제작 견적서"));
    EXPECT_EQ(got["a3"].toString(), "plain");
    EXPECT_EQ(got["u"].toString(), "single");
    EXPECT_EQ(got["b5"].toString(), "=A5*3");
    EXPECT_DOUBLE_EQ(got["b5v"].toDouble(), 6);
    // A5 holds 2, and the workbook itself worked out 2 * 4 for the formula that had no result.
    EXPECT_DOUBLE_EQ(got["c5v"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(got["default"].toDouble(), 16.5);
    EXPECT_DOUBLE_EQ(got["h2"].toDouble(), 30);
}

} // namespace

// The value a workbook stores with a formula is the one a spreadsheet program computes: the
// formulas of the grid footers and the estimate and statement sheets over a small sheet of
// numbers, texts, a truth value, an empty cell and formulas, and the ones that have no value.
TEST(ExcelFormulaValue, FormulasComputeAsASpreadsheetDoes)
{
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    ws->setNumber(1, 1, 1500000); // A1
    ws->setNumber(2, 1, 2000000); // A2
    ws->setText(3, 1, QStringLiteral("abc")); // A3: a text in the column
    ws->setNumber(4, 1, 0.1);
    ws->setNumber(5, 1, 0.2);
    ws->setBool(6, 1, true);  // A6
    // A7 empty, A8 a text that reads as a number
    ws->setText(8, 1, QStringLiteral("12"));
    ws->setNumber(1, 2, 7000);  // B1
    ws->setNumber(2, 2, 13);    // B2
    // 7000 times 13 percent is 910. Formulas below that refer to B3 need this to be worked out
    // first.
    ws->setFormula(3, 2, QStringLiteral("=B1*B2%"));           // B3: 910, no result given
    // The given 1820 agrees with B3 * 2, so B4 + B3 is 2730 whether the stored or the computed
    // figure is used.
    ws->setFormula(4, 2, QStringLiteral("=B3*2"), 1820);       // B4: a given result
    // A cell that depends on itself must end without a value and not in endless recursion.
    ws->setFormula(5, 2, QStringLiteral("=B5+1"));             // B5: refers to itself
    ws->setNumber(1, 3, 3300); // C1
    ws->setNumber(2, 3, 500);  // C2
    // The unary minus binds tighter than the power, so =-A1^2 is positive, and powers run from
    // left to right: 2^3^2 is 8^2, 64. A8 counts as 12 in arithmetic but is passed over in a
    // range, so SUM(A1:A8) is 3500000.3. INT rounds down, -2.5 to -3, while TRUNC drops the
    // fraction, -2.7 to -2.
    const struct {
        const char *formula;
        std::optional<double> value;
    } cases[] = {
        {"=SUM(A1:A8)", 3500000.3 + 0.0},   // texts and truth values in a range are passed over
        {"=SUM(A1:A2, 1, TRUE, A6)", 3500002}, // ... typed in they count, a cell's truth value does not
        {"=COUNTA(A1:A8) + COUNTBLANK(A1:A8)", 8},
        {"=COUNTA(A1:A8)", 7},
        {"=COUNT(A1:A8)", 4},
        {"=COUNTBLANK(A7)", 1},
        {"=AVERAGE(A1:A2)", 1750000},
        {"=MIN(A1:A2)", 1500000},
        {"=MAX(A1:A2)", 2000000},
        {"=(C1-C2)*100/C1", (3300.0 - 500) * 100 / 3300},
        {"=ROUND((C1-C2)*100/C1,2)", 84.85},
        {"=ROUNDDOWN((C1-C2)*100/C1,2)", 84.84},
        {"=ROUNDUP(84.841,2)", 84.85},
        {"=TRUNC(-2.7)", -2},
        {"=INT(-2.5)", -3},
        {"=INT((B1*13%)/1000)*1000", 0},
        {"=INT(((A1-(A2-A1))*10%)/1000)*1000", 100000},
        {"=FLOOR((A1+A2)/10,1)", 350000},
        {"=((A1+A2)*0.1 )+(A1+A2)", 3850000},
        {"=sum(A1:A2)", 3500000},
        {"=$A$1+A$2", 3500000},
        {"=B3", 910},
        {"=B4+B3", 2730},
        {"=A8+1", 13},
        {"=A7*5", 0},
        {"=A6+1", 2},
        {"=-A1^2", 2250000000000.0},
        {"=2^3^2", 64},
        {"=50%", 0.5},
        {"=1.5e3", 1500},
        {"=(0)", 0},
        // No value here: a text in arithmetic, a division by zero, a self-reference, another
        // sheet, an unknown function, a range where one value is meant, broken text.
        {"=A3+1", std::nullopt},
        {"=A1/A7", std::nullopt},
        {"=B5", std::nullopt},
        {"=Sheet2!A1", std::nullopt},
        {"=VLOOKUP(A1,A1:B2,2)", std::nullopt},
        {"=A1:A2*2", std::nullopt},
        {"=SUM(A1:A2", std::nullopt},
        {"=1+", std::nullopt},
        {"=", std::nullopt},
    };
    for (const auto &c : cases) {
        // E20 lies outside every range the cases refer to, so it can be overwritten for each
        // formula without changing another result.
        ws->setFormula(20, 5, QString::fromUtf8(c.formula));
        const std::optional<double> got = ws->formulaResult(20, 5);
        // Asserted first, since the comparison below dereferences both values. The tolerance there
        // grows with the expected value but does not fall below 1e-9, so it suits 0.5 as well as
        // 2.25e12.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.formula;
        if (c.value)
            EXPECT_NEAR(*got, *c.value, 1e-9 * std::max(1.0, std::fabs(*c.value))) << c.formula;
    }
    // B4 was given its result, and that figure is returned.
    EXPECT_EQ(ws->formulaResult(4, 2), 1820); // the program's figure as given
    EXPECT_FALSE(ws->formulaResult(1, 1));    // no formula

    // In the file: the computed figure for a formula written without one, none where there is none.
    ws->setFormula(20, 5, QStringLiteral("=SUM(A1:A2)"));
    // This function is not supported, so the cell has no result; the book must still save with
    // such a formula in it.
    ws->setFormula(21, 5, QStringLiteral("=VLOOKUP(A1,A1:B2,2)"));
    QTemporaryDir dir;
    const QString file = dir.filePath("f.xlsx");
    ASSERT_TRUE(book.saveAs(file));
    // With data_only the cells show the stored results, so a formula saved without one would read
    // as null here.
    const QJsonObject o = ExcelTestPython::runJson(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).active
print(json.dumps({"b3": ws["B3"].value, "b4": ws["B4"].value, "e20": ws["E20"].value}))
)PY"), {file});
    EXPECT_EQ(o["b3"].toDouble(), 910);
    EXPECT_EQ(o["b4"].toDouble(), 1820);
    EXPECT_EQ(o["e20"].toDouble(), 3500000);
}
