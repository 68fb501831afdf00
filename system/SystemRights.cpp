/*
 * Decides who may grant which rights and writes the resulting rows. The refusal functions compare
 * a TGrantOperator (the grantor) with a THolder (the receiver) and return the message to show, or
 * an empty string when the grant may go ahead. The writers make no such check themselves, so a
 * caller asks first and then writes inside a TWriteTx. Module codes become an index through
 * moduleIndex(), and that index selects the flag columns, the flags and the messages alike, so the
 * arrays have to keep one common order.
 */
#include "system/SystemRights.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "system/ScreenRegistry.h"

#include <QSqlQuery>
#include <functional>

namespace SystemRights {

// The position is the module index: code '5' reads ad_fin here and ad_fim in the manager array.
// The names are spliced into SQL as column names, which cannot be bound, so they must stay fixed
// identifiers.
const char *const kVisibleColumn[8] = {"ad_tra", "ad_med", "ad_cst", "ad_cod", "ad_per", "ad_fin", "ad_onl", "ad_bus"};
const char *const kManagerColumn[8] = {"ad_trm", "ad_mem", "ad_csm", "ad_com", "ad_pem", "ad_fim", "ad_onm", "ad_bum"};

namespace {

// The receiving employee's module flags, as the permission screen words its refusals.
const char *const kNoVisibility[8] = {
    "해당 사원은 제작관리메뉴 사용권한이 없습니다.", "해당 사원은 매체관리메뉴 사용권한이 없습니다.",
    "해당 사원은 경비관리메뉴 사용권한이 없습니다.", "해당 사원은 코드관리메뉴 사용권한이 없습니다.",
    "해당 사원은 인사관리메뉴 사용권한이 없습니다.", "해당 사원은 회계관리메뉴 사용권한이 없습니다.",
    "해당 사원은 온라인메뉴 사용권한이 없습니다.",   "해당 사원은 버스관리메뉴 사용권한이 없습니다.",
};
// A receiver who already manages the module is refused separate screen rights in it;
// screenGrantRefusal() picks the text by module index.
const char *const kIsManager[8] = {
    "해당 사원은 제작관리자 이므로 제작관리권한은 입력하지  않습니다.",
    "해당 사원은 매체관리자 이므로 매체관리권한은 입력하지  않습니다.",
    "해당 사원은 경비관리자 이므로 경비관리권한은 입력하지  않습니다.",
    "해당 사원은 코드관리자 이므로 코드관리권한은 입력하지  않습니다.",
    "해당 사원은 인사관리자 이므로 인사관리권한은 입력하지  않습니다.",
    "해당 사원은 회계관리자 이므로 회계관리권한은 입력하지  않습니다.",
    "해당 사원은 온라인관리자 이므로 온라인관리권한은 입력하지  않습니다.",
    "해당 사원은 버스광고관리자 이므로 버스광고관리권한은 입력하지  않습니다.",
};
// The grantor's missing manager flag, after the grantor's name; index 8 is module 'Z',
// which nobody below level "A" grants.
const char *const kNotManager[9] = {
    "님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 매체 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 경영 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 코드 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 인사 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 자동전표 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 온라인 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 버스광고 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
    "님은 시스템 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. ",
};
// Entry i starts with the digit i, which is the module code. grantableModules() picks from this
// array by manager flag, so the order has to follow kManagerColumn.
const char *const kManagedModuleText[8] = {"0.제작", "1.매체",   "2.경비관리", "3.코드",
                                           "4.인사", "5.회계",   "6.온라인",   "7.버스광고"};
const char *const kAllModuleText[9] = {"0.제작", "1.매체",   "2.경비",     "3.코드",    "4.인사",
                                       "5.회계", "6.온라인", "7.버스광고", "Z.시스템"};

const QString kSuspended = QStringLiteral("프로그램 사용 불가자 입니다 입력 할 수 없습니다.");
const QString kTotalAdmin = QStringLiteral("총 관리자는 폼권한을 입력하지 않습니다.");
// This text and the next are endings: screenGrantRefusal() puts the receiver's name in front,
// while the two above stand alone.
const QString kOnlyRightsScreen = QStringLiteral("님에게 시스템 관련 메뉴 중 [권한관리]외에는 줄 수 없습니다. ");
const QString kNoSystemRights = QStringLiteral("님 에게는 시스템 관련 메뉴권한을 줄 수 없습니다. ");
// The permission screen itself is the one system screen a module manager may hold: with it
// they grant their own module's rights.
const QString kRightsScreen = QStringLiteral("AD403F");

// NULL, empty text and blanks all read as false, and only "*" reads as true. flag() is the way
// back, and its empty result reads as false here again.
bool star(const QVariant &v) { return v.toString().trimmed() == QLatin1String("*"); }
QString flag(bool set) { return set ? QStringLiteral("*") : QString(); }

// The columns every writer of a screen right sets on an existing row.
const char *const kUpdateRightSet = "ad_fmid = :p_ad_fmid, ad_skil = :p_ad_skil, ad_powe = :p_ad_powe, ad_inse = :p_ad_inse, "
                                    "ad_mode = '', ad_dele = :p_ad_dele, ad_prin = :p_ad_prin, ad_exce = :p_ad_exce, "
                                    "ad_appr = NULL, ad_canc = :p_ad_canc";

using TExec = std::function<QSqlQuery(const QString &, const TBinds &)>;

// readHolderWith() reads the result by position, so the order matters: ad_pow, ad_can, then a
// visible and a manager column for each module.
QString holderColumns()
{
    QStringList cols = {QStringLiteral("ad_pow"), QStringLiteral("ad_can")};
    for (int i = 0; i < 8; ++i)
        cols << QLatin1String(kVisibleColumn[i]) << QLatin1String(kManagerColumn[i]);
    return cols.join(QStringLiteral(", "));
}

// The exec argument lets the same two queries run either directly or through a write transaction.
THolder readHolderWith(const TExec &exec, const QString &sabn)
{
    THolder h;
    h.sabn = sabn;
    QSqlQuery q = exec(QStringLiteral("SELECT %1 FROM ad101t WHERE ad_sabn = :p_ad_sabn").arg(holderColumns()),
                       {{":p_ad_sabn", sabn}});
    // Without an ad101t row the flags keep their false defaults and exists stays false. The ad106t
    // lookup below runs either way, so sysUser can be true for an employee with no menu row.
    if (Db::next(q)) {
        h.exists = true;
        h.pow = star(q.value(0));
        h.can = star(q.value(1));
        for (int i = 0; i < 8; ++i) {
            // Two leading columns, then pairs: module 3 has its visible flag in column 8 and its
            // manager flag in column 9.
            h.visible[i] = star(q.value(2 + 2 * i));
            h.manages[i] = star(q.value(3 + 2 * i));
        }
    }
    QSqlQuery s = exec(QStringLiteral("SELECT 1 FROM ad106t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}});
    h.sysUser = Db::next(s);
    return h;
}

} // namespace

// Blanks around the code are ignored and 'z' counts as 'Z'. So " 3 " gives 3 and "z" gives 8,
// while "", "8" and "12" give -1. A character outside Latin-1 converts to 0 and also ends as -1.
// Callers must rule out -1 before using the result as an array index.
int moduleIndex(const QString &kubn)
{
    const QString k = kubn.trimmed();
    if (k.size() != 1)
        return -1;
    if (k == QLatin1String("Z") || k == QLatin1String("z"))
        return kSystemModule;
    const char c = k.at(0).toLatin1();
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

QString moduleCode(int index)
{
    if (index == kSystemModule)
        return QStringLiteral("Z");
    return index >= 0 && index < 8 ? QString::number(index) : QString();
}

bool THolder::managesAny() const
{
    for (bool m : manages)
        if (m)
            return true;
    return false;
}

// The visible flags are left out on purpose of the test: a row with only those, or with no flag at
// all, gives true. cleanUpMenuRow() uses this to decide whether a row may go.
bool THolder::onlyVisibility() const { return !pow && !can && !managesAny(); }

THolder readHolder(const QString &sabn)
{
    return readHolderWith([](const QString &sql, const TBinds &b) { return Db::exec(sql, b); }, sabn);
}

// Both queries run through the transaction, so a decision based on the result and the write that
// follows belong to the same unit of work.
THolder readHolder(TWriteTx &tx, const QString &sabn)
{
    return readHolderWith([&tx](const QString &sql, const TBinds &b) { return tx.exec(sql, b); }, sabn);
}

TGrantOperator TGrantOperator::current()
{
    const TPublicVar &pv = PublicVar();
    TGrantOperator op;
    op.name = pv.SessionUserName;
    op.levelA = pv.SessionLevel == QLatin1String("A");
    op.sysUser = pv.SessionSysUser == QLatin1String("OK");
    // For level "A" the manager flags stay false, because the rules here test levelA or
    // managerMode() before they look at them. A system user below level "A" does need them: the
    // grant guards test levelA alone.
    if (!op.levelA) {
        const THolder own = readHolder(pv.SessionSabn);
        for (int i = 0; i < 8; ++i)
            op.manages[i] = own.manages[i];
    }
    return op;
}

bool seesSystemScreens(const TGrantOperator &op) { return op.levelA; }
bool mayDeleteScreenRights(const TGrantOperator &op) { return op.levelA; }

// Fills a choice list and is not the guard. A registered system user below level "A" gets all nine
// entries, yet screenGrantRefusal() still refuses a module they do not manage.
QStringList grantableModules(const TGrantOperator &op)
{
    QStringList out;
    if (op.managerMode()) {
        for (int i = 0; i < 8; ++i)
            if (op.manages[i])
                out << QString::fromUtf8(kManagedModuleText[i]);
        return out;
    }
    for (const char *t : kAllModuleText)
        out << QString::fromUtf8(t);
    return out;
}

// The module counts only for the Visible box. With the default of -1 that box is refused in
// manager mode, so callers must pass the module for it.
bool mayTickMenuBox(const TGrantOperator &op, TMenuBox box, int module)
{
    if (!op.managerMode())
        return true;
    switch (box) {
    case TMenuBox::Pow:
    case TMenuBox::Can:
    case TMenuBox::Manager:
        return false;
    case TMenuBox::Visible:
        return module >= 0 && module < 8 && op.manages[module];
    }
    return false;
}

// The first failing check supplies the message, so the order is visible to the user. If the
// receiver cannot see module 5 and the operator does not manage it either, the receiver's message
// is shown. fmnm is looked at only for module 'Z'.
QString screenGrantRefusal(const TGrantOperator &op, const THolder &receiver, const QString &receiverName,
                           const QString &kubn, const QString &fmnm)
{
    const int m = moduleIndex(kubn);
    if (m < 0)
        return QStringLiteral("폼 이름이 없습니다. 왼편 폼조회 Grid에서 클릭 해 주세요 !!");
    // The receiving employee first.
    if (receiver.can)
        return kSuspended;
    if (receiver.pow)
        return kTotalAdmin;
    // The receiver's flag arrays and the two message arrays have eight entries, so index 8 must
    // not reach them.
    if (m < 8) {
        if (!receiver.visible[m])
            return QString::fromUtf8(kNoVisibility[m]);
        if (receiver.manages[m])
            return QString::fromUtf8(kIsManager[m]);
    }
    // The manager guard: below level "A" only a module one manages, never module 'Z'.
    if (!op.levelA && (m == kSystemModule || !op.manages[m]))
        return op.name + QString::fromUtf8(kNotManager[m]);
    // Only a level "A" operator gets this far with module 'Z'. A receiver who manages some module
    // may get the rights screen alone, even when also a system user. A receiver who manages none
    // must be a system user, and may then get any system screen.
    if (m == kSystemModule) {
        if (receiver.managesAny()) {
            if (fmnm.trimmed().compare(kRightsScreen, Qt::CaseInsensitive) != 0)
                return receiverName + kOnlyRightsScreen;
        } else if (!receiver.sysUser) {
            return receiverName + kNoSystemRights;
        }
    }
    return QString();
}

QString groupReceiverRefusal(const THolder &receiver)
{
    if (receiver.can)
        return kSuspended;
    if (receiver.pow)
        return kTotalAdmin;
    return QString();
}

// Tries the update first and inserts only when no row matched employee, form and module.
// Permission is not checked here, so callers have to do that before.
bool writeScreenRight(TWriteTx &tx, const QString &sabn, const TScreenRight &r)
{
    // Both statements below share these eleven values under the same placeholder names. A new
    // column needs a bind here and a place in kUpdateRightSet and in both INSERT texts, the other
    // one being in applyToModuleUsers().
    const TBinds binds = {{":p_ad_sabn", sabn},         {":p_ad_fmnm", r.fmnm},          {":p_ad_kubn", r.kubn},
                          {":p_ad_fmid", r.fmid},       {":p_ad_skil", r.skil},          {":p_ad_powe", flag(r.powe)},
                          {":p_ad_inse", flag(r.inse)}, {":p_ad_dele", flag(r.dele)},    {":p_ad_prin", flag(r.prin)},
                          {":p_ad_exce", flag(r.exce)}, {":p_ad_canc", flag(r.canc)}};
    const int updated =
        tx.execCount(QStringLiteral("UPDATE ad102t SET %1 WHERE ad_sabn = :p_ad_sabn AND ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn")
                         .arg(QLatin1String(kUpdateRightSet)),
                     binds);
    if (updated > 0)
        return true;
    tx.exec(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_mode, "
                           "ad_dele, ad_prin, ad_exce, ad_appr, ad_canc) VALUES (:p_ad_sabn, :p_ad_fmnm, :p_ad_kubn, "
                           ":p_ad_fmid, :p_ad_skil, :p_ad_powe, :p_ad_inse, '', :p_ad_dele, :p_ad_prin, :p_ad_exce, "
                           "NULL, :p_ad_canc)"),
            binds);
    return false;
}

const QString &msgMenuRowDeleted()
{
    static const QString m = QStringLiteral("해당 사번으로 등록된 권한폼이 없어 메뉴권한도 같이 삭제 되었습니다.");
    return m;
}

// Has to run after the ad102t rows are deleted, because a single remaining row keeps the menu row.
// With none left, a row that sets only ad_tra is deleted, while one that also sets ad_trm stays.
// Without a menu row the result is false.
bool cleanUpMenuRow(TWriteTx &tx, const QString &sabn)
{
    if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}}).toInt() > 0)
        return false;
    const THolder h = readHolder(tx, sabn);
    if (!h.exists || !h.onlyVisibility())
        return false;
    return tx.execCount(QStringLiteral("DELETE FROM ad101t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}}) > 0;
}

// An empty list deletes no screen right but still runs the clean-up, so the menu row can go even
// then.
bool deleteScreenRights(TWriteTx &tx, const QString &sabn, const std::vector<std::pair<QString, QString>> &screens)
{
    for (const auto &[kubn, fmnm] : screens)
        tx.exec(QStringLiteral("DELETE FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                {{":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}});
    return cleanUpMenuRow(tx, sabn);
}

