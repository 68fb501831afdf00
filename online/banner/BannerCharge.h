#pragma once
// Banner provisional payments (charges) and their settlements without their screens: the
// charge rows ("00") of me540t with the payment stamp that locks them, the settlement rows
// ("01" upward) of a charge with the settlement stamp that locks them, and the settlement
// statement's rows with that stamp. Every write runs in one transaction.

#include "core/Db.h"
#include "online/banner/BannerFrame.h"
#include "online/banner/BannerPayment.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// ---- charges ----
struct TChargeEntry {
    QString mode = Banner::kModeInsert;
    QString prno;
    QString ilno;          // mode "수정": the charge being changed
    QString year, month;   // applied month
    QString kubnText;      // "code.name"; the first character is stored
    QString desc, mscd, bknm, bkno, bklm;
    bool vtsa = false;
    double wjmt = 0, wjvt = 0;
    QString wjdt, indt;    // payment and entry dates
    QString sett;          // "1.현금", "2.카드", "9."
};

struct TSettleEntry {
    QString mode = Banner::kModeInsert;
    QString prno;
    QString ilno, dtno;    // the chosen charge
    QString dtno2;         // mode "수정": the settlement row being changed
    QString year, month, kubnText;
    QString desc, mscd;
    bool vtsa = false;
    double wjmt = 0, wjvt = 0;
    QString jsdt, indt;    // settlement and entry dates
    QString sett;
};

namespace BannerCharge {

Banner::TResult check(TChargeEntry &e);
// Lock, checks and the write; on Done *savedIlno is the charge written.
Banner::TResult save(TChargeEntry e, QString *savedIlno);
// The charge must exist and its payment must not be stamped.
Banner::TResult payState(const QString &prno, const QString &ilno, const QString &action);
// Deletes the ticked charges; the entry area's month and every ticked row's own month must
// be open. The settlement rows of a deleted charge stay.
Banner::TResult remove(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked, const Banner::TAsk &ask);
// "처리": the payment stamp on every listed charge (ticked or not).
Banner::TResult stamp(const QString &prno, bool ok, bool cancel, bool listOpen, const QStringList &listed);
// The project's charges, serial descending, with their settled sums.
QString chargesSql();
QSqlQuery charges(const QString &prno);
const QList<BannerPayment::TListField> &chargeFields();

// ---- settlements ----
Banner::TResult checkSettle(TSettleEntry &e);
Banner::TResult saveSettle(TSettleEntry e, QString *savedDtno);
// The settlement rows of the charge must exist; neither the charge's stamp nor the row's
// own may be set.
Banner::TResult settleState(const QString &prno, const QString &ilno, const QString &dtno2, const QString &action);
Banner::TResult removeSettle(const QString &prno, const QString &ilno, const QString &yymm, const QStringList &dtnos,
                             const Banner::TAsk &ask);
QSqlQuery settlements(const QString &prno, const QString &ilno);

// ---- settlement statement ----
struct TStatementFilter {
    QString prno;
    QString year, month;   // of in_yymm
    QString kubn;          // first character of the kind combo
    QString jsdt;          // settlement date, used only when exactly 10 characters
    QString frno, tono;    // serial range, used only when both are filled (compared as text)
};
QString statementSql(const TStatementFilter &f, TBinds *binds);
QSqlQuery statement(const TStatementFilter &f);
const QList<BannerPayment::TListField> &statementFields();
// "처리": the settlement stamp on every listed row, charge and settlement rows alike.
Banner::TResult stampStatement(const QString &prno, bool ok, bool cancel, bool listOpen, const QList<TTickedRow> &listed);

} // namespace BannerCharge
