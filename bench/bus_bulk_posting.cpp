// Bulk posting of a 3,000-bus company at two positions through the screen's save (6,000
// postings, each numbered inside the transaction), against the same 6,000 inserts run bare
// in one transaction, in the same run.
//
//   bench_bus_bulk_posting [runs]

#include "bench/BenchSupport.h"
#include "bus/BS460P.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kBuses = 3000;
// Turns the zero-based index into a four-digit number: 0 gives 0001 and 2999 gives 3000. The zero
// padding makes text order the same as numeric order.
QString busNo(int b) { return QStringLiteral("%1").arg(b + 1, 4, 10, QLatin1Char('0')); }
} // namespace

int main(int argc, char **argv)
{
    // Must happen before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number makes atoi return 0, which is raised to 1, so the medians have at
    // least one sample.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Answers with true in code, so that no message waits for a person during a run.
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });
    // The directory and the database file in it are removed when this object is destroyed at the
    // end of main.
    QTemporaryDir dir;
    if (!Bench::openNewDatabase(dir.path() + QStringLiteral("/bench.fdb")))
        return 1;
    const bool filled = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_desc) VALUES ('2015', '01', '001', 'bench')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_kubn) VALUES ('B0001', 'company', 'B')"));
        for (const char *p : {"100", "110", "120"})
            tx.exec(QStringLiteral("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', :p_c, 'position')"), {{":p_c", QString::fromLatin1(p)}});
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bsku) VALUES ('B0001', ?, '01', ?, 'city')"));
        // The buses are spread over 40 route numbers, 100 to 139, with 75 buses each; b = 41
        // becomes bus 0042 on route 101.
        for (int b = 0; b < kBuses; ++b) {
            q.addBindValue(QString::number(100 + b % 40));
            q.addBindValue(busNo(b));
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
    });
    if (!filled)
        return 1;
    // The slots carry the key of the seeded bs110t row (2015, 01, 001) and the code and name of
    // client B0001. They are filled before the first TBS460F is created.
    PublicVar().CodeRet[1] = QStringLiteral("2015");
    PublicVar().CodeRet[2] = QStringLiteral("01");
    PublicVar().CodeRet[3] = QStringLiteral("001");
    PublicVar().CodeRet[4] = QStringLiteral("B0001");
    PublicVar().CodeRet[5] = QStringLiteral("company");

    std::vector<double> bare, ours;
    int written = 0;
    for (int run = 0; run < runs; ++run) {
        // Both sides start from an empty posting table, and the deletes stay outside the timers.
        Db::exec(QStringLiteral("DELETE FROM bs210t"));
        bare.push_back(Bench::msOf([&] {
            runWrite([&](TWriteTx &) {
                // Preparing the statement inside the timed part charges it to the baseline.
                QSqlQuery q(Db::conn());
                q.prepare(QStringLiteral("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_stdt, bs_endt, "
                                         "bs_area, bs_work, bs_posi, bs_adve, bs_bsku, bs_amnt) VALUES ('B0001', '201501001', ?, ?, '01', ?, "
                                         "'2015-02-01', '2015-02-28', 'A01', '001', ?, 'bench', 'city', 1000)"));
                // The serial runs on across buses and positions: bus index b takes 2b + 1 and 2b +
                // 2, so the last bus gets 5999 and 6000, which still fit in four digits.
                int n = 0;
                for (int b = 0; b < kBuses; ++b)
                    for (const char *p : {"110", "120"}) {
                        q.addBindValue(QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')));
                        q.addBindValue(QString::number(100 + b % 40));
                        q.addBindValue(busNo(b));
                        q.addBindValue(QString::fromLatin1(p));
                        if (!q.exec())
                            throw TDbError(Db::errorText(q));
                    }
            });
        }));
        Db::exec(QStringLiteral("DELETE FROM bs210t"));
        // A new form for each run, so no entries are left from the run before. Building it,
        // searching and filling the grid are not timed.
        TBS460F f;
        f.searchBtnClick();
        // Starts at 1, leaving row 0 untouched. Two amounts per row match the two inserts per bus
        // in the baseline, with the same 1000.
        for (int rec = 1; rec < f.View1->rowCount(); ++rec) {
            f.View1->setValue(rec, f.positionColumn(1), 1000.0);
            f.View1->setValue(rec, f.positionColumn(2), 1000.0);
        }
        // The same period, area and work code as the literals in the bare insert, so both sides
        // write comparable rows.
        f.ac_gstdt->setText(QStringLiteral("2015-02-01"));
        f.ac_gendt->setText(QStringLiteral("2015-02-28"));
        f.ac_area->setText(QStringLiteral("A01"));
        f.ac_work->setText(QStringLiteral("001"));
        ours.push_back(Bench::msOf([&] { f.REC_save(); }));
        // Counted after the clock has stopped, and overwritten in each run, so the printed figure
        // belongs to the last one. Two positions for 3,000 buses make 6,000; the number is shown
        // but not compared.
        written = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM bs210t")).toInt();
    }
    const double b = Bench::median(bare), o = Bench::median(ours);
    std::printf("buses %d, postings written by the save %d\n", kBuses, written);
    std::printf("6,000 inserts bare (baseline): %8.2f ms (median of %d)\n", b, runs);
    std::printf("TBS460F::REC_save:             %8.2f ms (median of %d)\n", o, runs);
    // Comes before main returns, because the temporary directory holding the database file is
    // deleted then.
    TDataMD::Disconnect();
    // A baseline of 0 would divide by zero, so 0.0 is passed instead. A save of 300 ms over 200 ms
    // bare gives 1.5.
    Bench::ratio("bus_bulk_posting", b > 0 ? o / b : 0.0);
    return 0;
}
