/*
 * Drives the report engine from design to output: a design is read from template XML or built in
 * code, data sets and variables are bound to it by name, prepare() lays it out, and the prepared
 * pages are then inspected object by object. Checks look at the text, position, colour and font of
 * prepared objects, at the list of misfits, and in places at rendered pixels or an exported PDF.
 * Binding has to come before prepare(), because names that are not found stop it with an error.
 * Small builders at the top of each group supply templates and rows whose sums and positions can
 * be worked out by hand. Expected positions are in layout units measured from the paper's edge,
 * margins included.
 */
#include "core/report/Report.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A list of 500 items in ten groups of 50, amounts 10, 20, ... 5000.
TReportDataSet itemRows()
{
    // The middle column has a space in its name, which is why the template quotes field names
    // inside its brackets. The amounts are doubles, so they reach the number format as figures
    // rather than as text.
    TReportDataSet d({QStringLiteral("GRP"), QStringLiteral("품목 명"), QStringLiteral("AMNT")});
    // The group number is the integer quotient (n - 1) / 50, padded to two digits: row 50 gives 49
    // / 50 = 0 and G00, row 51 gives G01, and row 500 gives 499 / 50 = 9 and G09. Equal keys lie
    // next to each other, which the group header needs to form exactly ten groups.
    for (int n = 1; n <= 500; ++n)
        d.addRow({QStringLiteral("G%1").arg((n - 1) / 50, 2, 10, QLatin1Char('0')), QStringLiteral("광고품목 %1").arg(n), double(n * 10)});
    return d;
}

// Columns of 100, 418 and 200 units add up to 718, the width of A4 between margins of 10 mm. The
// tests depend on the object names and band heights below, so a changed height also shifts the
// expected page count and the footer and header positions. SUM appears in two scopes here: over
// the rows of one group in the group footer and over the whole list in the summary.
const char *kListTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="TEST01FR">
  <variable name="Company" value="토바넬 광고"/>
  <page name="Page1" paper="A4" orientation="portrait" marginLeft="10" marginTop="15" marginRight="10" marginBottom="10">
    <band type="title" name="ReportTitle1" height="60">
      <memo name="FR_title" left="0" top="0" width="718" height="36" font="굴림" size="18" style="bold" halign="center" valign="center">품목별 금액 현황</memo>
      <memo name="FR_company" left="0" top="38" width="718" height="20" font="돋움" size="10" halign="right">[Company]</memo>
    </band>
    <band type="pageheader" name="PageHeader1" height="24">
      <memo name="hGrp" left="0" top="2" width="100" height="20" font="굴림" size="9" style="bold" frame="all" fill="#E8F3DA" halign="center" valign="center">구분</memo>
      <memo name="hName" left="100" top="2" width="418" height="20" font="굴림" size="9" style="bold" frame="all" fill="#E8F3DA" halign="center" valign="center">품목명</memo>
      <memo name="hAmnt" left="518" top="2" width="200" height="20" font="굴림" size="9" style="bold" frame="all" fill="#E8F3DA" halign="center" valign="center">금  액</memo>
    </band>
    <band type="groupheader" name="GroupHeader1" height="20" condition="[FRDSTR.&quot;GRP&quot;]">
      <memo name="gTitle" left="0" top="0" width="718" height="20" font="굴림" size="9" style="bold">그룹 [FRDSTR."GRP"]</memo>
    </band>
    <band type="masterdata" name="MasterData1" height="18" dataset="FRDSTR">
      <memo name="mGrp" left="0" top="0" width="100" height="18" font="굴림체" size="9" frame="left,bottom">[FRDSTR."GRP"]</memo>
      <memo name="mName" left="100" top="0" width="418" height="18" font="굴림" size="9" frame="left,bottom">[FRDSTR."품목 명"]</memo>
      <memo name="mAmnt" left="518" top="0" width="200" height="18" font="굴림체" size="9" halign="right" format="#,##0" frame="left,right,bottom">[&lt;FRDSTR."AMNT"&gt;]</memo>
    </band>
    <band type="groupfooter" name="GroupFooter1" height="22">
      <memo name="gfCaption" left="100" top="0" width="418" height="20" font="굴림" size="9" halign="center" expressions="false">[팀    계]</memo>
      <memo name="gfCount" left="0" top="0" width="100" height="20" font="굴림" size="9">[COUNT()]건</memo>
      <memo name="gfSum" left="518" top="0" width="200" height="20" font="굴림체" size="9" halign="right" format="#,##0" fill="#FFFFEE">[SUM(&lt;FRDSTR."AMNT"&gt;)]</memo>
    </band>
    <band type="summary" name="ReportSummary1" height="30">
      <memo name="sSum" left="0" top="4" width="718" height="22" font="바탕" size="10" style="bold" halign="right" frame="top">합계 [FORMATFLOAT('#,##0', SUM(FRDSTR."AMNT"))] 원</memo>
      <line name="sLine" left="0" top="28" width="718" height="0" pen="2"/>
    </band>
    <band type="pagefooter" name="PageFooter1" height="24">
      <shape name="pfBox" left="300" top="2" width="118" height="20" kind="roundrect" color="#888888"/>
      <memo name="pfPage" left="300" top="2" width="118" height="20" font="굴림" size="9" halign="center" valign="center">[Page #] - [Total Pages]</memo>
    </band>
  </page>
</report>
)";

// Returns the path of a freshly written template. The file object is local, so its destructor
// flushes and closes it before the caller opens the path for loading.
QString writeTemplate(const QString &name, const QByteArray &xml)
{
    const QString path = TestSupport::newTempFolder(QStringLiteral("fr")) + QLatin1Char('/') + name + QStringLiteral(".fr3");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    return path;
}

// Collects pointers in page order and, within a page, in the order of the prepared objects, so for
// a data band index i is row i counted from 0. The pointers lead into the report's own pages: the
// report must stay alive and must not be prepared again while they are in use.
std::vector<const TPreparedObject *> reportNamed(const TReport &r, const QString &n)
{
    std::vector<const TPreparedObject *> v;
    for (const auto &p : r.preparedPages())
        for (const auto &o : p.objects)
            if (o.name == n)
                v.push_back(&o);
    return v;
}

// Counts page objects in the raw bytes of a PDF. The lookahead refuses a following "s" or word
// character, so "/Type /Page" counts while "/Type /Pages", the node of the page tree, does not.
int reportPageCount(const QString &path)
{
    QFile f(path);
    // A file that does not open yields -1, which can never equal a real page count, so the
    // comparison in the test fails instead of passing by chance.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps every byte to one character, so the binary streams in the file cannot upset the
    // decoding or hide a match.
    const QByteArray b = f.readAll();
    return int(QString::fromLatin1(b).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// Gives each test its own report, loaded from the list template, filled with the 500 rows and
// already prepared, so the test bodies only read results.
class ReportList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes the test framework skip the test body, so no test goes
        // on to index into the pages of a report that was not loaded or prepared.
        ASSERT_TRUE(report.loadFromFile(writeTemplate(QStringLiteral("TEST01FR"), kListTemplate))) << report.lastError().toStdString();
        // The name has to match the dataset attribute of the band and the prefix in the
        // expressions, and it must be bound before prepare(), which resolves it.
        report.setDataSet(QStringLiteral("FRDSTR"), itemRows());
        ASSERT_TRUE(report.prepare()) << report.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(report));
    }
    TReport report;
};

