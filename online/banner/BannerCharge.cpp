/*
 * Keeps advance charges and their settlements as rows of one table, me540t: rows of a project
 * share a serial in in_ilno, where in_dtno '00' is the charge and other values are its
 * settlements. A save runs month lock, then ordered checks that may also rewrite the entry, then
 * the write. Two stamps govern changes: in_jist locks the charge row, in_jist2 locks a settlement,
 * or the whole serial's settlements when set on row '00'. Stamps are tested before a write and
 * again in its WHERE clause. Reading goes through list queries, each paired with a table of column
 * aliases and headings.
 */
#include "online/banner/BannerCharge.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/TypedDate.h"

#include <QDate>

using Banner::TResult;
using Banner::textValue;
using BannerPayment::kindCheck;
using BannerPayment::TListField;

namespace BannerCharge {

namespace {

// Works on SQL text, not on a value: alias is the table alias in the query being built. A stored
// '202403' is shown as '2024-03'; a NULL month stays NULL, since || with NULL gives NULL.
QString shownMonth(const QString &alias)
{
    return QStringLiteral("SUBSTRING(%1.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(%1.in_yymm FROM 5 FOR 2)").arg(alias);
}

// Builds SQL that turns the stored code of one character into its label. Codes other than '1' and
// '2', NULL included, fall to the blank branch, so the list doesn't show a raw code.
QString payMethod(const QString &column)
{
    return QStringLiteral("CAST(CASE %1 WHEN '1' THEN '현금' WHEN '2' THEN '카드' ELSE '  ' END AS VARCHAR(4))").arg(column);
}

QString msgNoMonth() { return QStringLiteral("적용년 또는 적용월이 부족 합니다. "); }

QString flagOf(bool ok) { return ok ? QStringLiteral("*") : QStringLiteral(""); }

// Serves both the INSERT and the UPDATE of save, which name exactly these parameters; a new
// parameter in one statement must appear in the other as well. The serial comes in separately
// because an insert has no number in the entry yet. Call it after check, which brings month and
// dates into their stored form.
TBinds chargeBinds(const TChargeEntry &e, const QString &ilno)
{
    return {{":p_in_prno", e.prno},
            {":p_in_ilno", ilno},
            {":p_in_yymm", TypedPeriod::keyOf(e.year, e.month)},
            {":p_in_kubn", textValue(e.kubnText.left(1))},
            {":p_in_mscd", textValue(e.mscd)},
            {":p_in_desc", textValue(e.desc)},
            {":p_in_vtsa", flagOf(e.vtsa)},
            {":p_in_wjmt", e.wjmt},
            {":p_in_wjvt", e.wjvt},
            {":p_in_jidt", textValue(e.wjdt)},
            {":p_in_indt", textValue(e.indt)},
            {":p_in_sett", textValue(e.sett.left(1))},
            {":p_in_bknm", textValue(e.bknm)},
            {":p_in_bkno", textValue(e.bkno)},
            {":p_in_bklm", textValue(e.bklm)},
            {":p_sabn", textValue(PublicVar().SessionSabn)}};
}

// A charge row whose settlement stamp is set locks every settlement row of its serial.
const char *kChargeUnstamped = "NOT EXISTS (SELECT 1 FROM me540t h WHERE h.in_prno = me540t.in_prno AND h.in_ilno = me540t.in_ilno "
                               "AND h.in_dtno = '00' AND COALESCE(h.in_jist2, '') <> '')";

} // namespace

// ---------------------------------------------------------------- charges

TResult payState(const QString &prno, const QString &ilno, const QString &action)
{
    // Asks about row '00' alone: the payment stamp lives there, and settlement rows play no part
    // in whether a charge may change.
    return BannerPayment::requestState(
        QStringLiteral("SELECT in_jist FROM me540t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = '00'"), prno,
        ilno, action);
}

// Stops at the first refusal, so the order decides which message the user sees. It changes the
// entry as it goes, and the caller must write this same object, not the one it had before. An
// entry refused halfway may already be partly changed.
TResult check(TChargeEntry &e)
{
    if (!TOnline::Get_prno_stat(e.prno))
        return TResult::refused(Banner::msgNoProject());
    // These three checks concern an existing row, so inserts skip them. The closed-project test
    // for an insert is made by save after this method returns.
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        if (!TOnline::Get_prno_Magm_stat(e.prno))
            return TResult::refused(Banner::msgClosed());
        if (TResult r = payState(e.prno, e.ilno, e.mode); !r.done())
            return r;
    }
    if (TResult r = kindCheck(e.kubnText); !r.done())
        return r;
    // Takes pointers because it may settle the typed year and month; save builds the stored month
    // key from them afterwards.
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(msgNoMonth(), QStringLiteral("ac_bmyy"));
    if (!TPublicFUNC::Get_clcd_stat(e.mscd))
        return TResult::refused(QStringLiteral("지급처 코드가 DataBase에 없습니다"));
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    if (TResult r = BannerPayment::dateOrToday(&e.indt, QStringLiteral("입력일자가 정확하지 않습니다"), QStringLiteral("ac_indt")); !r.done())
        return r;
    // An unreadable payment date is treated by its length: more than four characters count as a
    // real attempt and are refused, while shorter text, including an empty field, is replaced by
    // today. With "2024-99-99", ten characters, the save is refused; with "" the row gets the
    // current date.
    if (TPublicFUNC::Get_date(e.wjdt)) {
        Banner::readDate(&e.wjdt);
    } else {
        if (e.wjdt.size() > 4)
            return TResult::refused(QStringLiteral("지급일자가 정확하지 않습니다"), QStringLiteral("ac_wjdt"));
        e.wjdt = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return Banner::paymentMethodCheck(e.wjmt, &e.sett);
}

TResult save(TChargeEntry e, QString *savedIlno)
{
    // A month that is none is refused by the check in its order; it is never locked or
    // written under.
    if (const QString key = TypedPeriod::keyOf(e.year, e.month); !key.isEmpty() && !Banner::monthOpen(key))
        return TResult::refused(Banner::msgLocked());
    // The month lock was tested on the typed month before this call, so a locked month is reported
    // ahead of a missing project or any field error.
    if (TResult r = check(e); !r.done())
        return r;
    const bool inserting = e.mode == Banner::kModeInsert;
    // An update had this test inside check, before its field checks. An insert gets it here, last,
    // so field errors are reported before the closed project.
    if (inserting && !TOnline::Get_prno_Magm_stat(e.prno))
        return TResult::refused(Banner::msgClosed());
    // The number is drawn through a callback that receives the transaction, so a new serial is
    // read in the same transaction that inserts it. Both callbacks refer to the local copy of the
    // entry, which check has already settled. The UPDATE asks for an empty in_jist once more: a
    // charge stamped between payState and the write then matches no row and stays as it was.
    return BannerPayment::writeRow({e.mode, e.prno, e.ilno, [&](TWriteTx &tx) { return Banner::nextChargeNo(tx, e.prno); },
                                    QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_vtsa, in_sgku, "
                                                   "in_sgul, in_wjmt, in_wjvt, in_jidt, in_indt, in_sett, in_bknm, in_bkno, in_bklm, in_seqn, in_insb) "
                                                   "VALUES (:p_in_prno, :p_in_ilno, '00', :p_in_yymm, :p_in_kubn, :p_in_mscd, :p_in_desc, :p_in_vtsa, "
                                                   "NULL, NULL, :p_in_wjmt, :p_in_wjvt, :p_in_jidt, :p_in_indt, :p_in_sett, :p_in_bknm, :p_in_bkno, "
                                                   ":p_in_bklm, '01', :p_sabn)"),
                                    QStringLiteral("UPDATE me540t SET in_yymm = :p_in_yymm, in_kubn = :p_in_kubn, in_mscd = :p_in_mscd, "
                                                   "in_desc = :p_in_desc, in_vtsa = :p_in_vtsa, in_sgku = NULL, in_sgul = NULL, in_wjmt = :p_in_wjmt, "
                                                   "in_wjvt = :p_in_wjvt, in_jidt = :p_in_jidt, in_indt = :p_in_indt, in_sett = :p_in_sett, "
                                                   "in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, in_bklm = :p_in_bklm, in_seqn = '01', in_mosb = :p_sabn "
                                                   "WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = '00' AND COALESCE(in_jist, '') = ''"),
                                    [&](const QString &ilno) { return chargeBinds(e, ilno); }},
                                   savedIlno);
}

