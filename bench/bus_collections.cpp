// The contract list of the collection screen over 20,000 contracts with 10 billing lines
// and 10 collections each: the time from "조회" to the filled list, against the same SQL run
// bare (prepare, bind, read every row) in the same run.
//
//   bench_bus_collections [runs]

#include "BenchSupport.h"

#include "bus/BS455P.h"
#include "bus/BusCollection.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kContracts = 20000;
// Used for both child tables, so billing lines and collections come to 200,000 rows each.
constexpr int kPerContract = 10;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;

    const bool filled = runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kContracts; ++c) {
            // 1,000 contracts a year: twelve months of up to 84 serials.
            const int k = c % 1000;
            // Contract 12345 has k = 345 and becomes year 2012, month 10, serial 029. Remainder
            // and quotient of k by 12 together identify k, so no key occurs twice.
            const QString year = QString::number(2000 + c / 1000);
            const QString mnth = QStringLiteral("%1").arg(k % 12 + 1, 2, 10, QLatin1Char('0'));
            const QString ilno = QStringLiteral("%1").arg(k / 12 + 1, 3, 10, QLatin1Char('0'));
            // The three key binds are shared by the contract and its child rows. Each insert works
            // on a copy with its own extra value, so key itself must stay unchanged.
            const TBinds key = {{":p_y", year}, {":p_m", mnth}, {":p_i", ilno}};
            TBinds b = key;
            b.push_back({":p_d", QStringLiteral("계약 %1").arg(c)});
            tx.exec(QStringLiteral("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_clcd, bs_desc, bs_amnt, bs_amvt) "
                                   "VALUES (:p_y, :p_m, :p_i, 'A0001', :p_d, 1000000, 100000)"),
                    b);
            // One set of binds serves both inserts below, so a billing line and a collection with
            // the same n carry the same number, 001 to 010.
            for (int n = 1; n <= kPerContract; ++n) {
                TBinds l = key;
                l.push_back({":p_n", QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))});
                tx.exec(QStringLiteral("INSERT INTO bs120t (bs_year, bs_mnth, bs_ilno, bs_cgno, bs_amnt, bs_amvt) "
                                       "VALUES (:p_y, :p_m, :p_i, :p_n, 100000, 10000)"),
                        l);
                // Ten billing lines add up to the contract's 1,000,000 and 100,000, while ten
                // collections reach 900,000 and 90,000, leaving a tenth of each contract
                // uncollected.
                tx.exec(QStringLiteral("INSERT INTO bs130t (bs_year, bs_mnth, bs_ilno, bs_sgno, bs_sgil, bs_amnt, bs_amvt) "
                                       "VALUES (:p_y, :p_m, :p_i, :p_n, '001', 90000, 9000)"),
                        l);
            }
        }
    }, false);
    if (!filled) {
        std::fprintf(stderr, "filling the tables failed\n");
        return 1;
    }

    std::vector<double> bare, screen;
    int rows = 0;
    // Built once, outside the timers, and refilled in each run.
    TBS455F form;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        TBinds binds;
        // Fills binds as well as returning the text, so the two belong together and this call must
        // come before exec. Building the statement counts toward the baseline.
        const QString sql = BusCollection::contractsSql({}, {}, {}, {}, &binds);
        QSqlQuery q = Db::exec(sql, binds);
        // Reading to the end makes the fetches part of the time, and the returned count is what
        // the grid's row count is held against.
        const int n = Bench::readAll(q);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        // Restarting the clock keeps the bare query out of the screen's sample.
        timer.restart();
        form.ShowContracts();
        screen.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = form.View1->rowCount();
        // A difference is reported on stderr, but the runs go on and both samples are kept.
        if (rows != n)
            std::fprintf(stderr, "row counts differ: %d / %d\n", rows, n);
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("contracts: %d, lines and collections: %d each, rows listed: %d\n", kContracts, kContracts * kPerContract, rows);
    std::printf("bare query (baseline): %8.2f ms (median of %d)\n", b, runs);
    std::printf("collection screen list: %8.2f ms (median of %d)\n", s, runs);
    // The screen's median goes first and the baseline second, the same order as in the other
    // benchmarks.
    Bench::ratio("bus_collection_contracts", Bench::slower(s, b));
    TDataMD::Disconnect();
    return 0;
}
