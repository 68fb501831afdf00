// The performance per team and advertiser over 100,000 jobs (3 headquarters, 12 teams, 200
// advertisers, 3 brands each, a year of settlement dates): the screen's search (boxes
// filled, the search button, the grid filled) with its brand, advertiser, team,
// headquarters and total rows against one fetch of its detail rows (the same statement,
// filter and joins, no level rows), in the same run.
//
//   bench_production_team_report [runs]

#include "BenchSupport.h"

#include "core/grid/Grid.h"

#include <QComboBox>

#include "production/reports/TR1022P.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kJobs = 100000;
constexpr int kClients = 200;
constexpr int kTeams = 12;

QString teamCode(int t) { return QStringLiteral("T%1").arg(t, 3, 10, QLatin1Char('0')); }
// Teams go round the three headquarters, four to each: team 7 is T007 under B1. The team rows and
// the jobs both take their headquarters from here, so the two always agree.
QString divisionCode(int t) { return QStringLiteral("B%1").arg(t % 3); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    if (!start.openDatabase())
        return 1;
    runWrite([&](TWriteTx &tx) {
        // The 3 here has to match the remainder used in divisionCode, or teams would point to
        // headquarters that have no row.
        for (int d = 0; d < 3; ++d)
            tx.exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES (:p_b, :p_n)"),
                    {{":p_b", QStringLiteral("B%1").arg(d)}, {":p_n", QStringLiteral("본부%1").arg(d)}});
        for (int t = 0; t < kTeams; ++t)
            tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_b, :p_t, :p_n)"),
                    {{":p_b", divisionCode(t)}, {":p_t", teamCode(t)}, {":p_n", QStringLiteral("팀%1").arg(t)}});
        for (int c = 0; c < kClients; ++c) {
            const QString clcd = QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", clcd}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
            for (int b = 0; b < 3; ++b)
                tx.exec(QStringLiteral("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_c, :p_b, :p_n)"),
                        {{":p_c", clcd}, {":p_b", QStringLiteral("00%1").arg(b)}, {":p_n", QStringLiteral("브랜드%1").arg(b)}});
        }
        // The month and the team both come from i % 12, so a team's jobs all fall in one month:
        // team 4 has only May. The brand and the headquarters likewise both follow i % 3, so a job
        // under B1 has brand 001.
        for (int i = 0; i < kJobs; ++i) {
            const int month = i % 12 + 1, team = i % kTeams;
            const QString date = QStringLiteral("2025-%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            // Dividing by 7 gives seven jobs in a row to one advertiser, which takes it across
            // teams. Advertiser A0000 has jobs 0 to 6 with teams 0 to 6, jobs 1400 to 1406 with
            // teams 8 to 11 and 0 to 2, and jobs 2800 to 2806 with teams 4 to 10, so it meets all
            // twelve. A plain i % kClients would leave each advertiser with only three teams.
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_aebn, ga_aetm, ga_jjak, ga_cgdt, "
                                   "ga_jsdt, ga_cgmt, ga_wjmt) VALUES (:p_k, :p_c, :p_br, 'job', :p_b, :p_t, '1', :p_d, :p_d, :p_m, :p_w)"),
                    {{":p_k", QStringLiteral("%1%2").arg(QChar(i % 3 == 0 ? 'C' : 'A')).arg(i, 9, 10, QLatin1Char('0'))},
                     {":p_c", QStringLiteral("A%1").arg(i / 7 % kClients, 4, 10, QLatin1Char('0'))},
                     {":p_br", QStringLiteral("00%1").arg(i % 3)},
                     {":p_b", divisionCode(team)},
                     {":p_t", teamCode(team)},
                     {":p_d", date},
                     {":p_m", double(1000 + i % 977 * 1000)},
                     {":p_w", double(i % 613 * 700)}});
        }
    });

    TR1022::TFilter f;
    f.basis = QStringLiteral("정산월");
    f.from = QStringLiteral("2025-01-01");
    f.to = QStringLiteral("2025-12-31");
    TBinds binds;
    const QString sql = LevelReport::detailSql(TR1022::query(f), &binds);
    Bench::answerEveryBox();
    TTR1022F screen;
    // The box takes its text from the filter itself, so the basis cannot differ between the two;
    // the period is typed separately and has to match f.from and f.to.
    screen.ac_kubn->setCurrentText(f.basis);
    Bench::typeTheYear(screen);
    // The report is built once straight from the filter, outside the timing, to give the row count
    // that the screen is held to below.
    const int reportRows = TR1022::rows(f).rowCount();
    std::vector<double> bare, report;
    int bareRows = 0, rows = 0;
    // Bare fetch and search alternate, so both medians come from the same stretch of time. The row
    // counts kept are those of the last run.
    for (int run = 0; run < start.runs; ++run) {
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(sql, binds);
            bareRows = Bench::readAll(q);
        }));
        report.push_back(Bench::msOf([&] {
            screen.ProBTNClick();
            rows = screen.View1->rowCount();
        }));
    }
    const double b = Bench::median(bare), r = Bench::median(report);
    std::printf("jobs: %d, detail rows %d, report rows %d\n", kJobs, bareRows, rows);
    std::printf("search: %8.2f ms, its detail rows fetched bare %8.2f ms (median of %d)\n", r, b, start.runs);
    // A different count means that the boxes led the screen to another selection than f, and the
    // times would then not be comparable. The program ends with 1 before a ratio is printed.
    if (rows != reportRows) {
        std::fprintf(stderr, "the screen shows %d rows, the report of the filter %d\n", rows, reportRows);
        return 1;
    }
    Bench::ratio("production_team_report", Bench::slower(r, b));
    return 0;
}
