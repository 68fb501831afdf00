#pragma once
// The payment evidence sheet of a voucher: the travel sheet AE3701FR for items whose entry
// contents include transport, the evidence sheet AE3702FR for all others, with the total in
// words and the approval boxes of lists "31" (right) and "3A" (left).

#include <QString>

class TReport;
class TReportDataSet;

struct TVoucherKey {
    QString yymm, sabn, ilno;
};

namespace VoucherPrint {
// The lines as the sheet prints them (data set FRDS3701 or FRDS3702).
TReportDataSet travelRows(const TVoucherKey &k);
TReportDataSet evidenceRows(const TVoucherKey &k);
// "<total in words>  (\<total ###,###>)".
QString amountText(double total);
// Loads and fills the sheet; false with rep.lastError() when the template fails.
bool prepare(TReport &rep, const TVoucherKey &k, bool transport, const QString &itemName, double total);
} // namespace VoucherPrint
