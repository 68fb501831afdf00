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

// ---- route change ----
// The buses of a company's route with their postings, one row per posting (a bus without
// postings gives one row): TKEY, BS_MSCD, NSNO, BS02, BSNO, SBNO, TDESC, TSTAT, TSTDT, TENDT,
// CTNO (the contract key shown with dashes).
struct TRouteFilter {
    QString mscd, route, from, to;
    bool includeStopped = false, posted = false, unposted = false, includeEnded = false;
    bool targetOnly = false; // the target list: company, route and the stopped rule only
};
QSqlQuery routeBuses(const TRouteFilter &f);
struct TRouteBus {
    QString mscd, nsno, sbno, bs01;
};
// Every ticked bus and all its postings to the target route, in one transaction; a bus
// already on the target route refuses it all before anything is written.
TBusOutcome moveRoute(const QList<TRouteBus> &ticked, const QString &target, const TBusAsk &ask = busAskBox());
// All postings of the contract (as shown "yyyy-mm-nnn"), of every company. A row without a
// contract is refused: the postings without a key are no contract's.
TBusOutcome removeContractPostings(const QString &shownCtno, const TBusAsk &ask = busAskBox());
} // namespace BusRoutes
