#pragma once
// Banner sales billing without its screen: the billing lines of a project (billing row
// "00" and, when a settlement amount is planned, purchase row "01"), their ordered checks,
// the request lock, and the delete of billing rows.

#include "online/banner/BannerFrame.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

struct TBillingEntry {
    QString mode = Banner::kModeInsert;
    QString prno;          // the project of the project fields
    QString ilno;          // mode "수정": the line chosen in the grid
    QString year, month;   // applied month
    QString kubnText;      // "code.name"; the first character is stored
    QString cgcd, dhcd, mscd;
    double dhul = 0;
    QString desc;
    QString bknm, bkno, bklm;
    double cgmt = 0, cgvt = 0, wjmt = 0, wjvt = 0, susu = 0, suvt = 0;
    QString cgdt, jidt, indt;
    QString suul;          // rate as typed
    QString sett;          // "1.현금", "2.카드", "9."
};

namespace BannerBilling {

// The checks in their order; they may settle fields (billing party or vendor emptied for a
// zero amount, today for an empty date, "0" for an empty rate, "9" without settlement).
Banner::TResult check(TBillingEntry &e);
// Lock, checks and the write; on Done *savedIlno is the line written and *remindSettlement
// tells that the linked purchase rows were left as they were.
Banner::TResult save(TBillingEntry e, QString *savedIlno, bool *remindSettlement);
// The line's billing row must exist and its billing request must not be issued.
Banner::TResult requestStat(const QString &prno, const QString &ilno, const QString &action);
bool hasPurchaseRow(TWriteTx &tx, const QString &prno, const QString &ilno);
// Deletes the billing rows of the lines; their purchase rows stay.
Banner::TResult remove(const QString &prno, const QStringList &ilnos, const Banner::TAsk &ask);
// The project's billing rows, line number descending.
QSqlQuery lines(const QString &prno);

} // namespace BannerBilling
