/*
 * Keeps the billing lines of a project in me530t, where a line is one number in_ilno with a '00'
 * row for the billing and, once there is a purchase amount, a second row '01'. A save tests the
 * month locks, lets check bring the entry into its stored form, and then writes in a transaction
 * that tests project and request flag again. A '*' in in_cgst on the '00' row means the billing
 * request was issued, and from then on the line can be neither changed nor deleted. Checks before
 * the write give the precise message; those inside it cover what changed in the meantime.
 */
#include "online/banner/BannerBilling.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include <QDate>

using Banner::TResult;

namespace BannerBilling {

namespace {

// Has the same form as a stored date, which check needs when it compares the first seven
// characters with the applied month.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QVariant txt(const QString &s) { return Banner::textValue(s); }

// Shared by the inserts of both rows and by the update; dtno says which row is meant. The entry
// must have passed check: suul is text and is turned into a number here, and the code fields are
// already emptied where their amount is 0. Note that susu is stored in in_sumt.
TBinds rowBinds(const TBillingEntry &e, const QString &ilno, const QString &dtno)
{
    return {{":p_in_prno", e.prno},        {":p_in_ilno", ilno},           {":p_in_dtno", dtno},
            {":p_in_yymm", TypedPeriod::keyOf(e.year, e.month)}, {":p_in_kubn", txt(e.kubnText.left(1))}, {":p_in_cgcd", txt(e.cgcd)},
            {":p_in_dhcd", txt(e.dhcd)},  {":p_in_dhul", e.dhul},         {":p_in_desc", txt(e.desc)},
            {":p_in_mscd", txt(e.mscd)},  {":p_in_cgmt", e.cgmt},         {":p_in_cgvt", e.cgvt},
            {":p_in_wjmt", e.wjmt},       {":p_in_wjvt", e.wjvt},         {":p_in_jidt", txt(e.jidt)},
            {":p_in_cgdt", txt(e.cgdt)},  {":p_in_indt", txt(e.indt)},    {":p_in_suul", e.suul.toDouble()},
            {":p_in_sumt", e.susu},       {":p_in_suvt", e.suvt},         {":p_in_sett", txt(e.sett.left(1))},
            {":p_in_bknm", txt(e.bknm)},  {":p_in_bkno", txt(e.bkno)},    {":p_in_bklm", txt(e.bklm)},
            {":p_sabn", txt(PublicVar().SessionSabn)}};
}

// The billing row carries in_jubn (written empty); the purchase row leaves it out.
void insertRow(TWriteTx &tx, const TBillingEntry &e, const QString &ilno, const QString &dtno)
{
    const bool billing = dtno == QLatin1String("00");
    // in_jubn and its value '' are added under the same condition and at the same place, after
    // in_desc. Changing one without the other would shift or unbalance the value list.
    tx.exec(QStringLiteral("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_cgcd, in_dhcd, in_dhul, in_desc, ") +
                (billing ? QStringLiteral("in_jubn, ") : QString()) +
                QStringLiteral("in_mscd, in_vtsa, in_sgku, in_sgul, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_jidt, in_cgdt, in_indt, "
                               "in_suul, in_sumt, in_suvt, in_sett, in_bknm, in_bkno, in_bklm, in_seqn, in_insb) VALUES "
                               "(:p_in_prno, :p_in_ilno, :p_in_dtno, :p_in_yymm, :p_in_kubn, :p_in_cgcd, :p_in_dhcd, :p_in_dhul, "
                               ":p_in_desc, ") +
                (billing ? QStringLiteral("'', ") : QString()) +
                QStringLiteral(":p_in_mscd, '', '', 0, :p_in_cgmt, :p_in_cgvt, :p_in_wjmt, :p_in_wjvt, :p_in_jidt, :p_in_cgdt, "
                               ":p_in_indt, :p_in_suul, :p_in_sumt, :p_in_suvt, :p_in_sett, :p_in_bknm, :p_in_bkno, :p_in_bklm, "
                               "'01', :p_sabn)"),
            rowBinds(e, ilno, dtno));
}

// The month is read from the '00' row, as a key such as "202601". A line that does not exist gives
// an empty string.
QString lineMonth(const QString &prno, const QString &ilno)
{
    return Db::scalar(QStringLiteral("SELECT in_yymm FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = '00'"),
                      {{":p_in_prno", prno}, {":p_in_ilno", ilno}})
        .toString();
}

} // namespace

// Distinguishes a missing line from one whose request was issued; the action only fills in the
// wording. The flag is read from the '00' row alone.
TResult requestStat(const QString &prno, const QString &ilno, const QString &action)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_cgst FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                          "AND in_dtno = '00'"),
                           {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
    if (!Db::next(q))
        return TResult::refused(action + QStringLiteral(" 할 데이터가 없습니다.!!"));
    if (q.value(0).toString() == QLatin1String("*"))
        return TResult::refused(QStringLiteral("[청구요청서]를 발행 했습니다. ") + action + QStringLiteral(" 할 수 없습니다.!!"));
    return {};
}

