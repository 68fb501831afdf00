// Opening a month on the voucher entry screen: the voucher list of a month of 30,000
// voucher lines (one team, 300 proposers) loaded into the screen's grid and its budget
// panel computed, against the same voucher SQL fetched bare and the budget and used sums
// run bare, in the same run.
//
//   bench_voucher_entry [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "expense/AE370P.h"
#include "expense/VoucherLine.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Ten lines to a voucher make 30,000 / 10 = 3,000 vouchers, so each of the 300 proposers gets ten;
// changing one constant shifts the voucher numbers built in main.
constexpr int kLines = 30000;
constexpr int kProposers = 300;
constexpr int kLinesPerVoucher = 10;

// Pads with zeros to three digits, so 7 becomes "007"; a number above 999 would come out longer,
// not cut.
QString three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 11);
    const int runs = start.runs;
    Bench::answerEveryBox();

    if (!start.openDatabase())
        return 1;
    // Set before the screen is constructed, so that whatever it reads from the session while
    // building itself is in place.
    PublicVar().SessionLevel = QStringLiteral("A");
    PublicVar().SessionSabn = QStringLiteral("900001");

    const bool filled = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES ('10100', 'account', '0')"));
        tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term) VALUES ('10101', 'item', '0')"));
        tx.exec(QStringLiteral("INSERT INTO kb020t (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES ('2025', '1000', '1100', '10101')"));
        // The budget row has the same year, month, codes and item as the binds of the timed sums,
        // so the bare sum over kb110t finds 900,000,000.
        tx.exec(QStringLiteral("INSERT INTO kb110t (kb_year, kb_mnth, kb_bncd, kb_tmcd, kb_accd, kb_amnt) "
                               "VALUES ('2025', '05', '1000', '1100', '10101', 900000000)"));
        tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_endt, pe_stdt, pe_tmnm) "
                               "VALUES ('1000', '1100', '9999-12-31', '2020-01-01', 'team')"));
        for (int p = 0; p < kProposers; ++p)
            tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_stdt) "
                                   "VALUES (:p_pe_sabn, 'name', '1000', '1100', '2020-01-01')"),
                    {{":p_pe_sabn", QString::number(100000 + p)}});
        // Prepared once and rebound for each line. The question marks are filled by position, so
        // the four addBindValue calls must keep the column order.
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, "
                                 "kb_amnt, kb_vamt, kb_bldt) VALUES ('202505', ?, ?, ?, '1000', '1100', 'K', '10101', ?, 0, '2025-05-10')"));
        for (int i = 0; i < kLines; ++i) {
            // Line i = 12345 belongs to voucher 1234: proposer 100000 + 1234 % 300 = 100034,
            // voucher number 1234 / 300 + 1 = "005", line number 12345 % 10 + 1 = "006". No two
            // lines share all three.
            const int voucher = i / kLinesPerVoucher;
            q.addBindValue(QString::number(100000 + voucher % kProposers));
            q.addBindValue(three(voucher / kProposers + 1));
            q.addBindValue(three(i % kLinesPerVoucher + 1));
            // Amounts run from 1,000 to 5,999 and repeat after 5,000 lines; the month adds up to
            // 104,985,000, well inside its budget.
            q.addBindValue(double(1000 + i % 5000));
            // Throwing leaves the lambda at the first failed insert, so the loop never carries on
            // with a month that lacks lines.
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
    });
    if (!filled) {
        std::fprintf(stderr, "filling the tables failed\n");
        return 1;
    }

    TAE370F screen;
    screen.ac_year->setCurrentText(QStringLiteral("2025"));
    screen.ac_mnth->setCurrentText(QStringLiteral("05"));
    screen.ac_bncd->setText(QStringLiteral("1000"));
    screen.ac_tmcd->setText(QStringLiteral("1100"));
    // The codes 101 and 01 in front of the two entries together make item 10101, the one the bare
    // query asks for.
    screen.ac_accd->addItem(QStringLiteral("101 account"));
    screen.ac_hmcd->addItem(QStringLiteral("01 item"));

    std::vector<double> bare, opened;
    int bareRows = 0;
    // Both sides are timed in each round, so a slow spell of the machine weighs on both.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QSqlQuery q = VoucherLine::vouchers(QStringLiteral("202505"), QStringLiteral("1000"), QStringLiteral("1100"), QString(),
                                            QStringLiteral("101"), QStringLiteral("10101"));
        // Reading the rows belongs to the measured time, as the screen has to read them too.
        bareRows = Bench::readAll(q);
        const TBinds b = {{":p_kb_year", QStringLiteral("2025")}, {":p_kb_mnth", QStringLiteral("05")},
                          {":p_kb_bncd", QStringLiteral("1000")}, {":p_kb_tmcd", QStringLiteral("1100")},
                          {":p_kb_accd", QStringLiteral("10101")}};
        const QString where = QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_mnth = :p_kb_mnth AND kb_bncd = :p_kb_bncd "
                                             "AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd");
        (void)Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb110t") + where, b);
        (void)Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb120t") + where, b);
        (void)Db::scalar(QStringLiteral("SELECT SUM(kb_amnt) FROM kb210t WHERE kb_yymm = '202505' AND kb_bncd = '1000' "
                                        "AND kb_tmcd = '1100' AND kb_accd = '10101'"));
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        screen.SearchVouchers();
        screen.ShowBudget();
        opened.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked after the clock has been read. A difference is reported on stderr, but the run
        // goes on and the exit code stays 0.
        if (screen.View2->rowCount() != bareRows)
            std::fprintf(stderr, "rows differ: %d / %d\n", screen.View2->rowCount(), bareRows);
    }
    // The median keeps a single slow round, such as a cold first one, from deciding the result.
    const double b = Bench::median(bare), o = Bench::median(opened);
    std::printf("voucher lines: %d, vouchers listed: %d, used: %s won\n", kLines, bareRows, qPrintable(screen.h_kubi->text()));
    std::printf("bare SQL (baseline):     %8.2f ms (median of %d)\n", b, runs);
    std::printf("screen list and panel:   %8.2f ms (median of %d)\n", o, runs);
    TDataMD::Disconnect();
    Bench::ratio("voucher_entry_open", Bench::slower(o, b));
    return 0;
}
