/*
 * Lists, saves and deletes the rows of me502t, me503t and me504t, with one namespace for each
 * table. The path is the same in all three: a list of owners with their row counts, the rows
 * behind a chosen owner, a save that runs its checks before it opens a write, and a remove that
 * asks before it deletes the ticked rows together. The helpers at the top carry the shared parts:
 * date handling, the owner query, the use look-up and the delete itself. Results come back as a
 * TResult, which is a refusal with its message, a declined question, a failed write or, when
 * empty, success.
 */
#include "online/accounts/OnlineAccounts.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"

#include <cmath>

using Banner::TResult;

namespace {

// A change date is tested only when it has the full ten characters; shorter texts are kept
// as typed.
bool changeDateOk(const QString &mddt)
{
    // "2026-02-30" has ten characters and goes to Get_date, while an empty date passes untested,
    // so the date is optional.
    const QString d = mddt.trimmed();
    return d.size() != 10 || TPublicFUNC::Get_date(d);
}

// A change date that is a date is written in its stored form ("2026-3-5" as "2026-03-05"),
// so it sorts and compares with the others; any other text is kept as typed.
QString storedChangeDate(const QString &mddt)
{
    // readDate works on the trimmed copy and may change it, so the fallback returns the untouched
    // argument rather than the copy.
    QString d = mddt.trimmed();
    return Banner::readDate(&d) ? d : mddt;
}

// Deletes every key in one transaction; a failure shows "삭제실패." with the reason.
template <typename Key>
TResult deleteRows(const QList<Key> &rows, const QString &sql, const std::function<TBinds(const Key &)> &binds)
{
    QString error;
    // Each delete carries the message for a missing row, so a key that is already gone counts as a
    // failure of the whole run instead of being passed over. The error text is fetched into a
    // local variable because the message below adds its own heading to it.
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            for (const Key &k : rows)
                tx.execExpect(sql, binds(k), Db::msgNoRowToDelete());
        },
        false, &error);
    if (!ok) {
        TfrmRs::Error(QStringLiteral("삭제실패.\r\n\r\n") + error);
        return TResult::failed();
    }
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

QString countQuestion(const QString &what, qsizetype n)
{
    // The name fills %1 and the count %2: "계정코드" with 3 rows gives "Check된 계정코드 데이터 3건을 삭제 하시겠습니까
    // ?".
    return QStringLiteral("Check된 %1 데이터 %2건을 삭제 하시겠습니까 ?").arg(what).arg(n);
}

// The owners of a table's rows with their names and counts; a filter keeps the names that
// hold it (case as typed). The name column is fixed text of the caller, the filter bound.
QSqlQuery ownerList(const QString &select, const QString &nameColumn, const QString &groupBy, const QString &filter)
{
    // The clauses are appended to the caller's select, which must therefore end before any WHERE.
    // With a filter, an owner without a name drops out, because POSITION over NULL is not greater
    // than 0; without a filter the same owner is listed.
    if (filter.isEmpty())
        return Db::exec(select + QStringLiteral(" GROUP BY ") + groupBy + QStringLiteral(" ORDER BY ") + groupBy);
    return Db::exec(select + QStringLiteral(" WHERE POSITION(:p_name IN ") + nameColumn + QStringLiteral(") > 0 GROUP BY ") + groupBy +
                        QStringLiteral(" ORDER BY ") + groupBy,
                    {{QStringLiteral(":p_name"), filter}});
}

// A use check of a delete: one look-up prepared once and run for every ticked row, so a
// delete of many rows over a large keyword table stays as quick as the bare look-ups.
class TUseLookup
{
public:
    explicit TUseLookup(const QString &sql) : m_query(Db::conn())
    {
        // Forward-only mode has to be chosen before the query is prepared. The prepare happens
        // once here, and a statement that cannot be prepared throws, so an object that exists is
        // ready for found().
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw Db::failure(m_query.lastError());
    }
    bool found(const QString &first, const QString &second)
    {
        // Binding goes by position, so the order of the placeholders in the SQL decides which
        // column gets which value. A statement used here needs exactly two, the owner or medium
        // first and the code second.
        m_query.bindValue(0, first);
        m_query.bindValue(1, second);
        if (!m_query.exec())
            throw Db::failure(m_query.lastError());
        const bool any = Db::next(m_query);
        // Releases the result but keeps the statement prepared, so the next row can bind and run
        // it again. The answer is read before this, since finish() discards it.
        m_query.finish();
        return any;
    }

private:
    QSqlQuery m_query;
};