TEST_F(ReportList, GroupFootersAndSummaryCarryTheSumsOfTheirRows)
{
    const auto sums = reportNamed(report, QStringLiteral("gfSum"));
    ASSERT_EQ(sums.size(), 10u);
    for (int g = 0; g < 10; ++g) {
        // The expected sum is built from the rows themselves. For g = 0 the loop runs n from 1 to
        // 50, giving 10 * 1275 = 12750; for g = 9 it runs from 451 to 500.
        double s = 0;
        for (int n = g * 50 + 1; n <= g * 50 + 50; ++n)
            s += n * 10;
        // The expected text goes through the same formatter as the report, so this loop checks the
        // sums and not the formatting.
        EXPECT_EQ(sums[size_t(g)]->text, TReport::formatFloat(QStringLiteral("#,##0"), s)) << g;
    }
    // A literal text pins the formatting too, which the loop above would not notice if the
    // formatter itself changed.
    EXPECT_EQ(sums[0]->text, "12,750");
    const auto counts = reportNamed(report, QStringLiteral("gfCount"));
    ASSERT_EQ(counts.size(), 10u);
    // Text after the closing bracket stays in place around the value. The count starts anew with
    // each group; a running count would give 200 here.
    EXPECT_EQ(counts[3]->text, "50건");
    EXPECT_EQ(reportNamed(report, QStringLiteral("gfCaption"))[3]->text, "[팀    계]"); // brackets kept as text
    const auto heads = reportNamed(report, QStringLiteral("gTitle"));
    ASSERT_EQ(heads.size(), 10u);
    EXPECT_EQ(heads[9]->text, "그룹 G09");

    const auto total = reportNamed(report, QStringLiteral("sSum"));
    ASSERT_EQ(total.size(), 1u);
    // 10 * (500 * 501 / 2) = 1,252,500. The amount is formatted by a function inside the
    // expression, because a format set on the memo would have to deal with the words around it.
    EXPECT_EQ(total[0]->text, "합계 1,252,500 원");
    // Every row once, in order, with its formatted amount.
    const auto amounts = reportNamed(report, QStringLiteral("mAmnt"));
    ASSERT_EQ(amounts.size(), 500u);
    EXPECT_EQ(amounts[0]->text, "10");
    EXPECT_EQ(amounts[499]->text, "5,000");
    // Index 122 is row 123, which lies inside the third group, so group breaks neither drop nor
    // repeat a row before it.
    EXPECT_EQ(reportNamed(report, QStringLiteral("mName"))[122]->text, "광고품목 123");
    EXPECT_EQ(reportNamed(report, QStringLiteral("FR_company"))[0]->text, "토바넬 광고");
}

TEST_F(ReportList, PagesBreakInsideTheMarginsWithHeadersAndNumberedFooters)
{
    const int pages = report.pageCount();
    // The rows take 500 * 18 = 9000 units, the ten group headers and footers 420, title and
    // summary 90, together 9510. At about 3.78 units per mm a page has some 1028 units between its
    // margins, of which 48 go to page header and footer, so at least ten pages are needed. The
    // upper bound leaves room for space lost at page breaks.
    ASSERT_GT(pages, 9);
    ASSERT_LT(pages, 14);
    const auto footers = reportNamed(report, QStringLiteral("pfPage"));
    // One footer per page is asserted before the loop, which uses the page number as index into
    // the footers.
    ASSERT_EQ(int(footers.size()), pages);
    for (int i = 0; i < pages; ++i)
        EXPECT_EQ(footers[size_t(i)]->text, QStringLiteral("%1 - %2").arg(i + 1).arg(pages));
    // The column headings repeat on every page, while the title band prints once at the start of
    // the report.
    EXPECT_EQ(int(reportNamed(report, QStringLiteral("hName")).size()), pages);
    EXPECT_EQ(reportNamed(report, QStringLiteral("FR_title")).size(), 1u);

    const double mm = kReportUnitsPerMm;
    // Both limits are measured from the paper's upper edge: A4 is 297 mm high with a bottom margin
    // of 10 mm, and the top margin is 15 mm.
    const double bottom = (297 - 10) * mm, top = 15 * mm;
    for (int i = 0; i < pages; ++i) {
        const TPreparedPage &p = report.preparedPages()[size_t(i)];
        const TPreparedObject *footer = p.find(QStringLiteral("pfPage"));
        // The footer is dereferenced for the rest of the loop body, so a page without one has to
        // end the test here.
        ASSERT_NE(footer, nullptr);
        // The page footer sits at the bottom of the printable area.
        EXPECT_NEAR(footer->rect.top(), bottom - 24 + 2, 0.01);
        for (const auto &o : p.objects) {
            EXPECT_GE(o.rect.top(), top - 0.01) << o.name.toStdString();
            EXPECT_LE(o.rect.bottom(), bottom + 0.01) << o.name.toStdString() << " page " << i;
            if (o.name == u"mAmnt") {
                // The footer memo stands 2 units below the top of its band, so taking 2 off gives
                // the edge that the rows must stay above. The 0.01 allows for rounding in floating
                // point.
                EXPECT_LE(o.rect.bottom(), footer->rect.top() - 2 + 0.01); // rows never run under the footer
            }
        }
        // The page header leads every page (after the title on the first).
        EXPECT_NEAR(p.find(QStringLiteral("hName"))->rect.top(), top + (i == 0 ? 60 : 0) + 2, 0.01);
    }
}

TEST_F(ReportList, RendersToPdfAndPngWithKoreanText)
{
    const QString dir = TestSupport::newTempFolder(QStringLiteral("out"));
    const QString pdf = dir + QStringLiteral("/list.pdf");
    ASSERT_TRUE(report.exportPdf(pdf)) << report.lastError().toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The exported file must hold as many pages as the layout, counted from its bytes and not
    // asked from the report.
    EXPECT_EQ(reportPageCount(pdf), report.pageCount());

    const QString png = dir + QStringLiteral("/page1.png");
    ASSERT_TRUE(report.exportPng(0, png, 96));
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    // The export takes a page index from 0 and a resolution in dots per inch: 210 mm / 25.4 * 96 =
    // 793.7, so the picture is 794 pixels wide.
    EXPECT_EQ(img.width(), qRound(210 / 25.4 * 96));
    // The title band holds dark glyph pixels (Korean text rendered, not boxes of nothing).
    int dark = 0;
    // At 96 dpi one layout unit is about one pixel, so layout positions serve as pixel rows
    // directly. The scan starts at the top margin of 15 mm and covers 36 rows, the height of the
    // title memo, which keeps the company line and the table headings out of the count.
    for (int yy = int(15 * kReportUnitsPerMm); yy < int(15 * kReportUnitsPerMm + 36); ++yy)
        for (int xx = 0; xx < img.width(); ++xx)
            dark += qGray(img.pixel(xx, yy)) < 100;
    // The comparison above adds 1 for each dark pixel. The threshold asks for a real amount of
    // glyph strokes, so a few stray dark dots do not pass.
    EXPECT_GT(dark, 200);
    const QString keep = TestSupport::grabFile(QStringLiteral("report-first-page.png"));
    // QFile::copy refuses to overwrite an existing file, so a picture kept from an earlier run has
    // to be removed first.
    QFile::remove(keep);
    QFile::copy(png, keep);
}

