// Copying a 2,000-line estimate to a job without lines (one transaction: the lines and the
// target's totals) against the same INSERT ... SELECT of the lines run bare in one
// transaction. Each run copies to a target of its own. The last line is the ratio.
//
//   bench_estimate_copy [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "production/estimate/JobCopy.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 2000;
const QString kSource = QStringLiteral("G201805001");

QString job(int n) { return QStringLiteral("G201806%1").arg(n, 3, 10, QLatin1Char('0')); }

void fill(int targets)
{
    runWrite([&](TWriteTx &tx) {
        for (int t = 0; t <= targets; ++t)
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES (:p_k, 'A0001', 'job')"),
                    {{":p_k", t == 0 ? kSource : job(t)}});
        for (int i = 0; i < kLines; ++i)
            tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, "
                                   "gb_upcd, gb_suym, gb_suyl, gb_date, gb_sabn) VALUES (:p_k, '0', :p_c, :p_n, '견적 내용', 1, :p_a, :p_a, '', "
                                   "'', 'Y', 15, '2018-05-03', 'S0001')"),
                    {{":p_k", kSource}, {":p_c", QString::number(1000 + i / 100)}, {":p_n", QStringLiteral("%1").arg(i % 100 + 1, 2, 10, QLatin1Char('0'))},
                     {":p_a", 1000.0 + i}});
    });
}

} // namespace

using namespace Bench;

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    fill(2 * runs);

    // The bare form: the copy's own statement of the lines, nothing around it.
    const QString bareSql = QStringLiteral(
        "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_upcd, gb_suym, gb_suyl, "
        "gb_date, gb_sabn) SELECT :p_target, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjkb, gb_upcd, gb_suym, "
        "gb_suyl, '2018-06-15', 'S0001' FROM tr120t WHERE gb_krno = :p_source AND gb_revn = '0'");

    const TJobCopyKind kind{false};
    std::vector<double> copied, bare;
    for (int run = 0; run < runs; ++run) {
        const QString a = job(2 * run + 1), b = job(2 * run + 2);
        copied.push_back(msOf([&] {
            runWrite([&](TWriteTx &tx) { JobCopy::copyLines(tx, kind, kSource, a, QStringLiteral("2018-06-15"), QStringLiteral("S0001"), {}); });
        }));
        bare.push_back(msOf([&] {
            runWrite([&](TWriteTx &tx) { tx.exec(bareSql, {{":p_target", b}, {":p_source", kSource}}); });
        }));
        if (JobCopy::countTargetLines(kind, a) != kLines || JobCopy::countTargetLines(kind, b) != kLines) {
            std::fprintf(stderr, "rows copied %d, bare %d\n", JobCopy::countTargetLines(kind, a), JobCopy::countTargetLines(kind, b));
            return 1;
        }
    }
    const double c = median(copied), b = median(bare);
    std::printf("copy of %d lines: %.1f ms, its INSERT ... SELECT bare %.1f ms\n", kLines, c, b);
    Bench::ratio("estimate_copy_2000", Bench::slower(c, b));
    return 0;
}
