/*
 * Maintains the settlement rows of me620t, from calculating their amounts to saving, deleting,
 * copying, listing and printing them. save passes check, nextNo and the two row writers to
 * Keyword::saveRow as callbacks, and all of them work on one copy of the entry. A row is frozen
 * once in_wjst or in_cgst is '2'; edits and deletes test this first to give a clear message, and
 * again inside the write statement itself. The list query also supplies the single row that the
 * reagency resolution prints. applyRule touches no database and only derives amounts from the ones
 * already entered.
 */
#include "online/keyword/KeywordSettlement.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlRecord>

using Banner::TResult;
using Keyword::TKey;

namespace KeywordSettlement {

namespace {

TResult refused(const QString &m, const char *focus = nullptr)
{
    return TResult::refused(m, focus ? QString::fromLatin1(focus) : QString());
}

QVariant txt(const QString &s) { return Banner::textValue(s); }

// Rounds down, so 12,345 at 7.5 percent is 925.875 and becomes 925.
double commissionOf(double amount, double ratePercent) { return TMoney::percent(amount, ratePercent, TRound::Floor); }

// A rate as typed; ok is false for text that is no number.
double rateOf(const QString &typed, bool *ok = nullptr)
{
    // Blank text is a valid 0, so ok stays true for it. Text such as "abc", "7.5%" or "1,000" does
    // not convert and gives 0 with ok false; a caller that passes no ok cannot tell that 0 from a
    // typed one.
    const QString t = typed.trimmed();
    bool good = true;
    const double r = t.isEmpty() ? 0 : t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? r : 0;
}

// stamps reads these columns by position, so their order must not change without changing it too.
const char *kStampSql = "SELECT in_ilno, in_chng, in_cgst, in_wjst, '' FROM me620t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno";
// COALESCE is needed because a null compared with '2' is neither true nor false, and a row never
// stamped would then be skipped by the update or delete as if it were frozen.
const char *kNotFrozen = "COALESCE(in_wjst, '') <> '2' AND COALESCE(in_cgst, '') <> '2'";

// Columns an entry writes besides the key, the users and the fixed empty ones.
TBinds entryBinds(const TEntry &e, double suul)
{
    const TAmounts &a = e.amounts;
    // The entry date is the login date cut to its first ten characters, the length of yyyy-MM-dd;
    // without a login date it is today.
    QString indt = PublicVar().SessionLoginDate.left(10);
    if (indt.isEmpty())
        indt = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Each name is ":p_" plus a column of kEntryColumns, as both writers build their placeholders
    // that way. The texts cut to one character hold the code at their start. :p_sabn is the
    // exception: the insert stores it as in_insb and the update as in_mosb.
    return {{":p_in_kubn", txt(e.kubnText.left(1))}, {":p_in_clcd", txt(e.clcd)},   {":p_in_brcd", txt(e.brcd)},
            {":p_in_cgcd", txt(e.cgcd)},             {":p_in_mecd", txt(e.mecd)},   {":p_in_sbcd", txt(e.sbcd)},
            {":p_in_mscd", txt(e.mscd)},             {":p_in_gjcd", txt(e.gjcd)},   {":p_in_desc", txt(e.desc)},
            {":p_in_dhcd", txt(e.dhcd)},             {":p_in_dhul", rateOf(a.dhul)}, {":p_in_aebn", txt(e.aebn)},
            {":p_in_aetm", txt(e.aetm)},             {":p_in_aesb", txt(e.aesb)},   {":p_in_wjmt", a.wjmt},
            {":p_in_wjvt", a.wjvt},                  {":p_in_suul", suul},          {":p_in_sumt", a.sumt},
            {":p_in_suvt", a.suvt},                  {":p_in_dhmt", a.dhmt},        {":p_in_dhvt", a.dhvt},
            {":p_in_wjdt", txt(e.wjdt)},             {":p_in_indt", indt},          {":p_in_chng", txt(e.segmText.left(1))},
            {":p_in_blku", txt(e.blkuText.left(1))}, {":p_sabn", txt(PublicVar().SessionSabn)}};
}

// One list drives the insert, the update and the copy. A column added here also needs its binding
// in entryBinds, and copy will then carry it over without further change.
const QStringList kEntryColumns = {"in_kubn", "in_clcd", "in_brcd", "in_cgcd", "in_mecd", "in_sbcd", "in_mscd", "in_gjcd",
                                   "in_desc", "in_dhcd", "in_dhul", "in_aebn", "in_aetm", "in_aesb", "in_wjmt", "in_wjvt",
                                   "in_suul", "in_sumt", "in_suvt", "in_dhmt", "in_dhvt", "in_wjdt", "in_indt", "in_chng",
                                   "in_blku"};

// The commission rate is converted inside the write, so text that is no number fails it.
double suulForWrite(const QString &typed)
{
    bool ok = true;
    const double r = rateOf(typed, &ok);
    // Throwing ends the write before its statement is run, because both writers convert the rate
    // while they are still gathering the bindings.
    if (!ok)
        throw TDbError(QStringLiteral("'") + typed + QStringLiteral("' is not a valid floating point value (수수료율)"));
    return r;
}

void insertRow(TWriteTx &tx, const TEntry &e, const QString &ilno)
{
    QStringList values;
    for (const QString &c : kEntryColumns)
        values << QStringLiteral(":p_") + c;
    TBinds b = entryBinds(e, suulForWrite(e.amounts.suul));
    b.push_back({QStringLiteral(":p_in_yymm"), e.yymm()});
    b.push_back({QStringLiteral(":p_in_ilno"), ilno});
    // The fixed values after the listed ones are matched by position: '01' belongs to in_seqn and
    // :p_sabn to in_insb, while the other six columns start empty.
    tx.exec(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, ") + kEntryColumns.join(QStringLiteral(", ")) +
                QStringLiteral(", in_cgdt, in_wjst, in_jigb, in_seqn, in_bknm, in_bkno, in_bklm, in_insb) VALUES (:p_in_yymm, :p_in_ilno, ") +
                values.join(QStringLiteral(", ")) + QStringLiteral(", '', '', '', '01', '', '', '', :p_sabn)"),
            b);
}

// Returns the number of rows changed; 0 means that the key no longer exists or that the row has
// been frozen in the meantime. The key columns are not in the SET list, so an update cannot move a
// row to another month or number.
int updateRow(TWriteTx &tx, const TEntry &e)
{
    QStringList sets;
    for (const QString &c : kEntryColumns)
        sets << c + QStringLiteral(" = :p_") + c;
    TBinds b = entryBinds(e, suulForWrite(e.amounts.suul));
    // The row is looked up under the month it was loaded from, with the entered month as the
    // fallback. check picks the month for its stamps in the same way, so both look at the same
    // row.
    b.push_back({QStringLiteral(":p_key_yymm"), e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm});
    b.push_back({QStringLiteral(":p_key_ilno"), e.ilno});
    return tx.execCount(QStringLiteral("UPDATE me620t SET ") + sets.join(QStringLiteral(", ")) +
                            QStringLiteral(", in_cgdt = '', in_jigb = '', in_seqn = '01', in_bknm = '', in_bkno = '', in_bklm = '', "
                                           "in_mosb = :p_sabn WHERE in_yymm = :p_key_yymm AND in_ilno = :p_key_ilno AND ") +
                            QString::fromLatin1(kNotFrozen),
                        b);
}

} // namespace

// Recalculates only what follows from the given box, so a new settlement amount renews its VAT but
// leaves the commission as it is until the rate box is handled. A zero source amount leaves the
// derived figures untouched.
void applyRule(TAmountBox box, TAmounts &a)
{
    switch (box) {
    case TAmountBox::Settlement:
        if (a.wjmt != 0)
            a.wjvt = Banner::vat(a.wjmt);
        break;
    case TAmountBox::CommissionRate:
        // A blank rate keeps the commission as entered, but a typed "0" counts as a rate and sets
        // it to 0. With 200,000 and "10" the commission becomes 20,000, and its VAT is then taken
        // from that new figure, so the order of the two lines matters.
        if (a.wjmt != 0 && !a.suul.trimmed().isEmpty()) {
            a.sumt = commissionOf(a.wjmt, rateOf(a.suul));
            a.suvt = Banner::vat(a.sumt);
        }
        break;
    case TAmountBox::Commission:
        if (a.sumt != 0)
            a.suvt = Banner::vat(a.sumt);
        break;
    case TAmountBox::ReagencyRate:
        if (a.sumt != 0 && rateOf(a.dhul) != 0) {
            a.dhmt = commissionOf(a.wjmt, rateOf(a.dhul));
            a.dhvt = Banner::vat(a.dhmt);
        }
        break;
    case TAmountBox::ReagencyFee:
        if (a.dhmt != 0)
            a.dhvt = Banner::vat(a.dhmt);
        break;
    }
}

// Finds the next free number from the highest one of the month. The cast makes the comparison
// numeric, since as text "99" would rank above "100". It reads through the transaction it is
// given, so rows already written there are counted, which matters when several rows are copied at
// once.
QString nextNo(TWriteTx &tx, const QString &yymm)
{
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me620t WHERE in_yymm = :p_in_yymm"), {{":p_in_yymm", yymm}}),
        3);
}