// The callback lets the shared delete routine put the payment stamp question to each serial. The
// DELETE repeats the condition for stamps set in between, and it names row '00', so it takes away
// the charge row and not the settlement rows under the same serial.
TResult remove(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked, const Banner::TAsk &ask)
{
    return BannerPayment::removeTicked(
        prno, entryYymm, ticked, [&](const QString &ilno) { return payState(prno, ilno, QStringLiteral("삭제")); },
        QStringLiteral("DELETE FROM me540t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = '00' AND COALESCE(in_jist, '') = ''"), ask);
}

// Sets or clears in_jist, the column that payState and the UPDATE and DELETE of charges test.
// Stamping a charge therefore closes it to edits, and cancelling the stamp opens it again.
TResult stamp(const QString &prno, bool ok, bool cancel, bool listOpen, const QStringList &listed)
{
    if (TResult r = BannerPayment::stampPreamble({ok, cancel, QStringLiteral("[지급OK] 와 [지급취소] 를 같이 처리 할 수 없습니다."), prno,
                                                  listOpen, QStringLiteral("ON265F")});
        !r.done())
        return r;
    // Comes after the preamble, so contradictory choices or a list that isn't open are reported
    // before an empty list.
    if (listed.isEmpty())
        return TResult::refused(QStringLiteral("처리 할 데이터가 없습니다."));
    // The statement has no condition on the present stamp, so running it again over the same
    // charges is allowed and simply writes the flag anew. The serials are turned into row keys
    // first, as stampRows works on those.
    return BannerPayment::stampRows(
        QStringLiteral("UPDATE me540t SET in_jist = :p_flag WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = '00'"), ok,
        prno, BannerPayment::serialRows(listed));
}

