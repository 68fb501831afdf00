// One banner project with 2,000 provisional payments, each with a settlement row: the
// charge list of the charge screen and the rows of the settlement statement, each loaded
// into its screen's grid, and the statement's "처리" stamping all 4,000 listed rows, against
// the same SQL run bare (prepare, bind, read every row; the same updates in one
// transaction) in the same run, each pair alternating. The last line is the ratio of all three together.
//
//   bench_banner_charges [runs]

#include "BenchSupport.h"

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerCharge.h"
#include "online/banner/ON265P.h"
#include "online/banner/ON280P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kCharges = 2000;
const QString kPrno = QStringLiteral("202601001");

void fill()
{
    runWrite([](TWriteTx &tx) {
        Bench::addBannerParties(tx, true);
        for (int l = 1; l <= kCharges; ++l) {
            const QString ilno = QStringLiteral("%1").arg(l, 4, 10, QLatin1Char('0'));
            tx.exec(QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, "
                                   "in_jidt, in_indt, in_sett, in_bknm) VALUES (:p_in_prno, :p_in_ilno, '00', '202601', 'A', 'B0001', "
                                   "'충전', 10000, 1000, '2026-01-15', '2026-01-10', '1', '한빛은행')"),
                    {{":p_in_prno", kPrno}, {":p_in_ilno", ilno}});
            tx.exec(QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt2, in_wjvt2, "
                                   "in_jidt2, in_indt2, in_sett) VALUES (:p_in_prno, :p_in_ilno, '01', '202601', 'A', 'B0001', '정산', "
                                   "9000, 900, '2026-01-20', '2026-01-20', '2')"),
                    {{":p_in_prno", kPrno}, {":p_in_ilno", ilno}});
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 7);
    const int runs = start.runs;
    // The "처리 되었습니다." alerts are answered without a window.
    Bench::answerEveryBox();

    if (!start.openDatabase())
        return 1;
    fill();
    PublicVar().SessionSabn = QStringLiteral("S0001");
    PublicVar().SessionLevel = QStringLiteral("A");

    TON265F charges;
    TON280F statement;
    for (TBannerPayScreen *s : std::initializer_list<TBannerPayScreen *>{&charges, &statement}) {
        s->ac_pryy->setCurrentText(QStringLiteral("2026"));
        s->ac_prmm->setCurrentText(QStringLiteral("01"));
        s->ac_prno->setText(QStringLiteral("001"));
        // Chosen as a user does (Enter on the serial): a screen acts only on its chosen project.
        if (!s->SelectTypedProject()) {
            std::fprintf(stderr, "project %s not listed\n", qPrintable(kPrno));
            return 1;
        }
    }
    const QString chargeSql = BannerCharge::chargesSql();
    BannerCharge::TStatementFilter f;
    f.prno = kPrno;
    TBinds sbinds;
    const QString statementSql = BannerCharge::statementSql(f, &sbinds);
    statement.SettleSearch();
    QList<TTickedRow> listed;
    for (int r = 0; r < statement.View1->rowCount(); ++r)
        listed.push_back({statement.View1->value(r, "ILNO").toString(), statement.View1->value(r, "DTNO").toString(), {}});

    std::vector<double> bareCharges, screenCharges, bareRows, screenRows, bareStamp, screenStamp;
    int chargeRows = 0, rows = 0;
    for (int run = 0; run < runs; ++run) {
        bareCharges.push_back(Bench::msOf([&] { chargeRows = Bench::readAll(Db::exec(chargeSql, {{":p_in_prno", kPrno}})); }));
        screenCharges.push_back(Bench::msOf([&] { charges.ChargeSearch(); }));
        bareRows.push_back(Bench::msOf([&] { rows = Bench::readAll(Db::exec(statementSql, sbinds)); }));
        screenRows.push_back(Bench::msOf([&] { statement.SettleSearch(); }));
    }
    // The stamps run after the listings: the first read after a large update pays for the
    // engine's clean-up of the old row versions, which would land on whichever list ran next.
    for (int run = 0; run < runs; ++run) {
        const bool set = run % 2 == 0;
        bareStamp.push_back(Bench::msOf([&] {
            runWrite([&](TWriteTx &tx) {
                for (const TTickedRow &r : listed)
                    tx.exec(QStringLiteral("UPDATE me540t SET in_jist2 = :p_in_jist2 WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                           "AND in_dtno = :p_in_dtno"),
                            {{":p_in_jist2", set ? QStringLiteral("*") : QStringLiteral("")}, {":p_in_prno", kPrno},
                             {":p_in_ilno", r.ilno}, {":p_in_dtno", r.dtno}});
            });
        }));
        screenStamp.push_back(Bench::msOf([&] { BannerCharge::stampStatement(kPrno, !set, set, true, listed); }));
    }
    const int stamped = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me540t WHERE in_jist2 = '*'")).toInt();
    if (charges.View1->rowCount() != chargeRows || chargeRows != kCharges || statement.View1->rowCount() != rows ||
        rows != 2 * kCharges || (stamped != 0 && stamped != 2 * kCharges)) {
        std::fprintf(stderr, "rows: charges %d/%d, statement %d/%d, stamped %d\n", charges.View1->rowCount(), chargeRows,
                     statement.View1->rowCount(), rows, stamped);
        return 1;
    }
    const double bc = Bench::median(bareCharges), sc = Bench::median(screenCharges), br = Bench::median(bareRows),
                 sr = Bench::median(screenRows), bs = Bench::median(bareStamp), ss = Bench::median(screenStamp);
    std::printf("charges %d, settlement rows %d\n", kCharges, kCharges);
    std::printf("charge list: bare %.1f ms, screen %.1f ms (%d rows)\n", bc, sc, chargeRows);
    std::printf("statement rows: bare %.1f ms, screen %.1f ms (%d rows)\n", br, sr, rows);
    std::printf("statement stamp: bare %.1f ms, screen %.1f ms (%d rows)\n", bs, ss, int(listed.size()));
    Bench::ratio("banner_charge_list", Bench::slower(sc, bc));
    Bench::ratio("banner_statement_rows", Bench::slower(sr, br));
    Bench::ratio("banner_statement_stamp", Bench::slower(ss, bs));
    Bench::ratio("banner_charges", Bench::slower(sc + sr + ss, bc + br + bs));
    return 0;
}
