#pragma once
// The measures the production reports share: period bounds of typed years and months, the
// month basis of a job, and the internal-revenue and outsourcing rates under each screen's
// rule for a zero or negative billing. Plain values in, plain values out.

#include <QString>
#include <QStringList>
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
    // Internal rate (B - W) x 100 / B for a negative B too, and 0 whenever B = 0 or the
    // internal revenue is 0 (the year-over-year month rates).
    InternalOrZero,
};
std::optional<double> rate(TRateRule rule, std::int64_t billed, std::int64_t outsourced);

// The change of a current figure C against the previous one P, in percent and exact (only
// the display rounds it); 0 when either is missing or 0, and 0 when nothing changed.
enum class TChangeRule {
    Signed,   // (C - P) x 100 / P
    Absolute, // (|C| - |P|) x 100 / |P|: a credit against a sale compares the sizes
};
double change(TChangeRule rule, std::optional<std::int64_t> current, std::optional<std::int64_t> previous);

// Whole thousands of won rounded down (toward minus infinity): 1,999 is 1, -500 is -1.
std::int64_t floorThousands(std::int64_t won);

// The production types of a type box's text: "T" every type (an empty list), otherwise the
// capital letters A to Z in the text, each a type code.
QStringList typeLetters(const QString &text);

} // namespace ProdMeasures
