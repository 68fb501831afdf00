#pragma once
// The printed documents of a job's settlement: the completion report with taxes (item
// subtotals, or the line grid's order), the settlement statement (subtotals per item
// group, or a regular-price and an outsourcing subtotal), and the individual service order
// request for one vendor; with the job header they share and the documents' rate rule.

#include "core/report/Report.h"
#include "production/settlement/SettlementTax.h"

#include <QString>

class TGridView;

struct TSettlementHeader {
    bool found = false;
    QString kindName, desc, clnm, brnm, aenm, crnm, pdnm, jbnm, sznm, jsdt;
    double gjm3 = 0, cgmt = 0, wjmt = 0;
    QString title() const; // "제작(" + kind name + ") 완료 보고서"
};

namespace SettlementPrint {

// The job's header values (one query over tr110t and its names).
TSettlementHeader Header(const QString &krno);
// The internal-revenue rate of the printed documents: billed C, outsourcing W.
double RevenueRate(double cgmt, double wjmt);

// Completion report rows ("frxDBDataset0"): every line of the job with item-group
// subtotals "xxZZ", by item code.
TReportDataSet CompletionRows(const QString &krno);
// The revision-"0" lines ordered as the line grid is sorted (only the screen's fixed sort
// table counts; any other column falls back to item and line order).
TReportDataSet CompletionRowsAsShown(const QString &krno, const TGridView *lines);
// The sort of CompletionRowsAsShown for the grid's first sorted column, fixed SQL text.
QString ShownOrder(const TGridView *lines);

// Statement rows ("frxDBDataset1"). Kind "2": lines (those with a vendor when vendorsOnly)
// with a subtotal per item group; kind "4": the lines with a vendor with the
// regular-price ("1AZZ") and outsourcing ("8AZZ") subtotals.
TReportDataSet StatementRows(const QString &krno, const QString &kind, bool vendorsOnly);

bool PrepareCompletion(TReport &rep, const QString &krno, const TReportDataSet &rows);
struct TStatementOptions {
    QString kind = QStringLiteral("2");
    bool hideApproval = false, hideDate = false, vendorsOnly = false;
    QString printDate;
};
bool PrepareStatement(TReport &rep, const QString &krno, const TStatementOptions &o);
// The individual service order request; title and advertiser as the job list shows them.
bool PrepareServiceOrder(TReport &rep, const QString &krno, const QString &jobTitle, const QString &advertiser, const QString &vendor,
                         const QString &vendorName, TTaxOption option);
// "부가세", "사업소득", "기타소득", "비과세"; empty for no option.
QString IncomeKind(TTaxOption option);

} // namespace SettlementPrint
