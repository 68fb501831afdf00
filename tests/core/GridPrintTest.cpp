/*
 * Builds printed reports from a grid and inspects the prepared pages object by object, then the
 * exported PDF and PNG files. The fixture fills a grid with 120 rows, and the tests change its
 * order, filter, width or rows before calling TGridPrint. Objects are found by name: H, D and F
 * with a number are header, body and footer cells, and the number counts the visible columns in
 * view order, so a hidden column takes none. FR_title and FR_page are the title and the page
 * number.
 */
#include "core/grid/Grid.h"
#include "core/pivot/GridPrint.h"
#include "core/report/Report.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Counts the page objects in the raw PDF text. The lookahead leaves out "/Type /Pages", the node
// of the page tree, which would add one too many. Latin-1 turns each byte into one character, so
// binary streams do not upset the reading. A file that cannot be opened gives -1, which equals no
// real page count.
int pdfPageCount(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

// The pointers lead into the page's own objects and hold just as long as the report keeps that
// page. The match is by prefix, so "D1" would also take in "D10"; the tests that ask for one
// column have fewer than ten visible.
std::vector<const TPreparedObject *> named(const TPreparedPage &p, const QString &prefix)
{
    std::vector<const TPreparedObject *> v;
    for (const auto &o : p.objects)
        if (o.name.startsWith(prefix))
            v.push_back(&o);
    return v;
}

// 120 placements: code, hidden memo, advertiser, amount (summed in the footer), a tick.
class GridPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TGridColumn amt = TGridColumn::number("AMT", "광고비");
        amt.footer = TGridSummary::Sum;
        TGridColumn code = TGridColumn::text("CODE", "코드", 60);
        code.footer = TGridSummary::Count;
        TGridColumn memo = TGridColumn::text("MEMO", "비고", 200);
        // The hidden column still has a value in each row, since row values are matched to columns
        // by position.
        memo.visible = false;
        view.setColumns({TGridColumn::tick(), code, memo, TGridColumn::text("NAME", "광고주 [명]", 160), amt});
        std::vector<TGridRow> rows;
        // Row i is ticked when i is even, has a code padded to three digits such as C007, and an
        // amount of i * 1000. The amounts add up to 1000 * 120 * 121 / 2 = 7,260,000.
        for (int i = 1; i <= 120; ++i)
            rows.push_back({i % 2 == 0, QString("C%1").arg(i, 3, 10, QChar('0')), "숨김", QString("광고주 %1 [x]").arg(i),
                            double(i * 1000)});
        view.setRows(rows);
        view.setTitle("광고주별 광고비 현황");
    }
    TGridView view;
};

TEST_F(GridPrint, PagesInThePrintStyleWithHeadersOnEveryPageAndNumberedFooters)
{
    auto report = TGridPrint::buildReport(&view);
    ASSERT_TRUE(report);
    EXPECT_TRUE(TestSupport::reportFits(*report));
    const int pages = report->pageCount();
    ASSERT_GE(pages, 3); // 120 rows of 18 units on about 680 units of body per page
    ASSERT_LE(pages, 5);
    const double mm = kReportUnitsPerMm;
    for (int i = 0; i < pages; ++i) {
        const TPreparedPage &p = report->preparedPages()[size_t(i)];
        EXPECT_NEAR(p.sizeMm.width(), 297, 0.01); // A4 landscape
        EXPECT_NEAR(p.sizeMm.height(), 210, 0.01);
        // The column headers of the visible columns in view order, shaded, on every page.
        const auto heads = named(p, "H");
        // Five columns less the hidden memo.
        ASSERT_EQ(heads.size(), 4u) << i;
        EXPECT_EQ(heads[0]->text, "S");
        EXPECT_EQ(heads[1]->text, "코드");
        EXPECT_EQ(heads[2]->text, "광고주 [명]"); // brackets of a caption are no expression
        EXPECT_EQ(heads[3]->text, "광고비");
        EXPECT_TRUE(heads[0]->fill.isValid());
        EXPECT_NEAR(heads[0]->rect.left(), 12.7 * mm, 0.01);
        // Just the first page carries the title, so its headers start lower by the title's height
        // and 4 units; on later pages they begin at the top margin.
        EXPECT_NEAR(heads[0]->rect.top(), 12.7 * mm + (i == 0 ? p.find("FR_title")->rect.height() + 4 : 0), 0.01);
        const TPreparedObject *footer = p.find("FR_page");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->text, QString("%1 - %2").arg(i + 1).arg(pages));
        EXPECT_NEAR(footer->rect.bottom(), (210 - 6.35) * mm, 0.01);
        for (const auto &o : p.objects) {
            EXPECT_LE(o.rect.right(), (297 - 12.7) * mm + 0.01) << o.name.toStdString();
            if (o.name.startsWith("D")) { // the body stays above the footer strip
                EXPECT_LE(o.rect.bottom(), (210 - 12.7) * mm + 0.01) << o.name.toStdString();
            }
        }
    }
    EXPECT_EQ(report->preparedPages()[0].find("FR_title")->text, "광고주별 광고비 현황");
    EXPECT_EQ(report->preparedPages()[1].find("FR_title"), nullptr);

    // Shown texts of every record in order; the footer row once, at the end.
    QStringList names, amounts, ticks;
    for (const auto &p : report->preparedPages()) {
        for (const auto *o : named(p, "D2"))
            names << o->text;
        for (const auto *o : named(p, "D3"))
            amounts << o->text;
        for (const auto *o : named(p, "D0"))
            ticks << o->text;
    }
    // Exactly 120 texts over the pages together: no record is lost or printed twice at a page
    // break.
    ASSERT_EQ(names.size(), 120);
    EXPECT_EQ(names[0], "광고주 1 [x]");
    EXPECT_EQ(amounts[119], "120,000");
    EXPECT_EQ(ticks[0], "");
    // Index 1 is row 2, the first even and so ticked row, and a tick prints as V.
    EXPECT_EQ(ticks[1], "V");
    const TPreparedPage &last = report->preparedPages().back();
    EXPECT_EQ(last.find("F3")->text, "7,260,000");
    EXPECT_EQ(last.find("F1")->text, "120");
    EXPECT_EQ(report->preparedPages()[0].find("F3"), nullptr);

    const QString dir = TestSupport::newTempFolder("gp");
    ASSERT_TRUE(report->exportPdf(dir + "/grid.pdf"));
    EXPECT_EQ(pdfPageCount(dir + "/grid.pdf"), pages);
    ASSERT_TRUE(report->exportPng(0, dir + "/grid1.png"));
    ASSERT_TRUE(report->exportPng(pages - 1, dir + "/gridN.png"));
    // These two pictures are kept for looking at; their result is not checked.
    report->exportPng(0, TestSupport::grabFile("gridprint1.png"));
    report->exportPng(pages - 1, TestSupport::grabFile("gridprintN.png"));
    // The picture has one pixel for each report unit.
    EXPECT_NEAR(QImage(dir + "/grid1.png").width(), 297 * kReportUnitsPerMm, 1.0);
}

