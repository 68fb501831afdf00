// The pairing search of the request screen over a month of 999 keyword billing rows and
// 999 settlement rows (numbered by position, grouped into pairs) against a plain select of
// the same rows from both tables, and against that select with the names the screen shows
// (the twelve look-ups of a settlement row, two of a billing row) and every column of both
// tables: the plain select reads seven columns and names nothing, which is far less than
// the screen must show. The last line is the ratio against the named select.
//
//   bench_keyword_request_pairing [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "online/keyword/KeywordRequest.h"

#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

constexpr int kRows = 999;

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_bknm) VALUES ('B0001', '누리미디어', '누리은행')"));
        for (int i = 1; i <= kRows; ++i) {
            const QString ilno = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, "
                                   "in_cgmt, in_cgvt) VALUES ('202601', :p_in_ilno, 'A', '1', 'A0001', 'A0001', 'B0001', '청구', "
                                   ":p_in_cgmt, 100)"),
                    {{":p_in_ilno", ilno}, {":p_in_cgmt", 1000.0 + i}});
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_wjmt, "
                                   "in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_chng) VALUES ('202601', :p_in_ilno, '1', "
                                   "'A0001', 'A0001', 'B0001', '정산', :p_in_wjmt, 80, 130, 13, 0, 0, 'O')"),
                    {{":p_in_ilno", ilno}, {":p_in_wjmt", 800.0 + i}});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const TStartOf<QCoreApplication> start(argc, argv, 7);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    PublicVar().SessionSabn = QStringLiteral("S0001");
    fill();

    KeywordRequest::TSearch s;
    s.kind = KeywordRequest::TKind::Settlement;
    s.jg = true;
    s.year = QStringLiteral("2026");
    s.month = QStringLiteral("01");
    const QString plain = QStringLiteral(
        "SELECT a.in_yymm, a.in_ilno, a.in_clcd, a.in_cgcd, a.in_desc, a.in_cgmt, a.in_cgvt FROM me610t a WHERE a.in_yymm = :p_in_yymm "
        "UNION ALL SELECT b.in_yymm, b.in_ilno, b.in_clcd, b.in_cgcd, b.in_desc, b.in_wjmt, b.in_wjvt FROM me620t b "
        "WHERE b.in_yymm = :p_in_yymm2");
    const TBinds binds{{":p_in_yymm", QStringLiteral("202601")}, {":p_in_yymm2", QStringLiteral("202601")}};

    const QString named = QStringLiteral(
        "SELECT a.*, cl.ad_clnm, cg.ad_clnm FROM me610t a LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd "
        "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd WHERE a.in_yymm = :p_in_yymm");
    const QString namedSettlement = QStringLiteral(
        "SELECT a.*, k.in_cdnm, bl.in_cdnm, cl.ad_clnm, br.br_brnm, cg.ad_clnm, ms.ad_clnm, dh.ad_clnm, gj.in_clnm, sb.in_sbnm, "
        "me.mc_menm, pe.pe_name, tm.pe_tmnm FROM me620t a "
        "LEFT JOIN me501t k ON k.in_kubn = '3' AND k.in_code = a.in_kubn LEFT JOIN me501t bl ON bl.in_kubn = '4' AND bl.in_code = a.in_blku "
        "LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd LEFT JOIN brand br ON br.br_clcd = a.in_clcd AND br.br_brcd = a.in_brcd "
        "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
        "LEFT JOIN client dh ON dh.ad_clcd = a.in_dhcd LEFT JOIN me502t gj ON gj.in_mscd = a.in_mscd AND gj.in_gjcd = a.in_gjcd "
        "LEFT JOIN me503t sb ON sb.in_mecd = a.in_mecd AND sb.in_sbcd = a.in_sbcd LEFT JOIN me010t me ON me.mc_mecd = a.in_mecd "
        "LEFT JOIN pe101t pe ON pe.pe_sabn = a.in_aesb LEFT JOIN pe201t tm ON tm.pe_bncd = a.in_aebn AND tm.pe_tmcd = a.in_aetm "
        "WHERE a.in_yymm = :p_in_yymm");
    const TBinds month{{":p_in_yymm", QStringLiteral("202601")}};

    int rows = 0, pairs = 0, namedRows = 0;
    const auto [b, p] = timePair(runs, [&] { rows = readAll(Db::exec(plain, binds)); }, [&] { pairs = int(KeywordRequest::search620(s).records.size()); });
    std::vector<double> n;
    for (int run = 0; run < runs; ++run)
        n.push_back(Bench::msOf([&] { namedRows = readAll(Db::exec(named, month)) + readAll(Db::exec(namedSettlement, month)); }));
    const double nm = Bench::median(n);
    if (rows != 2 * kRows || pairs != kRows || namedRows != 2 * kRows) {
        std::fprintf(stderr, "rows %d, named rows %d, pairs %d\n", rows, namedRows, pairs);
        return 1;
    }
    std::printf("pairing of %d billing and %d settlement rows: plain select %.1f ms, named select %.1f ms, pairing %.1f ms\n", kRows,
                kRows, b, nm, p);
    Bench::ratio("keyword_request_pairing_plain", Bench::slower(p, b));
    Bench::ratio("keyword_request_pairing", Bench::slower(p, nm));
    return 0;
}
