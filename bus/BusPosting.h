#pragma once
// Postings of advertisements on buses (BS210T): the contracts with their posting counts,
// the postings of a contract, the checks with the position test, numbering per company and
// contract, insert, update of the picked posting, delete, and the posting sheet's rows.

#include "bus/BusBilling.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

struct TBusPosting {
    QString mscd, ilno, nsno, sbno, bs01, stdt, endt, area, work, posi, adve;
    double amnt = 0;
};

// The posting picked in the list (mode "수정"): its key and its position.
struct TBusPicked {
    QString mscd, ilno, posi;
};

// The company's postings still running on date (end on or after it), or those of one
// contract whose serials lie in first..last (ctno given): what a save has just written.
struct TBusCurrentFilter {
    QString mscd, route, date;
    QString ctno;
    int first = 0, last = 0;
};

struct TBusTickedPosting {
    QString mscd, ctno, ilno;
};

namespace BusPosting {
// TKEY, BS_YEAR, BS_MNTH, BS_ILNO, DESCR, CNT (postings), CGOK.
QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc);
// The same with "확정" (field CGOK) from the contract's own confirmation bs_ctok; no content filter.
QSqlQuery contractsConfirmed(const QString &from, const QString &to, const QString &clcd, const QString &desc);
QSqlQuery currentPostings(const TBusCurrentFilter &f);
// Transport companies (clients of kind "B") whose name contains name: CODE, CLNM, CNT (buses in service).
QSqlQuery companies(const QString &name);
// Every bus of the company (stopped ones too), of one route when given: TKEY, MSCD, MSNM, NSNO,
// SBNO, BSNO, BSKU, MAXGC (the latest "start~end advertisement" of that bus, any sub-number).
QSqlQuery buses(const QString &mscd, const QString &route);
// The postings of a contract (all companies): TKEY, MSCD, MSNM, CTNO, ILNO, NSNO, SBNO, BS01,
// STDT, ENDT, AREA, ARNM, WORK, WKNM, POSI, PONM, ADVE, BSKU, AMNT.
QSqlQuery lines(const QString &ctno);
TBusOutcome check(const TBusKey &key, const QString &mode, const TBusPosting &p, const TBusPicked &picked);
// Checks, then inserts (next serial of company and contract, written back into p.ilno) or
// updates the picked posting.
TBusOutcome save(const TBusKey &key, const QString &mode, TBusPosting &p, const TBusPicked &picked);
// The ticked postings deleted, refused while the contract of key (the one the screen shows)
// is billing-confirmed; its flag is read again inside the delete.
TBusOutcome remove(const TBusKey &key, const QList<TBusTickedPosting> &ticked, const TBusAsk &ask = busAskBox());
// The same without the key checks, refused while the contract shown (key, empty when none
// is) is confirmed as a contract: the ticked postings may belong to any contract.
TBusOutcome removeTicked(const TBusKey &key, const QList<TBusTickedPosting> &ticked, const TBusAsk &ask = busAskBox());
// The sheet's data set fields, in the order of lines()' columns.
QStringList printFields();

// The bookable positions (code, name) in code order: tens codes, group headings left out.
struct TBusPosition {
    QString code, name;
};
QList<TBusPosition> positions();
// The screens with one amount field per position have twelve of them.
constexpr int kPositionFields = 12;

// Inside a save: the next serial of company and contract read through tx, then the posting
// inserted (its bus kind from the register); p.ilno takes the serial.
void insertNew(TWriteTx &tx, const QString &ctno, TBusPosting &p);
} // namespace BusPosting

// New postings of one contract written by one save: each company's highest serial is read
// once through the save's transaction and counted on (only that transaction sees its own
// rows; another user's save of the same serial meets the key and fails as a whole), each
// bus's kind is read once, and one prepared insert serves every row.
class TBusPostingWriter
{
public:
    TBusPostingWriter(TWriteTx &tx, const QString &ctno);
    ~TBusPostingWriter();
    void insert(TBusPosting &p); // p.ilno takes the serial

private:
    struct TState;
    TWriteTx &m_tx;
    QString m_ctno;
    TState *m_state;
};

namespace BusPosting {
} // namespace BusPosting
