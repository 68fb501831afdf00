// A year of 5,000 banner projects with 100,000 rows in the four banner tables: the
// per-project status screen's project grid and its detail grid of the whole year, each
// loaded into the grid, against the same SQL run bare (prepare, bind, read every row) in
// the same run. The last line is the ratio of both together.
//
//   bench_banner_project_status [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerStatus.h"
#include "online/banner/ON2916P.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Writes one synthetic year into the banner tables, then times the same two reads both as bare SQL
// and through the status screen's own search. fill() has to run before the screen searches, and
// the period set on the screen has to equal the one bound to the bare statements, or the two sides
// do different work. Each run adds one time to each of four vectors, and the ratios come from
// their medians. Row counts are compared first, so ratios are printed only when both sides read
// the full set.
constexpr int kProjects = 5000;
// The totals in main() repeat this layout as kPurchaseRows + 5 rows written and kPurchaseRows + 4
// detail rows, so a change to the rows fill() inserts has to reach both.
constexpr int kPurchaseRows = 15; // with the billing row, 2 settlements, the charge and an advance: 20 rows a project

void fill()
{
    runWrite([](TWriteTx &tx) {
        Bench::addBannerParties(tx, false);
        for (int p = 0; p < kProjects; ++p) {
            // Month, then serial: p = 0 gives 202501001, p = 13 gives 202502002 and the last, p =
            // 4999, gives 202508417. The serial stays within three digits and no number repeats.
            const QString prno = QStringLiteral("2025%1%2").arg(p % 12 + 1, 2, 10, QLatin1Char('0')).arg(p / 12 + 1, 3, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_desc, in_aesb, in_aebn, in_aetm) VALUES (:p_in_prno, 'A0001', "
                                   "'캠페인', 'S0001', 'B1', 'T1')"),
                    {{":p_in_prno", prno}});
            // Counts from 0 through kPurchaseRows, so 16 rows: 00 is the billing row with 10000 in
            // in_cgmt, and 01 to 15 carry 0 there.
            for (int d = 0; d <= kPurchaseRows; ++d)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_mscd, in_desc, in_jubn, "
                                       "in_cgmt, in_wjmt, in_sumt, in_dhmt, in_cgdt, in_jidt) VALUES (:p_in_prno, '001', :p_in_dtno, "
                                       ":p_in_yymm, 'A', 'A0001', 'B0001', '배너', '1', :p_in_cgmt, 300, 13, 2, '2025-01-31', '2025-02-10')"),
                        {{":p_in_prno", prno}, {":p_in_dtno", QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'))},
                         {":p_in_yymm", prno.left(6)}, {":p_in_cgmt", d == 0 ? 10000.0 : 0.0}});
            // Row 00 carries 500 in in_wjmt, rows 01 and 02 carry 200 in in_wjmt2; no row has both
            // amounts.
            for (int d = 0; d <= 2; ++d)
                tx.exec(QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt, in_wjmt2, "
                                       "in_jidt2) VALUES (:p_in_prno, '001', :p_in_dtno, :p_in_yymm, 'A', 'B0001', '정산', :p_in_wjmt, "
                                       ":p_in_wjmt2, '2025-02-01')"),
                        {{":p_in_prno", prno}, {":p_in_dtno", QStringLiteral("0%1").arg(d)}, {":p_in_yymm", prno.left(6)},
                         {":p_in_wjmt", d == 0 ? 500.0 : 0.0}, {":p_in_wjmt2", d == 0 ? 0.0 : 200.0}});
            tx.exec(QStringLiteral("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_jidt) VALUES "
                                   "(:p_in_prno, '001', :p_in_yymm, 'A', 'B0001', '선금', 100, '2025-01-20')"),
                    {{":p_in_prno", prno}, {":p_in_yymm", prno.left(6)}});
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
    fill();
    // The same value fill() writes to in_aesb of each project, set before the screen is built.
    PublicVar().SessionSabn = QStringLiteral("S0001");

    TON2916F screen;
    screen.ac_pryy->setCurrentText(QStringLiteral("2025"));
    screen.ac_prmm->setCurrentText(QStringLiteral("01"));
    screen.ac_enyy->setCurrentText(QStringLiteral("2025"));
    screen.ac_enmm->setCurrentText(QStringLiteral("12"));
    const QString from = QStringLiteral("202501"), to = QStringLiteral("202512");
    const QString projectSql = BannerStatus::projectsSql();
    const TBinds pbinds = BannerStatus::projectBinds(from, to);
    TBinds dbinds;
    // The binds are filled through the pointer while the text is built, so the two have to be used
    // together.
    const QString detailSql = BannerStatus::detailSql({{}, from, to}, &dbinds);

    std::vector<double> bareProjects, screenProjects, bareDetail, screenDetail;
    int projects = 0, details = 0;
    for (int run = 0; run < runs; ++run) {
        bareProjects.push_back(Bench::msOf([&] { projects = Bench::readAll(Db::exec(projectSql, pbinds)); }));
        // Clears the tick left by the previous run, outside the timed call.
        screen.CB_all->setChecked(false);
        screenProjects.push_back(Bench::msOf([&] { screen.SearchBtnClick(); }));
        bareDetail.push_back(Bench::msOf([&] { details = Bench::readAll(Db::exec(detailSql, dbinds)); }));
        screen.CB_all->setChecked(true);
        // The search with the box ticked lists the projects and every detail row: its detail
        // part is the search less the projects alone.
        const double both = Bench::msOf([&] { screen.SearchBtnClick(); });
        // Needs the projects-only time of this same run, pushed above. With 120 ms for both and 30
        // ms for the projects the detail part is 90 ms; timing noise could make the difference
        // negative, hence the floor at 0.
        screenDetail.push_back(std::max(0.0, both - screenProjects.back()));
    }
    // The box is still ticked from the last run, so both grids are filled: 5,000 projects and
    // 5,000 x 19 = 95,000 detail rows are expected.
    if (screen.View2->rowCount() != projects || projects != kProjects || screen.View1->rowCount() != details ||
        details != kProjects * (kPurchaseRows + 4)) {
        std::fprintf(stderr, "rows: projects %d/%d, detail %d/%d\n", screen.View2->rowCount(), projects, screen.View1->rowCount(), details);
        return 1;
    }
    const double bp = Bench::median(bareProjects), sp = Bench::median(screenProjects), bd = Bench::median(bareDetail),
                 sd = Bench::median(screenDetail);
    std::printf("projects %d, rows %d\n", kProjects, kProjects * (kPurchaseRows + 5));
    std::printf("project grid: bare %.1f ms, screen %.1f ms (%d rows)\n", bp, sp, projects);
    std::printf("detail grid: bare %.1f ms, screen %.1f ms (%d rows)\n", bd, sd, details);
    Bench::ratio("banner_project_status_projects", Bench::slower(sp, bp));
    Bench::ratio("banner_project_status_detail", Bench::slower(sd, bd));
    // Adds the medians before comparing, so the slower grid weighs more than it would in an
    // average of the two ratios.
    Bench::ratio("banner_project_status", Bench::slower(sp + sd, bp + bd));
    return 0;
}