TEST_F(GridPrint, PrintsWhatTheGridShowsInViewOrder)
{
    // With the memo hidden the view order is amount, name, code, tick, so names are now printed as
    // D1 instead of D2.
    view.setColumnOrder({4, 3, 2, 1, 0});
    view.setFilterText("광고주 1");  // 1, 10-19, 100-120
    view.sortBy(4, Qt::DescendingOrder);
    auto report = TGridPrint::buildReport(&view, TGridPrintOptions{"제목", "굴림", 12, true, true, true});
    ASSERT_TRUE(report);
    EXPECT_TRUE(TestSupport::reportFits(*report));
    const TPreparedPage &p = report->preparedPages()[0];
    EXPECT_EQ(p.find("H0")->text, "광고비");
    EXPECT_EQ(p.find("H3")->text, "S");
    EXPECT_EQ(p.find("FR_title")->text, "제목");
    EXPECT_EQ(p.find("FR_title")->font.pointSizeF(), 12);
    QStringList firsts;
    for (const auto &pg : report->preparedPages())
        for (const auto *o : named(pg, "D1"))
            firsts << o->text;
    // 32 records match: 1 alone, ten from 10 to 19 and twenty-one from 100 to 120. By falling
    // amount, 120 comes first and 1 last.
    EXPECT_EQ(firsts.size(), view.recordCount());
    EXPECT_EQ(firsts.first(), "광고주 120 [x]");
    EXPECT_EQ(firsts.last(), "광고주 1 [x]");
}

TEST_F(GridPrint, AWideGridIsShrunkToThePageWidth)
{
    for (int i = 0; i < 12; ++i)
        view.addColumn(TGridColumn::text(QString("X%1").arg(i), QString("추가%1").arg(i), 150));
    auto fitted = TGridPrint::buildReport(&view);
    ASSERT_TRUE(fitted);
    EXPECT_TRUE(TestSupport::reportFits(*fitted));
    const TPreparedPage &p = fitted->preparedPages()[0];
    const auto heads = named(p, "H");
    // The four visible columns of the fixture and the twelve added here.
    ASSERT_EQ(heads.size(), 16u);
    EXPECT_NEAR(heads.back()->rect.right(), (297 - 12.7) * kReportUnitsPerMm, 0.5);
    // Shrinking takes the font down with the widths; the report built without fitToWidth below
    // keeps 9 points.
    EXPECT_LT(heads.back()->font.pointSizeF(), 9);

    TGridPrintOptions wide;
    wide.fitToWidth = false;
    auto cut = TGridPrint::buildReport(&view, wide);
    ASSERT_TRUE(cut);
    EXPECT_EQ(named(cut->preparedPages()[0], "H")[0]->font.pointSizeF(), 9);
}

TEST_F(GridPrint, AnEmptyGridPrintsOnePageWithHeadersAndFooter)
{
    view.setRows({});
    const QString pdf = TestSupport::newTempFolder("gp") + "/empty.pdf";
    ASSERT_TRUE(TGridPrint::exportPdf(&view, pdf));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    auto report = TGridPrint::buildReport(&view);
    EXPECT_TRUE(TestSupport::reportFits(*report));
    EXPECT_EQ(report->preparedPages()[0].find("FR_page")->text, "1 - 1");
    EXPECT_EQ(report->preparedPages()[0].find("H1")->text, "코드");
    // The sum over no rows prints as 0, not as a blank.
    EXPECT_EQ(report->preparedPages()[0].find("F3")->text, "0");
}

TEST_F(GridPrint, PreviewGoesThroughTheReportOutput)
{
    int shown = 0, pages = 0;
    // The hook takes the place of the real output and receives the finished report. Adding the
    // comparison counts preview calls alone, so another kind of output would leave shown at 0.
    TReport::setOutputHook([&](TReport &r, TReportOutput out) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        shown += out == TReportOutput::Preview;
        pages = r.pageCount();
        return true;
    });
    EXPECT_TRUE(TGridPrint::preview(&view));
    // The hook refers to local variables of this test and has to be taken out before they go.
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    EXPECT_GE(pages, 3);
}

} // namespace
