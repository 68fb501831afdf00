/*
 * Fills a report template and previews it. A template is loaded by name or handed over already
 * loaded, then gets its logo, memo texts and rows before it is prepared; show turns the result
 * into a preview or an error box.
 */
#include "expense/ExpensePrint.h"

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"

#include <QFileInfo>

namespace ExpensePrint {

bool prepare(TReport &rep, const QString &name, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
             const TReportDataSet &rows)
{
    if (!rep.loadFromFile(TPaths::reportFile(name)))
        return false;
    return prepareLoaded(rep, memos, dataSet, rows);
}

bool prepareLoaded(TReport &rep, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
                   const TReportDataSet &rows)
{
    // A template without this picture skips the logo. An unset, absent or unloadable logo file
    // clears the picture and the printout goes on.
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        const QString file = PublicVar().LogoFile;
        if (file.isEmpty() || !QFileInfo::exists(file) || !logo->loadFromFile(file))
            logo->clear();
    }
    for (const auto &m : memos)
        rep.setMemoText(m.first, m.second);
    rep.setDataSet(dataSet, rows);
    return rep.prepare();
}

void preview(const QString &name, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
             const TReportDataSet &rows, QWidget *parent)
{
    TReport rep;
    // show takes rep by reference and reads it in its body, after prepare has finished.
    show(rep, prepare(rep, name, memos, dataSet, rows), parent);
}

void show(TReport &rep, bool prepared, QWidget *parent)
{
    if (prepared)
        rep.showPreview(parent);
    else
        TfrmRs::Error(rep.lastError());
}

} // namespace ExpensePrint
