#pragma once
// The rep company's two sheets without widgets: the monthly broadcast sheet that the import
// appends to ME110T, and the commission sheet that brings the month's broadcast commissions
// in line with the figures the rep company recognises. Both sheets are read by position
// (column A is position 0) with the cells' display texts, blanks around them removed; the
// first row holds the headers.

#include "master/ClientLogic.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace RepSheet {

// The positions the two sheets name (A to AD); cells further right are not read.
constexpr int kColumns = 30;

struct TSheet {
    QStringList headers;     // row 1 by position
    QList<QStringList> rows; // the data rows from sheet row 2, by position
    int columns = 0;         // the widest row, headers included
    // The refusal of a data cell whose formula holds no computed value; empty when none.
    QString uncachedFormula;

    QString header(int pos) const { return headers.value(pos); }
    QString cell(int row, int pos) const { return rows.value(row).value(pos); }
    int count() const { return int(rows.size()); }
};

// The named sheet of the workbook (an unknown name, a damaged or missing file: false and
// the reader's Korean message in *error).
bool readSheet(const QString &path, const QString &sheetName, TSheet &out, QString *error);
// The workbook's format as the screens show it: "xlsx", "xls", or empty.
QString formatName(const QString &path);
// A cell's text as a number ("0" included); false for an empty or other text, and for NaN,
// infinity or a number of 10^15 or more.
bool numberOf(const QString &text, double *value);

// The progress of a run over the sheet's rows, 0..100.
using TProgress = std::function<void(int percent)>;

} // namespace RepSheet

namespace BroadcastImport {

// The position of the first row that ends the data (empty advertiser code and an empty
// brand code or creative), or count() when none does.
int endOfData(const RepSheet::TSheet &s);
// The sum of the numbers in the column headed "청구금액" over every row (0 without it).
double billedTotal(const RepSheet::TSheet &s);

struct TCheck {
    bool passed = false;
    QString message; // the finding, or the end-of-data notice of a check that passed
};
// The ordered row checks up to the end of data.
TCheck check(const RepSheet::TSheet &s, const RepSheet::TProgress &progress = {});

// "24-05-03" as "2024-05-03"; empty when the text is no date of that form.
QString dateOf(const QString &yymmdd);

// The apply: month, lock and rep refusals, the questions, then every row up to the end of
// data inserted in one transaction with serials from the month's highest + 1.
TWriteResult apply(const RepSheet::TSheet &s, const QString &monthField, const QString &rscd, const TAsk &ask,
                   const RepSheet::TProgress &progress = {});

} // namespace BroadcastImport

namespace TrustCorrection {

struct TCheck {
    bool passed = false;
    QString message;
};
// The media-company headers at positions 6..11 and the advertiser codes of column C must be
// registered clients; the first failure ends the check.
TCheck check(const RepSheet::TSheet &s);

// The last media-company position of the header scan over positions 0..20; below 6 when the
// sheet has no media-company column.
int lastCompanyPosition(const RepSheet::TSheet &s);

// One figure of the sheet: the rows it compares with.
struct TFigure {
    QString yymm, rscd, clcd, mscd, mekb;
    QString blockKind; // "지상파" non-DMB rows, "지상파DMB" DMB rows, else both
};

// The month holds a row of the rep company for the advertiser; the advertisers that have one.
bool AdvertiserHasRecords(const QString &yymm, const QString &rscd, const QString &clcd);
QSet<QString> advertisersWithRecords(const QString &yymm, const QString &rscd);

// The correction: "checked" is the screen's check result ("Success" lets it go on), then the
// refusals, the question, and one transaction over the rows of the sheet.
TWriteResult correct(const RepSheet::TSheet &s, bool checked, const QString &monthField, const QString &rscd,
                     const TAsk &ask, const RepSheet::TProgress &progress = {});

} // namespace TrustCorrection
