#pragma once
// Advance payments of a job (TR170T): what the agency pays a vendor before the job is
// settled, each line mirrored at once on the job's settlement sheet (TR140T, gc_ckcd "#")
// under the same item and number, with the payment kind that decides the due date: a
// direct payment ("1") is due a fixed number of days after the deliverable was received,
// an advance payment proper ("2") on the date entered.

#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QString>

class TWriteTx;

struct TAdvanceLine {
    QString krno, hmcd, hmno, gnnm, clcd, cldt, vtkb, gibn, gidt, sgdt, sabn;
    double srgn = 0, dnga = 0, amnt = 0, vamt = 0, youl = 0, givt = 0;
    bool segm = false; // the invoice date holds a valid date
};

namespace Advance {

// Jobs of a period that have advance payments (prefix7 "T..." for every kind).
QString JobsSql(const QString &prefix7, TBinds *binds);
QList<TGridColumn> JobGridColumns();
// The lines of a job, ordered by item and number; the caller fills the signed tax values
// and the due date in code (FinishRows).
QString LinesSql();
// The payment term in days of the company options (tr_ret7), 59 when empty.
int PaymentTermDays();
// "1": the receipt date plus the term; "2": the date itself; anything else empty.
QString DueDate(const QString &gibn, const QString &gidt, int days);
// Floor(quantity x unit price); TMoneyRangeError beyond range.
double LineAmount(double srgn, double dnga);

// Numbers the line after the item's last settlement-sheet line, writes it and its mirror,
// then ga_wjmt.
void InsertLine(TWriteTx &tx, TAdvanceLine &line);
// Rewrites the loaded line and its mirror (when the sheet still has it); refused when the
// line is gone.
void UpdateLine(TWriteTx &tx, const TAdvanceLine &line);
// The line and its mirror, then ga_wjmt (at 0 the job's settlement dates are emptied).
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &hmcd, const QString &hmno);

// The request "선지급금 지급의뢰서": the job's lines, those of one entry date when cldt is given.
TReportDataSet RequestRows(const QString &krno, const QString &cldt);
bool PrepareRequest(TReport &rep, const QString &krno, const QString &cldt);

} // namespace Advance
