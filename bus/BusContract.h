#pragma once
// Bus advertising contracts (BS110T): the entry checks, numbering, insert and update with
// the optional rewrite of the postings' period, and the contract list of the entry screen.

#include "bus/BusLoad.h"

#include <QString>

class QSqlQuery;

struct TBusContract {
    QString year, mnth, ilno;
    QString clcd, brcd, desc, ujcd, ctno, ctdt, stdt, endt, mnsu, hisu;
    double amnt = 0, amvt = 0, dhmt = 0;
    QString sabn, bncd, tmcd, dhcd;
};

// What the save checks read of the screen besides the contract itself.
struct TBusContractState {
    QString mode;               // "입력" or "수정"
    bool focusedRowConfirmed = false; // the list's focused row shows "OK" in "확정"
    QString actualBillings;     // "실제청구회수" of the picked contract
};

namespace BusContract {

// The checks in the screen's order; done() when the contract may be saved. A question
// answered no gives declined().
TBusOutcome check(const TBusContract &c, const TBusContractState &state, const TBusAsk &ask = busAskBox());

// Checks, then inserts (a new serial of its year and month, written back into c.ilno) or
// updates the contract with c's year, month and serial; with rewritePostings every posting
// of the contract takes the new period. One transaction.
TBusOutcome save(TBusContract &c, const TBusContractState &state, bool rewritePostings,
                 const TBusAsk &ask = busAskBox());

// The contract list: mode "Month" (year and month, newest serial first) or "Between"
// (from..to as "yyyymm", newest first); advertiser and brand narrow it when given.
QSqlQuery search(const QString &mode, const QString &year, const QString &mnth, const QString &from, const QString &to,
                 const QString &clcd, const QString &brcd);

} // namespace BusContract

// The read-only contract panel of the billing and collection screens.
struct TBusContractPanel {
    bool found = false;
    QString clnm, brnm, desc, ujnm, ctno, ctdt, stdt, endt, mnsu, hisu;
    double amnt = 0, amvt = 0;
    QString sabn, aenm, tmcd, tmnm, bncd;
    double hpmt() const { return amnt + amvt; }
};

namespace BusContract {
TBusContractPanel loadPanel(const QString &year, const QString &mnth, const QString &ilno);
} // namespace BusContract

namespace BusContract {
// The contract filter the billing, posting and collection screens share, appended to a query
// over "bs110t a" with its order: the period "yyyymm" from..to when both are six characters,
// the advertiser, and a content fragment matched as typed (case-sensitive, no wildcards).
void appendListFilter(QString &sql, TBinds &binds, const QString &from, const QString &to, const QString &clcd,
                      const QString &desc);
} // namespace BusContract
