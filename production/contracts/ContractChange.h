#pragma once
// The settlement-contract change lines (TR1401T) of a job and vendor: the search of the
// recorded changes, the lines of one change number, and the three writes of the change
// entry. A job and vendor keep one line under a change number; the documents read the line
// of change number "01".

#include "core/Db.h"
#include "production/contracts/ServiceContract.h"

#include <QString>

namespace ContractChange {

// The search of the recorded changes: settlement-date bounds, type letter ("T" all types),
// an optional vendor code. One row per job, vendor and change number (TKEY, JOBNO, KRNO,
// WJCD, ILNO, WJNM, AMNT1, AMNT2, SAUU, JSDT).
using TFilter = ServiceContract::TFilter;
QSqlQuery search(const TFilter &filter);

// The lines of one job, vendor and change number, every column.
struct TKey {
    QString krno, wjcd, ilno;
};
QSqlQuery lines(const TKey &key);

// The next two-digit number: the largest stored one read as a number, plus 1, written "00"
// (99 + 1 gives "100"); "01" when none. Read through the writing transaction.
QString nextChangeNo(TWriteTx &tx, const QString &krno, const QString &wjcd);
QString nextLineNo(TWriteTx &tx, const TKey &key);

enum class TAction { Insert, Update, Delete };
// "입력", "수정", "삭제": the caption of the button pressed.
bool actionOf(const QString &caption, TAction *action);

struct TEntry {
    TKey key;             // key.ilno empty: the next change number of the job and vendor
    double before = 0, after = 0;
    QString reason, jsdt;
};

// What the write did: the change and line numbers it used ("" for a delete).
struct TWritten {
    QString ilno, lino;
};

// The refusals that need no database, in the order the entry asks them (after the amount
// question): an after-amount of 0 for "입력" and "수정". Empty when none.
QString refusalBefore(TAction action, const TEntry &entry);

// The write itself, in one transaction: "입력" asks inside it whether the job, vendor and
// change number have lines and refuses (TStaffRefusal) when they have; "수정" deletes the
// lines and enters one anew; "삭제" deletes them. "수정" and "삭제" of a group without lines
// fail with msgNoUpdate() / msgNoDelete() (TRowMissing). Throws TDbError or TStaffRefusal.
TWritten write(TWriteTx &tx, TAction action, const TEntry &entry);

inline QString msgExisting() { return QStringLiteral("해당Job No, 거래처 코드로 이미 입력되어 있습니다"); }
inline QString msgNoAfter() { return QStringLiteral("정산후 금액이 있어야 합니다."); }
// A group that is not there (removed meanwhile, or not taken from the list).
inline QString msgNoUpdate() { return Db::msgNoRowToUpdate(); }
inline QString msgNoDelete() { return Db::msgNoRowToDelete(); }

} // namespace ContractChange
