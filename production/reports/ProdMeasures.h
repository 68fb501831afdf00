#pragma once
// The measures the production reports share: period bounds of typed years and months, the
// month basis of a job, and the internal-revenue and outsourcing rates under each screen's
// rule for a zero or negative billing. Plain values in, plain values out.

#include "core/report/LevelReport.h"

#include <QString>
#include <QStringList>
#include <QList>
#include <utility>
#include <cstdint>
#include <optional>

namespace ProdMeasures {

// "yyyy-mm-01" and "yyyy-mm-31" of a year and month read as numbers; the day 31 closes every
// month since dates compare as text. Boxes that hold no month give an empty bound, which is
// no whole date and selects nothing.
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
// The period's bounds under a basis: dates "yyyy-mm-01" and "yyyy-mm-31", or "yyyymm"; both
// empty when the boxes hold no months.
std::pair<QString, QString> bounds(const TBasis &basis, const QString &fromYear, const QString &fromMonth,
                                   const QString &toYear, const QString &toMonth);

// The type condition on the job number column: its first letter is one of the types, one
// bound parameter per type; none for no types ("전체").
LevelReport::TCondition typeCondition(const QString &jobColumn, const QStringList &types);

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

// The job's column of the person credited in a role: "1" planning, "2" production, "3" PD;
// any other role names none (empty).
QString personColumn(const QString &role);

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
    // Internal rate (B - W) x 100 / B for B > 0; B < 0 gives 0; B = 0 gives 0 when W = 0,
    // else -100 (the vendor report's job, advertiser and overall rows).
    InternalCreditZero,
};
std::optional<double> rate(TRateRule rule, std::int64_t billed, std::int64_t outsourced);

// The rate column of every row of a table from its billing and outsourcing columns (whole
// won, missing as 0); a rule that gives no value leaves the cell empty.
void fillRates(LevelReport::TTable &table, TRateRule rule, const QString &billed, const QString &outsourced,
               const QString &rateAlias);

// The job measures of the level reports over tr110t: CNT (1 a job, a count on level rows,
// 0 over no job), CGMT and WJMT (whole won, missing as 0, sums on level rows), NSMT their
// difference; the rate is filled afterwards by fillRates.
QList<LevelReport::TColumn> jobAmountColumns();
QList<LevelReport::TItem> jobAmountItems(const QString &rateAlias);
QStringList jobAmountMoney(const QString &rateAlias);
// Their grid and data-set columns: CNT ",###", amounts ",##0" with footer sums, the rate
// ",###.##;-" (a negative rate shows a bare minus).
QList<LevelReport::TOutput> jobAmountOutputs(const QString &rateAlias);
// The job's basis date between the bounds, both included. Bounds of empty year or month
// boxes are not whole dates and select no job, however they compare as text.
void addPeriodCondition(QList<LevelReport::TCondition> &conditions, const QString &basisColumn, const QString &from,
                        const QString &to);
// A name found through a join on the keys (LevelReport::lookup), one blank on the level
// rows that do not group by every key.
LevelReport::TRule nameOrBlank(const QStringList &keys);
// The first letter of the job number among the letters (none: no condition).
void addTypeCondition(QList<LevelReport::TCondition> &conditions, const QStringList &letters);
// A column equal to a typed value when one is given.
void addEqual(QList<LevelReport::TCondition> &conditions, const QString &column, const QString &name, const QString &value);
// The order kind of a "수주구분" box's text: the job's ga_jjak equals its first character
// unless that is "9" (every kind); the empty item selects the jobs whose order kind is empty.
void addOrderKindCondition(QList<LevelReport::TCondition> &conditions, const QString &upkb);
// The conditions joined by AND for a statement of the screen's own (a derived table, a read
// without levels): each parameter named with suffix in place of the member number, its
// value appended to binds.
QString whereText(const QList<LevelReport::TCondition> &conditions, const QString &suffix, TBinds *binds);


// The division and team columns of a team kind through a fixed map: "제작팀" the production
// team, "PD팀" the PD team, anything else the planning team, so that only these column
// names ever reach the SQL text. teamKind gives the kind a typed text stands for.
QString teamKind(const QString &typed);
struct TTeamColumns {
    QString division, team;
};
TTeamColumns teamColumns(const QString &kind);

// The job number "G201601001" as "G-2016-01-001" in SQL over the column.
QString dashedJobNo(const QString &column);

// The broadcast and print split of the team reports: a job is broadcast when its number
// begins with "C", print otherwise. splitSums is the SELECT list of one row per group of
// tr110t: BNCD and TMCD of the team columns, then CCGMT, CWJMT (broadcast), GCGMT, GWJMT
// (print; each empty when the group has no such job) and CGMT, WJMT (all jobs, whole won).
// Every job falls on one side, a job without a team too, so the sides add up to the totals.
QString splitSums(const TTeamColumns &team);
// The columns of those rows with their sums on level rows, and the result columns: the
// sides' internal revenue CNSMT, GNSMT (floor of billing - outsourcing, empty with an empty
// side), NSMT and the rates JYOUL, GYOUL, YOUL filled by fillSplit.
QList<LevelReport::TColumn> splitColumns();
QList<LevelReport::TItem> splitItems();
QStringList splitMoney();
// Their grid and data-set columns; the broadcast rate's caption and the format of the print
// and overall rates differ by screen.
QList<LevelReport::TOutput> splitOutputs(const QString &broadcastRateCaption, const QString &rateFormat);
void fillSplit(LevelReport::TTable &table);
// The month kind of the team reports: anything but the three kinds is "청구월"; every kind
// but "청구월" places a job by its settlement date.
QString teamBasis(const QString &typed);
QString teamBasisColumn(const QString &kind);
// Internal revenue per head: R / N cut toward zero to whole won; 0 without staff or revenue.
std::int64_t perHead(std::int64_t revenue, std::int64_t heads);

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

// The order month of a job: its number's year and month (characters 2 to 7) between the
// bounds ":p_from" and ":p_to" ("yyyymm"); krno is a column name of the caller's, never typed.
QString orderMonthBetween(const QString &krno);

} // namespace ProdMeasures