// Builds a design without a template and changes it by name afterwards, as program code would,
// then checks that copies, hidden objects, two data bands and the preview all follow those
// changes.
TEST(ReportDesign, ReportBuiltInCodeWithTwoDataSetsCopiesHiddenPagesAndNamedObjects)
{
    TReport r;
    TReportPage *p1 = r.addPage(QStringLiteral("Invoice"));
    p1->orientation = QPageLayout::Landscape;
    p1->copies = 2;
    TReportBand *title = p1->addBand(TBandType::Title, 40, QStringLiteral("Title"));
    title->addMemo(QStringLiteral("F_title"), 0, 0, 400, 20, QStringLiteral("견적서"));
    title->addMemo(QStringLiteral("F_gone"), 0, 20, 400, 20, QStringLiteral("숨김"));
    // The pointer is kept because the image is filled in later, after further objects and bands
    // have been added; the design has to keep its objects at a fixed address for that.
    TPictureView *logo = title->addPicture(QStringLiteral("Flogo"), 500, 0, 40, 40);
    TReportBand *lines = p1->addBand(TBandType::MasterData, 18, QStringLiteral("Lines"));
    lines->dataSet = QStringLiteral("LINES");
    TMemoView *text = lines->addMemo(QStringLiteral("L_text"), 0, 0, 100, 18, QStringLiteral("[LINES.\"NEYG\"]"));
    text->stretch = true;
    // The expression multiplies a field by a variable, and the format applies to the result: 1000
    // * 1.1 prints as 1,100 and 2500 * 1.1 as 2,750.
    lines->addMemo(QStringLiteral("L_amnt"), 100, 0, 100, 18, QStringLiteral("[LINES.\"AMNT\" * Rate]"))->displayFormat = QStringLiteral("###,##0");
    // A second data band on the same page runs over its own data set after the first band has
    // finished, so its position shows how far the first one reached.
    TReportBand *other = p1->addBand(TBandType::MasterData, 18, QStringLiteral("Others"));
    other->dataSet = QStringLiteral("OTHER");
    other->addPicture(QStringLiteral("O_pic"), 0, 0, 18, 18)->dataField = QStringLiteral("OTHER.\"IMG\"");
    TReportPage *p2 = r.addPage(QStringLiteral("Hidden"));
    p2->addBand(TBandType::Title, 20)->addMemo(QStringLiteral("H_text"), 0, 0, 100, 20, QStringLiteral("안보임"));

    TReportDataSet l({QStringLiteral("NEYG"), QStringLiteral("AMNT")});
    l.addRow({QStringLiteral("짧은 내용"), 1000.0});
    // Twelve repeats cannot fit one line of a memo 100 units wide, so this row must stretch, while
    // the short first row keeps the designed 18 units.
    l.addRow({QString(QStringLiteral("아주 긴 견적 내용 ")).repeated(12), 2500.0});
    r.setDataSet(QStringLiteral("LINES"), l);
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    // The picture field carries an encoded image: the buffer writes PNG bytes into the array, and
    // those bytes become the field value that the picture object later decodes.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    dot.save(&buf, "PNG");
    TReportDataSet o({QStringLiteral("IMG")});
    o.addRow({png});
    r.setDataSet(QStringLiteral("OTHER"), o);
    r.setVariable(QStringLiteral("Rate"), 1.1);

    // Code finds, fills, moves, empties and hides the objects by name.
    ASSERT_TRUE(r.setMemoText(QStringLiteral("F_title"), QStringLiteral("제작(인쇄) 견적서")));
    EXPECT_FALSE(r.setMemoText(QStringLiteral("NoSuch"), QStringLiteral("x")));
    // These edits change the design, so they have to come before prepare(); the prepared pages
    // checked below are made from the design as it stands at that call.
    r.findObject(QStringLiteral("F_title"))->left = 12;
    r.findObject(QStringLiteral("F_gone"))->visible = false;
    logo->image = dot;
    r.findPage(QStringLiteral("Hidden"))->visible = false;

    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    // The data fits on one page, so two copies of the single visible page give a count of 2.
    ASSERT_EQ(r.pageCount(), 2); // two copies of the visible page only
    for (const auto &pg : r.preparedPages()) {
        EXPECT_GT(pg.sizeMm.width(), pg.sizeMm.height()); // landscape
        EXPECT_EQ(pg.find(QStringLiteral("F_gone")), nullptr);
        EXPECT_EQ(pg.find(QStringLiteral("H_text")), nullptr);
        const TPreparedObject *t = pg.find(QStringLiteral("F_title"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, "제작(인쇄) 견적서");
        // The left margin was not set in code, so this also pins its default of 10 mm, to which
        // the memo's new offset of 12 units is added.
        EXPECT_NEAR(t->rect.left(), 10 * kReportUnitsPerMm + 12, 0.01);
    }
    // One copy is enough for the row checks. Looking through both would find every row twice and
    // the sizes below would be 4.
    const TPreparedPage &pg = r.preparedPages()[0];
    std::vector<const TPreparedObject *> amounts, texts;
    for (const auto &ob : pg.objects) {
        if (ob.name == u"L_amnt")
            amounts.push_back(&ob);
        if (ob.name == u"L_text")
            texts.push_back(&ob);
    }
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0]->text, "1,100");
    EXPECT_EQ(amounts[1]->text, "2,750");
    // The long text stretched its memo, and the band below moved down with it.
    EXPECT_NEAR(texts[0]->rect.height(), 18, 0.01);
    // More than 36 units means the text took over two designed row heights.
    EXPECT_GT(texts[1]->rect.height(), 36);
    const TPreparedObject *pic = pg.find(QStringLiteral("O_pic"));
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->image.isNull());
    // The picture stands at the top of its own band, so its upper edge may touch the bottom of the
    // stretched memo but not lie above it.
    EXPECT_GE(pic->rect.top(), texts[1]->rect.bottom() - 0.01);
    EXPECT_FALSE(pg.find(QStringLiteral("Flogo"))->image.isNull());

    // The preview comes up and pages through without a dialog loop.
    bool shown = false;
    // The hook is set on the class and not on one report, and it takes the place of the preview
    // window. It receives the report and the kind of output, and its true becomes the result of
    // showPreview().
    TReport::setOutputHook([&](TReport &rep, TReportOutput kind) {
        shown = kind == TReportOutput::Preview && rep.pageCount() == 2;
        return true;
    });
    EXPECT_TRUE(r.showPreview());
    // The lambda refers to the local variable by reference and the hook belongs to the whole
    // process, so it has to be cleared before this test returns. Left in place it would write to a
    // dead variable and catch the output of later tests.
    TReport::setOutputHook({});
    EXPECT_TRUE(shown);
}

// One broken template with a piece of the message it has to cause.
struct BadTemplate
{
    // Also serves as the suffix of the generated test name, so it must be unique within the list
    // and made of letters, digits or underscores.
    const char *name;
    const char *xml;
    // A part of the expected message rather than the full text, mostly the offending value or
    // element, so the wording around it may change.
    const char *fragment;
};

// The test framework finds this by argument type and prints the short name in failure messages
// instead of the raw contents of the struct.
void PrintTo(const BadTemplate &c, std::ostream *os) { *os << c.name; }

class ReportBadTemplate : public ::testing::TestWithParam<BadTemplate>
{
};

// A failed load has to leave an error text that names the cause and a design without pages, even
// when the report already held a page.
TEST_P(ReportBadTemplate, LoadFailsWithAnErrorAndAnEmptyDesign)
{
    TReport r;
    r.addPage(); // an earlier design is dropped, never half-replaced
    EXPECT_FALSE(r.loadFromFile(writeTemplate(QStringLiteral("BAD"), GetParam().xml)));
    EXPECT_TRUE(r.lastError().contains(QString::fromUtf8(GetParam().fragment))) << r.lastError().toStdString();
    EXPECT_TRUE(r.pages().empty());
    // Two outcomes are accepted for a design without pages: prepare() fails, or it succeeds and
    // yields no page. What must not happen is printed output.
    EXPECT_FALSE(r.prepare() && r.pageCount() > 0);
}