// Asks through the open transaction, so the answer fits the write it is part of. Any row other
// than '00' counts, not just '01'; a NULL scalar means there is none.
bool hasPurchaseRow(TWriteTx &tx, const QString &prno, const QString &ilno)
{
    return !tx.scalar(QStringLiteral("SELECT FIRST 1 1 FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                     "AND in_dtno <> '00'"),
                      {{":p_in_prno", prno}, {":p_in_ilno", ilno}})
                .isNull();
}

// Stops at the first refusal and rewrites the entry on the way: month, dates, client codes, suul
// and payment method. The order matters, since later steps use what earlier ones have normalised,
// above all the month for the comparison with the billing date.
TResult check(TBillingEntry &e)
{
    if (!TOnline::Get_prno_stat(e.prno))
        return TResult::refused(Banner::msgNoProject());
    // Only a change is tested for a closed project here; for a new line save does it after this
    // check.
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        if (TResult r = requestStat(e.prno, e.ilno, QStringLiteral("수정")); !r.done())
            return r;
        if (!TOnline::Get_prno_Magm_stat(e.prno))
            return TResult::refused(Banner::msgClosed());
    }
    // The "1" is the group of banner kinds, the same one from which lines reads the kind's name in
    // me501t.
    const QString kubn = e.kubnText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("1"), kubn))
        return TResult::refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), QStringLiteral("ac_kubn"));
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), QStringLiteral("ac_bmyy"));
    // A code that was typed must exist even if the amount is 0 and the code is dropped further
    // down.
    if (!e.cgcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(e.cgcd))
        return TResult::refused(QStringLiteral("청구처 코드가 DataBase에 없습니다"), QStringLiteral("ac_cgcd"));
    if (e.cgcd.isEmpty() && e.cgmt != 0)
        return TResult::refused(QStringLiteral("청구금액이 있으면 청구처 코드가 있어야 합니다. "), QStringLiteral("ac_cgcd"));
    // Without a billing amount no client is stored, so in_cgcd is filled exactly when in_cgmt is
    // not 0. The same rule ties mscd to wjmt below.
    if (e.cgmt == 0)
        e.cgcd.clear();
    if (e.mscd.isEmpty() && e.wjmt != 0)
        return TResult::refused(QStringLiteral("지급금액이 있으면 거래처 코드가 있어야 합니다. "), QStringLiteral("ac_mscd"));
    if (e.wjmt == 0)
        e.mscd.clear();
    // The tax amounts do not count here. A fee alone is enough: cgmt 0, wjmt 0 and susu 5000 pass,
    // and the line is stored without either client code.
    if (e.cgmt == 0 && e.wjmt == 0 && e.susu == 0)
        return TResult::refused(QStringLiteral("청구금액, 지급금액, 수수료가 모두 0 입니다. "));
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    if (!Banner::readDate(&e.indt))
        return TResult::refused(QStringLiteral("입력일자가 정확하지 않습니다"), QStringLiteral("ac_indt"));
    // An empty date passes readDate, so it is filled in only afterwards.
    if (e.indt.isEmpty())
        e.indt = today();
    // The billing date is compared with the applied month in its stored form, so a date
    // typed "2026-1-5" is January's.
    if (TPublicFUNC::Get_date(e.cgdt)) {
        // Get_date has accepted the text already; this call is made for the rewriting, so that
        // "2026-1-5" becomes "2026-01-05" before its first seven characters are compared.
        Banner::readDate(&e.cgdt);
    } else {
        // A text that is no date but longer than four characters is taken as a typing error. A
        // shorter one, an empty field included, counts as not filled in and becomes today.
        if (e.cgdt.size() > 4)
            return TResult::refused(QStringLiteral("청구일자가 정확하지 않습니다"), QStringLiteral("ac_cgdt"));
        e.cgdt = today();
    }
    // Year and month were normalised by readMonth, so 2026 and "3" give "2026-03", which matches a
    // billing date of 2026-03-15. A date defaulted to today is compared too: with an applied month
    // other than the current one, an empty billing date is refused.
    const QString applied = e.year + QLatin1Char('-') + e.month;
    if (e.cgdt.left(7) != applied)
        return TResult::refused(QStringLiteral("적용년월 [") + applied + QStringLiteral("] 과 청구년월 [") + e.cgdt.left(7) +
                                    QStringLiteral("] 이 같지 않습니다"),
                                QStringLiteral("ac_cgdt"));
    // The payment date has no message of its own: one typed must be a date, written in its
    // stored form; an empty one stays empty.
    if (!Banner::readDate(&e.jidt))
        return TResult::refused(TypedDate::refusal(QStringLiteral("지급일")), QStringLiteral("ac_wjdt"));
    // rowBinds converts this text to a number, and a blank one means a rate of 0.
    if (e.suul.trimmed().isEmpty())
        e.suul = QStringLiteral("0");
    // Without a settlement nothing is paid.
    return Banner::paymentMethodCheck(e.wjmt, &e.sett);
}

