#pragma once
// What the estimate editor and the settlement screens share of a job's settlement lines
// (TR140T): their numbering, the insert of a line copied from an estimate, and the job's
// outsourcing amount TR110T.ga_wjmt, which follows the lines that carry a vendor.

#include <QList>
#include <QPair>
#include <QString>

class TWriteTx;

struct TSettlementLine {
    QString krno, hmcd, hmno, clcd, desc, sabn;
    double srng = 0, dnka = 0, amnt = 0;
};

namespace SettlementLink {

// Settlement lines of the job, any revision.
int CountLines(const QString &krno);
// The next number of an item in revision "0", read in the writing transaction.
QString NextNo(const QString &krno, const QString &hmcd);
// The line with an empty settlement date and tax kind and no tax.
void InsertLine(TWriteTx &tx, const TSettlementLine &line);
// ga_wjmt := the sum of the revision-"0" lines with a vendor; returns it. At 0 the job's
// settlement date ga_jsdt and payment date ga_jbdt are emptied as well. Every writer of
// settlement lines (this sheet, the estimate's send, the payment screens) ends with it.
double RecomputeOutsourcing(TWriteTx &tx, const QString &krno);

// Copies the job's estimate lines: the ticked (item code, line number) pairs of revision
// "0" in their order, or with ticked null every line of every revision. append numbers
// each copy after its item's last settlement line; otherwise it keeps its own number.
// Then ga_wjmt. Returns the number of lines sent. A settled job (ga_jsdt set) is refused
// (TStaffRefusal) before anything is written.
int SendEstimateLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> *ticked, bool append,
                      const QString &sabn);

} // namespace SettlementLink
