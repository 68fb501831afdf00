#pragma once
// What the broadcast views read and write, without widgets: the month's rows with subtotals
// for the manual VAT and commission, and its save; the trust result of a rep by media
// company; the commission of each item with advertiser totals and the rate.

#include "core/grid/Grid.h"
#include "master/ClientLogic.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <vector>

namespace ManualVat {

// Detail rows (SRT "A") and one subtotal row per advertiser and media company (SRT "B"),
// ordered by advertiser, media company, kind and serial. Empty filters take every row.
QSqlQuery rows(const QString &yymm, const QString &clcd, const QString &mscd);

// The three amounts of one record as typed: lock, key checks, one update.
struct TEntry {
    QString year, month, ilno;
    QString amvt, susu, suvt; // as typed (thousands separators allowed)
};
TWriteResult save(const TEntry &e);

} // namespace ManualVat

namespace TrustResult {

struct TFilter {
    QString yymm, rscd, clcd; // clcd empty: every advertiser
};
// One column per media company, keyed by its code; the caption is the client's name, or
// the code when the company has no client row.
struct TCompany {
    QString code, caption, field; // field: "M1", "M2" ... in code order
};
struct TResult {
    QList<TGridColumn> columns; // DMBA, CLCD, CLNM, STR, LABEL, TOTAL, then the companies
    std::vector<TGridRow> rows;
    QList<TCompany> companies;
};
// One grouped query pivoted here: per (DMB mark, advertiser) the six categories, then the
// six grand-total rows. Throws TDbError on a failed read.
TResult rows(const TFilter &f);

} // namespace TrustResult

namespace CommissionItems {

struct TFilter {
    QString yymm, clcd, brcd;
};
// SRT, CLCD, CLNM, BRCD, BRNM, MEKU, ILNO, AMNT, AMVT, SUSU, SUVT, RATE: items, a total per
// advertiser and the grand total. The rate (commission x 100 / amount, to the hundredth) is
// taken here, so any size shows; null when the amount is 0.
struct TResult {
    std::vector<TGridRow> rows;
};
QList<TGridColumn> columns();
TResult rows(const TFilter &f);
QVariant rateOf(double susu, double amnt);

} // namespace CommissionItems
