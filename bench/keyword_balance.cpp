// Keyword account balances of one advertiser with ten media companies over five years (a
// billing with its charge, a settlement and a deposit per company and month, 1,800 rows a
// table): the balance screen's period view of the five years, its rows read once with their
// names and every level added up and shown, against the advertiser's KEYWORD_GJMT2 rows
// read bare in the same run.
//
//   bench_keyword_balance [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/keyword/ON275P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        for (int m = 0; m < 10; ++m) {
            const QString mscd = QStringLiteral("M%1").arg(m, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_ad_clcd, '매체사')"), {{":p_ad_clcd", mscd}});
            tx.exec(QStringLiteral("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm) VALUES (:p_in_mscd, 'G1', 'A0001', '계정')"),
                    {{":p_in_mscd", mscd}});
        }
        for (int month = 0; month < 60; ++month) {
            const QString yymm = QDate(2021, 1, 1).addMonths(month).toString(QStringLiteral("yyyyMM"));
            for (int m = 0; m < 10; ++m) {
                const QString mscd = QStringLiteral("M%1").arg(m, 4, 10, QLatin1Char('0'));
                const QString ilno = QStringLiteral("%1").arg(m + 1, 3, 10, QLatin1Char('0'));
                const TBinds b{{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_mscd", mscd}};
                tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_cgmt, in_cgvt, in_wjmt, in_hnmt) "
                                       "VALUES (:p_in_yymm, :p_in_ilno, 'A0001', :p_in_mscd, 'G1', 1000, 100, 200, 0)"),
                        b);
                tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_wjmt, in_wjvt, in_sumt, in_dhmt, "
                                       "in_cgst) VALUES (:p_in_yymm, :p_in_ilno, 'A0001', :p_in_mscd, 'G1', 400, 40, 40, 10, '2')"),
                        b);
                tx.exec(QStringLiteral("INSERT INTO me630t (in_yymm, in_ilno, in_clcd, in_mscd, in_inmt) "
                                       "VALUES (:p_in_yymm, :p_in_ilno, 'A0001', :p_in_mscd, 550)"),
                        {{":p_in_yymm", yymm}, {":p_in_ilno", QStringLiteral("0") + ilno}, {":p_in_mscd", mscd}});
            }
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    fill();
    PublicVar().SessionSabn = QStringLiteral("S0001");

    TON275F screen;
    screen.ac_clcd->setText(QStringLiteral("A0001"));
    screen.CB2->setChecked(true);
    Bench::setPeriod(screen, QStringLiteral("2021"), QStringLiteral("01"), QStringLiteral("2025"), QStringLiteral("12"));
    const QString bareSql = QStringLiteral("SELECT * FROM keyword_gjmt2 WHERE clcd = :p_clcd");
    int bareRows = 0;
    const auto [b, s] = Bench::timePair(
        runs, [&] { bareRows = Bench::readAll(Db::exec(bareSql, {{":p_clcd", QStringLiteral("A0001")}})); },
        [&] { screen.searchBTNClick(); });
    // Advertiser: brought forward, 60 months, total; each media company the same.
    if (screen.View2->rowCount() != 11 * 62) {
        std::fprintf(stderr, "shown %d rows, expected %d\n", screen.View2->rowCount(), 11 * 62);
        return 1;
    }
    std::printf("view rows %d, balance rows %d\n", bareRows, screen.View2->rowCount());
    std::printf("bare KEYWORD_GJMT2 select median %.1f ms, balance screen median %.1f ms\n", b, s);
    Bench::ratio("keyword_balance", Bench::slower(s, b));
    return 0;
}
