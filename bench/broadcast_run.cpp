// The monthly broadcast commission run over a month of 50,000 rows (television, radio, DMB
// and direct deals) against the same four UPDATEs run bare in one transaction, in double
// arithmetic and without the refusal reads. Prints medians and the ratio.
//
//   bench_broadcast_run [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "media/entry/BroadcastRecord.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 50000;

// Four characters for 50,000 keys of one month: the bench needs more rows than a
// four-digit serial allows, and the run never reads the serial's number.
QString key(int i)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString s(4, QLatin1Char('0'));
    for (int p = 3; p >= 0; --p, i /= 36)
        s[p] = QLatin1Char(digits[i % 36]);
    return s;
}

const QStringList kBare = {
    "UPDATE me110t SET bm_amvt = 0, bm_susu = 0, bm_suvt = 0 WHERE bm_yymm = :p_yymm "
    "AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_invo, '') = ''",
    "UPDATE me110t SET bm_susu = CASE bm_mekb WHEN '1' THEN TRUNC(bm_amnt * 0.1350) WHEN '2' THEN "
    "TRUNC(bm_amnt * 0.1360) ELSE 0 END, bm_suvt = CASE bm_mekb WHEN '1' THEN TRUNC((bm_amnt * 0.1350) * 0.1) "
    "WHEN '2' THEN TRUNC((bm_amnt * 0.1360) * 0.1) ELSE 0 END, bm_amvt = TRUNC(COALESCE(bm_amnt, 0) * 0.1) "
    "WHERE bm_yymm = :p_yymm AND (bm_jick IS NULL OR bm_jick = '') AND COALESCE(bm_clcd, '') <> '' "
    "AND COALESCE(bm_invo, '') = '' AND COALESCE(bm_dmba, '') <> 'D' AND bm_amnt <> 0",
    "UPDATE me110t SET bm_susu = TRUNC(COALESCE(bm_amnt, 0) * 0.13), bm_amvt = TRUNC(COALESCE(bm_amnt, 0) * 0.1), "
    "bm_suvt = TRUNC((COALESCE(bm_amnt, 0) * 0.13) * 0.1) WHERE bm_yymm = :p_yymm AND COALESCE(bm_dmba, '') = 'D' "
    "AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_invo, '') = ''",
    "UPDATE me110t SET bm_amvt = CASE WHEN bm_amnt < 0 THEN CEILING(bm_amnt * 0.1) WHEN bm_amnt > 0 THEN "
    "TRUNC(bm_amnt * 0.1) ELSE NULL END, bm_suvt = CASE WHEN bm_susu < 0 THEN CEILING(bm_susu * 0.1) "
    "WHEN bm_susu > 0 THEN TRUNC(bm_susu * 0.1) ELSE NULL END WHERE bm_yymm = :p_yymm "
    "AND COALESCE(bm_jick, '') <> '' AND COALESCE(bm_invo, '') = ''"};

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    // The run's question and notice are answered at once.
    Bench::answerEveryBox();
    PublicVar().SessionLoginDate = QStringLiteral("2024-05-02");

    runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kRows; ++i) {
            const int k = i % 20; // 12 TV, 5 radio, 2 DMB, 1 direct deal in every 20 rows
            tx.exec(QStringLiteral("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_dmba, bm_jick, bm_invo, "
                                   "bm_amnt, bm_chco, bm_susu) VALUES ('202405', :p_ilno, :p_mekb, :p_clcd, :p_dmba, "
                                   ":p_jick, '', :p_amnt, :p_amnt2, :p_susu)"),
                    {{":p_ilno", key(i)},
                     {":p_mekb", k < 12 || k >= 17 ? QStringLiteral("1") : QStringLiteral("2")},
                     {":p_clcd", QStringLiteral("A%1").arg(i % 200, 4, 10, QLatin1Char('0'))},
                     {":p_dmba", k == 17 || k == 18 ? QStringLiteral("D") : QString(QLatin1String(""))},
                     {":p_jick", k == 19 ? QStringLiteral("1") : QString(QLatin1String(""))},
                     {":p_amnt", 100000.0 + 37 * i},
                     {":p_amnt2", 100000.0 + 37 * i},
                     {":p_susu", k == 19 ? QVariant(15000.0) : QVariant(QMetaType(QMetaType::Double))}});
        }
    });

    std::vector<double> bare, screen;
    // Every UPDATE leaves a back version of each row it changes, and the engine removes them
    // when a later statement (or its background collector, whenever it gets to them) reads
    // the rows: whichever timed pass came next paid for some of the last one's, a share that
    // changed from run to run (0.38 and 1.38 in two runs). So before each timed pass an
    // untimed full read of the month collects them, and each pass starts from clean rows.
    auto settle = [] {
        Bench::readAll(Db::exec(QStringLiteral("SELECT bm_ilno, bm_amvt, bm_susu, bm_suvt FROM me110t WHERE bm_yymm = '202405'")));
    };
    auto timeBare = [&bare, &settle] {
        settle();
        QElapsedTimer timer;
        timer.start();
        runWrite([](TWriteTx &tx) {
            for (const QString &sql : kBare)
                tx.exec(sql, {{":p_yymm", QStringLiteral("202405")}});
        });
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    };
    auto timeRun = [&screen, &settle] {
        settle();
        QElapsedTimer timer;
        timer.start();
        const TWriteResult r = Broadcast::runCommission(QStringLiteral("2024"), QStringLiteral("05"),
                                                        [](const QString &) { return true; });
        screen.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!r.done())
            std::fprintf(stderr, "the run did not complete\n");
    };
    timeBare(); // warm-up: the first pass over fresh rows
    bare.clear();
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            timeBare();
            timeRun();
        } else {
            timeRun();
            timeBare();
        }
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("rows in the month: %d, runs: %d\n", kRows, runs);
    std::printf("bare four UPDATEs: %8.2f ms\n", b);
    std::printf("commission run:    %8.2f ms\n", s);
    Bench::ratio("commission_run_vs_bare", Bench::slower(s, b));
    TDataMD::Disconnect();
    return 0;
}
