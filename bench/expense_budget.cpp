// Budget control of one voucher amount for a yearly item over 300,000 voucher lines: the
// time of Tcost::Get_ma_Connect (assignment, item state, term, budget and used sums)
// against the same budget and used sums run bare, in the same run.
//
//   bench_expense_budget [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "expense/Cost.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fills budget and voucher tables for 2025 in one write, then repeatedly times two sums for a
// single team and item against the full check by Get_ma_Connect. Both sides get the same year,
// branch, team and item, and run one after the other in each round. The used sum from the bare
// side also serves as a check on the total that Get_ma_Connect leaves in Tcost::UsedTotal.
constexpr int kLines = 300000;
constexpr int kTeams = 10;
constexpr int kItems = 25;

// Five groups of five: i = 7 gives 1, 02, 03, so 10203. The 25 codes run from 10101 to 10505.
QString item(int i) { return QStringLiteral("1%1%2").arg(i / 5 + 1, 2, 10, QLatin1Char('0')).arg(i % 5 + 1, 2, 10, QLatin1Char('0')); }
// Teams run from 1100 to 2000 in steps of 100.
QString team(int t) { return QString::number(1100 + t * 100); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 21);
    const int runs = start.runs;
    // No message box stops the run.
    Bench::answerEveryBox();

    if (!start.openDatabase())
        return 1;

    const bool filled = runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kItems; ++i) {
            tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES (:p_kb_accd, 'item', '3')"),
                    {{":p_kb_accd", item(i)}});
            for (int tm = 0; tm < kTeams; ++tm) {
                tx.exec(QStringLiteral("INSERT INTO kb020t (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES ('2025', '1000', :p_kb_tmcd, :p_kb_accd)"),
                        {{":p_kb_tmcd", team(tm)}, {":p_kb_accd", item(i)}});
                // Twelve months of 1,000,000 give each team and item 12,000,000 for the year, in
                // 3,000 rows over all pairs.
                for (int m = 1; m <= 12; ++m)
                    tx.exec(QStringLiteral("INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) "
                                           "VALUES ('2025', :p_kb_mnth, '1000', :p_kb_tmcd, :p_kb_accd, 1000000)"),
                            {{":p_kb_mnth", QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))}, {":p_kb_tmcd", team(tm)},
                             {":p_kb_accd", item(i)}});
            }
        }
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, kb_amnt) "
                                 "VALUES (?, ?, ?, '001', '1000', ?, 'K', ?, ?)"));
        for (int i = 0; i < kLines; ++i) {
            // Twelve lines in a row share rest and differ in month, which keeps month, person and
            // voucher number unique together. For i = 6013, rest is 501, so the line gets month
            // 202502, person 100001 and voucher number 002.
            const int rest = i / 12;
            const int sabn = rest % 500;
            q.addBindValue(QStringLiteral("2025%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
            q.addBindValue(QString::number(100000 + sabn));
            q.addBindValue(QStringLiteral("%1").arg(rest / 500 + 1, 3, 10, QLatin1Char('0')));
            q.addBindValue(team(sabn % kTeams));
            // Dividing by 7 first loosens the tie between item and team, which both come from
            // rest. With rest % 25 alone, team 0 would only meet items 0, 5, 10, 15 and 20; this
            // way every team meets every item.
            q.addBindValue(item((rest / 7) % kItems));
            q.addBindValue(double(1000 + i % 5000));
            // After exec the next addBindValue starts again at the first placeholder, so the six
            // values must be added in the statement's order.
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
    });
    if (!filled) {
        std::fprintf(stderr, "filling the tables failed\n");
        return 1;
    }

    // This pair owns 143 vouchers of 12 lines, so the used sum adds up 1,716 of the 300,000 lines.
    const QString year = QStringLiteral("2025"), bncd = QStringLiteral("1000"), tmcd = team(0), accd = item(0);
    std::vector<double> bare, connect;
    double bareUsed = 0;
    bool within = false;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const TBinds b = {{":p_kb_year", year}, {":p_from", QStringLiteral("01")}, {":p_to", QStringLiteral("12")},
                          {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}};
        const QString where = QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_mnth BETWEEN :p_from AND :p_to "
                                             "AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd");
        const double budget = Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb110t") + where, b).toDouble() +
                              Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb120t") + where, b).toDouble();
        // Voucher lines hold year and month in one column, so the range runs from 202501 to 202512
        // and not over two columns as in the budget tables.
        bareUsed = Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb210t WHERE kb_yymm BETWEEN :p_from AND :p_to "
                                             "AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd"),
                              {{":p_from", year + QStringLiteral("01")}, {":p_to", year + QStringLiteral("12")},
                               {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}})
                       .toDouble();
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
        (void)budget;

        timer.restart();
        within = Tcost::Get_ma_Connect(QStringLiteral("경비"), year, QStringLiteral("05"), bncd, tmcd, accd, QString(), 1000, 0);
        connect.push_back(double(timer.nsecsElapsed()) / 1e6);
        // UsedTotal includes the 1000 passed in as the new amount, hence the addition. Comparing
        // doubles exactly works because the amounts are whole numbers far below the limit of exact
        // integers.
        if (Tcost::UsedTotal != bareUsed + 1000)
            std::fprintf(stderr, "used amounts differ: %.0f / %.0f\n", Tcost::UsedTotal, bareUsed + 1000);
    }
    const double b = Bench::median(bare), c = Bench::median(connect);
    std::printf("voucher lines: %d, lines of the item and team: used %.0f won, within budget: %s\n", kLines, bareUsed,
                within ? "yes" : "no");
    std::printf("bare sums (baseline):  %8.2f ms (median of %d)\n", b, runs);
    std::printf("Get_ma_Connect:        %8.2f ms (median of %d)\n", c, runs);
    TDataMD::Disconnect();
    Bench::ratio("get_ma_connect", Bench::slower(c, b));
    return 0;
}