// Gives one line per charge, newest serial first. The client is outer joined so that a charge
// whose payee code has no client record still appears, with an empty name. A payment stamp reads
// 'OK' for '*', 'NO' for NULL or empty, and blank for any other value.
QString chargesSql()
{
    return QStringLiteral("SELECT c.in_ilno || c.in_dtno AS TKEY, c.in_ilno AS ILNO, c.in_dtno AS DTNO, ") + shownMonth("c") +
           QStringLiteral(" AS YYMM, c.in_kubn AS KUBN, ") + Banner::kindNameSql("c.in_kubn") +
           QStringLiteral(" AS KUBN_NM, c.in_mscd AS MSCD, cl.ad_clnm AS MSNM, CAST(c.in_desc AS VARCHAR(200)) AS IN_DESC, "
                          "COALESCE(c.in_wjmt, 0) AS WJMT, COALESCE(c.in_wjvt, 0) AS WJVT, COALESCE(c.in_wjmt, 0) + COALESCE(c.in_wjvt, 0) AS HAP, "
                          "c.in_jidt AS JIDT, c.in_indt AS INDT, "
                          "TRIM(CASE WHEN c.in_jist = '*' THEN 'OK' WHEN c.in_jist IS NULL OR c.in_jist = '' THEN 'NO' ELSE '' END) AS JIST, ") +
           payMethod("c.in_sett") +
           QStringLiteral(" AS SETT, COALESCE((SELECT SUM(COALESCE(x.in_wjmt2, 0)) FROM me540t x WHERE x.in_prno = c.in_prno "
                          "AND x.in_ilno = c.in_ilno), 0) AS JSMT, c.in_bknm AS BKNM, c.in_bkno AS BKNO, c.in_bklm AS BKLM, "
                          "c.in_vtsa AS VTSA, c.in_sgku AS SGKU, c.in_sgul AS SGUL, c.in_seqn AS SEQN, "
                          "TRIM(CASE WHEN COALESCE(c.in_hmcd2, '') <> '' THEN 'OK' ELSE '' END) AS JS2 "
                          "FROM me540t c LEFT JOIN client cl ON cl.ad_clcd = c.in_mscd "
                          "WHERE c.in_prno = :p_in_prno AND c.in_dtno = '00' ORDER BY c.in_ilno DESC");
}