Keyword::TStamps stamps(const TKey &key)
{
    QSqlQuery q = Db::exec(QString::fromLatin1(kStampSql), {{":p_in_yymm", key.yymm}, {":p_in_ilno", key.ilno}});
    Keyword::TStamps s;
    // Value 0, the number, is not needed: finding a row at all is what sets found. Without a row
    // the default stamps go back, and frozenCheck relies on found to tell the two apart.
    if (Db::next(q))
        s = {true, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), QString()};
    return s;
}

// The first match decides the message: a missing row comes before any stamp, and when both stamps
// are "2" the payment request is the one named.
TResult frozenCheck(const Keyword::TStamps &s)
{
    if (!s.found)
        return refused(QStringLiteral("수정 할 데이터가 없습니다.!!"));
    if (s.wjst == QLatin1String("2"))
        return refused(QStringLiteral("[지급요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"));
    if (s.cgst == QLatin1String("2"))
        return refused(QStringLiteral("[청구요청서]를 발행 했습니다. 수정 할 수 없습니다.!!"));
    return {};
}

// Validates the entry and also tidies it: the month and date are brought to their standard form
// and a blank commission rate becomes "0". The first failure is returned with the box to go to,
// and the later tests rely on the earlier ones having passed.
TResult check(TEntry &e, const Banner::TAsk &ask)
{
    // This has to come first, because the month comparison further down reads the same year and
    // month again and uses the result without testing it.
    if (!Banner::readMonth(&e.year, &e.month))
        return refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), "ac_bmyy");
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return refused(QStringLiteral("수정 할 일련번호가 없습니다"));
        if (TResult r = Keyword::sameMonthCheck(e.loadedYymm, e.yymm()); !r.done())
            return r;
        // Reads the stamps from the database at this moment, not from the screen, so a request
        // issued after the row was loaded is noticed.
        if (TResult r = frozenCheck(KeywordSettlement::stamps({e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm, e.ilno})); !r.done())
            return r;
    }
    const QString kubn = e.kubnText.left(1);
    // Groups "3" and "4" are the ones under which listSql looks up the names of in_kubn and
    // in_blku.
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("3"), kubn))
        return refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), "ac_kubn");
    const QString blku = e.blkuText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("4"), blku))
        return refused(QStringLiteral("발행방법코드 ") + blku + QStringLiteral("가 DataBase에 없습니다. "), "ac_blku");
    if (e.clcd.isEmpty())
        return refused(QStringLiteral("광고주코드가  없습니다. "), "ac_clcd");
    if (e.brcd.isEmpty())
        return refused(QStringLiteral("브랜드코드가  없습니다. "), "ac_brcd");
    if (e.cgcd.isEmpty())
        return refused(QStringLiteral("청구처코드가  없습니다. "), "ac_cgcd");
    const TAmounts &a = e.amounts;
    // The settlement and reagency codes are required only when their amount is not zero, so a row
    // with a commission alone passes without either.
    if (e.mscd.isEmpty() && a.wjmt != 0)
        return refused(QStringLiteral("정산금액이 있으면 정산처 코드가 있어야 합니다. "), "ac_mscd");
    if (e.dhcd.isEmpty() && a.dhmt != 0)
        return refused(QStringLiteral("재대행료가 있으면 재대행처 코드가 있어야 합니다. "), "ac_dhcd");
    if (e.gjcd.isEmpty())
        return refused(QStringLiteral("계정NO가  없습니다. "), "ac_gjcd");
    if (a.wjmt + a.sumt + a.dhmt == 0)
        return refused(QStringLiteral("정산금액, 수수료, 재대행료 모두 0 입니다. "));
    if (e.desc.trimmed().isEmpty())
        return refused(QStringLiteral("내용이 없습니다. "), "ac_desc");
    const QString hint = QStringLiteral(" 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요");
    if (e.aesb.isEmpty())
        return refused(QStringLiteral("사원번호가") + hint, "ac_aenm");
    if (e.aetm.isEmpty())
        return refused(QStringLiteral("부서코드가") + hint, "ac_aenm");
    if (e.aebn.isEmpty())
        return refused(QStringLiteral("본부코드가") + hint, "ac_aenm");
    // The date must be valid only when there is a settlement amount. Without one a blank date gets
    // past this test, but it still leads to the question below, because no date matches no month.
    if (a.wjmt != 0 && !TPublicFUNC::Get_date(e.wjdt))
        return refused(QStringLiteral("정산일자가 정확하지 않습니다"), "ac_wjdt");
    Banner::readDate(&e.wjdt);
    // The months are compared, not the texts: "3" against a settlement on 2026-03-10 is one month.
    const std::optional<QDate> settled = TypedDate::read(e.wjdt);
    const TypedPeriod::TMonth applied = *TypedPeriod::read(e.year, e.month);
    // Differing months are allowed after a yes. Applied month 2026-03 with a settlement on
    // 2026-04-02 asks; a no returns Declined without a message and points to the date box.
    if (!settled || TypedDate::monthOf(*settled) != applied) {
        if (!ask(QStringLiteral("적용년월 [") + TypedPeriod::dashed(applied) + QStringLiteral("] 과 정산일 [") + e.wjdt.left(7) +
                 QStringLiteral("] 의 년월이\n같지 않습니다. 계속 하시겠습니까?")))
            return {Banner::TOutcome::Declined, QString(), QStringLiteral("ac_wjdt")};
    }
    const QString segm = e.segmText.left(1);
    if (segm != QLatin1String("O") && segm != QLatin1String("X"))
        return refused(QStringLiteral("세금계산서는 처음값은 [O or X] 값이어야 합니다."), "ac_segm");
    // Done last, so that the writer finds a number where the box was left blank.
    if (e.amounts.suul.trimmed().isEmpty())
        e.amounts.suul = QStringLiteral("0");
    return {};
}

