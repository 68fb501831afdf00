#pragma once
// Progress expenses of a job (TR190T): costs paid while the job runs, kept for reference
// only (they enter no total of the job), numbered "0001" on within the job, confirmed or
// released as a whole, and printed as "JOB 진행비 사용 내역서".

#include "core/Db.h"
#include "core/report/Report.h"
#include "production/LineEditorBase.h"

#include <QList>
#include <QString>

class TWriteTx;

struct TProgressLine {
    QString krno, ilno, date, clnm, desc, jigb, cdno, bigo, sabn;
    double amnt = 0;
};

namespace ProgressExpense {

// The job list's own columns after the standard ones: the four marks, the amounts and,
// from the job's expenses, "진" (any line confirmed), their sum and their count.
QList<TJobListColumn> JobColumns();
// The lines of a job (:p_gc_krno) by serial, with the method's name and the "확정" mark.
QString LinesSql();
// "법인카드", "개인카드", "현금", "기타" for "1".."4"; empty otherwise.
QString MethodName(const QString &jigb);

// A job counts as confirmed when any of its lines carries "*".
bool IsConfirmed(const QString &krno);

// The next serial of the job, read in the writing transaction: highest + 1 as "0000".
QString NextSerial(TWriteTx &tx, const QString &krno);
// Numbers and writes a new line (gc_okcd stays empty, gc_insa the user).
void InsertLine(TWriteTx &tx, TProgressLine &line);
// Rewrites the line (gc_mosa the user); refused when the line is gone.
void UpdateLine(TWriteTx &tx, const TProgressLine &line);
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &ilno);
// Every line of the job "*" (confirm) or empty (release).
void SetConfirmed(TWriteTx &tx, const QString &krno, bool confirmed);

// The printed sheet: data set "FRDSTR" of the job's lines, header and approval boxes.
TReportDataSet SheetRows(const QString &krno);
bool PrepareSheet(TReport &rep, const QString &krno);

} // namespace ProgressExpense