// Each look-up asks for the bare existence of a row and takes its two values in the order written.
// The settlement table me620t is asked in two ways: by company and account for MediaAccounts, by
// medium and product for MediaProducts.
const char *const kAccountBilling = "SELECT 1 FROM me610t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd";
const char *const kAccountSettled = "SELECT 1 FROM me620t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd";
const char *const kProductSettled = "SELECT 1 FROM me620t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd";
const QString kBillingInUse = QStringLiteral("삭제할 코드를 키워드 청구/충전테이블에서 이미 사용중입니다. 삭제 할 수 없습니다.");
const QString kSettledInUse = QStringLiteral("삭제할 코드를 키워드 정산테이블에서 이미 사용중입니다. 삭제 할 수 없습니다.");

} // namespace

// ---------------------------------------------------------------------------------------
namespace MediaAccounts {

QSqlQuery companies(const QString &nameFilter)
{
    // Rows are grouped by code alone, so the name needs an aggregate; MAX simply picks the one
    // name that belongs to the code. Counting starts from me502t, so a company without accounts
    // does not appear.
    return ownerList(QStringLiteral("SELECT a.in_mscd AS MSCD, MAX(c.ad_clnm) AS MSNM, COUNT(*) AS CNT FROM me502t a LEFT JOIN client c ON c.ad_clcd = a.in_mscd"),
                     QStringLiteral("c.ad_clnm"), QStringLiteral("a.in_mscd"), nameFilter);
}

// Lists the accounts of one company, narrowed by either filter or both. The two CASE texts must
// agree with the digits that save() accepts, 1 to 4 for payment and 1 or 2 for charging. FIRST 1
// keeps the name look-up in me501t to a single value, as a subquery in a select list may not
// return more.
QSqlQuery accounts(const QString &mscd, const QString &nameFilter, const QString &codeFilter)
{
    // TRIM: a CASE over literals is CHAR of its longest one, padded with blanks.
    QString sql = QStringLiteral(
        "SELECT a.in_mscd AS MSCD, a.in_gjcd AS GJCD, a.in_clcd AS CLCD, c.ad_clnm AS CLNM, "
        "a.in_jigb AS JIGB, TRIM(CASE a.in_jigb WHEN '1' THEN '선불(당사)' WHEN '2' THEN '선불(광고주)' "
        "WHEN '3' THEN '후불(당사)' WHEN '4' THEN '후불(광고주)' ELSE '' END) AS JIGB_NM, "
        "a.in_chng AS CHNG, TRIM(CASE a.in_chng WHEN '1' THEN '충전' WHEN '2' THEN '비충전' ELSE '' END) AS CHNG_NM, "
        "a.in_blku AS BLKU, (SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '4' AND k.in_code = a.in_blku) AS BLKU_NM "
        "FROM me502t a LEFT JOIN client c ON c.ad_clcd = a.in_clcd WHERE a.in_mscd = :p_in_mscd");
    TBinds b = {{QStringLiteral(":p_in_mscd"), mscd}};
    // Each filter adds its condition and its value together, so the SQL never names a parameter
    // without a bind. The name is compared with in_clnm stored in the account row, not with the
    // client name shown as CLNM. CONTAINING ignores case, unlike the POSITION search of ownerList.
    if (!nameFilter.isEmpty()) {
        sql += QStringLiteral(" AND a.in_clnm CONTAINING :p_in_clnm");
        b.push_back({QStringLiteral(":p_in_clnm"), nameFilter});
    }
    if (!codeFilter.isEmpty()) {
        sql += QStringLiteral(" AND a.in_gjcd CONTAINING :p_in_gjcd");
        b.push_back({QStringLiteral(":p_in_gjcd"), codeFilter});
    }
    return Db::exec(sql, b);
}

// Checks the key against the mode first, then the two client codes, then the three choices, and
// writes only when all pass. Company and account code together are the key. savedCode is set on
// success alone and is not tested for null, so the caller must supply a target.
TResult save(const TAccountEntry &e, QString *savedCode)
{
    const QString gjcd = e.gjcd.trimmed();
    const bool found = Db::exists(QStringLiteral("SELECT 1 FROM me502t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"),
                                  {{":p_in_mscd", e.mscd}, {":p_in_gjcd", gjcd}});
    // The mode has to agree with the table: an update needs the row to exist, an insert needs the
    // code to be free for this company.
    if (e.mode == Banner::kModeUpdate && !found)
        return TResult::refused(QStringLiteral("수정할 코드가 없습니다."), QStringLiteral("ac_gjcd"));
    if (e.mode == Banner::kModeInsert && found)
        return TResult::refused(QStringLiteral("같은 코드가 있습니다."), QStringLiteral("ac_gjcd"));
    if (!TPublicFUNC::Get_clcd_stat(e.mscd))
        return TResult::refused(QStringLiteral("매체사코드가 DataBase에 없습니다."), QStringLiteral("ac_mscd"));
    if (!TPublicFUNC::Get_clcd_stat(e.clcd))
        return TResult::refused(QStringLiteral("광고주코드가 DataBase에 없습니다."), QStringLiteral("ac_clcd"));
    // The choices arrive as a digit followed by text, and the digit is stored: "3.후불(당사)" becomes
    // "3".
    const QString jigb = e.jigb.left(1), chng = e.chng.left(1), blku = e.blku.left(1);
    // The test for empty is not redundant: contains() is true for an empty string, so a blank
    // choice would otherwise pass. The same goes for the charging method below.
    if (jigb.isEmpty() || !QStringLiteral("1234").contains(jigb))
        return TResult::refused(QStringLiteral("결제방법은 [1..4]번 이어야 합니다."), QStringLiteral("ac_jigb"));
    if (chng.isEmpty() || !QStringLiteral("12").contains(chng))
        return TResult::refused(QStringLiteral("충전방법은 [1,2]번 이어야 합니다."), QStringLiteral("ac_chng"));
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("4"), blku))
        return TResult::refused(QStringLiteral("발행방법 코드가 DataBase에 없습니다."), QStringLiteral("ac_blku"));
    // One bind list serves both statements, since they name the same seven parameters. The update
    // uses company and account code in its WHERE only, so it never renames an account.
    const TBinds b = {{":p_in_mscd", e.mscd}, {":p_in_gjcd", gjcd},        {":p_in_clcd", e.clcd},
                      {":p_in_clnm", Banner::textValue(e.clnm)}, {":p_in_jigb", jigb}, {":p_in_chng", chng},
                      {":p_in_blku", blku}};
    // The row was seen before this transaction began and may be gone by now; the update therefore
    // carries the message for a missing row, where the insert needs none.
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (e.mode == Banner::kModeInsert)
            tx.exec(QStringLiteral("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb, in_chng, in_blku) "
                                   "VALUES (:p_in_mscd, :p_in_gjcd, :p_in_clcd, :p_in_clnm, :p_in_jigb, :p_in_chng, :p_in_blku)"),
                    b);
        else
            tx.execExpect(QStringLiteral("UPDATE me502t SET in_clcd = :p_in_clcd, in_clnm = :p_in_clnm, in_jigb = :p_in_jigb, "
                                   "in_chng = :p_in_chng, in_blku = :p_in_blku WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"),
                    b, Db::msgNoRowToUpdate());
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다"), QStringLiteral("안내메시지"));
    *savedCode = gjcd;
    return {};
}

