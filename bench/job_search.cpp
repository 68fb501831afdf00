// The job register over 200,000 jobs: the month search (read to the last row) and the next
// serial of a type and month, each against the same SQL run bare in the same run.
//
//   bench_job_search [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "production/JobRecord.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each block of 480 jobs (4 types by 120 months) uses up one serial, so up to 479,520 jobs fit
// before a serial needs a fourth digit.
constexpr int kJobs = 200000;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 9);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;

    // Four types over ten years of months, about 400 serials a type and month.
    const char types[] = {'G', 'C', 'P', 'E'};
    runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kJobs; ++i) {
            // The month turns fastest, then the type, then the serial. Job 62 is month 62 of type
            // G, that is G202003001, and job 542 is G202003002. The last for that month is job
            // 199,742, G202003417, so the month searched below holds 417 jobs.
            const int month = i % 120, serial = i / 480 + 1;
            const QString krno = QStringLiteral("%1%2%3%4")
                                     .arg(QLatin1Char(types[(i / 120) % 4]))
                                     .arg(2015 + month / 12)
                                     .arg(month % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(serial, 3, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_clcd, ga_brcd, ga_desc, ga_aesb, ga_crsb, ga_jjak, ga_jskb) "
                                   "VALUES (:p_ga_krno, 'A0001', '001', 'job', '100001', '100002', '1', '1')"),
                    {{":p_ga_krno", krno}});
        }
    });

    TJobFilter f;
    f.tpcd = QStringLiteral("G");
    f.yymm = QStringLiteral("202003");
    TBinds binds;
    // The text and its binds belong together and come from the same filter the search gets. They
    // are built before the clock starts, so the bare time holds no building of SQL.
    const QString sql = JobRecord::searchSql(f, &binds);
    // Characters 8 to 10 of a number are its serial. MAX compares them as text, which gives the
    // highest number only because they are zero-padded; with 417 the result is 418. A month
    // without jobs would give NULL.
    const QString serialSql = QStringLiteral("SELECT CAST(MAX(SUBSTRING(ga_krno FROM 8 FOR 3)) AS INTEGER) + 1 FROM tr110t "
                                             "WHERE ga_krno STARTING WITH :p_ga_krno");
    std::vector<double> bareSearch, search, bareSerial, serial;
    int rows = 0, bareRows = 0;
    QString next;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery b = Db::exec(sql, binds);
        // Counting fetches the rows, so it belongs inside the timed stretch: execution alone need
        // not have delivered them all.
        bareRows = Bench::countRows(b);
        bareSearch.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        QSqlQuery q = JobRecord::SearchJobs(f);
        rows = Bench::countRows(q);
        search.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        Db::scalar(serialSql, {{":p_ga_krno", QStringLiteral("G202003")}});
        bareSerial.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        // The serial is asked for inside a write transaction, so this time includes starting and
        // ending one, while the bare side is a single SELECT.
        runWrite([&](TWriteTx &tx) { next = JobRecord::NewJobSerial(tx, QStringLiteral("G"), QStringLiteral("202003")); });
        serial.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double bs = Bench::median(bareSearch), s = Bench::median(search), bn = Bench::median(bareSerial), n = Bench::median(serial);
    std::printf("jobs: %d, rows of G 2020-03: %d (bare %d), next serial %s\n", kJobs, rows, bareRows, qPrintable(next));
    std::printf("month search: %8.2f ms, bare %8.2f ms (median of %d)\n", s, bs, runs);
    std::printf("next serial:  %8.2f ms, bare %8.2f ms\n", n, bn);
    Bench::ratio("job_next_serial", Bench::slower(n, bn));
    Bench::ratio("job_month_search", Bench::slower(s, bs));
    // The queries b and q end with each pass of the loop, so neither is still open here.
    TDataMD::Disconnect();
    return 0;
}
