#pragma once
// Per-project banner status without its screen: one row per project of a range of months
// with its billing, settlements, provisional and advance payments, commission and net, and
// the detail rows (billing, settlement, provisional settlement, advance) of one project or
// of every project of the range.

#include "core/Db.h"

#include <QSqlQuery>
#include <QString>

namespace BannerStatus {

// Months "yyyymm", both included, compared as text with the first six characters of in_prno.
QString projectsSql();
QSqlQuery projects(const QString &fromYymm, const QString &toYymm);
TBinds projectBinds(const QString &fromYymm, const QString &toYymm);

// One project (prno filled) or the whole range.
struct TDetailFilter {
    QString prno;
    QString fromYymm, toYymm;
};
QString detailSql(const TDetailFilter &f, TBinds *binds);
QSqlQuery detail(const TDetailFilter &f);

} // namespace BannerStatus
