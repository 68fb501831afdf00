#pragma once
// The grouped rows of one job's estimate as its second printout, second Excel sheet and
// the own-team inquiry show them: the item lines with a subtotal per item group, the
// outsourcing total, the fee lines, the total, the VAT and the total with VAT; and the job
// header those documents print above them.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class TReport;

// One print row; `amnt` is empty where the documents show no amount (a total over no line).
struct TPrintRow {
    QString hmcd, hmcd2, hmcd3, hmno, kunm, hmnm, tdesc;
    double sura = 0, dnga = 0;
    std::optional<double> amnt;
    QString nofee; // "N/C" on an item line without fee
};

// What differs between the documents that use the rows.
struct TPrintRowOptions {
    bool taxFree = false;        // the client's tax class is not "일반"
    bool withNoFee = true;       // the inquiry's printout leaves the no-fee mark out
    bool sheetTexts = false;     // the Excel sheet's total-with-VAT text of a tax-free client
};

// The job's header of the estimate documents.
struct TEstimateHeader {
    QString krno, display, clcd, clnm, desc, size, category, brand, aenm, gjd1;
    QString media, reference; // notes 1 + 2 and 3 + 4
    QString typeName;         // production type of the job number's letter
    bool taxFree = false;     // Get_Foreign_Co of the client
    bool found = false;
};

namespace EstimateRows {

// The header of a job (every column read through one query, the job number bound).
TEstimateHeader loadHeader(const QString &krno);
// The print rows of the job's lines of every revision, in print order.
std::vector<TPrintRow> printRows(const QString &krno, const TPrintRowOptions &options);

// The second printed layout: template FReport_File/TR120BFR.fr3 (false with the report's
// error when it is missing), the rows as data set "Fdata", the header's memos and the logo
// when the file exists; prepared.
bool preparePrintout(TReport &rep, const TEstimateHeader &h, const std::vector<TPrintRow> &rows, const QString &logoFile);
// Prepares and shows the preview; failures are shown as the report's message.
void showPrintout(const QString &krno, bool withNoFee);

} // namespace EstimateRows
