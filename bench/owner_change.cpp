// Moving 10,000 ticked keyword rows to a new owner through the person and team change
// screen (ticks read, the questions, the progress notice, one transaction), against the same
// UPDATEs run bare: one prepared statement in one transaction. Prints medians and the ratio.
//
//   bench_owner_change [runs]

#include "BenchSupport.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/ON2919P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <cstdio>

namespace {
// The two sizes multiply to the 10,000 rows moved; the seeding, the bare updates and the final
// check all use them. At 1000 a month the last serial is 999, the highest that ilnoOf fits in
// three digits.
constexpr int kMonths = 10, kPerMonth = 1000;
QString ilnoOf(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }
// m counts from 0, so 0 gives 202501 and 9 gives 202510, and all ten months lie inside the period
// searched below.
QString yymmOf(int m) { return QStringLiteral("2025%1").arg(m + 1, 2, 10, QLatin1Char('0')); }
} // namespace

int main(int argc, char **argv)
{
    const Bench::TStart start(argc, argv, 5);
    const int runs = start.runs;
    if (!start.openDatabase())
        return 1;
    PublicVar().SessionLoginDate = QStringLiteral("2025-12-02");
    Bench::answerEveryBox(); // every question: Yes
    runWrite([](TWriteTx &tx) {
        for (int m = 0; m < kMonths; ++m)
            for (int i = 0; i < kPerMonth; ++i)
                tx.exec(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_clcd, in_cgmt, in_aesb, in_aebn, in_aetm) "
                                       "VALUES (:p_y, :p_i, 'A', 'A0001', 1000, 'S0001', 'B1', 'T1')"),
                        {{":p_y", yymmOf(m)}, {":p_i", ilnoOf(i)}});
    });

    TON2919F f;
    Bench::setPeriod(f, QStringLiteral("2025"), QStringLiteral("01"), QStringLiteral("2025"), QStringLiteral("12"));
    f.CB_keyw->setChecked(true);
    f.searchBtnClick();
    // Ticking needs the rows that the search has just put in the grid, and is done once, ahead of
    // the timing.
    f.View1->tickAll(true);
    QString team;
    const auto [s, b] = Bench::timePair(
        runs, [&] { f.ProcessBTNClick(); },
        [&] {
            runWrite([&](TWriteTx &) {
                QSqlQuery q(Db::conn());
                // Prepared once ahead of both loops, so the 10,000 updates differ only in their
                // bound values.
                q.prepare(QStringLiteral("UPDATE me610t SET in_aesb = :p_aesb, in_aebn = :p_aebn, in_aetm = :p_aetm "
                                         "WHERE in_yymm = :p_yymm AND in_ilno = :p_ilno"));
                for (int m = 0; m < kMonths; ++m)
                    for (int i = 0; i < kPerMonth; ++i) {
                        q.bindValue(QStringLiteral(":p_aesb"), QStringLiteral("S0003"));
                        q.bindValue(QStringLiteral(":p_aebn"), QStringLiteral("B3"));
                        q.bindValue(QStringLiteral(":p_aetm"), team);
                        q.bindValue(QStringLiteral(":p_yymm"), yymmOf(m));
                        q.bindValue(QStringLiteral(":p_ilno"), ilnoOf(i));
                        // Throwing on the first failed update leaves both loops at once, so a
                        // partly done pass is not timed as a full one.
                        if (!q.exec())
                            throw Db::failure(q.lastError());
                    }
            });
        },
        0,
        [&](int run, int side) {
            // Side 0 is the screen. Each run moves to a new team, T2 in run 0 and T3 in run 1,
            // while side 1 sets nothing and binds the team set last. The owner codes differ by
            // side, so either side overwrites what the other wrote.
            if (side == 0) {
                team = QStringLiteral("T%1").arg(run + 2);
                f.ac_aesb->setText(QStringLiteral("S0002"));
                f.ac_aebu->setText(team);
                f.ac_aebn->setText(QStringLiteral("B2"));
            }
        });
    // The bare side may have written last and left S0003 and B3 in the rows. One more untimed
    // move, with the fields as last filled, puts S0002 and B2 back for the count below.
    f.ProcessBTNClick();
    const int moved = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me610t WHERE in_aesb = 'S0002' AND in_aebn = 'B2'")).toInt();
    std::printf("rows %d (%d ticked), moved %d\n", kMonths * kPerMonth, f.View1->tickCount(), moved);
    std::printf("owner change %.1f ms, bare updates %.1f ms\n", s, b);
    Bench::ratio("owner_change", Bench::slower(s, b));
    return moved == kMonths * kPerMonth ? 0 : 1;
}
