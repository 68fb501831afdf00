// Time to create a new company database with every module, against the baseline of
// creating an empty database with the same engine in the same run.
//
//   bench_schema_create [runs]

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <vector>

namespace {

// Runs a program to completion; returns the wall time in milliseconds, or -1 on failure.
double timed(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(Bench::creationEnvironment());
    QElapsedTimer t;
    // Starting the clock first makes the program's own start-up part of the time, for the baseline
    // and the script alike.
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    if (!input.isEmpty())
        p.write(input);
    // End of input is what makes isql leave after the last statement; with the channel open it
    // would wait until the timeout below.
    p.closeWriteChannel();
    // A timeout, a crash and a non-zero exit code all count as failure, and the merged output then
    // shows what the program said.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed:\n%s\n", qPrintable(program), p.readAll().constData());
        return -1;
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStartOf<QCoreApplication> start(argc, argv, 5);
    const int runs = start.runs;
    const QString script = QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh");
    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    // The plain name is only the second choice, as other packages, such as unixODBC, also install
    // an isql.
    if (isql.isEmpty())
        isql = QStandardPaths::findExecutable(QStringLiteral("isql"));
    if (isql.isEmpty()) {
        std::fprintf(stderr, "isql-fb not found\n");
        return 1;
    }
    std::vector<double> full, empty;
    for (int i = 0; i < runs; ++i) {
        // Each run gets new file names, because CREATE DATABASE fails on a file that exists.
        const QString base = start.dir.path() + QStringLiteral("/empty%1.fdb").arg(i);
        const QByteArray sql = "SET SQL DIALECT 3;\nCREATE DATABASE '" + base.toUtf8() +
                               "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n";
        // With -bail isql ends at the first error, so that timed() sees a failed statement in the
        // exit code.
        const double e = timed(isql, {QStringLiteral("-q"), QStringLiteral("-bail")}, sql);
        const double f = timed(script, {start.dir.path() + QStringLiteral("/full%1.fdb").arg(i)});
        // One failed run ends the benchmark without a ratio.
        if (e < 0 || f < 0)
            return 1;
        empty.push_back(e);
        full.push_back(f);
    }
    const double me = Bench::median(empty), mf = Bench::median(full);
    std::printf("create empty database (baseline): %8.1f ms (median of %d)\n", me, runs);
    std::printf("create full company database:     %8.1f ms (median of %d)\n", mf, runs);
    Bench::ratio("schema_create", Bench::slower(mf, me));
    return 0;
}
