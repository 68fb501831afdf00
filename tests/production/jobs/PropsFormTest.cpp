// The props use and return confirmation: the two output boxes, the previewed form with and
// without a logo, and the workbook read back independently, a missing logo failing it.

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "production/jobs/TR1006P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Checks the props confirmation form in both shapes it can take, a previewed report and an Excel
// workbook. SetUp puts a generated logo into the shared PublicVar settings and hooks the report
// output, so a press of ProBTN with the print box ticked ends in the hook, which keeps the preview
// count, whether a logo was loaded and the page texts for the tests to compare. The workbook is
// checked twice: built directly and read back from the saved file with openpyxl, and made by the
// button and counted as files in the private folder. The hook and the Excel object outlive a
// single test, so TearDown has to drop them.
class PropsFormTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        ASSERT_TRUE(installReport("TR1006FR"));
        // The image's 120 x 56 pixels and the 80 x 37 set below have nearly the same proportions,
        // 2.14 and 2.16 to 1.
        QImage logo(120, 56, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        m_logo = QDir(TestSupport::newTempFolder()).filePath("logo.png");
        ASSERT_TRUE(logo.save(m_logo));
        TPublicVar &pv = PublicVar();
        pv.LogoFile = m_logo;
        pv.LogoWidth = 80;
        pv.LogoHeight = 37;
        // The hook captures the fixture itself, so it must not outlive the test.
        TReport::setOutputHook([this](TReport &rep, TReportOutput) {
            EXPECT_TRUE(TestSupport::reportFits(rep));
            ++m_previews;
            const TPictureView *p = rep.findPicture("Flogo");
            // Both conditions count: the picture object must be on the form and its image must
            // have been loaded.
            m_logoShown = p && !p->image.isNull();
            // Only the last preview's texts are kept, while m_previews goes on counting over the
            // whole test.
            m_texts.clear();
            for (const auto &page : rep.preparedPages())
                m_texts += page.texts();
            // Two file names, because one test previews with and without the logo and the second
            // picture would replace the first.
            rep.exportPng(0, TestSupport::grabFile(m_logoShown ? "TR1006FR.png" : "TR1006FR_nologo.png"), 96);
            return true;
        });
    }
    void TearDown() override
    {
        // Cleared first: the lambda holds a pointer to this fixture, and a report put out later
        // would write into a destroyed object.
        TReport::setOutputHook({});
        // ExcelApp is shared by the whole program; left set, it could satisfy a later test that
        // expects its own press to have made it.
        PublicVar().ExcelApp.reset();
        ProdDbTest::TearDown();
    }
    // Lists the matching workbooks and takes away the names already in before. With {a} before and
    // {a, b, c} now it gives {b, c}; with an empty list it gives all that are there, which is how
    // a test gets its starting point. The comparison is by name, so a file written again under its
    // old name does not count as made.
    static QStringList madeSince(const QStringList &before)
    {
        QStringList made = QDir(TExcelFiles::privateFolder()).entryList({"제작소품반납확인서*.xlsx"}, QDir::Files);
        for (const QString &b : before)
            made.removeAll(b);
        return made;
    }
    QString m_logo;
    int m_previews = 0;
    bool m_logoShown = false;
    QStringList m_texts;
};

TEST_F(PropsFormTest, BoxesExcludeEachOtherAndOneMustBeTicked)
{
    TTR1006F f;
    EXPECT_FALSE(f.CB_print->isChecked() || f.CB_excel->isChecked());
    TestMessages::clear();
    f.ProBTN->click();
    // The whole message list is compared, so a second message would fail this as well as a missing
    // one.
    EXPECT_EQ(TestMessages::texts(), QStringList{"Print, Excel 중 한 곳을 체크 해야 합니다."});
    EXPECT_EQ(m_previews, 0);
    f.CB_print->setChecked(true);
    f.CB_excel->setChecked(true);
    // Ticking Excel has unticked print; the next pair of lines checks the same the other way
    // round.
    EXPECT_FALSE(f.CB_print->isChecked());
    f.CB_print->setChecked(true);
    EXPECT_FALSE(f.CB_excel->isChecked());
    f.CB_print->setChecked(false);
    EXPECT_FALSE(f.CB_excel->isChecked()); // unticking one ticks nothing
}

