#pragma once
// The job sheet of one production job without its dialog: the expected outsourcing lines
// TR1101T with their checks and writes, the sheet's header, and the printout in its two
// layouts (with the lines, or with typed notes when the database keeps no lines).

#include "master/StaffCommon.h"

#include <QSqlQuery>
#include <QString>

class TReport;

struct TOutsourcingLine {
    QString hmcd, hmno, wjcd, name, desc;
    double amnt = 0;
};

namespace JobSheet {

enum class TLineAction { Insert, Update, Delete };

// The job's lines and one total row (job "zzzzzzzzzz", vendor name "[ 합      계 ]") last,
// with ASCII aliases KRNO, HMCD, HMNO, HMNM, WJCD, WJNM, AMNT, NAME_, DESCR.
QSqlQuery Lines(const QString &krno);

// The checks of a line action, in their order; the first refusal (with the field it names:
// "hmcd", "hmno", "wjcd"), or Declined when the job check showed its own message.
TStaffOutcome CheckLine(TLineAction action, const QString &krno, const TOutsourcingLine &line);
// The action after the checks in one transaction; an insert numbers the line (returned in
// line->hmno). An update or delete that finds no row is a failure.
TStaffOutcome RunLine(TLineAction action, const QString &krno, TOutsourcingLine *line);

// The sheet's header fields, by the names of the report objects they fill.
struct THeader {
    bool found = false;
    QString jobno, clnm, brnm, desc, jong, aenm, sznm, ipdt, sjku, slku, ordt, oadt, aetm, crnm, crtm, pdnm, tpnm;
};
THeader Header(const QString &krno);

// One copy of the sheet prepared from its template (TR110BFR with the line list, TR110AFR
// with the notes), with the approval blocks, the logo and the subtitle. False with *error
// when the template is missing or its data cannot be laid out.
bool Prepare(TReport &rep, const QString &krno, bool withLines, const QString &notes, const QString &subtitle, QString *error);

} // namespace JobSheet