QSqlQuery charges(const QString &prno) { return Db::exec(chargesSql(), {{":p_in_prno", prno}}); }

// Each pair is a column alias of chargesSql and its heading. An alias renamed in the query must be
// renamed here too. The static list is built once, so the returned reference stays valid for later
// calls.
const QList<TListField> &chargeFields()
{
    static const QList<TListField> f = {
        {"ILNO", "ILNO"},       {"YYMM", "적용년월"}, {"KUBN", "KUBN"},       {"KUBN_NM", "충전구분"}, {"MSCD", "MSCD"},
        {"MSNM", "거래처명"},   {"IN_DESC", "내용"},  {"VTSA", "VTSA"},       {"SGKU", "SGKU"},        {"SGUL", "SGUL"},
        {"WJMT", "충전금액"},   {"WJVT", "충부가세"}, {"HAP", "합계"},        {"JIDT", "지급일"},      {"INDT", "입력일"},
        {"SEQN", "SEQN"},       {"JIST", "지급"},     {"SETT", "결제"},       {"BKNM", "은행명"},      {"BKNO", "은행계좌"},
        {"BKLM", "예금주"},     {"JSMT", "정산금액"},
    };
    return f;
}

// ---------------------------------------------------------------- settlements

TResult settleState(const QString &prno, const QString &ilno, const QString &dtno2, const QString &action)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_dtno, in_jist2 FROM me540t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno"),
                           {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
    bool rowFound = false, stamped = false;
    while (Db::next(q)) {
        const QString dtno = q.value(0).toString();
        const bool set = !q.value(1).toString().isEmpty();
        if (dtno == dtno2)
            rowFound = true;
        // The charge's stamp locks all its settlements; a row's own stamp locks that row.
        if ((dtno == QLatin1String("00") || dtno == dtno2) && set)
            stamped = true;
    }
    if (!rowFound)
        return TResult::refused(action + QStringLiteral(" 할 데이터가 없습니다.!!"));
    if (stamped)
        return TResult::refused(QStringLiteral("[정산요청서]를 발행 했습니다. ") + action + QStringLiteral(" 할 수 없습니다.!!"));
    return {};
}

