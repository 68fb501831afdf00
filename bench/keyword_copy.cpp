// Copying 999 ticked keyword rows into an empty month (the copy panel's "처리": right, lock,
// one transaction, the next number read before every row) against the same 999 inserts run
// bare in one transaction with the numbers known beforehand. Each run writes into a month
// of its own, so both start from an empty month. The last line is the ratio.
//
//   bench_keyword_copy [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "online/keyword/KeywordRecords.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 999;

QString no(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

void fill()
{
    runWrite([](TWriteTx &tx) {
        for (int i = 1; i <= kRows; ++i)
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_brcd, in_cgcd, in_mscd, "
                                   "in_gjcd, in_mecd, in_desc, in_aebn, in_aetm, in_aesb, in_cgmt, in_cgvt, in_cgdt, in_hnmt, "
                                   "in_hndt, in_jigb, in_blku, in_seqn, in_insb) VALUES ('202601', :p_in_ilno, 'A', '1', 'A0001', "
                                   "'001', 'A0001', 'B0001', 'G01', '60001', '키워드 청구', 'B1', 'T1', 'S0001', :p_in_cgmt, "
                                   ":p_in_cgvt, '2026-01-31', 0, '', '', '1', '01', 'S0001')"),
                    {{":p_in_ilno", no(i)}, {":p_in_cgmt", 1000.0 * i}, {":p_in_cgvt", 100.0 * i}});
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

    QList<Keyword::TKey> ticked; // grid order: highest number first
    for (int i = kRows; i >= 1; --i)
        ticked << Keyword::TKey{QStringLiteral("202601"), no(i)};
    // The bare form: the stored values read once, then plain inserts under known numbers.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_kubn, in_clcd, in_brcd, in_cgcd, in_mscd, in_gjcd, in_mecd, in_desc, in_aebn, "
                                          "in_aetm, in_aesb, in_cgmt, in_cgvt, in_cgdt, in_hnmt, in_hndt, in_jigb, in_chng, in_blku, "
                                          "in_seqn FROM me610t WHERE in_yymm = '202601' ORDER BY in_ilno DESC"));
    const QStringList cols = {"in_kubn", "in_clcd", "in_brcd", "in_cgcd", "in_mscd", "in_gjcd", "in_mecd", "in_desc", "in_aebn", "in_aetm",
                              "in_aesb", "in_cgmt", "in_cgvt", "in_cgdt", "in_hnmt", "in_hndt", "in_jigb", "in_chng", "in_blku", "in_seqn"};
    const std::vector<TBinds> values = rowBinds(std::move(q), cols);
    const QString bareSql = QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, ") + cols.join(QStringLiteral(", ")) +
                            QStringLiteral(", in_insb) VALUES (:p_in_yymm, :p_in_ilno") + placeholders(cols) + QStringLiteral(", 'S0001')");

    std::vector<double> copied, bare;
    for (int run = 0; run < runs; ++run) {
        const QString year = QString::number(2030 + run);
        copied.push_back(msOf([&] {
            Keyword::copy(QStringLiteral("ON269F"), ticked, year, QStringLiteral("01"), Keyword::kBilling, [](const QString &) { return true; });
        }));
        bare.push_back(msOf([&] {
            runWrite([&](TWriteTx &tx) {
                for (int i = 0; i < kRows; ++i) {
                    TBinds b = values[i];
                    b.push_back({QStringLiteral(":p_in_yymm"), year + QStringLiteral("02")});
                    b.push_back({QStringLiteral(":p_in_ilno"), no(i + 1)});
                    tx.exec(bareSql, b);
                }
            });
        }));
        const int a = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me610t WHERE in_yymm = :p_y"), {{":p_y", year + "01"}}).toInt();
        const int b = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me610t WHERE in_yymm = :p_y"), {{":p_y", year + "02"}}).toInt();
        if (a != kRows || b != kRows) {
            std::fprintf(stderr, "rows copied %d, bare %d\n", a, b);
            return 1;
        }
    }
    const double c = median(copied), b = median(bare);
    std::printf("copy of %d rows: %.1f ms, bare inserts %.1f ms\n", kRows, c, b);
    Bench::ratio("keyword_copy_999", Bench::slower(c, b));
    return 0;
}
