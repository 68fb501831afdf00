/*
 * Builds a complete landscape report design from a TDesign. build() empties the report, adds the
 * bands, then walks the columns once, placing for each a caption, a data cell and, for amounts,
 * the sums in the group footer and summary. The columns share the printable width by weight. The
 * title, subtitle and date memos stay empty here; a screen such as TME231F fills its title and
 * subtitle by name.
 */
#include "media/reports/MediaListPrint.h"

#include "core/PublicFuncApproval.h"

#include <tuple>
#include <utility>

namespace MediaListPrint {

namespace {

// Sets what the memos here have in common: font, vertical centring and no wrapping. The caller
// adds alignment, frame or fill through the returned memo.
TMemoView *mlpMemo(TReportBand *band, const QString &name, double l, double t, double w, double h, const QString &text,
                   double size, bool bold = false)
{
    TMemoView *m = band->addMemo(name, l, t, w, h, text);
    m->fontName = QStringLiteral("굴림");
    m->fontSize = size;
    m->bold = bold;
    m->vAlign = Qt::AlignVCenter;
    m->wordWrap = false;
    return m;
}

} // namespace

void build(TReport &report, const TDesign &d)
{
    // Clearing first lets the same report be built again without doubling its page.
    report.clear();
    report.name = d.name;
    TReportPage *page = report.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    page->marginLeft = 10;
    page->marginRight = 10;
    page->marginTop = 10;
    page->marginBottom = 10;
    const double width = page->printableWidth();
    const QColor yellow(0xFF, 0xFF, 0xE1);
    const QString amount = QStringLiteral("###,###");

    // The title keeps clear of the approval block at the right.
    const double approvalLeft = 994;
    // With the approval block, the title is centred in what remains to its left: five box widths
    // and a gap of 40 are taken off 994.
    const double titleWidth = d.approval ? approvalLeft - 5 * TPublicFUNC_Approval::BoxWidth - 40 : width;
    const double linesTop = d.approval ? 80 : 56;
    // Each further line takes 22, so with the approval block and two lines the band is 80 + 44 + 4
    // = 128 high.
    TReportBand *title = page->addBand(TBandType::Title, linesTop + 22 * d.lines.size() + 4, QStringLiteral("ReportTitle1"));
    TMemoView *t = mlpMemo(title, d.titleName, 0, d.approval ? 14 : 4, titleWidth, 30, QString(), 16, true);
    t->hAlign = Qt::AlignHCenter;
    // The data cells rely on expressions in brackets. Titles, captions and search lines switch
    // them off, so that brackets in such text print as they are.
    t->allowExpressions = false;
    TMemoView *sub = mlpMemo(title, d.subtitleName, 0, d.approval ? 48 : 34, titleWidth, 20, QString(), 9);
    sub->hAlign = Qt::AlignHCenter;
    sub->allowExpressions = false;
    if (d.approval)
        TPublicFUNC_Approval::AddApprovalBlock(title, QStringLiteral("R"), approvalLeft);
    if (d.logoInTitle)
        title->addPicture(QStringLiteral("FR_logo"), 0, 4, 120, 28);
    if (!d.dateName.isEmpty())
        mlpMemo(title, d.dateName, width - 200, linesTop - 22, 200, 20, QString(), 9)->hAlign = Qt::AlignRight;
    for (int i = 0; i < d.lines.size(); ++i)
        mlpMemo(title, d.lines.at(i), 0, linesTop + 22 * i, width - (d.dateName.isEmpty() ? 0 : 210), 20, QString(), 9)
            ->allowExpressions = false;

    double total = 0;
    for (const TColumn &c : d.columns)
        total += c.weight;
    TReportBand *head = page->addBand(TBandType::PageHeader, 22, QStringLiteral("PageHeader1"));
    TReportBand *group = nullptr;
    if (!d.groupField.isEmpty()) {
        // With height 0 the header takes no room and only carries the condition that separates the
        // groups.
        group = page->addBand(TBandType::GroupHeader, 0, QStringLiteral("GroupHeader1"));
        group->condition = QStringLiteral("FRDSTR.\"%1\"").arg(d.groupField);
    }
    TReportBand *data = page->addBand(TBandType::MasterData, 18, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    data->rules = d.rules;
    TReportBand *groupFoot = group ? page->addBand(TBandType::GroupFooter, 20, QStringLiteral("GroupFooter1")) : nullptr;
    TReportBand *summary = d.summaryLabel.isEmpty() ? nullptr : page->addBand(TBandType::Summary, 22, QStringLiteral("ReportSummary1"));

    double left = 0;
    int firstMoney = -1;
    for (int i = 0; i < d.columns.size(); ++i) {
        const TColumn &c = d.columns.at(i);
        // Weights are relative: two columns of 10 and 30 on a width of 1000 become 250 and 750
        // wide.
        const double w = c.weight * width / total;
        // The cells are named by column position, so inserting a column renames the cells of those
        // after it.
        TMemoView *h = mlpMemo(head, QStringLiteral("FH_%1").arg(i), left, 0, w, 22, c.caption, 9, true);
        h->hAlign = Qt::AlignHCenter;
        h->fill = yellow;
        h->frame.setAll(true);
        h->allowExpressions = false;
        TMemoView *m = mlpMemo(data, QStringLiteral("FD_%1").arg(i), left, 0, w, 18, QStringLiteral("[FRDSTR.\"%1\"]").arg(c.field), 8);
        m->frame.setAll(true);
        if (c.money) {
            m->hAlign = Qt::AlignRight;
            m->displayFormat = amount + QLatin1Char(' ');
            if (firstMoney < 0)
                firstMoney = i;
        } else if (c.centre) {
            m->hAlign = Qt::AlignHCenter;
        } else {
            m->wordWrap = true; // a long name wraps and its row grows
            m->stretch = true;
        }
        // The sums stand under the amount columns; the label fills the columns before them.
        for (auto [band, prefix] : {std::pair{groupFoot, "FG_"}, std::pair{summary, "FS_"}}) {
            if (!band || !c.money)
                continue;
            // A column may print one field and sum another; without an entry in summed it sums the
            // field it prints.
            const QString field = d.summed.value(c.field, c.field);
            TMemoView *s = mlpMemo(band, QLatin1String(prefix) + QString::number(i), left, 0, w, band == summary ? 22 : 20,
                                   QStringLiteral("[SUM(FRDSTR.\"%1\")]").arg(field), 8, true);
            s->hAlign = Qt::AlignRight;
            s->displayFormat = amount + QLatin1Char(' ');
            s->frame.setAll(true);
            s->fill = yellow;
        }
        left += w;
    }
    // -1 means there is no amount column and 0 leaves no room before it, so neither gets a label.
    // With weights 6, 11 and 4 before the first amount, the label is 21 weights wide.
    if (firstMoney > 0) {
        double labelWidth = 0;
        for (int i = 0; i < firstMoney; ++i)
            labelWidth += d.columns.at(i).weight * width / total;
        for (auto [band, text, name] : {std::tuple{groupFoot, d.groupLabel, "FG_label"}, std::tuple{summary, d.summaryLabel, "FS_label"}}) {
            if (!band)
                continue;
            TMemoView *l = mlpMemo(band, QLatin1String(name), 0, 0, labelWidth, band->height, text, 9, true);
            l->hAlign = Qt::AlignHCenter;
            l->frame.setAll(true);
            l->fill = yellow;
            l->allowExpressions = false;
        }
    }

    TReportBand *foot = page->addBand(TBandType::PageFooter, 28, QStringLiteral("PageFooter1"));
    // The logo goes into one of the two bands, never both, so the name FR_logo occurs once.
    if (!d.logoInTitle)
        foot->addPicture(QStringLiteral("FR_logo"), 0, 2, 120, 24);
    // Expressions stay on for this memo, as the page numbers come from them.
    mlpMemo(foot, QStringLiteral("FR_page"), width - 200, 4, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]"), 8)->hAlign =
        Qt::AlignRight;
}

} // namespace MediaListPrint
