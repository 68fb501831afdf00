// The fleet occupancy of a date over 60 transport companies, 12 positions, 5,000 buses and
// 200,000 postings: the screen's search (grouped queries, the table assembled in memory, the
// grid rebuilt) against the same grouped queries run bare (prepare, bind, read every row).
//
//   bench_bus_occupancy [runs]

#include "BenchSupport.h"

#include "bus/BS463P.h"
#include "bus/BusStatus.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

constexpr int kCompanies = 60;
constexpr int kPositions = 12;
constexpr int kBuses = 5000;
constexpr int kPostings = 200000;
// Equals day(180), in the middle of the seeded start dates, so postings lie before, across and
// after it.
const char *kDate = "2015-06-30";

// Day 0 is 2015-01-01. The year-month-day text sorts in calendar order, so dates stored as strings
// can be compared directly.
QString day(int d) { return QDate(2015, 1, 1).addDays(d).toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;

    // Keeps the columns that identify a bus, so that the postings can repeat them exactly.
    struct Bus {
        QString mscd, nsno, bs01, bsku;
    };
    std::vector<Bus> buses;
    // The fixed seed produces the same sequence, and so the same postings, each time the program
    // runs.
    QRandomGenerator rnd(60);
    const bool filled = runWrite([&](TWriteTx &tx) {
        // Positions 0 to 8 become 110 to 190, and 9 to 11 become 210 to 230; 200 is skipped. The
        // postings below compute their position with the same formula, so the two must change
        // together.
        for (int p = 0; p < kPositions; ++p)
            tx.exec(QStringLiteral("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', :p_c, :p_n)"),
                    {{":p_c", QString::number(110 + (p / 9) * 100 + (p % 9) * 10)}, {":p_n", QStringLiteral("위치 %1").arg(p)}});
        for (int c = 0; c < kCompanies; ++c) {
            const QString mscd = QStringLiteral("B%1").arg(c + 1, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_kubn) VALUES (:p_c, :p_n, 'B')"),
                    {{":p_c", mscd}, {":p_n", QStringLiteral("운수 %1").arg(c + 1)}});
        }
        for (int b = 0; b < kBuses; ++b) {
            // Dealing the buses out in turn gives the first 20 companies 84 each and the other 40
            // companies 83.
            const int c = b % kCompanies;
            // Every third company runs intercity buses beside its city buses.
            const bool inter = c % 3 == 0 && (b / kCompanies) % 2 == 0;
            // In company index 0, bus 0 is intercity, bus 60 a city bus and bus 120 intercity
            // again. Numbers run from 1000 to 5999, so each bus has its own.
            Bus bus{QStringLiteral("B%1").arg(c + 1, 4, 10, QLatin1Char('0')), QStringLiteral("R%1").arg(b % 40),
                    QString::number(1000 + b), inter ? QStringLiteral("고속버스") : QStringLiteral("시내버스")};
            tx.exec(QStringLiteral("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku) VALUES (:p_m, :p_n, '00', "
                                   ":p_b, :p_k)"),
                    {{":p_m", bus.mscd}, {":p_n", bus.nsno}, {":p_b", bus.bs01}, {":p_k", bus.bsku}});
            buses.push_back(bus);
        }
        for (int i = 0; i < kPostings; ++i) {
            // bounded leaves out its upper limit, so the index stays inside the vector, which
            // holds kBuses entries by now.
            const Bus &bus = buses[size_t(rnd.bounded(kBuses))];
            const int p = rnd.bounded(kPositions);
            // Drawn into a variable because the start and the end date both depend on it; the end
            // falls 10 to 69 days later.
            const int start = rnd.bounded(360);
            // The five-digit serial starts again after 100,000 postings, but the contract number
            // then changes its last part from 001 to 002. Posting 0 is 201501001/00000 and posting
            // 100,000 is 201505002/00000, so the pair stays unique.
            tx.exec(QStringLiteral("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_stdt, bs_endt, "
                                   "bs_posi, bs_bsku) VALUES (:p_m, :p_c, :p_i, :p_n, '00', :p_b, :p_s, :p_e, :p_p, :p_k)"),
                    {{":p_m", bus.mscd},
                     {":p_c", QStringLiteral("2015%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i / 100000 + 1, 3, 10, QLatin1Char('0'))},
                     {":p_i", QStringLiteral("%1").arg(i % 100000, 5, 10, QLatin1Char('0'))}, {":p_n", bus.nsno}, {":p_b", bus.bs01},
                     {":p_s", day(start)}, {":p_e", day(start + 10 + rnd.bounded(60))},
                     {":p_p", QString::number(110 + (p / 9) * 100 + (p % 9) * 10)}, {":p_k", bus.bsku}});
        }
    }, false);
    if (!filled) {
        std::fprintf(stderr, "filling the tables failed\n");
        return 1;
    }

    TBS463F form;
    form.ac_date->setText(QString::fromLatin1(kDate));
    // The order of the two callables decides which result is b and which is s; exchanging them
    // would turn the ratio upside down.
    const auto [b, s] = Bench::timePair(
        runs,
        [] {
            // The date is bound only where the statement has that placeholder; the others run with
            // no binds.
            for (const QString &sql : BusStatus::occupancySql())
                Bench::readAll(Db::exec(sql, sql.contains(QStringLiteral(":p_date")) ? TBinds{{":p_date", QString::fromLatin1(kDate)}}
                                                                                    : TBinds{}));
        },
        [&] { form.searchBTNClick(); });
    // The grid's size is read after the timed searches, so it describes the table left by the last
    // one.
    std::printf("companies: %d, positions: %d, buses: %d, postings: %d; grid %d rows x %d columns\n", kCompanies,
                kPositions, kBuses, kPostings, form.View1->rowCount(), form.View1->columnCount());
    std::printf("grouped queries bare (baseline): %8.2f ms (median of %d)\n", b, runs);
    std::printf("occupancy search:                %8.2f ms (median of %d)\n", s, runs);
    Bench::ratio("bus_occupancy", Bench::slower(s, b));
    return 0;
}
