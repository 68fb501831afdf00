#pragma once
// The production job without its screen: the job number and its display form, the next
// serial of a type and month, the tests that refuse changing or deleting a job, and the
// writes of TR110T with its number history TR180T. The job register is the only screen
// that creates and deletes jobs; it calls these inside one write transaction.
//
// Job number: type letter + yyyy + mm + three-digit serial (G201601001), shown as
// G-2016-01-001.

#include "core/Db.h"
#include "master/StaffCommon.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

// What the register's input panel holds for one job, as typed.
struct TJobInput {
    QString tpcd, year, month;       // number fields of the panel
    QString jjak, jskb;              // first characters of the order and execution class boxes
    QString clcd, brcd, sjnm, desc, jbcd, szcd, sznm;
    QString aenm, aebn, aetm, aesb;  // planner
    QString crnm, crbn, crtm, crsb;  // producer
    QString pdbn, pdtm, pdsb;        // PD
    QString atsb, ctsb;              // planning and production team leaders
    QString ordt, yydt, oadt;
    QString big1, big2, big3, big4;
};

// Month search of the register: the panel's year and month, a type letter ("T": all),
// an advertiser and brand when given.
struct TJobFilter {
    QString tpcd, yymm, clcd, brcd;
};

namespace JobRecord {

QString displayForm(const QString &krno);
// Characters 1, 3-6, 8-9 and 11-13 of the display form.
QString fromDisplay(const QString &display);

// The production month lock "51" of yyyymm is open.
bool monthOpen(const QString &yymm);
QString lockedText(const QString &year, const QString &month, const QString &action);

// Next serial ("001" .. "999") of a type letter and "yyyymm", read through tx (the
// transaction that inserts the job). The job after 999 is refused (TStaffRefusal).
QString NewJobSerial(TWriteTx &tx, const QString &tpcd, const QString &yymm);
QString noSerialLeftText(const QString &tpcd, const QString &yymm);

// The first refusal of deleting the job, worded as shown; empty when it may go.
QString deleteRefusal(const QString &krno, const QString &display);
// The refusal shown to the user; true when the job may be deleted.
bool CheckJobDeletable(const QString &krno, const QString &display);

// The change test of the register: settled or billed jobs stay as they are (shown).
bool changeAllowed(const QString &krno);

// The save checks after the number checks, first refusal with the field it names.
TStaffOutcome CheckJobInput(const TJobInput &in, bool editMode, const QString &loadedKrno);

// Stamp "yyyy-mm-dd hh:mm:ss" of a save.
QString stamp(const QDateTime &at = QDateTime::currentDateTime());
void InsertJob(TWriteTx &tx, const QString &krno, const TJobInput &in, const QString &stampText, const QString &userName,
               const QString &userSabn);
// Refused (TStaffRefusal) when the job is gone.
void UpdateJob(TWriteTx &tx, const QString &krno, const TJobInput &in, const QString &userName);
// The job with its budget lines, budget memo and expected outsourcing lines.
void DeleteJob(TWriteTx &tx, const QString &krno);

// The whole save of the register: month lock, type, month, input checks, then the write in
// one transaction. insert: a new job from the panel (its number comes back in savedKrno);
// otherwise the update of loadedKrno. Refusals of the TTraffic checks are shown by them
// (outcome Declined).
TStaffOutcome SaveJob(const TJobInput &in, bool insertMode, const QString &loadedKrno, QString *savedKrno,
                      const QString &caption);
// Deletes the jobs (display forms) after the lock and the deletion tests; asks first.
TStaffOutcome DeleteJobs(const QStringList &displays, const QString &yymm, const TStaffAsk &ask);

// The register's month list, with ASCII aliases: JOBNO, JJAK, JSKB, JJNM, JSNM, CLNM,
// BRNM, SJNM, DESCR, JBNM, SZNM, AENM, CRNM, PDNM, ORDT, GJM3, CGMT, WJMT, JSDT.
QSqlQuery SearchJobs(const TJobFilter &f);
// The same SQL text and binds, for the benchmark's bare run.
QString searchSql(const TJobFilter &f, TBinds *binds);

// One job as the panel shows it; false when the row is gone.
struct TJobView {
    QString krno, jjak, jskb, clcd, clnm, brcd, brnm, sjnm, desc, jbcd, jbnm, szcd, sznm;
    QString aenm, aebn, aetm, aesb, aetn, crnm, crbn, crtm, crsb, crtn, pdnm, pdbn, pdtm, pdsb, pdtn;
    QString atnm, atsb, ctnm, ctsb, ordt, yydt, oadt, big1, big2, big3, big4;
};
bool loadJob(const QString &krno, TJobView *out);

} // namespace JobRecord
