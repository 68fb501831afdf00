// Proposer change ("사원변경") of 5,000 voucher lines through the screen, against the same
// 5,000 updates run bare in one transaction followed by a bare read of the proposer's lines
// of the period, in the same run. The screen reads its grid again after the change, and
// that first read after 5,000 updates is where the engine collects the lines' old versions
// (60-100 ms here, where the same read again takes 2 ms): the bare side reads once as well,
// or it would leave that work to the next fill, untimed. For the same reason both sides
// start from the fill with the deleted rows of the one before collected (the screen's
// search does it; the bare side reads the table once), so neither pays for the fill.
//
//   bench_expense_line_change [runs]

#include "bench/BenchSupport.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "expense/AE397P.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kLines = 5000;
QString three(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

bool fill()
{
    return runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("DELETE FROM kb210t"));
        QSqlQuery q(Db::conn());
        q.prepare(QStringLiteral("INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, kb_amnt) "
                                 "VALUES (?, '100001', ?, ?, '1000', '1100', 'K', '10101', 1000)"));
        for (int n = 0; n < kLines; ++n) {
            q.addBindValue(QStringLiteral("2025%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0')));
            q.addBindValue(three(n / 12 / 10 + 1));
            q.addBindValue(three(n / 12 % 10 + 1));
            if (!q.exec())
                throw TDbError(Db::errorText(q));
        }
    });
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    TfrmRs::setMessageHandler([](const TShownMessage &) { return true; });
    QTemporaryDir dir;
    if (!Bench::openNewDatabase(dir.path() + QStringLiteral("/bench.fdb")))
        return 1;
    runWrite([](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES ('100001', 'a', '1000', '1100')"));
        tx.exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES ('100002', 'b', '1000', '1100')"));
    });
    PublicVar().SessionLevel = QStringLiteral("A");

    std::vector<double> bare, ours, rereads;
    int changed = 0;
    for (int run = 0; run < runs; ++run) {
        if (!fill())
            return 1;
        Bench::readAll(Db::exec(QStringLiteral("SELECT * FROM kb210t")));
        double reread = 0;
        bare.push_back(Bench::msOf([&] {
            runWrite([&](TWriteTx &) {
                QSqlQuery q(Db::conn());
                q.prepare(QStringLiteral("UPDATE kb210t SET kb_sabn = '100002', kb_ilno = ?, kb_lino = ? WHERE kb_yymm = ? "
                                         "AND kb_sabn = '100001' AND kb_ilno = ? AND kb_lino = ?"));
                // In the grid's order, as the screen changes them: month by month.
                for (int month = 0; month < 12; ++month)
                    for (int n = month; n < kLines; n += 12) {
                        const QString ilno = three(n / 12 / 10 + 1), lino = three(n / 12 % 10 + 1);
                        q.addBindValue(ilno);
                        q.addBindValue(lino);
                        q.addBindValue(QStringLiteral("2025%1").arg(n % 12 + 1, 2, 10, QLatin1Char('0')));
                        q.addBindValue(ilno);
                        q.addBindValue(lino);
                        if (!q.exec())
                            throw TDbError(Db::errorText(q));
                    }
            });
            reread = Bench::msOf([] {
                Bench::readAll(Db::exec(QStringLiteral("SELECT * FROM kb210t WHERE kb_yymm BETWEEN '202501' AND '202512' "
                                                       "AND kb_sabn = '100001'")));
            });
        }));
        rereads.push_back(reread);
        if (Db::scalar(QStringLiteral("SELECT COUNT(*) FROM kb210t WHERE kb_sabn = '100002'")).toInt() != kLines)
            return 1;
        if (!fill())
            return 1;
        TAE397F f;
        f.ac_styy->setEditText(QStringLiteral("2025"));
        f.ac_stmm->setEditText(QStringLiteral("01"));
        f.ac_enyy->setEditText(QStringLiteral("2025"));
        f.ac_enmm->setEditText(QStringLiteral("12"));
        f.ac_sabn->setText(QStringLiteral("100001"));
        f.searchBtnClick();
        f.View1->tickAll(true);
        f.ac_sabn2->setText(QStringLiteral("100002"));
        ours.push_back(Bench::msOf([&] { f.ProcessBTNClick(QStringLiteral("Sabn")); }));
        changed = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM kb210t WHERE kb_sabn = '100002'")).toInt();
    }
    const double b = Bench::median(bare), o = Bench::median(ours);
    std::printf("lines %d, changed by the screen %d\n", kLines, changed);
    std::printf("5,000 updates and a read, bare (baseline): %8.2f ms (median of %d; the read %.2f ms)\n", b, runs,
                Bench::median(rereads));
    std::printf("TAE397F proposer change:                  %8.2f ms (median of %d)\n", o, runs);
    TDataMD::Disconnect();
    Bench::ratio("expense_line_change", b > 0 ? o / b : 0.0);
    return 0;
}
