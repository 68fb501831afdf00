#pragma once
// One banner project's money at a glance: its sales billing, purchase payments (settlements,
// provisional settlements and advance payments together), provisional settlements, advance
// payments and commission, each ending with its total row, the totals and the net rate, and
// the five sections of the printed status in one data set.
//
// Fields are ASCII (the driver garbles Korean aliases); grids, the printed data set and the
// exported workbook carry the Korean captions of captions().

#include "core/Db.h"
#include "core/report/Report.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace BannerProjectStatus {

inline const QString kTotalDesc = QStringLiteral("[합  계]");        // every total row but the advance one
inline const QString kAdvanceTotalDesc = QStringLiteral("[합 계]");  // the advance grid's total row

enum class TGrid { Sales, Purchase, Provisional, Advance, Commission };
// The grid's detail rows of the project and its total row last.
QString gridSql(TGrid grid);
QSqlQuery grid(TGrid grid, const QString &prno);

struct TTotals {
    double cgmt = 0, wjmt = 0, sumt = 0, dhmt = 0, nasu = 0, youl = 0;
};
// Net and rate from the four grid totals: the rate stays 0 without billing or without net.
TTotals totalsOf(double cgmt, double wjmt, double sumt, double dhmt);

// The print data set: "1.매출" .. "5.수수료", each section's details then its total row.
struct TRowsFilter {
    QString prno;
};
QString rowsSql();
QSqlQuery rows(const TRowsFilter &filter);
// Korean names of the print query's fields, in field order.
QStringList captions();
// The rows under the Korean names, for the report.
TReportDataSet reportRows(const TReportDataSet &rows);

} // namespace BannerProjectStatus