// Works on its own copy of the entry, which check may rewrite. Both output pointers may be null
// and are set only after a successful write, so a refusal or failure leaves the caller's values
// alone.
TResult save(TBillingEntry e, QString *savedIlno, bool *remindSettlement)
{
    // The applied month read as a number ("3" is "03"): its lock, its key and its check alike.
    // The applied month in the fields, and on a change the month the line is stored under.
    // A month that is none is refused by the check in its order; it is never locked or
    // written under.
    if (const QString key = TypedPeriod::keyOf(e.year, e.month); !key.isEmpty() && !Banner::monthOpen(key))
        return TResult::refused(Banner::msgLocked());
    // Moving a line out of a locked month would change that month as well: one stored under 202601
    // cannot be moved to 202602 while January is locked. An empty result means there is no such
    // line, which check then reports.
    if (e.mode == Banner::kModeUpdate && !e.ilno.isEmpty()) {
        const QString stored = lineMonth(e.prno, e.ilno);
        if (!stored.isEmpty() && !Banner::monthOpen(stored))
            return TResult::refused(Banner::msgLocked());
    }
    if (TResult r = check(e); !r.done())
        return r;
    // This completes check, which tests the closing for changes only.
    if (e.mode == Banner::kModeInsert && !TOnline::Get_prno_Magm_stat(e.prno))
        return TResult::refused(Banner::msgClosed());
    // Declared outside the write because an insert gets its number inside, while the caller is
    // told it afterwards.
    QString ilno = e.ilno;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The project may have been closed since the checks ran. Throwing ends the transaction, so
        // nothing of it is kept.
        if (!Banner::projectOpen(tx, e.prno))
            throw TDbError(Banner::msgClosed());
        if (e.mode == Banner::kModeInsert) {
            // The number is drawn in the same transaction as the inserts, and both rows of the
            // line share it. With wjmt 0 only the '00' row is written.
            ilno = Banner::nextLineNo(tx, e.prno);
            insertRow(tx, e, ilno, QStringLiteral("00"));
            if (e.wjmt != 0)
                insertRow(tx, e, ilno, QStringLiteral("01"));
            return;
        }
        // The request flag is asked again inside the write: one set meanwhile still locks the line.
        const int n = tx.execCount(
            QStringLiteral("UPDATE me530t SET in_yymm = :p_in_yymm, in_kubn = :p_in_kubn, in_cgcd = :p_in_cgcd, in_dhcd = :p_in_dhcd, "
                           "in_dhul = :p_in_dhul, in_desc = :p_in_desc, in_mscd = :p_in_mscd, in_vtsa = '', in_sgku = '', "
                           "in_sgul = 0, in_cgmt = :p_in_cgmt, in_cgvt = :p_in_cgvt, in_wjmt = :p_in_wjmt, in_wjvt = :p_in_wjvt, "
                           "in_jidt = :p_in_jidt, in_cgdt = :p_in_cgdt, in_indt = :p_in_indt, in_suul = :p_in_suul, "
                           "in_sumt = :p_in_sumt, in_suvt = :p_in_suvt, in_seqn = '01', in_sett = :p_in_sett, "
                           "in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, in_bklm = :p_in_bklm, in_mosb = :p_sabn "
                           "WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND in_dtno = :p_in_dtno "
                           "AND COALESCE(in_cgst, '') <> '*'"),
            rowBinds(e, ilno, QStringLiteral("00")));
        // No row matched, either because the request was issued in the meantime or because the
        // line is gone; the count cannot tell which, so the message names both.
        if (n == 0)
            throw TDbError(QStringLiteral("[청구요청서]를 발행 했거나 수정 할 데이터가 없습니다."));
        // A line saved earlier without a purchase amount gets its second row now. One that exists
        // already is left as it is, because the UPDATE above addresses '00' only.
        if (e.wjmt != 0 && !hasPurchaseRow(tx, e.prno, ilno))
            insertRow(tx, e, ilno, QStringLiteral("01"));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    // Only a change with a purchase amount can leave a linked settlement with an older figure, so
    // a new line gives no reminder.
    const bool remind = e.mode == Banner::kModeUpdate && e.wjmt != 0;
    if (remind)
        TfrmRs::DevMsg(QStringLiteral("연결된 정산금액이 정산관리에 있다면 수정 해 주세요."), QStringLiteral("안내메시지"));
    if (savedIlno)
        *savedIlno = ilno;
    if (remindSettlement)
        *remindSettlement = remind;
    return {};
}

