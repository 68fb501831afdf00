// The item-code change over 100,000 lines (2,000 jobs with 10 lines of the old code in each
// of the five line tables): the change as the dialog runs it (work list, next free number
// per job and table group, mirror look-ups, one update per line) against the bare updates
// that move the same lines to the same numbers (one update per line by its key, no
// look-ups), each in one transaction. Every side starts from the lines filled afresh, so
// each run moves the same lines; both end with the same lines of the new code.
//
//   bench_item_code_change [runs]

#include "BenchSupport.h"
#include "core/Db.h"
#include "production/jobs/ItemCodeChange.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kJobs = 2000, kLinesPerJob = 10;

QString job(int j) { return QStringLiteral("G2024%1%2").arg(1 + j / 999, 2, 10, QLatin1Char('0')).arg(1 + j % 999, 3, 10, QLatin1Char('0')); }

// The number a line of a table takes: the settlement sheet and its two payment tables share
// one numbering (provisional payments first, then advances, then the sheet's own lines).
int movedNumber(const QString &table, int line)
{
    if (table == QLatin1String("TR170T"))
        return kLinesPerJob + line;
    if (table == QLatin1String("TR140T"))
        return 2 * kLinesPerJob + line;
    return line;
}

// Every line to the new code and the number the change gives it, one update per line by its key.
void bareMove(const QString &from, const QString &to)
{
    runWrite(
        [&](TWriteTx &) {
            for (const auto &t : ItemCodeChange::lineTables()) {
                QSqlQuery q(Db::conn());
                QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? AND %2 = ? AND %3 = ?")
                                  .arg(QLatin1String(t.table), QLatin1String(t.hmcd), QLatin1String(t.hmno), QLatin1String(t.krno));
                if (t.revn)
                    sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(t.revn));
                q.prepare(sql);
                for (int j = 0; j < kJobs; ++j)
                    for (int l = 1; l <= kLinesPerJob; ++l) {
                        q.addBindValue(to);
                        q.addBindValue(QString::number(movedNumber(QLatin1String(t.table), l)).rightJustified(2, QLatin1Char('0')));
                        q.addBindValue(job(j));
                        q.addBindValue(from);
                        q.addBindValue(QString::number(l).rightJustified(2, QLatin1Char('0')));
                        if (t.revn)
                            q.addBindValue(QLatin1String(t.table) == QLatin1String("TR160T") ? QStringLiteral("01") : QStringLiteral("0"));
                        if (!q.exec())
                            throw TDbError(q.lastError().text());
                    }
            }
        },
        false);
}

// The lines of the old code in every table, filled afresh.
bool fill()
{
    return runWrite([&](TWriteTx &tx) {
        const char *fills[] = {
            "INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn) VALUES (?, '01', '2100', ?, '1')",
            "INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno) VALUES (?, '2100', ?)",
        };
        for (const auto &t : ItemCodeChange::lineTables())
            tx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.table)));
        for (const char *sql : fills) {
            QSqlQuery q(Db::conn());
            q.prepare(QString::fromLatin1(sql));
            for (int j = 0; j < kJobs; ++j)
                for (int l = 1; l <= kLinesPerJob; ++l) {
                    q.addBindValue(job(j));
                    q.addBindValue(QString::number(l).rightJustified(2, QLatin1Char('0')));
                    if (!q.exec())
                        throw TDbError(q.lastError().text());
                }
        }
    });
}

// The lines of the new code, by table and number: what both sides must leave.
QString moved()
{
    QStringList parts;
    for (const auto &t : ItemCodeChange::lineTables())
        parts << QStringLiteral("%1 %2").arg(QLatin1String(t.table))
                     .arg(Db::scalar(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(%1) || '-' || MAX(%1) FROM %2 WHERE %3 = '2200'")
                                         .arg(QLatin1String(t.hmno), QLatin1String(t.table), QLatin1String(t.hmcd)))
                              .toString());
    return parts.join(QStringLiteral(", "));
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3, Bench::THome::InDir);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    if (!runWrite([&](TWriteTx &tx) {
            tx.exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('3', '2100', 'a')"));
            tx.exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('3', '2200', 'b')"));
        }))
        return 1;
    std::vector<double> ours, bare;
    QString changed, bared;
    for (int r = 0; r < runs; ++r) {
        QString error;
        if (!fill())
            return 1;
        ours.push_back(Bench::msOf([&] {
            if (!runWrite([&](TWriteTx &tx) { ItemCodeChange::Run(tx, QStringLiteral("2100"), QStringLiteral("2200")); }, false, &error))
                std::fprintf(stderr, "change: %s\n", qPrintable(error));
        }));
        changed = moved();
        if (!fill())
            return 1;
        bare.push_back(Bench::msOf([&] { bareMove(QStringLiteral("2100"), QStringLiteral("2200")); }));
        bared = moved();
    }
    std::printf("moved by the change: %s\nmoved bare: %s\n", qPrintable(changed), qPrintable(bared));
    if (changed != bared)
        return 1;
    const double o = Bench::median(ours), n = Bench::median(bare);
    std::printf("change %.0f ms, bare %.0f ms (%d lines over five tables)\n", o, n, kJobs * kLinesPerJob * 5);
    Bench::ratio("item_code_change_vs_bare", Bench::slower(o, n));
    return 0;
}
