// Saving a posting with its position test over 200,000 postings: check and insert in one
// transaction, against the position query run bare in the same run.
//
//   bench_bus_posting_save [runs]

#include "BenchSupport.h"

#include "bus/BusPosting.h"
#include "core/DataModule.h"
#include "core/Db.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBuses = 2000;
constexpr int kPerBus = 100; // 200,000 postings

// Seeding and lookup both use this, so the four-digit text matches on both sides; the buses run
// from 0000 to 1999.
QString busNo(int b) { return QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 21);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;

    // Every bus carries a hundred month-long postings over its positions, years back.
    const bool filled = runWrite(
        [&](TWriteTx &tx) {
            // The contract that the TBusKey further down refers to.
            tx.exec(QStringLiteral("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_desc) VALUES ('2015', '01', '001', 'x')"));
            for (int b = 0; b < kBuses; ++b)
                for (int n = 0; n < kPerBus; ++n) {
                    // Ten consecutive postings share a month: n = 37 gives month 3, that is
                    // 2005-04-01 to 2005-04-28. With 100 postings per bus the months stop at
                    // October 2005, long before the period saved in the runs. Day 28 exists in
                    // each month.
                    const int month = n / 10;
                    const QString st = QStringLiteral("%1-%2-01").arg(2005 + month / 12).arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
                    const QString en = QStringLiteral("%1-%2-28").arg(2005 + month / 12).arg(month % 12 + 1, 2, 10, QLatin1Char('0'));
                    // The serial keeps only the last five digits, so bus 1000 starts again at
                    // 00000 like bus 0. Their contract numbers differ, since b % 12 is 4 for one
                    // and 0 for the other, so contract and serial together stay unique.
                    tx.exec(QStringLiteral("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_posi, "
                                           "bs_stdt, bs_endt) VALUES ('B0001', :p_c, :p_i, '110', '00', :p_b, :p_p, :p_s, :p_e)"),
                            {{":p_c", QStringLiteral("2005%1001").arg(b % 12 + 1, 2, 10, QLatin1Char('0'))},
                             {":p_i", QStringLiteral("%1").arg(b * kPerBus + n, 6, 10, QLatin1Char('0')).right(5)},
                             {":p_b", busNo(b)},
                             {":p_p", QStringLiteral("1%10").arg(n % 10)},
                             {":p_s", st},
                             {":p_e", en}});
                }
        },
        false);
    if (!filled) {
        std::fprintf(stderr, "filling the postings failed\n");
        return 1;
    }

    const TBusKey key{"2015", "01", "001"};
    std::vector<double> bare, save;
    int saved = 0;
    for (int run = 0; run < runs; ++run) {
        // 37 shares no factor with 2000, so the first 2,000 runs each pick a different bus (0, 37,
        // 74 and so on). A posting saved in one run therefore does not stand in the way of the
        // next.
        const QString bus = busNo(run * 37 % kBuses);
        QElapsedTimer timer;
        timer.start();
        // Two periods overlap when the existing one ends on or after the new start and begins on
        // or before the new end. A seeded end of 2005-04-28 is already below 2015-02-01 and drops
        // out at the first test. COALESCE keeps a null start from making the comparison unknown.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT FIRST 1 bs_posi FROM bs210t WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno "
                                              "AND bs_sbno = :p_bs_sbno AND bs_bs01 = :p_bs_bs01 AND bs_posi = :p_bs_posi "
                                              "AND bs_endt >= :p_stdt AND COALESCE(bs_stdt, '') <= :p_endt"),
                               {{":p_bs_mscd", "B0001"}, {":p_bs_nsno", "110"}, {":p_bs_sbno", "00"}, {":p_bs_bs01", bus},
                                {":p_bs_posi", "110"}, {":p_stdt", "2015-02-01"}, {":p_endt", "2015-02-28"}});
        // The empty body is intended: fetching to the end belongs to the measured time, and the
        // rows themselves are not needed.
        while (Db::next(q)) {
        }
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        // Same bus, position and period as the bare query. It is built before the clock restarts,
        // so its construction is in neither sample.
        TBusPosting p{"B0001", "", "110", "00", bus, "2015-02-01", "2015-02-28", "001", "010", "110", "bench", 1000};
        timer.restart();
        const TBusOutcome r = BusPosting::save(key, QStringLiteral("입력"), p, {});
        save.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A refused save is reported and left out of the count, but its time remains among the
        // samples.
        if (r.ok())
            ++saved;
        else
            std::fprintf(stderr, "save refused: %s\n", qPrintable(r.message));
    }
    const double b = Bench::median(bare), s = Bench::median(save);
    // The first figure is the seeded number, 200,000, and does not include the postings added by
    // the runs.
    std::printf("postings: %d, saved in the runs: %d\n", kBuses * kPerBus, saved);
    std::printf("position query bare (baseline): %8.3f ms (median of %d)\n", b, runs);
    std::printf("posting save with the test:     %8.3f ms (median of %d)\n", s, runs);
    Bench::ratio("bus_posting_save", Bench::slower(s, b));
    TDataMD::Disconnect();
    return 0;
}
