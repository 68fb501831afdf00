#pragma once
// Banner advance payments (me550t) without their screen: the ordered checks, the serial
// per project, the paid flag that locks a row, the list with its filters and "처리".

#include "online/banner/BannerCharge.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

struct TAdvanceEntry {
    QString mode = Banner::kModeInsert;
    QString prno;
    QString ilno;          // mode "수정": the row being changed
    QString year, month, kubnText;
    QString desc, mscd, bknm, bkno, bklm;
    double sura = 0, dnga = 0, wjmt = 0, wjvt = 0;
    QString jidt, indt;
    bool paid = true;      // "지급" "OK"
    QString sett;
};

struct TAdvanceFilter {
    QString prno;
    QString year, month, kubn, jidt, frno, tono;
    bool includePaid = true; // a search without "지급OK포함" lists only unpaid rows
};

namespace BannerAdvance {

Banner::TResult check(TAdvanceEntry &e);
Banner::TResult save(TAdvanceEntry e, QString *savedIlno);
// The row must exist and must not be paid.
Banner::TResult requestState(const QString &prno, const QString &ilno, const QString &action);
Banner::TResult remove(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked, const Banner::TAsk &ask);
// "처리": the paid flag on the ticked rows.
Banner::TResult stamp(const QString &prno, bool ok, bool cancel, bool listOpen, const QStringList &ticked, const Banner::TAsk &ask);
QString advancesSql(const TAdvanceFilter &f, TBinds *binds);
QSqlQuery advances(const TAdvanceFilter &f);
const QList<BannerPayment::TListField> &advanceFields();

} // namespace BannerAdvance
