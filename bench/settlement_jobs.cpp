// The settlement sheet's job list of a month over 5,000 jobs with 50,000 settlement lines
// (the month a prefix match on the job key, the line count per job, the due dates filled
// in code) and the lines of one job (their "No" counted in code), each on the screen
// against the same SQL run bare in the same run.
//
//   bench_settlement_jobs [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "production/LineEditorBase.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/Tr140P.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The three-digit serial in the job key holds up to 999 jobs a month and the two-digit line number
// up to 99 lines a job; wider values are not cut, they make longer keys. The job opened in the
// timed part has serial 250, so kJobsPerMonth must not fall below that.
constexpr int kMonths = 10, kJobsPerMonth = 500, kLinesPerJob = 10;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 9, Bench::THome::InDir);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;

    runWrite([&](TWriteTx &tx) {
        for (int m = 0; m < kMonths; ++m)
            for (int s = 1; s <= kJobsPerMonth; ++s) {
                // Month index 5 with serial 250 gives G202306250, the job whose lines are timed
                // below; the first seven characters are the month prefix used for the job list.
                const QString krno = QStringLiteral("G2023%1%2").arg(m + 1, 2, 10, QLatin1Char('0')).arg(s, 3, 10, QLatin1Char('0'));
                // Odd serials get a due date and even ones a null string, so half the jobs of a
                // month come to the list without a stored date.
                tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_aesb, ga_cgmt, ga_wjmt, ga_mjdt) "
                                       "VALUES (:p_ga_krno, 'A0001', '001', 'job', '100001', 1000000, 600000, :p_ga_mjdt)"),
                        {{":p_ga_krno", krno}, {":p_ga_mjdt", s % 2 ? QStringLiteral("2023-05-31") : QString()}});
                // The first code cycles through 1000, 1010 and 1020, so ten lines split 4, 3 and 3
                // among them, while the two-digit number runs from 01 to 10 and keeps the lines of
                // a job apart.
                for (int l = 0; l < kLinesPerJob; ++l)
                    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_vtkb) "
                                           "VALUES (:p_gc_krno, '0', :p_gc_hmcd, :p_gc_hmno, 'C0001', 60000, 6000, 'V')"),
                            {{":p_gc_krno", krno},
                             {":p_gc_hmcd", QStringLiteral("%1").arg(1000 + (l % 3) * 10)},
                             {":p_gc_hmno", QStringLiteral("%1").arg(l + 1, 2, 10, QLatin1Char('0'))}});
            }
    });

    // Built once before the loop, so the cost of creating the screen is in none of the timings.
    TTr140F screen;
    const QString prefix = QStringLiteral("G202306");
    TBinds binds;
    // monthJobsSql fills binds as it builds the text, so the two belong together. Both are made
    // before the loop, which leaves only running and reading the query in the bare figure.
    const QString jobsSql = LineEditor::monthJobsSql(prefix, Settlement::JobColumns(), &binds);
    const QString krno = QStringLiteral("G202306250");
    std::vector<double> bareJobs, jobs, bareLines, lines;
    int rows = 0, bareRows = 0, lineRows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery b = Db::exec(jobsSql, binds);
        // Counting inside the timed stretch makes the bare side pay for reading its rows, as the
        // screen does when it fills its grid.
        bareRows = Bench::countRows(b);
        bareJobs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.OpenJobList(prefix);
        rows = screen.View2->rowCount();
        jobs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        // Revision '0' is the one the inserts above wrote; another value would find no lines.
        QSqlQuery bl = Db::exec(Settlement::LinesSql(), {{":p_gc_krno", krno}, {":p_gc_revn", QStringLiteral("0")}});
        Bench::countRows(bl);
        bareLines.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.OpenLines(krno);
        lineRows = screen.View1->rowCount();
        lines.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double bj = Bench::median(bareJobs), j = Bench::median(jobs), bl = Bench::median(bareLines), l = Bench::median(lines);
    std::printf("jobs %d, lines %d; month G 2023-06: %d jobs (bare %d), lines of %s: %d\n", kMonths * kJobsPerMonth,
                kMonths * kJobsPerMonth * kLinesPerJob, rows, bareRows, qPrintable(krno), lineRows);
    std::printf("job list:  %8.2f ms, bare %8.2f ms (median of %d)\n", j, bj, runs);
    std::printf("job lines: %8.2f ms, bare %8.2f ms\n", l, bl);
    Bench::ratio("settlement_job_lines", Bench::slower(l, bl));
    Bench::ratio("settlement_job_list", Bench::slower(j, bj));
    TDataMD::Disconnect();
    return 0;
}
