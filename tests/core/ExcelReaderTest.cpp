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

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool hasHangul(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    return re.match(s).hasMatch();
}

class ExcelReaderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(ExcelReaderTest, ReadsWhatOpenpyxlWrote)
{
    const QString file = dir.filePath("fx.xlsx");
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
    ASSERT_TRUE(TSheetReader::read(file, QString(), data, &error)) << error.toStdString();
    EXPECT_EQ(data.sheetName, "목록");
    EXPECT_EQ(data.rows.size(), 5);
    EXPECT_EQ(data.rows[0], (QStringList{"코드", "금액", "일자", "여부", "비율"}));
    EXPECT_EQ(data.cell(2, 1), "0012");
    EXPECT_EQ(data.cell(2, 2), "1234567");
    EXPECT_EQ(data.cell(2, 3), "2024-03-05");
    EXPECT_EQ(data.cell(2, 4), "TRUE");
    EXPECT_EQ(data.cell(2, 5), "0.125");
    EXPECT_EQ(data.cell(2, 6), ""); // a formula openpyxl wrote has no value yet
    EXPECT_EQ(data.cell(3, 2), "-3.5");
    EXPECT_EQ(data.cell(3, 3), "2024-12-31 13:05");
    EXPECT_EQ(data.cell(3, 4), "FALSE");
    EXPECT_EQ(data.cell(4, 3), "2023년 1월 2일");
    EXPECT_EQ(data.cell(4, 4), "12:00");
    EXPECT_EQ(data.cell(5, 1), "  앞뒤 공백  ");
    EXPECT_EQ(data.rows[3].size(), 4);

    ASSERT_TRUE(TSheetReader::read(file, QStringLiteral("sheet2"), data, &error));
    EXPECT_EQ(data.sheetName, "Sheet2");
    EXPECT_EQ(data.rows, (QList<QStringList>{{}, {"", "둘째"}}));
    EXPECT_FALSE(TSheetReader::read(file, QStringLiteral("없는시트"), data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("시트를 찾을 수 없습니다"))) << error.toStdString();
}

TEST_F(ExcelReaderTest, ReadsInlineStringsPrefixesAndCachedValuesOfAHandMadePackage)
{
    const QString file = dir.filePath("hand.xlsx");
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
  '</x:sheetData></x:worksheet>' % ns)
z.close()
)PY"), {file});
    TSheetData data;
    QString error;
    ASSERT_TRUE(TSheetReader::read(file, QStringLiteral("Data"), data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(1, 1), "인라인");
    EXPECT_EQ(data.cell(1, 3), "인라인!");
    EXPECT_EQ(data.cell(2, 2), "#DIV/0!");
    EXPECT_EQ(data.cell(2, 3), "굵게 보통");
    EXPECT_EQ(data.cell(3, 1), "a\rb");
    EXPECT_EQ(data.cell(3, 2), "7");
}

TEST_F(ExcelReaderTest, ReadsItsOwnWriterAtScale)
{
    TWorkbook book;
    for (int r = 1; r <= 2000; ++r) {
        book.activeSheet()->setValue(r, 1, QStringLiteral("'%1").arg(r, 5, 10, QLatin1Char('0')));
        book.activeSheet()->setNumber(r, 2, r * 1.5);
        book.activeSheet()->setDate(r, 3, QDate(2024, 1, 1).addDays(r));
    }
    const QString file = dir.filePath("own.xlsx");
    ASSERT_TRUE(book.saveAs(file));
    TSheetData data;
    ASSERT_TRUE(TSheetReader::read(file, QString(), data));
    ASSERT_EQ(data.rows.size(), 2000);
    EXPECT_EQ(data.cell(7, 1), "00007");
    EXPECT_EQ(data.cell(7, 2), "10.5");
    EXPECT_EQ(data.cell(2000, 3), QDate(2024, 1, 1).addDays(2000).toString("yyyy-MM-dd"));
}

