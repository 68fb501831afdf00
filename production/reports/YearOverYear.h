#pragma once
// What the year-over-year reports share: the jobs of the chosen periods summed per month of
// their month basis, in one read, and the sums of any run of those months added up from it
// in whole won. Each screen turns the month sums into its rows.

#include "core/Db.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace YearOverYear {

// The order class '2' ("P/T"): every job, only those, or all others (a job without an order
// class is neither).
enum class TOrderClass { Any, Only, Excluded };

struct TJobFilter {
    QString basis;          // "청구월" or "정산월"; anything else the billing month
    QString clcd, brcd;     // empty: every advertiser, every brand
    QStringList types;      // the first letters of the job numbers; empty: every type
    TOrderClass orderClass = TOrderClass::Any;
};

// "yyyy-mm" of a year and month.
QString yearMonth(int year, int month);

// The sums of a set of jobs in whole won; jobs 0 when the set is empty.
struct TSums {
    std::int64_t billed = 0, outsourced = 0;
    int jobs = 0;
    // A set without any job has no figure.
    std::optional<std::int64_t> amount(int row) const; // 0 billed, 1 outsourced, 2 billed - outsourced
};

// Per "yyyy-mm".
using TMonths = std::map<QString, TSums>;
// Inclusive "yyyy-mm" ranges.
using TRanges = std::vector<std::pair<QString, QString>>;

// The statement that sums the jobs of the ranges per month, with its parameters.
QString detailSql(const TJobFilter &filter, const TRanges &ranges, TBinds *binds);
TMonths read(const TJobFilter &filter, const TRanges &ranges);
// The months from..to (inclusive, as text) added up.
TSums over(const TMonths &months, const QString &from, const QString &to);

} // namespace YearOverYear
