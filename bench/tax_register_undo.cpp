// The register screen's delete of 50 register rows (25 trust TV invoices, 25 ordinary CATV
// invoices, four records each) over broadcast and CATV tables of 200,000 records each,
// against the same UPDATEs and DELETEs run bare in one transaction. Prints medians and the
// ratio.
//
//   bench_tax_register_undo [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/tax/TaxRegister.h"
#include "media/tax/ME229P.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

// 200,000 records at 5,000 a month fill 40 months, from 201001 for record 0 to 201304 for record
// 199999.
constexpr int kRecords = 200000;
constexpr int kPerMonth = 5000;
constexpr int kEntries = 25; // per medium

// Record i takes its month from i / kPerMonth and its serial from the remainder, so the pair is
// unique per record: 17377 becomes 201004 and 2378.
QString month(int i) { return QStringLiteral("20%1%2").arg(10 + i / kPerMonth / 12).arg(i / kPerMonth % 12 + 1, 2, 10, QLatin1Char('0')); }
QString serial(int i) { return QStringLiteral("%1").arg(i % kPerMonth + 1, 4, 10, QLatin1Char('0')); }
// The day wraps after 28 and ilno() then moves on by one, so date and number together name one
// entry: 27 is 2024-05-28 with 0001, 28 is 2024-05-01 with 0002.
QString date(int e) { return QStringLiteral("2024-05-%1").arg(e % 28 + 1, 2, 10, QLatin1Char('0')); }
QString ilno(int e) { return QStringLiteral("%1").arg(e / 28 + 1, 4, 10, QLatin1Char('0')); }

// The records, the register rows and the stamps, as an issue leaves them.
void issue()
{
    runWrite([](TWriteTx &) {
        QSqlQuery reg(Db::conn()), tv(Db::conn()), catv(Db::conn());
        reg.prepare("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_txgb, tx_mekb) VALUES ('M', :d, :i, :g, :m)");
        tv.prepare("UPDATE me110t SET bm_blhn = :s WHERE bm_yymm = :y AND bm_ilno = :i");
        catv.prepare("UPDATE me130t SET ca_blsu = :s WHERE ca_yymm = :y AND ca_ilno = :i");
        // The first kEntries are the trust TV invoices and the rest the CATV ones; keys() and
        // bareUndo() split at the same index and must stay in step.
        for (int e = 0; e < 2 * kEntries; ++e) {
            const bool trust = e < kEntries;
            reg.bindValue(":d", date(e));
            reg.bindValue(":i", ilno(e));
            reg.bindValue(":g", trust ? "2" : "1");
            reg.bindValue(":m", trust ? "B" : "D");
            if (!reg.exec())
                throw Db::failure(reg.lastError());
            QSqlQuery &q = trust ? tv : catv;
            for (int k = 0; k < 4; ++k) {
                // The two multipliers scatter the records over the table. Within one medium the 25
                // x 4 results are all different, so no stamp overwrites another; entry 1 with k =
                // 2 gives 217377 % 200000 = 17377.
                const int rec = (e * 7919 + k * 104729) % kRecords;
                q.bindValue(":s", TaxRegister::invoiceStamp(date(e), ilno(e)));
                q.bindValue(":y", month(rec));
                q.bindValue(":i", serial(rec));
                if (!q.exec())
                    throw Db::failure(q.lastError());
            }
        }
    });
}

QList<TaxRegisterList::TRowKey> keys()
{
    QList<TaxRegisterList::TRowKey> out;
    for (int e = 0; e < 2 * kEntries; ++e)
        out.append({date(e), ilno(e), e < kEntries ? QStringLiteral("위수탁") : QStringLiteral("일반"),
                    e < kEntries ? QStringLiteral("TV") : QStringLiteral("CATV")});
    return out;
}

void bareUndo()
{
    runWrite([](TWriteTx &tx) {
        for (int e = 0; e < 2 * kEntries; ++e) {
            const TBinds s{{":p_stamp", TaxRegister::invoiceStamp(date(e), ilno(e))}};
            // Records are found by the stamp itself, not by month and serial, so one UPDATE clears
            // all four records of an entry, and the stamp must be built just as issue() built it.
            tx.exec(e < kEntries ? "UPDATE ME110T SET bm_blhn = NULL WHERE bm_blhn = :p_stamp"
                                 : "UPDATE ME130T SET ca_blsu = NULL WHERE ca_blsu = :p_stamp",
                    s);
            tx.exec("DELETE FROM METAXT WHERE tx_cgkb = 'M' AND tx_date = :p_d AND tx_ilno = :p_i",
                    {{":p_d", date(e)}, {":p_i", ilno(e)}});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    Bench::answerEveryBox();
    runWrite([](TWriteTx &) {
        QSqlQuery tv(Db::conn()), catv(Db::conn());
        tv.prepare("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_amnt) VALUES (:y, :i, '1', 1000)");
        catv.prepare("INSERT INTO me130t (ca_yymm, ca_ilno, ca_amnt) VALUES (:y, :i, 1000)");
        for (int i = 0; i < kRecords; ++i)
            for (QSqlQuery *q : {&tv, &catv}) {
                // Both tables get the same month and serial keys; the stamp columns are not set
                // here but by issue().
                q->bindValue(":y", month(i));
                q->bindValue(":i", serial(i));
                if (!q->exec())
                    throw Db::failure(q->lastError());
            }
    });
    // Built once, outside the timed calls; the same 50 keys serve every run because issue() writes
    // them anew each time.
    const QList<TaxRegisterList::TRowKey> rows = keys();
    // Each side undoes a fresh issue; one warm-up run.
    const auto [s, b] = Bench::timePair(
        runs,
        [&] {
            if (!TaxRegisterList::deleteRows(rows))
                std::fprintf(stderr, "the delete did not complete\n");
        },
        bareUndo, 1, [](int, int) { issue(); });
    // s belongs to the first function given to timePair, the register delete, and b to bareUndo,
    // though b is printed first.
    std::printf("50 register rows over 2 x %d records: bare %8.2f ms, register delete %8.2f ms\n", kRecords, b, s);
    Bench::ratio("tax_register_undo", Bench::slower(s, b));
}
