/*
 * Runs the steps that bus screens repeat: toolbar codes become calls, lists are filled, writes are
 * reported, and grids are printed or exported. A screen passes its queries, writes and steps as
 * function objects. Reads go through loadList into TGridView::search, while saved turns a thrown
 * TDbError into a TBusOutcome and shows it on the form. No state is kept here; grids, fields and
 * flags belong to the caller.
 */
#include "bus/BusEntry.h"

#include "bus/BusLoad.h"
#include "bus/BusRoutes.h"
#include "bus/BusUi.h"
#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace BusEntry {

bool receiveToolbar(TMsgForm *form, const QString &code, const TToolbar &steps)
{
    const std::function<void()> *step = nullptr;
    if (code == u"BTNREFRESH") {
        const auto &b = steps.buttons;
        form->BtnShow(b[0], b[1], b[2], b[3], b[4], b[5]);
        return true;
    }
    if (code == u"ADD")
        step = &steps.add;
    else if (code == u"SAVE")
        step = &steps.save;
    else if (code == u"CANCEL")
        step = &steps.cancel;
    else if (code == u"DELETE")
        step = &steps.remove;
    else if (code == u"PRINT")
        step = &steps.print;
    else if (code == u"EXCEL")
        step = &steps.excel;
    // An unknown code and a step left empty both end here, since calling an empty std::function
    // would throw.
    if (!step || !*step)
        return false;
    (*step)();
    return true;
}

void cancelContract(QWidget *form, TGridView *lines, bool *linesOpen)
{
    lines->clear();
    if (linesOpen)
        *linesOpen = false;
    BusUi::clearTag(form, 0);
    BusUi::clearTag(form, 1);
}

QList<TGridColumn> companyColumns(int codeWidth, int nameWidth, int countWidth)
{
    TGridColumn cnt = TGridColumn::number("CNT", "CNT", "###,###", countWidth);
    cnt.footer = TGridSummary::Sum;
    return {TGridColumn::text("CODE", "CODE", codeWidth), TGridColumn::text("CLNM", QStringLiteral("회사명"), nameWidth), cnt};
}

void loadCompanies(TGridView *list, const QLineEdit *search, const QCheckBox *withStopped)
{
    loadList(list, [&] { return BusRoutes::companies(search->text().trimmed(), withStopped->isChecked()); });
}

bool pickCompany(QWidget *form, const TGridView *list, int record, QLineEdit *code, QLineEdit *name)
{
    if (record < 0)
        return false;
    // Clearing comes before the new texts, or it would wipe them if these two fields carry tag 0.
    // A negative record has already returned, leaving the fields as they were.
    BusUi::clearTag(form, 0);
    code->setText(BusUi::text(list, record, "CODE"));
    name->setText(BusUi::text(list, record, "CLNM"));
    return true;
}

bool saved(QWidget *form, const std::function<TBusOutcome()> &write)
{
    TBusOutcome r;
    // TDbError alone is caught, so other exceptions pass to the caller. A write built on busWrite
    // has already turned its errors into an outcome.
    try {
        r = write();
    } catch (const TDbError &e) {
        r = TBusOutcome::failed(QStringLiteral("처리실패.\r\r") + e.message);
    }
    BusUi::showOutcome(form, r);
    return r.ok();
}

bool loadList(TGridView *grid, const std::function<QSqlQuery()> &query)
{
    return TGridView::search({grid}, [&] {
        QSqlQuery q = query();
        grid->loadQuery(q);
    });
}

void relocate(TGridView *grid, const QStringList &fields, const QVariantList &values)
{
    // The filter goes first, because a row just written may not match it and would stay hidden.
    if (grid->isFiltered())
        grid->clearFilter();
    grid->locateAndFocus(fields, values);
}

void addShownRows(TReportDataSet &data, const TGridView *grid, const QStringList &fields)
{
    // Rows are appended, so what data already holds stays in front.
    for (QVariantList &r : TReportDataSet::fromGrid(*grid, fields).rows)
        data.rows.push_back(std::move(r));
}

void exportAsked(TGridView *grid, const QString &question, const QString &title)
{
    if (TfrmRs::Question(question))
        TPublicFUNC::Excel_GridDown(grid, title, QString());
}

void exportShown(TGridView *grid, bool shown, const QString &notShown, const QString &question, const QString &title)
{
    if (!shown)
        return TfrmRs::Info(notShown);
    exportAsked(grid, question, title);
}

} // namespace BusEntry
