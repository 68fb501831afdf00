/*
 * Keeps the purchase rows of a banner project's billing lines: it checks, saves and deletes them
 * in me530t and supplies the two lists that show them. save() runs check() on its own copy of the
 * entry, which also tidies the values, and then inserts or updates that copy in a transaction. A
 * row whose in_jist is filled has had its payment request issued and is locked. That lock, like
 * the closing of the project on save, is tested before the write for a clear message and again
 * inside it, because another user may act in between.
 */
#include "online/banner/BannerSettlement.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"

#include <QDate>

using Banner::TResult;
using Banner::textValue;

namespace BannerSettlement {

namespace {

// A stamp column as the lists show it.
QString stamp(const QString &column)
{
    // A single arg() call fills all the %1 places. A star gives OK and an empty or NULL flag gives
    // NO; a value outside these matches no branch, and the column is then NULL.
    return QStringLiteral("TRIM(CASE WHEN %1 = '*' THEN 'OK' WHEN %1 IS NULL OR %1 = '' THEN 'NO' END)").arg(column);
}

QString kindName(const QString &column)
{
    // A subquery used as a column may return one row at most, and FIRST 1 keeps it so even if a
    // code is stored twice. An unknown code gives NULL and the row still appears.
    return QStringLiteral("(SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '1' AND k.in_code = %1)").arg(column);
}

// One list serves both the INSERT and the UPDATE in save(), and each of them uses all these names.
// A column added here needs its placeholder in both statements. The row number is a separate
// argument because an insert obtains it only inside the transaction.
TBinds rowBinds(const TPurchaseEntry &e, const QString &dtno)
{
    // Kind and payment method arrive as display text whose first character is the code, so only
    // that character is stored. Year and month are joined to one "yyyymm" key.
    return {{":p_in_prno", e.prno},          {":p_in_ilno", e.ilno},           {":p_in_dtno", dtno},
            {":p_in_yymm", TypedPeriod::keyOf(e.year, e.month)}, {":p_in_kubn", textValue(e.kubnText.left(1))}, {":p_in_dhcd", textValue(e.dhcd)},
            {":p_in_dhul", e.dhul},          {":p_in_desc", textValue(e.desc)}, {":p_in_mscd", textValue(e.mscd)},
            {":p_in_sett", textValue(e.sett.left(1))}, {":p_in_wjmt", e.wjmt}, {":p_in_wjvt", e.wjvt},
            {":p_in_dhmt", e.dhmt},          {":p_in_dhvt", e.dhvt},           {":p_in_sumt", e.susu},
            {":p_in_suvt", e.suvt},          {":p_in_suul", e.suul},           {":p_in_jidt", textValue(e.jidt)},
            {":p_in_indt", textValue(e.indt)}, {":p_in_bknm", textValue(e.bknm)}, {":p_in_bkno", textValue(e.bkno)},
            {":p_in_bklm", textValue(e.bklm)}, {":p_sabn", textValue(PublicVar().SessionSabn)}};
}

} // namespace

// Answers whether one row may still be changed. A missing row is refused, and so is a row with a
// non-empty in_jist, whatever the character; NULL and empty both count as not issued. The action
// word goes into the messages alone and has no effect on the test.
TResult requestStat(const QString &prno, const QString &ilno, const QString &dtno, const QString &action)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_jist FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno"),
                           {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_dtno", dtno}});
    if (!Db::next(q))
        return TResult::refused(action + QStringLiteral(" 할 데이터가 없습니다.!!"));
    if (!q.value(0).toString().isEmpty())
        return TResult::refused(QStringLiteral("[정산요청서]를 발행 했습니다. ") + action + QStringLiteral(" 할 수 없습니다.!!"));
    return {};
}

// Takes the entry by reference because it also normalises it: month, dates, commission rate and
// payment method may come back changed. save() relies on this and must write the entry that went
// through here. The first failing check decides the message.
TResult check(TPurchaseEntry &e)
{
    if (!TOnline::Get_prno_stat(e.prno))
        return TResult::refused(Banner::msgNoProject());
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "));
    if (!TOnline::Get_prno_Magm_stat(e.prno))
        return TResult::refused(Banner::msgClosed());
    if (e.ilno.isEmpty())
        return TResult::refused(QStringLiteral("청구 일련번호가 없습니다 합계 그리드에서 처리할 데이터를 클릭해 주세요.."));
    if (e.dtno.isEmpty())
        return TResult::refused(QStringLiteral("청구 DataNo가 없습니다 합계 그리드에서 처리할 데이터를 클릭해 주세요.."));
    // dtno belongs to the chosen billing line, while dtno2 is the purchase row being edited. A new
    // row has no number yet, so the two tests below apply to updates only.
    if (e.mode == Banner::kModeUpdate) {
        if (e.dtno2.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 DT No가 부족합니다. 제일 아래쪽 Grid에서 선택 후 처리 하세요"));
        if (TResult r = requestStat(e.prno, e.ilno, e.dtno2, e.mode); !r.done())
            return r;
    }
    // The code is looked up in group "1", the same group from which kindName() takes the name
    // shown in the lists.
    const QString kubn = e.kubnText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("1"), kubn))
        return TResult::refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), QStringLiteral("ac_kubn2"));
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    // Only an amount of exactly zero is refused; a negative one passes. Zero rows would not show
    // up among the payment requests either, as their query leaves them out.
    if (e.wjmt == 0)
        return TResult::refused(QStringLiteral("정산금액이 없습니다."));
    // The typed text is tested first, and only if it passes does readDate() get the field by
    // pointer, so that the stored form can differ from the typed one. The entry date below goes
    // the same way.
    if (!TPublicFUNC::Get_date(e.jidt) || !Banner::readDate(&e.jidt))
        return TResult::refused(QStringLiteral("지급일자가 정확하지 않습니다"), QStringLiteral("ac_wjdt"));
    if (!TPublicFUNC::Get_date(e.indt) || !Banner::readDate(&e.indt))
        return TResult::refused(QStringLiteral("입력일자가 정확하지 않습니다"), QStringLiteral("ac_indt"));
    // A blank rate counts as zero. Without this, save() would reject it, because empty text does
    // not parse as a number.
    if (e.suul.trimmed().isEmpty())
        e.suul = QStringLiteral("0");
    // The method follows the commission here: without one nothing is paid.
    return Banner::paymentMethodCheck(e.susu, &e.sett);
}

