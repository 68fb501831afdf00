// The CATV screen over 20,000 records: the search of its fullest month (9,999 records, all a
// four-digit serial allows; the rest lie in the months before) with query and grid load against
// the same SQL run bare, and the copy of 1,000 ticked rows to another month against the
// same statements run bare in one transaction. Prints medians and the ratios.
//
//   bench_media_catv [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "media/entry/ME230P.h"
#include "media/MediaRecord.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 20000;
// The serial below is i % kMonth + 1, which runs from 1 to 9999 and so still fits its four digits.
// A larger value would break the fixed width.
constexpr int kMonth = 9999; // records of the searched month
constexpr int kCopies = 1000;

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    // Notices of the writes are answered at once, as a user pressing Enter would.
    Bench::answerEveryBox();
    PublicVar().SessionLoginDate = QStringLiteral("2024-05-02");

    runWrite([&](TWriteTx &tx) {
        // This makes A0000 to A0024 and B0025 to B0049. The records below draw their codes from
        // exactly these two ranges, so each code they carry has a client row.
        for (int i = 0; i < 50; ++i)
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)"),
                    {{":p_c", QStringLiteral("%1%2").arg(i < 25 ? 'A' : 'B').arg(i, 4, 10, QLatin1Char('0'))},
                     {":p_n", QStringLiteral("거래처%1").arg(i)}});
        // The first 9,999 records fill 202405. Record 9999 opens 202401 at serial 0001, and
        // records 19998 and 19999 become 202402 with 0001 and 0002, so no key repeats. The month
        // digit would reach 5 again at record 49995 and collide with the searched month, which
        // limits how far kRecords can grow. Nothing is put into 202406, the target of the copies.
        for (int i = 0; i < kRecords; ++i)
            tx.exec(QStringLiteral("INSERT INTO me130t (ca_yymm, ca_ilno, ca_mekb, ca_clcd, ca_brcd, ca_sjnm, ca_cgcd, "
                                   "ca_mscd, ca_mecd, ca_bncd, ca_tmcd, ca_sabn, ca_stdt, ca_endt, ca_cgdt, ca_amnt, "
                                   "ca_amvt, ca_youl, ca_susu, ca_suvt, ca_exec, ca_invo, ca_seqn) VALUES (:p_yymm, "
                                   ":p_ilno, '1', :p_clcd, '001', '소재', :p_clcd, :p_mscd, '30001', '10', '11', '1001', "
                                   "'2024-05-01', '2024-05-31', '2024-05-31', :p_amnt, 0, 13, 0, 0, '집행', '', '1')"),
                    {{":p_yymm", i < kMonth ? QStringLiteral("202405") : QStringLiteral("20240%1").arg(1 + (i - kMonth) / kMonth)},
                     {":p_ilno", QStringLiteral("%1").arg(i % kMonth + 1, 4, 10, QLatin1Char('0'))},
                     {":p_clcd", QStringLiteral("A%1").arg(i % 25, 4, 10, QLatin1Char('0'))},
                     {":p_mscd", QStringLiteral("B%1").arg(25 + i % 25, 4, 10, QLatin1Char('0'))},
                     {":p_amnt", double(1000 + i)}});
    });

    const MediaRecord::TMediaTable &tab = MediaRecord::mediaTable(MediaRecord::TMediaKind::Catv);
    TME230F screen;
    // Year and month are entered before the statement is taken from the screen, so that it is
    // built for May 2024. The bare runs then reuse that one text and its binds.
    screen.ac_year->setEditText(QStringLiteral("2024"));
    screen.ac_mnth->setEditText(QStringLiteral("05"));
    TBinds binds;
    const QString sql = screen.gridQuerySql(binds);

    std::vector<double> bareSearch, search, bareCopy, copy;
    QList<MediaRecord::TRecordKey> ticked;
    // The ticked keys run downwards from serial 9999 to 9000, all of them present in the searched
    // month.
    for (int i = 0; i < kCopies; ++i)
        ticked << MediaRecord::TRecordKey{QStringLiteral("202405"), QStringLiteral("%1").arg(kMonth - i, 4, 10, QLatin1Char('0'))};
    QStringList cols = tab.dataColumns();
    cols.removeAll(QStringLiteral("sjcd"));
    // The two key columns stand first because the copy gives them new values. names.mid(2) is
    // therefore the list of copied columns, in the same order as cols, and any column added in
    // front would have to change that offset.
    QStringList names = {"ca_yymm", "ca_ilno"}, params = {":p_yymm", ":p_ilno"};
    for (const QString &c : cols) {
        names << tab.col(c);
        params << ":p_" + c;
    }
    int shown = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q = Db::exec(sql, binds);
        int n = 0;
        // The rows are only stepped through and counted; no cell is read here.
        while (Db::next(q))
            ++n;
        bareSearch.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.DataSearch();
        search.push_back(double(timer.nsecsElapsed()) / 1e6);
        shown = screen.View1->recordCount();
        // A difference is reported but does not stop the run, so stderr has to be looked at before
        // the figures are used.
        if (shown != n)
            std::fprintf(stderr, "row counts differ: %d / %d\n", shown, n);

        // Bare copy: the same statements, one transaction, rolled back to keep the month empty.
        timer.restart();
        {
            // Nothing commits this transaction, so leaving the block undoes the inserts. The clock
            // is read after the block, which puts the rollback into the bare time.
            TWriteTx tx;
            for (const auto &k : ticked) {
                // In the empty month MAX is NULL, which gives serial 0001. The next pass sees the
                // row just inserted in this transaction and gets 0002. The cast is needed because
                // the serial is stored as text.
                const QVariant max = tx.scalar("SELECT MAX(CAST(ca_ilno AS INTEGER)) + 1 FROM me130t WHERE ca_yymm = '202406'");
                const QString ilno = QStringLiteral("%1").arg(max.isNull() ? 1 : max.toInt(), 4, 10, QLatin1Char('0'));
                QSqlQuery src = tx.exec(QStringLiteral("SELECT %1 FROM me130t WHERE ca_yymm = :p_y AND ca_ilno = :p_i")
                                            .arg(names.mid(2).join(", ")),
                                        {{":p_y", k.first}, {":p_i", k.second}});
                Db::next(src);
                TBinds b = {{":p_yymm", QStringLiteral("202406")}, {":p_ilno", ilno}};
                // Value i of the source row belongs to column i of cols, since the select list was
                // built from the same loop.
                for (int i = 0; i < cols.size(); ++i)
                    b.push_back({":p_" + cols.at(i), src.value(i)});
                tx.exec(QStringLiteral("INSERT INTO me130t (%1) VALUES (%2)").arg(names.join(", "), params.join(", ")), b);
            }
        }
        bareCopy.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        MediaRecord::copyRecords(tab, ticked, QStringLiteral("2024"), QStringLiteral("06"), true,
                                 [](const QString &) { return true; });
        copy.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The exact count holds only if the month was empty before the copy, which the rollback
        // above and the delete below ensure.
        if (Db::scalar("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202406'").toInt() != kCopies)
            std::fprintf(stderr, "copy wrote the wrong number of rows\n");
        // Emptying the month, outside the timed part, lets the next run start its serials at 0001
        // again.
        runWrite([](TWriteTx &tx) { tx.exec("DELETE FROM me130t WHERE ca_yymm = '202406'"); });
    }
    const double bs = Bench::median(bareSearch), s = Bench::median(search), bc = Bench::median(bareCopy), c = Bench::median(copy);
    std::printf("records: %d, in the searched month: %d, shown: %d, copied: %d\n", kRecords, kMonth, shown, kCopies);
    std::printf("search: bare %8.2f ms, screen %8.2f ms\n", bs, s);
    std::printf("copy:   bare %8.2f ms, screen %8.2f ms\n", bc, c);
    Bench::ratio("copy_vs_bare", Bench::slower(c, bc));
    Bench::ratio("search_vs_bare", Bench::slower(s, bs));
    TDataMD::Disconnect();
    return 0;
}