bool TMenuRights::empty() const
{
    if (pow || can)
        return false;
    for (int i = 0; i < 8; ++i)
        if (visible[i] || manages[i])
            return false;
    return true;
}

// Replaces the row instead of updating it: the old one is deleted first, which also covers the
// case of no flags left. The caller must therefore pass the complete set of flags, since whatever
// is missing from r is lost. The transaction keeps the delete and the insert together.
void writeMenuRights(TWriteTx &tx, const QString &sabn, const TMenuRights &r)
{
    tx.exec(QStringLiteral("DELETE FROM ad101t WHERE ad_sabn = :p_ad_sabn"), {{":p_ad_sabn", sabn}});
    if (r.empty())
        return;
    QStringList cols = {QStringLiteral("ad_sabn"), QStringLiteral("ad_pow"), QStringLiteral("ad_can")};
    TBinds binds = {{":p_ad_sabn", sabn}, {":p_ad_pow", flag(r.pow)}, {":p_ad_can", flag(r.can)}};
    for (int i = 0; i < 8; ++i) {
        cols << QLatin1String(kVisibleColumn[i]) << QLatin1String(kManagerColumn[i]);
        binds.push_back({QStringLiteral(":p_") + QLatin1String(kVisibleColumn[i]), flag(r.visible[i])});
        binds.push_back({QStringLiteral(":p_") + QLatin1String(kManagerColumn[i]), flag(r.manages[i])});
    }
    QStringList params;
    // Placeholders come from the column names, so ad_tra becomes :p_ad_tra. The bind names above
    // are formed the same way and have to match.
    for (const QString &c : cols)
        params << QStringLiteral(":p_") + c;
    tx.exec(QStringLiteral("INSERT INTO ad101t (%1) VALUES (%2)").arg(cols.join(", "), params.join(", ")), binds);
}

