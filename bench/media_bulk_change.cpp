// The bulk change of 10,000 ticked CATV records (two months of 5,000) to another person and
// team against the same UPDATEs prepared once and run bare in one transaction. Prints
// medians and the ratio.
//
//   bench_media_bulk_change [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "media/codes/BulkChange.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kPerMonth = 5000;
const char *const kMonths[] = {"202405", "202406"};

// The serial counts from one and is padded to four digits, so index 0 gives 0001 and index 4999
// gives 5000.
QString serial(int i) { return QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    Bench::answerEveryBox();

    QList<MediaRecord::TRecordKey> rows;
    // Every record starts with person 1001 and the codes 10 and 11, values that neither timed side
    // writes. The keys are collected in insertion order, and both sides later work from that one
    // list.
    Bench::insertRows(QStringLiteral("INSERT INTO me130t (ca_yymm, ca_ilno, ca_clcd, ca_brcd, ca_bncd, ca_tmcd, ca_sabn, "
                                     "ca_amnt) VALUES (:p_yymm, :p_ilno, 'A0001', '001', '10', '11', '1001', 1000)"),
                      int(std::size(kMonths)) * kPerMonth, [&rows](QSqlQuery &q, int n) {
                          // The running number splits into month and serial: 4999 becomes 202405
                          // with 5000, and 5000 becomes 202406 with 0001.
                          const QString month = QString::fromLatin1(kMonths[n / kPerMonth]);
                          const int i = n % kPerMonth;
                          q.bindValue(":p_yymm", month);
                          q.bindValue(":p_ilno", serial(i));
                          rows.append({month, serial(i)});
                      });
    const BulkChange::TMedium &catv = *BulkChange::medium(QStringLiteral("CATV"));
    // Each side moves the records to the team the other one left them out of; one warm-up run.
    QString team;
    // sabn and bncd stay fixed for the whole benchmark, while tmcd is set by the last callback
    // below.
    BulkChange::TNewValues v;
    v.sabn = QStringLiteral("2003");
    v.bncd = QStringLiteral("30");
    const auto [b, s] = Bench::timePair(
        runs,
        [&] {
            runWrite([&](TWriteTx &) {
                QSqlQuery q(Db::conn());
                q.prepare(QStringLiteral("UPDATE me130t SET ca_sabn = :p_v0, ca_bncd = :p_v1, ca_tmcd = :p_v2 "
                                         "WHERE ca_yymm = :p_yymm AND ca_ilno = :p_ilno"));
                for (const auto &[yymm, ilno] : rows) {
                    // 2002 and 20 differ from the 2003 and 30 held in v, so a side that follows
                    // the other finds foreign values to replace, not its own.
                    q.bindValue(":p_v0", QStringLiteral("2002"));
                    q.bindValue(":p_v1", QStringLiteral("20"));
                    q.bindValue(":p_v2", team);
                    q.bindValue(":p_yymm", yymm);
                    q.bindValue(":p_ilno", ilno);
                    if (!q.exec())
                        throw Db::failure(q.lastError());
                }
            });
        },
        [&] {
            if (!BulkChange::apply(BulkChange::TGroup::Team, QStringLiteral(" 담당자,팀코드 변경 "), catv, v, rows, {}))
                std::fprintf(stderr, "the change did not complete\n");
        },
        1,
        [&](int run, int) {
            // Odd runs take 21 and even runs 31, so the code changes from one run to the next. The
            // bare updates read team and the bulk change reads v.tmcd, so both have to be set
            // here.
            team = run % 2 ? QStringLiteral("21") : QStringLiteral("31");
            v.tmcd = team;
        });
    std::printf("10,000 ticked records: bare updates %8.2f ms, bulk change %8.2f ms\n", b, s);
    Bench::ratio("media_bulk_change", Bench::slower(s, b));
}