TEST_F(ExcelReaderTest, DamagedForeignAndMissingFilesGiveAKoreanMessage)
{
    TWorkbook book;
    for (int r = 1; r <= 60; ++r)
        for (int c = 1; c <= 6; ++c)
            book.activeSheet()->setValue(r, c, c % 2 ? QStringLiteral("텍스트%1").arg(r * c) : QString::number(r * c));
    const QString good = dir.filePath("good.xlsx");
    ASSERT_TRUE(book.saveAs(good));
    const QByteArray bytes = fileBytes(good);
    ASSERT_GT(bytes.size(), 1000);

    std::vector<std::pair<std::string, QByteArray>> corpus;
    corpus.emplace_back("empty", QByteArray());
    corpus.emplace_back("text", QByteArray("코드,금액\n0012,5\n"));
    corpus.emplace_back("zipMagicOnly", QByteArray("PK\x03\x04", 4));
    corpus.emplace_back("oleMagicThenGarbage",
                        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4096, '\x5a'));
    for (int i = 1; i <= 48; ++i) {
        const int cut = int(qint64(bytes.size()) * i / 49);
        corpus.emplace_back("truncated" + std::to_string(cut), bytes.left(cut));
    }
    QRandomGenerator rng(20240305);
    for (int i = 0; i < 150; ++i) {
        QByteArray m = bytes;
        const int flips = 1 + int(rng.bounded(8));
        for (int k = 0; k < flips; ++k)
            m[int(rng.bounded(m.size()))] = char(rng.bounded(256));
        corpus.emplace_back("flipped" + std::to_string(i), m);
    }
    int failures = 0;
    for (const auto &[name, content] : corpus) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath("m.xlsx");
        writeBytes(path, content);
        TSheetData data;
        QString error;
        if (!TSheetReader::read(path, QString(), data, &error)) {
            ++failures;
            EXPECT_TRUE(hasHangul(error)) << error.toStdString();
            EXPECT_TRUE(data.rows.isEmpty());
        }
    }
    EXPECT_GE(failures, 52); // every truncation and every foreign file is refused

    TSheetData data;
    QString error;
    EXPECT_FALSE(TSheetReader::read(dir.filePath("없음.xlsx"), QString(), data, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("파일을 찾을 수 없습니다"))) << error.toStdString();
}

// ---------------------------------------------------------------- template filler

class ExcelTemplateTest : public ::testing::Test
{
protected:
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
    const QByteArray before = QCryptographicHash::hash(fileBytes(templ), QCryptographicHash::Sha256);
    TTemplateFiller filler;
    QString error;
    ASSERT_TRUE(filler.open(templ, &error)) << error.toStdString();
    EXPECT_EQ(filler.format(), "xlsx");
    EXPECT_EQ(filler.sheetNames(), (QStringList{"엑셀업로드양식", "1.세금계산서"}));
    ASSERT_TRUE(filler.selectSheet(QStringLiteral("엑셀업로드양식"), &error)) << error.toStdString();
    filler.setText(7, 1, QStringLiteral("01"));
    filler.setText(QStringLiteral("B7"), QStringLiteral("20240305"));
    filler.setNumber(QStringLiteral("T7"), 1100000);
    filler.setNumber(7, 21, 110000); // the formula cell takes the value
    filler.setTyped(8, 3, QStringLiteral("'1234567890"));
    filler.setTyped(8, 4, QStringLiteral("1,000"));
    filler.setText(9, 27, QStringLiteral("  공백 <&> 포함\n두줄"));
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
    EXPECT_EQ(cell(d, s, "U7").value("type").toString(), "n");
    EXPECT_EQ(cell(d, s, "V7").value("value").toString(), "양식 비고");
    EXPECT_EQ(cell(d, s, "C8").value("value").toString(), "1234567890");
    EXPECT_DOUBLE_EQ(cell(d, s, "D8").value("value").toDouble(), 1000);
    EXPECT_EQ(cell(d, s, "AA9").value("value").toString(), "  공백 <&> 포함\n두줄");
    EXPECT_EQ(cell(d, s, "A8").value("value").toString(), "제어문자");
    EXPECT_EQ(cell(d, "1.세금계산서", "A1").value("value").toString(), "그대로");

    TSheetData data; // our own reader agrees
    ASSERT_TRUE(TSheetReader::read(out, s, data, &error)) << error.toStdString();
    EXPECT_EQ(data.cell(7, 20), "1100000");
    EXPECT_EQ(data.cell(9, 27), "  공백 <&> 포함\n두줄");
}

TEST_F(ExcelTemplateTest, MissingSheetAndMissingTemplateAreRefused)
{
    TTemplateFiller filler;
    QString error;
    EXPECT_FALSE(filler.open(dir.filePath("없는양식.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("양식 파일을 찾을 수 없습니다"))) << error.toStdString();
    ASSERT_TRUE(filler.open(templ, &error));
    EXPECT_FALSE(filler.selectSheet(QStringLiteral("다른시트"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("'다른시트' 시트가 없습니다"))) << error.toStdString();
    const QString broken = dir.filePath("broken.xlsx");
    writeBytes(broken, fileBytes(templ).left(300));
    EXPECT_FALSE(filler.open(broken, &error));
    EXPECT_TRUE(hasHangul(error)) << error.toStdString();
}

TEST_F(ExcelTemplateTest, LegacyXlsTemplateNeedsLibreOffice)
{
    const QString xls = dir.filePath("legacy.xls");
    writeBytes(xls, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'));
    TTemplateFiller filler;
    QString error;
    const bool opened = filler.open(xls, &error);
    EXPECT_FALSE(opened); // not a real workbook either way
    if (TTemplateFiller::libreOfficeProgram().isEmpty()) {
        EXPECT_TRUE(error.contains(QStringLiteral("LibreOffice가 설치되어 있지 않아"))) << error.toStdString();
    } else {
        EXPECT_TRUE(hasHangul(error)) << error.toStdString();
    }
}

} // namespace
