// "확인금액정정" over 100,000 jobs and 1,000,000 estimate lines, 1,000 of the jobs with a
// confirmed amount that differs from their lines: the editor's correction (one aggregate
// query, then one update per differing job) against the same aggregate and updates run
// bare in the same run. Each run is rolled back, so every run corrects the same jobs.
//
//   bench_estimate_correction [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "production/estimate/EstimateLogic.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kJobs = 100000;
constexpr int kLinesPerJob = 10;
constexpr int kDiffering = 1000;

QString jobNo(int i) { return QStringLiteral("G%1%2").arg(2015 + i / 12000).arg(i % 12000, 5, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;

    // Every job's confirmed amount is the sum of its lines, except every 100th job.
    const bool filled = runWrite([&](TWriteTx &) {
        QSqlQuery job(Db::conn()), line(Db::conn());
        job.prepare(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_gjm3) VALUES (?, ?)"));
        line.prepare(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES (?, '0', ?, ?, ?)"));
        for (int i = 0; i < kJobs; ++i) {
            const QString krno = jobNo(i);
            double sum = 0;
            for (int l = 0; l < kLinesPerJob; ++l) {
                const double amount = 1000.0 * (l + 1) + i % 7;
                sum += amount;
                line.addBindValue(krno);
                line.addBindValue(QStringLiteral("%1").arg(2000 + l * 100));
                line.addBindValue(QStringLiteral("01"));
                line.addBindValue(amount);
                if (!line.exec())
                    throw TDbError(line.lastError().text());
            }
            job.addBindValue(krno);
            job.addBindValue(i % (kJobs / kDiffering) == 0 ? sum + 1 : sum);
            if (!job.exec())
                throw TDbError(job.lastError().text());
        }
    });
    if (!filled)
        return 1;

    std::vector<double> bare, screen;
    int bareCount = 0, count = 0;
    auto runBare = [&] {
        QElapsedTimer timer;
        timer.start();
        {
            TWriteTx tx;
            QSqlQuery q = tx.exec(Estimate::correctionSql());
            std::vector<std::pair<QString, double>> rows;
            while (Db::next(q))
                rows.emplace_back(q.value(0).toString(), q.value(1).toDouble());
            QSqlQuery u(Db::conn());
            u.prepare(QStringLiteral("UPDATE tr110t SET ga_gjm3 = ? WHERE ga_krno = ?"));
            for (const auto &[krno, gbmt] : rows) {
                u.addBindValue(gbmt);
                u.addBindValue(krno);
                u.exec();
            }
            bareCount = int(rows.size());
        } // rolled back
        return double(timer.nsecsElapsed()) / 1e6;
    };
    auto runScreen = [&] {
        QElapsedTimer timer;
        timer.start();
        {
            TWriteTx tx;
            const QList<TCorrection> jobs = Estimate::CorrectionCandidates(tx);
            Estimate::ApplyCorrection(tx, jobs);
            count = int(jobs.size());
        } // rolled back
        return double(timer.nsecsElapsed()) / 1e6;
    };
    runBare(); // the first pass reads the pages into the cache for both
    for (int run = 0; run < runs; ++run) {
        // Alternating which goes first keeps the order out of the ratio.
        if (run % 2) {
            screen.push_back(runScreen());
            bare.push_back(runBare());
        } else {
            bare.push_back(runBare());
            screen.push_back(runScreen());
        }
    }
    const double b = Bench::median(bare), s = Bench::median(screen);
    std::printf("jobs: %d, lines: %d, corrected: %d (bare %d)\n", kJobs, kJobs * kLinesPerJob, count, bareCount);
    std::printf("correction: %8.2f ms, bare %8.2f ms (median of %d)\n", s, b, runs);
    Bench::ratio("estimate_correction", Bench::slower(s, b));
    TDataMD::Disconnect();
    return 0;
}
