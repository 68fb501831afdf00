#pragma once
// Broadcast placements (ME110T) without widgets: the entry screen's checks and values, the
// cost as count x unit cost, and the monthly commission run with its result per advertiser.
//
// Ordinary placements are entered without commission; the run writes commission and both
// VATs for the whole month at fixed rates per medium kind. Direct deals keep the commission
// typed on entry and only get their VATs from the run; invoice rows are never touched.

#include "media/MediaRecord.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace Broadcast {

// The save rules of the broadcast entry screen.
const MediaRecord::TSaveRules &saveRules();

// Count x unit cost, unrounded, when the count compares above "0" as text; else the unit
// cost. A count that is no whole number throws TDbError with the conversion's message.
double costOf(const QString &count, double unitCost);

// The four updates of the run, in their order, each bound to :p_yymm. Amounts are taken to
// the cent as exact decimals, so the truncation cuts the true product, not a double a hair
// below it.
const QStringList &commissionUpdates();

// The run for year + month: the refusals, the question, one transaction for the four
// updates, then the notice; a failure rolls the month back and says so.
TWriteResult runCommission(const QString &year, const QString &month, const TAsk &ask);

// One row per advertiser of the month: CLCD, CLNM, AMNT, AMVT, TV, RADIO, TVSUSU, RDSUSU,
// SUSU, SUVT, CNT; every row of the month counts, ordered by advertiser.
QSqlQuery resultRows(const QString &yymm);

} // namespace Broadcast
