#pragma once
// The printouts of the expense code screens: the template FReport_File/<name>.fr3 of the
// program folder, the company logo in the picture "Flogo" when its file is there, memo
// texts by name, and the rows as one data set.

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
class TReport;
class TReportDataSet;

namespace ExpensePrint {
// False with rep.lastError() when the template cannot be loaded or prepared.
bool prepare(TReport &rep, const QString &name, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
             const TReportDataSet &rows);
// The same for a template the caller has loaded (and filled further) already.
bool prepareLoaded(TReport &rep, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
                   const TReportDataSet &rows);
// prepare, then the preview; a failure is shown to the user.
void preview(const QString &name, const QList<QPair<QString, QString>> &memos, const QString &dataSet,
             const TReportDataSet &rows, QWidget *parent);
// The preview of a report prepare...() returned prepared for; otherwise its error.
void show(TReport &rep, bool prepared, QWidget *parent);
} // namespace ExpensePrint
