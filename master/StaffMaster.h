#pragma once
// The staff register and what hangs on it: the three personnel code tables (positions,
// grades, functions), the staff table pe101t with its login accounts (bimil), leaders and
// heads, photos (pe102t), retirement and deletion, and the employee's own client row for
// expense entry.

#include "master/StaffCommon.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

// ---------------------------------------------------------------- personnel code tables

enum class TStaffCodeKind { Position, Grade, Function };

struct TStaffCodeTable {
    QString table, codeColumn, nameColumn;
    QString codeWord;       // "직위" / "직급" / "직능"
    QString nameCaption;    // "직위명" ...
    QString confirmPrefix;  // "Check된 데이터 " ...
};
const TStaffCodeTable &staffCodeTable(TStaffCodeKind kind);

namespace StaffCodes {
// All rows ordered by code; fields CODE, NAME.
QSqlQuery list(TStaffCodeKind kind);
// Mode "입력" inserts (refused when the code exists), "수정" renames the row of the code
// (refused when no row has it); any other mode writes nothing.
TStaffOutcome save(TStaffCodeKind kind, const QString &mode, const QString &code, const QString &name);
TStaffOutcome remove(TStaffCodeKind kind, const QStringList &codes, const TStaffAsk &ask = staffAskBox());
} // namespace StaffCodes

// ---------------------------------------------------------------- staff register

// The code of a code box "code.name": the first two characters when both are a digit or a
// capital letter; "00" for an empty box; "" otherwise.
QString ComboCode(const QString &text);

struct TStaffRecord {
    QString sabn, name, nmhn, nmen, bncd, tmcd, jicw, jicm, jicg, jccd, chyg, stdt, endt, jmin, bday, bkub, thom,
        tcor, than, pos1, add1, pos2, add2;
};

namespace StaffMaster {
// The staff list for a search mode ("Sendt", "Year", "Name", "Sabn", "Tmnm", anything
// else: all employed); text is that mode's typed text. Fields 사번 as SABN, NAME, TMCD, TMNM.
QSqlQuery search(const QString &mode, const QString &text, bool orderBySabn);
// The stored row; sabn empty when there is none.
TStaffRecord load(const QString &sabn);

// Checks and writes one employee. rec holds codes (ComboCode applied) and bkub "1"/"2"/"".
// Mode "입력" inserts the row and the login account; "수정" updates every column but the
// number and the leave date. Grade "02" / "03" makes the employee leader / head.
TStaffOutcome save(const QString &mode, const TStaffRecord &rec, const TStaffAsk &ask = staffAskBox());
// Sets name and leave date, removes the login account and the rights rows, all at once.
TStaffOutcome retire(const QString &sabn, const QString &name, const QString &endt,
                     const TStaffAsk &ask = staffAskBox());
// The label of the first record naming the employee; empty when none.
QString usageOf(const QString &sabn);
TStaffOutcome remove(const QStringList &sabns, const TStaffAsk &ask = staffAskBox());

// Stores the bytes of a picture file unchanged (one row per employee).
TStaffOutcome storePhoto(const QString &sabn, const QString &filePath, bool hasPicture,
                         const TStaffAsk &ask = staffAskBox());
} // namespace StaffMaster

// ---------------------------------------------------------------- client row of an employee

namespace StaffClient {
// The employee's client name: trimmed name followed by "(직원)".
QString clientName(const QString &employeeName);
// Fields AD_CLNM, AD_SAUP; byNumber searches ad_saup, else ad_clnm (contains text).
QSqlQuery list(bool byNumber, const QString &text);
TStaffOutcome registerClient(const QString &kubn, const QString &code, const QString &name, const QString &jmin);
} // namespace StaffClient
