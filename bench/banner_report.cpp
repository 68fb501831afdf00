// A year of banner money, 200,000 view rows (10,000 projects of 10 lines, each a billing
// row and a purchase row): the advertiser report's search, its level rows added up and all
// shown in the grid, against one fetch of its detail rows (the same filter and joins), and
// that fetch against a fetch of the 200,000 base rows of ME530T, in the same run.
//
//   bench_banner_report [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/BannerReport.h"
#include "online/ON282P.h"

#include <QComboBox>

namespace {

constexpr int kProjects = 10000;
constexpr int kLines = 10;

void fill()
{
    runWrite([](TWriteTx &tx) {
        for (int c = 0; c < 50; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_ad_clcd, :p_ad_clnm)"),
                    {{":p_ad_clcd", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_ad_clnm", QStringLiteral("광고주%1").arg(c)}});
        for (int t = 0; t < 6; ++t)
            tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_pe_bncd, :p_pe_tmcd, '온라인팀')"),
                    {{":p_pe_bncd", QStringLiteral("B%1").arg(t / 3)}, {":p_pe_tmcd", QStringLiteral("T%1").arg(t)}});
        for (int p = 0; p < kProjects; ++p) {
            const int month = p % 12 + 1;
            const QString prno = QStringLiteral("2026%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(p / 12 % 1000, 3, 10, QLatin1Char('0'));
            const QString yymm = prno.left(6);
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_aesb, in_aetm, in_aebn) VALUES (:p_in_prno, :p_in_clcd, 'S0001', :p_t, :p_b)"),
                    {{":p_in_prno", prno}, {":p_in_clcd", QStringLiteral("A%1").arg(p % 50, 4, 10, QLatin1Char('0'))},
                     {":p_t", QStringLiteral("T%1").arg(p % 6)}, {":p_b", QStringLiteral("B%1").arg(p % 6 / 3)}});
            const QString cgdt = yymm.left(4) + QLatin1Char('-') + yymm.mid(4) + QStringLiteral("-15");
            for (int l = 1; l <= kLines; ++l) {
                const QString ilno = QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'));
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_kubn, in_cgcd, in_cgmt, in_cgvt, in_wjmt, in_wjvt, "
                                       "in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '00', 'A', 'A0001', 1000, 100, 0, 0, 0, 0, 0, 0, :p_in_cgdt, '*')"),
                        {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_cgdt", cgdt}});
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_kubn, in_mscd, in_cgmt, in_cgvt, in_wjmt, in_wjvt, "
                                       "in_sumt, in_suvt, in_dhmt, in_dhvt, in_jist) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '01', 'A', 'M0001', 0, 0, 700, 70, 50, 5, 10, 1, '*')"),
                        {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
            }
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
    const int viewRows = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM banner_ad2")).toInt();

    const BannerReport::TMember &m = BannerReport::member(QStringLiteral("TON282F"));
    BannerReport::TFilter f;
    f.start = QStringLiteral("2026-01-01");
    f.end = QStringLiteral("2026-12-31");
    TBinds binds;
    const QString sql = LevelReport::detailSql(BannerReport::query(m, f), &binds);

    TON282F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    std::printf("view rows %d\n", viewRows);
    const bool ok = Bench::levelReportRatios(
        "banner_report", runs,
        [&] {
            screen.searchBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, QStringLiteral("SELECT * FROM me530t"));
    if (!ok || screen.View1->rowCount() < viewRows)
        return 1;
    return 0;
}
