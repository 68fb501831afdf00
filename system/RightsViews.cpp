/*
 * Builds SQL over the permission, menu and staff tables, then either returns the query or runs the
 * statement in the caller's write transaction. The larger lists are UNION ALL statements assembled
 * from column fragments, so fragments meant for the same union must agree in number, order and
 * width. Writers take a TWriteTx: the registering ones look for a duplicate inside it before
 * inserting, and the updating and deleting ones use execExpect so that a vanished row fails the
 * write. Fixed names and module codes are spliced into the text, while employee numbers, form
 * names and captions are bound.
 */
#include "system/RightsViews.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Rights.h"
#include "core/run/BulkRun.h"
#include "system/ScreenRegistry.h"
#include "system/SystemRights.h"

#include <QSqlQuery>

namespace RightsViews {

namespace {

const char *const kRvFlags[8] = {"powe", "inse", "mode", "dele", "prin", "exce", "appr", "canc"};
// The marks of the rights lists: every flag but ad_mode, which no screen offers.
const char *const kRvMarked[7] = {"powe", "inse", "dele", "prin", "exce", "appr", "canc"};

// The screen-right row of alias r as the own-rights list shows it.
QString rvRightColumns(const QString &r)
{
    // The fragment starts with a comma because it follows select columns already written. For
    // alias r the suffix inse gives ", CAST(r.ad_inse AS VARCHAR(1)) AS INSE".
    QString sql;
    for (const char *f : kRvFlags)
        sql += QStringLiteral(", CAST(%1.ad_%2 AS VARCHAR(1)) AS %3").arg(r, QLatin1String(f), QString::fromLatin1(f).toUpper());
    // The mark is derived from the raw flag: '*' becomes the circle, and any other value, NULL
    // included, falls to ELSE and becomes empty.
    for (const char *f : kRvMarked)
        sql += QStringLiteral(", CAST(TRIM(CASE WHEN %1.ad_%2 = '*' THEN '○' ELSE '' END) AS VARCHAR(4)) AS M_%3")
                   .arg(r, QLatin1String(f), QString::fromLatin1(f).toUpper());
    return sql;
}

// A registry row as a managed (or administrator's) screen: empty flags, "ALL" marked.
QString rvRegistryColumns()
{
    // Repeats the casts and the order of rvRightColumns, because a UNION pairs columns by position
    // and not by name. M_POWE is the one mark filled in; the other six stay empty.
    QString sql;
    for (const char *f : kRvFlags)
        sql += QStringLiteral(", CAST('' AS VARCHAR(1)) AS %1").arg(QString::fromLatin1(f).toUpper());
    for (const char *f : kRvMarked)
        sql += QStringLiteral(", CAST('%1' AS VARCHAR(4)) AS M_%2")
                   .arg(QLatin1String(f) == QLatin1String("powe") ? QStringLiteral("○") : QString(), QString::fromLatin1(f).toUpper());
    return sql;
}

// The modules the viewer manages as an IN list of fixed codes; empty when none.
QString rvManagedCodes(const TViewer &v)
{
    // With manages[2] and manages[5] set the result is '2', '5'. Callers must test for an empty
    // result before writing IN (...), since an empty list is not valid SQL.
    QStringList codes;
    for (int i = 0; i < 8; ++i)
        if (v.manages[i])
            codes << QStringLiteral("'%1'").arg(i);
    return codes.join(QStringLiteral(", "));
}

QString rvShortKunm(const QString &column) { return ScreenRegistry::moduleCase(column, ScreenRegistry::TNames::Short); }

// The my-menu lists name the modules shortly; everyone but an administrator reads module '2'
// as "경비관리".
QString rvMenuKunm(const QString &column, bool longExpense)
{
    // With longExpense, index 2 reads "경비관리" instead of the short "경비"; the other eight codes keep
    // their short names. A code outside the nine gives an empty text.
    QString sql = QStringLiteral("TRIM(CASE %1").arg(column);
    for (int i = 0; i < 9; ++i) {
        const QString code = SystemRights::moduleCode(i);
        const QString name = longExpense && i == 2 ? QStringLiteral("경비관리") : ScreenRegistry::moduleName(code, ScreenRegistry::TNames::Short);
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(code, name);
    }
    return sql + QStringLiteral(" ELSE '' END)");
}

} // namespace

TViewer TViewer::current()
{
    // Takes a copy of the session values, so a list works on one fixed viewer and can equally be
    // given one filled by hand. Both text comparisons are exact: a level or apply value spelled
    // differently counts as false.
    const TPublicVar &pv = PublicVar();
    TViewer v;
    v.sabn = pv.SessionSabn;
    v.name = pv.SessionUserName;
    v.levelA = pv.SessionLevel == QLatin1String("A");
    v.applies = pv.SessionPowerApply == QLatin1String("Yes");
    for (int i = 0; i < 8; ++i)
        v.manages[i] = Rights::managesModule(i);
    return v;
}

// viewer.applies plays no part here: rows of AD102T are listed even for a user to whom rights do
// not apply. myMenuCandidates does take it into account.
QSqlQuery ownRightRows(const TViewer &viewer)
{
    const TBinds binds = {{":p_ad_sabn", viewer.sabn}, {":p_pe_name", viewer.name}};
    // A bare parameter in a select list has no type Firebird could infer, so both values are cast.
    // The casts also keep SABN and NAME alike in both halves of the union.
    const QString who = QStringLiteral("CAST(:p_ad_sabn AS VARCHAR(10)) AS SABN, CAST(:p_pe_name AS VARCHAR(40)) AS NAME");
    const QString registry = QStringLiteral("SELECT %1, f.ad_kubn AS KUBN, %2 AS KUNM, f.ad_fmnm AS FMNM, f.ad_titl AS TITL, "
                                            "f.ad_fmid AS FMID, f.ad_skil AS SKIL%3 FROM adform f")
                                 .arg(who, rvShortKunm(QStringLiteral("f.ad_kubn")), rvRegistryColumns());
    // Positions 3 and 7 are KUBN and FMID. A union is sorted by position, so a column inserted
    // before FMID would silently change the order of both statements.
    if (viewer.levelA)
        return Db::exec(registry + QStringLiteral(" ORDER BY 3, 7"), binds);
    // The LEFT JOIN keeps a right whose screen is no longer in the registry; its TITL is then
    // NULL, while form name and menu code come from the right itself.
    QString sql = QStringLiteral("SELECT %1, r.ad_kubn AS KUBN, %2 AS KUNM, r.ad_fmnm AS FMNM, f.ad_titl AS TITL, "
                                 "r.ad_fmid AS FMID, r.ad_skil AS SKIL%3 FROM ad102t r "
                                 "LEFT JOIN adform f ON f.ad_kubn = r.ad_kubn AND f.ad_fmnm = r.ad_fmnm "
                                 "WHERE r.ad_sabn = :p_ad_sabn")
                      .arg(who, rvShortKunm(QStringLiteral("r.ad_kubn")),
                           rvRightColumns(QStringLiteral("r")));
    const QString managed = rvManagedCodes(viewer);
    // The arg call applies to the WHERE literal alone, as registry is already filled in. UNION
    // ALL, unlike UNION, drops no duplicates and spares a comparison of rows.
    if (!managed.isEmpty())
        sql += QStringLiteral(" UNION ALL ") + registry + QStringLiteral(" WHERE f.ad_kubn IN (%1)").arg(managed);
    return Db::exec(sql + QStringLiteral(" ORDER BY 3, 7"), binds);
}

QSqlQuery myMenuCandidates(const TViewer &viewer)
{
    const QString shortCase = rvMenuKunm(QStringLiteral("f.ad_kubn"), false);
    // The administrator's list needs no binds and covers module 'Z' too. It is sorted by form name
    // first, whereas the other viewers' list below is sorted by module first.
    if (viewer.levelA)
        return Db::exec(QStringLiteral("SELECT f.ad_fmnm AS FMNM, f.ad_titl AS TITL, %1 AS KUNM, f.ad_kubn AS KUBN "
                                       "FROM adform f ORDER BY f.ad_fmnm, f.ad_kubn")
                            .arg(shortCase));
    auto kunm = [](const char *alias) { return rvMenuKunm(QLatin1String(alias) + QStringLiteral(".ad_kubn"), true); };
    QStringList parts;
    TBinds binds;
    // Three cases: level "A" has returned above, a viewer under rights gets the screens he holds
    // plus those of his managed modules, and one not under rights gets every registered screen
    // outside 'Z'.
    if (viewer.applies) {
        // This part names the result columns, because a union takes its column names from the
        // first SELECT; the managed part below can therefore omit them but must keep the same
        // order.
        parts << QStringLiteral("SELECT r.ad_fmnm AS FMNM, f.ad_titl AS TITL, %1 AS KUNM, r.ad_kubn AS KUBN FROM ad102t r "
                                "LEFT JOIN adform f ON f.ad_kubn = r.ad_kubn AND f.ad_fmnm = r.ad_fmnm "
                                "WHERE r.ad_sabn = :p_ad_sabn")
                     .arg(kunm("r"));
        // Bound in this branch alone, since the statement of the other branch has no such
        // placeholder.
        binds.push_back({":p_ad_sabn", viewer.sabn});
        const QString managed = rvManagedCodes(viewer);
        if (!managed.isEmpty())
            parts << QStringLiteral("SELECT f.ad_fmnm, f.ad_titl, %1, f.ad_kubn FROM adform f WHERE f.ad_kubn IN (%2)")
                         .arg(kunm("f"), managed);
    } else {
        parts << QStringLiteral("SELECT f.ad_fmnm AS FMNM, f.ad_titl AS TITL, %1 AS KUNM, f.ad_kubn AS KUBN FROM adform f "
                                "WHERE f.ad_kubn <> 'Z'")
                     .arg(kunm("f"));
    }
    // With a single part join returns it unchanged, so the same ORDER BY serves one or two parts:
    // position 4 is KUBN and position 1 is FMNM.
    return Db::exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4, 1"), binds);
}

QSqlQuery myMenuEntries(const QString &sabn)
{
    // TKEY joins the three key columns into one text that identifies the row. The caption comes
    // from AD105T and not from the registry, so a caption changed by updateMyMenu is what the list
    // shows.
    return Db::exec(QStringLiteral("SELECT m.ad_sabn || m.ad_fmnm || m.ad_kubn AS TKEY, m.ad_sabn AS SABN, m.ad_fmnm AS FMNM, "
                                   "m.ad_titl AS TITL, %1 AS KUNM, m.ad_kubn AS KUBN FROM ad105t m "
                                   "WHERE m.ad_sabn = :p_ad_sabn ORDER BY m.ad_fmnm, m.ad_kubn")
                        .arg(rvMenuKunm(QStringLiteral("m.ad_kubn"), false)),
                    {{":p_ad_sabn", sabn}});
}

namespace {
// Shared by myMenuHas and insertMyMenu, so the early check and the one inside the write agree on
// what counts as a duplicate: same employee, module and form name.
const char *const kRvHasMenu = "SELECT 1 FROM ad105t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm";
}

// Runs outside any write transaction, so a false answer may be outdated by the time of the insert.
// insertMyMenu therefore does not rely on it.
bool myMenuHas(const QString &sabn, const QString &kubn, const QString &fmnm)
{
    return Db::exists(QLatin1String(kRvHasMenu), {{":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}});
}

const QString &msgAlreadyInMenu()
{
    static const QString m = QStringLiteral("이미 등록된 프로그램 입니다.!");
    return m;
}

void insertMyMenu(TWriteTx &tx, const QString &sabn, const QString &kubn, const QString &fmnm, const QString &titl)
{
    const TBinds key = {{":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}};
    // The lookup goes through tx and comes before the INSERT, so a duplicate leaves with the
    // message meant for the user and nothing has been written by this call.
    if (Db::next(tx.exec(QLatin1String(kRvHasMenu), key)))
        throw TRowMissing(msgAlreadyInMenu(), true);
    TBinds binds = key;
    binds.push_back({":p_ad_titl", titl});
    tx.exec(QStringLiteral("INSERT INTO ad105t (ad_sabn, ad_fmnm, ad_kubn, ad_titl) VALUES (:p_ad_sabn, :p_ad_fmnm, :p_ad_kubn, "
                           ":p_ad_titl)"),
            binds);
}

void updateMyMenu(TWriteTx &tx, const QString &sabn, const QString &kubn, const QString &fmnm, const QString &titl)
{
    // The key columns appear in the WHERE clause only, so an entry cannot be moved to another
    // screen here; that takes a delete and an insert.
    tx.execExpect(QStringLiteral("UPDATE ad105t SET ad_titl = :p_ad_titl WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn "
                                 "AND ad_fmnm = :p_ad_fmnm"),
                  {{":p_ad_titl", titl}, {":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}}, Db::msgNoRowToUpdate());
}

// Each pair holds the module code first and the form name second. Both are QString, so the
// compiler would not notice a swap. An empty list issues no statement.
void deleteMyMenu(TWriteTx &tx, const QString &sabn, const std::vector<std::pair<QString, QString>> &screens)
{
    // A ticked entry removed meanwhile (the same login on another computer) fails the delete:
    // it is not reported deleted.
    for (const auto &[kubn, fmnm] : screens)
        tx.execExpect(QStringLiteral("DELETE FROM ad105t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                      {{":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}}, Db::msgNoRowToDelete());
}

QSqlQuery employedStaff()
{
    // An employee counts as employed while pe_endt is NULL or empty. Teams are joined on pe_bncd
    // and pe_tmcd together; joined on pe_tmcd alone, a code used under two pe_bncd values would
    // list the employee twice.
    return Db::exec(QStringLiteral("SELECT p.pe_sabn AS SABN, p.pe_name AS NAME, t.pe_tmnm AS TMNM, p.pe_tmcd AS TMCD "
                                   "FROM pe101t p LEFT JOIN pe201t t ON t.pe_bncd = p.pe_bncd AND t.pe_tmcd = p.pe_tmcd "
                                   "WHERE p.pe_endt IS NULL OR p.pe_endt = '' ORDER BY p.pe_sabn"));
}

// Has no pe_endt condition, unlike employedStaff, so a registered user who has left still appears
// and can be removed.
QSqlQuery systemUsers()
{
    return Db::exec(QStringLiteral("SELECT s.ad_sabn AS SABN, p.pe_name AS NAME FROM ad106t s "
                                   "LEFT JOIN pe101t p ON p.pe_sabn = s.ad_sabn ORDER BY s.ad_sabn"));
}

const QString &msgAlreadySystemUser()
{
    static const QString m = QStringLiteral("이미 등록된 시스템 사용자 입니다.");
    return m;
}

void registerSystemUser(TWriteTx &tx, const QString &sabn)
{
    // The table holds one row per employee; a second registration is told, not failed.
    if (Db::next(tx.exec(QStringLiteral("SELECT 1 FROM ad106t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}})))
        throw TRowMissing(msgAlreadySystemUser(), true);
    tx.exec(QStringLiteral("INSERT INTO ad106t (ad_sabn) VALUES (:p_ad_sabn)"), {{":p_ad_sabn", sabn}});
}

void removeSystemUsers(TWriteTx &tx, const QStringList &sabns)
{
    // Each number must match a row, so a number given twice fails at its second delete.
    for (const QString &s : sabns)
        tx.execExpect(QStringLiteral("DELETE FROM ad106t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", s}}, Db::msgNoRowToDelete());
}

namespace {
// Indexed by module like SystemRights::kManagerColumn. There are eight entries against nine below,
// because the module at index 8 has no manager flag.
const char *const kRvManagerNames[8] = {"제작관리자", "매체관리자", "경비관리자", "코드관리자",
                                        "인사관리자", "회계관리자", "온라인관리자", "버스관리자"};
const char *const kRvRightNames[9] = {"제작관리", "매체관리", "경비관리", "코드관리", "인사관리",
                                      "회계관리", "온라인관리", "버스관리", "시스템관리"};
// Pairs of result column and AD102T flag suffix: TINT shows ad_inse, for example. Every part of
// the screenUsers union walks this table, so a new pair reaches all of them together.
const char *const kRvUserFlags[7][2] = {{"TALL", "powe"}, {"TINT", "inse"}, {"TDEL", "dele"}, {"TPRT", "prin"},
                                        {"TEXE", "exce"}, {"TCON", "appr"}, {"TNOO", "canc"}};

// Blank right columns for administrators and managers, whose access comes from a flag in AD101T
// and not from single rights. Width and order match the marks built in screenUsers.
QString rvEmptyRights()
{
    QString sql;
    for (const auto &f : kRvUserFlags)
        sql += QStringLiteral(", CAST('' AS VARCHAR(4)) AS %1").arg(QLatin1String(f[0]));
    return sql;
}
} // namespace

QSqlQuery screenUsers(const QString &kubn, const QString &fmnm)
{
    const int m = SystemRights::moduleIndex(kubn);
    // The form name is a constant in the administrator and manager rows, so the parameter stands
    // in a select list and needs the cast to have a type.
    const QString fm = QStringLiteral("CAST(:p_ad_fmnm AS VARCHAR(50))");
    QString rightKunm = QStringLiteral("CAST(CASE r.ad_kubn");
    for (int i = 0; i < 9; ++i)
        rightKunm += QStringLiteral(" WHEN '%1' THEN '%2'").arg(SystemRights::moduleCode(i), QString::fromUtf8(kRvRightNames[i]));
    rightKunm += QStringLiteral(" ELSE ' ' END AS VARCHAR(20))");
    QString rights;
    for (const auto &f : kRvUserFlags)
        rights += QStringLiteral(", CAST(CASE WHEN r.ad_%1 = '*' THEN '○' ELSE ' ' END AS VARCHAR(4)) AS %2")
                      .arg(QLatin1String(f[1]), QLatin1String(f[0]));
    // Administrators reach every screen, so this part filters on neither module nor form. It comes
    // first and thus names the columns that the outer SELECT reads as x.SABN, x.KUBN and so on.
    QString members = QStringLiteral("SELECT a.ad_sabn AS SABN, CAST('Z' AS VARCHAR(1)) AS KUBN, %1 AS FMNM, "
                                     "CAST('총관리자' AS VARCHAR(20)) AS KUNM, CAST('' AS VARCHAR(10)) AS FMID%2 "
                                     "FROM ad101t a WHERE a.ad_pow = '*'")
                          .arg(fm, rvEmptyRights());
    // Index 8 and the negative index of an unknown code have no manager column, so the managers'
    // part is left out and kManagerColumn is not read past its range.
    if (m >= 0 && m < 8)
        members += QStringLiteral(" UNION ALL SELECT a.ad_sabn, 'Y', %1, '%2', ''%3 FROM ad101t a WHERE a.%4 = '*'")
                       .arg(fm, QString::fromUtf8(kRvManagerNames[m]), rvEmptyRights(), QLatin1String(SystemRights::kManagerColumn[m]));
    // An employee can appear several times, once for each way he reaches the screen, because the
    // parts are joined without removing duplicates.
    members += QStringLiteral(" UNION ALL SELECT r.ad_sabn, r.ad_kubn, r.ad_fmnm, %1, r.ad_fmid%2 FROM ad102t r "
                              "WHERE r.ad_kubn = :p_ad_kubn AND r.ad_fmnm = :p_ad_fmnm")
                   .arg(rightKunm, rights);
    QString cols;
    for (const auto &f : kRvUserFlags)
        cols += QStringLiteral(", x.%1").arg(QLatin1String(f[0]));
    // Names and teams are joined once around the whole union. TKEY tells an employee's rows apart
    // by KUBN: manager 1001 on form F10 gets 1001YF10. LEFT JOIN keeps holders without a staff
    // row.
    return Db::exec(QStringLiteral("SELECT x.SABN || x.KUBN || x.FMNM AS TKEY, x.SABN, p.pe_name AS SNAME, t.pe_tmnm AS TMNM, "
                                   "x.FMNM, x.KUBN, x.KUNM, x.FMID%1 FROM (%2) x "
                                   "LEFT JOIN pe101t p ON p.pe_sabn = x.SABN "
                                   "LEFT JOIN pe201t t ON t.pe_bncd = p.pe_bncd AND t.pe_tmcd = p.pe_tmcd "
                                   "ORDER BY x.SABN, x.KUBN, x.FMNM")
                        .arg(cols, members),
                    {{":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}});
}

void removeScreenUsers(TWriteTx &tx, const QString &kubn, const QString &fmnm, const std::vector<TScreenUser> &users)
{
    const int m = SystemRights::moduleIndex(kubn);
    // A right removed meanwhile fails the whole delete: it is not reported deleted.
    for (const TScreenUser &u : users) {
        // AD101T holds the manager and menu columns in the same row, so this takes those away too.
        // An employee ticked under both "Y" and "Z" must come with "Y" first, the order
        // screenUsers gives; after the delete his flag update would find no row.
        if (u.kubn == QLatin1String("Z")) {
            tx.execExpect(QStringLiteral("DELETE FROM ad101t WHERE ad_sabn = :p_ad_sabn AND ad_pow = '*'"), {{":p_ad_sabn", u.sabn}},
                          Db::msgNoRowToDelete());
        } else if (u.kubn == QLatin1String("Y")) {
            // screenUsers yields no "Y" row for such a module, so the entry is passed over; the
            // check also keeps m a valid index for kManagerColumn.
            if (m < 0 || m >= 8)
                continue;
            // A column name cannot be bound, so it is spliced in from the fixed table. The flag
            // covers the whole module: the employee loses every screen he managed there, not just
            // fmnm. The '*' condition makes a flag already cleared count as a missing row.
            tx.execExpect(QStringLiteral("UPDATE ad101t SET %1 = '' WHERE ad_sabn = :p_ad_sabn AND %1 = '*'")
                              .arg(QLatin1String(SystemRights::kManagerColumn[m])),
                          {{":p_ad_sabn", u.sabn}}, Db::msgNoRowToDelete());
        } else {
            tx.execExpect(QStringLiteral("DELETE FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                          {{":p_ad_sabn", u.sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}}, Db::msgNoRowToDelete());
        }
    }
}

int screenRightCount(const QString &sabn)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}}).toInt();
}

const QString &msgNoRightsToCopy()
{
    static const QString m = QStringLiteral("기존 권한자에 등록된 권한이 없습니다");
    return m;
}

const QString &msgSameHolder()
{
    static const QString m = QStringLiteral("기존 권한자와 신규 권한자가 같습니다. 다른 직원을 선택 해 주세요 !!");
    return m;
}

int copyRights(TWriteTx &tx, const QString &fromSabn, const QString &toSabn)
{
    // Copying onto oneself would delete the rows before they are read.
    if (fromSabn.trimmed() == toSabn.trimmed())
        throw BulkRun::TNothingToDo(msgSameHolder());
    // The order matters: binds[0] is the source and binds[1] the target, and the statements with
    // one placeholder below pick theirs by index.
    const TBinds binds = {{":p_from", fromSabn}, {":p_to", toSabn}};
    // Counted before anything is deleted, so a source without screen rights leaves the target's
    // rows untouched.
    const int n = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = :p_from"), {binds[0]}).toInt();
    if (n == 0)
        throw BulkRun::TNothingToDo(msgNoRightsToCopy());
    // The target's rows go first, so the copy replaces his rights and does not merge with them: a
    // right the source lacks is gone afterwards.
    tx.exec(QStringLiteral("DELETE FROM ad101t WHERE ad_sabn = :p_to"), {binds[1]});
    tx.exec(QStringLiteral("DELETE FROM ad102t WHERE ad_sabn = :p_to"), {binds[1]});
    // Makes 18 columns: ad_pow, a visible and a manager column for each of eight modules, and
    // ad_can. Administrator and manager status are therefore copied as well. A column added to
    // AD101T must be added here or it is not carried over.
    QStringList menuCols = {QStringLiteral("ad_pow")};
    for (int i = 0; i < 8; ++i)
        menuCols << QLatin1String(SystemRights::kVisibleColumn[i]) << QLatin1String(SystemRights::kManagerColumn[i]);
    menuCols << QStringLiteral("ad_can");
    const QString mc = menuCols.join(QStringLiteral(", "));
    // The same list fills both places of %1, so source and target columns cannot drift apart. A
    // source without a menu row inserts nothing, which is no error here.
    tx.exec(QStringLiteral("INSERT INTO ad101t (ad_sabn, %1) SELECT CAST(:p_to AS VARCHAR(10)), %1 FROM ad101t WHERE ad_sabn = :p_from")
                .arg(mc),
            binds);
    // Four descriptive columns and the eight flags, 12 in all. ad_mode is among them although no
    // list shows a mark for it.
    QStringList rightCols = {QStringLiteral("ad_fmnm"), QStringLiteral("ad_kubn"), QStringLiteral("ad_fmid"), QStringLiteral("ad_skil")};
    for (const char *f : kRvFlags)
        rightCols << QStringLiteral("ad_") + QLatin1String(f);
    const QString rc = rightCols.join(QStringLiteral(", "));
    // The result is the row count of this INSERT; the AD101T row is not part of it.
    return tx.execCount(
        QStringLiteral("INSERT INTO ad102t (ad_sabn, %1) SELECT CAST(:p_to AS VARCHAR(10)), %1 FROM ad102t WHERE ad_sabn = :p_from").arg(rc),
        binds);
}

} // namespace RightsViews
