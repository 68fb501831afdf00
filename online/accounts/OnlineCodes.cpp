/*
 * Lists, saves and deletes rows of the code tables, with the differences between the tables read
 * from a TCodeTableOptions instead of being coded twice. A row is identified by its one-character
 * kind together with its code, and that pair runs through every lookup and write here. Save and
 * remove first do all their checks and return the first refusal; only then do they write in a
 * transaction. Remove also asks useOf, where the options want it, whether other tables still hold
 * the code.
 */
#include "online/accounts/OnlineCodes.h"

#include "core/Db.h"
#include "core/Resource.h"

using Banner::TResult;

namespace OnlineCodes {

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// leading character of each selector item is the kind; "0" is missing from saveKinds and
// deleteKinds, so it serves for listing only.
const TCodeTableOptions &kindCodes()
{
    static const TCodeTableOptions o = [] {
        TCodeTableOptions k;
        k.caption = QStringLiteral("온라인 구분발행코드(ON277F)");
        k.table = QStringLiteral("me501t");
        k.selectorItems = {"1.배너 구분", "2.키워드 청구구분", "3.키워드 정산구분", "4.키워드 발행구분", "6.바이럴 구분", "0.전체조회"};
        k.initialText = QStringLiteral("2.키워드 청구구분");
        k.codeLength = 1;
        k.saveKinds = {"1", "2", "3", "4", "6"};
        k.saveKindMessage = QStringLiteral("구분값은 1..4, 6 까지 입니다.");
        // Kind 7 can be deleted but not saved; its rows appear only under "0", with an empty kind
        // name.
        k.deleteKinds = {"1", "2", "3", "4", "6", "7"};
        k.deleteKindMessage = QStringLiteral("구분값은 1..4까지 입니다.");
        k.useCheck = true;
        k.excelTitle = QStringLiteral("온라인 구분 발행코드 현황");
        return k;
    }();
    return o;
}

// useCheck keeps its default of false here. The kinds of this table overlap with those of me501t,
// and useOf would look for an area code of kind 1 in the banner tables.
const TCodeTableOptions &areaCodes()
{
    static const TCodeTableOptions o = [] {
        TCodeTableOptions k;
        k.caption = QStringLiteral("온라인 영역코드(ON2771F)");
        k.table = QStringLiteral("me505t");
        k.selectorItems = {"1.바일럴 영역", "0.전체조회"};
        k.initialText = QStringLiteral("1.바이럴영역");
        k.codeLength = 2;
        k.saveKinds = {"1"};
        k.saveKindMessage = QStringLiteral("구분값은 1 까지 입니다.");
        k.descriptionWithoutDot = true;
        // Codes here may be two characters long, so a one-digit code can be typed with a blank;
        // trimming makes "1" and " 1" the same key.
        k.trimCode = true;
        k.deleteKinds = {"1"};
        k.deleteKindMessage = QStringLiteral("구분값은 1 까지 입니다.");
        k.excelTitle = QStringLiteral("온라인 구분 발행코드 현황");
        return k;
    }();
    return o;
}

namespace {

// The table name comes from the options, never from input.
QString table(const TCodeTableOptions &o) { return o.table == QLatin1String("me505t") ? QStringLiteral("me505t") : QStringLiteral("me501t"); }

// The same kind number has another name in each table: "1" is '바이럴영역' in me505t and '배너구분' in
// me501t. A kind without a branch gets an empty name instead of NULL.
QString kindNameSql(const TCodeTableOptions &o)
{
    if (o.table == QLatin1String("me505t"))
        return QStringLiteral("TRIM(CASE WHEN in_kubn = '1' THEN '바이럴영역' ELSE '' END)");
    // TRIM: a CASE over literals is CHAR of the longest one, padded with blanks.
    return QStringLiteral("TRIM(CASE in_kubn WHEN '1' THEN '배너구분' WHEN '2' THEN '키워드청구/충전구분' "
                          "WHEN '3' THEN '키워드정산관리구분' WHEN '4' THEN '키워드발행' WHEN '6' THEN '바이럴구분' ELSE '' END)");
}

bool codeExists(const TCodeTableOptions &o, const QString &kind, const QString &code)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM ") + table(o) + QStringLiteral(" WHERE in_kubn = :p_kubn AND in_code = :p_code"),
                      {{":p_kubn", kind}, {":p_code", code}});
}

} // namespace

