#pragma once
// Provisional payments of a job (TR160T header rows, ga_kubn "2", item "0000", line "00"):
// cash handed to an employee ahead of the job's costs. The employee's settlement lines are
// rows of the same table under the same payment number (ga_kubn "1").

#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QList>
#include <QString>

class TWriteTx;

struct TProvisionalPayment {
    QString krno, revn, gnnm, clcd, cldt, sabn;
    double clmt = 0;
};

namespace Provisional {

// Jobs of a period that have provisional payments (prefix7 "T..." for every kind).
QString JobsSql(const QString &prefix7, TBinds *binds);
// The grid columns of that list.
QList<TGridColumn> JobGridColumns();
// The payments of a job with the settled sum of their lines.
QString PaymentsSql();
// The next payment number over both row kinds of the job, two digits; refused past "99".
QString NextNumber(TWriteTx &tx, const QString &krno);
void Insert(TWriteTx &tx, TProvisionalPayment &p); // numbers p.revn
void Update(TWriteTx &tx, const TProvisionalPayment &p);
// Payment numbers among revns that have settlement lines.
QStringList WithSettlementLines(const QString &krno, const QStringList &revns);
void Delete(TWriteTx &tx, const QString &krno, const QStringList &revns);

// The statement "가지급금 지급명세서": the job's payments, those of one date when cldt is given.
TReportDataSet StatementRows(const QString &krno, const QString &cldt);
bool PrepareStatement(TReport &rep, const QString &krno, const QString &cldt);

} // namespace Provisional
