#pragma once
// What the database benchmarks share: timing, medians, and company databases made by the
// project's own creation script.

#include "core/DataModule.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace Bench {

inline double msOf(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A new company database with every module; false (and the script's output) on failure.
inline bool createDatabase(const QString &file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/create-db.sh"), {file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "create-db.sh failed:\n%s\n", p.readAll().constData());
        return false;
    }
    return true;
}

// A fresh copy of a database made once, so that every measured run starts from no rows.
inline QString freshCopy(const QString &source, const QString &target)
{
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

// A new company database, connected as the program's one connection; false on failure.
inline bool openNewDatabase(const QString &file)
{
    if (!createDatabase(file))
        return false;
    TDbTarget t;
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    QString err;
    if (!TDataMD::Connect(t, &err)) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(err));
        return false;
    }
    return true;
}

// Reads every value of every row, as a screen's grid does: the bare side of a comparison.
inline int readAll(QSqlQuery q)
{
    const int fields = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < fields; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

// The line a run of every benchmark is read by: always the last one printed.
inline void ratio(const char *name, double x) { std::printf("ratio %s %.3f\n", name, x); }

} // namespace Bench
