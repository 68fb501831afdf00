#pragma once
// What the benchmarks share: their start-up (offscreen application, run count, temporary
// directory), company databases made by the project's own creation script, the fixtures and
// bulk inserts several fill alike, timing, medians and the ratio line every run ends with.

#include "core/Application.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Resource.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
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

// The environment of the creation script: it registers the menu's screens with this build's
// tovanel-setup, whichever build folder the benchmark was built in.
inline QProcessEnvironment creationEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("TOVANEL_SETUP")).isEmpty())
        env.insert(QStringLiteral("TOVANEL_SETUP"), QStringLiteral(TOVANEL_SETUP_PROGRAM));
    return env;
}

// A new company database with every module; false (and the script's output) on failure.
inline bool createDatabase(const QString &file)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(creationEnvironment());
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
// A named query stays open after it (as a grid's would); a temporary one closes at once.
inline int readAll(QSqlQuery &q)
{
    const int fields = q.record().count();
    int rows = 0;
    while (Db::next(q)) {
        for (int c = 0; c < fields; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}
inline int readAll(QSqlQuery &&q) { return readAll(q); }

// Steps through every row without reading a value: a search's bare side that only counts.
inline int countRows(QSqlQuery &q)
{
    int n = 0;
    while (Db::next(q))
        ++n;
    return n;
}

// Every row of a select as values bound by name, :p_<column> for each of `columns` (the
// select's columns, in its order): what a copy's bare side inserts again.
inline std::vector<TBinds> rowBinds(QSqlQuery q, const QStringList &columns)
{
    std::vector<TBinds> rows;
    while (Db::next(q)) {
        TBinds b;
        for (int c = 0; c < columns.size(); ++c)
            b.push_back({QStringLiteral(":p_") + columns[c], q.value(c)});
        rows.push_back(b);
    }
    return rows;
}

// The placeholders of `columns` for an INSERT's VALUES, each after a comma: ", :p_a, :p_b".
inline QString placeholders(const QStringList &columns)
{
    QString s;
    for (const QString &c : columns)
        s += QStringLiteral(", :p_") + c;
    return s;
}

// The line a run of every benchmark is read by: always the last one printed, always with
// three decimals, so a ratio just over its goal never prints as the goal itself.
inline void ratio(const char *name, double x) { std::printf("ratio %s %.3f\n", name, x); }

// How much slower the measured side is than its baseline; 0 where the baseline took no time.
inline double slower(double measured, double baseline) { return baseline > 0 ? measured / baseline : 0.0; }

// A report against the bare fetch of its rows, run by turns in the same run: the medians.
struct TAgainstBare {
    double report = 0, bare = 0;
};
inline TAgainstBare againstBare(int runs, const std::function<void()> &bare, const std::function<void()> &report)
{
    std::vector<double> b, r;
    for (int run = 0; run < runs; ++run) {
        b.push_back(msOf(bare));
        r.push_back(msOf(report));
    }
    return {median(r), median(b)};
}

// Runs without a display unless the caller chose a platform; gives argc back for the
// application's constructor, so this happens before it.
inline int &offscreen(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// A count from the command line (at least one), or `fallback` where it is not given.
inline int countArg(int argc, char **argv, int index, int fallback)
{
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

// Where the program keeps its settings and files during a benchmark: where the user has them,
// in its temporary directory, or there with the desktop's configuration as well.
enum class THome { User, InDir, InDirWithConfig };

// What a benchmark starts with: a temporary directory for its database and files, its
// application (offscreen for widgets) and the run count from the first argument.
template <class App = QApplication>
struct TStartOf {
    TStartOf(int &argc, char **argv, int defaultRuns, THome home = THome::User)
        : app(prepare(argc, home), argv), runs(countArg(argc, argv, 1, defaultRuns))
    {
    }
    QTemporaryDir dir; // made first: the settings may live in it before the application starts
    App app;
    const int runs;

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    // A new company database bench.fdb in the directory, connected; false on failure.
    bool openDatabase() const { return openNewDatabase(path(QStringLiteral("bench.fdb"))); }

private:
    int &prepare(int &argc, THome home)
    {
        if (home != THome::User)
            qputenv("TOVANEL_HOME", dir.path().toUtf8());
        if (home == THome::InDirWithConfig)
            qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
        return offscreen(argc);
    }
};
// The program's own application object, so that a benchmark's screens run as the program's do.
using TStart = TStartOf<TApplication>;

// A search screen's period, from year and month to year and month.
template <class Screen>
void setPeriod(Screen &screen, const QString &fromYear, const QString &fromMonth, const QString &toYear, const QString &toMonth)
{
    screen.ac_styy->setCurrentText(fromYear);
    screen.ac_stmm->setCurrentText(fromMonth);
    screen.ac_enyy->setCurrentText(toYear);
    screen.ac_enmm->setCurrentText(toMonth);
}

// What the banner benchmarks fill first: advertiser A0001, media company B0001, the charge
// kind 'A' and, with `project`, project 202601001 of A0001 for team B1/T1.
inline void addBannerParties(TWriteTx &tx, bool project)
{
    tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('A0001', '한빛전자')"));
    tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B0001', '누리미디어')"));
    tx.exec(QStringLiteral("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES ('1', 'A', '광고비')"));
    if (project)
        tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aebn, in_aetm) "
                               "VALUES ('202601001', 'A0001', '001', '대형 캠페인', 'B1', 'T1')"));
}

// The rep company the broadcast sheets come from: client B9999 under rep code 1000.
inline void addRepCompany(TWriteTx &tx)
{
    tx.exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B9999', '렙사')");
    tx.exec("INSERT INTO repsdb (re_code, re_mscd) VALUES ('1000', 'B9999')");
}

// Every message box and question answered Yes without a window, so no run waits on one.
// The year of the benchmarks' data typed into a screen's period boxes, January to December
// of 2025, as a user fills them before the search.
template <class Screen> void typeTheYear(Screen &screen)
{
    screen.ac_year->setCurrentText(QStringLiteral("2025"));
    screen.ac_mnth->setCurrentText(QStringLiteral("01"));
    screen.ac_year2->setCurrentText(QStringLiteral("2025"));
    screen.ac_mnth2->setCurrentText(QStringLiteral("12"));
}

inline void answerEveryBox()
{
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });
}

