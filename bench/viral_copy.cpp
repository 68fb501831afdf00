// Copying 100 ticked viral projects with 20 payment lines and 20 billing lines each into a
// later month (the copy box's "처리": right, lock, one transaction, the next number read
// before every project, the dates shifted) against the same 4,100 inserts run bare in one
// transaction with the values read beforehand. Each run writes into a month of its own.
// The last line is the ratio.
//
//   bench_viral_copy [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "online/viral/ViralRecords.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kProjects = 100;
constexpr int kLines = 20;

// Project and line numbers are text padded to three digits, so 7 becomes 007 and 100 stays 100.
QString no(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

void fill()
{
    runWrite([](TWriteTx &tx) {
        // Writes 100 projects, 2,000 payment lines and 2,000 billing lines, all in month 202401,
        // the source for both sides.
        for (int p = 1; p <= kProjects; ++p) {
            tx.exec(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_cgcd, in_amnt, in_vamt, "
                                   "in_amtt, in_aesb, in_aetm, in_aebn, in_sldt, in_stdt, in_jsdt, in_desc, in_bigo, in_indt, in_insb) "
                                   "VALUES ('202401', :p_in_ilno, '1', '01', 'A0001', '001', '', 1000000, 100000, 1100000, 'S0001', "
                                   "'T1', 'B1', '2024-01-31', '2024-01-15', '', '바이럴', '', '2024-01-05', 'S0001')"),
                    {{":p_in_ilno", no(p)}});
            for (int l = 1; l <= kLines; ++l) {
                // The amounts agree with each other: 50000 + 5000 = 55000, 30000 + 3000 = 33000
                // and 50000 - 30000 = 20000. Twenty lines of 50000 add up to the project's
                // 1000000.
                tx.exec(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_desc, in_amnt, in_amvt, in_amtt, "
                                       "in_jinh, in_wjcd, in_dyyk, in_dhmt, in_dhvt, in_dhtt, in_susu, in_stdt, in_dsdt, in_jiku, "
                                       "in_sgku, in_jist, in_indt, in_insb) VALUES ('202401', :p_in_ilno, :p_in_lino, '키워드', '', "
                                       "50000, 5000, 55000, '0', 'B0001', '01', 30000, 3000, 33000, 20000, '2024-01-31', '2024-01-30', "
                                       "'1', '0', '*', '2024-01-05', 'S0001')"),
                        {{":p_in_ilno", no(p)}, {":p_in_lino", no(l)}});
                tx.exec(QStringLiteral("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgdt, in_cgmt, in_cgvt, in_cgtt, "
                                       "in_yjdt, in_ipdt, in_ipst, in_indt, in_insb) VALUES ('202401', :p_in_ilno, :p_in_lino, '청구', "
                                       "'2024-01-31', 50000, 5000, 55000, '2024-02-29', '2024-02-10', '*', '2024-01-05', 'S0001')"),
                        {{":p_in_ilno", no(p)}, {":p_in_lino", no(l)}});
            }
        }
    });
}

// The rows of one table as bound values, for the bare inserts.
std::vector<TBinds> rowsOf(const QString &table, const QStringList &cols)
{
    // in_yymm only filters here and is not among the columns read, since the caller supplies the
    // target month. cols must be the list given to insertSql(), so that the bound names and the
    // placeholders match.
    return Bench::rowBinds(Db::exec(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                                    QStringLiteral(" WHERE in_yymm = '202401'")),
                           cols);
}

QString insertSql(const QString &table, const QStringList &cols)
{
    // No comma stands after :p_target, so Bench::placeholders() has to begin its text with one.
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (in_yymm, ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (:p_target") + Bench::placeholders(cols) + QLatin1Char(')');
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

    QList<Viral::TKey> ticked;
    for (int p = kProjects; p >= 1; --p)
        ticked << Viral::TKey{QStringLiteral("202401"), no(p)};
    // The list holds what fill() wrote except in_yymm, which is replaced, and in_jsdt; in the same
    // way lCols omits in_jist, and bCols omits in_ipdt and in_ipst. The bare inserts leave those
    // columns unset.
    const QStringList pCols = {"in_ilno", "in_kubn", "in_ygyk", "in_clcd", "in_brcd", "in_cgcd", "in_amnt", "in_vamt", "in_amtt",
                               "in_aesb", "in_aetm", "in_aebn", "in_sldt", "in_stdt", "in_desc", "in_bigo", "in_indt", "in_insb"};
    const QStringList lCols = {"in_ilno", "in_lino", "in_word", "in_desc", "in_amnt", "in_amvt", "in_amtt", "in_jinh", "in_wjcd",
                               "in_dyyk", "in_dhmt", "in_dhvt", "in_dhtt", "in_susu", "in_stdt", "in_dsdt", "in_jiku", "in_sgku",
                               "in_indt", "in_insb"};
    const QStringList bCols = {"in_ilno", "in_lino", "in_desc", "in_cgdt", "in_cgmt", "in_cgvt", "in_cgtt", "in_yjdt", "in_indt", "in_insb"};
    // Read before the clock starts, so the bare side is charged for its inserts alone.
    const std::vector<TBinds> projects = rowsOf("me651t", pCols), lines = rowsOf("me652t", lCols), bills = rowsOf("me653t", bCols);
    const QString pSql = insertSql("me651t", pCols), lSql = insertSql("me652t", lCols), bSql = insertSql("me653t", bCols);

    std::vector<double> copied, bare;
    for (int run = 0; run < runs; ++run) {
        // Run 0 copies into 203001 and inserts bare into 203002, run 1 uses 2031, and so on. Each
        // month is empty when its turn comes, which the counts below rely on.
        const QString year = QString::number(2030 + run);
        copied.push_back(msOf([&] {
            // The callback agrees to whatever it is asked. Whether the copy is complete is judged
            // by the row counts after the timing.
            Viral::copyProjects(QStringLiteral("ON2921F"), ticked, year, QStringLiteral("01"), [](const QString &) { return true; });
        }));
        bare.push_back(msOf([&] {
            runWrite([&](TWriteTx &tx) {
                const QVariant target = year + QStringLiteral("02");
                // Projects go in before their lines, and the address of the set picks the
                // statement that belongs to it.
                for (const auto *set : {&projects, &lines, &bills}) {
                    const QString &sql = set == &projects ? pSql : set == &lines ? lSql : bSql;
                    // Taken by value: the target month is appended to the copy, so the rows read
                    // once stay unchanged for the next run.
                    for (TBinds b : *set) {
                        b.push_back({QStringLiteral(":p_target"), target});
                        tx.exec(sql, b);
                    }
                }
            });
        }));
        const auto rows = [&](const char *table, const QString &yymm) {
            return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE in_yymm = :p_y"),
                              {{":p_y", yymm}})
                .toInt();
        };
        for (const char *t : {"me651t", "me652t", "me653t"}) {
            const int want = QLatin1String(t) == QLatin1String("me651t") ? kProjects : kProjects * kLines;
            // Both months have to be complete, or the two times would not measure the same amount
            // of work; a mismatch ends the program before the ratio is printed.
            if (rows(t, year + "01") != want || rows(t, year + "02") != want) {
                std::fprintf(stderr, "%s: copied %d, bare %d\n", t, rows(t, year + "01"), rows(t, year + "02"));
                return 1;
            }
        }
    }
    const double c = median(copied), b = median(bare);
    std::printf("copy of %d projects with %d + %d lines each: %.1f ms, bare inserts %.1f ms\n", kProjects, kLines, kLines, c, b);
    Bench::ratio("viral_copy_100x20x20", Bench::slower(c, b));
    return 0;
}
