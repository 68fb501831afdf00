// The outsourcing per advertiser, vendor and job over 100,000 unbilled jobs of a year with
// 300,000 settlement lines (200 advertisers, 50 vendors): the report with its vendor,
// advertiser and total rows against one fetch of the job and vendor rows it reads (the same
// statement, filters and joins), in the same run.
//
//   bench_production_unbilled_vendors [runs]

#include "BenchSupport.h"

#include "production/reports/TR1003P.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kJobs = 100000;
constexpr int kLinesPerJob = 3;
constexpr int kClients = 200;
constexpr int kVendors = 50;

QString code(char kind, int n) { return QLatin1Char(kind) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kClients; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", code('A', c)}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
        for (int v = 0; v < kVendors; ++v)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", code('C', v)}, {":p_n", QStringLiteral("거래처%1").arg(v)}});
        for (int i = 0; i < kJobs; ++i) {
            const int month = i % 12 + 1;
            const QString krno = QStringLiteral("G2025%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(i / 12, 3, 10, QLatin1Char('0'));
            // Every tenth job is billed and so left out.
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_jbcd, ga_desc, ga_cgdt) "
                                   "VALUES (:p_k, :p_c, '001', '01', 'job', :p_d)"),
                    {{":p_k", krno}, {":p_c", code('A', i % kClients)},
                     {":p_d", i % 10 == 0 ? QVariant(QStringLiteral("2025-12-20")) : QVariant()}});
            for (int l = 0; l < kLinesPerJob; ++l)
                tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, "
                                       "gc_amnt, gc_vamt, gc_vtkb, gc_sngb) "
                                       "VALUES (:p_k, '0', '1000', :p_n, :p_c, 'line', 1, :p_a, :p_a, 0, '부', :p_s)"),
                        {{":p_k", krno}, {":p_n", QStringLiteral("0%1").arg(l)}, {":p_c", code('C', (i + l * 7) % kVendors)},
                         {":p_a", double(1000 + (i * 3 + l) % 977 * 100)},
                         {":p_s", l == 0 ? QVariant(QStringLiteral("1")) : QVariant()}});
        }
    });

    const TR1003::TFilter f{true, QStringLiteral("202501"), QStringLiteral("202512"), {}, {}, {}};
    TBinds binds;
    const QString sql = LevelReport::detailSql(TR1003::query(f), &binds);
    std::vector<double> bare, report;
    int bareRows = 0, rows = 0;
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        }));
        report.push_back(Bench::msOf([&] { rows = TR1003::rows(f).rowCount(); }));
    }
    const double b = Bench::median(bare), r = Bench::median(report);
    std::printf("jobs: %d, lines %d, job and vendor rows %d, report rows %d\n", kJobs, kJobs * kLinesPerJob, bareRows, rows);
    std::printf("report: %8.2f ms, its rows fetched bare %8.2f ms (median of %d)\n", r, b, start.runs);
    Bench::ratio("production_unbilled_vendors", Bench::slower(r, b), 1.5);
    return 0;
}