// A trial run of remove() whose question is always answered with no. A key in use is refused
// before the question and its reason comes back; a free key stops at the question, so nothing is
// deleted. This relies on remove() checking for use before it asks.
QString useOf(const TAccountKey &key) { return remove({key}, [](const QString &) { return false; }).message; }

TResult remove(const QList<TAccountKey> &rows, const Banner::TAsk &ask)
{
    if (rows.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 거래처 담당자 데이터를 Check 해 주세요"));
    {
        // The inner block ends the look-ups before the question is shown and the delete begins.
        // One used row refuses the whole request: with five ticked and the fourth in use, none is
        // deleted. For each row billing is tested before settlement, which decides the message
        // shown.
        TUseLookup billing(QString::fromLatin1(kAccountBilling)), settled(QString::fromLatin1(kAccountSettled));
        for (const TAccountKey &k : rows) {
            if (billing.found(k.mscd, k.gjcd))
                return TResult::refused(kBillingInUse);
            if (settled.found(k.mscd, k.gjcd))
                return TResult::refused(kSettledInUse);
        }
    }
    if (!ask(countQuestion(QStringLiteral("계정코드"), rows.size())))
        return TResult::declined();
    // The key type is written out because a lambda is not a std::function, and the compiler cannot
    // deduce the template argument from it.
    return deleteRows<TAccountKey>(rows, QStringLiteral("DELETE FROM me502t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"),
                                   [](const TAccountKey &k) -> TBinds { return {{":p_in_mscd", k.mscd}, {":p_in_gjcd", k.gjcd}}; });
}

} // namespace MediaAccounts

