#pragma once
// The own-team settlement inquiry without its widgets: the jobs of a period in which a
// team takes part in any of the three roles, with the inquiry's own internal-revenue rate,
// and the settlement lines of a job with their shown tax values.

#include <QSqlQuery>
#include <QString>

class TGridView;

namespace TeamSettlement {

// The internal-revenue rate of the inquiry: (billed - outsourcing) x 100 / billed whenever
// something is billed, negative bills included; with nothing billed -100 when there is
// outsourcing, else 0.
double Rate(double billed, double outsourcing);

// The jobs of kind + year + month (kind "T": every kind) in which division and team are
// the planner's, producer's or PD's; either code "0000" lists every team. ASCII aliases:
// JOBNO, CLNM, BRNM, SJNM, DESCR, AENM, JUNG, WAN, HWAK, CHNG, GJM3, CGMT, WJMT, NSMT,
// NSYL (filled by FinishJobs), JBDT, JSDT.
QSqlQuery TeamJobs(const QString &kind, const QString &year, const QString &month, const QString &bncd, const QString &tmcd);
// The rates, in code (a database division would fail on large or negative values).
void FinishJobs(TGridView *jobs);

// The job's revision-"0" lines as the settlement sheet lists them, and their derived
// columns: shown tax, local tax, payable total, payment kind, the line count "SU", the
// vendor-only footers and the fee items drawn in blue.
QSqlQuery Lines(const QString &krno);
void FinishLines(TGridView *lines, const QString &krno);

} // namespace TeamSettlement
