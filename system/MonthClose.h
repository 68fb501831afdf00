#pragma once
// The month closing of DBLOCK: one row per area (tr_kubn) and month (tr_yymm "yyyymm") that
// was ever closed; tr_lock "LOCK" closes the month, "OK" reopens it; rows are never deleted
// and tr_kunm is written only with the first insert. The core's TPublicFUNC::Get_DB_Lock is
// the reader every entry screen asks.

#include <QString>
#include <QStringList>
#include <vector>

namespace MonthClose {

// The area list of the closing screen: "01:TV,Radio" ... "81:인사", an empty entry after
// "34:AOR" and after "46:버스광고".
QStringList kindEntries();
// The code (first two characters) and the name (from the fourth character, trimmed, at most
// 50 characters) of an entry; an empty entry gives empty texts.
QString entryCode(const QString &entry);
QString entryName(const QString &entry);

struct TRow {
    QString key;  // area code + month
    QString kubn, kunm, year, month, lock;
};
// The rows of one area whose month begins with year, ordered by month.
std::vector<TRow> rows(const QString &kubn, const QString &year);

// Closes the month (insert with the area's name, or "LOCK" again). False when the write
// failed (shown as "처리실패.").
bool closeMonth(const QString &kubn, const QString &kunm, const QString &yymm);

enum class TReopen { Reopened, NotClosed, Failed };
// Sets "OK" on the month's row; a month without a row is not closed and nothing is written.
TReopen reopenMonth(const QString &kubn, const QString &yymm);

const QString &msgNotLocked();

} // namespace MonthClose