// One statement prepared once and run `rows` times in one transaction; `bind(q, i)` binds
// row i's values. A failed row throws, so the transaction is rolled back.
inline bool insertRows(const QString &sql, int rows, const std::function<void(QSqlQuery &, int)> &bind)
{
    return runWrite([&](TWriteTx &) {
        QSqlQuery q(Db::conn());
        q.prepare(sql);
        for (int i = 0; i < rows; ++i) {
            bind(q, i);
            if (!q.exec())
                throw Db::failure(q.lastError());
        }
    });
}

// The medians of two sides timed once a run each, `first` before `second`, over `runs`
// runs after `warmups` runs that are timed but left out. `before(run, side)`, where given,
// runs untimed ahead of each side (side 0 is `first`); run counts the warm-ups too.
inline std::pair<double, double> timePair(int runs, const std::function<void()> &first, const std::function<void()> &second,
                                          int warmups = 0, const std::function<void(int run, int side)> &before = {})
{
    std::vector<double> a, b;
    for (int run = 0; run < warmups + runs; ++run) {
        if (before)
            before(run, 0);
        const double x = msOf(first);
        if (before)
            before(run, 1);
        const double y = msOf(second);
        if (run < warmups)
            continue;
        a.push_back(x);
        b.push_back(y);
    }
    return {median(a), median(b)};
}

