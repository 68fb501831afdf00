// A year of online receivables for every advertiser: 20,000 banner billing lines (4,000
// projects of five), 50,000 keyword rows (40,000 billing and charge rows, 10,000 settlement
// rows) and 5,000 viral projects with two billing lines each. The receivables screen's
// search (the three media, the subtotals and the grid) against the three source selects
// run bare (prepare, bind, read every row) in the same run.
//
//   bench_online_receivables [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/reports/ON2918P.h"

#include <QComboBox>

namespace {

constexpr int kClients = 200;
constexpr int kBannerProjects = 4000;
constexpr int kBannerLines = 5;
constexpr int kKeywordRows = 40000;
constexpr int kSettlementRows = 10000;
constexpr int kViralProjects = 5000;

// The index wraps at 200, so callers may pass any multiple: client(200) is A0000 again.
QString client(int i) { return QStringLiteral("A%1").arg(i % kClients, 4, 10, QLatin1Char('0')); }
// Index 0 gives 202601, 11 gives 202612 and 12 starts over. serial takes i / 12, the part the
// month drops, so month and serial together identify i. For the largest keyword index, 39999, that
// is 202604 with 2kl.
QString month(int i) { return QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')); }
// Serials of three characters in base 36, so that a month holds more than 999 rows.
QString serial(int i, int width) { return QString::number(i / 12, 36).rightJustified(width, QLatin1Char('0')); }

void fill()
{
    runWrite([](TWriteTx &tx) {
        for (int c = 0; c < kClients; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_ad_clcd, :p_ad_clnm)"),
                    {{":p_ad_clcd", client(c)}, {":p_ad_clnm", QStringLiteral("광고주%1").arg(c)}});
        for (int p = 0; p < kBannerProjects; ++p) {
            // The project number is the month followed by the serial, so project 13 is 202602001.
            // The bare select takes its period from the first six characters and depends on this
            // layout.
            const QString prno = month(p) + serial(p, 3);
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_desc) VALUES (:p_in_prno, :p_in_clcd, '배너')"),
                    {{":p_in_prno", prno}, {":p_in_clcd", client(p)}});
            for (int l = 1; l <= kBannerLines; ++l)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_cgst) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '00', 1000, 100, :p_in_cgst)"),
                        {{":p_in_prno", prno}, {":p_in_ilno", QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'))},
                         {":p_in_cgst", l % 2 ? QVariant(QStringLiteral("*")) : QVariant()}});
        }
        // Stepping the client by 7 reaches all 200 advertisers. Every third row gets status 1 and
        // the others 2.
        for (int k = 0; k < kKeywordRows; ++k)
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_cgmt, in_cgvt, in_hnmt, in_cgst) "
                                   "VALUES (:p_in_yymm, :p_in_ilno, :p_in_clcd, 500, 50, 0, :p_in_cgst)"),
                    {{":p_in_yymm", month(k)}, {":p_in_ilno", serial(k, 3)}, {":p_in_clcd", client(k * 7)},
                     {":p_in_cgst", k % 3 ? QStringLiteral("2") : QStringLiteral("1")}});
        // All settlement rows have status 2, so the filters on in_cgst = '2' below keep every one
        // of them.
        for (int s = 0; s < kSettlementRows; ++s)
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_wjmt, in_wjvt, in_cgst) "
                                   "VALUES (:p_in_yymm, :p_in_ilno, :p_in_clcd, 300, 30, '2')"),
                    {{":p_in_yymm", month(s)}, {":p_in_ilno", serial(s, 3)}, {":p_in_clcd", client(s * 3)}});
        // The two billing lines add up to the project: twice 1000 is its 2000 and twice 100 its
        // 200. Only the first line carries the mark in in_ipst.
        for (int v = 0; v < kViralProjects; ++v) {
            const QString yymm = month(v), ilno = serial(v, 3);
            tx.exec(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_clcd, in_amnt, in_vamt, in_amtt, in_desc) "
                                   "VALUES (:p_in_yymm, :p_in_ilno, :p_in_clcd, 2000, 200, 2200, '바이럴')"),
                    {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_clcd", client(v * 11)}});
            for (int l = 1; l <= 2; ++l)
                tx.exec(QStringLiteral("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_cgmt, in_cgvt, in_ipst) "
                                       "VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, 1000, 100, :p_in_ipst)"),
                        {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}, {":p_in_lino", QStringLiteral("00%1").arg(l)},
                         {":p_in_ipst", l == 1 ? QVariant(QStringLiteral("*")) : QVariant()}});
        }
    });
}