namespace {

// Leaves out the employee number, because applyToHolders() has no such placeholder;
// applyToModuleUsers() binds it separately for each employee.
TBinds rightBinds(const TScreenRight &r)
{
    return {{":p_ad_fmnm", r.fmnm},       {":p_ad_kubn", r.kubn},       {":p_ad_fmid", r.fmid},
            {":p_ad_skil", r.skil},       {":p_ad_powe", flag(r.powe)}, {":p_ad_inse", flag(r.inse)},
            {":p_ad_dele", flag(r.dele)}, {":p_ad_prin", flag(r.prin)}, {":p_ad_exce", flag(r.exce)},
            {":p_ad_canc", flag(r.canc)}};
}

// Table, column and name expressions are spliced in as SQL text, so callers pass fixed strings;
// only the key value is bound. nameJoin must end with a blank, as WHERE follows it directly. The
// outer join to adform keeps a right whose form has no entry there, with an empty title.
QString rightRowsSql(const QString &table, const QString &keyColumn, const QString &keyAlias, const QString &nameSql,
                     const QString &nameJoin)
{
    return QStringLiteral("SELECT r.%2 AS %3, %4 AS NAME, r.ad_kubn AS KUBN, %5 AS KUNM, r.ad_fmnm AS FMNM, "
                          "f.ad_titl AS TITL, r.ad_fmid AS FMID, r.ad_skil AS SKIL, "
                          "TRIM(CASE r.ad_skil WHEN '1' THEN '입력' WHEN '2' THEN '조회' WHEN '3' THEN '설정' ELSE '' END) AS SKNM, "
                          "r.ad_powe AS POWE, r.ad_inse AS INSE, r.ad_mode AS MODE, r.ad_dele AS DELE, "
                          "r.ad_prin AS PRIN, r.ad_exce AS EXCE, r.ad_appr AS APPR, r.ad_canc AS CANC "
                          "FROM %1 r LEFT JOIN adform f ON f.ad_kubn = r.ad_kubn AND f.ad_fmnm = r.ad_fmnm %6"
                          "WHERE r.%2 = :p_key ORDER BY r.ad_kubn, r.ad_fmnm")
        .arg(table, keyColumn, keyAlias, nameSql, ScreenRegistry::moduleCase(QStringLiteral("r.ad_kubn"), ScreenRegistry::TNames::Short), nameJoin);
}

} // namespace