// A level report against its own reads, timed in one run: the report as the screen shows it,
// one fetch of its detail rows (the same filter and joins, no level rows), and one fetch of
// the rows of the base tables the view reads. Prints the report-to-detail ratio first
// ("ratio <name> <x>"), the detail-to-base ratio second ("ratio <name>_detail <x>") and,
// last, what the user waits for against the plain fetch of the base rows ("ratio
// <name>_base <x>"); false when a side reads no rows. A report that shows every detail row
// has at least as many rows as its detail fetch; one that groups them (`grouped`) only some.
// One statement with its bound values: a side of a comparison that reads more than one.
struct TStatement {
    QString sql;
    TBinds binds;
};
// The same where the report's detail rows come from several statements, fetched one after
// the other as one side.
inline bool levelReportRatios(const char *name, int runs, const std::function<int()> &report,
                              const std::vector<TStatement> &details, const QStringList &baseSql, bool grouped = false)
{
    int shown = 0, detail = 0, base = 0;
    std::vector<double> r, d, b;
    for (int run = 0; run < runs; ++run) {
        b.push_back(msOf([&] {
            base = 0;
            for (const QString &sql : baseSql)
                base += readAll(Db::exec(sql));
        }));
        d.push_back(msOf([&] {
            detail = 0;
            for (const TStatement &s : details)
                detail += readAll(Db::exec(s.sql, s.binds));
        }));
        r.push_back(msOf([&] { shown = report(); }));
    }
    if ((grouped ? shown == 0 : shown < detail) || detail == 0 || base == 0) {
        std::fprintf(stderr, "report %d rows, detail %d rows, base %d rows\n", shown, detail, base);
        return false;
    }
    const double mr = median(r), md = median(d), mb = median(b);
    std::printf("base rows %d median %.1f ms; detail rows %d median %.1f ms; report rows %d median %.1f ms\n", base, mb, detail, md,
                shown, mr);
    ratio(name, slower(mr, md));
    ratio((std::string(name) + "_detail").c_str(), slower(md, mb));
    ratio((std::string(name) + "_base").c_str(), slower(mr, mb));
    return true;
}
inline bool levelReportRatios(const char *name, int runs, const std::function<int()> &report, const QString &detailSql,
                              const TBinds &detailBinds, const QStringList &baseSql, bool grouped = false)
{
    return levelReportRatios(name, runs, report, std::vector<TStatement>{{detailSql, detailBinds}}, baseSql, grouped);
}

// A year of banner money, 200,000 view rows: 10,000 projects of 10 lines, each line a billing
// row and a purchase row, of 50 advertisers and 6 teams.
inline void fillBannerYear()
{
    runWrite([](TWriteTx &tx) {
        for (int c = 0; c < 50; ++c)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_ad_clcd, :p_ad_clnm)"),
                    {{":p_ad_clcd", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_ad_clnm", QStringLiteral("광고주%1").arg(c)}});
        for (int t = 0; t < 6; ++t)
            tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_pe_bncd, :p_pe_tmcd, '온라인팀')"),
                    {{":p_pe_bncd", QStringLiteral("B%1").arg(t / 3)}, {":p_pe_tmcd", QStringLiteral("T%1").arg(t)}});
        for (int p = 0; p < 10000; ++p) {
            const int month = p % 12 + 1;
            const QString prno = QStringLiteral("2026%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(p / 12 % 1000, 3, 10, QLatin1Char('0'));
            const QString yymm = prno.left(6);
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_aesb, in_aetm, in_aebn) VALUES (:p_in_prno, :p_in_clcd, 'S0001', :p_t, :p_b)"),
                    {{":p_in_prno", prno}, {":p_in_clcd", QStringLiteral("A%1").arg(p % 50, 4, 10, QLatin1Char('0'))},
                     {":p_t", QStringLiteral("T%1").arg(p % 6)}, {":p_b", QStringLiteral("B%1").arg(p % 6 / 3)}});
            const QString cgdt = yymm.left(4) + QLatin1Char('-') + yymm.mid(4) + QStringLiteral("-15");
            for (int l = 1; l <= 10; ++l) {
                const QString ilno = QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0'));
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_cgmt, in_cgvt, in_wjmt, "
                                       "in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '00', :p_in_yymm, 'A', 'A0001', 1000, 100, 0, 0, 0, 0, 0, 0, "
                                       ":p_in_cgdt, '*')"),
                        {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_yymm", yymm}, {":p_in_cgdt", cgdt}});
                tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_cgmt, in_cgvt, in_wjmt, "
                                       "in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_jist) "
                                       "VALUES (:p_in_prno, :p_in_ilno, '01', :p_in_yymm, 'A', 'M0001', 0, 0, 700, 70, 50, 5, 10, 1, '*')"),
                        {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_yymm", yymm}});
            }
        }
    });
}

