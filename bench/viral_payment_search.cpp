// The viral payment screen's period search ("조회" of TON2923F with "대행처 있는것만":
// the query built from the filters, read into the project grid) over a year of 5,000
// projects with 20 payment lines each, against the same select run bare and read to the
// end. The last line is the ratio.
//
//   bench_viral_payment_search [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/viral/ON2923P.h"
#include "online/viral/ViralRecords.h"

#include <QComboBox>
#include <cstdio>

namespace {

constexpr int kProjects = 5000;
constexpr int kLines = 20;

QString no(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('6', '1', '블로그')"));
        // All projects share client A0001, so one client row is enough.
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        for (int p = 0; p < kProjects; ++p) {
            // Projects are dealt round the months: p = 0 is 202401/001, p = 12 is 202401/002 and p
            // = 4999 is 202408/417. The number stays within three digits, and month plus number is
            // unique.
            const QString yymm = QStringLiteral("2024%1").arg(p % 12 + 1, 2, 10, QLatin1Char('0'));
            const QString ilno = no(p / 12 + 1);
            tx.exec(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_amnt, in_desc) "
                                   "VALUES (:p_in_yymm, :p_in_ilno, '1', 'A0001', '001', 1000000, '바이럴')"),
                    {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}});
            // Odd lines carry B0001 in in_wjcd and even ones an empty string, so every project has
            // ten lines with a code. That is why the check in main() can expect all 5,000 projects
            // despite the filter.
            for (int l = 1; l <= kLines; ++l)
                tx.exec(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_amnt, in_wjcd, in_dhmt) "
                                       "VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, '키워드', 50000, :p_in_wjcd, 30000)"),
                        {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_lino", no(l)}, {":p_in_wjcd", l % 2 ? "B0001" : ""}});
        }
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
    PublicVar().SessionSabn = QStringLiteral("S0001");
    fill();

    TON2923F screen;
    // On a combo box that is not editable, setCurrentText changes nothing when no entry has that
    // text, so the lists must hold these years and months.
    screen.Search.fryy->setCurrentText(QStringLiteral("2024"));
    screen.Search.frmm->setCurrentText(QStringLiteral("01"));
    screen.Search.toyy->setCurrentText(QStringLiteral("2024"));
    screen.Search.tomm->setCurrentText(QStringLiteral("12"));
    // Only the period is set on the screen, so these three flags must match the filters it starts
    // with, or the two sides would run different queries.
    const QString sql = Viral::paymentProjectsSql(false, false, true);
    std::vector<double> searched, bare;
    for (int run = 0; run < runs; ++run) {
        searched.push_back(msOf([&] { screen.SearchBTNClick(); }));
        // The bounds repeat the period chosen on the screen. Reading to the end matters because
        // running a select does not by itself fetch all its rows, while the grid needs them.
        bare.push_back(msOf([&] { readAll(Db::exec(sql, {{":p_from", QStringLiteral("202401")}, {":p_to", QStringLiteral("202412")}})); }));
        if (screen.View2->rowCount() != kProjects) {
            std::fprintf(stderr, "listed %d projects, expected %d\n", screen.View2->rowCount(), kProjects);
            return 1;
        }
    }
    const double s = median(searched), b = median(bare);
    std::printf("period search over %d projects with %d lines each: %.1f ms, bare select %.1f ms\n", kProjects, kLines, s, b);
    Bench::ratio("viral_payment_search_5000x20", Bench::slower(s, b));
    return 0;
}
