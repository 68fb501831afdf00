#pragma once
// The printed estimate and execution budget of one job (template TR120AFR): the print
// lines with their blank, filler, subtotal and fee rows, the aggregates, the expected
// internal revenue of a budget and the filling of the template's named objects. The
// estimate and the budget are one document; TPrintKind names what differs.

#include "core/report/Report.h"

#include <QPair>
#include <QString>

enum class TPrintKind { Estimate, Budget };

struct TPrintAggregates {
    QString anchorHmcd, anchorHmno, anchorDate; // anchor line (empty without lines)
    double total = 0, listSub = 0, outSub = 0, fee = 0, feeRate = 0;
    int listCount = 0, outCount = 0;
    bool hasFeeRow = false;
    // estimate
    QString serv;
    double cgmt = 0, wjmt = 0, internal = 0, ratio = 0;
    // budget
    double yscg = 0;
    int lineCount() const { return listCount + outCount; }
};

// The texts of the job last loaded into a print dialog.
struct TPrintHeader {
    QString clnm, brnm, desc, aenm, jbnm, sznm, gagj, big1, big2, big3, big4, clcd;
    double amount = 0; // ga_gjm3 / ga_ysmt
};

// What the dialog hands to the printout besides the job.
struct TPrintRequest {
    TPrintKind kind = TPrintKind::Estimate;
    QString krno;
    TPrintHeader header;
    QString printDate;     // empty: hidden
    bool hideApproval = false;
    bool showTable = false;
    double totalWithVat = 0; // the estimate dialog's 총계
};

namespace EstimatePrint {

// Filler rows after the outsourcing lines for n lines: to 18, then 61, then 104.
int FillerRows(int n);
// The estimate dialog's VAT of an estimate amount, to the cent (0 for 0).
double Vat(double amount);
// Floor(T + T x 0.1): the budget's total with VAT.
double BudgetTotalWithVat(double total);
// Expected internal revenue and its ratio of a budget from B (expected billing), T (total)
// and F (fee).
QPair<double, double> ExpectedInternal(double billing, double total, double fee);

// Loads the header texts; false when the job has no row.
bool LoadHeader(TPrintKind kind, const QString &krno, TPrintHeader *h);
TPrintAggregates ReadAggregates(TPrintKind kind, const QString &krno);
// Fields KUBN, HMCD, HMNM, NEYG, SRNG, DNKA, AMNT, NOFEE or WJNM, and LABEL / KFIRST for
// the section caption shown on the first row of each section. Ordered by HMCD.
TReportDataSet PrintLines(TPrintKind kind, const QString &krno, const TPrintAggregates &a);

// The document's design kept in the program, used when the template file is missing.
void BuildDesign(TReport &rep);
// Template (or the design), data and every named object, then prepare().
bool Prepare(TReport &rep, const TPrintRequest &req);

} // namespace EstimatePrint
