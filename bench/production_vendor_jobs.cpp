// The vendor performance per advertiser job over 20,000 settled jobs of a year with 100,000
// settlement lines (200 advertisers, 50 vendors): every job has two lines, ten
// have 6,000 more each, so that a position count that compared every line of a job with every
// other would show. The screen's search (boxes filled, the search button, the grid filled)
// against one fetch of the job and line rows it reads (the same statements and filters), and
// that fetch against a plain fetch of the jobs and settlement lines, in the same run.
//
//   bench_production_vendor_jobs [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1030P.h"

#include <QComboBox>

#include <cstdio>

namespace {

constexpr int kJobs = 20000;
constexpr int kBigJobs = 10;
constexpr int kBigLines = 6000;
constexpr int kClients = 200;
constexpr int kVendors = 50;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    // d: 0 to 999; t: 0 to 19, for the short third factor of a cross join.
    const QString numbers = QStringLiteral("WITH RECURSIVE d (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                                           "SELECT n + 1 FROM d WHERE n < 999), t (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                                           "SELECT n + 1 FROM t WHERE n < 19) ");
    const QString job = QStringLiteral("(a.n * 1000 + b.n)");
    // Job numbers: five types, twelve months, serials; the job's settlement date in its month.
    const QString krno = QStringLiteral("ASCII_CHAR(65 + MOD(%1, 5)) || '2025' || LPAD(MOD(%1 / 5, 12) + 1, 2, '0') || "
                                        "LPAD(%1 / 60, 3, '0')");
    int lines = 0;
    try {
        Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) %1SELECT 'A' || LPAD(n, 4, '0'), '광고주' || n FROM d "
                                "WHERE n < %2 UNION ALL SELECT 'C' || LPAD(n, 4, '0'), '거래처' || n FROM d WHERE n < %3")
                     .arg(numbers)
                     .arg(kClients)
                     .arg(kVendors));
        Db::exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_jsdt, ga_cgmt, ga_wjmt) %1"
                                "SELECT %2, 'A' || LPAD(MOD(%3, %4), 4, '0'), '001', 'job', "
                                "'2025-' || LPAD(MOD(%3 / 5, 12) + 1, 2, '0') || '-15', 1000000 + MOD(%3, 97) * 1000, "
                                "500000 + MOD(%3, 89) * 1000 FROM t a CROSS JOIN d b WHERE a.n < %5")
                     .arg(numbers, krno.arg(job), job)
                     .arg(kClients)
                     .arg(kJobs / 1000));
        // Two lines of every job.
        Db::exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, "
                                "gc_vamt, gc_vtkb) %1"
                                "SELECT %2, '0', '1000', LPAD(c.n, 3, '0'), 'C' || LPAD(MOD(%3 + c.n * 7, %4), 4, '0'), 'line', 1, "
                                "1000 + MOD(%3 * 3 + c.n, 977) * 100, 1000 + MOD(%3 * 3 + c.n, 977) * 100, 0, '부' "
                                "FROM t a CROSS JOIN d b CROSS JOIN t c WHERE a.n < %5 AND c.n < 2")
                     .arg(numbers, krno.arg(job), job)
                     .arg(kVendors)
                     .arg(kJobs / 1000));
        // The ten large jobs: 6,000 lines each over ten item codes.
        const QString bigJob = QStringLiteral("(a.n * 97)");
        Db::exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, "
                                "gc_vamt, gc_vtkb) %1"
                                "SELECT %2, '1', '2' || LPAD(MOD(c.n, 10), 3, '0'), LPAD(b.n, 3, '0') || c.n, "
                                "'C' || LPAD(MOD(b.n, %3), 4, '0'), 'line', 1, 500, 500, 0, '부' "
                                "FROM t a CROSS JOIN d b CROSS JOIN t c WHERE a.n < %4 AND b.n < %5 AND c.n < 10")
                     .arg(numbers, krno.arg(bigJob))
                     .arg(kVendors)
                     .arg(kBigJobs)
                     .arg(kBigLines / 10));
        lines = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr140t")).toInt();
    } catch (const TDbError &e) {
        std::fprintf(stderr, "data: %s\n", qPrintable(e.message));
        return 1;
    }

    const TR1030::TFilter f{QStringLiteral("정산월"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"), {}, {}};
    TBinds jobBinds, lineBinds;
    const QString jobSql = TR1030::jobSql(f, &jobBinds), lineSql = TR1030::lineSql(f, &lineBinds);
    Bench::answerEveryBox();
    TTR1030F screen;
    screen.ac_kubn->setCurrentText(f.basis);
    Bench::typeTheYear(screen);
    std::printf("jobs: %d, lines %d\n", kJobs, lines);
    const bool ok = Bench::levelReportRatios(
        "production_vendor_jobs", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        {{jobSql, jobBinds}, {lineSql, lineBinds}}, {QStringLiteral("SELECT * FROM tr110t"), QStringLiteral("SELECT * FROM tr140t")});
    return ok ? 0 : 1;
}
