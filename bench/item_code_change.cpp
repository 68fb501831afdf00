// The item-code change over 100,000 lines (2,000 jobs with 10 lines of the old code in each
// of the five line tables): the change as the dialog runs it (work list, next free number
// per job and table group, mirror look-ups, one update per line) against the bare updates
// that move the same lines (one update per line by its key, no look-ups), each in one
// transaction. The runs move the code back and forth, so every run moves the same lines.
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

// Every line back to the old code, one update per line by its key.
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
                        const QString no = QString::number(l).rightJustified(2, QLatin1Char('0'));
                        q.addBindValue(to);
                        q.addBindValue(no);
                        q.addBindValue(job(j));
                        q.addBindValue(from);
                        q.addBindValue(no);
                        if (t.revn)
                            q.addBindValue(QLatin1String(t.table) == QLatin1String("TR160T") ? QStringLiteral("01") : QStringLiteral("0"));
                        if (!q.exec())
                            throw TDbError(q.lastError().text());
                    }
            }
        },
        false);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 3, Bench::THome::InDir);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    const bool filled = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('3', '2100', 'a')"));
        tx.exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('3', '2200', 'b')"));
        const char *fills[] = {
            "INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno) VALUES (?, '0', '2100', ?)",
            "INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn) VALUES (?, '01', '2100', ?, '2')",
            "INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno) VALUES (?, '2100', ?)",
        };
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
    if (!filled)
        return 1;
    std::vector<double> ours, bare;
    for (int r = 0; r < runs; ++r) {
        QString error;
        ours.push_back(Bench::msOf([&] {
            if (!runWrite([&](TWriteTx &tx) { ItemCodeChange::Run(tx, QStringLiteral("2100"), QStringLiteral("2200")); }, false, &error))
                std::fprintf(stderr, "change: %s\n", qPrintable(error));
        }));
        bare.push_back(Bench::msOf([&] { bareMove(QStringLiteral("2200"), QStringLiteral("2100")); }));
    }
    const double o = Bench::median(ours), n = Bench::median(bare);
    std::printf("change %.0f ms, bare %.0f ms (%d lines over five tables)\n", o, n, kJobs * kLinesPerJob * 5);
    Bench::ratio("item_code_change_vs_bare", Bench::slower(o, n));
    return 0;
}