TResult save(TEntry e, const Banner::TAsk &ask, QString *savedIlno)
{
    // The key and lock month are those of the month read ("3" is "03").
    Banner::readMonth(&e.year, &e.month);
    // The lambdas hold e by reference, so whatever check tidies is what insertRow or updateRow
    // writes. Since e is a copy, the caller's entry keeps the text as typed.
    return Keyword::saveRow({e.mode, e.yymm(), e.loadedYymm, e.ilno, [&] { return check(e, ask); }, nextNo,
                             [&](TWriteTx &tx, const QString &ilno) { insertRow(tx, e, ilno); },
                             [&](TWriteTx &tx) { return updateRow(tx, e); }},
                            savedIlno);
}

// Tests every key before asking, first all months for the lock and then all rows for their stamps,
// so the user confirms once and only for a list that passed as a whole.
TResult remove(const QList<TKey> &keys, const Banner::TAsk &ask)
{
    if (keys.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    for (const TKey &k : keys)
        if (!Keyword::monthOpen(k.yymm))
            return refused(Keyword::msgLocked());
    for (const TKey &k : keys)
        if (TResult r = frozenCheck(KeywordSettlement::stamps(k)); !r.done())
            return r;
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(keys.size())))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        // A row may be frozen or removed while the question is open, so the condition is repeated
        // in the DELETE. No row deleted is treated as an error, and the throw stops the batch at
        // that key.
        for (const TKey &k : keys)
            if (tx.execCount(QStringLiteral("DELETE FROM me620t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND ") +
                                 QString::fromLatin1(kNotFrozen),
                             {{":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}}) == 0)
                throw TDbError(QStringLiteral("요청서를 발행 했거나 삭제 할 데이터가 없습니다. [") + k.tkey() + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

TResult copy(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month, const Banner::TAsk &ask)
{
    // The same text serves as the INSERT list and as the SELECT list, which keeps the columns
    // paired. The key and in_insb are left out because the copy gets its own month, number and
    // user.
    const QString cols = (kEntryColumns + QStringList{"in_cgdt", "in_wjst", "in_jigb", "in_seqn", "in_bknm", "in_bkno", "in_bklm"})
                             .join(QStringLiteral(", "));
    auto copyOne = [&](TWriteTx &tx, const TKey &key, const QString &target, const QString &ilno) {
        const int n = tx.execCount(QStringLiteral("INSERT INTO me620t (in_yymm, in_ilno, ") + cols +
                                       QStringLiteral(", in_insb) SELECT :p_target_yymm, :p_target_ilno, ") + cols +
                                       QStringLiteral(", :p_sabn FROM me620t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                                   {{":p_target_yymm", target},
                                    {":p_target_ilno", ilno},
                                    {":p_sabn", txt(PublicVar().SessionSabn)},
                                    {":p_in_yymm", key.yymm},
                                    {":p_in_ilno", key.ilno}});
        // An INSERT from a SELECT that finds nothing succeeds with no rows, so a source row that
        // has gone shows only in this count.
        if (n == 0)
            throw TDbError(QStringLiteral("복사이동 할 데이터가 없습니다. [") + key.tkey() + QLatin1Char(']'));
    };
    return Keyword::copyRows(formName, keys, year, month, nextNo, copyOne, ask);
}

// Builds the text alone. Each filter that is not empty adds one placeholder, and the caller has to
// bind exactly those, plus :p_in_yymm.
QString listSql(const TFilter &f)
{
    // TKEY is month and number joined, so 202603 and 007 give 202603007. The LEFT JOINs keep a row
    // in the list when one of its codes has no master record; the name is then null. The billed
    // amounts are 0 for stamp '1', the row's amounts for '2' and null for anything else. The bank
    // details come from the reagency's client record, not from the row's own bank columns.
    QString sql = QStringLiteral(
        "SELECT a.in_yymm || a.in_ilno AS TKEY, "
        "SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, a.in_ilno AS ILNO, "
        "a.in_wjdt AS WJDT, a.in_kubn AS KUBN, k.in_cdnm AS KUBN_NM, a.in_sbcd AS SBCD, e.in_sbnm AS SBNM, "
        "a.in_mscd AS MSCD, f.ad_clnm AS MSNM, a.in_gjcd AS GJCD, g.in_clnm AS GJNM, a.in_chng AS CHNG, "
        "TRIM(CASE a.in_chng WHEN 'O' THEN '발행' WHEN 'X' THEN '미발행' ELSE '' END) AS SEGM, "
        "a.in_dhcd AS DHCD, j.ad_clnm AS DHNM, a.in_dhul AS DHUL, a.in_aesb AS AESB, h.pe_name AS AENM, "
        "a.in_aetm AS AETM, i.pe_tmnm AS TMNM, a.in_aebn AS AEBN, "
        "CASE a.in_cgst WHEN '1' THEN 0 WHEN '2' THEN a.in_wjmt END AS CGMT, "
        "CASE a.in_cgst WHEN '1' THEN 0 WHEN '2' THEN a.in_wjvt END AS CGVT, "
        "CASE a.in_cgst WHEN '1' THEN 0 WHEN '2' THEN a.in_wjmt + a.in_wjvt END AS CGTT, "
        "a.in_wjmt AS WJMT, a.in_wjvt AS WJVT, a.in_wjmt + a.in_wjvt AS WJTT, a.in_suul AS SUUL, "
        "a.in_sumt AS SUMT, a.in_suvt AS SUVT, a.in_dhmt AS DHMT, a.in_dhvt AS DHVT, "
        "CAST(COALESCE(a.in_dhmt, 0) + COALESCE(a.in_dhvt, 0) AS NUMERIC(13, 0)) AS DHTT, "
        "a.in_blku AS BLKU, l.in_cdnm AS BLKU_NM, "
        "CASE a.in_cgst WHEN '2' THEN CAST('청구' AS VARCHAR(4)) WHEN '1' THEN CAST('  ' AS VARCHAR(4)) END AS CGST, "
        "a.in_clcd AS CLCD, b.ad_clnm AS CLNM, a.in_brcd AS BRCD, c.br_brnm AS BRNM, a.in_cgcd AS CGCD, m.ad_clnm AS CGNM, "
        "a.in_mecd AS MECD, d.mc_menm AS MENM, a.in_desc AS IN_DESC, a.in_insb AS INSB, a.in_mosb AS MOSB, "
        "j.ad_bknm AS BKNM, j.ad_bkno AS BKNO, j.ad_bklm AS BKLM "
        "FROM me620t a "
        "LEFT JOIN client b ON b.ad_clcd = a.in_clcd "
        "LEFT JOIN brand c ON c.br_clcd = a.in_clcd AND c.br_brcd = a.in_brcd "
        "LEFT JOIN me010t d ON d.mc_mecd = a.in_mecd "
        "LEFT JOIN me503t e ON e.in_mecd = a.in_mecd AND e.in_sbcd = a.in_sbcd "
        "LEFT JOIN client f ON f.ad_clcd = a.in_mscd "
        "LEFT JOIN me502t g ON g.in_mscd = a.in_mscd AND g.in_gjcd = a.in_gjcd "
        "LEFT JOIN pe101t h ON h.pe_sabn = a.in_aesb "
        "LEFT JOIN pe201t i ON i.pe_bncd = a.in_aebn AND i.pe_tmcd = a.in_aetm "
        "LEFT JOIN client j ON j.ad_clcd = a.in_dhcd "
        "LEFT JOIN me501t k ON k.in_kubn = '3' AND k.in_code = a.in_kubn "
        "LEFT JOIN me501t l ON l.in_kubn = '4' AND l.in_code = a.in_blku "
        "LEFT JOIN client m ON m.ad_clcd = a.in_cgcd "
        "WHERE a.in_yymm = :p_in_yymm ");
    if (!f.clcd.isEmpty())
        sql += QStringLiteral("AND a.in_clcd = :p_in_clcd ");
    if (!f.cgcd.isEmpty())
        sql += QStringLiteral("AND a.in_cgcd = :p_in_cgcd ");
    if (!f.mecd.isEmpty())
        sql += QStringLiteral("AND a.in_mecd = :p_in_mecd ");
    if (!f.dhcd.isEmpty())
        sql += QStringLiteral("AND a.in_dhcd = :p_in_dhcd ");
    if (!f.ilno.isEmpty())
        sql += QStringLiteral("AND a.in_ilno = :p_in_ilno ");
    return sql + QStringLiteral("ORDER BY a.in_ilno DESC");
}

QSqlQuery list(const TFilter &f)
{
    // An incomplete year or month names no month.
    TBinds b{{":p_in_yymm", f.yymm.size() == 6 ? f.yymm : QString()}};
    const std::pair<const char *, QString> filters[] = {{":p_in_clcd", f.clcd.trimmed()}, {":p_in_cgcd", f.cgcd.trimmed()},
                                                        {":p_in_mecd", f.mecd.trimmed()}, {":p_in_dhcd", f.dhcd.trimmed()},
                                                        {":p_in_ilno", f.ilno}};
    // The SQL must be built from the same trimmed values that decide the bindings. A filter of
    // blanks alone would otherwise add a placeholder with no value bound to it.
    TFilter trimmed = f;
    trimmed.clcd = f.clcd.trimmed();
    trimmed.cgcd = f.cgcd.trimmed();
    trimmed.mecd = f.mecd.trimmed();
    trimmed.dhcd = f.dhcd.trimmed();
    for (const auto &[name, value] : filters)
        if (!value.isEmpty())
            b.push_back({QString::fromLatin1(name), value});
    return Db::exec(listSql(trimmed), b);
}

// Refuses the whole selection as soon as one key has no reagency code. A null code, a blank one
// and a row that is no longer there all read as empty text here; an empty selection passes.
TResult printCheck(const QList<TKey> &keys)
{
    for (const TKey &k : keys)
        if (Db::scalar(QStringLiteral("SELECT in_dhcd FROM me620t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                       {{":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}})
                .toString()
                .trimmed()
                .isEmpty())
            return refused(QStringLiteral("Check한 데이터 중 재대행처 코드가 없는 Row가 있습니다.!!"));
    return {};
}

// Prints one row, picked by month and number through the same query as the list. The template file
// is required, as there is no built-in layout to fall back on. error must point to a string, since
// it is written without a test on both failure paths.
bool prepareResolution(TReport &rep, const TKey &key, QString *error)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ON271FR")))) {
        *error = rep.lastError();
        return false;
    }
    TFilter f;
    f.yymm = key.yymm;
    f.ilno = key.ilno;
    QSqlQuery q = list(f);
    // The template's fields by their Korean names, the codes by their own.
    const std::pair<const char *, const char *> fields[] = {
        {"적용년월", "YYMM"}, {"ILNO", "ILNO"},      {"청구처명", "CGNM"}, {"팀명", "TMNM"},       {"담당", "AENM"},
        {"재대행처", "DHNM"}, {"BKNM", "BKNM"},      {"BKNO", "BKNO"},     {"BKLM", "BKLM"},       {"대행금액", "DHMT"},
        {"대행부가세", "DHVT"}, {"DHTT", "DHTT"},    {"내용", "IN_DESC"}};
    // names and columns are filled in step, so position i in both means the same field. Positions
    // are looked up by alias, which lets the columns of listSql be reordered, but a renamed alias
    // would no longer be found.
    QStringList names;
    QList<int> columns;
    for (const auto &[name, field] : fields) {
        names << QString::fromUtf8(name);
        columns << q.record().indexOf(QString::fromLatin1(field));
    }
    TReportDataSet data(names);
    while (Db::next(q)) {
        QVariantList row;
        for (int c : columns)
            row << q.value(c);
        data.addRow(row);
    }
    rep.setDataSet(QStringLiteral("FRDSTR"), std::move(data));
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("키워드 재대행처 지급결의서"));
    // Emptied on purpose, so that no subtitle text of the template is printed.
    rep.setMemoText(QStringLiteral("FR_titlesub"), QString());
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("15"), 994, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("1E")) ? QStringLiteral("1E") : QStringLiteral("%%"),
                                    26.46, 0);
    const QString logo = PublicVar().LogoFile;
    // A missing logo does not stop the printing; the picture then stays as the template has it.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

QStringList uploadHeadings() { return {"계정코드", "광고비", "부가세", "담당자", "상품코드", "세금"}; }

} // namespace KeywordSettlement
