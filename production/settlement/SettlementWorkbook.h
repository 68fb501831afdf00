#pragma once
// The settlement of a job as a one-page completion workbook: title, print date, the
// six-step sign-off block, the job header, one row per line, the total row, the summary
// of the job's amounts and the company logo.

#include "production/settlement/SettlementPrint.h"

#include <functional>
#include <memory>
#include <vector>

class TWorkbook;

struct TSettlementSheetLine {
    QString hmnm, clnm, kubn;
    double amnt = 0, vamt = 0, jumt = 0, gimt = 0;
};

struct TSettlementSheetData {
    QString jobDisplay, printDate, logoFile;
    TSettlementHeader header;
    // From the job list's row: estimate, billed, outsourcing, internal revenue and rate.
    double gjm3 = 0, cgmt = 0, wjmt = 0, nsmt = 0, nsyl = 0;
    // The line grid's footer (the rows with a vendor only).
    double sumAmnt = 0, sumVamt = 0, sumJumt = 0, sumGimt = 0;
    std::vector<TSettlementSheetLine> lines;
};

namespace SettlementWorkbook {

// Every line of the job (all revisions) by item and number, with the shown taxes.
std::vector<TSettlementSheetLine> Lines(const QString &krno);
// The sheet; step() is called once per building step (number of lines + 25 in all).
std::shared_ptr<TWorkbook> Build(const TSettlementSheetData &d, const std::function<void()> &step = {});

} // namespace SettlementWorkbook
