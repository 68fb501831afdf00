// Reading a 100,000-row sheet with the worksheet reader against openpyxl in read-only
// mode (python3, timed inside the script so that the interpreter's start does not count).
// Prints both times and their ratio.

#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    QElapsedTimer t;
    t.start();
    TSheetData data;
    QString error;
    if (!TSheetReader::read(file, QString(), data, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    const double ours = t.nsecsElapsed() / 1e9;

    const QString py = python();
    if (py.isEmpty()) {
        std::printf("excel_read rows=%d reader %.3f s; python3 with openpyxl not found, no ratio\n", rows, ours);
        return 0;
    }
    QProcess p;
    t.restart();
    p.start(py, {QStringLiteral("-c"), QStringLiteral(
        "import sys, time, openpyxl\n"
        "t = time.perf_counter()\n"
        "wb = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "n = 0\n"
        "for row in wb.active.iter_rows(values_only=True):\n"
        "    n += sum(1 for v in row if v is not None)\n"
        "print(time.perf_counter() - t, n)\n"), file});
    p.waitForFinished(-1);
    const double whole = t.nsecsElapsed() / 1e9;
    const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
    const double theirs = out.value(0).toDouble();
    std::printf("excel_read rows=%d cells=%lld reader %.3f s, openpyxl read-only %.3f s (process %.3f s), "
                "ratio %.2f\n",
                rows, out.value(1).toLongLong(), ours, theirs, whole, ours / theirs);
    return 0;
}