// The cases go from text that is not XML, through wrong structure, to single bad values. The
// unclosed bracket and the incomplete "1 + " show that expressions are parsed during loading,
// whereas names inside them are looked up later by prepare(). The lambda at the end turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportBadTemplate,
    ::testing::Values(
        BadTemplate{"NotXml", "this is no template", "보고서 양식 오류"},
        BadTemplate{"Truncated", "<report><page><band type=\"title\" height=\"10\">", "보고서 양식 오류"},
        BadTemplate{"WrongRoot", "<frx/>", "<report>"},
        BadTemplate{"NoPage", "<report/>", "페이지가 없습니다"},
        BadTemplate{"UnknownBand", "<report><page><band type=\"child\"/></page></report>", "child"},
        BadTemplate{"DataWithoutDataSet", "<report><page><band type=\"masterdata\" name=\"M1\"/></page></report>", "dataset"},
        BadTemplate{"BadNumber", "<report><page><band type=\"title\" height=\"ten\"/></page></report>", "ten"},
        BadTemplate{"UnclosedBracket", "<report><page><band type=\"title\"><memo>[FRDSTR.\"A\"</memo></band></page></report>", "'['"},
        BadTemplate{"BadExpression", "<report><page><band type=\"title\"><memo>[1 + ]</memo></band></page></report>", "식 오류"},
        BadTemplate{"UnknownObject", "<report><page><band type=\"title\"><table/></band></page></report>", "table"},
        BadTemplate{"FooterWithoutHeader",
                    "<report><page><band type=\"masterdata\" dataset=\"D\"/><band type=\"groupfooter\"/></page></report>", "그룹"},
        BadTemplate{"BadPaper", "<report><page paper=\"A9\"/></report>", "A9"},
        BadTemplate{"RuleWithoutField", "<report><page><band type=\"title\"><rule values=\"1\"/></band></page></report>", "field"},
        BadTemplate{"RuleWithOtherChild",
                    "<report><page><band type=\"title\"><rule field=\"1\"><memo/></rule></band></page></report>", "<set>"}),
    [](const ::testing::TestParamInfo<BadTemplate> &i) { return std::string(i.param.name); });

// Rules of a data band, per row: the background and an object shown by a code, a caption
// shown taller on flagged rows, a rule by negation, and a later rule winning.
TEST(ReportRules, FillVisibilityAndHeightFollowTheRowsValues)
{
    // Rules are applied in the order written, so the fourth takes back what the first did for
    // "89zz". A rule's field may stand with or without brackets, and the spaces after commas in
    // its values do not count: " 89zz" still matches. Attributes on the rule itself act on the
    // whole row, those of a set element on the named object.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="RULES">
  <page name="Page1" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="masterdata" name="MasterData1" height="20" dataset="D">
      <rule field="D.&quot;CODE&quot;" values="19zz, 89zz" fill="#F9FCCB">
        <set object="F_LineX" visible="true"/>
      </rule>
      <rule field="[D.&quot;FIRST&quot;]" values="1">
        <set object="FR_kubn" visible="true" height="30"/>
      </rule>
      <rule field="D.&quot;CODE&quot;" values="1010,19zz,2010,89zz" not="true">
        <set object="AMNT" fill="#FF0000"/>
      </rule>
      <rule field="D.&quot;CODE&quot;" values="89zz">
        <set object="F_LineX" visible="false"/>
      </rule>
      <memo name="FR_kubn" left="0" top="0" width="60" height="20" visible="false">[D."LABEL"]</memo>
      <memo name="AMNT" left="60" top="0" width="100" height="20">[D."CODE"]</memo>
      <line name="F_LineX" left="60" top="0" width="300" height="0" visible="false"/>
    </band>
  </page>
</report>)";
    TReport r;
    ASSERT_TRUE(r.loadFromXml(xml)) << r.lastError().toStdString();
    TReportDataSet d({QStringLiteral("CODE"), QStringLiteral("FIRST"), QStringLiteral("LABEL")});
    // The flag is "1" for 1010 and 2010, which makes rows 1 and 3 the tall ones. The label depends
    // on the first character, so the two flagged rows carry different captions and a mix-up
    // between them would show.
    for (const char *c : {"1010", "19zz", "2010", "89zz", "9000"})
        d.addRow({QString::fromLatin1(c), QString::fromLatin1(c) == QLatin1String("1010") || QString::fromLatin1(c) == QLatin1String("2010") ? "1" : "",
                  QString::fromUtf8(QString::fromLatin1(c).startsWith('1') ? "정가항목" : "외주항목")});
    r.setDataSet(QStringLiteral("D"), d);
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    const auto codes = reportNamed(r, QStringLiteral("AMNT"));
    ASSERT_EQ(codes.size(), 5u);
    // Rows 1 and 3 carry the 30-unit caption, so they are 30 high; the others 20.
    const double tops[5] = {0, 30, 50, 80, 100};
    // Tops are compared with the first row's, which keeps the margin out of the sums. They are the
    // running total of the heights 30, 20, 30 and 20.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(codes[size_t(i)]->rect.top() - codes[0]->rect.top(), tops[i], 0.01) << i;
    const auto captions = reportNamed(r, QStringLiteral("FR_kubn"));
    // The caption is hidden in the design, and an object that stays hidden is not put on the
    // prepared page at all, so the count equals the number of flagged rows.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->text, QString::fromUtf8("정가항목"));
    EXPECT_EQ(captions[1]->text, QString::fromUtf8("외주항목"));
    EXPECT_NEAR(captions[0]->rect.height(), 30, 0.01);
    // The rule over the subtotal row only on "19zz" (the later rule takes it off "89zz" again);
    // drawn over the row's text it would be a misfit.
    const auto lines = reportNamed(r, QStringLiteral("F_LineX"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->rect.top(), codes[1]->rect.top(), 0.01);
    // Backgrounds: the two subtotal rows, under their objects and across the page.
    std::vector<const TPreparedObject *> backgrounds;
    // A row's background is a shape without a name, which sets it apart from the shapes and lines
    // of the design.
    for (const auto &o : r.preparedPages().front().objects)
        if (o.kind == TReportObject::Kind::Shape && o.name.isEmpty())
            backgrounds.push_back(&o);
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[0]->fill, QColor(0xF9, 0xFC, 0xCB));
    EXPECT_NEAR(backgrounds[0]->rect.top(), codes[1]->rect.top(), 0.01);
    EXPECT_NEAR(backgrounds[1]->rect.height(), 20, 0.01);
    // The background spans the full printable width, although the objects of the band end at 360
    // units.
    EXPECT_NEAR(backgrounds[0]->rect.width(), r.pages().front()->printableWidth(), 0.01);
    // Negation: only "9000" is none of the listed codes.
    EXPECT_EQ(codes[4]->fill, QColor(0xFF, 0, 0));
    // An invalid colour means no fill. Code 1010 is in the list of the negated rule, so the rule
    // leaves its memo alone.
    EXPECT_FALSE(codes[0]->fill.isValid());
    // A rendered row shows its background.
    const QImage img = r.renderImage(0, 96);
    // The point is chosen to hit bare background: 150 units right of the memo's left edge is past
    // its width of 100, and 3 units down clears the line that runs along the top of this row. On
    // the memo or the line, another colour could cover the fill.
    const QPointF in = codes[1]->rect.topLeft() + QPointF(150, 3);
    EXPECT_EQ(img.pixelColor(in.toPoint()), QColor(0xF9, 0xFC, 0xCB));
}