// Tests only that the row exists; a right with every flag unset still counts as held.
bool holdsScreen(const QString &sabn, const QString &kubn, const QString &fmnm)
{
    return Db::exec(QStringLiteral("SELECT 1 FROM ad102t WHERE ad_sabn = :p_ad_sabn AND ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                    {{":p_ad_sabn", sabn}, {":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}})
        .next();
}

QString bulkGrantRefusal(const TGrantOperator &op, const QString &kubn)
{
    const int m = moduleIndex(kubn);
    if (m < 0)
        return QStringLiteral("폼 이름이 없습니다. 왼편 폼조회 Grid에서 클릭 해 주세요 !!");
    // The test for module 'Z' comes first so that index 8 is not looked up in manages, which ends
    // at 7. kNotManager has a ninth entry for that case.
    if (!op.levelA && (m == kSystemModule || !op.manages[m]))
        return op.name + QString::fromUtf8(kNotManager[m]);
    return QString();
}

const QString &msgNoMenuApplyForSystem()
{
    static const QString m =
        QStringLiteral("시스템관리 폼은 메뉴(제작,매체,경비..등) 사용권한으로 직원을 정할 수 없어 메뉴적용 할 수 없습니다.");
    return m;
}

// Updates existing rows only, so nobody gains the screen through this call. The kind and flags
// each holder had before are overwritten with the same new values.
int applyToHolders(TWriteTx &tx, const TScreenRight &right)
{
    return tx.execCount(QStringLiteral("UPDATE ad102t SET %1 WHERE ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn")
                            .arg(QLatin1String(kUpdateRightSet)),
                        rightBinds(right));
}

