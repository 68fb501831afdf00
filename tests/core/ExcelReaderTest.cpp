// The worksheet reader over workbooks written by openpyxl and by hand, over damaged files,
// and the template filler's round trip.

#include "ExcelTestPython.h"
#include "core/excel/SheetReader.h"
#include "core/excel/TemplateFiller.h"
#include "core/excel/Workbook.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

using ExcelTestPython::cell;

namespace {

// Checks that workbooks come back from the reader cell for cell, that damaged or oversized ones
// are refused with a Korean message and no rows, and that a filled template keeps what was not
// filled. A test puts a file into its own temporary directory, through a Python script, the
// workbook writer or raw bytes, and then reads it back. The filler is driven in a fixed order:
// open a template, select a sheet, set cells, then save or stage. Its output is checked by
// openpyxl as well as by the reader, so a mistake shared by writer and reader would still show.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The assertion leaves only this helper when the file cannot be opened; the calling test goes on.
// The file is closed when f goes out of scope, so the bytes are on disk before the caller hands
// the path to the reader.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// True for at least one precomposed Hangul syllable, U+AC00 to U+D7A3; separate jamo do not match.
// The tests use it where the exact message is open but a bare English library error would not do.
// The pattern is static, so it is compiled once for the whole damaged-file loop.
bool hasHangul(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    return re.match(s).hasMatch();
}

// The test framework builds a new fixture for each test, so files of the same name in two tests
// cannot meet, and the directory goes away with the fixture.
class ExcelReaderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(ExcelReaderTest, ReadsWhatOpenpyxlWrote)
{
    const QString file = dir.filePath("fx.xlsx");
    // The rows passed to append fill rows 1 to 3, and the single assignments then add cells out to
    // F2 and down to A5. Rows 4 and 5 thus exist only through C4, D4 and A5, which gives the
    // reader gaps to fill.
    ExcelTestPython::run(QStringLiteral(R"PY(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "목록"
ws.append(["코드", "금액", "일자", "여부", "비율"])
ws.append(["0012", 1234567, datetime.date(2024, 3, 5), True, 0.125])
ws.append(["광고주", -3.5, datetime.datetime(2024, 12, 31, 13, 5, 0), False, None])
ws["C3"].number_format = "yyyy-mm-dd hh:mm"
ws["A5"] = "  앞뒤 공백  "
ws["F2"] = "=B2*2"
ws["C4"] = datetime.date(2023, 1, 2)
ws["C4"].number_format = 'yyyy"년" m"월" d"일"'
ws["D4"] = 0.5
ws["D4"].number_format = "h:mm"
two = wb.create_sheet("Sheet2")
two["B2"] = "둘째"
wb.save(sys.argv[1])
)PY"), {file});
    QStringList names;
    QString error;
    ASSERT_TRUE(TSheetReader::sheetNames(file, names, &error)) << error.toStdString();
    EXPECT_EQ(names, (QStringList{"목록", "Sheet2"}));

    TSheetData data;
    // No sheet name is given, and the sheet read is the first one, which is also the active one
    // here.
    ASSERT_TRUE(TSheetReader::read(file, QString(), data, &error)) << error.toStdString();
    EXPECT_EQ(data.sheetName, "목록");
    EXPECT_EQ(data.rows.size(), 5);
    // rows counts from 0 and cell() from 1, so rows[0] is the row that cell(1, ...) reads.
    EXPECT_EQ(data.rows[0], (QStringList{"코드", "금액", "일자", "여부", "비율"}));
    // The script wrote a string, so the zeros stay. The same digits in a numeric cell would come
    // back as 12.
    EXPECT_EQ(data.cell(2, 1), "0012");
    EXPECT_EQ(data.cell(2, 2), "1234567");
    // A date is stored as a serial number, 45356 for this one, and only the cell's number format
    // tells the reader to show it as a date.
    EXPECT_EQ(data.cell(2, 3), "2024-03-05");
    EXPECT_EQ(data.cell(2, 4), "TRUE");
    EXPECT_EQ(data.cell(2, 5), "0.125");
    EXPECT_EQ(data.cell(2, 6), ""); // a formula openpyxl wrote has no value yet
    EXPECT_EQ(data.cell(3, 2), "-3.5");
    // The format was changed to one without seconds. Its first mm stands between year and day and
    // means the month; the second follows hh and means minutes.
    EXPECT_EQ(data.cell(3, 3), "2024-12-31 13:05");
    EXPECT_EQ(data.cell(3, 4), "FALSE");
    // Single m and d give no leading zero, and the quoted parts of the format are copied as
    // literal text.
    EXPECT_EQ(data.cell(4, 3), "2023년 1월 2일");
    // A time is a fraction of a day, so 0.5 is noon.
    EXPECT_EQ(data.cell(4, 4), "12:00");
    EXPECT_EQ(data.cell(5, 1), "  앞뒤 공백  ");
    // Row 4 holds only C4 and D4. A row reaches to its last filled cell, with empty texts for A4
    // and B4, and is not padded to the five columns of the heading.
    EXPECT_EQ(data.rows[3].size(), 4);

    // The name is matched without regard to case, while sheetName reports the spelling in the
    // workbook. The same data object is passed again, so this also checks that a read replaces the
    // earlier rows.
    ASSERT_TRUE(TSheetReader::read(file, QStringLiteral("sheet2"), data, &error));
    EXPECT_EQ(data.sheetName, "Sheet2");
    // Row 1 has no cells and still takes a place, so that row numbers hold; B2 likewise gets an
    // empty text before it.
    EXPECT_EQ(data.rows, (QList<QStringList>{{}, {"", "둘째"}}));
    // A name that is not found is an error, with no falling back to the first sheet.
    EXPECT_FALSE(TSheetReader::read(file, QStringLiteral("없는시트"), data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("시트를 찾을 수 없습니다"))) << error.toStdString();
}

TEST_F(ExcelReaderTest, ReadsInlineStringsPrefixesAndCachedValuesOfAHandMadePackage)
{
    const QString file = dir.filePath("hand.xlsx");
    // This package differs from the openpyxl one on purpose: elements carry the prefix x:, the
    // sheet's target is an absolute path under a name of its own, and there are neither styles nor
    // shared strings. The third row and its cells have no r attribute, so their places follow from
    // their order.
    ExcelTestPython::run(QStringLiteral(R"PY(
import sys, zipfile
ns = 'xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
z = zipfile.ZipFile(sys.argv[1], "w")
z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
z.writestr("xl/workbook.xml", '<?xml version="1.0"?><x:workbook %s><x:sheets><x:sheet name="Data" sheetId="1" r:id="rId7"/></x:sheets></x:workbook>' % ns)
z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/data.xml"/></Relationships>')
z.writestr("xl/worksheets/data.xml", '<?xml version="1.0"?><x:worksheet %s><x:sheetData>'
  '<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>인라인</x:t></x:is></x:c><x:c r="C1" t="str"><x:f>A1&amp;"!"</x:f><x:v>인라인!</x:v></x:c></x:row>'
  '<x:row r="2"><x:c r="B2" t="e"><x:v>#DIV/0!</x:v></x:c><x:c r="C2" t="inlineStr"><x:is><x:r><x:t>굵게</x:t></x:r><x:r><x:t> 보통</x:t></x:r><x:rPh><x:t>ignored</x:t></x:rPh></x:is></x:c></x:row>'
  '<x:row><x:c t="inlineStr"><x:is><x:t>a_x000D_b</x:t></x:is></x:c><x:c><x:v>7</x:v></x:c></x:row>'
  '<x:row r="4"><x:c r="B4" t="inlineStr"></x:c><x:c r="C4" t="inlineStr"/><x:c r="D4"><x:v>8</x:v></x:c></x:row>'
  '</x:sheetData></x:worksheet>' % ns)
z.close()
)PY"), {file});
    TSheetData data;
    QString error;
    ASSERT_TRUE(TSheetReader::read(file, QStringLiteral("Data"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(1, 1), "인라인");
    // The cell holds both a formula and its stored result, and the result is what is read. B1 is
    // absent, so C1 also shows that the address and not the count of cells decides the column.
    EXPECT_EQ(data.cell(1, 3), "인라인!");
    EXPECT_EQ(data.cell(2, 2), "#DIV/0!");
    // The two formatted runs are joined in order, the leading space of the second included. The
    // text under rPh is a reading aid for the characters before it and stays out.
    EXPECT_EQ(data.cell(2, 3), "굵게 보통");
    // _x000D_ is the workbook's way of writing character 0x0D, so the seven characters become one
    // carriage return.
    EXPECT_EQ(data.cell(3, 1), "a\rb");
    // Without addresses the row follows row 2 and becomes row 3, and its second cell becomes
    // column B.
    EXPECT_EQ(data.cell(3, 2), "7");
    // Empty inline strings (openpyxl writes one for an empty text) hold nothing, not the
    // text of the inline string read before them.
    EXPECT_EQ(data.cell(4, 2), "");
    EXPECT_EQ(data.cell(4, 3), "");
    // C4 before it is a self-closing element. If the scanner waited for an end tag there, this
    // cell would be lost or merged into C4.
    EXPECT_EQ(data.cell(4, 4), "8");
}

TEST_F(ExcelReaderTest, ReadsItsOwnWriterAtScale)
{
    TWorkbook book;
    for (int r = 1; r <= 2000; ++r) {
        // The number is padded to five digits, 7 giving '00007. The apostrophe marks the value as
        // text and is dropped, so the zeros survive.
        book.activeSheet()->setValue(r, 1, QStringLiteral("'%1").arg(r, 5, 10, QLatin1Char('0')));
        book.activeSheet()->setNumber(r, 2, r * 1.5);
        book.activeSheet()->setDate(r, 3, QDate(2024, 1, 1).addDays(r));
    }
    const QString file = dir.filePath("own.xlsx");
    ASSERT_TRUE(book.saveAs(file));
    TSheetData data;
    ASSERT_TRUE(TSheetReader::read(file, QString(), data));
    // Asserted, because the lookups below count on the rows being there.
    ASSERT_EQ(data.rows.size(), 2000);
    EXPECT_EQ(data.cell(7, 1), "00007");
    EXPECT_EQ(data.cell(7, 2), "10.5");
    // The last row lies 2000 days after 2024-01-01, which is 2029-06-23, and so runs over two leap
    // days, those of 2024 and 2028.
    EXPECT_EQ(data.cell(2000, 3), QDate(2024, 1, 1).addDays(2000).toString("yyyy-MM-dd"));
}

TEST_F(ExcelReaderTest, DamagedForeignAndMissingFilesGiveAKoreanMessage)
{
    TWorkbook book;
    // Texts and numbers alternate by column, so the damage further down can fall on strings as
    // well as on numeric cells.
    for (int r = 1; r <= 60; ++r)
        for (int c = 1; c <= 6; ++c)
            book.activeSheet()->setValue(r, c, c % 2 ? QStringLiteral("텍스트%1").arg(r * c) : QString::number(r * c));
    const QString good = dir.filePath("good.xlsx");
    ASSERT_TRUE(book.saveAs(good));
    const QByteArray bytes = fileBytes(good);
    // Keeps the 48 cuts below apart: at more than 1000 bytes two neighbouring cuts differ by at
    // least 20.
    ASSERT_GT(bytes.size(), 1000);

    std::vector<std::pair<std::string, QByteArray>> corpus;
    corpus.emplace_back("empty", QByteArray());
    corpus.emplace_back("text", QByteArray("코드,금액\n0012,5\n"));
    // The length is passed along with the bytes here and in the next entry, so the data does not
    // depend on where a terminating zero would end it.
    corpus.emplace_back("zipMagicOnly", QByteArray("PK\x03\x04", 4));
    corpus.emplace_back("oleMagicThenGarbage",
                        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4096, '\x5a'));
    for (int i = 1; i <= 48; ++i) {
        // i runs from 1 to 48 of 49 parts, so a cut is neither empty nor the whole file. For 9800
        // bytes the cuts are 200, 400 and so on up to 9600. The product is taken in 64 bits before
        // the division.
        const int cut = int(qint64(bytes.size()) * i / 49);
        corpus.emplace_back("truncated" + std::to_string(cut), bytes.left(cut));
    }
    // With a fixed seed the generator gives the same sequence in each run, so a failing "flipped"
    // entry can be looked at again.
    QRandomGenerator rng(20240305);
    for (int i = 0; i < 150; ++i) {
        QByteArray m = bytes;
        // One to eight bytes are overwritten with random values. A new value may equal the old one
        // or land in a place the reader does not mind, so a flipped copy may still be readable.
        const int flips = 1 + int(rng.bounded(8));
        for (int k = 0; k < flips; ++k)
            m[int(rng.bounded(m.size()))] = char(rng.bounded(256));
        corpus.emplace_back("flipped" + std::to_string(i), m);
    }
    int failures = 0;
    for (const auto &[name, content] : corpus) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath("m.xlsx");
        // One path serves the whole corpus; each entry replaces the one before it.
        writeBytes(path, content);
        TSheetData data;
        QString error;
        // Reading successfully is an accepted outcome. What is fixed is the behaviour on refusal:
        // a message in Korean and no half-read rows left in data.
        if (!TSheetReader::read(path, QString(), data, &error)) {
            ++failures;
            EXPECT_TRUE(hasHangul(error)) << error.toStdString();
            EXPECT_TRUE(data.rows.isEmpty());
        }
    }
    // Four foreign files and 48 truncations make 52. Refused flipped copies come on top, hence a
    // lower bound and not an exact count.
    EXPECT_GE(failures, 52); // every truncation and every foreign file is refused

    TSheetData data;
    QString error;
    EXPECT_FALSE(TSheetReader::read(dir.filePath("없음.xlsx"), QString(), data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("파일을 찾을 수 없습니다"))) << error.toStdString();
}

// ---------------------------------------------------------------- hostile and sparse sheets

// Peak resident memory of this process since the last reset, in MB; -1 where the
// system cannot reset it.
double peakMbSinceReset(bool reset)
{
    // Writing 5 to clear_refs makes the kernel set the process's peak resident size back to its
    // current size. The success value is 0, which the caller compares against before it trusts a
    // later reading.
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
        return 0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmHWM:  307200 kB". The six characters of the label are cut off, the
    // first word of the rest is the figure in kB, and dividing by 1024 gives 300 MB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    // Reached where the status has no such line.
    return -1;
}

// A package with one sheet whose XML the script writes piece by piece (mode picks what),
// and shared strings when the mode asks for them.
const char *kHostileSheet = R"PY(
import sys, zipfile
mode, path = sys.argv[1], sys.argv[2]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
z = zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9)
z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
rels = '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
if mode == "sharedStrings":
    rels += '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
z.writestr("xl/_rels/workbook.xml.rels", rels + '</Relationships>')
z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook %s xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>' % ns)
MB = 1024 * 1024
def fill(f, piece, total):
    block = piece * max(1, (4 * MB) // len(piece))
    n = 0
    while n < total:
        f.write(block); n += len(block)
with z.open("xl/worksheets/sheet1.xml", "w") as f:
    f.write(('<?xml version="1.0"?><worksheet %s><sheetData>' % ns).encode())
    if mode == "xfd":
        for r in range(1, 20001):
            f.write(('<row r="%d"><c r="XFD%d"><v>%d</v></c></row>' % (r, r, r)).encode())
    elif mode == "cells":
        fill(f, b'<row>' + b'<c><v>12345</v></c>' * 50 + b'</row>', 200 * MB)
    elif mode == "padding":
        f.write(b'<row r="1"><c r="A1"><v>1</v></c>')
        fill(f, b' ' * 4096, 300 * MB)
        f.write(b'</row>')
    elif mode == "longText":
        f.write(b'<row r="1"><c r="A1" t="inlineStr"><is><t>')
        fill(f, b'\xea\xb0\x80' * 1000, 50 * MB)
        f.write(b'</t></is></c></row>')
    elif mode == "sharedStrings":
        f.write(b'<row r="1"><c r="A1" t="s"><v>0</v></c></row>')
    f.write(b'</sheetData></worksheet>')
if mode == "sharedStrings":
    with z.open("xl/sharedStrings.xml", "w") as f:
        f.write(('<?xml version="1.0"?><sst %s>' % ns).encode())
        fill(f, b'<si><t>abcdefgh</t></si>', 300 * MB)
        f.write(b'</sst>')
z.close()
)PY";

TEST_F(ExcelReaderTest, HostileSheetsAreRefusedOrReadWithinBoundedMemory)
{
    struct Case {
        const char *mode;
        QString message; // empty: the sheet is read
    };
    // The sizes come from the script. "xfd" is 20000 rows with one cell each in the last column,
    // which as a full grid would be about 328 million cells. "cells" is roughly 218,000 rows of
    // 50, near 11 million cells. "longText" is one cell of about 17 million characters. "padding"
    // is 300 MB of spaces inside a row, and "sharedStrings" has a tiny sheet beside 300 MB of
    // strings and gets the same message as an oversized sheet.
    const std::vector<Case> cases{
        {"xfd", {}},
        {"cells", QStringLiteral("셀이 너무 많아")},
        {"padding", QStringLiteral("시트가 너무 커서")},
        {"longText", QStringLiteral("글자가 너무 많아")},
        {"sharedStrings", QStringLiteral("시트가 너무 커서")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const QString file = dir.filePath(QStringLiteral("%1.xlsx").arg(QLatin1String(c.mode)));
        ExcelTestPython::run(QString::fromUtf8(kHostileSheet), {QString::fromLatin1(c.mode), file});
        // Repeated text compresses extremely well, so the size on disk says nothing about the size
        // unpacked. The check makes sure the case really tests that difference.
        ASSERT_LT(QFileInfo(file).size(), 4 * 1024 * 1024) << "the file itself is small";
        // Reset directly before the read and taken directly after it, so the peak covers the
        // reader and not the checks. Python runs as another process and does not count here.
        const bool measured = peakMbSinceReset(true) == 0;
        TSheetData data;
        QString error;
        const bool ok = TSheetReader::read(file, QString(), data, &error);
        const double peak = peakMbSinceReset(false);
        if (measured) {
            // The limit is for the whole process. Holding the 300 MB of padding unpacked in memory
            // would already break it.
            EXPECT_LT(peak, 300) << "peak resident memory in MB";
            std::printf("[ %-13s ] peak %.0f MB\n", c.mode, peak);
        }
        if (c.message.isEmpty()) {
            ASSERT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(data.rows.size(), 20000);
            // Counts stored cells: one for each row, although each row is 16384 columns wide.
            EXPECT_EQ(data.rows.cellCount(), 20000);
            EXPECT_EQ(data.cell(20000, 16384), "20000");
            EXPECT_EQ(data.cell(7, 16384), "7");
            EXPECT_EQ(data.cell(7, 16383), "");
            // The index counts rows from 0, so 6 is row 7, while col in the result counts from 1.
            const auto cells = data.rows.cells(6);
            ASSERT_EQ(cells.size(), 1);
            EXPECT_EQ(cells[0].col, 16384);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
            EXPECT_TRUE(data.rows.isEmpty());
        }
    }
}

// The reader's XML scanner over the forms a writer may use, with the sheet split across
// the pieces the package is inflated in (a long text spans several).
TEST_F(ExcelReaderTest, ReadsEveryFormOfSheetXml)
{
    const QString file = dir.filePath("forms.xlsx");
    // The sheet element has no r:id and the relationships name only the styles, so the reader must
    // find xl/worksheets/sheet1.xml without being pointed to it. The rows come in the order 1, 3,
    // 2, 3, 4, 6.
    ExcelTestPython::run(QStringLiteral(R"PY(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook %s><sheets><sheet name="S" sheetId="1"/></sheets></workbook>' % ns)
z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>')
z.writestr("xl/styles.xml", '<?xml version="1.0"?><styleSheet %s><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy&quot;년&quot; m&quot;월&quot;"/></numFmts>'
  '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="14"/></cellXfs></styleSheet>' % ns)
long = "가" * 300000
sheet = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<!-- a comment with <row> inside -->'
  '<?mso-application progid="Excel.Sheet"?><worksheet %s><dimension ref="A1:E6"/><sheetData>'
  '<row r="1"><c r="A1" t="inlineStr"><is><t>&lt;a&amp;b&gt; &quot;q&quot; &apos;s&apos; &#xD55C;&#44544; &#x1F600; &bogus; &amp</t></is></c>'
  "<c r='B1' t='inlineStr'><is><t><![CDATA[<raw> & ]]>text</t></is></c>"
  '<c r="C1" t="str" custom="a&gt;b>c"><f>"x"&amp;"&gt;"</f><v>x&gt;</v></c></row>'
  '<row r="3"><c r="A3" s="1"><v>45000</v></c><c r="B3" s="2"><v>45000.5</v></c><c r="C3"><v>1.0000000000000002</v></c>'
  '<c r="D3"><v>-0</v></c><c r="E3"><v>0.00001</v></c></row>'
  '<row r="2"><c r="B2"><v>2</v></c><c r="A2"><v>1</v></c></row>'
  '<row r="3"><c r="A3"><v>again</v></c></row>'
  '<row r="4" spans="1:3"><c r="A4" t="inlineStr"><is><t xml:space="preserve">  </t></is></c><c r="B4" t="inlineStr"><is><t>' + long + '</t></is></c></row>'
  '<row r="6"><c r="A6" t="b"><v>1</v></c><c r="B6"><v>12345678901234567</v></c><c r="C6"><v>0012</v></c><c r="D6"><v>-12.50</v></c></row>'
  '</sheetData><extLst><ext><row r="99"><c r="A99"><v>9</v></c></row></ext></extLst></worksheet>') % ns
z.writestr("xl/worksheets/sheet1.xml", sheet)
z.close()
)PY"), {file});
    TSheetData data;
    QString error;
    // Before any cell is reached the scanner has to pass a comment that contains <row> and a
    // processing instruction, neither of which may start a row.
    ASSERT_TRUE(TSheetReader::read(file, QString(), data, &error)) << error.toStdString();
    // The named entities and both numeric forms are decoded, &#xD55C; as hexadecimal and &#44544;
    // as decimal, and U+1F600 becomes a surrogate pair. The unknown &bogus; and the &amp without a
    // semicolon stay as written.
    EXPECT_EQ(data.cell(1, 1), QStringLiteral("<a&b> \"q\" 's' 한글 \U0001F600 &bogus; &amp"));
    // The markup inside CDATA is plain text, and the text after it joins on. The attributes of
    // this cell are in single quotes.
    EXPECT_EQ(data.cell(1, 2), "<raw> & text");
    // The tag has an unescaped > inside a quoted attribute, which must not end it. The formula's
    // text is left out of the value.
    EXPECT_EQ(data.cell(1, 3), "x>");
    EXPECT_EQ(data.cell(2, 1), "1"); // cells out of order within a row
    EXPECT_EQ(data.cell(2, 2), "2");
    EXPECT_EQ(data.cell(3, 1), "again"); // a later row of the same number writes over
    // Style 2 uses the built-in date format 14, so the half day in 45000.5 is not shown.
    EXPECT_EQ(data.cell(3, 2), "2023-03-15");
    // Numbers are shown with 15 significant digits, and the difference from 1 lies in the
    // sixteenth.
    EXPECT_EQ(data.cell(3, 3), "1");
    EXPECT_EQ(data.cell(3, 4), "0");
    EXPECT_EQ(data.cell(3, 5), "1e-05");
    EXPECT_EQ(data.cell(4, 1), "  ");
    EXPECT_EQ(data.cell(4, 2).size(), 300000);
    EXPECT_EQ(data.cell(6, 1), "TRUE");
    // The same 15 digits, now in exponent form: 1.2345678901234567 is rounded to 1.23456789012346.
    EXPECT_EQ(data.cell(6, 2), "1.23456789012346e+16");
    // No type is given, so this is a number and loses its zeros.
    EXPECT_EQ(data.cell(6, 3), "12");
    EXPECT_EQ(data.cell(6, 4), "-12.5");
    // Row 99 stands in an extension after the sheet data; counting it would make 99 rows.
    EXPECT_EQ(data.rows.size(), 6); // nothing outside <sheetData> counts
    // Row 5 is missing from the file and shows as an empty row, so that row 6 keeps its number.
    EXPECT_EQ(data.rows[4], QStringList());
    EXPECT_EQ(data.rows[1], (QStringList{"1", "2"}));
    // The one date style of the custom format, as text.
    EXPECT_EQ(TSheetReader::dateText(45000, QStringLiteral("yyyy\"년\" m\"월\"")), "2023년 3월");
}

// ---------------------------------------------------------------- template filler

class ExcelTemplateTest : public ::testing::Test
{
protected:
    // Each test gets a template of its own. T7 carries a number format, a font and a fill, U7 a
    // formula and V7 a plain text beside the cells to be filled, and the second sheet is there to
    // be left alone.
    void SetUp() override
    {
        templ = dir.filePath("양식.xlsx");
        ExcelTestPython::run(QStringLiteral(R"PY(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "엑셀업로드양식"
ws["A1"] = "전자세금계산서 일괄발급"
ws["A6"] = "종류"
ws["T7"] = 999
ws["T7"].number_format = "#,##0"
ws["T7"].font = Font(name="굴림", bold=True)
ws["T7"].fill = PatternFill("solid", fgColor="FFFF00")
ws["U7"] = "=T7/10"
ws["V7"] = "양식 비고"
other = wb.create_sheet("1.세금계산서")
other["A1"] = "그대로"
wb.save(sys.argv[1])
)PY"), {templ});
    }
    QTemporaryDir dir;
    QString templ;
};

TEST_F(ExcelTemplateTest, FilledCellsKeepTheTemplatesLook)
{
    // Hashed before opening and again after saving: the template must stay byte for byte as it
    // was.
    const QByteArray before = QCryptographicHash::hash(fileBytes(templ), QCryptographicHash::Sha256);
    TTemplateFiller filler;
    QString error;
    ASSERT_TRUE(filler.open(templ, &error)) << error.toStdString();
    EXPECT_EQ(filler.format(), "xlsx");
    EXPECT_EQ(filler.sheetNames(), (QStringList{"엑셀업로드양식", "1.세금계산서"}));
    // The set calls below name no sheet; they go to the one selected here.
    ASSERT_TRUE(filler.selectSheet(QStringLiteral("엑셀업로드양식"), &error)) << error.toStdString();
    filler.setText(7, 1, QStringLiteral("01"));
    filler.setText(QStringLiteral("B7"), QStringLiteral("20240305"));
    filler.setNumber(QStringLiteral("T7"), 1100000);
    // Column 21 is U, whose formula divides T7 by 10; the value given is what it would have
    // yielded for 1100000.
    filler.setNumber(7, 21, 110000); // the formula cell takes the value
    // setTyped treats its text as typed input: the apostrophe makes this one text, and "1,000"
    // below becomes the number 1000. setText takes its text as it is, which is why "01" above
    // needs no apostrophe.
    filler.setTyped(8, 3, QStringLiteral("'1234567890"));
    filler.setTyped(8, 4, QStringLiteral("1,000"));
    // Column 27 is AA. The text has leading spaces, characters that need escaping in XML and a
    // line break, and rows 8 and 9 do not exist in the template yet.
    filler.setText(9, 27, QStringLiteral("  공백 <&> 포함\n두줄"));
    // XML 1.0 has no way to hold the character U+0001, so it is expected to be dropped and the
    // text around it kept.
    filler.setText(8, 1, QStringLiteral("제어\x01문자"));
    const QString out = dir.filePath("채움.xlsx");
    ASSERT_TRUE(filler.saveAs(out, &error)) << error.toStdString();
    EXPECT_EQ(QCryptographicHash::hash(fileBytes(templ), QCryptographicHash::Sha256), before);

    const QJsonObject d = ExcelTestPython::dump(out);
    const QString s = QStringLiteral("엑셀업로드양식");
    EXPECT_EQ(cell(d, s, "A1").value("value").toString(), "전자세금계산서 일괄발급");
    EXPECT_EQ(cell(d, s, "A7").value("value").toString(), "01");
    EXPECT_EQ(cell(d, s, "A7").value("type").toString(), "s");
    EXPECT_EQ(cell(d, s, "B7").value("value").toString(), "20240305");
    EXPECT_DOUBLE_EQ(cell(d, s, "T7").value("value").toDouble(), 1100000);
    EXPECT_EQ(cell(d, s, "T7").value("format").toString(), "#,##0");
    EXPECT_TRUE(cell(d, s, "T7").value("bold").toBool());
    EXPECT_EQ(cell(d, s, "T7").value("fill").toString(), "FFFF00");
    // Type n and not f: the formula is gone and has not been left standing over the new value.
    EXPECT_EQ(cell(d, s, "U7").value("type").toString(), "n");
    EXPECT_EQ(cell(d, s, "V7").value("value").toString(), "양식 비고");
    EXPECT_EQ(cell(d, s, "C8").value("value").toString(), "1234567890");
    EXPECT_DOUBLE_EQ(cell(d, s, "D8").value("value").toDouble(), 1000);
    EXPECT_EQ(cell(d, s, "AA9").value("value").toString(), "  공백 <&> 포함\n두줄");
    EXPECT_EQ(cell(d, s, "A8").value("value").toString(), "제어문자");
    EXPECT_EQ(cell(d, "1.세금계산서", "A1").value("value").toString(), "그대로");

    TSheetData data; // our own reader agrees
    ASSERT_TRUE(TSheetReader::read(out, s, data, &error)) << error.toStdString();
    // The reader gives the plain number; the #,##0 format is not applied to its text.
    EXPECT_EQ(data.cell(7, 20), "1100000");
    EXPECT_EQ(data.cell(9, 27), "  공백 <&> 포함\n두줄");
}

TEST_F(ExcelTemplateTest, MissingSheetAndMissingTemplateAreRefused)
{
    TTemplateFiller filler;
    QString error;
    EXPECT_FALSE(filler.open(dir.filePath("없는양식.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("양식 파일을 찾을 수 없습니다"))) << error.toStdString();
    // The same filler is used after its failed open, so a failure must not leave it unusable.
    ASSERT_TRUE(filler.open(templ, &error));
    EXPECT_FALSE(filler.selectSheet(QStringLiteral("다른시트"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("'다른시트' 시트가 없습니다"))) << error.toStdString();
    const QString broken = dir.filePath("broken.xlsx");
    writeBytes(broken, fileBytes(templ).left(300));
    // The filler already has a template open at this point, and the truncated one must still be
    // refused.
    EXPECT_FALSE(filler.open(broken, &error));
    EXPECT_TRUE(hasHangul(error)) << error.toStdString();
}

TEST_F(ExcelTemplateTest, LegacyXlsTemplateNeedsLibreOffice)
{
    const QString xls = dir.filePath("legacy.xls");
    writeBytes(xls, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'));
    // The program path is shared by all fillers. The destructor resets it on every way out of the
    // test, a failed assertion included, so later tests look for LibreOffice as usual.
    struct Lookup {
        ~Lookup() { TTemplateFiller::setLibreOfficeProgram(QString()); }
    } restore;
    // Where LibreOffice is missing the template is refused with the one message.
    TTemplateFiller::setLibreOfficeProgram(dir.filePath("no-such-dir/soffice"));
    // A path where no program exists is reported as no program at all.
    EXPECT_TRUE(TTemplateFiller::libreOfficeProgram().isEmpty());
    TTemplateFiller filler;
    QString error;
    EXPECT_FALSE(filler.open(xls, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("LibreOffice가 설치되어 있지 않아"))) << error.toStdString();
    TTemplateFiller::setLibreOfficeProgram(QString());
    // The remaining checks need a real LibreOffice, so the test ends here without one and counts
    // as passed.
    if (TTemplateFiller::libreOfficeProgram().isEmpty())
        return;
    // Where it is there, a file that is no workbook is still no template.
    error.clear();
    EXPECT_FALSE(filler.open(xls, &error));
    EXPECT_TRUE(hasHangul(error)) << error.toStdString();
    // With the program present the cause must be named differently: saying it is not installed
    // would mislead the user.
    EXPECT_FALSE(error.contains(QStringLiteral("LibreOffice가 설치되어"))) << error.toStdString();
}

TEST_F(ExcelTemplateTest, LegacyXlsTemplateIsFilledThroughLibreOffice)
{
    if (TTemplateFiller::libreOfficeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed";
    QString error, xls;
    // The legacy template is made from the xlsx one, and xls receives the path of the converted
    // file.
    ASSERT_TRUE(TTemplateFiller::convertWithLibreOffice(templ, QStringLiteral("xls"), dir.path(), xls, &error))
        << error.toStdString();
    const QByteArray before = QCryptographicHash::hash(fileBytes(xls), QCryptographicHash::Sha256);
    TTemplateFiller filler;
    ASSERT_TRUE(filler.open(xls, &error)) << error.toStdString();
    EXPECT_EQ(filler.format(), "xls");
    EXPECT_EQ(filler.sheetNames(), (QStringList{"엑셀업로드양식", "1.세금계산서"}));
    ASSERT_TRUE(filler.selectSheet(QStringLiteral("엑셀업로드양식"), &error)) << error.toStdString();
    filler.setText(7, 1, QStringLiteral("01"));
    filler.setNumber(QStringLiteral("T7"), 1100000);
    filler.setText(9, 3, QStringLiteral("공급받는자 <&>"));
    const QString out = dir.filePath("채움.xls");
    ASSERT_TRUE(filler.saveAs(out, &error)) << error.toStdString();
    EXPECT_EQ(QCryptographicHash::hash(fileBytes(xls), QCryptographicHash::Sha256), before);
    // An xls template gives an xls file; xlsx content under the old extension would fail here.
    EXPECT_TRUE(fileBytes(out).startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) << "the template's own format";

    TSheetData data; // read back through the legacy reader
    ASSERT_TRUE(TSheetReader::read(out, QStringLiteral("엑셀업로드양식"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(1, 1), "전자세금계산서 일괄발급");
    EXPECT_EQ(data.cell(6, 1), "종류");
    EXPECT_EQ(data.cell(7, 1), "01");
    EXPECT_EQ(data.cell(7, 20), "1100000");
    EXPECT_EQ(data.cell(7, 22), "양식 비고");
    EXPECT_EQ(data.cell(9, 3), "공급받는자 <&>");
    ASSERT_TRUE(TSheetReader::read(out, QStringLiteral("1.세금계산서"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(1, 1), "그대로");
}

// Several workbooks of one template written together: each with what was filled for it, and
// none at all when one of them cannot be written.
TEST_F(ExcelTemplateTest, StagedWorkbooksAppearTogetherOrNotAtAll)
{
    TTemplateFiller filler;
    QString error;
    ASSERT_TRUE(filler.open(templ, &error)) << error.toStdString();
    // Discarding first makes each workbook start from the template and not from the cells filled
    // for the one before, and the sheet is selected again after it. A failed assertion inside the
    // lambda leaves only the lambda.
    auto fill = [&](const QString &path, const QString &text) {
        filler.discardChanges();
        ASSERT_TRUE(filler.selectSheet(QStringLiteral("엑셀업로드양식"), &error));
        filler.setText(7, 1, text);
        ASSERT_TRUE(filler.stage(path, &error)) << error.toStdString();
    };
    const QString first = dir.filePath("첫째.xlsx"), second = dir.filePath("둘째.xlsx");
    fill(first, QStringLiteral("하나"));
    // The folder does not exist, so this second workbook cannot be written.
    fill(dir.filePath("없는폴더/셋째.xlsx"), QStringLiteral("셋"));
    EXPECT_FALSE(filler.saveStaged(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("파일을 저장하지 못했습니다"))) << error.toStdString();
    // The first workbook could have been written by itself; it must not be left behind when its
    // companion fails.
    EXPECT_FALSE(QFileInfo::exists(first));

    // Staged anew after the failure. Were the workbook with the missing folder still waiting, the
    // save below would fail again.
    fill(first, QStringLiteral("하나"));
    fill(second, QStringLiteral("둘"));
    ASSERT_TRUE(filler.saveStaged(&error)) << error.toStdString();
    TSheetData data;
    ASSERT_TRUE(TSheetReader::read(first, QStringLiteral("엑셀업로드양식"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(7, 1), "하나");
    ASSERT_TRUE(TSheetReader::read(second, QStringLiteral("엑셀업로드양식"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(7, 1), "둘");
    EXPECT_EQ(data.cell(1, 1), "전자세금계산서 일괄발급");
    EXPECT_TRUE(filler.saveStaged(&error)) << "nothing staged is nothing to write";
}

} // namespace
