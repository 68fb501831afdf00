// The subcontract document search over 200,000 settlement lines (2,000 jobs, 20 vendors) and
// 20,000 change lines, with its payment split and derived dates, against the bare grouped
// search of the same lines per job and vendor, in the same run.
//
//   bench_subcontract_search [runs]

#include "BenchSupport.h"

#include "production/contracts/Subcontract.h"

#include <cstdio>
#include <vector>

namespace {

// This gives 100 lines a job, shared by 20 vendors, so 40,000 pairs of job and vendor with five
// lines each. Changes come to ten a job, one for each of vendors 0 to 9.
constexpr int kLines = 200000;
constexpr int kJobs = 2000;
constexpr int kChanges = 20000;

// Job 7 is G202500007 and vendor 7 is C0007; settlement lines and changes must build their keys
// through these two to meet the same jobs and vendors.
QString job(int j) { return QStringLiteral("G2025%1").arg(j, 5, 10, QLatin1Char('0')); }
QString vendor(int v) { return QStringLiteral("C%1").arg(v, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int v = 0; v < 20; ++v)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"), {{":p_c", vendor(v)}, {":p_n", QStringLiteral("외주처%1").arg(v)}});
        // Every tenth job gets 30 February, text that is no real date, so 200 jobs take the
        // search's date handling through a value that cannot be parsed.
        for (int j = 0; j < kJobs; ++j)
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_mjdt, ga_yydt, ga_jsdt) "
                                   "VALUES (:p_k, 'C0000', '001', 'job', :p_m, '2025-01-02', '2025-06-30')"),
                    {{":p_k", job(j)}, {":p_m", j % 10 == 0 ? QStringLiteral("2025-02-30") : QStringLiteral("2025-03-10")}});
        for (int i = 0; i < kLines; ++i) {
            const int j = i % kJobs;
            tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_jsdt, gc_ckcd, gc_sndt) "
                                   "VALUES (:p_k, '0', :p_h, :p_n, :p_c, 1000, :p_j, :p_ck, :p_s)"),
                    {{":p_k", job(j)},
                     {":p_h", QStringLiteral("%1").arg(i / kJobs / 100, 4, 10, QLatin1Char('0'))},
                     {":p_n", QStringLiteral("%1").arg(i / kJobs % 100, 2, 10, QLatin1Char('0'))},
                     {":p_c", vendor((i / kJobs) % 20)},
                     {":p_j", QStringLiteral("2025-%1-15").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))},
                     {":p_ck", i % 7 == 0 ? QVariant(QStringLiteral("#")) : QVariant()},
                     {":p_s", i % 7 == 0 ? QVariant(QStringLiteral("2025-%1-01").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))) : QVariant()}});
        }
        // The quotient by kJobs runs from 0 to 9, so each change of a job has another vendor and
        // ct_ilno stays 01; it would reach 02 only above 40,000 changes, when vendors repeat.
        for (int c = 0; c < kChanges; ++c)
            tx.exec(QStringLiteral("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_amt1, ct_amt2, ct_jsdt) "
                                   "VALUES (:p_k, :p_c, :p_i, '01', 1, 2, '2025-06-30')"),
                    {{":p_k", job(c % kJobs)}, {":p_c", vendor(c / kJobs % 20)}, {":p_i", QStringLiteral("%1").arg(c / kJobs / 20 + 1, 2, 10, QLatin1Char('0'))}});
    });
    // The whole year covers every gc_jsdt inserted above, so no line is filtered out and the bare
    // search groups all 200,000.
    Subcontract::TFilter f;
    f.from = QStringLiteral("2025-01-01");
    f.to = QStringLiteral("2025-12-31");
    // Sorts by vendor and then job, the second and first columns selected.
    const QString bareSql = QStringLiteral("SELECT gc_krno, gc_clcd, COUNT(*), SUM(gc_amnt), MIN(gc_sndt) FROM tr140t "
                                           "WHERE gc_jsdt BETWEEN :p_from AND :p_to AND gc_clcd <> '' GROUP BY gc_krno, gc_clcd ORDER BY 2, 1");
    const TBinds binds{{":p_from", f.from}, {":p_to", f.to}};
    std::vector<double> bare, screen;
    int rows = 0, bareRows = 0;
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(bareSql, binds);
            // Reading happens inside the timed lambda, so the bare figure includes fetching all
            // the groups and not just starting the query.
            bareRows = Bench::readAll(q);
        }));
        // Only the number of records is kept, but the full result is built first, so the payment
        // split and derived dates are in the time.
        screen.push_back(Bench::msOf([&] { rows = int(Subcontract::rows(f).records.size()); }));
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("lines: %d, changes %d, rows %d (bare %d)\n", kLines, kChanges, rows, bareRows);
    std::printf("subcontract search: %8.2f ms, bare grouped search %8.2f ms (median of %d)\n", s, b, start.runs);
    Bench::ratio("subcontract_search", Bench::slower(s, b));
    return 0;
}
