// The outsourcing per advertiser, vendor and job over 100,000 unbilled jobs of a year with
// 300,000 settlement lines (200 advertisers, 50 vendors): the screen's search (boxes filled,
// the search button, the grid filled) with its vendor, advertiser and total rows against one
// fetch of the job and vendor rows it shows (the same statement, filters and joins), and that
// fetch against a plain fetch of the jobs and settlement lines, in the same run.
//
//   bench_production_unbilled_vendors [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1003P.h"

#include <QComboBox>

#include <cstdio>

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
    // The short list t serves the outer and inner counters, so the server joins 300,000
    // combinations rather than filtering a billion.
    const QString numbers = QStringLiteral("WITH RECURSIVE d (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                                           "SELECT n + 1 FROM d WHERE n < 999), t (n) AS (SELECT 0 FROM rdb$database UNION ALL "
                                           "SELECT n + 1 FROM t WHERE n < 99) ");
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
                                "IIF(MOD(%3, 10) = 0, '2025-12-20', NULL) FROM t a CROSS JOIN d b WHERE a.n < %5")
                     .arg(numbers, krno, job)
                     .arg(kClients)
                     .arg(kJobs / 1000));
        Db::exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, "
                                "gc_vamt, gc_vtkb, gc_sngb) %1"
                                "SELECT %2, '0', '1000', '0' || c.n, 'C' || LPAD(MOD(%3 + c.n * 7, %4), 4, '0'), 'line', 1, "
                                "1000 + MOD(%3 * 3 + c.n, 977) * 100, 1000 + MOD(%3 * 3 + c.n, 977) * 100, 0, '부', "
                                "IIF(c.n = 0, '1', NULL) FROM t a CROSS JOIN d b CROSS JOIN t c WHERE a.n < %5 AND c.n < %6")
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
    Bench::answerEveryBox();
    TTR1003F screen;
    Bench::typeTheYear(screen);
    const bool ok = Bench::levelReportRatios(
        "production_unbilled_vendors", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM tr110t"), QStringLiteral("SELECT * FROM tr140t")});
    return ok ? 0 : 1;
}