// The page total is learnt from a run that skips the texts of fixed memos; the heights it
// lays out must still be those of the final run: stretched memos and rule-grown rows.
TEST(ReportPages, TotalPagesCountsStretchedAndRuleGrownRows)
{
    // The three memos grow or clip in different ways: the first stretches with its text, the
    // second appears at a height of 60 through a rule, and the third keeps its height and cuts the
    // text. The footer prints the page total, which is wrong as soon as the counting run and the
    // final run lay out different heights.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="TOTAL">
  <page name="Page1" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="masterdata" name="MasterData1" height="18" dataset="D">
      <rule field="D.&quot;TALL&quot;" values="1">
        <set object="mTall" visible="true" height="60"/>
      </rule>
      <memo name="mText" left="0" top="0" width="120" height="18" stretch="true">[D."TEXT"]</memo>
      <memo name="mTall" left="130" top="0" width="40" height="18" visible="false">*</memo>
      <memo name="mWide" left="180" top="0" width="60" height="18" wordwrap="false" overflow="cut">[D."TEXT"]</memo>
    </band>
    <band type="pagefooter" name="PageFooter1" height="20">
      <memo name="pf" left="0" top="0" width="200" height="20">[Page #] / [Total Pages]</memo>
    </band>
  </page>
</report>)";
    TReport r;
    ASSERT_TRUE(r.loadFromXml(xml)) << r.lastError().toStdString();
    TReportDataSet d({QStringLiteral("TEXT"), QStringLiteral("TALL")});
    // Every third row has the long text and every seventh is tall. Row 0 is both, row 1 neither,
    // and row 21 is both again, so the two kinds of growth meet separately and together.
    for (int n = 0; n < 300; ++n)
        d.addRow({n % 3 == 0 ? QString::fromUtf8("광고 제작 내역 ").repeated(8) : QStringLiteral("%1").arg(n), n % 7 == 0 ? "1" : ""});
    r.setDataSet(QStringLiteral("D"), d);
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    const int pages = r.pageCount();
    ASSERT_GT(pages, 3);
    const auto footers = reportNamed(r, QStringLiteral("pf"));
    ASSERT_EQ(int(footers.size()), pages);
    // Every footer is compared with the final page count. A total learnt from smaller rows would
    // show up as a lower number after the slash.
    for (int i = 0; i < pages; ++i)
        EXPECT_EQ(footers[size_t(i)]->text, QStringLiteral("%1 / %2").arg(i + 1).arg(pages));
    // The long texts grew their rows, and only the texts that run past their box are clipped.
    const auto texts = reportNamed(r, QStringLiteral("mText"));
    const auto wide = reportNamed(r, QStringLiteral("mWide"));
    ASSERT_EQ(texts.size(), 300u);
    ASSERT_EQ(wide.size(), 300u);
    EXPECT_GT(texts[0]->rect.height(), 18 * 2);
    EXPECT_NEAR(texts[1]->rect.height(), 18, 0.01);
    // Rows 0 and 1 are the long and the short text. The same memo is clipped in the first and not
    // in the second, so clipping follows the text and not the overflow attribute alone.
    EXPECT_TRUE(wide[0]->clip);
    EXPECT_FALSE(wide[1]->clip);
    // Turning word wrap off marks the prepared memo as one line whether or not its text was cut; a
    // stretching memo wraps and stays unmarked.
    EXPECT_TRUE(wide[1]->singleLine);
    EXPECT_FALSE(texts[0]->singleLine);
}

TEST(ReportRules, TextColourFollowsTheRowsValueAndRendersSo)
{
    // The first rule fills the row and the second colours one memo's text. They test different
    // fields, so the three rows below can match neither, one or both.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="COLOURS">
  <page name="Page1" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="masterdata" name="MasterData1" height="28" dataset="D">
      <rule field="D.&quot;STR&quot;" values="2" fill="#FFFFEE"/>
      <rule field="D.&quot;YESN&quot;" values="추가예산">
        <set object="F_yesn" color="#0000FF"/>
      </rule>
      <memo name="F_yesn" left="0" top="0" width="200" height="28" size="14" style="bold">[D."YESN"]</memo>
    </band>
  </page>
</report>)";
    TReport r;
    ASSERT_TRUE(r.loadFromXml(xml)) << r.lastError().toStdString();
    TReportDataSet d({QStringLiteral("STR"), QStringLiteral("YESN")});
    d.addRow({QStringLiteral("1"), QString::fromUtf8("일반예산")});
    d.addRow({QStringLiteral("1"), QString::fromUtf8("추가예산")});
    d.addRow({QStringLiteral("2"), QString::fromUtf8("추가예산")});
    r.setDataSet(QStringLiteral("D"), d);
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    const auto labels = reportNamed(r, QStringLiteral("F_yesn"));
    ASSERT_EQ(labels.size(), 3u);
    // Black is the colour of a memo for which neither the template nor a rule sets one.
    EXPECT_EQ(labels[0]->color, QColor(Qt::black));
    EXPECT_EQ(labels[1]->color, QColor(0, 0, 255));
    // Fill and text colour come from two rules and add up on one row.
    EXPECT_EQ(labels[2]->color, QColor(0, 0, 255));
    // The blue text is drawn: some pixel of the second row is pure enough blue.
    const QImage img = r.renderImage(0, 96);
    // Looks for one strongly blue pixel inside an object's box, with layout units taken as pixels
    // at 96 dpi. Smoothed glyph edges blend with the paper, so the limits accept just the solid
    // core of a stroke; the bold 14 point text is large enough to have one.
    auto hasBlue = [&](const TPreparedObject *o) {
        const QRect box = o->rect.toRect();
        for (int y = box.top(); y < box.bottom(); ++y)
            for (int x = box.left(); x < box.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                    return true;
            }
        return false;
    };
    // The black label is the counter-check: it shows that the limits do not mistake smoothed dark
    // text for blue.
    EXPECT_FALSE(hasBlue(labels[0]));
    EXPECT_TRUE(hasBlue(labels[1]));
}


TEST(ReportLoad, MissingTemplateGivesAnError)
{
    TReport r;
    // The folder is new and empty, so the load fails because of the absent file and not because of
    // an invalid directory.
    EXPECT_FALSE(r.loadFromFile(TestSupport::newTempFolder() + QStringLiteral("/NOPE.fr3")));
    EXPECT_TRUE(r.lastError().contains(QStringLiteral("보고서 양식 파일이 없습니다"))) << r.lastError().toStdString();
}

// These templates are well formed, and just their names lead nowhere. Names depend on the data and
// variables bound later, so the error comes from prepare(), and after it the report holds no
// pages.
TEST(ReportLoad, UnknownNamesStopThePrepareWithAnError)
{
    // The expected fragments include the name where the message is meant to lead the user to it.
    // The second case uses a data set that exists, so it is the field and not the set that is not
    // found.
    const struct { const char *text; const char *fragment; } cases[] = {
        {"[NOSET.\"A\"]", "데이터셋이 없습니다: NOSET"},
        {"[D.\"NOFIELD\"]", "필드가 없습니다"},
        {"[NoVariable]", "변수가 없습니다: NoVariable"},
        {"[NOFUNC(1)]", "알 수 없는 함수"},
    };
    for (const auto &c : cases) {
        TReport r;
        TReportBand *b = r.addPage()->addBand(TBandType::MasterData, 18, QStringLiteral("M"));
        b->dataSet = QStringLiteral("D");
        b->addMemo(QStringLiteral("x"), 0, 0, 10, 10, QString::fromUtf8(c.text));
        TReportDataSet d({QStringLiteral("A")});
        // One row gives the band something to print, so its memo is evaluated.
        d.addRow({1});
        r.setDataSet(QStringLiteral("D"), d);
        EXPECT_FALSE(r.prepare()) << c.text;
        EXPECT_TRUE(r.lastError().contains(QString::fromUtf8(c.fragment))) << r.lastError().toStdString();
        EXPECT_EQ(r.pageCount(), 0);
    }
    TReport r;
    // Here the band itself refers to a set that was never bound. It has no memos, so the error
    // must come from the band's own reference and not from an expression.
    r.addPage()->addBand(TBandType::MasterData, 18)->dataSet = QStringLiteral("ABSENT");
    EXPECT_FALSE(r.prepare());
    EXPECT_TRUE(r.lastError().contains(QStringLiteral("ABSENT")));
}

