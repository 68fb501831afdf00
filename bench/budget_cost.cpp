// Budget against cost of a whole company year: BudgetCost::rows over 300,000 voucher lines
// and 20,000 budget rows, against one fetch of the item-level sums it adds its level rows up
// from, and against the union of the row sets run bare as one SQL statement (every row
// fetched), in the same run.
//
//   bench_budget_cost [runs]

#include "bench/BenchSupport.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "expense/BudgetCost.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fills the budget, voucher and name tables of one company year in a temporary database, then
// times three ways of reading them. Two are SQL texts built here before the timing starts:
// unionSql() yields the finished report, itemSumsSql() only its raw sums. The third is
// BudgetCost::rows for the same year. The small code helpers at the top give the fill and its name
// rows matching keys, so the joins in the union find their names.
constexpr int kLines = 300000;
constexpr int kDivisions = 5, kTeamsPer = 6, kItems = 40;

// Two digits with a leading zero, the form in which months are stored and compared: 3 gives 03.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// d = 0 to 4 gives 1000 to 5000, all below the 9999 that unionSql() uses for the company total.
QString division(int d) { return QString::number(1000 + d * 1000); }
// Falls inside its division's thousand: division 0 has 1100 to 1600, division 4 has 5100 to 5600.
// More than nine teams would run into the next division's numbers.
QString team(int d, int t) { return QString::number(1000 + d * 1000 + (t + 1) * 100); }
// Three digits of account and two of item: i = 0 gives 10101, i = 5 gives 10202, i = 39 gives
// 11004. The last two are never 00, which is kept for the account's own name row.
QString item(int i) { return QStringLiteral("%1%2").arg(101 + i / 4).arg(two(i % 4 + 1)); }

// Turns rows into twelve month columns and a total. Cost rows carry the month in characters 5 and
// 6 of kb_yymm, budget rows in kb_mnth; for m = 3 both compare with '03' and name the column M3.
// TSUM adds each row whatever its month.
QString months(bool cost)
{
    QString s;
    for (int m = 1; m <= 12; ++m)
        s += cost ? QStringLiteral(", SUM(CASE WHEN SUBSTRING(kb_yymm FROM 5 FOR 2) = '%1' THEN kb_amnt ELSE 0 END) AS M%2").arg(two(m)).arg(m)
                  : QStringLiteral(", SUM(CASE WHEN kb_mnth = '%1' THEN kb_amnt ELSE 0 END) AS M%2").arg(two(m)).arg(m);
    return s + QStringLiteral(", SUM(kb_amnt) AS TSUM");
}

// Thirteen zeros, one for each column months() produces, because the branches of a union need
// equal column counts.
QString zeros()
{
    QString s;
    for (int m = 1; m <= 12; ++m)
        s += QStringLiteral(", 0");
    return s + QStringLiteral(", 0");
}

