#pragma once
// The printed lists of the personnel screens: the template of the program folder when it
// is there, else a plain list laid out in code with the same title memo, logo picture
// and data set, so that printing still works without the file.

#include <QList>
#include <QPair>
#include <QString>

class TReport;
class TReportDataSet;
class QWidget;

struct TOrgPrintColumn {
    QString field;   // data-set field
    QString heading; // column heading of the built-in layout
    double width;    // units
};

namespace OrgPrint {
// Fills rep from the template `name` (FReport_File/<name>.fr3) or the built-in list;
// sets FR_title, loads Flogo from the logo file (left empty when that fails) and gives
// the rows as data set "FRDSTR". False with rep.lastError() when preparing fails.
bool prepare(TReport &rep, const QString &name, const QString &title, const TReportDataSet &rows,
             const QList<TOrgPrintColumn> &builtInColumns);
// prepare, then the preview; the failure is shown to the user.
void preview(const QString &name, const QString &title, const TReportDataSet &rows,
             const QList<TOrgPrintColumn> &builtInColumns, QWidget *parent);
// The built-in list alone (what the template files of these lists are written from).
void buildList(TReport &rep, const QString &name, const QList<TOrgPrintColumn> &columns);
} // namespace OrgPrint
