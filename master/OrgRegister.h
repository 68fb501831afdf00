#pragma once
// The organisation registers: headquarters (pe200t, history pe202t) and teams (pe201t,
// history pe203t). A headquarters or team is in use while its end date is "9999-12-31"
// and its state empty; a stop marks the row "*" with the stop date and copies it into the
// history; a restore reverses both. Deletes are refused while any record uses the code.

#include "master/StaffCommon.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QSqlQuery;

struct THeadquarters {
    QString bncd, stdt, bnnm, bnjg; // stdt: the start date, or the stop date in mode "중지"
};

struct TTeam {
    QString bncd, tmcd, stdt, tmnm, tmjg;
};

namespace OrgHq {
// The list: fields BNCD, BNNM, 본부장, STDT, ENDT, BNJG, 사용, TKEY; ordered by code.
// stoppedOnly wins over all; neither: the headquarters in use.
QSqlQuery list(bool stoppedOnly, bool all);

// Save in mode "입력", "수정" or "중지" (any other mode is refused). A stop keeps in the
// history the start date the headquarters has in the register.
TStaffOutcome save(const QString &mode, const THeadquarters &hq, const TStaffAsk &ask = staffAskBox());
TStaffOutcome restore(const QString &bncd, const QString &bnnm, const QString &endt,
                      const TStaffAsk &ask = staffAskBox());
// Ticked rows as (code, end date), in list order.
TStaffOutcome remove(const QList<QPair<QString, QString>> &rows, const TStaffAsk &ask = staffAskBox());
// The label of the first record that uses the code; empty when none.
QString usageOf(const QString &bncd);
} // namespace OrgHq

namespace OrgTeam {
// The teams: fields BNCD, TMCD, TMNM, 팀장, STDT, ENDT, TMJG, 사용, TKEY. stoppedOnly: the
// stopped teams of every headquarters; else all: every team; else the teams in use of bncd.
QSqlQuery list(const QString &bncd, bool stoppedOnly, bool all);
// The employed members of a team: PE_SABN, PE_NAME, PE_BNCD, PE_TMCD by number.
QSqlQuery members(const QString &bncd, const QString &tmcd);
// Every team, in use or stopped, for the printout: PE_BNCD, PE_BNNM, PE_TMCD, PE_TMNM,
// PE_TMJG, PE_NAME.
QSqlQuery printRows();

TStaffOutcome save(const QString &mode, const TTeam &team, const TStaffAsk &ask = staffAskBox());
TStaffOutcome restore(const QString &bncd, const QString &tmcd, const QString &tmnm, const QString &endt,
                      const TStaffAsk &ask = staffAskBox());
// Ticked rows as (headquarters code, team code, end date).
struct TKey {
    QString bncd, tmcd, endt;
};
TStaffOutcome remove(const QList<TKey> &rows, const TStaffAsk &ask = staffAskBox());
QString usageOf(const QString &bncd, const QString &tmcd);

// Moves one employee to another headquarters and team; names are for the question only.
TStaffOutcome moveEmployee(const QString &sabn, const QString &name, const QString &bncd, const QString &bnnm,
                           const QString &tmcd, const QString &tmnm, const TStaffAsk &ask = staffAskBox());
} // namespace OrgTeam

// Usage checks of the organisation and staff registers: the first label whose table holds
// the value(s); tables of absent modules are skipped. Each entry: table, columns, label.
struct TUsageColumn {
    QString table;
    QStringList columns;
    QString label;
};
// params: the bound names (":p_pe_bncd" ...) with their values, one per column of a check.
QString firstUsage(const QList<TUsageColumn> &checks, const QList<QPair<QString, QString>> &params);