// Like the charge check, it stops at the first refusal and rewrites month and dates in the entry.
// It is stricter on dates: neither is replaced by today. The closed-project test applies to
// inserts and updates alike, so saveSettle needs no separate one for inserts before it opens the
// transaction.
TResult checkSettle(TSettleEntry &e)
{
    if (!TOnline::Get_prno_stat(e.prno))
        return TResult::refused(Banner::msgNoProject());
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(msgNoMonth(), QStringLiteral("ac_bmyy"));
    if (!TOnline::Get_prno_Magm_stat(e.prno))
        return TResult::refused(Banner::msgClosed());
    // The serial names the charge the settlement belongs to. The DataNo below is required as a
    // sign that a charge row was picked, but it isn't written; the settlement's own number is
    // dtno2 or a newly drawn one.
    if (e.ilno.isEmpty())
        return TResult::refused(QStringLiteral("가지급 일련번호가 없습니다 가지급 그리드에서 처리할 데이터를 클릭해 주세요.."));
    if (e.dtno.isEmpty())
        return TResult::refused(QStringLiteral("가지급 DataNo가 없습니다 가지급 그리드에서 처리할 데이터를 클릭해 주세요.."));
    if (e.mode == Banner::kModeUpdate) {
        if (e.dtno2.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 DT No가 부족합니다. 제일 아래쪽 Grid에서 선택 후 처리 하세요"));
        if (TResult r = settleState(e.prno, e.ilno, e.dtno2, e.mode); !r.done())
            return r;
    }
    if (TResult r = kindCheck(e.kubnText); !r.done())
        return r;
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    // Refuses exactly zero; a negative amount passes this test.
    if (e.wjmt == 0)
        return TResult::refused(QStringLiteral("정산금액이 없습니다."));
    // Get_date judges the text first, and readDate runs only if that succeeds and then settles the
    // field in place. Failure of either refuses the save.
    if (!TPublicFUNC::Get_date(e.jsdt) || !Banner::readDate(&e.jsdt))
        return TResult::refused(QStringLiteral("정산일자가 정확하지 않습니다"), QStringLiteral("ac_jsdt"));
    if (!TPublicFUNC::Get_date(e.indt) || !Banner::readDate(&e.indt))
        return TResult::refused(QStringLiteral("입력일자가 정확하지 않습니다"), QStringLiteral("ac_indt"));
    return Banner::paymentMethodCheck(e.wjmt, &e.sett);
}

// Works on its own copy of the entry, so the values settled by checkSettle reach the database but
// not the caller's object. The caller learns the row number through savedDtno.
TResult saveSettle(TSettleEntry e, QString *savedDtno)
{
    // A month that is none is refused by the check in its order; it is never locked or
    // written under.
    if (const QString key = TypedPeriod::keyOf(e.year, e.month); !key.isEmpty() && !Banner::monthOpen(key))
        return TResult::refused(Banner::msgLocked());
    if (TResult r = checkSettle(e); !r.done())
        return r;
    // For an update this is already the row to change. An insert overwrites it inside the lambda,
    // which captures it by reference, so afterSave below receives the right number in both modes.
    QString dtno = e.dtno2;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The project may have been closed since checkSettle looked, so it is asked again inside
        // the transaction. The throw leaves the lambda before a row is written.
        if (!Banner::projectOpen(tx, e.prno))
            throw TDbError(Banner::msgClosed());
        // Holds what both statements use. The row number is added per branch, while month and kind
        // are added for the insert alone, because the UPDATE has no such parameters and leaves
        // those two columns as stored.
        TBinds b = {{":p_in_prno", e.prno},
                    {":p_in_ilno", e.ilno},
                    {":p_in_mscd2", textValue(e.mscd)},
                    {":p_in_desc2", textValue(e.desc)},
                    {":p_in_vtsa2", flagOf(e.vtsa)},
                    {":p_in_wjmt2", e.wjmt},
                    {":p_in_wjvt2", e.wjvt},
                    {":p_in_jidt2", textValue(e.jsdt)},
                    {":p_in_indt2", textValue(e.indt)},
                    {":p_in_sett", textValue(e.sett.left(1))},
                    {":p_sabn", textValue(PublicVar().SessionSabn)}};
        if (e.mode == Banner::kModeInsert) {
            // Drawn in the transaction of the INSERT and counted within the one serial, so
            // settlements of different charges are numbered separately.
            dtno = Banner::nextSettlementNo(tx, e.prno, e.ilno);
            b.push_back({":p_in_dtno", dtno});
            b.push_back({":p_in_yymm", TypedPeriod::keyOf(e.year, e.month)});
            b.push_back({":p_in_kubn", textValue(e.kubnText.left(1))});
            tx.exec(QStringLiteral("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_vtsa2, in_wjmt2, "
                                   "in_sett, in_wjvt2, in_jidt2, in_indt2, in_insb2) VALUES (:p_in_prno, :p_in_ilno, :p_in_dtno, :p_in_yymm, "
                                   ":p_in_kubn, :p_in_mscd2, :p_in_desc2, :p_in_vtsa2, :p_in_wjmt2, :p_in_sett, :p_in_wjvt2, :p_in_jidt2, "
                                   ":p_in_indt2, :p_sabn)"),
                    b);
            return;
        }
        // Only a row that neither it nor its charge has stamped changes; the stamps are asked
        // again here, so one set meanwhile is never cleared by this change.
        b.push_back({":p_in_dtno", dtno});
        // Zero changed rows is the only sign that the row is gone, is stamped, or belongs to a
        // stamped charge, so the three share one message. The test for '00' keeps this statement
        // off the charge row. Since in_jist2 is already NULL or empty here, setting it to NULL
        // just brings both forms to one.
        if (tx.execCount(QStringLiteral("UPDATE me540t SET in_mscd2 = :p_in_mscd2, in_desc2 = :p_in_desc2, in_vtsa2 = :p_in_vtsa2, "
                                        "in_wjmt2 = :p_in_wjmt2, in_wjvt2 = :p_in_wjvt2, in_jidt2 = :p_in_jidt2, in_indt2 = :p_in_indt2, "
                                        "in_jist2 = NULL, in_mosb2 = :p_sabn, in_sett = :p_in_sett WHERE in_prno = :p_in_prno "
                                        "AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno AND in_dtno <> '00' "
                                        "AND COALESCE(in_jist2, '') = '' AND ") +
                             QString::fromLatin1(kChargeUnstamped),
                         b) == 0)
            throw TDbError(QStringLiteral("[정산요청서]를 발행 했거나 수정 할 데이터가 없습니다."));
    });
    return BannerPayment::afterSave(ok, e.mode, dtno, savedDtno);
}

