// Checking and applying a 5,000-row keyword settlement sheet (the row look-up of account,
// re-agency and product per row, the amounts, the numbering and the inserts, one run per
// applied month as the three-digit serial allows 999 rows a month) against the same inserts
// run bare with their values known beforehand. The last line is the ratio.
//
//   bench_keyword_settlement_upload [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "master/upload/ExcelUpload.h"
#include "online/keyword/KeywordUpload.h"

#include <cstdio>

namespace {

constexpr int kRows = 5000;
// 5000 rows at 999 a month make six sheets, five full ones (4995 rows) and a last one of 5. The
// sheet index also becomes the month, so kRows must fit in twelve sheets.
constexpr int kPerMonth = 999;

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60001', '검색포털', 'B0001')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B0001', '누리미디어')"));
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B0002', '재대행사')"));
        tx.exec(QStringLiteral("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES ('60001', '0001', '검색', 15)"));
        // Account G7 belongs to client A0007: the G code is unpadded, the client code has four
        // digits, and the sheets and bare inserts rely on this pairing. Each client also gets a
        // me504t row under B0002 with rate 5, the values the bare inserts write into in_dhcd and
        // in_dhul.
        for (int a = 0; a < 500; ++a) {
            const QString clcd = QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, '광고주')"), {{":p_c", clcd}});
            tx.exec(QStringLiteral("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd) VALUES ('B0001', :p_g, :p_c)"),
                    {{":p_g", QStringLiteral("G%1").arg(a)}, {":p_c", clcd}});
            tx.exec(QStringLiteral("INSERT INTO me504t (in_mscd, in_ilno, in_clcd, in_mecd, in_sbcd, in_msku, in_youl) "
                                   "VALUES ('B0002', :p_i, :p_c, '60001', '0001', '1', 5)"),
                    {{":p_i", QStringLiteral("%1").arg(a + 1, 3, 10, QLatin1Char('0'))}, {":p_c", clcd}});
        }
    });
}

} // namespace

using namespace Bench;

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    // The bare inserts repeat both session values as constants, 'S0001' and '2026-01-05', so a
    // change here needs the same change there.
    PublicVar().SessionSabn = QStringLiteral("S0001");
    PublicVar().SessionLoginDate = QStringLiteral("2026-01-05");
    fill();

    // The sheet, cut into the months it is applied to.
    QList<TUploadSheet> sheets;
    for (int from = 0; from < kRows; from += kPerMonth) {
        QList<QStringList> rows = {{"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"}};
        // i keeps counting across the sheets, so accounts repeat every 500 rows while the amounts
        // keep rising. The second sheet starts at i = 999 with account G499 and amount 10999.
        for (int i = from; i < std::min(kRows, from + kPerMonth); ++i)
            rows << QStringList{QStringLiteral("G%1").arg(i % 500), QString::number(10000 + i), QString::number(1000 + i / 10), "S0001",
                                "0001", "O"};
        sheets << TUploadSheet::fromRows(rows);
    }

    std::vector<double> screen, bare;
    for (int run = 0; run < runs; ++run) {
        int written = 0;
        bool clean = true;
        screen.push_back(msOf([&] {
            // Each run takes a new year from 2030 on, so its months do not meet rows of an earlier
            // run. The bare side starts at 2050, which keeps the two ranges apart for up to 20
            // runs.
            for (int m = 0; m < sheets.size(); ++m) {
                KeywordUpload::THeader h{"60001", "B0001", "정산", QString::number(2030 + run), QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'))};
                // Once a check returns messages or an apply is not done, && skips the check and
                // apply of the remaining sheets, and the test after the timing ends the program.
                clean = clean && KeywordUpload::check(h, sheets[m]).isEmpty();
                int n = 0;
                clean = clean && KeywordUpload::apply(h, sheets[m], true, {}, &n).done();
                written += n;
            }
        }));
        if (!clean || written != kRows) {
            std::fprintf(stderr, "upload wrote %d rows (clean %d)\n", written, int(clean));
            return 1;
        }
        // Bare: the same rows with their values known, one transaction per month.
        bare.push_back(msOf([&] {
            for (int m = 0; m < sheets.size(); ++m) {
                const QString yymm = QString::number(2050 + run) + QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0'));
                runWrite([&](TWriteTx &tx) {
                    // Built once per month and run for each row. exec takes ten values in the
                    // order the parameters first appear; :p_in_clcd stands twice in the SQL, for
                    // in_clcd and in_cgcd, but has one place in the list.
                    TUploadStatement ins(QStringLiteral(
                        "INSERT INTO me620t (in_yymm, in_ilno, in_kubn, in_clcd, in_cgcd, in_brcd, in_mecd, in_sbcd, in_mscd, in_gjcd, "
                        "in_desc, in_dhcd, in_dhul, in_aebn, in_aetm, in_aesb, in_wjmt, in_wjvt, in_suul, in_sumt, in_suvt, in_dhmt, "
                        "in_dhvt, in_cgdt, in_wjdt, in_indt, in_wjst, in_jigb, in_chng, in_blku, in_seqn, in_bknm, in_bkno, in_bklm, "
                        "in_insb) VALUES (:p_in_yymm, :p_in_ilno, 'B', :p_in_clcd, :p_in_clcd, '010', '60001', '0001', 'B0001', "
                        ":p_in_gjcd, '정산', 'B0002', 5, '', '', 'S0001', :p_in_wjmt, :p_in_wjvt, 15, :p_in_sumt, :p_in_suvt, :p_in_dhmt, "
                        ":p_in_dhvt, '', '2030-01-31', '2026-01-05', '', '', 'O', 'A', '01', '', '', '', 'S0001')"));
                    for (int i = 0; i < sheets[m].count(); ++i) {
                        // Turns month and position back into the running number of the sheet row:
                        // m = 1, i = 0 gives 999, so g = 499 and wjmt = 10999. The factors 0.15
                        // and 0.05 below are the rates 15 and 5 stored by fill().
                        const int g = (m * kPerMonth + i) % 500;
                        const double wjmt = 10000 + m * kPerMonth + i;
                        ins.exec({yymm, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("A%1").arg(g, 4, 10, QLatin1Char('0')),
                                  QStringLiteral("G%1").arg(g), wjmt, 1000.0, wjmt * 0.15, 100.0, wjmt * 0.05, 10.0});
                    }
                });
            }
        }));
    }
    const double s = median(screen), b = median(bare);
    std::printf("check and apply of %d rows: %.1f ms, bare inserts %.1f ms\n", kRows, s, b);
    Bench::ratio("keyword_settlement_upload_5000", Bench::slower(s, b));
    return 0;
}
