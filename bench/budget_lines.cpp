// A 1,000-line execution budget: the editor loading the job's lines into its grid with
// the totals it shows, against the same line query run bare and read to its end; then a
// line saved with its fee line and the job's totals rewritten (each save rolled back, so
// every run writes the same budget).
//
//   bench_budget_lines [runs]

#include "BenchSupport.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "production/estimate/BudgetLogic.h"
#include "production/estimate/TR130P.h"

#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Both reads must reproduce this row count: main compares it with the bare loop's count and with
// the grid's, and exits with 1 on a difference.
constexpr int kLines = 1000;
const QString kJob = QStringLiteral("G201805001");

// The job number is split for display, so G201805001 comes out as G-2018-05-001. The LEFT JOINs
// keep a line whose item code, staff or client row is absent. The select list has 13 columns, and
// the reading loop in main relies on that number, so a column added here must be added there too.
const char *kBareSql =
    "SELECT SUBSTRING(l.gs_krno FROM 1 FOR 1) || '-' || SUBSTRING(l.gs_krno FROM 2 FOR 4) || '-' || "
    "SUBSTRING(l.gs_krno FROM 6 FOR 2) || '-' || SUBSTRING(l.gs_krno FROM 8 FOR 3) AS JOBNO, l.gs_hmcd AS CODE, "
    "l.gs_hmno AS ILNO, t.cd_des2 AS HMNM, l.gs_desc AS DESCR, l.gs_srng AS SRNG, l.gs_dnka AS DNKA, "
    "l.gs_amnt AS AMNT, l.gs_date AS GDATE, p.pe_name AS SANM, "
    "CAST(CASE WHEN l.gs_wjkb = '1' THEN 'N' ELSE '' END AS VARCHAR(1)) AS FE, l.gs_wjcd AS WJCD, c.ad_clnm AS WJNM "
    "FROM tr130t l LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.gs_hmcd "
    "LEFT JOIN pe101t p ON p.pe_sabn = l.gs_sabn LEFT JOIN client c ON c.ad_clcd = l.gs_wjcd "
    "WHERE l.gs_krno = :p_gs_krno AND l.gs_revn = '0' ORDER BY l.gs_hmcd, l.gs_hmno";

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7, Bench::THome::InDir);
    const int runs = start.runs;

    if (!start.openDatabase())
        return 1;
    // The same staff number as the pe101t row and the gs_sabn of the lines below.
    PublicVar().SessionSabn = QStringLiteral("200001");

    // A failed insert throws TDbError out of the lambda, and main goes on to the measurements only
    // when runWrite returns true.
    const bool filled = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO tr110t (ga_krno) VALUES (:p_ga_krno)"), {{":p_ga_krno", kJob}});
        tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('V0001', 'vendor')"));
        tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name) VALUES ('200001', 'staff')"));
        // Prepared once and executed many times with positional binds, so the addBindValue calls
        // must follow the order of the question marks.
        QSqlQuery code(Db::conn()), line(Db::conn());
        code.prepare(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('3', ?, ?)"));
        // Codes 2000 to 9000 in steps of 100. The lines below use 2000 to 8900, so each of them
        // finds its name in the join.
        for (int c = 2000; c <= 9000; c += 100) {
            code.addBindValue(QString::number(c));
            code.addBindValue(QStringLiteral("item %1").arg(c));
            if (!code.exec())
                throw TDbError(code.lastError().text());
        }
        line.prepare(QStringLiteral("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_date, "
                                    "gs_sabn, gs_suym, gs_suyl, gs_wjcd) VALUES (?, '0', ?, ?, 'line', 1, ?, ?, '2018-05-20', '200001', 'Y', 10, 'V0001')"));
        // Code and line number together stay unique: i = 0 gives 2000/01, i = 69 gives 8900/01, i
        // = 70 starts again at 2000/02, and i = 999 ends at 3900/15.
        for (int i = 0; i < kLines; ++i) {
            line.addBindValue(kJob);
            line.addBindValue(QString::number(2000 + (i % 70) * 100));
            line.addBindValue(QStringLiteral("%1").arg(i / 70 + 1, 2, 10, QLatin1Char('0')));
            // Unit price and amount take the same value because the quantity is the literal 1:
            // 1,000 for the first line, 1,000,000 for the last.
            line.addBindValue(1000.0 * (i + 1));
            line.addBindValue(1000.0 * (i + 1));
            if (!line.exec())
                throw TDbError(line.lastError().text());
        }
    });
    if (!filled)
        return 1;

    TTR130F screen;
    screen.setJobBoxes(kJob);
    screen.CB4->setChecked(true);
    screen.ac_youl->setValue(10);
    std::vector<double> bare, load, save;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        // Each column is fetched, not just each row stepped over, so the baseline pays for the
        // values too. A valid value adds one, hence 1,000 rows give 13,000, and dividing by 13
        // turns that back into rows.
        bare.push_back(Bench::msOf([&] {
            QSqlQuery q = Db::exec(QString::fromLatin1(kBareSql), {{":p_gs_krno", kJob}});
            int n = 0;
            while (Db::next(q))
                for (int c = 0; c < 13; ++c)
                    n += q.value(c).isValid();
            rows = n / 13;
        }));
        load.push_back(Bench::msOf([&] { screen.LoadBudgetLines(kJob); }));
        save.push_back(Bench::msOf([&] {
            // The transaction lives inside the timed lambda, so undoing the work when it goes out
            // of scope is part of the measured time.
            TWriteTx tx; // rolled back: every run saves into the same budget
            TBudgetLine l;
            l.krno = kJob;
            // One of the seeded codes: i % 70 == 5 has already given it 15 lines. No line number
            // is set here.
            l.hmcd = QStringLiteral("2500");
            l.desc = QStringLiteral("added");
            l.srng = 1;
            l.dnka = l.amnt = 123456;
            l.date = QStringLiteral("2018-05-20");
            l.sabn = QStringLiteral("200001");
            TBudgetFee fee;
            fee.yes = true;
            fee.rate = 10;
            TBudgetTotals totals;
            Budget::InsertLine(tx, l, fee, &totals);
        }));
    }
    // Checked once, after the last run, and before any figure is printed, so a wrong row count
    // yields no timings at all.
    if (rows != kLines || screen.View1->rowCount() != kLines) {
        std::fprintf(stderr, "expected %d lines, bare %d, screen %d\n", kLines, rows, screen.View1->rowCount());
        return 1;
    }
    const double b = Bench::median(bare), l = Bench::median(load), s = Bench::median(save);
    std::printf("lines %d: bare query %.1f ms, editor load %.1f ms, save with fee and totals %.1f ms (runs %d)\n", kLines, b, l, s, runs);
    // Only prints a notice; the exit code stays 0.
    if (l + s >= 1000)
        std::printf("load and save take %.0f ms, more than a second\n", l + s);
    // The ratio covers loading alone. The save has no bare counterpart here and appears only in
    // the printed line.
    Bench::ratio("budget_line_load_vs_bare", Bench::slower(l, b));
    return 0;
}
