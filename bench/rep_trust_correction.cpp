// The trust correction of 200 advertisers x 14 media companies x TV and radio (5,600
// figures over 11,200 rows) against the same SUM queries prepared once and run bare. A sheet
// takes at most 14 media companies: the header scan stops at position 20. Prints medians
// and the ratio.
//
//   bench_rep_trust_correction [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "media/broadcast/RepSheet.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kAdvertisers = 200;
constexpr int kCompanies = 14;

QString advertiser(int a) { return QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0')); }
QString company(int c) { return QStringLiteral("B%1").arg(c, 4, 10, QLatin1Char('0')); }

RepSheet::TSheet correctionSheet()
{
    RepSheet::TSheet s;
    s.headers = QStringList{"No", "구분", "광고주", "광고주명", "항목", "계"};
    for (int c = 0; c < kCompanies; ++c)
        s.headers << company(c);
    s.columns = int(s.headers.size());
    for (int a = 0; a < kAdvertisers; ++a) {
        QStringList head(s.columns, QStringLiteral("0"));
        head[1] = QStringLiteral("지상파");
        head[2] = advertiser(a);
        s.rows << head;
        for (const char *item : {"TV수수료", "RD수수료"}) {
            QStringList r(s.columns);
            r[4] = QString::fromUtf8(item);
            for (int c = 0; c < kCompanies; ++c)
                r[6 + c] = QString::number(300000 + (a + c) % 7); // a few won off the rows' sum
            s.rows << r;
        }
    }
    return s;
}

// The compare of every figure bare: the same SUM prepared once, no adjust.
void bareSums(const RepSheet::TSheet &s)
{
    runWrite([&s](TWriteTx &) {
        QSqlQuery q(Db::conn());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT COUNT(*), SUM(COALESCE(bm_susu, 0)) FROM me110t WHERE bm_yymm = '202405' "
                                 "AND bm_rscd = '1000' AND bm_clcd = :c AND bm_mscd = :m AND bm_mekb = :k "
                                 "AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_dmba, '') <> 'D'"));
        QString clcd;
        for (const QStringList &r : s.rows) {
            if (r[2].size() == 5) {
                clcd = r[2];
                continue;
            }
            for (int c = 0; c < kCompanies; ++c) {
                q.bindValue(":c", clcd);
                q.bindValue(":m", s.headers[6 + c]);
                q.bindValue(":k", r[4] == u"TV수수료" ? QStringLiteral("1") : QStringLiteral("2"));
                if (!q.exec() || !Db::next(q))
                    throw Db::failure(q.lastError());
                (void)q.value(1);
                q.finish();
            }
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    Bench::answerEveryBox();
    const auto yes = [](const QString &) { return true; };

    runWrite([](TWriteTx &tx) {
        Bench::addRepCompany(tx);
        for (int a = 0; a < kAdvertisers; ++a)
            tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, '광고주')", {{":p_c", advertiser(a)}});
        for (int c = 0; c < kCompanies; ++c)
            tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, '매체사')", {{":p_c", company(c)}});
        // Two rows per advertiser, company and kind for the correction's month.
        int n = 0;
        for (int a = 0; a < kAdvertisers; ++a)
            for (int c = 0; c < kCompanies; ++c)
                for (const char *kind : {"1", "2"})
                    for (double susu : {200000.0, 100000.0}) {
                        ++n;
                        tx.exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_clcd, bm_mscd, bm_mekb, bm_susu, bm_rscd) "
                                "VALUES ('202405', :p_i, :p_c, :p_m, :p_k, :p_s, '1000')",
                                {{":p_i", QString::number(n, 36).rightJustified(4, QLatin1Char('0'))},
                                 {":p_c", advertiser(a)}, {":p_m", company(c)}, {":p_k", QString::fromLatin1(kind)},
                                 {":p_s", susu}});
                    }
    });

    const RepSheet::TSheet corr = correctionSheet();
    // One warm-up run: the first run adjusts, the later ones compare only.
    const auto [b, s] = Bench::timePair(
        runs, [&] { bareSums(corr); },
        [&] {
            if (!TrustCorrection::correct(corr, true, QStringLiteral("2024-05"), QStringLiteral("1000"), yes).done())
                std::fprintf(stderr, "the correction did not complete\n");
        },
        1);
    std::printf("correction of %d figures: bare sums %8.2f ms, correction %8.2f ms\n", kAdvertisers * kCompanies * 2,
                b, s);
    Bench::ratio("rep_trust_correction", Bench::slower(s, b));
}
