// The settlement sheet's job list of a month over 5,000 jobs with 50,000 settlement lines
// (the month a prefix match on the job key, the line count per job, the due dates filled
// in code) and the lines of one job (their "No" counted in code), each on the screen
// against the same SQL run bare in the same run.
//
//   bench_settlement_jobs [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "production/LineEditorBase.h"
#include "production/SettlementSheet.h"
#include "production/Tr140P.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMonths = 10, kJobsPerMonth = 500, kLinesPerJob = 10;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

int drain(QSqlQuery &q)
{
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("TOVANEL_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    const QString file = home.path() + QStringLiteral("/bench.fdb");
    QProcess create;
    create.setProcessChannelMode(QProcess::MergedChannels);
    create.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"), {file});
    if (!create.waitForFinished(120000) || create.exitCode() != 0) {
        std::fprintf(stderr, "create-db.sh failed:\n%s\n", create.readAll().constData());
        return 1;
    }
    TDbTarget t;
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    QString err;
    if (!TDataMD::Connect(t, &err)) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(err));
        return 1;
    }

    runWrite([&](TWriteTx &tx) {
        for (int m = 0; m < kMonths; ++m)
            for (int s = 1; s <= kJobsPerMonth; ++s) {
                const QString krno = QStringLiteral("G2023%1%2").arg(m + 1, 2, 10, QLatin1Char('0')).arg(s, 3, 10, QLatin1Char('0'));
                tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_aesb, ga_cgmt, ga_wjmt, ga_mjdt) "
                                       "VALUES (:p_ga_krno, 'A0001', '001', 'job', '100001', 1000000, 600000, :p_ga_mjdt)"),
                        {{":p_ga_krno", krno}, {":p_ga_mjdt", s % 2 ? QStringLiteral("2023-05-31") : QString()}});
                for (int l = 0; l < kLinesPerJob; ++l)
                    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_amnt, gc_vamt, gc_vtkb) "
                                           "VALUES (:p_gc_krno, '0', :p_gc_hmcd, :p_gc_hmno, 'C0001', 60000, 6000, 'V')"),
                            {{":p_gc_krno", krno},
                             {":p_gc_hmcd", QStringLiteral("%1").arg(1000 + (l % 3) * 10)},
                             {":p_gc_hmno", QStringLiteral("%1").arg(l + 1, 2, 10, QLatin1Char('0'))}});
            }
    });

    TTr140F screen;
    const QString prefix = QStringLiteral("G202306");
    TBinds binds;
    const QString jobsSql = LineEditor::monthJobsSql(prefix, Settlement::JobColumns(), &binds);
    const QString krno = QStringLiteral("G202306250");
    std::vector<double> bareJobs, jobs, bareLines, lines;
    int rows = 0, bareRows = 0, lineRows = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery b = Db::exec(jobsSql, binds);
        bareRows = drain(b);
        bareJobs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.OpenJobList(prefix);
        rows = screen.View2->rowCount();
        jobs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        QSqlQuery bl = Db::exec(Settlement::LinesSql(), {{":p_gc_krno", krno}, {":p_gc_revn", QStringLiteral("0")}});
        drain(bl);
        bareLines.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.OpenLines(krno);
        lineRows = screen.View1->rowCount();
        lines.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double bj = median(bareJobs), j = median(jobs), bl = median(bareLines), l = median(lines);
    std::printf("jobs %d, lines %d; month G 2023-06: %d jobs (bare %d), lines of %s: %d\n", kMonths * kJobsPerMonth,
                kMonths * kJobsPerMonth * kLinesPerJob, rows, bareRows, qPrintable(krno), lineRows);
    std::printf("job list:  %8.2f ms, bare %8.2f ms (median of %d)\n", j, bj, runs);
    std::printf("job lines: %8.2f ms, bare %8.2f ms\n", l, bl);
    std::printf("ratio settlement_job_lines %.2f\n", bl > 0 ? l / bl : 0.0);
    std::printf("ratio settlement_job_list %.2f\n", bj > 0 ? j / bj : 0.0);
    TDataMD::Disconnect();
    return 0;
}
