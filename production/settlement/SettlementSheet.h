#pragma once
// The settlement sheet of a job without its widgets: the lines of TR140T with their tax
// columns, the deletion of mirrored payment lines together with their source, what a job
// keeps when its last line goes, the completion (closing) of a settlement and its reopening,
// the object-receipt and service-contract dates, and the payment due date.

#include "production/LineEditorBase.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class TWriteTx;

struct TSettleLine {
    QString krno, hmcd, hmno, jymd, clcd, desc, sabn, vtkb;
    double srng = 0, dnka = 0, amnt = 0, vamt = 0, youl = 0, givt = 0;
};

// A ticked line: its key within the job and its source mark (gc_ckcd).
struct TSettleKey {
    QString hmcd, hmno, ckcd;
};

struct TJobDates {
    bool exists = false;
    QString mjdt;          // the receipt date to show
    bool proposed = false; // mjdt is only proposed (three days before the on-air date)
    QString yydt;
};

namespace Settlement {

// Revision-"0" lines of the job with every column the line grid shows; the derived tax,
// local tax and payable total are the signed values of TTaxCalc.
QString LinesSql();
QSqlQuery OpenLines(const QString &krno, const QString &revn = QStringLiteral("0"));
// The columns of the job list after the standard ones. The due date "DUEDT" is filled in
// code (DueDate) from the hidden receipt date, so no text is ever cast to a date in SQL.
QList<TJobListColumn> JobColumns();

// Insert and update of a line on this sheet; then ga_wjmt. An update that finds no row
// (another user deleted it) is refused.
void InsertLine(TWriteTx &tx, const TSettleLine &line);
void UpdateLine(TWriteTx &tx, const TSettleLine &line);
// Deletes the lines with, for a mirrored line, its source: the advance payment (TR170T)
// for "#", the provisional-payment settlement line (TR160T) for "*", whose payment header
// loses its mark when the job is left with no settlement amount. Then SettleJobAfterDelete.
void DeleteLines(TWriteTx &tx, const QString &krno, const QList<TSettleKey> &lines);
// Lines left: ga_wjmt again. None left: ga_wjmt 0, both dates emptied, and the job's
// advance payments deleted.
void SettleJobAfterDelete(TWriteTx &tx, const QString &krno);

// Completion (date, "*", employee) or reopening (all empty) of the job and all its lines.
void SetCompletion(TWriteTx &tx, const QString &krno, const QString &date, const QString &mark, const QString &sabn);
void SaveDates(TWriteTx &tx, const QString &krno, const QString &mjdt, const QString &yydt);
TJobDates ReadJobDates(const QString &krno);

// The payment term in days of the company options (tr_ret7; 59 when empty or no number).
int PaymentTerm();
// The receipt date plus the term; empty when the receipt date is empty or no date.
QString DueDate(const QString &mjdt, int term);
// The preview day (the day after the receipt date) and the inspection day (nine days after
// it); empty when the receipt date is no full date.
QString PreviewDate(const QString &mjdt);
QString InspectionDate(const QString &mjdt);
// The payment due date of a settlement line: the line's own date when it is a full date,
// else the due date of the job's receipt date (DueDate), else empty.
QString PaymentDueDate(const QString &jymd, const QString &mjdt, int term);

} // namespace Settlement
