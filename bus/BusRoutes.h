#pragma once
// The bus register (BS302T): the transport companies with their bus counts, the buses of a
// company, the entry checks, insert and update, the stop of a bus with its postings, the
// delete refused while postings use a bus, and the rows of the register sheet.

#include "bus/BusLoad.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

struct TBusRoute {
    QString mscd, nsno, sbno, bs01, bs02, nsnm, bsku;
};

namespace BusRoutes {
// Clients of kind "B" (code starting with "B") whose name contains text in any case, with
// CNT = their buses in service (or all with includeStopped). CODE, CLNM, CNT.
QSqlQuery companies(const QString &text, bool includeStopped);
// The company's buses by route and bus number: TKEY, BS_MSCD, MSNM, NSNO, SBNO, BS02, BS01,
// NSNM, BSKU, STAT ("NO" for a set stop date).
QSqlQuery buses(const QString &mscd, bool includeStopped);
TBusOutcome save(const QString &mode, const TBusRoute &bus);
// Stops the bus at endt; its postings running past that day (or open) end on it.
TBusOutcome stop(const TBusRoute &bus, const QString &endt, const TBusAsk &ask = busAskBox());
TBusOutcome remove(const QList<TBusRoute> &ticked, const TBusAsk &ask = busAskBox());
// The register sheet: one company or, with an empty code, all; stopped buses included.
QStringList printFields();
QSqlQuery printRows(const QString &mscd);
} // namespace BusRoutes