// The entry is taken by value, so what check() tidies up is written but does not reach the caller.
// The month lock is tested ahead of the other checks. Any TDbError thrown in the write undoes it,
// and *savedDtno is then left alone.
TResult save(TPurchaseEntry e, QString *savedDtno)
{
    // A month that is none is refused by the check in its order; it is never locked or
    // written under.
    if (const QString key = TypedPeriod::keyOf(e.year, e.month); !key.isEmpty() && !Banner::monthOpen(key))
        return TResult::refused(Banner::msgLocked());
    if (TResult r = check(e); !r.done())
        return r;
    // An update keeps the number of the edited row; an insert replaces it inside the transaction
    // below.
    QString dtno = e.dtno2;
    const bool ok = runWrite([&](TWriteTx &tx) {
        bool rateOk = false;
        // The parsed number itself is dropped: this only proves that the text is one, and the SQL
        // casts the same text to a double. "3.3" passes, while "3%" or "3,3" is refused here with
        // a readable message instead of a conversion error from the database.
        e.suul.trimmed().toDouble(&rateOk);
        if (!rateOk)
            throw TDbError(QStringLiteral("수수료율 [") + e.suul + QStringLiteral("]은 숫자가 아닙니다."));
        e.suul = e.suul.trimmed();
        // check() looked at this before the transaction began. Asking again through tx catches a
        // project closed in the meantime, and the throw stops the write.
        if (!Banner::projectOpen(tx, e.prno))
            throw TDbError(Banner::msgClosed());
        if (e.mode == Banner::kModeInsert) {
            // The number is drawn in the transaction that inserts the row, so drawing and using it
            // succeed or fail together.
            dtno = Banner::nextPurchaseRowNo(tx, e.prno, e.ilno);
            // The billing columns are filled with blanks and zeros, since a purchase row bills
            // nothing. The blank customer code matters beyond this table: the request screen tells
            // purchase lines from billing lines by it. in_jist starts empty, which leaves the row
            // open for changes.
            tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_jubn, in_vtsa, in_sgku, "
                                   "in_cgdt, in_sgul, in_cgmt, in_cgvt, in_dhcd, in_dhul, in_desc, in_mscd, in_sett, in_wjmt, in_wjvt, "
                                   "in_dhmt, in_dhvt, in_sumt, in_suvt, in_suul, in_jidt, in_indt, in_bknm, in_bkno, in_bklm, in_seqn, "
                                   "in_cgst, in_jist, in_insb) VALUES (:p_in_prno, :p_in_ilno, :p_in_dtno, :p_in_yymm, :p_in_kubn, "
                                   "'', '', '', '', '', 0, 0, 0, :p_in_dhcd, :p_in_dhul, :p_in_desc, :p_in_mscd, :p_in_sett, :p_in_wjmt, "
                                   ":p_in_wjvt, :p_in_dhmt, :p_in_dhvt, :p_in_sumt, :p_in_suvt, CAST(:p_in_suul AS DOUBLE PRECISION), "
                                   ":p_in_jidt, :p_in_indt, :p_in_bknm, :p_in_bkno, :p_in_bklm, '01', NULL, '', :p_sabn)"),
                    rowBinds(e, dtno));
            // Leaves only the lambda, so the insert is committed and the success message after
            // runWrite still appears.
            return;
        }
        // The payment request is asked again inside the write: one issued meanwhile still locks the row.
        const int n = tx.execCount(
            QStringLiteral("UPDATE me530t SET in_yymm = :p_in_yymm, in_kubn = :p_in_kubn, in_cgcd = '', in_dhcd = :p_in_dhcd, "
                           "in_dhul = :p_in_dhul, in_desc = :p_in_desc, in_jubn = '', in_mscd = :p_in_mscd, in_vtsa = '', "
                           "in_sett = :p_in_sett, in_sgku = '', in_sgul = 0, in_cgmt = 0, in_cgvt = 0, in_wjmt = :p_in_wjmt, "
                           "in_wjvt = :p_in_wjvt, in_dhmt = :p_in_dhmt, in_dhvt = :p_in_dhvt, in_jidt = :p_in_jidt, in_cgdt = '', "
                           "in_indt = :p_in_indt, in_suul = CAST(:p_in_suul AS DOUBLE PRECISION), in_sumt = :p_in_sumt, "
                           "in_suvt = :p_in_suvt, in_cgst = NULL, in_seqn = '01', in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, "
                           "in_bklm = :p_in_bklm, in_mosb = :p_sabn WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                           "AND in_dtno = :p_in_dtno AND COALESCE(in_jist, '') = ''"),
            rowBinds(e, dtno));
        // The WHERE clause skips a row whose payment request was issued, so zero rows can mean
        // either locked or gone, and the message names both.
        if (n == 0)
            throw TDbError(QStringLiteral("[정산요청서]를 발행 했거나 수정 할 데이터가 없습니다."));
    });
    if (!ok)
        return TResult::failed();
    // The mode is itself the word shown to the user, so one line reports both inserts and updates.
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    // After an insert this is the newly drawn number, after an update the edited row's own, so the
    // caller can find the row again. Null means it is not wanted.
    if (savedDtno)
        *savedDtno = dtno;
    return {};
}