// Without rows there are no groups, hence no group footer, yet the summary and the page footer
// still print on one page. SUM over nothing is 0, which "#,##0" shows as "0".
TEST(ReportLoad, EmptyDataSetPrintsTheFrameOnly)
{
    TReport r;
    ASSERT_TRUE(r.loadFromXml(kListTemplate));
    // The columns are still declared, so the field names in the template resolve even though there
    // is no value behind them.
    r.setDataSet(QStringLiteral("FRDSTR"), TReportDataSet({QStringLiteral("GRP"), QStringLiteral("품목 명"), QStringLiteral("AMNT")}));
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    ASSERT_EQ(r.pageCount(), 1);
    const auto &p = r.preparedPages()[0];
    EXPECT_EQ(p.find(QStringLiteral("gfSum")), nullptr);
    EXPECT_EQ(p.find(QStringLiteral("sSum"))->text, "합계 0 원");
    EXPECT_EQ(p.find(QStringLiteral("pfPage"))->text, "1 - 1");
}

// A format, a value and the text that must come out, as UTF-8.
struct ReportFormatCase
{
    const char *format;
    double value;
    const char *text;
};

void PrintTo(const ReportFormatCase &c, std::ostream *os) { *os << c.format << ' ' << c.value; }

class ReportFormat : public ::testing::TestWithParam<ReportFormatCase>
{
};

// Compares as UTF-8 strings, so literal text in a format, such as a currency word, is checked
// along with the digits.
TEST_P(ReportFormat, FormatsLikeTheTemplatesExpect)
{
    EXPECT_EQ(TReport::formatFloat(QString::fromUtf8(GetParam().format), GetParam().value).toStdString(), GetParam().text);
}

// Semicolons split a format into sections for positive, negative and zero values: "#,##0;(#,##0)"
// turns -5000 into "(5,000)", and a negative section of just "-" prints no digits. A "#" drops
// what is not needed, so ",###" gives nothing for 0, while "0" keeps its place, so "0000" turns 12
// into 0012. Halves round away from zero: -1234.5 becomes -1,235, and 2.675 becomes 2.68 although
// the nearest double lies slightly below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFormat,
    ::testing::Values(ReportFormatCase{"#,##0", 1234567.4, "1,234,567"}, ReportFormatCase{"#,##0", -1234.5, "-1,235"},
                      // Large whole amounts stay exact (they once rounded up by one).
                      ReportFormatCase{"###,###", 3000000000.0, "3,000,000,000"}, ReportFormatCase{"#,##0", -3300000000.0, "-3,300,000,000"},
                      ReportFormatCase{"#,##0", 100000000.4, "100,000,000"},
                      ReportFormatCase{"#,##0", 0.4, "0"}, ReportFormatCase{"###,##0", 0, "0"}, ReportFormatCase{",###", 0, ""},
                      ReportFormatCase{",###", 1000, "1,000"}, ReportFormatCase{",##0.##;-", -3.5, "-"},
                      ReportFormatCase{",##0.##;-", 60, "60"}, ReportFormatCase{"###,##0.##", 12.5, "12.5"},
                      ReportFormatCase{"###.##", 3, "3"}, ReportFormatCase{"#,##0.00", 2.675, "2.68"},
                      ReportFormatCase{"0000", 12, "0012"}, ReportFormatCase{"#,##0원", 13579.5, "13,580원"},
                      ReportFormatCase{"#,##0;(#,##0);영", 0, "영"}, ReportFormatCase{"#,##0;(#,##0)", -5000, "(5,000)"},
                      ReportFormatCase{"#,##0", 2500000000, "2,500,000,000"}, ReportFormatCase{"#,##0;-#,##0;", -25000000000, "-25,000,000,000"},
                      ReportFormatCase{"#,##0", 2500000000.5, "2,500,000,001"}, ReportFormatCase{"#,##0", 999999999.4, "999,999,999"}));

} // namespace

// Writes a design as XML and reads it back. Most values are set away from the obvious ones, so an
// attribute lost on the way makes a difference that can be seen.
TEST(ReportDesign, DesignWrittenAsTemplateLoadsBackTheSame)
{
    TReport r;
    r.name = QStringLiteral("RT");
    r.setVariable(QStringLiteral("Rate"), QStringLiteral("1.1"));
    TReportPage *p = r.addPage(QStringLiteral("Page1"));
    p->orientation = QPageLayout::Landscape;
    p->marginTop = 15;
    TReportBand *t = p->addBand(TBandType::Title, 40, QStringLiteral("Title"));
    // The blank line inside the text matters: XML handling that trims or joins white space would
    // lose it.
    TMemoView *m = t->addMemo(QStringLiteral("FR_title"), 1, 2, 300, 20, QStringLiteral("결\n\n재 [Date]"));
    m->bold = true;
    m->hAlign = Qt::AlignHCenter;
    m->frame.left = m->frame.bottom = true;
    m->fill = QColor(0xE8, 0xE8, 0xE8);
    m->displayFormat = QStringLiteral("#,##0");
    t->addShape(QStringLiteral("RS_0"), 5, 5, 26.46, 80)->shape = TShapeView::Shape::RoundRect;
    t->addLine(QStringLiteral("L1"), 0, 30, 100, 0);
    TReportBand *d = p->addBand(TBandType::MasterData, 18, QStringLiteral("Data"));
    d->dataSet = QStringLiteral("FRDSTR");
    d->addPicture(QStringLiteral("FR_logo"), 0, 0, 40, 18)->keepAspect = false;
    TMemoView *plain = d->addMemo(QStringLiteral("Plain"), 40, 0, 60, 18, QStringLiteral("[없음]"));
    // With expressions off the brackets are plain text, and that choice has to be stored with the
    // memo, otherwise the reloaded design would take them for an expression.
    plain->allowExpressions = false;
    plain->wordWrap = false;
    plain->mayCut = true;
    TBandRule rule;
    rule.expression = QStringLiteral("FRDSTR.\"SRT1\"");
    rule.values = QStringList{QStringLiteral("1"), QStringLiteral("2")};
    rule.negate = true;
    rule.fill = QColor(0xFF, 0xFF, 0xE1);
    // NaN has to come back as NaN and not as 0, because 0 is a real position. The visible value 0
    // and the top value 3 must likewise survive as explicit settings.
    rule.sets.push_back({QStringLiteral("Plain"), 0, 12, QColor(Qt::red), qQNaN(), 3, qQNaN()});
    d->rules.push_back(rule);

    const QByteArray xml = r.toXml();
    TReport back;
    ASSERT_TRUE(back.loadFromXml(xml)) << back.lastError().toStdString();
    // Writing the reloaded design again catches whatever is written but not read back. It cannot
    // catch a property that the writer leaves out, since both texts would lack it, so the checks
    // below look at the objects directly.
    EXPECT_EQ(back.toXml(), xml);
    EXPECT_EQ(back.findMemo(QStringLiteral("FR_title"))->text, "결\n\n재 [Date]");
    EXPECT_TRUE(back.findMemo(QStringLiteral("FR_title"))->frame.bottom);
    EXPECT_FALSE(back.findMemo(QStringLiteral("FR_title"))->frame.top);
    EXPECT_EQ(back.findPage(QStringLiteral("Page1"))->orientation, QPageLayout::Landscape);
    EXPECT_EQ(back.findBand(QStringLiteral("Data"))->dataSet, "FRDSTR");
    EXPECT_TRUE(back.findMemo(QStringLiteral("Plain"))->mayCut);
    // The counterpart to the line above: a flag set on one memo must not appear on another that
    // never had it.
    EXPECT_FALSE(back.findMemo(QStringLiteral("FR_title"))->mayCut);
    const TReportBand *data = back.findBand(QStringLiteral("Data"));
    ASSERT_EQ(data->rules.size(), 1u);
    EXPECT_TRUE(data->rules[0].negate);
    EXPECT_EQ(data->rules[0].values, (QStringList{"1", "2"}));
    EXPECT_EQ(data->rules[0].fill, QColor(0xFF, 0xFF, 0xE1));
    ASSERT_EQ(data->rules[0].sets.size(), 1u);
    EXPECT_EQ(data->rules[0].sets[0].visible, 0);
    EXPECT_EQ(data->rules[0].sets[0].top, 3);
    EXPECT_TRUE(qIsNaN(data->rules[0].sets[0].left));
}

