// The quick search of jobs over 50,000 jobs of one order month: the first keystroke's load
// into the grid against one bare fetch of the same statement, and then the filter of every
// further keystroke over the loaded rows, which must stay under 0.1 s; and that statement
// against a plain fetch of the jobs it reads.
//
//   bench_production_quick_search [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1012P.h"

#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

namespace {

constexpr int kJobs = 50000;

// Ten characters with January 2025 inside: the serial's three characters run in base 36, and
// the production type letter changes once they are used up.
QString jobNumber(int i)
{
    const int per = 36 * 36 * 36;
    return QLatin1Char(i < per ? 'G' : 'P') + QStringLiteral("202501") +
           QString::number(i % per, 36).rightJustified(3, QLatin1Char('0')).toUpper();
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛상사')"));
        for (int i = 0; i < kJobs; ++i)
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_cgdt, ga_cgmt, ga_wjmt) "
                                   "VALUES (:p_k, 'A0001', '001', :p_d, '2025-01-10', 1000, 100)"),
                    {{":p_k", jobNumber(i)},
                     {":p_d", QStringLiteral("%1 제작 %2").arg(i % 3 ? QStringLiteral("광고") : QStringLiteral("사보")).arg(i)}});
    });
    TBinds binds{{":p_from", QStringLiteral("202501")}, {":p_to", QStringLiteral("202501")}};
    const QString sql = TR1012::sql(QStringLiteral(" AND SUBSTRING(j.ga_krno FROM 2 FOR 6) BETWEEN :p_from AND :p_to"));
    int bareRows = 0, loaded = 0;
    const Bench::TAgainstBare t = Bench::againstBare(
        start.runs,
        [&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        },
        [&] {
            TTR1012F f;
            f.ac_year->setEditText(QStringLiteral("2025"));
            f.ac_mnth->setEditText(QStringLiteral("01"));
            f.ac_year2->setEditText(QStringLiteral("2025"));
            f.ac_mnth2->setEditText(QStringLiteral("01"));
            f.searchBox()->setText(QStringLiteral("광"));
            loaded = f.View1->rowCount();
        });

    TTR1012F f;
    f.ac_year->setEditText(QStringLiteral("2025"));
    f.ac_mnth->setEditText(QStringLiteral("01"));
    f.ac_year2->setEditText(QStringLiteral("2025"));
    f.ac_mnth2->setEditText(QStringLiteral("01"));
    f.searchBox()->setText(QStringLiteral("광"));
    std::vector<double> keys;
    int shown = 0;
    for (const char *text : {"광고", "광고 ", "광고 제", "광고 제작", "광고 제작 1", "광고 제작 1%9"}) {
        keys.push_back(Bench::msOf([&] {
            f.searchBox()->setText(QString::fromUtf8(text));
            shown = f.View1->recordCount();
        }));
    }
    double worst = 0;
    for (double k : keys)
        worst = std::max(worst, k);
    std::printf("jobs: %d, fetched bare %d, loaded %d, shown after the last keystroke %d\n", kJobs, bareRows, loaded, shown);
    std::printf("first keystroke's load: %8.2f ms, bare fetch %8.2f ms (median of %d); slowest further keystroke %8.2f ms%s\n",
                t.report, t.bare, start.runs, worst, worst < 100 ? "" : "  (over 0.1 s)");
    // The statement against a plain fetch of the jobs it reads, timed by turns.
    int baseRows = 0;
    const auto [base, detail] = Bench::timePair(
        start.runs, [&] { baseRows = Bench::readAll(Db::exec(QStringLiteral("SELECT * FROM tr110t"))); },
        [&] { (void)Bench::readAll(Db::exec(sql, binds)); });
    std::printf("the statement %8.2f ms, a plain fetch of the %d jobs %8.2f ms (median of %d)\n", detail, baseRows, base, start.runs);
    Bench::ratio("production_quick_search_detail", Bench::slower(detail, base));
    Bench::ratio("production_quick_search", Bench::slower(t.report, t.bare));
    return worst < 100 ? 0 : 1;
}