// Deletes several purchase rows of one billing line, all or none. The shared guard gets the
// project, the month, the row numbers, a test for each single row and the question; nothing is
// deleted unless it comes back done.
TResult remove(const QString &prno, const QString &ilno, const QString &yymm, const QStringList &dtnos, const Banner::TAsk &ask)
{
    const TResult guard = Banner::settlementDeleteGuard(
        prno, yymm, dtnos,
        [&](const QString &dtno) {
            // Names the exact row that is locked, which the combined message of the DELETE below
            // cannot do. The default result means that the row may go.
            const QString jist = Db::scalar(QStringLiteral("SELECT in_jist FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                                           "AND in_dtno = :p_in_dtno"),
                                            {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_dtno", dtno}})
                                     .toString();
            return jist.isEmpty() ? TResult{}
                                  : TResult::refused(QStringLiteral("[정산요청서]를 발행 했습니다. [") + dtno +
                                                     QStringLiteral("]해당 DTNO를  삭제 할 수 없습니다.!!"));
        },
        ask);
    if (!guard.done())
        return guard;
    // The conditions are repeated in the DELETE because a payment request may be issued while the
    // user is still answering the question. One row that no longer qualifies throws and restores
    // the others: with 01, 02 and 03 chosen and 02 locked, all three stay. The test on '00' keeps
    // the billing row from being deleted here, even if its number is passed in.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &dtno : dtnos)
            if (tx.execCount(QStringLiteral("DELETE FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno "
                                            "AND in_dtno <> '00' AND COALESCE(in_jist, '') = ''"),
                             {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_dtno", dtno}}) == 0)
                throw TDbError(QStringLiteral("[정산요청서]를 발행 했거나 삭제 할 데이터가 없습니다. [") + dtno + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Three selects make one list: the me530t rows, the advance payments of me550t and the provisional
// ones of me540t. Their columns match by position, so a change to one select has to be made at the
// same place in all three. Without purchase rows the first part is limited to the "00" rows.
QString billingLinesSql(bool withPurchaseRows)
{
    // Literals are cast to VARCHAR: a CHAR column reaches the screen padded to its byte length.
    const QString sums = QStringLiteral("(SELECT SUM(x.in_%1) FROM me530t x WHERE x.in_prno = a.in_prno AND x.in_ilno = a.in_ilno "
                                        "AND x.in_dtno <> '00')");
    // Both places of %1 take the table alias of the select it is used in, so 202603 is shown as
    // 2026-03 in all three parts.
    const QString yymm = QStringLiteral("SUBSTRING(%1.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(%1.in_yymm FROM 5 FOR 2)");
    // The totals are subqueries over the line's purchase rows, so the billing row can show them
    // without a join that would multiply it. The net is billing less purchases plus commission,
    // without tax: 1,000,000 - 700,000 + 70,000 gives 370,000. The billing amounts are shown as
    // zero on purchase rows, so adding up the column counts them once. The last character of TKEY
    // tells the three sources apart when line and row number are the same.
    QString sql =
        QStringLiteral("SELECT CAST('매입정산' AS VARCHAR(20)) AS JSGB, CAST('1' AS VARCHAR(1)) AS SRT, a.in_ilno || a.in_dtno || '1' AS TKEY, "
                       "a.in_ilno AS ILNO, a.in_dtno AS DTNO, ") +
        yymm.arg(QStringLiteral("a")) + QStringLiteral(" AS YYMM, a.in_kubn AS KUBN, ") + kindName(QStringLiteral("a.in_kubn")) +
        QStringLiteral(" AS KUBN_NM, a.in_cgcd AS CGCD, cg.ad_clnm AS CGNM, a.in_dhcd AS DHCD, dh.ad_clnm AS DHNM, a.in_dhul AS DHUL, "
                       "CAST(a.in_desc AS VARCHAR(200)) AS IN_DESC, a.in_mscd AS MSCD, ms.ad_clnm AS MSNM, "
                       "TRIM(CASE a.in_jubn WHEN '1' THEN '세금계산서' WHEN '2' THEN '법인카드' WHEN '3' THEN '영수증' ELSE '' END) AS JUBN, "
                       "a.in_vtsa AS VTSA, a.in_sgku AS SGKU, a.in_sgul AS SGUL, "
                       "CASE WHEN a.in_dtno = '00' THEN a.in_cgmt ELSE 0 END AS CGMT, "
                       "CASE WHEN a.in_dtno = '00' THEN a.in_cgvt ELSE 0 END AS CGVT, "
                       "CASE WHEN a.in_dtno = '00' THEN a.in_wjmt ELSE 0 END AS WJMT0, ") +
        sums.arg(QStringLiteral("wjmt")) + QStringLiteral(" AS JSMT, ") + sums.arg(QStringLiteral("wjvt")) + QStringLiteral(" AS JSVT, ") +
        sums.arg(QStringLiteral("sumt")) + QStringLiteral(" AS SUMT, a.in_cgmt - ") + sums.arg(QStringLiteral("wjmt")) +
        QStringLiteral(" + ") + sums.arg(QStringLiteral("sumt")) +
        QStringLiteral(" AS NASU, a.in_jidt AS JIDT, a.in_indt AS INDT, a.in_cgdt AS CGDT, a.in_seqn AS SEQN, a.in_suul AS SUUL, ") +
        stamp(QStringLiteral("a.in_cgst")) + QStringLiteral(" AS CGST, ") + stamp(QStringLiteral("a.in_jist")) +
        QStringLiteral(" AS JIST FROM me530t a LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd LEFT JOIN client dh ON dh.ad_clcd = a.in_dhcd "
                       "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd WHERE a.in_prno = :p_in_prno") +
        (withPurchaseRows ? QString() : QStringLiteral(" AND a.in_dtno = '00'"));
    // Advance payments and provisional settlements: paid out already, so they lower the net.
    sql += QStringLiteral(" UNION ALL SELECT '선 지 급', '2', s.in_ilno || '00' || '2', s.in_ilno, '00', ") + yymm.arg(QStringLiteral("s")) +
           QStringLiteral(", s.in_kubn, ") + kindName(QStringLiteral("s.in_kubn")) + QStringLiteral(", '', '', '', '', 0, ") +
           QStringLiteral("CAST(s.in_desc AS VARCHAR(200)), s.in_mscd, ms.ad_clnm, '', s.in_vtsa, s.in_sgku, s.in_sgul, 0, 0, 0, "
                          "s.in_wjmt, s.in_wjvt, 0, -s.in_wjmt, s.in_jidt, s.in_indt, '', '', 0, '', ") +
           stamp(QStringLiteral("s.in_jist")) +
           QStringLiteral(" FROM me550t s LEFT JOIN client ms ON ms.ad_clcd = s.in_mscd WHERE s.in_prno = :p_in_prno2");
    // Rows without a provisional amount are left out. The amount appears with its sign turned in
    // the net column, so 200,000 paid out counts as -200,000. ORDER BY closes the whole union, not
    // just this part, and names its columns by position: 4 is the line and 5 the row number.
    sql += QStringLiteral(" UNION ALL SELECT '가 지 급', '3', c.in_ilno || c.in_dtno || '3', c.in_ilno, c.in_dtno, ") +
           yymm.arg(QStringLiteral("c")) + QStringLiteral(", c.in_kubn, ") + kindName(QStringLiteral("c.in_kubn")) +
           QStringLiteral(", '', '', '', '', 0, CAST(c.in_desc2 AS VARCHAR(200)), c.in_mscd2, ms.ad_clnm, '', c.in_vtsa, c.in_sgku, "
                          "c.in_sgul, 0, 0, 0, c.in_wjmt2, c.in_wjvt2, 0, -c.in_wjmt2, c.in_jidt2, c.in_indt2, '', '', 0, '', ") +
           stamp(QStringLiteral("c.in_jist2")) +
           QStringLiteral(" FROM me540t c LEFT JOIN client ms ON ms.ad_clcd = c.in_mscd2 WHERE c.in_prno = :p_in_prno3 "
                          "AND COALESCE(c.in_wjmt2, 0) <> 0 ORDER BY 4, 5");
    return sql;
}

// Each part of the union has its own placeholder, so the same project is bound under three names.
QSqlQuery billingLines(const QString &prno, bool withPurchaseRows)
{
    return Db::exec(billingLinesSql(withPurchaseRows), {{":p_in_prno", prno}, {":p_in_prno2", prno}, {":p_in_prno3", prno}});
}

// Lists the purchase rows of one billing line, leaving out the billing row "00". The highest row
// number comes first, so a row just added stands at the top. The left joins keep rows whose client
// codes are blank or unknown, and COALESCE keeps the total filled when either the amount or its
// tax is NULL.
QSqlQuery purchaseRows(const QString &prno, const QString &ilno)
{
    return Db::exec(
        QStringLiteral("SELECT a.in_ilno || a.in_dtno AS TKEY, a.in_ilno AS ILNO, a.in_dtno AS DTNO, "
                       "SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, a.in_kubn AS KUBN, ") +
            kindName(QStringLiteral("a.in_kubn")) +
            QStringLiteral(" AS KUBN_NM, a.in_cgcd AS CGCD, cg.ad_clnm AS CGNM, a.in_dhcd AS DHCD, dh.ad_clnm AS DHNM, a.in_dhul AS DHUL, "
                           "a.in_desc AS IN_DESC, a.in_mscd AS MSCD, ms.ad_clnm AS MSNM, a.in_cgmt AS CGMT, a.in_cgvt AS CGVT, "
                           "a.in_wjmt AS WJMT, a.in_wjvt AS WJVT, COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0) AS WJTT, "
                           "a.in_sumt AS SUMT, a.in_suvt AS SUVT, a.in_dhmt AS DHMT, a.in_dhvt AS DHVT, a.in_jidt AS JIDT, "
                           "a.in_indt AS INDT, a.in_cgdt AS CGDT, a.in_seqn AS SEQN, a.in_suul AS SUUL, ") +
            stamp(QStringLiteral("a.in_jist")) +
            QStringLiteral(" AS JIST, CAST(CASE a.in_sett WHEN '1' THEN '현금' WHEN '2' THEN '카드' ELSE '  ' END AS VARCHAR(4)) AS SETT, "
                           "a.in_bknm AS BKNM, a.in_bkno AS BKNO, a.in_bklm AS BKLM FROM me530t a "
                           "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd LEFT JOIN client dh ON dh.ad_clcd = a.in_dhcd "
                           "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
                           "WHERE a.in_prno = :p_in_prno AND a.in_ilno = :p_in_ilno AND a.in_dtno <> '00' ORDER BY a.in_dtno DESC"),
        {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
}

} // namespace BannerSettlement
