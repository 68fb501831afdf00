#pragma once
// The measures the production reports share: period bounds of typed years and months, the
// month basis of a job, and the internal-revenue and outsourcing rates under each screen's
// rule for a zero or negative billing. Plain values in, plain values out.

#include "core/report/LevelReport.h"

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

// The production type letter of a type box's text; empty for "T" (every type) or no text.
QString typeLetter(const QString &typeText);

// The filters the job reports share over tr110t.
struct TJobFilter {
    bool unbilled = false;  // the job number's months, jobs without a billing date
    QString basis;          // "청구월" or "정산월" otherwise
    QString from, to;       // "yyyymm" when unbilled, else "yyyy-mm-01" and "yyyy-mm-31"; empty: any time
    QString type;           // production type letter; empty: every type
    QString role;           // "1", "2" or "3": the credited person's column (personColumn)
    QString sabn;           // that person; empty: every person
    QString jbcd, clcd, brcd;
};
// Their conditions, parameters bound.
QList<LevelReport::TCondition> jobConditions(const TJobFilter &filter);

// The SQL of a job number shown as letter, year, month and serial with dashes
// ("G-2016-01-001") from the column that holds it.
QString jobNoSql(const QString &column);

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
// The rate column of every row of a table, from its own billing and outsourcing cells
// (missing as 0); a rule without a value leaves Null.
void fillRates(LevelReport::TTable &table, TRateRule rule, const QString &billed, const QString &outsourced, const QString &rate);

// The job's column of the person credited in a role: "1" planning, "2" production, "3" PD;
// any other role names none (empty).
QString personColumn(const QString &role);

} // namespace ProdMeasures
