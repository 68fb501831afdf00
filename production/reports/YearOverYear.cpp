/*
 * Sums the jobs of several month ranges per month with one grouped statement, then adds up runs of
 * those months in memory. read() lets detailSql() write the statement and its binds and keeps the
 * result in a map keyed by "yyyy-mm"; over() walks that map. The ranges, the map order and over()
 * all rely on month texts sorting like the months themselves.
 */
#include "production/reports/YearOverYear.h"

#include "production/reports/ProdMeasures.h"

#include <QSqlQuery>

namespace YearOverYear {

// Pads with zeros, so 2024 and 3 give "2024-03". An unpadded "2024-3" would sort after "2024-12"
// and break the range comparisons.
QString yearMonth(int year, int month)
{
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// A row number other than 0 or 1 yields the difference. Jobs that add up to 0 still give the
// figure 0; no value is returned when the job count is 0.
std::optional<std::int64_t> TSums::amount(int row) const
{
    if (jobs == 0)
        return std::nullopt;
    return row == 0 ? billed : row == 1 ? outsourced : billed - outsourced;
}

QString detailSql(const TJobFilter &f, const TRanges &ranges, TBinds *binds)
{
    // Only the two column names of the month basis reach the text; every value is bound.
    const QString month = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 7)").arg(ProdMeasures::basisColumn(f.basis));
    binds->clear();
    QStringList inRange;
    // The index keeps the bind names apart: two ranges use :p_st0, :p_en0, :p_st1 and :p_en1. The
    // ranges are joined with OR, so a month that lies in two of them is still summed once.
    for (size_t i = 0; i < ranges.size(); ++i) {
        const QString st = QStringLiteral(":p_st%1").arg(i), en = QStringLiteral(":p_en%1").arg(i);
        inRange << QStringLiteral("%1 BETWEEN %2 AND %3").arg(month, st, en);
        binds->push_back({st, ranges[i].first});
        binds->push_back({en, ranges[i].second});
    }
    QString sql = QStringLiteral("SELECT %1 AS YM, CAST(SUM(COALESCE(ga_cgmt, 0)) AS NUMERIC(18, 0)) AS CGMT, "
                                 "CAST(SUM(COALESCE(ga_wjmt, 0)) AS NUMERIC(18, 0)) AS WJMT, COUNT(*) AS CNT "
                                 "FROM tr110t WHERE (%2)")
                      .arg(month, inRange.join(QStringLiteral(" OR ")));
    if (!f.clcd.isEmpty()) {
        sql += QStringLiteral(" AND ga_clcd = :p_clcd");
        binds->push_back({":p_clcd", f.clcd});
    }
    if (!f.brcd.isEmpty()) {
        sql += QStringLiteral(" AND ga_brcd = :p_brcd");
        binds->push_back({":p_brcd", f.brcd});
    }
    if (!f.types.isEmpty()) {
        QStringList names;
        for (int i = 0; i < f.types.size(); ++i) {
            names << QStringLiteral(":p_tpcd%1").arg(i);
            binds->push_back({names.last(), f.types[i]});
        }
        sql += QStringLiteral(" AND SUBSTRING(ga_krno FROM 1 FOR 1) IN (%1)").arg(names.join(QStringLiteral(", ")));
    }
    if (f.orderClass == TOrderClass::Only)
        sql += QStringLiteral(" AND ga_jjak = '2'");
    else if (f.orderClass == TOrderClass::Excluded)
        sql += QStringLiteral(" AND ga_jjak <> '2'");
    return sql + QStringLiteral(" GROUP BY %1").arg(month);
}

// The values are taken by position, so the order must match the select list of detailSql(). A
// month without jobs gets no entry.
TMonths read(const TJobFilter &filter, const TRanges &ranges)
{
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(filter, ranges, &binds), binds);
    TMonths months;
    while (Db::next(q)) {
        TSums &s = months[q.value(0).toString()];
        s.billed = q.value(1).toLongLong();
        s.outsourced = q.value(2).toLongLong();
        s.jobs = q.value(3).toInt();
    }
    return months;
}

// Starts at the first month not before from. With entries for "2024-01" and "2024-03", the run
// "2024-01" to "2024-03" adds those two; a from later than to gives zero sums.
TSums over(const TMonths &months, const QString &from, const QString &to)
{
    TSums s;
    for (auto it = months.lower_bound(from); it != months.end() && it->first <= to; ++it) {
        s.billed += it->second.billed;
        s.outsourced += it->second.outsourced;
        s.jobs += it->second.jobs;
    }
    return s;
}

} // namespace YearOverYear
