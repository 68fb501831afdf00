#pragma once
// The approver lists of AE015T: the titles of the approval boxes a printed form carries, one
// list per code. A list has six places (five commas) or, for the order request "0H", three
// (two commas); a place may be blank; no single quote.

#include <QSqlQuery>
#include <QString>

namespace ApproverLists {

// Why the list cannot be saved, or empty: the Part's messages in order.
QString listRefusal(const QString &ilno, const QString &list);
QSqlQuery rows();
bool exists(const QString &ilno);
// One write each, the notice after the commit; false (message shown) when refused or failed.
bool save(bool insert, const QString &ilno, const QString &name, const QString &list);
bool remove(const QString &ilno);
// The list to delete is not there (removed meanwhile, or none taken from the grid).
QString msgNoListToDelete();

} // namespace ApproverLists