// TKEY joins kind and code, so kind 2 with code 1 gives "21". Just the kind "0" drops the WHERE;
// an empty kind is compared like any other and does not mean all.
QSqlQuery list(const TCodeTableOptions &o, const QString &kind)
{
    QString sql = QStringLiteral("SELECT in_kubn || in_code AS TKEY, in_kubn AS KUBN, ") + kindNameSql(o) +
                  QStringLiteral(" AS KUBN_NM, in_code AS CODE, in_cdnm AS CDNM FROM ") + table(o);
    TBinds binds;
    if (kind != QLatin1String("0")) {
        sql += QStringLiteral(" WHERE in_kubn = :p_kubn");
        binds.push_back({QStringLiteral(":p_kubn"), kind});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY in_kubn, in_code"), binds);
}

// The checks run in order and the first one that fails is returned, mostly with the name of the
// field to go to. An empty selector yields an empty kind, which saveKinds does not contain, so it
// is refused as well.
TResult save(const TCodeTableOptions &o, const TCodeEntry &e, QString *savedKind, QString *savedCode)
{
    const QString kind = e.selectorText.left(1);
    if (!o.saveKinds.contains(kind))
        return TResult::refused(o.saveKindMessage, QStringLiteral("ac_kubn"));
    if (e.description.isEmpty())
        return TResult::refused(QStringLiteral("코드설명이 없습니다."), QStringLiteral("ac_cdnm"));
    if (o.descriptionWithoutDot && e.description.contains(QLatin1Char('.')))
        return TResult::refused(QStringLiteral("코드설명에 [.] 을 사용 할 수 없습니댜."), QStringLiteral("ac_cdnm"));
    // The code is checked as it is stored, so that " 1" typed where "1" exists is that code.
    const QString code = o.trimCode ? e.code.trimmed() : e.code;
    // One lookup serves both modes: an update needs the key to exist, an insert needs it to be
    // free. The key itself cannot be changed by an update, since the statement sets in_cdnm only.
    const bool found = codeExists(o, kind, code);
    if (e.mode == Banner::kModeUpdate && !found)
        return TResult::refused(QStringLiteral("수정 할 코드가 없습니다."), QStringLiteral("ac_code"));
    if (e.mode == Banner::kModeInsert && found)
        return TResult::refused(QStringLiteral("같은 코드가 있습니다."), QStringLiteral("ac_code"));
    // The lookup ran before this transaction, so a row found then may be gone now; the update
    // therefore carries its own message for that case.
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (e.mode == Banner::kModeInsert)
            tx.exec(QStringLiteral("INSERT INTO ") + table(o) + QStringLiteral(" (in_kubn, in_code, in_cdnm) VALUES (:p_kubn, :p_code, :p_cdnm)"),
                    {{":p_kubn", kind}, {":p_code", code}, {":p_cdnm", Banner::textValue(e.description)}});
        else
            tx.execExpect(QStringLiteral("UPDATE ") + table(o) + QStringLiteral(" SET in_cdnm = :p_cdnm WHERE in_kubn = :p_kubn AND in_code = :p_code"),
                    {{":p_cdnm", Banner::textValue(e.description)}, {":p_kubn", kind}, {":p_code", code}}, Db::msgNoRowToUpdate());
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다"), QStringLiteral("안내메시지"));
    *savedKind = kind;
    *savedCode = code;
    return {};
}

// Each kind is looked up in the tables that store its codes. Kinds 3 and 4 both live in me620t but
// in different columns: code 2 of kind 3 is sought in in_kubn, code 2 of kind 4 in in_blku. Kinds
// without a branch, such as 6 and 7, come back as free.
QString useOf(const QString &kind, const QString &code)
{
    const TBinds b = {{":p_code", code}};
    if (kind == QLatin1String("1")) {
        // The statements are plain ASCII and can pass through fromLatin1; the Korean labels
        // cannot, which is why they are held as UTF-16.
        static const std::pair<const char *, const char16_t *> uses[] = {
            {"SELECT 1 FROM me530t WHERE in_kubn = :p_code", u"배너 매출/청구관리"},
            {"SELECT 1 FROM me540t WHERE in_kubn = :p_code", u"배너 충전관리"},
            {"SELECT 1 FROM me550t WHERE in_kubn = :p_code", u"배너 선지급"},
        };
        // Stops at the first table that uses the code, so the message names one place even if
        // several hold it.
        for (const auto &[sql, label] : uses)
            if (Db::exists(QString::fromLatin1(sql), b))
                return QString::fromUtf16(label) + QStringLiteral("에서 삭제할 코드를 사용중 입니다. 삭제 불가");
        return {};
    }
    if (kind == QLatin1String("2") && Db::exists(QStringLiteral("SELECT 1 FROM me610t WHERE in_kubn = :p_code"), b))
        return QStringLiteral("삭제할 코드를 키워드 청구/충전에서 이미 사용중입니다. 삭제 할 수 없습니다.");
    const QString settled = QStringLiteral("삭제할 코드를 키워드 정산관리에서 이미 사용중입니다. 삭제 할 수 없습니다.");
    if (kind == QLatin1String("3") && Db::exists(QStringLiteral("SELECT 1 FROM me620t WHERE in_kubn = :p_code"), b))
        return settled;
    if (kind == QLatin1String("4") && Db::exists(QStringLiteral("SELECT 1 FROM me620t WHERE in_blku = :p_code"), b))
        return settled;
    return {};
}

// All rows are checked before the user is asked, and a single row that is refused stops the whole
// deletion. The rows go in one transaction: either all of them are deleted or none.
TResult remove(const TCodeTableOptions &o, const QList<TCodeKey> &rows, const Banner::TAsk &ask)
{
    if (rows.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // The kind is tested before the use, so a kind that may not be deleted is reported as such
    // without querying the other tables.
    for (const TCodeKey &r : rows) {
        if (!o.deleteKinds.contains(r.kind))
            return TResult::refused(o.deleteKindMessage);
        if (o.useCheck)
            if (const QString use = useOf(r.kind, r.code); !use.isEmpty())
                return TResult::refused(use);
    }
    if (!ask(QStringLiteral("Check한 데이터 %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return TResult::declined();
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // The message is copied for the error box below and the exception thrown on. Swallowed
            // here, it would let the write end as a success with some rows left.
            try {
                for (const TCodeKey &r : rows)
                    tx.execExpect(QStringLiteral("DELETE FROM ") + table(o) + QStringLiteral(" WHERE in_kubn = :p_kubn AND in_code = :p_code"),
                            {{":p_kubn", r.kind}, {":p_code", r.code}}, Db::msgNoRowToDelete());
            } catch (const TDbError &e) {
                error = e.message;
                throw;
            }
        },
        false);
    if (!ok) {
        TfrmRs::Error(QStringLiteral("삭제실패.\r\n\r\n") + error);
        return TResult::failed();
    }
    return {};
}

} // namespace OnlineCodes
