// The service contract screen over 200,000 settlement lines (2,000 jobs, 20 vendors): its
// search (boxes filled, the search button, the grid filled) and the payment schedules of the
// first 100 grid rows as the documents read them, against the same grouped search fetched
// bare, in the same run.
//
//   bench_service_contracts [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/contracts/ServiceContract.h"
#include "production/contracts/TR1004P.h"

#include <QComboBox>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 200000;
constexpr int kJobs = 2000;
constexpr int kSchedules = 100;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        // The codes C0000 to C0019 have to cover the vendor numbers that the settlement lines take
        // with % 20.
        for (int v = 0; v < 20; ++v)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("C%1").arg(v, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("외주처%1").arg(v)}});
        for (int j = 0; j < kJobs; ++j)
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_ordt) VALUES (:p_k, 'A0001', '001', 'job', '2025-01-02')"),
                    {{":p_k", QStringLiteral("G2025%1").arg(j, 5, 10, QLatin1Char('0'))}});
        // i % kJobs picks the job and i / kJobs, 0 to 99, is the line within it, which also
        // numbers the item and so keeps the lines of a job distinct. For i = 4001 that is job 1,
        // item 02, vendor C0002, dated June.
        for (int i = 0; i < kLines; ++i) {
            const int job = i % kJobs;
            // A job has five lines of each vendor, their months four apart: C0000 in job 0 gets
            // January, May, September, January and May, 5,000 in all over three months.
            tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_jymd, gc_ckcd, gc_sndt) "
                                   "VALUES (:p_k, '0', :p_h, :p_n, :p_c, 1000, :p_j, :p_ck, :p_s)"),
                    {{":p_k", QStringLiteral("G2025%1").arg(job, 5, 10, QLatin1Char('0'))},
                     {":p_h", QStringLiteral("%1").arg(i / kJobs / 100, 4, 10, QLatin1Char('0'))},
                     {":p_n", QStringLiteral("%1").arg(i / kJobs % 100, 2, 10, QLatin1Char('0'))},
                     {":p_c", QStringLiteral("C%1").arg((i / kJobs) % 20, 4, 10, QLatin1Char('0'))},
                     {":p_j", QStringLiteral("2025-%1-15").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))},
                     {":p_ck", i % 7 == 0 ? QVariant(QStringLiteral("#")) : QVariant()},
                     {":p_s", QStringLiteral("2025-%1-01").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))}});
        }
    });
    // Has to be the same period as the one typed into the form, or the bare search and the screen
    // would select different rows.
    ServiceContract::TFilter f;
    f.from = QStringLiteral("2025-01-01");
    f.to = QStringLiteral("2025-12-31");
    TBinds binds;
    const QString sql = ServiceContract::searchSql(f, &binds);
    Bench::answerEveryBox();
    TTR1004F form;
    Bench::typeTheYear(form);
    std::vector<double> bare, screen;
    int rows = 0, shown = 0;
    for (int run = 0; run < start.runs; ++run) {
        // Bare and screen runs alternate, so a slow spell of the machine touches both sides.
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(sql, binds);
            rows = Bench::readAll(q);
        }));
        screen.push_back(Bench::msOf([&] {
            form.ProBTNClick();
            shown = form.View1->rowCount();
            // A short result ends the loop early, so form.row() is not asked for a row the grid
            // lacks. The schedules are read for their time only and their results dropped.
            for (int r = 0; r < std::min(kSchedules, shown); ++r) {
                const ServiceContract::TRow row = form.row(r);
                ServiceContract::schedule(row.tkey, row.wjcd, f.from, f.to, row.amount);
            }
        }));
    }
    // A screen that lost rows would look fast, so differing counts in the last run end the program
    // before a ratio is printed.
    if (shown != rows) {
        std::fprintf(stderr, "the screen shows %d rows, the search gives %d\n", shown, rows);
        return 1;
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("lines: %d, rows %d, schedules %d\n", kLines, rows, kSchedules);
    std::printf("search with schedules: %8.2f ms, bare search %8.2f ms (median of %d)\n", s, b, start.runs);
    Bench::ratio("service_contracts", Bench::slower(s, b));
    return 0;
}