TEST_F(PropsFormTest, PreviewWithTheLogoAndWithoutIt)
{
    TTR1006F f;
    f.CB_print->setChecked(true);
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(m_previews, 1) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_TRUE(m_logoShown);
    // Each text must equal a whole text item of the pages, spaces included: contains on a
    // QStringList does not look for parts of an item.
    for (const char *text : {"제작소품 사용 및 반납 확인서", "품   목", "사   후   처   리", "□ 제작관리반납  □ 광고주반납  □ 기타", "합       계",
                             "아트디렉터/코디네이터 : "})
        EXPECT_TRUE(m_texts.contains(QString::fromUtf8(text))) << text;
    // One text for each of 11 places. The spacing is the report's own; the workbook writes "□구입
    // □ 대여", without the first space.
    EXPECT_EQ(m_texts.count(QStringLiteral("□ 구입   □ 대여")), 11);
    // No logo: the form is still shown, without it; the dialog stays for another press.
    PublicVar().LogoFile = QDir(TestSupport::newTempFolder()).filePath("none.png");
    // The same dialog is pressed again, so this also shows that LogoFile is read at the press and
    // not when the form is built.
    f.ProBTN->click();
    EXPECT_EQ(m_previews, 2);
    EXPECT_FALSE(m_logoShown);
}

