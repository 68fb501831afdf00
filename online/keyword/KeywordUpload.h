#pragma once
// The keyword settlement upload without its screen: the header of one media, media company
// and applied month, the look-up of a sheet row's account with its advertiser, re-agency and
// rates, the amounts of an uploaded row, the check of every row and the apply of all rows
// in one transaction.
//
// The sheet's columns are found by their headings, in any order; cells are trimmed text.

#include "core/report/TypedPeriod.h"
#include "online/banner/BannerFrame.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TUploadSheet;

namespace KeywordUpload {

struct THeader {
    QString mecd, mscd, desc;
    QString year, month;
    QString yymm() const { return TypedPeriod::keyOf(year, month); }
};
// Media and media company given and known; the refusal otherwise.
Banner::TResult checkHeader(const THeader &h);

// The account's row for media M, media company S, account A and product P: its advertiser,
// the re-agency and its rate matched for that advertiser, medium and product, and the
// product's commission rate. count is how many rows matched (several re-agencies: more).
struct TMatch {
    int count = 0;
    QString clcd, jdcd;
    double dhul = 0, youl = 0; // whole percent
};
// The accounts of a media company read in one pass per media and product, then matched
// row by row in memory: a sheet repeats its accounts.
class TMatcher
{
public:
    TMatcher();
    ~TMatcher();
    TMatcher(const TMatcher &) = delete;
    TMatcher &operator=(const TMatcher &) = delete;
    TMatch match(const QString &mecd, const QString &mscd, const QString &gjcd, const QString &sbcd);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Amounts of an uploaded row: the sheet's amount and VAT as they are; commission and
// re-agency fee the exact decimal products, unrounded; each VAT the Floor of a tenth of them.
struct TAmounts {
    double wjmt = 0, wjvt = 0;
    double suul = 0, sumt = 0, suvt = 0;
    double dhul = 0, dhmt = 0, dhvt = 0;
};
TAmounts amounts(double wjmt, double wjvt, double youl, double dhul);

// A sheet's amount cell: a number (thousands separators allowed); empty is no number.
double amountCell(const QString &cell, bool *ok);

// The columns by heading (0 when the sheet has none of that name).
struct TColumns {
    int gjcd = 0, aesb = 0, sbcd = 0, chng = 0, wjmt = 0, wjvt = 0;
    static TColumns of(const TUploadSheet &sheet);
};

using TProgress = std::function<void(int index, int count)>;

// Every row, every finding, as memo lines (a row's findings followed by an empty line).
QStringList check(const THeader &h, const TUploadSheet &sheet, const TProgress &progress = {});

// Writes every row in one transaction, after the refusals of the apply (the user's right
// on the settlement screen, a clean check, the description, the applied month and its
// lock). On Done *written is the number of rows. A failure shows its message.
Banner::TResult apply(const THeader &h, const TUploadSheet &sheet, bool checkedOk, const TProgress &progress, int *written);

} // namespace KeywordUpload