// Gives one right to each employee selected by the module's visible flag, with the same
// update-then-insert step as writeScreenRight(). The returned list covers both the updated and the
// inserted employees.
QStringList applyToModuleUsers(TWriteTx &tx, const TScreenRight &right)
{
    const int m = moduleIndex(right.kubn);
    // Must come before the query, since kVisibleColumn has no entry for module 'Z' or for an
    // unknown code. It throws instead of returning an empty list, so the caller can tell this from
    // a module without users.
    if (m < 0 || m >= 8)
        throw TDbError(msgNoMenuApplyForSystem());
    QStringList sabns;
    QSqlQuery q = tx.exec(QStringLiteral("SELECT ad_sabn FROM ad101t WHERE %1 = '*' AND (ad_pow IS NULL OR ad_pow = '') "
                                         "ORDER BY ad_sabn")
                              .arg(QLatin1String(kVisibleColumn[m])));
    while (Db::next(q))
        sabns << q.value(0).toString();
    // Thousands of employees: each statement is prepared once for the whole run.
    QSqlQuery up(Db::conn()), in(Db::conn());
    up.prepare(QStringLiteral("UPDATE ad102t SET %1 WHERE ad_sabn = :p_ad_sabn AND ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn")
                   .arg(QLatin1String(kUpdateRightSet)));
    in.prepare(QStringLiteral("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_mode, "
                              "ad_dele, ad_prin, ad_exce, ad_appr, ad_canc) VALUES (:p_ad_sabn, :p_ad_fmnm, :p_ad_kubn, "
                              ":p_ad_fmid, :p_ad_skil, :p_ad_powe, :p_ad_inse, '', :p_ad_dele, :p_ad_prin, :p_ad_exce, "
                              "NULL, :p_ad_canc)"));
    const TBinds binds = rightBinds(right);
    for (const QString &sabn : sabns) {
        // Both statements are bound before it is known which will run. Only the employee number
        // changes from one round to the next.
        for (QSqlQuery *stmt : {&up, &in}) {
            stmt->bindValue(QStringLiteral(":p_ad_sabn"), sabn);
            for (const auto &[name, value] : binds)
                stmt->bindValue(name, value);
        }
        // No row updated means this employee does not hold the screen yet, so the insert follows.
        if (tx.execExpect(up, QString(), 0) == 0)
            tx.execExpect(in);
    }
    return sabns;
}

