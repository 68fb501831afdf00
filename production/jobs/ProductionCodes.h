#pragma once
// The production code tables without their screens: production types (TR050T), the five
// kinds of production codes in TR010T (item classes, sizes, cost items, vendor kinds,
// account classes), order classes (TR051T) and execution classes (TR052T): their lists,
// save checks, usage tests before a delete, and writes.

#include "master/StaffCommon.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The six tabs of the code screen, in page order.
enum class TProdCodePage { Type = 0, Item = 1, Class = 2, Size = 3, Vendor = 4, Account = 5 };

// What one tab's entry boxes hold.
struct TProdCodeInput {
    QString code;
    QString name1; // 구분명 / 계정명 / 종목명 / 매체구분 / 종류명 / 계정명
    QString name2; // 소팅순서 / 항목명 / 종목명(영문) / 규격
    QString ens1, ens2; // English account and item names (cost items)
    QString accd;       // account-class box "code:name" (cost items)
    bool stopped = false;
};

namespace ProdCodes {

// cd_iden of a TR010T page ("1".."5"); empty for production types.
QString iden(TProdCodePage page);
QString excelTitle(TProdCodePage page);

// The tab's grid query. Columns: CODE, then per page CDNM SRT STAT (types), DES1 DES2 ENS1
// ENS2 ACCD GJNM STAT (items), DES1 DES2 STAT (classes and sizes), DES1 STAT (vendor kinds,
// account classes). STAT reads "No" for a stopped code.
QSqlQuery list(TProdCodePage page, const QString &search = {});
// Items of the account-class drop-down: "code:name" of every kind "5" row.
QStringList accountItems();

// Save of a tab in mode "입력" (insert) or "수정" (update of the row with that code).
TStaffOutcome save(TProdCodePage page, const QString &mode, const TProdCodeInput &in);
// Deletes the ticked codes after the usage test of each; asks first.
TStaffOutcome remove(TProdCodePage page, const QStringList &codes, const TStaffAsk &ask);
// The first refusal of deleting the code; empty when unused.
QString usageRefusal(TProdCodePage page, const QString &code);

} // namespace ProdCodes

namespace OrderClasses {

QSqlQuery orders();                         // CODE, CDNM of TR051T
QSqlQuery executions(const QString &kubn);  // KUBN, CODE, CDNM of TR052T under an order class

// One entry line: the order class always, the execution class when its code is given.
TStaffOutcome save(const QString &sjcd, const QString &sjnm, const QString &shcd, const QString &shnm);

struct TExecKey {
    QString kubn, code, name;
};
// Ticked execution classes, each by its own order class and code.
TStaffOutcome removeExecutions(const QString &sjcd, const QList<TExecKey> &ticked, const TStaffAsk &ask);
struct TOrderKey {
    QString code, name;
};
TStaffOutcome removeOrders(const QList<TOrderKey> &ticked, const TStaffAsk &ask);

} // namespace OrderClasses
