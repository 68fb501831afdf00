#pragma once
// Billing lines of a bus contract (BS120T): the one-by-one entry with its "OK" state and the
// billing confirmation of the contract, and the bulk proposal of monthly lines with its save
// under the bus month lock "46".

#include "bus/BusLoad.h"

#include <QList>
#include <QString>
#include <vector>

class QSqlQuery;

struct TBusKey {
    QString year, mnth, ilno;
    QString text() const { return BusRules::contractKey(year, mnth, ilno); }
    QString shown() const { return BusRules::shownKey(year, mnth, ilno); }
};

// Refuses a contract key that was not taken whole from the contract list; done() otherwise.
TBusOutcome contractKeyCheck(const TBusKey &key);

struct TBusLine {
    QString cgno, desc, cgdt;
    double amnt = 0, amvt = 0;
};

// A ticked row of the billing lines list.
struct TBusTickedLine {
    QString cgno;
    bool ok = false; // "청구상태" shows "OK"
};

// One proposed line of the bulk billing.
struct TBusProposedLine {
    int id = 0;
    QString cgdt;
    double amnt = 0, vamt = 0, hpmt = 0;
    QString desc;
};

struct TBusBulkInput {
    TBusKey key;
    bool cgstShown = false; // "청구확정" shows "OK"
    QString stdt, hisu, desc, cgday;
    double amnt = 0;
};

namespace BusBilling {

// Bulk billing proposes, and single lines hold, at most this many characters of content.
constexpr int kDescMax = 50;

// The billing lines of a contract by line number: TKEY, BS_YEAR, BS_MNTH, BS_ILNO, CGNO, DESCR,
// AMNT, AMVT, HPMT, CGDT, CGST ("OK" when "*", empty for another value, null when unset).
QSqlQuery lines(const TBusKey &key);
// The contracts of the billing screen: from/to "yyyymm" count only when both are six
// characters; content matches case-sensitively. TKEY, BS_YEAR, BS_MNTH, BS_ILNO, DESCR, CTOK,
// CGOK, CGCNT.
QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc);

// ---- one by one
TBusOutcome checkLine(const TBusKey &key, bool cgokShown, const QString &mode, const TBusLine &line);
// Checks, then inserts an "OK" line with the next number (written back into line.cgno) or
// updates the picked line.
TBusOutcome saveLine(const TBusKey &key, bool cgokShown, const QString &mode, TBusLine &line);
TBusOutcome deleteLines(const TBusKey &key, bool cgokShown, const QList<TBusTickedLine> &ticked,
                        const TBusAsk &ask = busAskBox());
// "청구확인": an OK line back to not OK (after a question), any other line to OK.
TBusOutcome toggleLineState(const TBusKey &key, const QString &cgno, const TBusAsk &ask = busAskBox());
// "청구확정": confirms or, when cgokShown, takes back the contract's billing confirmation.
TBusOutcome toggleConfirmation(const TBusKey &key, bool cgokShown, const TBusAsk &ask = busAskBox());

// ---- bulk
// The proposed lines: n equal lines of Floor(amount / n) with Floor(a / 10) tax, dated the
// billing day (or the last day) of each month from the start month.
TBusOutcome propose(const TBusBulkInput &in, std::vector<TBusProposedLine> &out);
// A row's tax after an edit: one tenth of its amount rounded down, unless typed by hand.
void recompute(TBusProposedLine &row, bool vatByHand);
// Stores the rows with a date and an amount as new, not yet billed lines of the contract.
TBusOutcome saveProposed(const TBusKey &key, const std::vector<TBusProposedLine> &rows,
                         const TBusAsk &ask = busAskBox());

} // namespace BusBilling