// ---------------------------------------------------------------------------------------
namespace MediaProducts {

QSqlQuery media(const QString &nameFilter)
{
    // Starts from me503t, so only media with at least one product are listed; the left join keeps
    // a medium whose code is missing from me010t.
    return ownerList(QStringLiteral("SELECT p.in_mecd AS MECD, MAX(m.mc_menm) AS MENM, COUNT(*) AS CNT FROM me503t p LEFT JOIN me010t m ON m.mc_mecd = p.in_mecd"),
                     QStringLiteral("m.mc_menm"), QStringLiteral("p.in_mecd"), nameFilter);
}

QSqlQuery products(const QString &mecd)
{
    // TKEY joins medium and product code, the two columns that identify a row. The descending
    // order puts the highest product code on top.
    return Db::exec(QStringLiteral("SELECT in_mecd || in_sbcd AS TKEY, in_mecd AS MECD, in_sbcd AS SBCD, in_sbnm AS SBNM, "
                                   "in_youl AS YOUL, in_mddt AS MDDT, in_bigo AS BIGO FROM me503t WHERE in_mecd = :p_in_mecd "
                                   "ORDER BY in_mecd, in_sbcd DESC"),
                    {{":p_in_mecd", mecd}});
}

// Cuts down to the whole number below: 12.7 becomes 12 and 0.5 becomes 0. A negative rate moves
// away from zero, -0.5 to -1. save() does not call this, so rounding is up to the caller.
double flooredRate(double rate) { return rate == 0 ? 0 : std::floor(rate); }

QString nextCode(TWriteTx &tx, const QString &mecd)
{
    // The cast makes the maximum numeric; as text "9" would rank above "10". It also means that
    // the product codes of a medium must be numbers, or the query fails. Each medium counts for
    // itself, and one without products hands an empty maximum to serialAfter.
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_sbcd AS INTEGER)) FROM me503t WHERE in_mecd = :p_in_mecd"), {{":p_in_mecd", mecd}}),
        4);
}

