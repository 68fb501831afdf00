#pragma once
// Collections against the billing lines of a bus contract (BS130T): the contract and line
// lists with billed, collected and difference, the entry checks, numbering, insert, update,
// delete, and the rows of the collection sheet.

#include "bus/BusBilling.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QSqlQuery;

struct TBusCollection {
    QString sgno, sgil, sgsa, desc, sgdt;
    double amnt = 0, amvt = 0;
};

struct TBusTickedCollection {
    QString sgno, sgil;
    bool ok = false; // "확정" shows "OK"
};

namespace BusCollection {

// Contracts with their billed, collected and difference (whole won, NUMERIC(18,0)):
// TKEY, BS_YEAR, BS_MNTH, BS_ILNO, DESCR, CGOK, CGCNT, CG_AMT, SG_AMT, DIFF.
QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc);
// The SQL of contracts() and its binds, for the benchmark's bare run.
QString contractsSql(const QString &from, const QString &to, const QString &clcd, const QString &desc, TBinds *binds);
// Billing lines with their collected total: TKEY, BS_YEAR, BS_MNTH, BS_ILNO, CGNO, DESCR, AMNT,
// AMVT, HPMT, CGDT, CGST, SG_AMT, DIFF.
QSqlQuery billingLines(const TBusKey &key);
// Collections by line and serial: TKEY, BS_YEAR, BS_MNTH, BS_ILNO, SGNO, SGIL, AMNT, AMVT,
// HPMT, SGDT, DESCR, SGSA, SGNM, INSA, INNM, SGST.
QSqlQuery collections(const TBusKey &key);

TBusOutcome check(const TBusKey &key, const QString &mode, const TBusCollection &c);
// Checks, then inserts (next serial of the line, written back into c.sgil; entered by insa)
// or updates the picked collection (changed by insa).
TBusOutcome save(const TBusKey &key, const QString &mode, TBusCollection &c, const QString &insa);
TBusOutcome remove(const TBusKey &key, const QList<TBusTickedCollection> &ticked, const TBusAsk &ask = busAskBox());

// The collection sheet: every billing line with its first collection ("001") on one row,
// then the further collections (and those of no billing line) as rows of their own,
// ordered by line and serial. Fields as the template names them.
QStringList printFields();
std::vector<QVariantList> printRows(const TBusKey &key);

} // namespace BusCollection
