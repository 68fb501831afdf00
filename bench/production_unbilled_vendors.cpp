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

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    // The rows are made by the server from a list of numbers: a client loop of 400,000 inserts
    // would take longer than every measured run together. Job numbers: nine types, twelve
    // months, serials 000-925; every tenth job is billed and so left out.
    const QString numbers = QStringLiteral("WITH RECURSIVE d (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                                           "SELECT n + 1 FROM d WHERE n < 999) ");
    const QString job = QStringLiteral("(a.n * 1000 + b.n)");
    const QString krno = QStringLiteral("ASCII_CHAR(65 + MOD(%1, 9)) || '2025' || LPAD(MOD(%1 / 9, 12) + 1, 2, '0') || "
                                        "LPAD(%1 / 108, 3, '0')")
                             .arg(job);
    try {
        Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) %1SELECT 'A' || LPAD(n, 4, '0'), '광고주' || n FROM d "
                                "WHERE n < %2 UNION ALL SELECT 'C' || LPAD(n, 4, '0'), '거래처' || n FROM d WHERE n < %3")
                     .arg(numbers)
                     .arg(kClients)
                     .arg(kVendors));
        Db::exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_jbcd, ga_desc, ga_cgdt) %1"
                                "SELECT %2, 'A' || LPAD(MOD(%3, %4), 4, '0'), '001', '01', 'job', "
                                "IIF(MOD(%3, 10) = 0, '2025-12-20', NULL) FROM d a CROSS JOIN d b WHERE a.n < %5")
                     .arg(numbers, krno, job)
                     .arg(kClients)
                     .arg(kJobs / 1000));
        Db::exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, "
                                "gc_vamt, gc_vtkb, gc_sngb) %1"
                                "SELECT %2, '0', '1000', '0' || c.n, 'C' || LPAD(MOD(%3 + c.n * 7, %4), 4, '0'), 'line', 1, "
                                "1000 + MOD(%3 * 3 + c.n, 977) * 100, 1000 + MOD(%3 * 3 + c.n, 977) * 100, 0, '부', "
                                "IIF(c.n = 0, '1', NULL) FROM d a CROSS JOIN d b CROSS JOIN d c WHERE a.n < %5 AND c.n < %6")
                     .arg(numbers, krno, job)
                     .arg(kVendors)
                     .arg(kJobs / 1000)
                     .arg(kLinesPerJob));
    } catch (const TDbError &e) {
        std::fprintf(stderr, "data: %s\n", qPrintable(e.message));
        return 1;
    }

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
    Bench::ratio("production_unbilled_vendors", Bench::slower(r, b));
    return 0;
}
