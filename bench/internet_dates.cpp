// The internet screen's date panel on a month of 9,999 ticked records (all a four-digit
// serial allows in one month) against the same UPDATEs run bare in one transaction.
// Prints medians and the ratio.
//
//   bench_internet_dates [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "media/entry/ME240P.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

namespace {
constexpr int kRows = 9999;
}

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    PublicVar().SessionLevel = QStringLiteral("A");
    PublicVar().SessionLoginDate = QStringLiteral("2024-05-02");
    Bench::answerEveryBox();
    runWrite([](TWriteTx &tx) {
        for (int i = 1; i <= kRows; ++i)
            tx.exec(QStringLiteral("INSERT INTO me140t (it_yymm, it_ilno, it_amnt) VALUES ('202405', :p_ilno, 1000)"),
                    {{":p_ilno", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))}});
    });

    TME240F f;
    f.ac_year->setEditText(QStringLiteral("2024"));
    f.ac_mnth->setEditText(QStringLiteral("05"));
    f.DataSearch();
    f.View1->tickAll(true);
    QString date;
    // The panel's own work: ticks read, the question, one transaction, the search again.
    const auto [s, b] = Bench::timePair(
        runs, [&] { f.dateBTNClick(); },
        [&] {
            runWrite([&](TWriteTx &tx) {
                for (int i = 1; i <= kRows; ++i)
                    tx.exec(QStringLiteral("UPDATE me140t SET it_jidt = :p_it_jidt WHERE it_yymm = :p_it_yymm AND "
                                           "it_ilno = :p_it_ilno"),
                            {{":p_it_jidt", date},
                             {":p_it_yymm", QStringLiteral("202405")},
                             {":p_it_ilno", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))}});
            });
        },
        0,
        [&](int run, int side) {
            if (side == 0) {
                date = QStringLiteral("2024-05-%1").arg(10 + run);
                f.ac_kubn->setEditText(QStringLiteral("지급"));
                f.ac_ipdt->setText(date);
            } else {
                f.View1->tickAll(true);
            }
        });
    const int set = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me140t WHERE it_jidt IS NOT NULL")).toInt();
    std::printf("rows %d dated %d\n", kRows, set);
    std::printf("date panel %.1f ms, bare updates %.1f ms\n", s, b);
    Bench::ratio("internet_date_panel", Bench::slower(s, b));
    return set == kRows ? 0 : 1;
}
