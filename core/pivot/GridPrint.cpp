// The printout of a grid, laid out by the report engine.

#include "core/pivot/GridPrint.h"

#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <algorithm>

namespace {

constexpr double kMarginMm = 12.7;       // left, right, top; the body ends this far above the bottom edge
constexpr double kHeaderFooterMm = 6.35; // the page footer's text ends this far above the bottom edge
const QColor kShade(0xD9, 0xD9, 0xD9);   // grey shading of the column headers and the footer row
// The body band, its field expressions and setDataSet must all use this same name.
const QString kDataSet = QStringLiteral("GRID");

// An alignment set on the column wins; otherwise the value type decides, with Boolean centred for
// its "V" mark.
Qt::Alignment alignmentOf(const TGridColumn &c)
{
    const Qt::Alignment h = c.alignment & Qt::AlignHorizontal_Mask;
    if (h)
        return h;
    if (c.valueType == u"Boolean")
        return Qt::AlignHCenter;
    return TGridFormat::isNumericType(c.valueType) ? Qt::AlignRight : Qt::AlignLeft;
}

// The padding shrinks with the grid, so a shrunk row still holds its shrunk font.
TMemoView *cellMemo(TReportBand *band, const QString &name, double left, double width, double height, double fontSize)
{
    TMemoView *m = band->addMemo(name, left, 0, width, height);
    m->fontName = QStringLiteral("굴림");
    m->fontSize = fontSize;
    m->vAlign = Qt::AlignVCenter;
    m->wordWrap = false;
    m->frame.setAll(true);
    m->frame.width = 0.5;
    // The padding is 2 from 9 points upwards and less below: 1 at 4.5 points.
    m->gap = 2 * std::min(1.0, fontSize / 9.0);
    return m;
}

} // namespace

