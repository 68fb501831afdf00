// The monthly performance per advertiser over 100,000 jobs (200 advertisers, a year of billing
// months): the screen's search (boxes filled, the search button, the grid filled) with its
// advertiser and total rows against one fetch of the month rows it shows (the same
// statement, filter and join), in the same run.
//
//   bench_production_monthly_report [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1011P.h"

#include <QComboBox>

#include <cstdio>
#include <vector>

namespace {

// 100,000 jobs over 200 advertisers make 500 jobs for each of them.
constexpr int kJobs = 100000;
constexpr int kClients = 200;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kClients; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
        // Months repeat every 12 jobs and advertisers every 200, so an advertiser meets only three
        // months: A0000 has jobs 0, 200 and 400 in months 1, 9 and 5, and then the cycle starts
        // again. That makes 600 pairs of advertiser and month.
        for (int i = 0; i < kJobs; ++i) {
            const int month = i % 12 + 1;
            // The day stays within 1 to 28, so the date exists in every month, February included.
            // It is bound to both date columns of the job.
            const QString date = QStringLiteral("2025-%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_cgdt, ga_jsdt, ga_cgmt, ga_wjmt) "
                                   "VALUES (:p_k, :p_c, '001', 'job', :p_d, :p_d, :p_b, :p_w)"),
                    {{":p_k", QStringLiteral("G%1").arg(i, 9, 10, QLatin1Char('0'))},
                     {":p_c", QStringLiteral("A%1").arg(i % kClients, 4, 10, QLatin1Char('0'))},
                     {":p_d", date},
                     {":p_b", double(1000 + i % 977 * 1000)},
                     {":p_w", double(i % 613 * 700)}});
        }
    });

    // This filter feeds the bare statement, while the screen gets its own through the boxes below.
    // The basis and the year must agree in both, or the two timings cover different rows.
    const TR1011::TFilter f{QStringLiteral("청구월"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), {}};
    TBinds binds;
    const QString sql = TR1011::detailSql(f, &binds);
    Bench::answerEveryBox();
    TTR1011F screen;
    screen.ac_kubn->setCurrentText(QStringLiteral("청구월"));
    Bench::typeTheYear(screen);
    std::vector<double> bare, report;
    int bareRows = 0, rows = 0;
    // The two sides take turns within each run, so a slow spell of the machine tends to touch both
    // and not just one.
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        }));
        report.push_back(Bench::msOf([&] {
            screen.ProBTNClick();
            rows = screen.View1->rowCount();
        }));
    }
    const double b = Bench::median(bare), r = Bench::median(report);
    std::printf("jobs: %d, month rows %d, report rows %d\n", kJobs, bareRows, rows);
    std::printf("search: %8.2f ms, its month rows fetched bare %8.2f ms (median of %d)\n", r, b, start.runs);
    // The report adds advertiser and total rows to the month rows, so it must be the longer of the
    // two. An equal count means that the added rows are absent, and two empty results fail here
    // too; no ratio is printed then.
    if (rows <= bareRows)
        return 1;
    Bench::ratio("production_monthly_report", Bench::slower(r, b));
    return 0;
}
