#pragma once
// Keyword account balances without their screen: one advertiser's figures of the view
// KEYWORD_GJMT2 month by month, first for the advertiser as a whole (level "1") and then per
// media company (level "2"), each block opened by its brought-forward row (account advertiser
// "xxxx") and closed by its total row (month "13", shown "계"; account advertiser "zzzz").
// The advertiser's view rows are read once; the brought-forward, month and total rows are
// added up from them in C++, and placeholder rows make every month and both closing rows
// appear even where the view has no row.

#include "core/report/LevelReport.h"
#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace KeywordBalance {

struct TMonth {
    QString yy, mm;
    QString yymm() const { return TypedPeriod::keyOf(yy, mm); }
};

// The twelve-month view: T0 (twelve months before today) to T12 (today's month).
QList<TMonth> twelveMonths(const QDate &today);
// The period view's months from the start: N = (days between the 5th of the start month and
// the 5th of the end month, without sign, ÷ 30.4375, halves to even) + 1, one per month for
// a period of any length.
QList<TMonth> periodMonths(const TMonth &start, const TMonth &end);
// The month before the start.
TMonth monthBefore(const TMonth &start);

// The media companies of the advertiser (codes of exactly five characters).
QStringList mediaCompanies(const QString &clcd);
// The advertiser list: every advertiser of the view with its name, or those whose name holds
// the text.
LevelReport::TTable advertisers(const QString &nameFilter, bool filtered);

LevelReport::TTable twelveMonthRows(const QString &clcd, const QDate &today);
// start and end "yyyymm".
LevelReport::TTable periodRows(const QString &clcd, const TMonth &start, const TMonth &end);

// The fifteen figures: alias, grid caption.
const QList<std::pair<QString, QString>> &figures();
LevelReport::TLayout layout();

} // namespace KeywordBalance