// Builds the report in one pass: page and scale, then the bands, then the data, and prepare at the
// end. Cell texts are copied from the view into the report's own rows. A null view and a failed
// prepare both give nullptr, which the three callers below check.
std::unique_ptr<TReport> TGridPrint::buildReport(TGridView *view, const TGridPrintOptions &options)
{
    if (!view)
        return nullptr;
    auto report = std::make_unique<TReport>();
    report->name = QStringLiteral("GridPrint");
    TReportPage *page = report->addPage(QStringLiteral("Page1"));
    page->paperMm = QSizeF(210, 297);
    page->orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    page->marginLeft = page->marginRight = page->marginTop = kMarginMm;
    // Smaller than the other margins because the page footer band takes up the remaining 12.7 -
    // 6.35 = 6.35 mm above it.
    page->marginBottom = kHeaderFooterMm;

    const QList<int> cols = view->visibleColumns();
    double total = 0;
    // A column without width counts as 1 here and again when the widths are scaled, so the scaled
    // columns add up to the printable width.
    for (int c : cols)
        total += std::max(view->column(c).width, 1);
    // Read after paper, orientation and margins are set, since the width depends on them.
    const double avail = page->printableWidth();
    // A grid wider than the page is shrunk as a whole (widths, fonts, row heights).
    const double scale = options.fitToWidth && total > avail ? avail / total : 1.0;
    // Font and row height have lower limits, but column widths do not. At scale 0.5 they are 4.5
    // and 9; at 0.4 the limits 4 and 8 replace 3.6 and 7.2.
    const double fontSize = std::max(9.0 * scale, 4.0);
    const double rowHeight = std::max(18.0 * scale, 8.0);
    std::vector<double> lefts, widths;
    double x = 0;
    for (int c : cols) {
        const double w = std::max(view->column(c).width, 1) * scale;
        lefts.push_back(x);
        widths.push_back(w);
        x += w;
    }

    const QString title = options.title.isEmpty() ? view->title() : options.title;
    if (!title.isEmpty()) {
        // Converts points to units of 96 to the inch and adds line space: 12 points give 16 * 1.5
        // + 8 = 32, of which the memo takes 28.
        const double h = options.titleSize * 96.0 / 72.0 * 1.5 + 8;
        TReportBand *band = page->addBand(TBandType::Title, h, QStringLiteral("ReportTitle1"));
        TMemoView *m = band->addMemo(QStringLiteral("FR_title"), 0, 0, avail, h - 4, title);
        // Prints brackets in a title as they stand instead of evaluating them; captions and footer
        // texts are treated the same way.
        m->allowExpressions = false;
        m->fontName = options.titleFont;
        m->fontSize = options.titleSize;
        m->bold = options.titleBold;
        m->hAlign = Qt::AlignHCenter;
        m->vAlign = Qt::AlignVCenter;
        m->wordWrap = false;
    }

    // Column headers on every page.
    TReportBand *header = page->addBand(TBandType::PageHeader, rowHeight + 2 * scale, QStringLiteral("PageHeader1"));
    for (int i = 0; i < cols.size(); ++i) {
        TMemoView *m = cellMemo(header, QStringLiteral("H%1").arg(i), lefts[size_t(i)], widths[size_t(i)],
                                header->height, fontSize);
        m->text = view->column(cols[i]).caption;
        m->allowExpressions = false;
        m->hAlign = Qt::AlignHCenter;
        m->fill = kShade;
    }

    // The records as shown.
    QStringList fields;
    // Fields are numbered by place among the visible columns: if columns 2 and 5 are shown, they
    // become C0 and C1.
    for (int i = 0; i < cols.size(); ++i)
        fields << QStringLiteral("C%1").arg(i);
    TReportDataSet data(fields);
    const int n = view->recordCount();
    data.rows.reserve(size_t(n));
    for (int pos = 0; pos < n; ++pos) {
        // pos is the place in the shown order; value and displayText need the record number behind
        // it.
        const int rec = view->recordAt(pos);
        QVariantList row;
        row.reserve(cols.size());
        for (int c : cols) {
            if (view->column(c).valueType == u"Boolean")
                row << (view->value(rec, c).toBool() ? QStringLiteral("V") : QString());
            else
                row << view->displayText(rec, c);
        }
        data.addRow(row);
    }
    TReportBand *body = page->addBand(TBandType::MasterData, rowHeight, QStringLiteral("MasterData1"));
    body->dataSet = kDataSet;
    for (int i = 0; i < cols.size(); ++i) {
        TMemoView *m = cellMemo(body, QStringLiteral("D%1").arg(i), lefts[size_t(i)], widths[size_t(i)], rowHeight, fontSize);
        // Yields [GRID."C0"] for the first column, so expressions stay enabled in these memos. The
        // index must match the field names given to the data set.
        m->text = QStringLiteral("[%1.\"C%2\"]").arg(kDataSet).arg(i);
        m->hAlign = alignmentOf(view->column(cols[i]));
    }

    // The footer row once, after the last record.
    if (view->hasFooter()) {
        TReportBand *sum = page->addBand(TBandType::Summary, rowHeight, QStringLiteral("ReportSummary1"));
        for (int i = 0; i < cols.size(); ++i) {
            TMemoView *m = cellMemo(sum, QStringLiteral("F%1").arg(i), lefts[size_t(i)], widths[size_t(i)], rowHeight, fontSize);
            // The view is asked by column number, whereas lefts and widths are indexed by place
            // among the visible columns.
            m->text = view->footerText(cols[i]);
            m->allowExpressions = false;
            m->hAlign = alignmentOf(view->column(cols[i]));
            m->fill = kShade;
        }
    }

    // The page footer fills the strip between the body's end and the footer line.
    const double footerHeight = (kMarginMm - kHeaderFooterMm) * kReportUnitsPerMm;
    TReportBand *foot = page->addBand(TBandType::PageFooter, footerHeight, QStringLiteral("PageFooter1"));
    const double textHeight = 14;
    // The 14-unit box ends at the bottom of the band; with bottom alignment and no gap, the text
    // rests on the footer line.
    TMemoView *pageNo = foot->addMemo(QStringLiteral("FR_page"), 0, footerHeight - textHeight, avail, textHeight,
                                      QStringLiteral("[Page #] - [Total Pages]"));
    pageNo->fontName = QStringLiteral("굴림");
    pageNo->fontSize = 8;
    pageNo->hAlign = Qt::AlignHCenter;
    pageNo->vAlign = Qt::AlignBottom;
    pageNo->wordWrap = false;
    pageNo->gap = 0;

    // Has to come before prepare, which needs the rows to fill the body band; data is moved from
    // and must not be used afterwards.
    report->setDataSet(kDataSet, std::move(data));
    if (!report->prepare())
        return nullptr;
    return report;
}

bool TGridPrint::preview(TGridView *view, const TGridPrintOptions &options, QWidget *parent)
{
    auto report = buildReport(view, options);
    return report && report->showPreview(parent);
}

bool TGridPrint::print(TGridView *view, const TGridPrintOptions &options)
{
    auto report = buildReport(view, options);
    // A report that could not be built returns false without a message; a failed print job shows
    // the engine's last error.
    if (!report)
        return false;
    if (report->printDefault())
        return true;
    TfrmRs::Warning(report->lastError());
    return false;
}

bool TGridPrint::exportPdf(TGridView *view, const QString &path, const TGridPrintOptions &options)
{
    auto report = buildReport(view, options);
    // A null report short-circuits to false, and no message is shown here, so telling the user is
    // left to the caller.
    return report && report->exportPdf(path);
}
