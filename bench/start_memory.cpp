// The program's start to its login window: resident memory and CPU time of Tovanel as built,
// against the same build with the postcode pop-up's web view library absent (the library the
// pop-up loads when it first opens, the only one that links Qt's web engine). Nothing of the
// start may load it: the ratio should be 1 (goal: at most 1.05), and a run whose process maps
// any of the engine's libraries at the login window fails.
//
//   bench_start_memory [runs]        (runs of each kind, taken by turns; 7 unless given)

#include "BenchSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

struct TSample {
    double rssMb = 0, cpuS = 0;
    bool engine = false;
    bool ok = false;
};

QByteArray procFile(qint64 pid, const char *name)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double rssMb(qint64 pid)
{
    for (const QByteArray &line : procFile(pid, "status").split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// User and system time so far, in seconds.
double cpuS(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    // The fields after the program's name in parentheses, the state first: utime and stime
    // are the 12th and 13th of them.
    const QList<QByteArray> f = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return f.size() > 12 ? (f[11].toDouble() + f[12].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// One start in a program folder of its own over a copy of the company database: up to the
// login window (the instance lock and the engine's lock files there, then no more CPU used
// for half a second), measured, then ended.
TSample startOnce(const QString &root, const QString &database, bool withLibrary)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/home/SYSTEM"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString db = Bench::freshCopy(database, root + QStringLiteral("/company.fdb"));
    QFile ini(root + QStringLiteral("/home/SYSTEM/config.ini"));
    if (db.isEmpty() || !ini.open(QIODevice::WriteOnly))
        return {};
    ini.write("[database]\nmode=embedded\nuser=SYSDBA\nfile=" + QFile::encodeName(db) + "\n");
    ini.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TOVANEL_HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (!withLibrary)
        env.insert(QStringLiteral("TOVANEL_WEBVIEW_LIBRARY"), root + QStringLiteral("/none/libtovanel_webview.so"));
    else
        env.remove(QStringLiteral("TOVANEL_WEBVIEW_LIBRARY"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral(TOVANEL_PROGRAM), {});
    TSample s;
    if (!p.waitForStarted(5000))
        return s;
    const qint64 pid = p.processId();
    const QString lock = root + QStringLiteral("/runtime/Sdsfgoq057.lock");
    const QDir engineLocks(root + QStringLiteral("/home/SYSTEM/fblock"));
    QElapsedTimer t;
    t.start();
    bool ready = false;
    while (!ready && t.elapsed() < 20000 && p.state() == QProcess::Running) {
        ready = QFile::exists(lock) && engineLocks.exists() && !engineLocks.isEmpty(QDir::Files);
        if (!ready)
            p.waitForFinished(20);
    }
    // The login window opens after the main window; the program then waits for the user.
    double cpu = cpuS(pid);
    for (int still = 0; ready && still < 5 && t.elapsed() < 30000 && p.state() == QProcess::Running;) {
        p.waitForFinished(100);
        const double now = cpuS(pid);
        still = now == cpu ? still + 1 : 0;
        cpu = now;
    }
    if (ready && p.state() == QProcess::Running) {
        s.rssMb = rssMb(pid);
        s.cpuS = cpuS(pid);
        s.engine = procFile(pid, "maps").contains("libQt6WebEngine");
        s.ok = s.rssMb > 0;
    }
    ::kill(pid_t(pid), SIGTERM);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const QString database = start.path(QStringLiteral("company.fdb"));
    if (!Bench::createDatabase(database))
        return 1;
    std::vector<double> rss[2], cpu[2];
    bool engine = false;
    // One start of each first, unmeasured: the page cache holds the program and its libraries
    // alike for both kinds after it.
    for (int i = -1; i < start.runs; ++i)
        for (const bool with : {true, false}) {
            const TSample s = startOnce(start.path(QStringLiteral("run")), database, with);
            if (!s.ok) {
                std::fprintf(stderr, "start_memory: the program did not reach its login window\n");
                return 1;
            }
            engine = engine || s.engine;
            if (i >= 0) {
                rss[with].push_back(s.rssMb);
                cpu[with].push_back(s.cpuS);
            }
        }
    const double rssWith = Bench::median(rss[1]), rssWithout = Bench::median(rss[0]);
    const double cpuWith = Bench::median(cpu[1]), cpuWithout = Bench::median(cpu[0]);
    std::printf("start_memory: to the login window, median of %d starts each\n", start.runs);
    std::printf("  resident  %.1f MB with the web view library, %.1f MB without\n", rssWith, rssWithout);
    std::printf("  CPU       %.3f s with, %.3f s without\n", cpuWith, cpuWithout);
    if (engine) {
        std::printf("  the web engine's libraries were loaded before the postcode pop-up opened\n");
        return 1;
    }
    Bench::ratio("start_cpu", Bench::slower(cpuWith, cpuWithout));
    Bench::ratio("start_memory", Bench::slower(rssWith, rssWithout));
    return 0;
}
