#pragma once
// The rows of the read-only bus status views: contracts with their billing counts and with
// their billed and collected sums, contracts with billing and posting counts, postings by
// contract, by transport company and by end date, the free buses of a day, and the fleet
// occupancy of a date. Grid, printout and export of each view read the same rows.

#include "bus/BusLoad.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QSqlQuery;
struct TBusKey;

// The filters of the contract and collection status views, as typed.
struct TBusStatusFilter {
    QString from, to;   // first and last contract month "yyyymm"
    QString clcd, brcd, ujcd;
    QString stdt, endt; // contract period bounds "yyyy-mm-dd"
    QString desc;       // part of the description, any case
    QString sabn;       // person in charge (the contract status view only)

    // The refusal of the filters, empty when the search may run: a month that is no month or
    // a date that is no date is refused, never dropped; the dates are put in their stored form.
    QString normalise();
};

// The filters of the end-date view.
struct TBusEndDateFilter {
    QString endt;       // compared with the stored end date
    QString op;         // "<", ">", anything else "="
    QString frdt, todt; // posting period bounds, both or neither
    bool withEnded = false;
    QString mscd, nsno, bsku;
};

// The filters of the company mode of the posting status view.
struct TBusCompanyFilter {
    QString mscd, nsno, endt;
    bool posted = false;    // "게재 한": only buses with an ended-dated posting
    bool withEnded = false; // "광고종료포함"
    bool overview = false;  // "게재현황": postings ending on or after ovdt
    QString ovdt, posi;     // posi empty: any position
};

namespace BusStatus {

// Contract status: TKEY, BS_YEAR, BS_MNTH, ILNO, CLCD, CLNM, BRCD, BRNM, DESCR, BS_UJKU,
// UJCD, UJNM, CTNO, CTDT, STDT, ENDT, MNSU, AMNT, AMVT, HPMT, HISU, SABN, SANM, BNCD, TMCD,
// TMNM, CGCNT, ADST.
QSqlQuery contractStatus(const TBusStatusFilter &f);
// Collection status (whole won as NUMERIC(18,0)): BS_YEAR, BS_MNTH, ILNO, CLCD, CLNM, BRCD,
// BRNM, DESCR, SANM, TMNM, CTDT, STDT, ENDT, CTAMT, CGAMT, SGAMT, CG_CT, SG_CG.
QSqlQuery collectionStatus(const TBusStatusFilter &f);

// Contracts with their billing and posting counts: TKEY, BS_YEAR, BS_MNTH, BS_ILNO, DESCR,
// CGCNT, BSCNT, CGOK.
QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd);

// Postings with their names: CTNO, MSCD, TDESC, MSNM, NSNO, ILNO, BS01, STDT, ENDT, AREA,
// WORK, POSI, ADVE, BSKU, CTKEY; ordered by contract, company, route, bus and serial.
// Of one contract (ended contracts included: the per-contract view shows them all).
QSqlQuery contractPostings(const QString &ctno);
// Of one contract in the posting status view: endt narrows to that end date; ended
// contracts only with withEnded.
QSqlQuery contractPostings(const QString &ctno, const QString &endt, bool withEnded);
// By end date; *sqlText (when given) receives the statement with its parameter names.
QSqlQuery endDatePostings(const TBusEndDateFilter &f, QString *sqlText = nullptr);

// Transport companies ("B" clients) with their bus counts: CODE, CONM, CNT.
QSqlQuery companies(const QString &clcd);
// Every bus of the register with its postings (one row per posting, one with empty posting
// fields for a bus without): CTNO, TDESC, BS_MSCD, MSNM, NSNO, SBNO, BS02, BSNO, TSTDT,
// TENDT, EREA, JOJG, POSI, ADVE, BSKU.
QSqlQuery companyBuses(const TBusCompanyFilter &f);
// Buses without a posting of that same bus (company, route, sub-number, number) covering
// date, at posi when given: BS_MSCD, BS_NSNO, BS_SBNO, BS_BS01, BS_BS02, BS_NSNM, BS_BSKU.
QSqlQuery freeBuses(const QString &mscd, const QString &posi, const QString &date);
// The position items of the posting status view: "code name" per bookable row, then "999 전체".
QStringList positionItems();

// ---- fleet occupancy ----
enum class TBusGroup { None = 0, City = 1, Intercity = 2 };
TBusGroup groupOf(const QString &bsku);

struct TBusOccupancyColumn {
    QString field, caption;
    enum Kind { Text, Company, CitySum, IntercitySum, Total } kind = Company;
};
struct TBusOccupancy {
    std::vector<TBusOccupancyColumn> columns;
    // One row per position and kind ("차량수", "부착수", "잔여수", "부착율"): the position
    // name, the kind, then per column a count (double) or for "부착율" a rate "n%".
    std::vector<QVariantList> rows;
};
// The grouped queries the occupancy is assembled from, in order: positions, buses per
// company and group, attached buses per company, group and position, and per group and
// position over all companies. Each binds :p_date (the last two) and nothing else.
QStringList occupancySql();
TBusOccupancy occupancy(const QString &date);
// Trunc(attached × 100 / buses); 0 when either is below 1.
int rate(double attached, double buses);

} // namespace BusStatus
