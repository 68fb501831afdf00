// The vendor payment statement "건별" over 100,000 settlement lines (200 vendors, 10,000 jobs,
// a year of settlement months): the screen's search (boxes filled, the search button, the
// grid filled) with its job, vendor and grand total rows against one fetch of the lines it
// shows, and that fetch against a plain fetch of the settlement lines and jobs it reads.
//
//   bench_production_payment_statement [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"
#include "production/reports/TR1002P.h"

#include <QCheckBox>
#include <QComboBox>

#include <cstdio>

namespace {

// Ten lines fall on each job and fifty jobs on each vendor. 10,000 is a multiple of 200, so the
// job and vendor cycles of the lines stay in step.
constexpr int kLines = 100000;
constexpr int kJobs = 10000;
constexpr int kVendors = 200;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    const QString kinds[] = {QStringLiteral("부"), QStringLiteral("원"), QStringLiteral("비")};
    runWrite([&](TWriteTx &tx) {
        for (int c = 0; c < kVendors; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup, ad_chek, ad_bkno) VALUES (:p_c, :p_n, '123-45-67890', '1', '110-1')"),
                    {{":p_c", QStringLiteral("V%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("외주처%1").arg(c)}});
        for (int j = 0; j < kJobs; ++j) {
            // One date serves all three date columns of the job; its day ends at 28 to be valid in
            // every month.
            const QString date = QStringLiteral("2025-%1-%2").arg(j % 12 + 1, 2, 10, QLatin1Char('0')).arg(j % 28 + 1, 2, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_jbcd, ga_cgdt, ga_jsdt, ga_mjdt) "
                                   "VALUES (:p_k, 'A0001', '001', 'job', '101', :p_d, :p_d, :p_d)"),
                    {{":p_k", QStringLiteral("G%1").arg(j, 9, 10, QLatin1Char('0'))}, {":p_d", date}});
        }
        for (int i = 0; i < kLines; ++i) {
            const QString &kind = kinds[i % 3];
            const double amount = 10000 + i % 997 * 1000;
            // The first kind carries 10% tax, the second 3% and the third none. For the second,
            // gc_givt below adds a tenth of the tax, so 100,000 gives 3,000 and 300, together the
            // 3.3% stored in gc_youl.
            const double tax = kind == kinds[0] ? amount / 10 : kind == kinds[1] ? amount * 0.03 : 0;
            // An empty QVariant binds NULL: gc_sngb is filled on every seventh line and gc_jymd on
            // every second one, so the rows hold both filled and missing values.
            tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_givt, gc_vtkb, "
                                   "gc_youl, gc_sngb, gc_jymd) VALUES (:p_k, '0', '1000', :p_n, :p_c, :p_a, :p_v, :p_g, :p_t, :p_y, :p_s, :p_j)"),
                    {{":p_k", QStringLiteral("G%1").arg(i % kJobs, 9, 10, QLatin1Char('0'))},
                     {":p_n", QStringLiteral("%1").arg(i / kJobs, 2, 10, QLatin1Char('0'))},
                     {":p_c", QStringLiteral("V%1").arg(i % kJobs % kVendors, 4, 10, QLatin1Char('0'))},
                     {":p_a", amount},
                     {":p_v", tax},
                     {":p_g", kind == kinds[1] ? tax / 10 : 0.0},
                     {":p_t", kind},
                     {":p_y", kind == kinds[1] ? 3.3 : 0.0},
                     {":p_s", i % 7 == 0 ? QVariant(QStringLiteral("1")) : QVariant()},
                     {":p_j", i % 2 == 0 ? QVariant(QStringLiteral("2025-12-20")) : QVariant()}});
        }
    });

    // The filter describes for the bare fetch what the boxes below describe for the screen. A
    // change to the view or the period here needs the same change there, or the ratio compares two
    // different searches.
    TR1002::TFilter f;
    f.view = TR1002::TView::Line;
    f.from = QStringLiteral("2025-01-01");
    f.to = QStringLiteral("2025-12-31");
    TBinds binds;
    const QString sql = TR1002::detailSql(f, &binds);
    Bench::answerEveryBox();
    TTR1002F screen;
    screen.CB_gun->setChecked(true);
    screen.ac_selt->setCurrentIndex(1);
    Bench::typeTheYear(screen);
    const bool ok = Bench::levelReportRatios(
        "production_payment_statement", start.runs,
        [&] {
            screen.ProBTNClick();
            return screen.View1->rowCount();
        },
        sql, binds, {QStringLiteral("SELECT * FROM tr140t"), QStringLiteral("SELECT * FROM tr110t")});
    // The exit code follows the result of levelReportRatios alone.
    return ok ? 0 : 1;
}