TResult save(const TProductEntry &e, QString *savedCode)
{
    if (e.mecd.isEmpty())
        return TResult::refused(QStringLiteral("매체 코드가 없습니다."), QStringLiteral("ac_mecd"));
    if (!TMedia::Get_mecd_Exist(e.mecd))
        return TResult::refused(QStringLiteral("매체코드가 DataBase에 없습니다."), QStringLiteral("ac_mecd"));
    // Only an update needs a code and an existing row. An insert gets its code inside the
    // transaction, so whatever stands in e.sbcd is not used then.
    if (e.mode == Banner::kModeUpdate) {
        if (e.sbcd.isEmpty())
            return TResult::refused(QStringLiteral("세부코드가 없습니다."), QStringLiteral("ac_sbnm"));
        if (!Db::exists(QStringLiteral("SELECT 1 FROM me503t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"),
                        {{":p_in_mecd", e.mecd}, {":p_in_sbcd", e.sbcd}}))
            return TResult::refused(QStringLiteral("수정할 코드가 없습니다."), QStringLiteral("ac_sbnm"));
    }
    if (e.youl < 0)
        return TResult::refused(QStringLiteral("수수료는 0 이상이어야 합니다."), QStringLiteral("ac_youl"));
    if (!changeDateOk(e.mddt))
        return TResult::refused(QStringLiteral("변경일자가 정확하지 않습니다"), QStringLiteral("ac_mddt"));
    // Starts as the given code for an update. The lambda captures it by reference, so the code
    // drawn for an insert is still known after the transaction and can be returned.
    QString code = e.sbcd;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The product code is left out of the common binds, because an insert must first draw it
        // from the table; each branch adds its own.
        TBinds b = {{":p_in_mecd", e.mecd},
                    {":p_in_sbnm", Banner::textValue(e.sbnm)},
                    {":p_in_youl", e.youl},
                    {":p_in_mddt", Banner::textValue(storedChangeDate(e.mddt))},
                    {":p_in_bigo", Banner::textValue(e.bigo)}};
        if (e.mode == Banner::kModeInsert) {
            code = nextCode(tx, e.mecd);
            b.push_back({QStringLiteral(":p_in_sbcd"), code});
            tx.exec(QStringLiteral("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl, in_mddt, in_bigo) "
                                   "VALUES (:p_in_mecd, :p_in_sbcd, :p_in_sbnm, :p_in_youl, :p_in_mddt, :p_in_bigo)"),
                    b);
        } else {
            b.push_back({QStringLiteral(":p_in_sbcd"), code});
            tx.execExpect(QStringLiteral("UPDATE me503t SET in_sbnm = :p_in_sbnm, in_youl = :p_in_youl, in_mddt = :p_in_mddt, "
                                   "in_bigo = :p_in_bigo WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"),
                    b, Db::msgNoRowToUpdate());
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다"), QStringLiteral("안내메시지"));
    *savedCode = code;
    return {};
}

// Works like useOf of the accounts: the question is answered with no, so the check runs and
// nothing is deleted.
QString useOf(const TProductKey &key) { return remove({key}, [](const QString &) { return false; }).message; }

TResult remove(const QList<TProductKey> &rows, const Banner::TAsk &ask)
{
    if (rows.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 상품코드 데이터를 Check 해 주세요"));
    {
        // Settlement is the one use tested for products. The first product found there refuses all
        // ticked rows, and the look-up is closed before the question.
        TUseLookup settled(QString::fromLatin1(kProductSettled));
        for (const TProductKey &k : rows)
            if (settled.found(k.mecd, k.sbcd))
                return TResult::refused(kSettledInUse);
    }
    // "상폼코드" is the system's own text of this question.
    if (!ask(countQuestion(QStringLiteral("상폼코드"), rows.size())))
        return TResult::declined();
    // Both columns are needed: codes are counted per medium, so the same product code can stand
    // under several media.
    return deleteRows<TProductKey>(rows, QStringLiteral("DELETE FROM me503t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"),
                                   [](const TProductKey &k) -> TBinds { return {{":p_in_mecd", k.mecd}, {":p_in_sbcd", k.sbcd}}; });
}

} // namespace MediaProducts

// ---------------------------------------------------------------------------------------
namespace ReAgencies {

QSqlQuery agencies(const QString &nameFilter)
{
    return ownerList(QStringLiteral("SELECT r.in_mscd AS MSCD, MAX(c.ad_clnm) AS MSNM, COUNT(*) AS CNT FROM me504t r LEFT JOIN client c ON c.ad_clcd = r.in_mscd"),
                     QStringLiteral("c.ad_clnm"), QStringLiteral("r.in_mscd"), nameFilter);
}

// Works in one of two ways: with an advertiser name it searches the rows of all agencies and
// ignores mscd, otherwise it lists the rows of that one agency by serial.
QSqlQuery details(const QString &mscd, const QString &advertiserName)
{
    // The client table is joined twice, as m for the agency's name and as a for the advertiser's.
    // Products are joined on medium and code, because the code alone could match rows of several
    // media and repeat the line. The left joins keep rows whose codes have no partner; their names
    // stay empty.
    QString sql = QStringLiteral(
        "SELECT r.in_mscd || r.in_ilno AS TKEY, r.in_mscd AS MSCD, m.ad_clnm AS MSNM, r.in_ilno AS ILNO, r.in_clcd AS CLCD, "
        "a.ad_clnm AS CLNM, r.in_mecd AS MECD, e.mc_menm AS MENM, r.in_sbcd AS SBCD, p.in_sbnm AS SBNM, r.in_msku AS MSKU, "
        "TRIM(CASE r.in_msku WHEN '1' THEN '재대행' WHEN '2' THEN 'DS/개인' ELSE '' END) AS MSKM, r.in_youl AS YOUL, "
        "r.in_mddt AS MDDT, r.in_bigo AS BIGO FROM me504t r "
        "LEFT JOIN client m ON m.ad_clcd = r.in_mscd LEFT JOIN client a ON a.ad_clcd = r.in_clcd "
        "LEFT JOIN me010t e ON e.mc_mecd = r.in_mecd "
        "LEFT JOIN me503t p ON p.in_mecd = r.in_mecd AND p.in_sbcd = r.in_sbcd");
    if (!advertiserName.isEmpty())
        return Db::exec(sql + QStringLiteral(" WHERE POSITION(:p_ad_clnm IN a.ad_clnm) > 0 ORDER BY a.ad_clnm, r.in_mscd"),
                        {{":p_ad_clnm", advertiserName}});
    return Db::exec(sql + QStringLiteral(" WHERE r.in_mscd = :p_in_mscd ORDER BY r.in_mscd, r.in_ilno"), {{":p_in_mscd", mscd}});
}

// Tests run from plain field checks to look-ups in the database, and the first that fails decides
// the message and mostly names the field it concerns. savedSerial is written on success alone and
// must point to a string.
TResult save(const TReAgencyEntry &e, QString *savedSerial)
{
    if (e.mscd.isEmpty())
        return TResult::refused(QStringLiteral("재대행처 코드가 없습니다."), QStringLiteral("ac_mscd"));
    if (e.clcd.isEmpty())
        return TResult::refused(QStringLiteral("광고주 코드가 없습니다."), QStringLiteral("ac_clcd"));
    if (e.mecd.isEmpty())
        return TResult::refused(QStringLiteral("매체 코드가 없습니다."), QStringLiteral("ac_mecd"));
    if (e.sbcd.isEmpty())
        return TResult::refused(QStringLiteral("상품명코드가 없습니다."), QStringLiteral("ac_sbcd"));
    if (e.msku.isEmpty())
        return TResult::refused(QStringLiteral("업체구분값이 없습니다."), QStringLiteral("ac_msku"));
    // Only the digit is checked and stored, so "1.재대행" and a bare "1" are equal here.
    const QString msku = e.msku.left(1);
    if (msku != QLatin1String("1") && msku != QLatin1String("2"))
        return TResult::refused(QStringLiteral("업체구분값은 [1 or 2]로 시작 되어야 합니다."), QStringLiteral("ac_msku"));
    if (e.youl < 0)
        return TResult::refused(QStringLiteral("수수료는 0 이상이어야 합니다."), QStringLiteral("ac_youl"));
    if (!TPublicFUNC::Get_clcd_stat(e.mscd))
        return TResult::refused(QStringLiteral("재대행처코드가 DataBase에 없습니다."), QStringLiteral("ac_mscd"));
    if (!TPublicFUNC::Get_clcd_stat(e.clcd))
        return TResult::refused(QStringLiteral("광고주코드가 DataBase에 없습니다."), QStringLiteral("ac_clcd"));
    if (!TMedia::Get_mecd_Exist(e.mecd))
        return TResult::refused(QStringLiteral("매체코드가 DataBase에 없습니다."), QStringLiteral("ac_mecd"));
    // The product is looked up together with its medium, so a code that exists only under another
    // medium is refused.
    if (!TOnline::Get_ON_sbcd_Exist(e.mecd, e.sbcd))
        return TResult::refused(QStringLiteral("매체상품코드가 DataBase에 없습니다."), QStringLiteral("ac_sbcd"));
    if (!changeDateOk(e.mddt))
        return TResult::refused(QStringLiteral("변경일자가 정확하지 않습니다"), QStringLiteral("ac_mddt"));
    // Within one re-agency an advertiser has one rate per medium and product.
    const int same = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM me504t WHERE in_mscd = :p_in_mscd AND in_clcd = :p_in_clcd "
                                               "AND in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"),
                                {{":p_in_mscd", e.mscd}, {":p_in_clcd", e.clcd}, {":p_in_mecd", e.mecd}, {":p_in_sbcd", e.sbcd}})
                         .toInt();
    if (e.mode == Banner::kModeInsert && same == 1)
        return TResult::refused(QStringLiteral("대행처,광고주,매체,상품코드가 같은것이 있습니다. 두번등록 불가 합니다. "));
    if (e.mode == Banner::kModeUpdate && same == 0)
        return TResult::refused(QStringLiteral("수정할 상품코드가 없습니다. "));
    // An update keeps the serial it was given; an insert replaces it inside the transaction, and
    // the reference capture carries the new one out to the caller.
    QString serial = e.ilno;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Serials are counted per agency, as numbers: if the highest of this agency is 12, the
        // next one follows 12, whatever other agencies have reached.
        if (e.mode == Banner::kModeInsert)
            serial = Banner::serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me504t WHERE in_mscd = :p_in_mscd"),
                                                   {{":p_in_mscd", e.mscd}}),
                                         3);
        // Built only after the serial is settled, because the list copies its value; built
        // earlier, an insert would carry the serial of the entry field.
        const TBinds b = {{":p_in_mscd", e.mscd}, {":p_in_ilno", serial}, {":p_in_clcd", e.clcd},
                          {":p_in_mecd", e.mecd}, {":p_in_sbcd", e.sbcd}, {":p_in_msku", msku},
                          {":p_in_youl", e.youl}, {":p_in_mddt", Banner::textValue(storedChangeDate(e.mddt))}, {":p_in_bigo", Banner::textValue(e.bigo)}};
        if (e.mode == Banner::kModeInsert)
            tx.exec(QStringLiteral("INSERT INTO me504t (in_mscd, in_ilno, in_clcd, in_mecd, in_sbcd, in_msku, in_youl, in_mddt, in_bigo) "
                                   "VALUES (:p_in_mscd, :p_in_ilno, :p_in_clcd, :p_in_mecd, :p_in_sbcd, :p_in_msku, :p_in_youl, "
                                   ":p_in_mddt, :p_in_bigo)"),
                    b);
        else
            tx.execExpect(QStringLiteral("UPDATE me504t SET in_clcd = :p_in_clcd, in_mecd = :p_in_mecd, in_sbcd = :p_in_sbcd, "
                                   "in_msku = :p_in_msku, in_youl = :p_in_youl, in_mddt = :p_in_mddt, in_bigo = :p_in_bigo "
                                   "WHERE in_mscd = :p_in_mscd AND in_ilno = :p_in_ilno"),
                    b, Db::msgNoRowToUpdate());
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다"), QStringLiteral("안내메시지"));
    *savedSerial = serial;
    return {};
}

TResult remove(const QList<TReAgencyKey> &rows, const Banner::TAsk &ask)
{
    // No use look-up stands here, so after the test for an empty list the question follows at
    // once, and a yes deletes the ticked rows in one transaction.
    if (rows.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 계정코드 데이터를 Check 해 주세요"));
    if (!ask(countQuestion(QStringLiteral("계정코드"), rows.size())))
        return TResult::declined();
    // The serial alone would hit rows of other agencies, since each agency counts its own; the
    // agency code has to be part of the condition.
    return deleteRows<TReAgencyKey>(rows, QStringLiteral("DELETE FROM me504t WHERE in_mscd = :p_in_mscd AND in_ilno = :p_in_ilno"),
                                    [](const TReAgencyKey &k) -> TBinds { return {{":p_in_mscd", k.mscd}, {":p_in_ilno", k.ilno}}; });
}

} // namespace ReAgencies
