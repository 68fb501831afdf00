#pragma once
// Banner purchase settlement without its screen: the purchase rows ("01" upward) of a
// billing line with their ordered checks, the payment request lock, and the two lists the
// screen shows (billing lines with advance and provisional payments, and a line's rows).

#include "online/banner/BannerFrame.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct TPurchaseEntry {
    QString mode = Banner::kModeInsert;
    QString prno;          // the project of the search fields
    QString ilno, dtno;    // the chosen billing line (ac_ilno, ac_dtno)
    QString dtno2;         // mode "수정": the purchase row being changed
    QString year, month;   // the line's applied month
    QString kubnText;      // "code.name"; the first character is stored
    QString desc, mscd, bknm, bkno, bklm, dhcd;
    double dhul = 0;
    double dhmt = 0, dhvt = 0, wjmt = 0, wjvt = 0, susu = 0, suvt = 0;
    QString suul;          // rate as typed
    QString jidt, indt;
    QString sett;          // "1.현금", "2.카드", "9."
};

namespace BannerSettlement {

Banner::TResult check(TPurchaseEntry &e);
// Lock, checks and the write; on Done *savedDtno is the row written.
Banner::TResult save(TPurchaseEntry e, QString *savedDtno);
// The row must exist and its payment request must not be issued.
Banner::TResult requestStat(const QString &prno, const QString &ilno, const QString &dtno, const QString &action);
Banner::TResult remove(const QString &prno, const QString &ilno, const QString &yymm, const QStringList &dtnos,
                       const Banner::TAsk &ask);
// The billing lines (with their purchase rows when asked), advance payments and provisional
// settlements of the project, by line and row.
QSqlQuery billingLines(const QString &prno, bool withPurchaseRows);
QString billingLinesSql(bool withPurchaseRows);
// The purchase rows of a line, row number descending.
QSqlQuery purchaseRows(const QString &prno, const QString &ilno);

} // namespace BannerSettlement
