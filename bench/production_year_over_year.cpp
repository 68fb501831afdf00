// The year-over-year monthly performance over 100,000 jobs in two years: the screen's rows,
// from its one statement over both years, against one bare fetch of that same statement,
// in the same run.
//
//   bench_production_year_over_year [runs]

#include "BenchSupport.h"

#include "production/reports/TR1023P.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kJobs = 100000;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kJobs; ++i) {
            const int year = 2019 + i % 2, month = i / 2 % 12 + 1;
            const QString date = QStringLiteral("%1-%2-%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_jjak, ga_clcd, ga_brcd, ga_desc, ga_cgdt, ga_jsdt, ga_cgmt, ga_wjmt) "
                                   "VALUES (:p_k, :p_j, :p_c, '001', 'job', :p_d, :p_d, :p_b, :p_w)"),
                    {{":p_k", QStringLiteral("%1%2").arg(QChar(u'A' + i % 3)).arg(i, 9, 10, QLatin1Char('0'))},
                     {":p_j", QString::number(i % 2 + 1)},
                     {":p_c", QStringLiteral("A%1").arg(i % 200, 4, 10, QLatin1Char('0'))},
                     {":p_d", date},
                     {":p_b", double(1000 + i % 977 * 1000)},
                     {":p_w", double(i % 613 * 700)}});
        }
    });

    TR1023::TFilter f;
    f.jobs.basis = QStringLiteral("청구월");
    f.year = 2020;
    f.month = 12;
    std::vector<double> bare, report;
    TBinds binds;
    const QString sql = TR1023::detailSql(f, &binds);
    int rows = 0, bareRows = 0;
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] { bareRows = Bench::readAll(Db::exec(sql, binds)); }));
        report.push_back(Bench::msOf([&] { rows = TR1023::rows(f).rowCount(); }));
    }
    const double b = Bench::median(bare), r = Bench::median(report);
    std::printf("jobs: %d over 2019 and 2020, statement rows %d, report rows %d\n", kJobs, bareRows, rows);
    std::printf("report: %8.2f ms, its statement fetched bare %8.2f ms (median of %d)\n", r, b, start.runs);
    Bench::ratio("production_year_over_year", Bench::slower(r, b));
    return 0;
}
