#pragma once
// The keyword status query without its screen: for a span of months and the filters, seven
// sections (billing, deposits, charges, settlements, commissions, re-agency fees, expenses),
// each its detail rows and one total row (level "9") in one query, the charge sum and the
// strip of nine totals, and the export union of all sections.

#include "core/report/LevelReport.h"

#include <QList>
#include <QString>

namespace KeywordStatus {

enum class TSection { Billing, Deposits, Charges, Settlements, Commissions, ReAgency, Expenses };
const QList<TSection> &sections();
QString caption(TSection s); // "청구", "입금", ...

struct TFilter {
    QString from, to;              // "yyyymm"
    QString clcd, brcd, mecd, mscd, gjcd;
    QString kubn, kubn2;           // billing kind, settlement kind: the first character
    // A query from the advertiser list: only the period and the advertiser filter.
    bool clcdMode = false;
};

LevelReport::TTable rows(TSection s, const TFilter &f);
LevelReport::TLayout layout(TSection s);
// The charges of the period under every filter but the billing kind.
double chargeSum(const TFilter &f);

struct TTotals {
    double cgmt = 0, jgmt = 0, nasu = 0;  // A: billing, charges, own revenue
    double ccgt = 0, jsmt = 0, jnmt = 0;  // B: charges, settlements, account balance
    double susu = 0, dhmt = 0, snsu = 0;  // C: commissions, re-agency fees, net
};
// From the sections' total rows (an empty sum counts as 0) and the charge sum.
TTotals totals(const QList<LevelReport::TTable> &sections, double chargeSum);

// The advertisers with billing, charge or settlement rows in the period, by code; with a
// name part, only those whose name holds it.
LevelReport::TTable advertisers(const QString &from, const QString &to, const QString &namePart);

// The export union: fields SOR, STA, SRT, YY, MM, ILNO, KUBN, KUNM, CLCD, CLNM, BRCD, BRNM,
// MECD, MENM, SBCD, SBNM, NEYG, AMNT, VTOT, DAT1, with the Korean captions of excelCaptions().
QString excelSql(const TFilter &f, TBinds *binds);
QStringList excelCaptions();

} // namespace KeywordStatus