namespace {

// One data band over rows of a code and an amount; the amount's memo and a line stand where
// a case puts them.
QByteArray fitTemplate(const QString &amount, const QString &extra)
{
    // The amount goes into the data band and the extra objects into the title. Passing both to one
    // arg() call fills the two places in a single pass, so a percent sign within the first text is
    // not taken for a place to put the second.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="FIT01FR">
  <page name="Page1" paper="A4" orientation="portrait" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="title" name="Title" height="30">
      <memo name="FR_title" left="0" top="0" width="718" height="28" size="14" halign="center">맞춤 시험</memo>
      %2
    </band>
    <band type="masterdata" name="Data" height="20" dataset="FRDSTR">
      <memo name="mCode" left="0" top="0" width="100" height="20" frame="all">[FRDSTR."CODE"]</memo>
      %1
    </band>
  </page>
</report>
)").arg(amount, extra).toUtf8();
}

// Rows count from 1, so a longRow of 0 matches no row and leaves the amounts short. The long
// amount has 13 digits, which a double still holds exactly, so it prints as 9,999,999,999,999.
TReportDataSet fitRows(int n, int longRow)
{
    TReportDataSet d({QStringLiteral("CODE"), QStringLiteral("AMNT")});
    for (int r = 1; r <= n; ++r)
        d.addRow({QStringLiteral("C%1").arg(r, 4, 10, QLatin1Char('0')), r == longRow ? 9999999999999.0 : double(r)});
    return d;
}

// One layout with the complete list of misfits it must produce; an empty list means that
// everything fits.
struct FitCase
{
    const char *what;
    const char *amount;  // the amount's memo
    const char *extra;   // more objects in the title
    int rows, longRow;
    // What the list must hold: kind, name, page, text (empty: the list is empty).
    std::vector<std::tuple<TReportMisfit::Kind, const char *, int, const char *>> misfits;
};

class ReportFit : public ::testing::TestWithParam<FitCase>
{
};

// Checks the list of misfits and the test helper against each other, so the many tests that rely
// on the helper can trust it to fail exactly when the list is not empty.
TEST_P(ReportFit, ListsWhatDoesNotFitAndTheHelperFailsWithIt)
{
    const FitCase &c = GetParam();
    TReport r;
    ASSERT_TRUE(r.loadFromXml(fitTemplate(QString::fromUtf8(c.amount), QString::fromUtf8(c.extra)))) << r.lastError().toStdString();
    r.setDataSet(QStringLiteral("FRDSTR"), fitRows(c.rows, c.longRow));
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    const std::vector<TReportMisfit> list = r.misfits();
    // The sizes must agree before the loop, which uses one index for both lists. The order counts
    // as well: entries are compared one by one.
    ASSERT_EQ(list.size(), c.misfits.size()) << c.what;
    const ::testing::AssertionResult fits = TestSupport::reportFits(r);
    EXPECT_EQ(bool(fits), c.misfits.empty()) << c.what;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto &[kind, name, page, text] = c.misfits[i];
        EXPECT_EQ(list[i].kind, kind) << c.what;
        EXPECT_EQ(list[i].name, QString::fromUtf8(name)) << c.what;
        EXPECT_EQ(list[i].page, page) << c.what;
        EXPECT_EQ(list[i].text, QString::fromUtf8(text)) << c.what;
        // The helper's message names the object, its page and its text.
        EXPECT_NE(std::string(fits.message()).find(list[i].describe().toStdString()), std::string::npos) << fits.message();
    }
}