// Every line is checked before the question is asked, and one refusal stops the whole deletion.
// The lines then go in one transaction.
TResult remove(const QString &prno, const QStringList &ilnos, const Banner::TAsk &ask)
{
    if (ilnos.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // A project number begins with its month: "202601001" is tested as "202601".
    if (!Banner::monthOpen(prno.left(6)))
        return TResult::refused(Banner::msgLocked());
    if (!TOnline::Get_prno_stat(prno))
        return TResult::refused(Banner::msgNoProject());
    if (!TOnline::Get_prno_Magm_stat(prno))
        return TResult::refused(Banner::msgClosed());
    // requestStat comes first, so a line that does not exist is reported as missing and lineMonth
    // has a row to read.
    for (const QString &ilno : ilnos) {
        if (TResult r = requestStat(prno, ilno, QStringLiteral("삭제")); !r.done())
            return r;
        // A line applied to a locked month stays, whatever the project's month.
        if (!Banner::monthOpen(lineMonth(prno, ilno)))
            return TResult::refused(Banner::msgLocked());
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(ilnos.size())))
        return TResult::declined();
    // A line that can no longer be deleted throws and takes back the deletions already made in
    // this loop. The statement repeats the test of the request flag and addresses the '00' row
    // only.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &ilno : ilnos) {
            const int n = tx.execCount(QStringLiteral("DELETE FROM me530t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                                      "AND in_dtno = '00' AND COALESCE(in_cgst, '') <> '*'"),
                                       {{":p_in_prno", prno}, {":p_in_ilno", ilno}});
            if (n == 0)
                throw TDbError(QStringLiteral("[청구요청서]를 발행 했거나 삭제 할 데이터가 없습니다."));
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Restricting the list to '00' shows each line once, whether or not it has a purchase row. The
// client table is joined three times, once per code, and by LEFT JOIN because check empties codes
// without an amount. The kind name is a subquery with FIRST 1, so a code found twice cannot double
// a line or fail the query. Lines with the highest number come first.
QSqlQuery lines(const QString &prno)
{
    return Db::exec(QStringLiteral(
                        "SELECT a.in_ilno AS ILNO, a.in_dtno AS DTNO, "
                        "SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, "
                        "a.in_kubn AS KUBN, (SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '1' AND k.in_code = a.in_kubn) AS KUBN_NM, "
                        "a.in_cgcd AS CGCD, cg.ad_clnm AS CGNM, "
                        "a.in_dhcd AS DHCD, dh.ad_clnm AS DHNM, a.in_dhul AS DHUL, a.in_desc AS IN_DESC, "
                        "TRIM(CASE a.in_jubn WHEN '1' THEN '세금계산서' WHEN '2' THEN '법인카드' WHEN '3' THEN '영수증' ELSE '' END) AS JUBN, "
                        "a.in_mscd AS MSCD, ms.ad_clnm AS MSNM, a.in_vtsa AS VTSA, a.in_sgku AS SGKU, a.in_sgul AS SGUL, "
                        "a.in_cgmt AS CGMT, a.in_cgvt AS CGVT, a.in_wjmt AS WJMT, a.in_wjvt AS WJVT, "
                        "a.in_sumt AS SUMT, a.in_suvt AS SUVT, a.in_jidt AS JIDT, a.in_indt AS INDT, a.in_cgdt AS CGDT, "
                        "a.in_seqn AS SEQN, a.in_suul AS SUUL, "
                        "TRIM(CASE WHEN a.in_cgst = '*' THEN 'OK' ELSE '' END) AS CGST, "
                        "TRIM(CASE WHEN a.in_jist = '*' THEN 'OK' ELSE '' END) AS JIST, "
                        "TRIM(CASE a.in_sett WHEN '1' THEN '현금' WHEN '2' THEN '카드' ELSE '' END) AS SETT, "
                        "a.in_bknm AS BKNM, a.in_bkno AS BKNO, a.in_bklm AS BKLM "
                        "FROM me530t a "
                        "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd "
                        "LEFT JOIN client dh ON dh.ad_clcd = a.in_dhcd "
                        "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
                        "WHERE a.in_prno = :p_in_prno AND a.in_dtno = '00' ORDER BY a.in_ilno DESC"),
                    {{":p_in_prno", prno}});
}

} // namespace BannerBilling
