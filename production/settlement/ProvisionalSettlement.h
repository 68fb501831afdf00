#pragma once
// The settlement of a provisional payment: what the employee paid to which vendor, line by
// line (TR160T rows of ga_kubn "1" under the payment's number), each line paid to a vendor
// mirrored on the job's settlement sheet (TR140T, gc_ckcd "*"), and the unspent balance
// returned in cash, which has no mirror.

#include "core/report/Report.h"

#include <QString>

class TWriteTx;

struct TProvisionalLine {
    QString krno, revn, hmcd, hmno, gnnm, clcd, jsdt, cldt, vtkb, sabn;
    double srgn = 0, dnga = 0, jsmt = 0, vamt = 0, youl = 0, givt = 0;
    bool segm = false; // the vendor's tax invoice was received
    bool depo = false; // the balance returned in cash
};

namespace ProvisionalSettle {

// The payments of a job: settled sum (amounts plus VAT) and the difference to the payment.
QString PaymentsSql();
// The lines of one payment with the signed tax values filled in code by the caller.
QString LinesSql();
// Floor(quantity x unit price) on the exact product; TMoneyRangeError beyond range.
double LineAmount(double srgn, double dnga);

// Numbers the line over the sheet and the payment lines of the item, writes it, marks the
// payment settled, mirrors it unless it is a cash return, then ga_wjmt.
void InsertLine(TWriteTx &tx, TProvisionalLine &line);
// Rewrites the loaded line (its own key, never another line's); a line turned into a cash
// return loses its mirror, one turned back gets one. Refused when the line is gone.
void UpdateLine(TWriteTx &tx, const TProvisionalLine &line);
// The line and its mirror; when the job is left with no outsourcing the payment loses its
// settled mark (and the job its dates, with ga_wjmt).
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &revn, const QString &hmcd, const QString &hmno);

// The report "가지급금 정산 현황" of one payment.
bool PrepareStatement(TReport &rep, const QString &krno, const QString &revn);

} // namespace ProvisionalSettle
