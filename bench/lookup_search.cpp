// Search as you type in the client look-up over 50,000 and 500,000 clients: the time from a
// keystroke to the refilled list (the pause in typing left out), against the same query run
// bare (prepare, bind, read every row) in the same run. Goals: under 10 ms at 50,000 and
// under 50 ms at 500,000. The ratio printed last is the keystroke / bare query at 50,000.
//
//   bench_lookup_search [runs] [large size, 0 for none]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRclcdP.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kClients = 50000;

void typeChar(QWidget *w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;
    const int large = argc > 2 ? atoi(argv[2]) : 500000; // 0: the 50,000 only

    if (!start.openDatabase())
        return 1;

    // Names from a few syllables, so that a two-syllable text matches a few hundred rows.
    const QStringList syll = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
                              "한", "빛", "누", "리", "온", "솔"};
    auto addClients = [&](int from, int to) {
        runWrite([&](TWriteTx &tx) {
            for (int i = from; i < to; ++i) {
                const QString name = syll[i % 20] + syll[(i / 20) % 20] + syll[(i / 400) % 20] + QStringLiteral("상사") +
                                     QString::number(i);
                tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_saup)"),
                        {{":p_ad_clcd", QStringLiteral("%1%2").arg(QChar(u"ABCD"[i % 4])).arg(i, 6, 10, QLatin1Char('0'))},
                         {":p_ad_clnm", name},
                         {":p_ad_saup", QStringLiteral("123-45-%1").arg(i, 5, 10, QLatin1Char('0'))}});
            }
        });
    };

    // One size: the bare query's time, a keystroke's time (to the refilled list, the pause
    // in typing left out), and the first search after a write (the names read again).
    struct Result {
        double bare = 0, key = 0, reload = 0;
        int rows = 0;
    };
    const QString typed = QStringLiteral("한빛");
    auto measure = [&](int clients) {
        std::vector<double> bare, lookup, reload;
        Result res;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clcd, ad_clnm, ad_saup FROM client WHERE COALESCE(ad_stat, '') <> '*' "
                                                  "AND UPPER(ad_clnm) LIKE :p_ad_clnm ORDER BY ad_clnm"),
                                   {{":p_ad_clnm", QStringLiteral("%") + typed + QStringLiteral("%")}});
            int n = 0;
            while (Db::next(q)) {
                for (int f = 0; f < 3; ++f)
                    q.value(f);
                ++n;
            }
            bare.push_back(double(timer.nsecsElapsed()) / 1e6);

            TSRclcdF popup;
            popup.show();
            if (run == 0) { // the names of the client table change: the first search reads them again
                Db::exec(QStringLiteral("UPDATE client SET ad_saup = ad_saup WHERE ad_clcd = 'A000000'"));
                timer.restart();
                typeChar(popup.searchBox(), typed.at(0));
                popup.grid();
                reload.push_back(double(timer.nsecsElapsed()) / 1e6);
            } else {
                typeChar(popup.searchBox(), typed.at(0)); // the first keystroke: the wide list
                popup.grid();
            }
            timer.restart();
            typeChar(popup.searchBox(), typed.at(1)); // the measured keystroke
            res.rows = popup.grid()->recordCount();
            lookup.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (res.rows != n)
                std::fprintf(stderr, "row counts differ: %d / %d\n", res.rows, n);
        }
        res.bare = Bench::median(bare);
        res.key = Bench::median(lookup);
        res.reload = Bench::median(reload);
        std::printf("clients: %d, rows listed for \"%s\": %d\n", clients, qPrintable(typed), res.rows);
        std::printf("  bare query (baseline):      %8.2f ms (median of %d)\n", res.bare, runs);
        std::printf("  keystroke to refilled list: %8.2f ms (median of %d)\n", res.key, runs);
        std::printf("  first search after a write: %8.2f ms (the names read again)\n", res.reload);
        return res;
    };

    addClients(0, kClients);
    const Result small = measure(kClients);
    std::printf("  goal under 10 ms: %s\n", small.key < 10 ? "met" : "MISSED");
    if (large > kClients) {
        addClients(kClients, large);
        const Result big = measure(large);
        std::printf("  goal under 50 ms: %s\n", big.key < 50 ? "met" : "MISSED");
    }
    TDataMD::Disconnect();
    Bench::ratio("lookup_search", Bench::slower(small.key, small.bare));
    return 0;
}
