// The job register over 200,000 jobs: the month search (read to the last row) and the next
// serial of a type and month, each against the same SQL run bare in the same run.
//
//   bench_job_search [runs]

#include "core/DataModule.h"
#include "core/Db.h"
#include "production/JobRecord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kJobs = 200000;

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
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/bench.fdb");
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

    // Four types over ten years of months, about 400 serials a type and month.
    const char types[] = {'G', 'C', 'P', 'E'};
    runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kJobs; ++i) {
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
    const QString sql = JobRecord::searchSql(f, &binds);
    const QString serialSql = QStringLiteral("SELECT CAST(MAX(SUBSTRING(ga_krno FROM 8 FOR 3)) AS INTEGER) + 1 FROM tr110t "
                                             "WHERE ga_krno STARTING WITH :p_ga_krno");
    std::vector<double> bareSearch, search, bareSerial, serial;
    int rows = 0, bareRows = 0;
    QString next;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery b = Db::exec(sql, binds);
        bareRows = drain(b);
        bareSearch.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        QSqlQuery q = JobRecord::SearchJobs(f);
        rows = drain(q);
        search.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        Db::scalar(serialSql, {{":p_ga_krno", QStringLiteral("G202003")}});
        bareSerial.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        runWrite([&](TWriteTx &tx) { next = JobRecord::NewJobSerial(tx, QStringLiteral("G"), QStringLiteral("202003")); });
        serial.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double bs = median(bareSearch), s = median(search), bn = median(bareSerial), n = median(serial);
    std::printf("jobs: %d, rows of G 2020-03: %d (bare %d), next serial %s\n", kJobs, rows, bareRows, qPrintable(next));
    std::printf("month search: %8.2f ms, bare %8.2f ms (median of %d)\n", s, bs, runs);
    std::printf("next serial:  %8.2f ms, bare %8.2f ms\n", n, bn);
    std::printf("ratio job_next_serial %.2f\n", bn > 0 ? n / bn : 0.0);
    std::printf("ratio job_month_search %.2f\n", bs > 0 ? s / bs : 0.0);
    TDataMD::Disconnect();
    return 0;
}
