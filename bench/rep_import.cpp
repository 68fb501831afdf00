// The broadcast import of a rep company's full month (9,999 rows, the most a four-digit
// serial holds) against the same inserts prepared once and run bare in one transaction.
// Prints medians and the ratio.
//
//   bench_rep_import [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "media/broadcast/RepSheet.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kImportRows = 9999;
constexpr int kAdvertisers = 200;
constexpr int kCompanies = 14;

QString advertiser(int a) { return QStringLiteral("A%1").arg(a, 4, 10, QLatin1Char('0')); }
QString company(int c) { return QStringLiteral("B%1").arg(c, 4, 10, QLatin1Char('0')); }

RepSheet::TSheet importSheet()
{
    RepSheet::TSheet s;
    for (int p = 0; p < 30; ++p)
        s.headers << QStringLiteral("H%1").arg(p);
    s.headers[24] = QStringLiteral("청구금액");
    for (int i = 0; i < kImportRows; ++i) {
        QStringList r(30);
        r[1] = advertiser(i % kAdvertisers);
        r[3] = QStringLiteral("001");
        r[5] = QStringLiteral("1000");
        r[6] = QStringLiteral("1100");
        r[8] = QStringLiteral("10001");
        r[10] = i % 3 ? QStringLiteral("1") : QStringLiteral("2");
        r[12] = QStringLiteral("아침뉴스 특별 편성");
        r[13] = company(i % kCompanies);
        r[16] = QStringLiteral("봄 캠페인");
        r[19] = QStringLiteral("24-05-03");
        r[20] = QStringLiteral("24-05-31");
        r[21] = QStringLiteral("10");
        r[22] = QString::number(150000 + i);
        r[24] = QString::number(1500000 + 10 * i);
        r[25] = QStringLiteral("SA");
        r[28] = QStringLiteral("정규");
        r[29] = QStringLiteral("월수금");
        s.rows << r;
    }
    s.columns = 30;
    return s;
}

// The import's rows inserted bare: the same statement and values, prepared once.
void bareImport(const RepSheet::TSheet &s)
{
    runWrite([&s](TWriteTx &) {
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral(
            "INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_brcd, bm_bncd, bm_tmcd, bm_dhcd, bm_mscd, "
            "bm_mecd, bm_prog, bm_stdd, bm_eddd, bm_cgcd, bm_sigb, bm_bcdd, bm_hosu, bm_cost, bm_chco, bm_amnt, "
            "bm_yo1, bm_yo2, bm_yo3, bm_yo4, bm_yo5, bm_yo6, bm_yo7, bm_sjnm, bm_dmba, bm_rscd) VALUES ('202406', "
            ":a, :b, :c, :d, :e, :f, :g, :h, :i, :j, '2024-05-03', '2024-05-31', :c2, :k, :l, :m, :n, :o, :o2, '', "
            "'*', '', '*', '', '*', '', :p, '', '1000')"));
        for (int i = 0; i < s.count(); ++i) {
            const QStringList &r = s.rows.at(i);
            q.bindValue(":a", QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            q.bindValue(":b", r[10]);
            q.bindValue(":c", r[1]);
            q.bindValue(":d", r[3]);
            q.bindValue(":e", r[5]);
            q.bindValue(":f", r[6]);
            q.bindValue(":g", r[7]);
            q.bindValue(":h", r[13]);
            q.bindValue(":i", r[8]);
            q.bindValue(":j", r[12].left(15));
            q.bindValue(":c2", r[1]);
            q.bindValue(":k", r[25]);
            q.bindValue(":l", r[28].left(10));
            q.bindValue(":m", r[21].left(2));
            q.bindValue(":n", r[22].toDouble());
            q.bindValue(":o", r[24].toDouble());
            q.bindValue(":o2", r[24].toDouble());
            q.bindValue(":p", r[16].left(20));
            if (!q.exec())
                throw Db::failure(q.lastError());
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

    // The advertisers, media companies and medium the sheet names are registered, as the
    // import looks each code up.
    runWrite([](TWriteTx &tx) {
        Bench::addRepCompany(tx);
        for (int a = 0; a < kAdvertisers; ++a)
            tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:c, :n)", {{":c", advertiser(a)}, {":n", QStringLiteral("광고주")}});
        for (int c = 0; c < kCompanies; ++c)
            tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:c, :n)", {{":c", company(c)}, {":n", QStringLiteral("매체사")}});
        tx.exec("INSERT INTO me010t (mc_mecd, mc_menm) VALUES ('10001', '아침방송')");
    });

    const RepSheet::TSheet imp = importSheet();
    // Each side imports into an empty month; one warm-up run. The month's deleted rows are
    // read once after the delete, untimed: the first reader of the month collects their
    // versions, and otherwise the import's count of the month's rows would collect those the
    // bare side left while the bare inserts, which read nothing, never pay for any.
    auto clearImport = [](int, int) {
        runWrite([](TWriteTx &tx) { tx.exec("DELETE FROM me110t WHERE bm_yymm = '202406'"); });
        Db::scalar("SELECT COUNT(*) FROM me110t WHERE bm_yymm = '202406'");
    };
    const auto [b, s] = Bench::timePair(
        runs, [&] { bareImport(imp); },
        [&] {
            if (!BroadcastImport::apply(imp, QStringLiteral("2024-06"), QStringLiteral("1000"), yes).done())
                std::fprintf(stderr, "the import did not complete\n");
        },
        1, clearImport);
    std::printf("import of %d rows: bare inserts %8.2f ms, import %8.2f ms\n", kImportRows, b, s);
    Bench::ratio("rep_import", Bench::slower(s, b));
}
