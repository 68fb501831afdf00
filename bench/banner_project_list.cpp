// The banner project list with its billing, settlement and net sums from BANNER_AD2 over
// 2,000 projects of 20 money rows each (billing, purchase, provisional settlement and
// advance rows): the project screen's search into its grid against the same SQL run bare
// (prepare, bind, read every row) in the same run.
//
//   bench_banner_project_list [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerFrame.h"
#include "online/banner/ON261P.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills the database once, then times the same project list two ways in each run: the statement
// from `Banner::projectListSql` read row by row, and `Search_Data` of the project screen. Row
// counts are checked before any figure is printed. A second loop times the screen alone on one
// month; its median is printed but stays out of the ratio.
constexpr int kProjects = 2000;

void fill()
{
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
        tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name) VALUES ('S0001', '김담당')"));
        tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('B1', 'T1', '온라인1팀')"));
        for (int p = 0; p < kProjects; ++p) {
            // The number is year, month and a three-digit serial, with 100 projects a month and
            // 1,200 a year, so none repeats. For p = 1234 it is 2021, 01 and 035, giving
            // 202101035; the last, p = 1999, is 202108100.
            const QString prno = QStringLiteral("%1%2%3")
                                     .arg(2020 + p / 1200)
                                     .arg(p / 100 % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(p % 100 + 1, 3, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, in_indt) "
                                   "VALUES (:p_in_prno, 'A0001', '001', '배너 프로젝트', 'S0001', 'T1', 'B1', '2026-01-05')"),
                    {{":p_in_prno", prno}});
            // 10 billing rows, 6 purchase rows, 2 provisional settlements, 2 advance payments.
            for (int l = 1; l <= 10; ++l)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_cgdt) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '00', :p_in_cgmt, 0, '2026-01-31')"),
                        {{":p_in_prno", prno}, {":p_in_ilno", QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'))}, {":p_in_cgmt", 1000.0 * l}});
            // These serials repeat 001 to 006 of the billing rows, and in_dtno '01' against '00'
            // tells the two sets apart. Per project the billing amounts add up to 55,000 and the
            // purchase amounts in in_wjmt to 4,200.
            for (int l = 1; l <= 6; ++l)
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_sumt, "
                                       "in_suvt, in_dhmt, in_dhvt) VALUES (:p_in_prno, :p_in_ilno, '01', 0, 0, 700, 70, 50, 5, 10, 1)"),
                        {{":p_in_prno", prno}, {":p_in_ilno", QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'))}});
            for (int l = 1; l <= 2; ++l) {
                // Both settlement rows share serial 001 and differ in in_dtno, while the advance
                // rows below differ in their serial. That makes 10 + 6 + 2 + 2 = 20 money rows a
                // project, the factor used in the printed total; a change to these loops must
                // change it too.
                tx.exec(QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_wjmt2, in_wjvt2) VALUES (:p_in_prno, '001', :p_in_dtno, 100, 10)"),
                        {{":p_in_prno", prno}, {":p_in_dtno", QStringLiteral("0%1").arg(l)}});
                tx.exec(QStringLiteral("INSERT INTO me550t (in_prno, in_ilno, in_wjmt, in_wjvt) VALUES (:p_in_prno, :p_in_ilno, 200, 20)"),
                        {{":p_in_prno", prno}, {":p_in_ilno", QStringLiteral("00%1").arg(l)}});
            }
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    fill();
    PublicVar().SessionSabn = QStringLiteral("S0001");

    // A default filter sets no condition here, and its statement is run without binds. The
    // screen's year and month are blanked below to match, so that both sides list all 2,000
    // projects.
    const Banner::TProjectFilter all;
    const QString sql = Banner::projectListSql(all, Banner::TProjectListKind::Sums);
    TON261F screen;
    screen.ac_year->setCurrentText(QString());
    screen.ac_mnth->setCurrentText(QString());
    std::vector<double> bare, listed;
    int bareRows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q = Db::exec(sql); // stays open through the screen's search, as it always has
        bareRows = Bench::readAll(q);
        bare.push_back(timer.nsecsElapsed() / 1e6);

        // Restarting here leaves the bare read out of the screen's time, which covers the whole
        // search, including filling the grid.
        timer.restart();
        screen.Search_Data();
        listed.push_back(timer.nsecsElapsed() / 1e6);
    }
    // This has to come before the month loop, which refills the same grid with fewer rows. On a
    // mismatch the program ends with 1 and prints no ratio, since the two sides would not have
    // done equal work.
    if (screen.View1->rowCount() != kProjects || bareRows != kProjects) {
        std::fprintf(stderr, "listed %d / bare %d rows, expected %d\n", screen.View1->rowCount(), bareRows, kProjects);
        return 1;
    }
    // A month's list, as the screen opens on: the sums of that month's projects only.
    std::vector<double> month;
    // Project numbers starting with 202003 come from p = 200 to 299, so 100 of the 2,000 projects
    // belong to this month.
    screen.ac_year->setCurrentText(QStringLiteral("2020"));
    screen.ac_mnth->setCurrentText(QStringLiteral("03"));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        screen.Search_Data();
        month.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("one month's list (%d projects) median %.1f ms\n", screen.View1->rowCount(), Bench::median(month));
    std::printf("projects %d, money rows %d\n", kProjects, kProjects * 20);
    const double b = Bench::median(bare), l = Bench::median(listed);
    std::printf("bare SQL median %.1f ms, project screen median %.1f ms\n", b, l);
    Bench::ratio("banner_project_list", Bench::slower(l, b));
    return 0;
}
