// The pairing search of the request screen over a month of 999 keyword billing rows and
// 999 settlement rows (numbered by position, grouped into pairs) against a plain select of
// the same rows from both tables. The last line is the ratio.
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

    int rows = 0, pairs = 0;
    const auto [b, p] = timePair(runs, [&] { rows = readAll(Db::exec(plain, binds)); }, [&] { pairs = readAll(KeywordRequest::search620(s)); });
    if (rows != 2 * kRows || pairs != kRows) {
        std::fprintf(stderr, "rows %d, pairs %d\n", rows, pairs);
        return 1;
    }
    std::printf("pairing of %d billing and %d settlement rows: plain select %.1f ms, pairing %.1f ms\n", kRows, kRows, b, p);
    Bench::ratio("keyword_request_pairing", Bench::slower(p, b));
    return 0;
}