TEST_F(PropsFormTest, WorkbookReadsBackWithItsGeometryAndTheLogoByD33)
{
    QString error;
    // Called without the dialog, so the logo and its size are arguments here and PublicVar plays
    // no part in the call.
    auto book = TR1006::buildSheet(m_logo, 80, 37, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const QString file = TestSupport::grabFile("TR1006F.xlsx");
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    // The script gets the saved file as argv[1] and prints one JSON object. Cells, sizes and
    // borders come from openpyxl, but the logo's place is taken from the drawing XML with a
    // regular expression. The expression's groups are column, column offset, row, row offset;
    // 'anchor' puts them in the order column, row, column offset, row offset.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "import zipfile, re\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "drawing = z.read('xl/drawings/drawing1.xml').decode()\n"
        "frm = re.search(r'<xdr:from><xdr:col>(\\d+)</xdr:col><xdr:colOff>(\\d+)</xdr:colOff><xdr:row>(\\d+)</xdr:row><xdr:rowOff>(\\d+)</xdr:rowOff>', drawing)\n"
        "print(json.dumps({'title': ws['A2'].value, 'a5': ws['A5'].value, 'd12': ws['D12'].value, 'e22': ws['E22'].value,\n"
        " 'a23': ws['A23'].value, 'a27': ws['A27'].value, 'd30': ws['D30'].value, 'e10': ws['E10'].value,\n"
        " 'merged': sorted(str(r) for r in ws.merged_cells.ranges),\n"
        " 'heights': [ws.row_dimensions[r].height for r in (5, 9, 10, 11, 29, 34)],\n"
        " 'widths': [ws.column_dimensions[c].width for c in 'ABCDE'],\n"
        " 'font': [ws['A2'].font.name, ws['A2'].font.sz, ws['A2'].font.b, ws['A5'].font.sz],\n"
        " 'edges': [ws['A5'].border.bottom.style, ws['D5'].border.bottom.style, ws['E5'].border.bottom.style,\n"
        "           ws['A11'].border.left.style, ws['E23'].border.right.style, ws['E30'].border.bottom.style],\n"
        " 'fmt': ws['C12'].number_format, 'align': [ws['D12'].alignment.horizontal, ws['E10'].alignment.horizontal],\n"
        " 'margins': [round(ws.page_margins.left * 72, 1), round(ws.page_margins.right * 72, 1)],\n"
        " 'images': len([n for n in z.namelist() if n.startswith('xl/media/')]),\n"
        " 'anchor': [int(frm.group(1)), int(frm.group(3)), int(frm.group(2)), int(frm.group(4))]}))\n",
        {file});
    EXPECT_EQ(o["title"].toString(), "제작 소품 사용 및 반납 확인서");
    EXPECT_EQ(o["a5"].toString(), " 제작담당 :                             CD : ");
    EXPECT_EQ(o["d12"].toString(), "□구입   □ 대여");
    EXPECT_EQ(o["e22"].toString(), "□ 제작관리반납  □ 광고주반납  □ 기타");
    EXPECT_EQ(o["a23"].toString(), "합계");
    EXPECT_EQ(o["a27"].toString(), "2) 상기목록에서 누락된 소품 발생시 이와 관련한 분쟁이 제기 될 시에도 모든 책임을 질 것을 확인 합니다.");
    EXPECT_EQ(o["d30"].toString(), "책임자 : 소속                    성명                        (인)");
    EXPECT_EQ(o["e10"].toString(), " (단위:원/VAT 별도)");
    // The ranges are sorted as text, so "A28:E28" comes before "A2:E3": the character 8 sorts
    // before the colon.
    EXPECT_EQ(o["merged"].toArray(), (QJsonArray{"A23:B23", "A28:E28", "A2:E3"}));
    EXPECT_EQ(o["heights"].toArray(), (QJsonArray{22, 22, 13, 22, 10, 22}));
    // The writer rounds a width to whole pixels of the default font.
    const double widths[] = {13.75, 5.75, 10, 14.13, 33.25};
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(o["widths"].toArray()[c].toDouble(), widths[c], 0.8) << c;
    EXPECT_EQ(o["font"].toArray(), (QJsonArray{"굴림", 14, true, 10}));
    // The empty QJsonValue is JSON null: E5 has no bottom line, while A5 and D5 have one.
    EXPECT_EQ(o["edges"].toArray(), (QJsonArray{"thin", "thin", QJsonValue(), "hair", "hair", "thin"}));
    EXPECT_EQ(o["fmt"].toString(), "###,###");
    EXPECT_EQ(o["align"].toArray(), (QJsonArray{"center", "right"}));
    // The file holds margins in inches; times 72 they are points, so 30 points are stored as about
    // 0.417.
    EXPECT_EQ(o["margins"].toArray(), (QJsonArray{30.0, 30.0}));
    EXPECT_EQ(o["images"].toInt(), 1);
    // Anchored in C33, 10 points short of D's edge (75 - 13 pixels) and 2 points (3 pixels) down.
    const QJsonArray anchor = o["anchor"].toArray();
    // The drawing counts columns and rows from zero, so 2 is column C and 32 is row 33.
    EXPECT_EQ(anchor[0].toInt(), 2);
    EXPECT_EQ(anchor[1].toInt(), 32);
    // Offsets are in EMU, 914400 to the inch, which at 96 dpi makes 9525 to the pixel. The 10
    // points are 13.3 pixels, taken as 13, which leaves 75 - 13 = 62.
    EXPECT_EQ(anchor[2].toInt(), 62 * 9525);
    EXPECT_EQ(anchor[3].toInt(), 3 * 9525);
}

TEST_F(PropsFormTest, EveryPressShowsAFurtherWorkbookAndAMissingLogoFails)
{
    TTR1006F f;
    f.CB_excel->setChecked(true);
    // The folder may hold workbooks from earlier tests, so only names that appear after this line
    // are counted.
    const QStringList before = madeSince({});
    f.ProBTN->click();
    f.ProBTN->click();
    // Two presses must give two file names; a second press that reused the first name would leave
    // one.
    EXPECT_EQ(madeSince(before).size(), 2);
    EXPECT_TRUE(PublicVar().ExcelDownOK);
    EXPECT_TRUE(PublicVar().ExcelApp);

    TestMessages::clear();
    PublicVar().LogoFile = QDir(TestSupport::newTempFolder()).filePath("none.png");
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel Down 실패"});
    EXPECT_FALSE(PublicVar().ExcelDownOK);
    // The failed press also lets go of the Excel object that the two good presses had left.
    EXPECT_FALSE(PublicVar().ExcelApp);
    EXPECT_EQ(madeSince(before).size(), 2); // nothing left behind
    f.resize(320, 110);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1006F.png")));
}

} // namespace
