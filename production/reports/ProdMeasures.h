#pragma once
// The measures the production reports share: period bounds of typed years and months, the
// month basis of a job, and the internal-revenue and outsourcing rates under each screen's
// rule for a zero or negative billing. Plain values in, plain values out.

#include <QString>
#include <cstdint>
#include <optional>

namespace ProdMeasures {

// "yyyy-mm-01" and "yyyy-mm-31" of a year and month as typed; the day 31 closes every month
// since dates compare as text.
QString firstDay(const QString &year, const QString &month);
QString lastDay(const QString &year, const QString &month);
// A period bound is whole when it has exactly ten characters.
bool wholeDate(const QString &date);

// The job's date that places it in a month: "정산월" the settlement date, anything else (the
// box empty, "청구월" or a typed text) the billing date. Only these two column names ever
// reach the SQL text.
QString basisColumn(const QString &basis);

// The order month of a job: its number's year and month (characters 2 to 7) between the
// bounds ":p_from" and ":p_to" ("yyyymm"); krno is a column name of the caller's, never typed.
QString orderMonthBetween(const QString &krno);

// The rules for a rate from billing B and outsourcing W (whole won, missing as 0). Every rate
// is the exact quotient cut at two places, never a rounded double.
enum class TRateRule {
    // Internal rate (B - W) x 100 / B: B < 0 gives -100; B = 0 gives 0 when W = 0, else -100.
    Internal,
    // The same quotient for a negative B too; B = 0 gives 0 when W = 0, else -100.
    InternalSigned,
    // Outsourcing share W x 100 / B when B > 0 and W > 0; 0 when B > 0 and W = 0 or B = 0;
    // no value otherwise (B < 0, or W < 0 with B > 0).
    Outsourcing,
};
std::optional<double> rate(TRateRule rule, std::int64_t billed, std::int64_t outsourced);

} // namespace ProdMeasures
