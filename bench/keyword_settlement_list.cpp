// A month of 999 keyword settlement rows listed on the settlement screen (query, grid fill
// and the eleven footer sums) against the same select run bare (prepare, bind, read every
// row). The last line is the ratio.
//
//   bench_keyword_settlement_list [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/keyword/KeywordSettlement.h"
#include "online/keyword/ON271P.h"

#include <QComboBox>
#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

constexpr int kRows = 999;

// Writes January 2026 in one transaction. The rows before the loop supply the codes the settlement
// rows refer to: client A0001 for in_clcd and in_cgcd, client C0001 for in_dhcd, and me501t code
// '1' for in_kubn.
void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_bknm) VALUES ('C0001', '다시대행', '누리은행')"));
        tx.exec(QStringLiteral("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('3', '1', '정산')"));
        // Serials run from 001 to 999. in_dhmt 500 and in_dhvt 50 are the same in every row, and
        // the footer check in main relies on that: change them and its 550.0 must follow. in_cgst
        // is '2' on odd serials and a null string on even ones.
        for (int i = 1; i <= kRows; ++i)
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_brcd, in_cgcd, in_mecd, in_mscd, "
                                   "in_gjcd, in_desc, in_dhcd, in_dhul, in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhmt, "
                                   "in_dhvt, in_wjdt, in_cgst, in_chng, in_blku) VALUES ('202601', :p_in_ilno, '1', 'A0001', "
                                   "'001', 'A0001', '60001', 'B0001', 'G01', '정산', 'C0001', 5, :p_in_wjmt, :p_in_wjvt, 13, "
                                   "1300, 130, 500, 50, '2026-01-31', :p_in_cgst, 'O', 'A')"),
                    {{":p_in_ilno", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {":p_in_wjmt", 10000.0 + i},
                     {":p_in_wjvt", 1000.0},
                     {":p_in_cgst", i % 2 ? QStringLiteral("2") : QString()}});
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    PublicVar().SessionSabn = QStringLiteral("S0001");
    fill();

    TON271F screen;
    // The combo boxes and f.yymm below must both name the month that fill() wrote, or the two
    // sides would list different rows.
    screen.ac_bmyy->setCurrentText(QStringLiteral("2026"));
    screen.ac_bmmm->setCurrentText(QStringLiteral("01"));
    KeywordSettlement::TFilter f;
    f.yymm = QStringLiteral("202601");
    const QString sql = KeywordSettlement::listSql(f);
    const TBinds binds{{":p_in_yymm", f.yymm}};

    int rows = 0;
    double footer = 0;
    const auto [b, l] = timePair(runs, [&] { rows = readAll(Db::exec(sql, binds)); },
                                 [&] {
                                     // The footer is read inside the timed block, so the screen's
                                     // time covers the sum as well as the fill.
                                     screen.LoadGrid();
                                     footer = screen.View1->footerValue(screen.View1->columnIndex(QStringLiteral("DHTT"))).toDouble();
                                 });
    // The times count only if both sides saw the whole month. Each row adds 500 + 50, so the
    // footer must be 550 * 999 = 549450, which a double holds exactly.
    if (rows != kRows || screen.View1->rowCount() != kRows || footer != 550.0 * kRows) {
        std::fprintf(stderr, "rows %d/%d, footer %.0f\n", rows, screen.View1->rowCount(), footer);
        return 1;
    }
    std::printf("settlement month of %d rows: bare %.1f ms, screen %.1f ms\n", kRows, b, l);
    Bench::ratio("keyword_settlement_list", Bench::slower(l, b));
    return 0;
}