using K = TReportMisfit::Kind;
// Pages count from 1. Between margins of 10 mm a page holds about 1047 units; less the title's 30
// that is 50 rows of 20, so row 70 falls on page 2. The printable width is 718, so a box from 650
// to 750 is off the page. An object that leaves the page and is cut too appears once, as off the
// page.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportFit,
    ::testing::Values(
        FitCase{"every value fits", R"(<memo name="mAmnt" left="100" top="0" width="140" height="20" halign="right" format="#,##0">[FRDSTR."AMNT"]</memo>)", "", 3, 2, {}},
        // The 13-digit amount of the 70th row lands on the second page.
        FitCase{"a memo too narrow for a 13-digit amount", R"(<memo name="mAmnt" left="100" top="0" width="60" height="20" halign="right" format="#,##0">[FRDSTR."AMNT"]</memo>)", "", 80, 70,
                {{K::CutText, "mAmnt", 2, "9,999,999,999,999"}}},
        FitCase{"a memo too low for its font", R"(<memo name="mAmnt" left="100" top="0" width="140" height="10" size="12">[FRDSTR."AMNT"]</memo>)", "", 1, 0,
                {{K::CutText, "mAmnt", 1, "1"}}},
        FitCase{"a remark the template lets run long", R"(<memo name="mAmnt" left="100" top="0" width="60" height="20" format="#,##0" overflow="cut">[FRDSTR."AMNT"]</memo>)", "", 2, 2, {}},
        FitCase{"an object past the right edge", "", R"(<shape name="FR_box" left="650" top="0" width="100" height="20"/>)", 1, 0,
                {{K::OffPage, "FR_box", 1, ""}}},
        FitCase{"a memo past the right edge, cut as well", "", R"(<memo name="FR_date" left="700" top="0" width="60" height="20">2025-12-31</memo>)", 1, 0,
                {{K::OffPage, "FR_date", 1, "2025-12-31"}}},
        FitCase{"a line into the top margin", "", R"(<line name="FR_rule" left="0" top="-30" width="718" height="0"/>)", 1, 0,
                {{K::OffPage, "FR_rule", 1, ""}}},
        // An empty memo without frame or fill draws nothing, wherever it stands.
        FitCase{"an empty memo past the edge", "", R"(<memo name="FR_none" left="800" top="0" width="60" height="20"></memo>)", 1, 0, {}},
        // Wide enough at about three quarters of its size only: not cut, yet too small to read.
        FitCase{"a 13-digit amount printed below 80 % of its size", R"(<memo name="mAmnt" left="100" top="0" width="84" height="20" halign="right" format="#,##0">[FRDSTR."AMNT"]</memo>)", "", 80, 70,
                {{K::Small, "mAmnt", 2, "9,999,999,999,999"}}},
        FitCase{"a line drawn through the row's texts", R"(<memo name="mAmnt" left="100" top="0" width="140" height="20">[FRDSTR."AMNT"]</memo><line name="L_mid" left="0" top="10" width="700" height="0"/>)", "", 1, 0,
                {{K::Crossed, "mCode", 1, "C0001"}, {K::Crossed, "mAmnt", 1, "1"}}},
        FitCase{"a frame of a box laid over a text", R"(<memo name="mAmnt" left="100" top="0" width="140" height="20">[FRDSTR."AMNT"]</memo><shape name="FR_over" left="20" top="8" width="200" height="30"/>)", "", 1, 0,
                {{K::Crossed, "mCode", 1, "C0001"}, {K::Crossed, "mAmnt", 1, "1"}}},
        // One word wider than its column, as long Korean company names are: it breaks within
        // the column and the row grows, at the name's size.
        FitCase{"a word wider than its stretching column", R"(<memo name="mName" left="100" top="0" width="60" height="20" frame="all" stretch="true">미디어커뮤니케이션즈코리아</memo>)", "", 2, 0, {}},
        // The rules of a table: frames along the boxes' edges and a line under the row.
        FitCase{"a ruled row: frames and the rule under it stay clear of the texts", R"(<memo name="mAmnt" left="100" top="0" width="140" height="20" frame="all">[FRDSTR."AMNT"]</memo><line name="L_foot" left="0" top="20" width="240" height="0"/>)", "", 3, 0, {}}));

// A figure a little longer than its box keeps its designed size in less padding; one far too
// long prints smaller.
TEST(ReportFitSize, AFigureALittleTooLongKeepsItsSizeInLessPadding)
{
    const QString figure = QStringLiteral("99,999,999,999");
    // Has to be the template memo's face and size, since the box is cut to the width measured with
    // it.
    QFont font(QStringLiteral("굴림"));
    font.setPointSizeF(9);
    QImage device(1, 1, QImage::Format_RGB32);
    // 3780 dots per metre are 3.78 per millimetre, the scale of the layout units, so the measured
    // advance can be used directly as a width in the template.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    // The extra of 2.5, rounded up, lands between 2.5 and 3.5 units. With an advance of 80.2 the
    // box becomes 83 wide: two units a side would need 84.2, half a unit a side needs 81.2.
    // Measuring at run time keeps this true whichever font stands in for the named one.
    const double advance = QFontMetricsF(font, &device).horizontalAdvance(figure);
    // With the usual two units of padding a side the figure does not fit; with half a unit it does.
    const double width = std::ceil(advance + 2.5);
    TReport r;
    ASSERT_TRUE(r.loadFromXml(fitTemplate(QStringLiteral(R"(<memo name="mAmnt" left="100" top="0" width="%1" height="20" size="9" halign="right" format="#,##0">[FRDSTR."AMNT"]</memo>)").arg(width), {})));
    TReportDataSet d({QStringLiteral("CODE"), QStringLiteral("AMNT")});
    d.addRow({QStringLiteral("A"), 99999999999.0});
    // Fifteen digits are still exact in a double, and they are far too wide for the box even
    // without padding, so here the font has to shrink.
    d.addRow({QStringLiteral("B"), 999999999999999.0});
    r.setDataSet(QStringLiteral("FRDSTR"), d);
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    const auto amounts = reportNamed(r, QStringLiteral("mAmnt"));
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0]->text, figure);
    EXPECT_DOUBLE_EQ(amounts[0]->font.pointSizeF(), 9.0);
    // The gap is the padding that was used; below 2 it shows that the room came out of the padding
    // and not out of the font size.
    EXPECT_LT(amounts[0]->gap, 2.0);
    EXPECT_FALSE(amounts[0]->clip);
    EXPECT_LT(amounts[1]->font.pointSizeF(), 9.0);
    const std::vector<TReportMisfit> list = r.misfits();
    // The first amount is not listed, because less padding alone is no misfit. The second is
    // listed as too small to read.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, K::Small);
    EXPECT_EQ(list[0].text, QStringLiteral("999,999,999,999,999"));
    // The entry keeps the size from the design, not the reduced one, so that its description can
    // set the two against each other.
    EXPECT_EQ(list[0].designSize, 9.0);
    EXPECT_NE(list[0].describe().indexOf(QStringLiteral("of 9.0 pt")), -1) << list[0].describe().toStdString();
}

// A header of two ruled rows whose first row holds a name that grows to two lines: what lies
// below the row moves down with it and its neighbours grow with it, so no rule or frame runs
// through the name and the band holds both rows.
TEST(ReportRows, AGrownRowMovesTheRowsBelowAndGrowsItsNeighbours)
{
    // The name is the one memo that stretches. The job box shares its row, the side box reaches
    // from the first row into the second, and a rule lies exactly on the boundary at 22. The
    // second row starts at 24, another rule closes the band at 60, and one at 0 marks the top that
    // must stay where it is.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="ROWS">
  <page name="Page1" orientation="landscape" marginLeft="10" marginTop="10" marginRight="10" marginBottom="10">
    <band type="groupheader" name="Head" height="60" condition="[D.&quot;JOB&quot;]">
      <memo name="C_job" left="0" top="0" width="60" height="22" frame="all">JOB</memo>
      <memo name="D_name" left="60" top="0" width="120" height="22" frame="all" stretch="true">[D."NAME"]</memo>
      <memo name="D_side" left="180" top="0" width="60" height="44" frame="all">[D."JOB"]</memo>
      <line name="L_row" left="0" top="22" width="180" height="0"/>
      <memo name="C_desc" left="0" top="24" width="60" height="22" frame="all">건명</memo>
      <memo name="D_desc" left="60" top="24" width="120" height="22" frame="all">[D."JOB"]</memo>
      <line name="L_foot" left="0" top="60" width="240" height="0"/>
      <line name="L_top" left="0" top="0" width="240" height="0"/>
    </band>
    <band type="masterdata" name="Data" height="20" dataset="D">
      <memo name="D_row" left="0" top="0" width="240" height="20" frame="all">[D."JOB"]</memo>
    </band>
  </page>
</report>)";
    // The second member is a flag, 0 or 1, that says whether the name is expected to wrap; the
    // amount of growth is measured from the result, since it depends on the font.
    struct Case { const char *name; double grows; };
    for (const Case c : {Case{"짧은 이름", 0}, Case{"(주)한빛글로벌 미디어커뮤니케이션즈 코리아 광고대행 홀딩스 서울 본사지점", 1}}) {
        TReport r;
        ASSERT_TRUE(r.loadFromXml(xml)) << r.lastError().toStdString();
        TReportDataSet d({QStringLiteral("JOB"), QStringLiteral("NAME")});
        d.addRow({QStringLiteral("J-1"), QString::fromUtf8(c.name)});
        r.setDataSet(QStringLiteral("D"), d);
        ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(r)) << c.name;
        const TPreparedPage &pg = r.preparedPages().front();
        const QRectF name = pg.find(QStringLiteral("D_name"))->rect;
        // The designed height is 22, so this is the growth of the first row. If the name grew by
        // 14, the rule at 22 would move to 36, the second row from 24 to 38 and the foot rule from
        // 60 to 74.
        const double by = name.height() - 22;
        EXPECT_EQ(by > 1, c.grows > 0) << c.name;
        EXPECT_NEAR(pg.find(QStringLiteral("C_job"))->rect.height(), name.height(), 0.01) << c.name;
        // A box that spans both rows grows by the same amount as the first one, so its lower edge
        // keeps its place beside the second row.
        EXPECT_NEAR(pg.find(QStringLiteral("D_side"))->rect.height(), 44 + by, 0.01) << c.name;
        EXPECT_NEAR(pg.find(QStringLiteral("L_row"))->rect.top(), name.bottom(), 0.01) << c.name;
        // The designed gap of 2 units between the rule and the second row stays as it was.
        EXPECT_NEAR(pg.find(QStringLiteral("C_desc"))->rect.top(), name.bottom() + 2, 0.01) << c.name;
        // Objects below the grown row are moved but not stretched: just those beside the name gain
        // height.
        EXPECT_NEAR(pg.find(QStringLiteral("D_desc"))->rect.height(), 22, 0.01) << c.name;
        // A line at the very top of the row is neither below it nor beside the growth, so it stays
        // level with the name.
        EXPECT_NEAR(pg.find(QStringLiteral("L_top"))->rect.top(), name.top(), 0.01) << c.name;
        // The band grew by the row's growth: its foot rule and the data row below it moved.
        EXPECT_NEAR(pg.find(QStringLiteral("L_foot"))->rect.top() - name.top(), 60 + by, 0.01) << c.name;
        // The data row starts where the header band ends, so its distance from the name's top is
        // the designed band height plus the growth.
        EXPECT_NEAR(pg.find(QStringLiteral("D_row"))->rect.top() - name.top(), 60 + by, 0.01) << c.name;
    }
}

} // namespace
