/*
 * Keeps the deposit and payment rows of me630t, which are keyed by month and serial. An entry
 * passes through save: its month and date are brought to stored form, the month's lock is asked,
 * the checks run in a fixed order, and one INSERT or UPDATE follows inside runWrite. The first
 * character of the kind text decides which half of the columns is filled. checkFilter is meant to
 * run before list, which builds its conditions without testing them again. remove takes keys that
 * carry their own month, so one call can span several months.
 */
#include "online/keyword/KeywordDeposits.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

using Banner::TResult;

namespace KeywordDeposits {

namespace {

// Any text other than "1" counts as a payment here, the empty one included, so save tests for
// exactly "1" or "2" before it relies on this.
bool isDeposit(const QString &ijku) { return ijku == QLatin1String("1"); }

// Begins with a blank because it is appended to a finished sentence. The three messages that use
// it send the focus to ac_aenm, since the hint asks for the person's name to be entered there.
const QString kPersonHint = QStringLiteral(" 당당자 성명을 기록한 후 Enter를 눌러 주세요");

} // namespace

QString amountCaption(const QString &ijku) { return isDeposit(ijku) ? QStringLiteral("입금금액") : QStringLiteral("지급금액"); }

// The first failing check ends the call, so the order of the tests decides which message and which
// focus the user gets. On success the serial is written through savedIlno without a null test, so
// the caller must pass a valid pointer; on refusal or failure it stays untouched.
TResult save(const TEntry &entry, QString *savedIlno)
{
    TEntry e = entry;
    // Boxes that hold no month give no key: refused below in the check's order, never
    // locked or written under. The date is written in its stored form.
    Banner::readMonth(&e.year, &e.month);
    Banner::readDate(&e.exdt);
    if (!e.yymm().isEmpty() && !Keyword::monthOpen(e.yymm()))
        return TResult::refused(Keyword::msgLocked());
    // Only the first character counts: "1.입금" gives "1". Other values are refused here because the
    // later code knows just two kinds and would treat a third as a payment.
    const QString ijku = e.ijku();
    if (ijku != QLatin1String("1") && ijku != QLatin1String("2"))
        return TResult::refused(QStringLiteral("입금지급이 없습니다. "), QStringLiteral("ac_ijku"));
    // The blank test is made on the first character alone, the one that is stored. "A.선불계정" passes
    // as "A", while a text that starts with a blank is refused even if a letter follows.
    if (e.kubnText.left(1).trimmed().isEmpty())
        return TResult::refused(QStringLiteral("구분이 없습니다. "), QStringLiteral("ac_kubn"));
    if (e.yymm().isEmpty())
        return TResult::refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), QStringLiteral("ac_bmyy"));
    // An update needs a serial, an unchanged month and an existing row. The month test is skipped
    // when no loaded month is given; the typed month is then the key that is looked up and
    // updated.
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 일련번호가 없습니다"), QStringLiteral("ac_bmyy"));
        // The loaded row is the one changed: its month is part of its key.
        if (!e.loadedYymm.isEmpty() && e.loadedYymm != e.yymm())
            return TResult::refused(QStringLiteral("수정 할 때는 적용년월을 바꿀 수 없습니다."), QStringLiteral("ac_bmyy"));
        if (!Db::exists(QStringLiteral("SELECT 1 FROM me630t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                        {{":p_in_yymm", e.yymm()}, {":p_in_ilno", e.ilno}}))
            return TResult::refused(QStringLiteral("수정 할 데이터가 없습니다.!!"), QStringLiteral("ac_bmyy"));
    }
    // From here the kind splits the rules: a deposit must name its advertiser and a payment its
    // payee. The opposite code is not tested, because it is not stored either.
    const bool deposit = isDeposit(ijku);
    if (deposit && e.clcd.isEmpty())
        return TResult::refused(QStringLiteral("광고주코드가  없습니다. "), QStringLiteral("ac_clcd"));
    if (!deposit && e.mscd.isEmpty())
        return TResult::refused(QStringLiteral("입급지급이 [지급]이면 지급처 코드가 있어야 합니다. "), QStringLiteral("ac_mscd"));
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    // Zero alone is refused, so a negative amount passes. The caption follows the kind, which
    // makes the message name the same box the user sees.
    if (e.amount == 0)
        return TResult::refused(amountCaption(ijku) + QStringLiteral(" 이 없습니다."), QStringLiteral("ac_amnt"));
    if (!TPublicFUNC::Get_date(e.exdt))
        return TResult::refused(QStringLiteral("처리일자가 정확하지 않습니다"), QStringLiteral("ac_exdt"));
    if (e.aesb.isEmpty())
        return TResult::refused(QStringLiteral("사원번호가 없습니다.") + kPersonHint, QStringLiteral("ac_aenm"));
    if (e.aetm.isEmpty())
        return TResult::refused(QStringLiteral("부서코드가 없습니다.") + kPersonHint, QStringLiteral("ac_aenm"));
    if (e.aebn.isEmpty())
        return TResult::refused(QStringLiteral("본부코드가 없습니다.") + kPersonHint, QStringLiteral("ac_aenm"));

    // The other kind's columns are written as no value, so a row that changes its kind
    // keeps nothing of the old one.
    const QVariant noText(QMetaType::fromType<QString>());
    const QString yymm = e.yymm();
    // Declared outside the write block, because an insert finds its serial only inside it and the
    // value is handed to the caller afterwards.
    QString ilno = e.ilno;
    // Both statements share these values. A deposit of 50000 gives in_inmt 50000 and in_jimt 0,
    // with payee and bank columns NULL; a payment of 50000 gives the reverse, with in_clcd NULL.
    // The unused amount is 0 and not NULL.
    TBinds b = {{":p_in_yymm", yymm},
                {":p_in_ijku", ijku},
                {":p_in_kubn", e.kubnText.left(1)},
                {":p_in_clcd", deposit ? QVariant(e.clcd) : noText},
                {":p_in_mscd", deposit ? noText : QVariant(e.mscd)},
                {":p_in_gjcd", deposit ? noText : QVariant(QStringLiteral(""))},
                {":p_in_desc", Banner::textValue(e.desc)},
                {":p_in_aebn", e.aebn},
                {":p_in_aetm", e.aetm},
                {":p_in_aesb", e.aesb},
                {":p_in_inmt", deposit ? e.amount : 0.0},
                {":p_in_jimt", deposit ? 0.0 : e.amount},
                {":p_in_exdt", e.exdt},
                {":p_in_bknm", deposit ? noText : Banner::textValue(e.bknm)},
                {":p_in_bkno", deposit ? noText : Banner::textValue(e.bkno)},
                {":p_in_bklm", deposit ? noText : Banner::textValue(e.bklm)}};
    const bool ok = runWrite([&](TWriteTx &tx) {
        TBinds row = b;
        if (e.mode == Banner::kModeInsert) {
            // Serials run per month, so a serial means nothing without its month. CAST makes the
            // maximum numeric; compared as text, "9" would rank above "10". The maximum is read
            // through the same tx as the INSERT that uses it.
            ilno = Banner::serialAfter(
                tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me630t WHERE in_yymm = :p_in_yymm"), {{":p_in_yymm", yymm}}),
                3);
            row.push_back({QStringLiteral(":p_in_ilno"), ilno});
            row.push_back({QStringLiteral(":p_in_insb"), PublicVar().SessionSabn});
            tx.exec(QStringLiteral("INSERT INTO me630t (in_yymm, in_ilno, in_ijku, in_kubn, in_clcd, in_mscd, in_gjcd, in_desc, in_aebn, "
                                   "in_aetm, in_aesb, in_inmt, in_jimt, in_exdt, in_bknm, in_bkno, in_bklm, in_insb) VALUES (:p_in_yymm, "
                                   ":p_in_ilno, :p_in_ijku, :p_in_kubn, :p_in_clcd, :p_in_mscd, :p_in_gjcd, :p_in_desc, :p_in_aebn, "
                                   ":p_in_aetm, :p_in_aesb, :p_in_inmt, :p_in_jimt, :p_in_exdt, :p_in_bknm, :p_in_bkno, :p_in_bklm, "
                                   ":p_in_insb)"),
                    row);
        } else {
            // The key appears only in the WHERE clause, so an update never moves a row to another
            // month or serial. in_insb keeps the user who entered the row, and in_mosb takes the
            // one who changed it.
            row.push_back({QStringLiteral(":p_in_ilno"), ilno});
            row.push_back({QStringLiteral(":p_in_mosb"), PublicVar().SessionSabn});
            tx.execExpect(QStringLiteral("UPDATE me630t SET in_ijku = :p_in_ijku, in_kubn = :p_in_kubn, in_clcd = :p_in_clcd, "
                                         "in_mscd = :p_in_mscd, in_gjcd = :p_in_gjcd, in_desc = :p_in_desc, in_exdt = :p_in_exdt, "
                                         "in_aebn = :p_in_aebn, in_aetm = :p_in_aetm, in_aesb = :p_in_aesb, in_inmt = :p_in_inmt, "
                                         "in_jimt = :p_in_jimt, in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, in_bklm = :p_in_bklm, "
                                         "in_mosb = :p_in_mosb WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                          row, QStringLiteral("수정 할 데이터가 없습니다.!!"));
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    *savedIlno = ilno;
    return {};
}

TResult checkFilter(const TFilter &f)
{
    // Only the length is tested, not whether the ends are digits or in order. A start later than
    // the end passes and then matches no row, as BETWEEN needs the lower value first.
    if (f.period && (f.from.size() != 6 || f.to.size() != 6))
        return TResult::refused(QStringLiteral("조회 년월을 확인 해 주세요."));
    return {};
}

// The LEFT JOINs keep a row whose client, person or team is not found; its name is then NULL.
// client is joined twice, as c for the advertiser and m for the payee. FIRST 1 holds the KUBN_NM
// subquery to one value, since a second one would make the statement fail.
QSqlQuery list(const TFilter &f)
{
    // TRIM: a CASE over literals is CHAR of its longest one, padded with blanks.
    QString sql = QStringLiteral(
        "SELECT SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, a.in_ilno AS ILNO, "
        "TRIM(CASE a.in_ijku WHEN '1' THEN '입금' WHEN '2' THEN '지급' ELSE '' END) AS IJKU_NM, "
        "(SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '3' AND k.in_code = a.in_kubn) AS KUBN_NM, "
        "c.ad_clnm AS CLNM, m.ad_clnm AS MSNM, a.in_desc AS IN_DESC, a.in_inmt AS INMT, a.in_jimt AS JIMT, a.in_exdt AS EXDT, "
        "p.pe_name AS AENM, t.pe_tmnm AS TMNM, a.in_ijku AS IJKU, a.in_kubn AS KUBN, a.in_clcd AS CLCD, a.in_mscd AS MSCD, "
        "a.in_gjcd AS GJCD, g.in_clnm AS GJNM, a.in_aesb AS AESB, a.in_aetm AS AETM, a.in_aebn AS AEBN, a.in_bknm AS BKNM, "
        "a.in_bkno AS BKNO, a.in_bklm AS BKLM, a.in_insb AS INSB, a.in_mosb AS MOSB FROM me630t a "
        "LEFT JOIN client c ON c.ad_clcd = a.in_clcd LEFT JOIN client m ON m.ad_clcd = a.in_mscd "
        "LEFT JOIN pe101t p ON p.pe_sabn = a.in_aesb LEFT JOIN pe201t t ON t.pe_bncd = a.in_aebn AND t.pe_tmcd = a.in_aetm "
        "LEFT JOIN me502t g ON g.in_mscd = a.in_mscd AND g.in_gjcd = a.in_gjcd WHERE 1 = 1");
    TBinds b;
    // A period wins over the entry month. The months are six-character texts, year first, so text
    // order is date order and BETWEEN works on them directly.
    if (f.period) {
        sql += QStringLiteral(" AND a.in_yymm BETWEEN :p_from AND :p_to");
        b.push_back({QStringLiteral(":p_from"), f.from});
        b.push_back({QStringLiteral(":p_to"), f.to});
    } else if (f.yymm.size() == 6) {
        sql += QStringLiteral(" AND a.in_yymm = :p_in_yymm");
        b.push_back({QStringLiteral(":p_in_yymm"), f.yymm});
    }
    if (!f.clcd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.in_clcd = :p_in_clcd");
        b.push_back({QStringLiteral(":p_in_clcd"), f.clcd.trimmed()});
    }
    if (!f.mscd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.in_mscd = :p_in_mscd");
        b.push_back({QStringLiteral(":p_in_mscd"), f.mscd.trimmed()});
    }
    // The numbers are positions in the SELECT list, so moving a column changes the sorting. DESC
    // belongs to the second alone: months ascend, and within each month the highest serial comes
    // first.
    return Db::exec(sql + QStringLiteral(" ORDER BY 1, 2 DESC"), b);
}

// Locks are tested for all keys before the question, so one closed month refuses the whole call
// and nothing is asked or deleted.
TResult remove(const QList<Keyword::TKey> &keys, const Banner::TAsk &ask)
{
    if (keys.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Each row is deleted in its own month, so each of those months must be open.
    for (const Keyword::TKey &k : keys)
        if (!Keyword::monthOpen(k.yymm))
            return TResult::refused(Keyword::msgLocked());
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(keys.size())))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The deletes share one runWrite block. The message names the row by month and serial run
        // together, such as [202403007].
        for (const Keyword::TKey &k : keys)
            tx.execExpect(QStringLiteral("DELETE FROM me630t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                          {{":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}},
                          QStringLiteral("삭제 할 데이터가 없습니다. [") + k.yymm + k.ilno + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

} // namespace KeywordDeposits
