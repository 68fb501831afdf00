/*
 * Prepares a personnel list for printing and previews it. prepare takes the layout from the
 * template file or from buildList, then fills in the title, the logo and the rows by fixed names,
 * so both layouts must use FR_title, Flogo and FRDSTR. preview runs prepare first and shows the
 * report only when that succeeds.
 */
#include "master/OrgPrint.h"

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"

#include <QFileInfo>

namespace OrgPrint {

void buildList(TReport &rep, const QString &name, const QList<TOrgPrintColumn> &columns)
{
    // Clearing first matters because prepare also comes here after a failed load, which may have
    // left part of a template in rep.
    rep.clear();
    rep.name = name;
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    const double width = page->printableWidth();

    TReportBand *title = page->addBand(TBandType::Title, 56, QStringLiteral("ReportTitle1"));
    TMemoView *t = title->addMemo(QStringLiteral("FR_title"), 0, 4, width, 30);
    t->fontSize = 16;
    t->bold = true;
    t->hAlign = Qt::AlignHCenter;
    TMemoView *d = title->addMemo(QStringLiteral("FR_date"), width - 200, 36, 200, 18, QStringLiteral("출력일: [Date]"));
    d->hAlign = Qt::AlignRight;

    TReportBand *head = page->addBand(TBandType::PageHeader, 22, QStringLiteral("PageHeader1"));
    TReportBand *data = page->addBand(TBandType::MasterData, 20, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("FRDSTR");
    // x is the running left edge: widths of 60 and 100 put the third column at 160. Nothing is
    // scaled to the page, so the widths must fit the printable width together.
    double x = 0;
    for (const TOrgPrintColumn &c : columns) {
        TMemoView *h = head->addMemo(QStringLiteral("H_") + c.field, x, 0, c.width, 22, c.heading);
        h->bold = true;
        h->hAlign = Qt::AlignHCenter;
        h->vAlign = Qt::AlignVCenter;
        h->frame.setAll(true);
        h->fill = QColor(0xE8, 0xE8, 0xE8);
        // Headings are printed as they stand, even when they contain square brackets.
        h->allowExpressions = false;
        // The field "CODE" becomes [FRDSTR."CODE"]; a column without a field prints an empty
        // framed cell, for example to write in by hand.
        TMemoView *m = data->addMemo(QStringLiteral("D_") + c.field, x, 0, c.width, 20,
                                     c.field.isEmpty() ? QString() : QStringLiteral("[FRDSTR.\"%1\"]").arg(c.field));
        m->vAlign = Qt::AlignVCenter;
        m->frame.setAll(true);
        x += c.width;
    }
    TReportBand *foot = page->addBand(TBandType::PageFooter, 40, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("Flogo"), 0, 4, 120, 32);
    TMemoView *p = foot->addMemo(QStringLiteral("FR_page"), width - 200, 10, 200, 20, QStringLiteral("Page [Page#] / [TotalPages#]"));
    p->hAlign = Qt::AlignRight;
}

bool prepare(TReport &rep, const QString &name, const QString &title, const TReportDataSet &rows,
             const QList<TOrgPrintColumn> &builtInColumns)
{
    const QString file = TPaths::reportFile(name);
    if (!QFileInfo::exists(file) || !rep.loadFromFile(file))
        buildList(rep, name, builtInColumns);
    rep.setMemoText(QStringLiteral("FR_title"), title);
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        // Without a usable logo file the picture is emptied, so an image stored in the template is
        // not printed in its place.
        const QString logoFile = PublicVar().LogoFile;
        if (logoFile.isEmpty() || !logo->loadFromFile(logoFile))
            logo->clear();
    }
    rep.setDataSet(QStringLiteral("FRDSTR"), rows);
    return rep.prepare();
}

void preview(const QString &name, const QString &title, const TReportDataSet &rows,
             const QList<TOrgPrintColumn> &builtInColumns, QWidget *parent)
{
    TReport rep;
    if (!prepare(rep, name, title, rows, builtInColumns)) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.showPreview(parent);
}

} // namespace OrgPrint
