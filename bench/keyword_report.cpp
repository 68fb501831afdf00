// A year of 200,000 keyword rows (100,000 billing and charge rows, 100,000 settlement rows of
// 40 persons in 8 teams): the report by division, team and person, all eight levels added up
// and shown, against one fetch of its detail rows (the same filter and joins), and that
// fetch against a fetch of the base rows of ME610T and ME620T.
//
//   bench_keyword_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON291P.h"
#include "online/reports/KeywordReport.h"
#include "online/reports/ON291P.h"

#include <QComboBox>

namespace {

constexpr int kRowsPerTable = 100000;

void fill()
{
    runWrite([](TWriteTx &tx) {
        for (int p = 0; p < 40; ++p)
            tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_s, '담당', :p_b, :p_t)"),
                    {{":p_s", QStringLiteral("S%1").arg(p, 4, 10, QLatin1Char('0'))}, {":p_b", QStringLiteral("B%1").arg(p % 8 / 4)},
                     {":p_t", QStringLiteral("T%1").arg(p % 8)}});
        for (int i = 0; i < kRowsPerTable; ++i) {
            const QString yymm = QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
            // A month holds about 4,200 rows a table, more than three digits number: the serial
            // is written in base 36 to keep the key unique within its three characters.
            const QString ilno = QStringLiteral("%1").arg(i / 12, 3, 36, QLatin1Char('0')).toUpper();
            const int p = i % 40;
            const TBinds b{{":p_y", yymm}, {":p_i", ilno}, {":p_s", QStringLiteral("S%1").arg(p, 4, 10, QLatin1Char('0'))},
                           {":p_b", QStringLiteral("B%1").arg(p % 8 / 4)}, {":p_t", QStringLiteral("T%1").arg(p % 8)}};
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                                   "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgst) VALUES (:p_y, :p_i, 'A0001', 'M0001', :p_b, :p_t, :p_s, "
                                   "'A', '키워드', 1000, 100, 0, 0, '2')"),
                    b);
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_mscd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                                   "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt) VALUES (:p_y, :p_i, 'A0001', 'M0001', :p_b, "
                                   ":p_t, :p_s, 'A', '정산', 700, 70, 70, 7, 10, 1)"),
                    b);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    fill();
    PublicVar().SessionSabn = QStringLiteral("S0001");
    TON291F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    BannerReport::TFilter f;
    f.start = QStringLiteral("202601");
    f.end = QStringLiteral("202612");
    TBinds binds;
    const QString sql = LevelReport::detailSql(KeywordReport::query(KeywordReport::member(QStringLiteral("TON291F")), f), &binds);
    const bool ok = Bench::levelReportRatios(
        "keyword_report", runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM me610t"), QStringLiteral("SELECT * FROM me620t")});
    if (!ok || screen.View1->rowCount() <= 2 * kRowsPerTable)
        return 1;
    return 0;
}
