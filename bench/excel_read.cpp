// Reading a 100,000-row x 10-column sheet with the worksheet reader against openpyxl in
// read-only mode (python3, timed inside the script so that the interpreter's start does not
// count): the median time of several runs, and the peak memory the read adds to its
// process (resident high-water mark during the read less the resident size before it).
// Prints both ratios; the time ratio last.

#include "BenchSupport.h"

#include "BenchSupport.h"

#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

static QString python()
{
    for (const QString &c : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
        if (c.isEmpty())
            continue;
        QProcess p;
        p.start(c, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitCode() == 0)
            return c;
    }
    return {};
}

// The resident size ("VmRSS:") or its high-water mark ("VmHWM:") of this process in MB.
static double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// In a process of its own (this program with --memory FILE), so that the writing of the
// sheet has left no freed memory the read could reuse unseen.
static int measureMemory(const QString &file)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const double before = statusMb("VmRSS:");
    TSheetData data;
    QString error;
    if (!TSheetReader::read(file, QString(), data, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("%.2f\n", reset ? statusMb("VmHWM:") - before : 0.0);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--memory") == 0)
        return measureMemory(QString::fromLocal8Bit(argv[2]));
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString file = dir.filePath("read.xlsx");
    {
        TWorkbook book;
        TWorksheet *ws = book.activeSheet();
        for (int r = 1; r <= rows; ++r) {
            ws->setText(r, 1, QStringLiteral("A%1").arg(r, 5, 10, QLatin1Char('0')));
            ws->setText(r, 2, QStringLiteral("광고주%1").arg(r % 500));
            for (int c = 3; c <= 9; ++c)
                ws->setNumber(r, c, r * 10.0 + c);
            ws->setDate(r, 10, QDate(2024, 1, 1).addDays(r % 365));
        }
        if (!book.saveAs(file))
            return 1;
    }

    double ourMb = 0;
    {
        QProcess self;
        self.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), file});
        self.waitForFinished(-1);
        ourMb = self.readAllStandardOutput().trimmed().toDouble();
    }
    std::vector<double> times;
    qsizetype cells = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        TSheetData data;
        if (!TSheetReader::read(file, QString(), data))
            return 1;
        times.push_back(t.nsecsElapsed() / 1e9);
        cells = data.rows.cellCount();
    }
    const double ours = Bench::median(times);

    const QString py = python();
    if (py.isEmpty()) {
        std::printf("excel_read rows=%d reader %.3f s; python3 with openpyxl not found, no ratio\n", rows, ours);
        return 0;
    }
    QProcess p;
    p.start(py, {QStringLiteral("-c"), QStringLiteral(
        "import sys, time, openpyxl\n"
        "def mb(key):\n"
        "    for line in open('/proc/self/status'):\n"
        "        if line.startswith(key): return int(line.split()[1]) / 1024.0\n"
        "    return 0\n"
        "open('/proc/self/clear_refs', 'w').write('5')\n"
        "before = mb('VmRSS:')\n"
        "times = []\n"
        "peak = 0\n"
        "for run in range(3):\n"
        "    t = time.perf_counter()\n"
        "    wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "    n = 0\n"
        "    for row in wb.active.iter_rows(values_only=True):\n"
        "        n += sum(1 for v in row if v is not None)\n"
        "    wb.close()\n"
        "    times.append(time.perf_counter() - t)\n"
        "    if run == 0: peak = mb('VmHWM:') - before\n"
        "times.sort()\n"
        "print(times[1], n, peak)\n"), file});
    p.waitForFinished(-1);
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    const double theirs = out.value(0).toDouble();
    const double theirMb = out.value(2).toDouble();
    std::printf("excel_read rows=%d cells=%lld (openpyxl %lld): reader %.3f s, openpyxl read-only %.3f s "
                "(medians); memory the read adds: reader %.1f MB, openpyxl %.1f MB\n",
                rows, qlonglong(cells), out.value(1).toLongLong(), ours, theirs, ourMb, theirMb);
    Bench::ratio("excel_read_memory", Bench::slower(ourMb, theirMb));
    Bench::ratio("excel_read", Bench::slower(ours, theirs));
    return 0;
}