// The fifteen row sets of the view, as one union, then grouped, named and floored.
QString unionSql()
{
    // Stands in for the codes a total row doesn't have. The cast gives these columns a definite
    // type and length across the union.
    const QString blank = QStringLiteral("CAST(' ' AS VARCHAR(5))");
    const QString item = QStringLiteral("SUBSTRING(kb_accd FROM 1 FOR 3), SUBSTRING(kb_accd FROM 4 FOR 2)");
    const QString k110 = QStringLiteral(" FROM kb110t WHERE kb_year = '2025'");
    const QString k120 = QStringLiteral(" FROM kb120t WHERE kb_year = '2025'");
    const QString k210 = QStringLiteral(" FROM kb210t WHERE kb_yymm STARTING WITH '2025' AND kb_kubn = 'K'");
    // Builds one branch: 4 key columns, 5 constants and 13 amounts, the 22 columns named for u
    // below. An empty group means a single total row when amounts are summed; with zero set it
    // means one row of zeros per source row, which the outer GROUP BY folds together.
    auto set = [&](const QString &keys, const QString &consts, const QString &from, const QString &group, bool cost, bool zero) {
        return QStringLiteral("SELECT ") + keys + QStringLiteral(", ") + consts + (zero ? zeros() : months(cost)) + from +
               (group.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + group);
    };
    // The first three constants drive the sort, and yesn keeps budget and cost rows apart in the
    // outer grouping. A null label becomes SQL NULL, so COALESCE falls back to the item's name;
    // total rows bring their own label.
    auto c = [](const char *bnstr, const char *str, const char *hmsr, const char *yesn, const char *label) {
        return QStringLiteral("CAST('%1' AS VARCHAR(1)), CAST('%2' AS VARCHAR(1)), CAST('%3' AS VARCHAR(1)), CAST('%4' AS VARCHAR(11)), "
                              "CAST(%5 AS VARCHAR(30))")
            .arg(QLatin1String(bnstr), QLatin1String(str), QLatin1String(hmsr), QString::fromUtf8(yesn),
                 label ? QStringLiteral("'") + QString::fromUtf8(label) + QStringLiteral("'") : QStringLiteral("NULL"));
    };
    const QString itemKeys = QStringLiteral("kb_bncd, kb_tmcd, ") + item;
    const QString teamKeys = QStringLiteral("kb_bncd, kb_tmcd, ") + blank + QStringLiteral(", ") + blank;
    const QString divKeys = QStringLiteral("kb_bncd, ") + blank + QStringLiteral(", ") + blank + QStringLiteral(", ") + blank;
    // 9999 sorts after the division codes, which puts the company totals at the end.
    const QString coKeys = QStringLiteral("'9999', '9999', ") + blank + QStringLiteral(", ") + blank;
    const QString itemGroup = QStringLiteral("kb_bncd, kb_tmcd, ") + item;
    // General and additional budget stay separate rows at item level, because their yesn differs,
    // but share one yesn in the team, division and company totals and so add up there. The zero
    // sets read the general budget to give each budgeted item, team and division a cost row even
    // when nothing was spent.
    QStringList sets = {
        set(itemKeys, c("A", "1", "L", "일반예산", nullptr), k110, itemGroup, false, false),
        set(itemKeys, c("A", "1", "M", "사용경비", nullptr), k110, {}, false, true),
        set(itemKeys, c("A", "1", "L", "추가예산", nullptr), k120, itemGroup, false, false),
        set(teamKeys, c("A", "2", "N", "예산부서계", "[부 서 계]"), k110, QStringLiteral("kb_bncd, kb_tmcd"), false, false),
        set(teamKeys, c("A", "2", "N", "예산부서계", "[부 서 계]"), k120, QStringLiteral("kb_bncd, kb_tmcd"), false, false),
        set(teamKeys, c("A", "2", "N", "경비부서계", "[부 서 계]"), k110, {}, false, true),
        set(itemKeys, c("A", "1", "M", "사용경비", nullptr), k210, itemGroup, true, false),
        set(teamKeys, c("A", "2", "N", "경비부서계", "[부 서 계]"), k210, QStringLiteral("kb_bncd, kb_tmcd"), true, false),
        set(divKeys, c("B", "3", "P", "예산본부계", "[본 부 계]"), k110, QStringLiteral("kb_bncd"), false, false),
        set(divKeys, c("B", "3", "P", "경비본부계", "[본 부 계]"), k110, {}, false, true),
        set(divKeys, c("B", "3", "P", "예산본부계", "[본 부 계]"), k120, QStringLiteral("kb_bncd"), false, false),
        set(divKeys, c("B", "3", "P", "경비본부계", "[본 부 계]"), k210, QStringLiteral("kb_bncd"), true, false),
        set(coKeys, c("C", "4", "Q", "예산총계", "[전 체 계]"), k110, {}, false, false),
        set(coKeys, c("C", "4", "Q", "예산총계", "[전 체 계]"), k120, {}, false, false),
        set(coKeys, c("C", "4", "Q", "경비총계", "[전 체 계]"), k210, {}, true, false),
    };
    // Sums first and floors afterwards: 1500 and 1700 give 3200 and so 3 thousands, where flooring
    // each amount would give 2.
    QString floors;
    for (int m = 1; m <= 12; ++m)
        floors += QStringLiteral(", FLOOR(SUM(u.M%1) / 1000) AS M%1").arg(m);
    // The joins are LEFT joins because total rows have blank codes or 9999, and some cost items
    // have no name row; an inner join would drop them. The sort puts a team's items before its
    // total, and a division's teams before the division total.
    return QStringLiteral("SELECT u.BNCD, u.BNSTR, d.pe_bnnm AS BNNM, u.TMCD, t.pe_tmnm AS TMNM, u.STR, u.ACCD, a.kb_acnm AS ACNM, "
                          "u.HMCD, u.HMSR, COALESCE(u.LABEL, i.kb_acnm) AS HMNM, u.YESN") +
           floors +
           QStringLiteral(", FLOOR(SUM(u.TSUM) / 1000) AS TSUM FROM (") + sets.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") u (BNCD, TMCD, ACCD, HMCD, BNSTR, STR, HMSR, YESN, LABEL, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12, TSUM) "
                          "LEFT JOIN pe200t d ON d.pe_bncd = u.BNCD LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD "
                          "LEFT JOIN kb010t a ON a.kb_accd = u.ACCD || '00' LEFT JOIN kb010t i ON i.kb_accd = u.ACCD || u.HMCD "
                          "GROUP BY u.BNCD, u.BNSTR, d.pe_bnnm, u.TMCD, t.pe_tmnm, u.STR, u.ACCD, a.kb_acnm, u.HMCD, u.HMSR, "
                          "COALESCE(u.LABEL, i.kb_acnm), u.YESN ORDER BY u.BNCD, u.BNSTR, u.TMCD, u.STR, u.ACCD, u.HMCD, u.HMSR, u.YESN");
}