// A year of 200,000 viral projects of 50 advertisers (A0000..A0049, added with `clients`),
// each with one payment line.
constexpr int kViralProjects = 200000;
inline bool fillViralYear(bool clients)
{
    // A month holds about 16,700 projects: the serial is written in base 36 to fit the three
    // characters of a payment line's project number.
    const auto yymmOf = [](int i) { return QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')); };
    const auto ilnoOf = [](int i) { return QString::number(i / 12, 36).toUpper().rightJustified(3, QLatin1Char('0')); };
    if (clients)
        runWrite([](TWriteTx &tx) {
            for (int c = 0; c < 50; ++c)
                tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                        {{":p_c", QStringLiteral("A%1").arg(c, 4, 10, QLatin1Char('0'))}, {":p_n", QStringLiteral("광고주%1").arg(c)}});
        });
    return insertRows(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, "
                                     "in_amtt, in_aesb, in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_desc) VALUES (?, ?, '1', "
                                     "'10', ?, '001', 1000, 100, 1100, 'S0001', 'T1', 'B1', 'S0001', 'T1', 'B1', '바이럴')"),
                      kViralProjects,
                      [&](QSqlQuery &q, int i) {
                          q.bindValue(0, yymmOf(i));
                          q.bindValue(1, ilnoOf(i));
                          q.bindValue(2, QStringLiteral("A%1").arg(i % 50, 4, 10, QLatin1Char('0')));
                      }) &&
           insertRows(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_wjcd, in_amnt, in_dhmt, in_jist) "
                                     "VALUES (?, ?, '001', '키워드', 'A0001', 700, 700, '*')"),
                      kViralProjects, [&](QSqlQuery &q, int i) {
                          q.bindValue(0, yymmOf(i));
                          q.bindValue(1, ilnoOf(i));
                      });
}

// A year of 200,000 keyword rows: 100,000 billing and charge rows and 100,000 settlement rows
// of 40 persons in 8 teams.
constexpr int kKeywordRowsPerTable = 100000;
inline void fillKeywordYear()
{
    runWrite([](TWriteTx &tx) {
        for (int p = 0; p < 40; ++p)
            tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_s, '담당', :p_b, :p_t)"),
                    {{":p_s", QStringLiteral("S%1").arg(p, 4, 10, QLatin1Char('0'))}, {":p_b", QStringLiteral("B%1").arg(p % 8 / 4)},
                     {":p_t", QStringLiteral("T%1").arg(p % 8)}});
        for (int i = 0; i < kKeywordRowsPerTable; ++i) {
            const QString yymm = QStringLiteral("2026%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
            // A month holds about 4,200 rows a table, more than three digits number: the serial
            // is written in base 36 to keep the key unique within its three characters.
            const QString ilno = QStringLiteral("%1").arg(i / 12, 3, 36, QLatin1Char('0')).toUpper();
            const int p = i % 40;
            const TBinds b{{":p_y", yymm}, {":p_i", ilno}, {":p_s", QStringLiteral("S%1").arg(p, 4, 10, QLatin1Char('0'))},
                           {":p_b", QStringLiteral("B%1").arg(p % 8 / 4)}, {":p_t", QStringLiteral("T%1").arg(p % 8)}};
            tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_clcd, in_mscd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                                   "in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgst) VALUES (:p_y, :p_i, 'A0001', 'M0001', :p_b, :p_t, :p_s, "
                                   "'A', '키워드', 1000, 100, 0, 0, '2')"),
                    b);
            tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, in_clcd, in_mscd, in_aebn, in_aetm, in_aesb, in_kubn, in_desc, "
                                   "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt) VALUES (:p_y, :p_i, 'A0001', 'M0001', :p_b, "
                                   ":p_t, :p_s, 'A', '정산', 700, 70, 70, 7, 10, 1)"),
                    b);
        }
    });
}

} // namespace Bench
