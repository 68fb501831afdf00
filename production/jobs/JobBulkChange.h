#pragma once
// Bulk changes of jobs: the person and team of one role, or the advertiser and brand, of
// many jobs at once. The list query of the shared search frame, and the two updates.

#include <QSqlQuery>
#include <QString>

class TWriteTx;

namespace JobBulkChange {

// The role columns of TR110T by the first character of the role field ("1" planning,
// "2" production, "3" PD; anything else is "1"). Only these names go into the SQL.
struct TRole {
    const char *bncd, *tmcd, *sabn;
};
TRole role(const QString &roleField);

struct TFilter {
    QString kind = QStringLiteral("T"); // first character; "T" every kind
    QString basis = QStringLiteral("0"); // "0" job month, "1" settlement date, "2" settlement date or unsettled
    QString from, to;                    // "yyyymm" (basis 0) or "yyyy-mm-dd"
    QString roleField = QStringLiteral("1");
    QString clcd, brcd;
    QString bncd, tmcd, sabn;            // the role's division, team and person when given
    bool withSettleDate = true;          // the column "정산일자"
};

// The jobs, ASCII aliases: TKEY, JOBNO, CLCD, CLNM, BRCD, BRNM, SJNM, DESCR, BNCD, TMCD,
// TMNM, SANM, GJM3, CGMT, WJMT, JSDT; ordered by advertiser, brand, the role's division and
// team, job number.
QSqlQuery List(const TFilter &f);

// The role's division and team, and its person when sabn is given. Refused when the job is
// gone.
void UpdateJobRole(TWriteTx &tx, const QString &krno, const QString &roleField, const QString &bncd, const QString &tmcd,
                   const QString &sabn);
// Advertiser and brand.
void UpdateJobClient(TWriteTx &tx, const QString &krno, const QString &clcd, const QString &brcd);

} // namespace JobBulkChange