// Does not call cleanUpMenuRow(), unlike deleteScreenRights(), so an employee whose last screen
// right goes here keeps the ad101t row.
int deleteFromEveryone(TWriteTx &tx, const QString &kubn, const QString &fmnm)
{
    return tx.execCount(QStringLiteral("DELETE FROM ad102t WHERE ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                        {{":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}});
}

// writeMenuRights() replaces the whole row, so flags the operator may not change have to be
// carried over from stored. If the operator manages module 0 only, visible[0] comes from the
// boxes, while a stored visible[1] stays set even if its box is empty. Outside manager mode the
// boxes are taken as they are.
TMenuRights menuRightsToSave(const TGrantOperator &op, const THolder &stored, const TMenuRights &boxes)
{
    if (!op.managerMode())
        return boxes;
    TMenuRights out;
    out.pow = stored.pow;
    out.can = stored.can;
    for (int i = 0; i < 8; ++i) {
        out.manages[i] = stored.manages[i];
        out.visible[i] = op.manages[i] ? boxes.visible[i] : stored.visible[i];
    }
    return out;
}

QSqlQuery screenRightRows(const QString &sabn)
{
    return Db::exec(rightRowsSql(QStringLiteral("ad102t"), QStringLiteral("ad_sabn"), QStringLiteral("SABN"),
                                 QStringLiteral("p.pe_name"), QStringLiteral("LEFT JOIN pe101t p ON p.pe_sabn = r.ad_sabn ")),
                    {{":p_key", sabn}});
}

// A group has no employee name, so NAME is an empty constant and no join is added. This keeps the
// column order equal to that of screenRightRows().
QSqlQuery groupRightRows(const QString &grup)
{
    return Db::exec(rightRowsSql(QStringLiteral("ad107t"), QStringLiteral("ad_grup"), QStringLiteral("GRUP"),
                                 QStringLiteral("''"), QString()),
                    {{":p_key", grup}});
}

