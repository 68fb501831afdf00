// The year-over-year monthly performance over 100,000 jobs in two years: the screen's search
// (boxes filled, the search button, the grid filled) from its one statement over both years
// against one fetch of that same statement, and that fetch against a plain fetch of the
// jobs, in the same run.
//
//   bench_production_year_over_year [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1023P.h"

#include <QComboBox>

#include <cstdio>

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
    TBinds binds;
    const QString sql = TR1023::detailSql(f, &binds);
    Bench::answerEveryBox();
    TTR1023F screen;
    screen.ac_kubn->setCurrentText(f.jobs.basis);
    screen.ac_styy->setCurrentText(QStringLiteral("2020"));
    screen.ac_stmm->setCurrentText(QStringLiteral("12"));
    std::printf("jobs: %d over 2019 and 2020\n", kJobs);
    // The screen's rows are sums of the statement's months, so fewer than it reads.
    const bool ok = Bench::levelReportRatios(
        "production_year_over_year", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM tr110t")}, true);
    return ok ? 0 : 1;
}