TResult removeSettle(const QString &prno, const QString &ilno, const QString &yymm, const QStringList &dtnos, const Banner::TAsk &ask)
{
    // Only a stamp refuses here: a ticked row that is gone meanwhile fails the delete itself.
    const TResult guard = Banner::settlementDeleteGuard(
        prno, yymm, dtnos,
        [&](const QString &dtno) {
            TResult r = settleState(prno, ilno, dtno, QStringLiteral("삭제"));
            // settleState refuses for a stamp or for a missing row, and the two differ only in
            // their text. The prefix picks out the stamp; a missing row is turned into a pass.
            // Changing the beginning of that message in settleState would let stamped rows through
            // this guard and leave them to the DELETE.
            return !r.done() && r.message.startsWith(QStringLiteral("[정산요청서]")) ? r : TResult{};
        },
        ask);
    if (!guard.done())
        return guard;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Each row must really be deleted. If "01" and "02" are ticked and "02" was stamped
        // meanwhile, its count of 0 throws and ends the loop, with the row number in the message
        // to show which one failed.
        for (const QString &dtno : dtnos)
            if (tx.execCount(QStringLiteral("DELETE FROM me540t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno "
                                            "AND in_dtno <> '00' AND COALESCE(in_jist2, '') = '' AND ") +
                                 QString::fromLatin1(kChargeUnstamped),
                             {{":p_in_prno", prno}, {":p_in_ilno", ilno}, {":p_in_dtno", dtno}}) == 0)
                throw TDbError(QStringLiteral("[정산요청서]를 발행 했거나 삭제 할 데이터가 없습니다. [") + dtno + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Lists the settlements of one charge in number order. Row '00' is left out because it shares the
// serial but carries the charge.
QSqlQuery settlements(const QString &prno, const QString &ilno)
{
    return Db::exec(QStringLiteral("SELECT s.in_ilno || s.in_dtno AS TKEY, s.in_ilno AS ILNO, s.in_dtno AS DTNO, ") + shownMonth("s") +
                        QStringLiteral(" AS YYMM, s.in_kubn AS KUBN, ") + Banner::kindNameSql("s.in_kubn") +
                        QStringLiteral(" AS KUBN_NM, CAST(s.in_desc2 AS VARCHAR(200)) AS IN_DESC2, s.in_mscd2 AS MSCD, cl.ad_clnm AS MSNM, "
                                       "COALESCE(s.in_wjmt2, 0) AS WJMT, COALESCE(s.in_wjvt2, 0) AS WJVT, "
                                       "COALESCE(s.in_wjmt2, 0) + COALESCE(s.in_wjvt2, 0) AS HAP, s.in_jidt2 AS JIDT, s.in_indt2 AS INDT, ") +
                        payMethod("s.in_sett") +
                        QStringLiteral(" AS SETT, TRIM(CASE WHEN s.in_jist2 = '*' THEN '정산' ELSE '' END) AS JIST2, s.in_vtsa2 AS VTSA, "
                                       "s.in_sgku2 AS SGKU, s.in_sgul2 AS SGUL, s.in_sgst2 AS SGST, s.in_sgdt2 AS SGDT "
                                       "FROM me540t s LEFT JOIN client cl ON cl.ad_clcd = s.in_mscd2 "
                                       "WHERE s.in_prno = :p_in_prno AND s.in_ilno = :p_in_ilno AND s.in_dtno <> '00' "
                                       "ORDER BY s.in_ilno DESC, s.in_dtno"),
                    {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
}

// ---------------------------------------------------------------- settlement statement

QString statementSql(const TStatementFilter &f, TBinds *binds)
{
    // Item and media names come from the production and media code tables where the company
    // database holds those modules.
    const bool items = Db::tableExists(QStringLiteral("TR010T"));
    const bool media = Db::tableExists(QStringLiteral("ME010T"));
    auto item = [&](const char *col) {
        // The subselect refers to alias c of the main query, so it works only inside it. FIRST 1
        // holds it to a single value when a code has several entries. Without the table, a typed
        // NULL takes its place, so the list keeps the same columns in either database.
        return items ? QStringLiteral("(SELECT FIRST 1 i.cd_des2 FROM tr010t i WHERE i.cd_iden = '3' AND i.cd_code = c.%1)").arg(col)
                     : QStringLiteral("CAST(NULL AS VARCHAR(100))");
    };
    auto medium = [&](const char *col) {
        return media ? QStringLiteral("(SELECT m.mc_menm FROM me010t m WHERE m.mc_mecd = c.%1)").arg(col)
                     : QStringLiteral("CAST(NULL AS VARCHAR(100))");
    };
    // A charge row shows the charge side, a settlement row its own side; the other stays empty.
    auto charge = [](const QString &e) { return QStringLiteral("CASE WHEN c.in_dtno = '00' THEN %1 END").arg(e); };
    // A CASE without ELSE yields NULL, which keeps "not this side" apart from zero. A settlement
    // row "01" of 300 with no tax gives WJMT2 300, WJVT2 0 and HAP2 300, while WJMT and WJVT are
    // NULL; on row '00' it is the other way round.
    auto settle = [](const QString &e) { return QStringLiteral("CASE WHEN c.in_dtno <> '00' THEN %1 END").arg(e); };
    QString sql = QStringLiteral("SELECT c.in_ilno || c.in_dtno AS TKEY, c.in_ilno AS ILNO, c.in_dtno AS DTNO, ") + shownMonth("c") +
                  QStringLiteral(" AS YYMM, c.in_kubn AS KUBN, ") + Banner::kindNameSql("c.in_kubn") + QStringLiteral(" AS KUBN_NM, ") +
                  charge("c.in_hmcd") + QStringLiteral(" AS HMCD, ") + charge(item("in_hmcd")) + QStringLiteral(" AS HMNM, ") +
                  charge("c.in_mecd") + QStringLiteral(" AS MECD, ") + charge(medium("in_mecd")) + QStringLiteral(" AS MENM, ") +
                  charge("c.in_mscd") + QStringLiteral(" AS MSCD, ") + charge("cl.ad_clnm") + QStringLiteral(" AS MSNM, ") +
                  charge("CAST(c.in_desc AS VARCHAR(200))") + QStringLiteral(" AS IN_DESC, ") + charge("COALESCE(c.in_wjmt, 0)") +
                  QStringLiteral(" AS WJMT, ") + charge("COALESCE(c.in_wjvt, 0)") + QStringLiteral(" AS WJVT, ") + charge("c.in_jidt") +
                  QStringLiteral(" AS JIDT, c.in_indt AS INDT, c.in_seqn AS SEQN, ") + settle("c.in_hmcd2") + QStringLiteral(" AS HMCD2, ") +
                  settle(item("in_hmcd2")) + QStringLiteral(" AS HMNM2, ") + settle("CAST(c.in_desc2 AS VARCHAR(200))") +
                  QStringLiteral(" AS IN_DESC2, ") + settle("c.in_mecd2") + QStringLiteral(" AS MECD2, ") + settle(medium("in_mecd2")) +
                  QStringLiteral(" AS MENM2, ") + settle("c.in_mscd2") + QStringLiteral(" AS MSCD2, ") + settle("c2.ad_clnm") +
                  QStringLiteral(" AS MSNM2, ") + settle("COALESCE(c.in_wjmt2, 0)") + QStringLiteral(" AS WJMT2, ") +
                  settle("COALESCE(c.in_wjvt2, 0)") + QStringLiteral(" AS WJVT2, ") + settle("COALESCE(c.in_wjmt2, 0) + COALESCE(c.in_wjvt2, 0)") +
                  QStringLiteral(" AS HAP2, ") + settle("c.in_jidt2") + QStringLiteral(" AS JIDT2, c.in_indt2 AS INDT2, "
                                                                                    "TRIM(CASE WHEN c.in_jist2 = '*' THEN '정산' ELSE '' END) AS JIST2 "
                                                                                    "FROM me540t c LEFT JOIN client cl ON cl.ad_clcd = c.in_mscd "
                                                                                    "LEFT JOIN client c2 ON c2.ad_clcd = c.in_mscd2 "
                                                                                    "WHERE c.in_prno = :p_in_prno");
    binds->push_back({":p_in_prno", f.prno});
    // The settlement date counts only when it is a whole date.
    const QString jsdt = TypedDate::read(f.jsdt) || f.jsdt.trimmed().size() == 10 ? f.jsdt.trimmed() : QString();
    // The filter text is joined directly to the WHERE clause above, whose project condition is
    // always present, and its parameters go into the same list. The date filter is pointed at
    // in_jidt2, the settlement date, rather than the charge's in_jidt.
    sql += BannerPayment::listFilter({f.year, f.month, f.kubn, jsdt, f.frno, f.tono}, QStringLiteral("c"), QStringLiteral("in_jidt2"),
                                     binds);
    // Sorting by serial and then row number puts the charge '00' ahead of its settlements '01',
    // '02' and so on.
    return sql + QStringLiteral(" ORDER BY c.in_ilno, c.in_dtno");
}

QSqlQuery statement(const TStatementFilter &f) { return BannerPayment::listQuery(f, statementSql); }

// Pairs aliases of statementSql with headings. Charge and settlement columns need different
// headings here, because both kinds of row stand in one list.
const QList<TListField> &statementFields()
{
    static const QList<TListField> f = {
        {"ILNO", "ILNO"},         {"DTNO", "DTNO"},         {"YYMM", "적용년월"},   {"KUBN", "KUBN"},     {"KUBN_NM", "충전구분"},
        {"MSCD", "MSCD"},         {"MSNM", "거래처명"},     {"IN_DESC", "내용"},    {"WJMT", "충전금액"}, {"WJVT", "충부가세"},
        {"JIDT", "지급일"},       {"INDT", "입력일"},       {"SEQN", "SEQN"},       {"JIST2", "정산"},    {"IN_DESC2", "내용2"},
        {"MSCD2", "MSCD2"},       {"MSNM2", "거래처명2"},   {"WJMT2", "정산금액"},  {"WJVT2", "정부가세"}, {"HAP2", "정산합계"},
        {"JIDT2", "정산일"},      {"INDT2", "입력일2"},
    };
    return f;
}

// Sets or clears in_jist2 for rows named by serial and number, unlike stamp, which needs serials
// alone. A listed row '00' gets the flag as well, and that one closes every settlement of its
// serial, since settleState and kChargeUnstamped look at the charge row too.
TResult stampStatement(const QString &prno, bool ok, bool cancel, bool listOpen, const QList<TTickedRow> &listed)
{
    if (TResult r = BannerPayment::stampPreamble({ok, cancel, QStringLiteral("[정산OK] 와 [정산취소] 를 같이 처리 할 수 없습니다."), prno,
                                                  listOpen, QStringLiteral("ON280F")});
        !r.done())
        return r;
    if (listed.isEmpty())
        return TResult::refused(QStringLiteral("처리 할 데이터가 없습니다."));
    return BannerPayment::stampRows(QStringLiteral("UPDATE me540t SET in_jist2 = :p_flag WHERE in_prno = :p_in_prno AND "
                                                   "in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno"),
                                    ok, prno, listed);
}

} // namespace BannerCharge