namespace {

// Asks bulkGrantRefusal() once for each distinct module and stops at the first refusal, so one
// module that may not be granted blocks the whole group. A code that moduleIndex() does not know
// also refuses it. A group without rows gives an empty result, which means allowed.
QString groupGrantRefusalWith(const TExec &exec, const TGrantOperator &op, const QString &grup)
{
    QSqlQuery q = exec(QStringLiteral("SELECT DISTINCT ad_kubn FROM ad107t WHERE ad_grup = :p_ad_grup ORDER BY ad_kubn"),
                       {{":p_ad_grup", grup}});
    while (Db::next(q))
        if (const QString refused = bulkGrantRefusal(op, q.value(0).toString().trimmed()); !refused.isEmpty())
            return refused;
    return QString();
}

} // namespace

QString groupGrantRefusal(const TGrantOperator &op, const QString &grup)
{
    return groupGrantRefusalWith([](const QString &sql, const TBinds &b) { return Db::exec(sql, b); }, op, grup);
}

// Repeats the check through the transaction that will also copy the group, so the decision rests
// on the rows read there.
QString groupGrantRefusal(TWriteTx &tx, const TGrantOperator &op, const QString &grup)
{
    return groupGrantRefusalWith([&tx](const QString &sql, const TBinds &b) { return tx.exec(sql, b); }, op, grup);
}

// Works in three steps: read the group's rows and note their modules, make the menu row fit, then
// write each screen right. A group without rows still creates a menu row for an employee who has
// none, and returns 0.
int applyGroup(TWriteTx &tx, const QString &grup, const QString &sabn)
{
    std::vector<TScreenRight> rows;
    QSqlQuery q = tx.exec(QStringLiteral("SELECT ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_dele, ad_prin, "
                                         "ad_exce FROM ad107t WHERE ad_grup = :p_ad_grup ORDER BY ad_kubn, ad_fmnm"),
                          {{":p_ad_grup", grup}});
    bool present[8] = {};
    while (Db::next(q)) {
        TScreenRight r;
        r.fmnm = q.value(0).toString();
        r.kubn = q.value(1).toString();
        r.fmid = q.value(2).toString();
        r.skil = q.value(3).toString();
        r.powe = star(q.value(4));
        r.inse = star(q.value(5));
        r.dele = star(q.value(6));
        r.prin = star(q.value(7));
        r.exce = star(q.value(8));
        const int m = moduleIndex(r.kubn);
        // Module 'Z' has no visible column, so its screens are copied without marking a module.
        if (m >= 0 && m < 8)
            present[m] = true;
        rows.push_back(r);
    }
    const THolder h = readHolder(tx, sabn);
    if (!h.exists) {
        // A group of system screens alone still leaves the employee a (flagless) row, which
        // the login needs to let them in while rights apply.
        QStringList cols = {QStringLiteral("ad_sabn")}, params = {QStringLiteral(":p_ad_sabn")};
        TBinds binds = {{":p_ad_sabn", sabn}};
        for (int i = 0; i < 8; ++i) {
            cols << QLatin1String(kVisibleColumn[i]);
            params << QStringLiteral(":p_") + QLatin1String(kVisibleColumn[i]);
            binds.push_back({params.last(), flag(present[i])});
        }
        tx.exec(QStringLiteral("INSERT INTO ad101t (%1) VALUES (%2)").arg(cols.join(", "), params.join(", ")), binds);
    } else {
        // The column name differs by module, so each one gets its own UPDATE. A group with modules
        // 0, 3 and 'Z' runs two, for ad_tra and ad_cod. Visible flags of other modules and the
        // manager flags are left alone, and a group of system screens only changes nothing in this
        // row.
        for (int i = 0; i < 8; ++i)
            if (present[i])
                tx.exec(QStringLiteral("UPDATE ad101t SET ad_can = '', %1 = '*' WHERE ad_sabn = :p_ad_sabn")
                            .arg(QLatin1String(kVisibleColumn[i])),
                        {{":p_ad_sabn", sabn}});
    }
    for (const TScreenRight &r : rows)
        writeScreenRight(tx, sabn, r);
    // Counts the group's rows, whether each one was inserted or overwrote an existing right.
    return int(rows.size());
}

} // namespace SystemRights