// The item-level sums alone, per division, team, item and month of the general and
// additional budgets and of the cost, as one statement: what every row of the report is
// added up from.
QString itemSumsSql()
{
    // Groups by column position: division, team, account code and month. The three parts aren't
    // merged with each other, so a key found in both budgets comes back as two rows.
    const QString budget = QStringLiteral("SELECT kb_bncd, kb_tmcd, kb_accd, kb_mnth, SUM(kb_amnt) FROM %1 WHERE kb_year = '2025' GROUP BY 1, 2, 3, 4");
    return budget.arg(QStringLiteral("kb110t")) + QStringLiteral(" UNION ALL ") + budget.arg(QStringLiteral("kb120t")) +
           QStringLiteral(" UNION ALL SELECT kb_bncd, kb_tmcd, kb_accd, SUBSTRING(kb_yymm FROM 5 FOR 2), SUM(kb_amnt) FROM kb210t "
                          "WHERE kb_yymm STARTING WITH '2025' AND kb_kubn = 'K' GROUP BY 1, 2, 3, 4");
}

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before QApplication is constructed, which is when Qt chooses its platform. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that isn't a number reads as 0 and is raised to 1, so the medians have at least one
    // time to work on.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });
    // Removes its directory, with the database in it, when it is destroyed at the end of main().
    QTemporaryDir dir;
    if (!Bench::openNewDatabase(dir.path() + QStringLiteral("/bench.fdb")))
        return 1;

    int budgetRows = 0, general = 0;
    const bool filled = runWrite([&](TWriteTx &tx) {
        for (int i = 0; i < kItems; ++i) {
            tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES (:p_kb_accd, 'item', '0')"), {{":p_kb_accd", item(i)}});
            // One account name row for every four items: items 10101 to 10104 share 10100, which
            // is the code the union looks up as ACCD followed by 00.
            if (i % 4 == 0)
                tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm) VALUES (:p_kb_accd, 'account')"),
                        {{":p_kb_accd", item(i).left(3) + QStringLiteral("00")}});
        }
        for (int d = 0; d < kDivisions; ++d) {
            tx.exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES (:p_pe_bncd, 'division')"), {{":p_pe_bncd", division(d)}});
            for (int t = 0; t < kTeamsPer; ++t)
                tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_pe_bncd, :p_pe_tmcd, 'team')"),
                        {{":p_pe_bncd", division(d)}, {":p_pe_tmcd", team(d, t)}});
        }
        // Prepared once and executed for each row, so the statement isn't parsed again thousands
        // of times. The placeholders are positional: the addBindValue calls have to keep the
        // column order.
        QSqlQuery b(Db::conn());
        b.prepare(QStringLiteral("INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) VALUES ('2025', ?, ?, ?, ?, ?)"));
        QSqlQuery a(Db::conn());
        a.prepare(QStringLiteral("INSERT INTO kb120t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_lino, kb_amnt) VALUES ('2025', ?, ?, ?, ?, '01', ?)"));
        // 30 teams x 40 items x 12 months of general budget (14,400) and 5,600 additional rows.
        for (int d = 0; d < kDivisions; ++d)
            for (int t = 0; t < kTeamsPer; ++t)
                for (int i = 0; i < kItems; ++i)
                    for (int m = 1; m <= 12; ++m) {
                        b.addBindValue(two(m));
                        b.addBindValue(division(d));
                        b.addBindValue(team(d, t));
                        b.addBindValue(item(i));
                        b.addBindValue(double(100000 + 1500 * i - 700 * m));
                        // exec() reports failure only through its return value, so the throw is
                        // what stops the fill.
                        if (!b.exec())
                            throw TDbError(Db::errorText(b));
                        ++budgetRows;
                        // Takes 7 of every 18 general rows, those with remainder 0 to 6: 14,400 /
                        // 18 x 7 = 5,600. It relies on general counting each row exactly once.
                        if (++general % 18 < 7) {
                            a.addBindValue(two(m));
                            a.addBindValue(division(d));
                            a.addBindValue(team(d, t));
                            a.addBindValue(item(i));
                            a.addBindValue(double(50000 - 1500 * m));
                            if (!a.exec())
                                throw TDbError(Db::errorText(a));
                            ++budgetRows;
                        }
                    }
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, kb_amnt, kb_vamt) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int n = 0; n < kLines; ++n) {
            // Goes through the 30 teams in 30 lines, and the item below moves on after each such
            // round, so 30 x 44 = 1,320 lines visit each team and item pair once. As 1,320 is a
            // multiple of 12, a pair always meets the same month.
            const int d = n % kDivisions, t = (n / kDivisions) % kTeamsPer;
            q.addBindValue(QStringLiteral("2025") + two(n % 12 + 1));
            // This number and the next two split n into remainder and quotients, so no two lines
            // share all three: n = 1000 gives 100003, 001 and 001.
            q.addBindValue(QString::number(100000 + n % 997));
            q.addBindValue(QStringLiteral("%1").arg(n / 997 % 1000, 3, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("%1").arg(n / 997000 + 1, 3, 10, QLatin1Char('0')));
            q.addBindValue(division(d));
            q.addBindValue(team(d, t));
            // Every tenth line is J, which both statements filter out, leaving 270,000 K lines.
            // These are the lines of division 1000's teams 1100, 1300 and 1500, so those teams
            // show cost rows only through the zero sets.
            q.addBindValue(n % 10 == 0 ? QStringLiteral("J") : QStringLiteral("K"));
            // Indexes 40 to 43 give 11101 to 11104, which have neither a budget nor a name row.
            q.addBindValue(item((n / 30) % (kItems + 4))); // a few items without budget
            q.addBindValue(double(1000 + n % 7777));
            q.addBindValue(double(100 + n % 777));
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
    });
    if (!filled) {
        std::fprintf(stderr, "filling the tables failed\n");
        return 1;
    }

    const QString sql = unionSql();
    const QString sumsSql = itemSumsSql();
    std::vector<double> bare, sums, ours;
    int bareRows = 0, sumRows = 0, ourRows = 0;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(Bench::msOf([&] { bareRows = Bench::readAll(Db::exec(sql)); }));
        sums.push_back(Bench::msOf([&] { sumRows = Bench::readAll(Db::exec(sumsSql)); }));
        // Only the year is given, the other four filter fields stay empty. The timed part includes
        // building the whole result, not just reading it.
        ours.push_back(Bench::msOf([&] { ourRows = int(BudgetCost::rows({QStringLiteral("2025"), {}, {}, {}, {}}).size()); }));
    }
    // A difference is only reported; the times and ratios are still printed.
    if (bareRows != ourRows)
        std::fprintf(stderr, "row counts differ: union %d, rows() %d\n", bareRows, ourRows);
    const double b = Bench::median(bare), o = Bench::median(ours), is = Bench::median(sums);
    std::printf("voucher lines %d, budget rows %d, result rows %d\n", kLines, budgetRows, ourRows);
    std::printf("union SQL bare (baseline): %8.2f ms (median of %d)\n", b, runs);
    std::printf("item-level sums bare:      %8.2f ms, %d rows (median of %d)\n", is, sumRows, runs);
    std::printf("BudgetCost::rows:          %8.2f ms (median of %d)\n", o, runs);
    // Closes the connection while the temporary directory still exists, ahead of its removal on
    // return.
    TDataMD::Disconnect();
    // Against the union bare (which the screen no longer runs) first; the ratio the target
    // holds, against the item-level sums the screen's rows are made of, last.
    Bench::ratio("budget_cost_rows", Bench::slower(o, b));
    Bench::ratio("budget_cost_rows_item_sums", Bench::slower(o, is));
    return 0;
}
