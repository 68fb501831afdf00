/*
 * Reads and maintains ADFORM, the table of screens keyed by module code and form name, and turns
 * module codes into display names. Lists embed the names in their SQL through moduleCase, while
 * moduleName gives the same name to C++ code; both read the same four tables. Reads run through
 * Db, writes in the caller's TWriteTx. addMenuScreens compares the table with MenuTree and passes
 * each screen not yet registered to insertForm.
 */
#include "system/ScreenRegistry.h"

#include "core/Db.h"
#include "core/MenuTree.h"
#include "system/SystemRights.h"

#include <QSqlQuery>
#include <set>

namespace ScreenRegistry {

namespace {

// All four tables share one index, the one SystemRights::moduleIndex returns, so entries must stay
// in module order. They differ in few places: index 5 is "회계관리" here and in the group names, but
// "회계" in the other two.
const char *const kRegistryNames[9] = {"제작", "매체", "경비관리", "코드관리", "인사관리", "회계관리", "온라인", "버스광고", "시스템관리"};
const char *const kGrantNames[9] = {"제작", "매체", "경비관리", "코드관리", "인사관리", "회계", "온라인", "버스광고", "시스템"};
const char *const kGroupNames[9] = {"제작", "매체", "경비관리", "코드관리", "인사관리", "회계관리", "온라인", "버스광고", "시스템"};
const char *const kShortNames[9] = {"제작", "매체", "경비", "코드", "인사", "회계", "온라인", "버스광고", "시스템"};

const char *const *namesOf(TNames names)
{
    switch (names) {
    case TNames::Registry:
        return kRegistryNames;
    case TNames::Grant:
        return kGrantNames;
    case TNames::Group:
        return kGroupNames;
    case TNames::Short:
        return kShortNames;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new name set is not handled.
    return kRegistryNames;
}

QString flag(bool set, const char *mark) { return set ? QString::fromLatin1(mark) : QString(); }

// Insert and update use all seven placeholders, so one bind list serves both. A form with mana set
// and stat unset binds 'Y' for ad_mana and an empty text for ad_stat.
TBinds formBinds(const TForm &f)
{
    return {{":p_ad_kubn", f.kubn}, {":p_ad_fmnm", f.fmnm}, {":p_ad_titl", f.titl}, {":p_ad_skil", f.skil},
            {":p_ad_fmid", f.fmid}, {":p_ad_mana", flag(f.mana, "Y")}, {":p_ad_stat", flag(f.stat, "*")}};
}

} // namespace

QString moduleName(const QString &kubn, TNames names)
{
    const int m = SystemRights::moduleIndex(kubn);
    // An unknown code gives an empty name, matching the ELSE '' of moduleCase.
    return m < 0 ? QString() : QString::fromUtf8(namesOf(names)[m]);
}

// The names are fixed texts of ours, so they are written into the statement.
QString moduleCase(const QString &column, TNames names)
{
    const char *const *n = namesOf(names);
    // TRIM: a CASE of literals is a padded CHAR in Firebird.
    QString sql = QStringLiteral("TRIM(CASE %1").arg(column);
    for (int i = 0; i < 9; ++i)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(SystemRights::moduleCode(i), QString::fromUtf8(n[i]));
    return sql + QStringLiteral(" ELSE '' END)");
}

QSqlQuery grantList(const QString &kubn, bool withSystem, TNames names)
{
    // The NULL test is needed because ad_stat <> '*' is not true for NULL, and such screens would
    // drop out of the list although they are in use.
    QString sql = QStringLiteral("SELECT ad_kubn AS KUBN, %1 AS KUNM, ad_fmnm AS FMNM, ad_titl AS TITL, ad_skil AS SKIL, "
                                 "ad_fmid AS FMID, ad_mana AS MANA FROM adform "
                                 "WHERE (ad_stat IS NULL OR ad_stat <> '*')")
                      .arg(moduleCase(QStringLiteral("ad_kubn"), names));
    TBinds binds;
    if (!kubn.isEmpty()) {
        sql += QStringLiteral(" AND ad_kubn = :p_ad_kubn");
        binds.push_back({":p_ad_kubn", kubn});
    }
    // Both conditions can apply together: asking for module 'Z' without withSystem gives an empty
    // list.
    if (!withSystem)
        sql += QStringLiteral(" AND ad_kubn <> 'Z'");
    sql += QStringLiteral(" ORDER BY ad_fmnm, ad_kubn");
    return Db::exec(sql, binds);
}

QSqlQuery registryRows(const QString &kubn)
{
    // Screens not in use stay in this list, unlike in grantList, and show 'N'. A NULL ad_stat
    // falls to ELSE and shows 'Y', so both lists agree on what is in use.
    QString sql = QStringLiteral("SELECT ad_kubn AS KUBN, %1 AS KUNM, ad_fmnm AS FMNM, ad_titl AS TITL, "
                                 "TRIM(CASE ad_skil WHEN '1' THEN '입력수정삭제' WHEN '2' THEN '조회' WHEN '3' THEN '설정' "
                                 "ELSE '' END) AS SKNM, ad_fmid AS FMID, ad_mana AS MANA, "
                                 "TRIM(CASE WHEN ad_stat = '*' THEN 'N' ELSE 'Y' END) AS USE_ FROM adform")
                      .arg(moduleCase(QStringLiteral("ad_kubn"), TNames::Registry));
    TBinds binds;
    if (!kubn.isEmpty()) {
        sql += QStringLiteral(" WHERE ad_kubn = :p_ad_kubn");
        binds.push_back({":p_ad_kubn", kubn});
    }
    sql += QStringLiteral(" ORDER BY ad_kubn, ad_fmnm");
    return Db::exec(sql, binds);
}

bool exists(const QString &kubn, const QString &fmnm)
{
    return Db::exec(QStringLiteral("SELECT 1 FROM adform WHERE ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                    {{":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}})
        .next();
}

// Makes no check for an existing key itself; exists answers that beforehand, and addMenuScreens
// keeps its own set of known keys.
void insertForm(TWriteTx &tx, const TForm &f)
{
    tx.exec(QStringLiteral("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, ad_mana, ad_stat) "
                           "VALUES (:p_ad_kubn, :p_ad_fmnm, :p_ad_titl, :p_ad_skil, :p_ad_fmid, :p_ad_mana, :p_ad_stat)"),
            formBinds(f));
}

void updateForm(TWriteTx &tx, const TForm &f, const QString &missing)
{
    // Every other column is overwritten, so the form passed in must be complete; a field left
    // empty empties the column.
    tx.execExpect(QStringLiteral("UPDATE adform SET ad_titl = :p_ad_titl, ad_skil = :p_ad_skil, ad_fmid = :p_ad_fmid, "
                                 "ad_mana = :p_ad_mana, ad_stat = :p_ad_stat "
                                 "WHERE ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                  formBinds(f), missing);
}

void deleteForm(TWriteTx &tx, const QString &kubn, const QString &fmnm)
{
    tx.execExpect(QStringLiteral("DELETE FROM adform WHERE ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                  {{":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}}, Db::msgNoRowToDelete());
}

int addMenuScreens(TWriteTx &tx)
{
    QSqlQuery have = tx.exec(QStringLiteral("SELECT ad_kubn, ad_fmnm FROM adform"));
    // Stored keys are trimmed and form names upper-cased, and the menu's form names are
    // upper-cased before the lookup. A stored "frmA " therefore matches a menu screen "FRMA" and
    // is not registered again.
    std::set<std::pair<QString, QString>> known;
    while (Db::next(have))
        known.insert({have.value(0).toString().trimmed(), have.value(1).toString().trimmed().toUpper()});
    int added = 0;
    for (const MenuTree::Screen &s : MenuTree::screens()) {
        if (known.count({s.kubn, s.fmnm.toUpper()}))
            continue;
        // mana and stat keep their default false, so a newly added screen is in use and not marked
        // for managers.
        TForm f;
        f.kubn = s.kubn;
        f.fmnm = s.fmnm;
        f.titl = s.title;
        f.skil = QStringLiteral("1");
        f.fmid = QString::number(s.code);
        insertForm(tx, f);
        ++added;
    }
    return added;
}

bool addMenuScreens(int *added, QString *error)
{
    int n = 0;
    // The lambda's argument selects the overload above. Its count is passed on only when the write
    // succeeded; after a failure added receives 0, whatever n holds by then. added may be null.
    const bool ok = runWrite([&](TWriteTx &tx) { n = addMenuScreens(tx); }, false, error);
    if (added)
        *added = ok ? n : 0;
    return ok;
}

} // namespace ScreenRegistry
