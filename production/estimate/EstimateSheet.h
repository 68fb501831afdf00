#pragma once
// The estimate and budget Excel sheets a job's editors and the own-team inquiry hand to the
// user: the first layout ("출력양식": approval box, supplier header, the list-price and
// outsourcing sections with their subtotals, fee, five-line summary, signature lines and
// logo) for estimates and budgets, and the second estimate layout of the grouped print rows.
// Amounts are live formulas unless values are asked for; every formula cell carries the
// result it computes. Database texts always go in as text.

#include "core/Load.h"
#include "production/estimate/EstimatePrintRows.h"

#include <QString>
#include <memory>
#include <vector>

class TWorkbook;

struct TSheetLine {
    QString name, desc;
    double srng = 0, dnka = 0, amnt = 0;
    bool noFee = false;
};

// The first layout of one job: what it shows and how.
struct TFirstSheetInput {
    bool budget = false;   // the execution budget: values only, its own fonts, texts and logo place
    bool values = false;   // estimate: values instead of formulas
    TEstimateHeader header;
    TCompany company;
    std::vector<TSheetLine> list, out; // list-price lines (below "2000"), outsourcing ("2000" to below "9000")
    double feeAmount = 0, feeRate = 0; // of the first fee line; 0 without one
    QString logoFile;
    int logoWidth = 0, logoHeight = 0; // points; 0: the picture's own size
};

// The second layout: the print rows with running reference lists.
struct TSecondSheetInput {
    TEstimateHeader header;
    std::vector<TPrintRow> rows;
    double feeRate = 0;
    bool values = false;
    bool noTrunc = false;  // the editor's "수수료절사 안함": the fee is the exact percentage
    bool inquiry = false;  // the own-team inquiry: VAT = base x 0.1, the last written cell right-aligned
    QString logoFile;
    int logoWidth = 0, logoHeight = 0;
};

namespace EstimateSheet {

// Reads the job's header, company, lines and fee line (estimate: TR120T, budget: TR130T).
TFirstSheetInput loadFirst(const QString &krno, bool budget);
std::shared_ptr<TWorkbook> buildFirst(const TFirstSheetInput &in);
// The document title of the first layout: "제작(<type>) 견적서" / "... 예산서".
QString firstTitle(const TEstimateHeader &h, bool budget);

// Header and print rows of the second layout (the sheet's texts of a tax-free client).
TSecondSheetInput loadSecond(const QString &krno);
std::shared_ptr<TWorkbook> buildSecond(const TSecondSheetInput &in);

// The sheets as a screen starts them: the question, the build, "making Excel visible"
// (the workbook kept in PublicVar().ExcelApp), "Excel Down 실패" on any failure.
void runFirst(const QString &krno, bool budget, bool values);
void runSecond(const QString &krno, double feeRate, bool values, bool noTrunc, bool inquiry);

} // namespace EstimateSheet
