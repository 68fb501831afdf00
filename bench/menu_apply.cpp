// "메뉴적용" of the permission screen over 2,000 media employees (half of them holding the
// screen already, so half the rights are overwritten and half inserted), as the screen runs
// it in one transaction, against the same statements prepared once and run bare in one
// transaction, in the same run.
//
//   bench_menu_apply [runs]

#include "bench/BenchSupport.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "system/AD403P.h"
#include "system/StaffList.h"

#include <QCheckBox>
#include <QComboBox>
#include <cstdio>

namespace {
constexpr int kEmployees = 2000;
// Index 0 gives E0000, which is also the session user set in main, and the last index gives E1999.
QString menuApplySabn(int i) { return QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')); }

// Every employee sees the media module; the even ones hold the screen with other rights.
void resetRights()
{
    // The table is emptied first because an earlier run leaves a right for each employee. Without
    // this, the next run would find only rows to update and none to insert.
    Db::exec(QStringLiteral("DELETE FROM ad102t"));
    // Index i is doubled, so E0000, E0002 and so on up to E1998 get a row. ad_prin is not set
    // here, which lets the final count tell written rights from these starting ones.
    Bench::insertRows(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe) "
                                     "VALUES (?, 'ME211F', '1', '211', '1', '*')"),
                      kEmployees / 2, [](QSqlQuery &q, int i) { q.addBindValue(menuApplySabn(2 * i)); });
}
} // namespace

int main(int argc, char **argv)
{
    Bench::TStart start(argc, argv, 5);
    Bench::answerEveryBox();
    if (!start.openDatabase())
        return 1;
    // With ME211F as the only form, the first entry of the screen list can be picked by position
    // below.
    Db::exec(QStringLiteral("DELETE FROM adform"));
    Db::exec(QStringLiteral("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME211F', '청약', '1', '211')"));
    Bench::insertRows(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name) VALUES (?, ?)"), kEmployees, [](QSqlQuery &q, int i) {
        q.addBindValue(menuApplySabn(i));
        q.addBindValue(QStringLiteral("직원%1").arg(i));
    });
    Bench::insertRows(QStringLiteral("INSERT INTO ad101t (ad_sabn, ad_med) VALUES (?, '*')"), kEmployees,
                      [](QSqlQuery &q, int i) { q.addBindValue(menuApplySabn(i)); });
    PublicVar().SessionSabn = QStringLiteral("E0000");
    PublicVar().SessionUserName = QStringLiteral("관리자");
    PublicVar().SessionLevel = QStringLiteral("A");

    TAD403F f;
    // The steps follow a user's order: load the staff, pick a person, choose the module, load its
    // screens, pick one, then tick the print right. Each click by position needs its list loaded
    // before it.
    f.staff->reload(false);
    f.StaffClick(0);
    f.Sfmku->setCurrentIndex(1);
    f.ReloadScreens();
    f.ScreenClick(0);
    f.CB_Fprt->setChecked(true);

    // The last callback restores the starting rights, so the timed work again meets half the
    // employees with a row and half without.
    const auto [bare, ours] = Bench::timePair(
        start.runs,
        [] {
            runWrite([](TWriteTx &tx) {
                QStringList sabns;
                // All employee numbers are read into a list before the first write, so no select
                // is being stepped while the rights change.
                QSqlQuery s = tx.exec(QStringLiteral("SELECT ad_sabn FROM ad101t WHERE ad_med = '*' AND (ad_pow IS NULL OR ad_pow = '') "
                                                     "ORDER BY ad_sabn"));
                while (Db::next(s))
                    sabns << s.value(0).toString();
                QSqlQuery up(Db::conn()), in(Db::conn());
                up.prepare(QStringLiteral("UPDATE ad102t SET ad_fmid = '211', ad_skil = '1', ad_powe = NULL, ad_inse = NULL, ad_mode = '', "
                                          "ad_dele = NULL, ad_prin = '*', ad_exce = NULL, ad_appr = NULL, ad_canc = NULL "
                                          "WHERE ad_sabn = ? AND ad_fmnm = 'ME211F' AND ad_kubn = '1'"));
                in.prepare(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_mode, ad_prin) "
                                          "VALUES (?, 'ME211F', '1', '211', '1', '', '*')"));
                for (const QString &sabn : sabns) {
                    // Executing a query restarts its positional binding, so each pass fills the
                    // single placeholder anew.
                    up.addBindValue(sabn);
                    if (!up.exec())
                        throw Db::failure(up.lastError());
                    // The update doubles as the test for an existing right. E0000 has one and is
                    // done here; E0001 affects no row and falls through to the insert. Over 2,000
                    // employees that makes 2,000 updates and 1,000 inserts.
                    if (up.numRowsAffected() > 0)
                        continue;
                    in.addBindValue(sabn);
                    if (!in.exec())
                        throw Db::failure(in.lastError());
                }
            });
        },
        [&f] { f.MenuExecClick(); }, 1, [](int, int) { resetRights(); });
    // This counts the rights written since the last reset. It is printed for the reader and not
    // checked.
    const int written = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ad102t WHERE ad_prin = '*'")).toInt();
    std::printf("employees %d, rights written by the screen %d\n", kEmployees, written);
    std::printf("statements bare (baseline): %8.2f ms (median of %d)\n", bare, start.runs);
    std::printf("TAD403F::MenuExecClick:     %8.2f ms (median of %d)\n", ours, start.runs);
    TDataMD::Disconnect();
    Bench::ratio("menu_apply", Bench::slower(ours, bare));
    return 0;
}