// Both ends are included. The months are six-digit text, so comparing them as strings gives
// calendar order. These limits must match the period set on the screen in main.
const TBinds kYear{{":p_st", QStringLiteral("202601")}, {":p_en", QStringLiteral("202612")}};

// The rows each medium reads, without grouping, union or subtotals.
int bareSources()
{
    // Each project returns its five lines, 20,000 rows in all. The left join would still return
    // one row for a project without lines.
    int n = Bench::readAll(Db::exec(QStringLiteral("SELECT p.in_prno, p.in_clcd, l.in_cgmt, l.in_cgvt, l.in_cgst FROM me510t p "
                                                   "LEFT JOIN me530t l ON l.in_prno = p.in_prno AND l.in_dtno = '00' "
                                                   "WHERE SUBSTRING(p.in_prno FROM 1 FOR 6) BETWEEN :p_st AND :p_en"),
                                    kYear));
    // The keyword medium needs two selects, this one for 40,000 rows and the next for 10,000
    // settlements.
    n += Bench::readAll(Db::exec(QStringLiteral("SELECT in_yymm, in_clcd, in_cgmt, in_cgvt, in_hnmt, in_cgst FROM me610t "
                                                "WHERE in_yymm BETWEEN :p_st AND :p_en"),
                                 kYear));
    n += Bench::readAll(Db::exec(QStringLiteral("SELECT in_yymm, in_clcd, in_wjmt, in_wjvt FROM me620t "
                                                "WHERE in_cgst = '2' AND in_yymm BETWEEN :p_st AND :p_en"),
                                 kYear));
    // 5,000 projects with two lines each give 10,000 rows, which brings the total of the four
    // selects to 80,000.
    n += Bench::readAll(Db::exec(QStringLiteral("SELECT p.in_yymm, p.in_ilno, p.in_clcd, p.in_amnt, p.in_vamt, p.in_amtt, "
                                                "b.in_cgmt, b.in_cgvt, b.in_ipst, b.in_sbno FROM me651t p "
                                                "LEFT JOIN me653t b ON b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno "
                                                "WHERE p.in_yymm BETWEEN :p_st AND :p_en"),
                                 kYear));
    return n;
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

    TON2918F screen;
    Bench::setPeriod(screen, QStringLiteral("2026"), QStringLiteral("01"), QStringLiteral("2026"), QStringLiteral("12"));
    int sourceRows = 0;
    const auto [b, s] = Bench::timePair(runs, [&] { sourceRows = bareSources(); }, [&] { screen.searchBTNClick(); });
    // Every banner and viral project, one keyword row per advertiser and month, and one
    // subtotal per advertiser.
    const int keywordMonths = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT in_yymm, in_clcd FROM me610t UNION "
                                                        "SELECT in_yymm, in_clcd FROM me620t WHERE in_cgst = '2')")).toInt();
    // With the present constants this is 4,000 + 5,000 + 600 + 200 = 9,800. Counting a subtotal
    // for each client relies on every advertiser having data, which the banner projects alone
    // already provide.
    const int expected = kBannerProjects + kViralProjects + keywordMonths + kClients;
    // A wrong row count ends the program with 1 before any ratio is printed, so a time for an
    // incomplete report is never given out as a result.
    if (screen.View1->rowCount() != expected) {
        std::fprintf(stderr, "shown %d rows, expected %d\n", screen.View1->rowCount(), expected);
        return 1;
    }
    std::printf("source rows %d, report rows %d\n", sourceRows, screen.View1->rowCount());
    std::printf("bare sources median %.1f ms, receivables report median %.1f ms\n", b, s);
    Bench::ratio("online_receivables", Bench::slower(s, b));
    return 0;
}
