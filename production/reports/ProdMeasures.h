#pragma once
// The measures the production reports share: period bounds of typed years and months, the
// month basis of a job, and the internal-revenue and outsourcing rates under each screen's
// rule for a zero or negative billing. Plain values in, plain values out.

#include "core/report/LevelReport.h"

#include <QList>
#include <QString>
#include <utility>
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

// A month basis of a screen: the text of its box, the date column it applies the period to,
// and whether the column holds months ("yyyymm", the job-number month) instead of dates.
struct TBasis {
    QString text;
    QString column;
    bool months = false;
};
// The basis of the typed text among the two common ones and the screen's own (own first):
// an empty or unknown text is "청구월". The column always comes from this fixed map, never
// from the text.
TBasis basis(const QString &typed, const QList<TBasis> &own = {});
// The period's bounds under a basis: dates "yyyy-mm-01" and "yyyy-mm-31", or "yyyymm".
std::pair<QString, QString> bounds(const TBasis &basis, const QString &fromYear, const QString &fromMonth,
                                   const QString &toYear, const QString &toMonth);

// The type condition on the job number column: its first letter is one of the types, one
// bound parameter per type; none for no types ("전체").
LevelReport::TCondition typeCondition(const QString &jobColumn, const QStringList &types);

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
