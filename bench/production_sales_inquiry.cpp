// The sales inquiry over 200,000 billing lines (400 billed clients, 20,000 jobs, a year of
// billing dates): the screen's search (boxes filled, the search button, the grid filled)
// with its client subtotals and grand total against one fetch of the lines it shows, and
// that fetch against a plain fetch of the billing lines and jobs it reads, in the same run.
//
//   bench_production_sales_inquiry [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include <QComboBox>

#include "production/reports/TR1038P.h"

#include <cstdio>

namespace {

constexpr int kLines = 200000;
constexpr int kJobs = 20000;
constexpr int kClients = 400;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kClients; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("B%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("청구처%1").arg(c)}});
        for (int j = 0; j < kJobs; ++j)
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc) VALUES (:p_k, :p_c, '001', 'job')"),
                    {{":p_k", QStringLiteral("G%1").arg(j, 9, 10, QLatin1Char('0'))},
                     {":p_c", QStringLiteral("B%1").arg(j % kClients, 4, 10, QLatin1Char('0'))}});
        for (int i = 0; i < kLines; ++i) {
            const QString date = QStringLiteral("2025-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            const double amount = 10000 + i % 997 * 1000;
            tx.exec(QStringLiteral("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd) "
                                   "VALUES (:p_k, '0', :p_i, 'billing', :p_a, :p_v, :p_d, :p_c)"),
                    {{":p_k", QStringLiteral("G%1").arg(i % kJobs, 9, 10, QLatin1Char('0'))},
                     {":p_i", QStringLiteral("%1").arg(i / kJobs, 4, 10, QLatin1Char('0'))},
                     {":p_a", amount},
                     {":p_v", amount / 10},
                     {":p_d", date},
                     {":p_c", QStringLiteral("B%1").arg(i * 7 % kClients, 4, 10, QLatin1Char('0'))}});
        }
    });

    const TR1038::TFilter f{QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31")};
    TBinds binds;
    const QString sql = LevelReport::detailSql(TR1038::query(f), &binds);
    Bench::answerEveryBox();
    TTR1038F screen;
    Bench::typeTheYear(screen);
    const bool ok = Bench::levelReportRatios(
        "production_sales_inquiry", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM tr121t"), QStringLiteral("SELECT * FROM tr110t")});
    return ok ? 0 : 1;
}
