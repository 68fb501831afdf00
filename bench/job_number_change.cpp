// Renumbering a job with 1,000 rows in each of its line tables: the change as the screen
// runs it (checks of the catalogue, history rows, every job-keyed table in one
// transaction) against the same updates run bare in one transaction. The runs move the
// job back and forth between two numbers, so every run moves the same rows.
//
//   bench_job_number_change [runs]

#include "BenchSupport.h"
#include "core/Db.h"
#include "production/jobs/JobNumberChange.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Line numbers are padded to three digits when the tables are filled, so 1,000 rows, 000 to 999,
// is the most that keeps them all the same width.
constexpr int kRows = 1000;

// The bare side: the same statements with the numbers bound, no catalogue look-ups.
void bareChange(const QString &from, const QString &to, const QString &now)
{
    runWrite(
        [&](TWriteTx &tx) {
            // The order counts: below, n[0] is the old number and n[1] the new one, and each
            // statement is given just the binds it names.
            const TBinds n{{QStringLiteral(":p_old"), from}, {QStringLiteral(":p_new"), to}};
            // The result is not used, but the read still costs its time inside the measured
            // transaction. It has to stand before the update below, after which no row carries the
            // old number.
            tx.exec(QStringLiteral("SELECT ga_date, ga_time FROM tr110t WHERE ga_krno = :p_old"), {n[0]});
            // The stamp is cut by position: '2024-03-01 11:02:00' gives the date '2024-03-01' from
            // left(10) and the time '11:02:00' from mid(11), leaving out the blank at index 10.
            tx.exec(QStringLiteral("UPDATE tr110t SET ga_krno = :p_new, ga_date = :p_d, ga_time = :p_t WHERE ga_krno = :p_old"),
                    {n[0], n[1], {QStringLiteral(":p_d"), now.left(10)}, {QStringLiteral(":p_t"), now.mid(11)}});
            tx.exec(QStringLiteral("UPDATE tr180t SET ga_neno = :p_new WHERE ga_krno = :p_old AND ga_stdt = :p_s"),
                    {n[0], n[1], {QStringLiteral(":p_s"), now}});
            tx.exec(QStringLiteral("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES (:p_new, :p_s, '200001')"),
                    {n[1], {QStringLiteral(":p_s"), now}});
            // Table and column names cannot be bound, so they go into the text, the column twice
            // through %2. A column added to the list is moved here too, with no edit.
            for (const auto &c : JobNumberChange::movedColumns())
                tx.exec(QStringLiteral("UPDATE %1 SET %2 = :p_new WHERE %2 = :p_old").arg(QLatin1String(c.table), QLatin1String(c.column)), n);
        },
        false);
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7, Bench::THome::InDir);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;

    const QString a = QStringLiteral("G202401005"), b = QStringLiteral("G202402001");
    const bool filled = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO tr050t (cd_code, cd_cdnm) VALUES ('G', 'prod')"));
        tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno, ga_date, ga_time) VALUES (:p_k, '2024-01-05', '10:00:00')"), {{":p_k", a}});
        struct Fill {
            const char *sql;
        };
        // One loop binds every statement, so each must take exactly two values in this order: job
        // number, then line number.
        const Fill fills[] = {
            {"INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES (?, '0', '2000', ?, 1)"},
            {"INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_amnt) VALUES (?, '0', '2000', ?, 1)"},
            {"INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_amnt) VALUES (?, '0', '2000', ?, 1)"},
            {"INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno) VALUES (?, '0', '2000', ?)"},
            {"INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno) VALUES (?, '2000', ?)"},
            {"INSERT INTO tr190t (gc_krno, gc_ilno) VALUES (?, ?)"},
            {"INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno) VALUES (?, '0', ?)"},
            {"INSERT INTO tr1101t (ga_krno, ga_hmcd, ga_hmno) VALUES (?, '2000', ?)"},
        };
        for (const Fill &f : fills) {
            // Prepared once per table and executed for each row; after an exec, addBindValue
            // starts again at the first placeholder.
            QSqlQuery q(Db::conn());
            q.prepare(QString::fromLatin1(f.sql));
            for (int i = 0; i < kRows; ++i) {
                q.addBindValue(a);
                q.addBindValue(QString::number(i).rightJustified(3, QLatin1Char('0')));
                // QSqlQuery reports a failure only through its return value. Throwing leaves the
                // fill at once, so that the two sides are not timed over half-filled tables.
                if (!q.exec())
                    throw TDbError(q.lastError().text());
            }
        }
    });
    if (!filled)
        return 1;

    std::vector<double> ours, bare;
    QString from = a, to = b;
    for (int r = 0; r < runs; ++r) {
        // The run goes into the minutes and each side has its own hour: run 2 stamps 10:02:00 for
        // the change and 11:02:00 for the bare side, so no two moves share a stamp.
        const QString now1 = QStringLiteral("2024-03-01 10:%1:00").arg(r, 2, 10, QLatin1Char('0'));
        const QString now2 = QStringLiteral("2024-03-01 11:%1:00").arg(r, 2, 10, QLatin1Char('0'));
        QString error;
        ours.push_back(Bench::msOf([&] {
            if (!JobNumberChange::Change(from, to, QStringLiteral("200001"), now1, &error))
                std::fprintf(stderr, "change: %s\n", qPrintable(error));
        }));
        // The arguments are swapped: the bare side takes the job from where the change just left
        // it back to its first number. It therefore relies on the change having gone through, and
        // it frees the second number for the next run.
        bare.push_back(Bench::msOf([&] { bareChange(to, from, now2); }));
    }
    const double o = Bench::median(ours), n = Bench::median(bare);
    // The 8 is the number of entries in fills and has to follow that list.
    std::printf("change %.1f ms, bare %.1f ms (%d rows in each of 8 tables)\n", o, n, kRows);
    Bench::ratio("job_number_change_vs_bare", Bench::slower(o, n));
    return 0;
}
