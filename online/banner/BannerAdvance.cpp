/*
 * Checks, writes, deletes and flags the rows of me550t, using the shared BannerPayment functions
 * for the steps and supplying the table's own SQL and binds. A save tests the month's lock, lets
 * check put the entry into its stored form, and then writes it under a serial within the project.
 * A '*' in in_jist marks a row as paid; changing and deleting are refused for such a row, once
 * before the write and again in the WHERE of the statement. Only stamp sets or clears the flag on
 * existing rows. The list is built as SQL text and binds that grow together.
 */
#include "online/banner/BannerAdvance.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"

using Banner::TResult;
using Banner::textValue;
using BannerPayment::TListField;

namespace BannerAdvance {

namespace {

QString msgNoMonth() { return QStringLiteral("적용년 또는 적용월이 부족 합니다. "); }

// Serves both the INSERT and the UPDATE, so the names must match the placeholders of both. The
// serial is a separate argument because a new row gets its number only inside the write, when
// e.ilno does not hold it. The combo texts are cut to their first character, and the month is
// stored as one key made from year and month.
TBinds rowBinds(const TAdvanceEntry &e, const QString &ilno)
{
    return {{":p_in_prno", e.prno},
            {":p_in_ilno", ilno},
            {":p_in_yymm", TypedPeriod::keyOf(e.year, e.month)},
            {":p_in_kubn", textValue(e.kubnText.left(1))},
            {":p_in_mscd", textValue(e.mscd)},
            {":p_in_desc", textValue(e.desc)},
            {":p_in_jidt", textValue(e.jidt)},
            {":p_in_indt", textValue(e.indt)},
            {":p_in_sura", e.sura},
            {":p_in_dnga", e.dnga},
            {":p_in_wjmt", e.wjmt},
            {":p_in_wjvt", e.wjvt},
            {":p_in_jist", e.paid ? QStringLiteral("*") : QStringLiteral("")},
            {":p_in_sett", textValue(e.sett.left(1))},
            {":p_in_bknm", textValue(e.bknm)},
            {":p_in_bkno", textValue(e.bkno)},
            {":p_in_bklm", textValue(e.bklm)},
            {":p_sabn", textValue(PublicVar().SessionSabn)}};
}

} // namespace

// The action is the word that goes into the refusal, so an update passes its mode and a deletion
// passes "삭제".
TResult requestState(const QString &prno, const QString &ilno, const QString &action)
{
    return BannerPayment::requestState(QStringLiteral("SELECT in_jist FROM me550t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno"),
                                       prno, ilno, action);
}

// Also prepares the entry: the month, the dates, the client code and the payment method may be
// rewritten, and rowBinds relies on these stored forms. Call it before writing and go on with the
// same object.
TResult check(TAdvanceEntry &e)
{
    if (!TOnline::Get_prno_stat(e.prno))
        return TResult::refused(Banner::msgNoProject());
    // A change needs a selected row that is still unpaid; this is settled before the fields are
    // looked at, so a locked row is not first reported for a typing error.
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        if (TResult r = requestState(e.prno, e.ilno, e.mode); !r.done())
            return r;
    }
    if (!TOnline::Get_prno_Magm_stat(e.prno))
        return TResult::refused(Banner::msgClosed());
    if (TResult r = BannerPayment::kindCheck(e.kubnText); !r.done())
        return r;
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(msgNoMonth(), QStringLiteral("ac_bmyy"));
    // An entered code must exist even when the amount is 0 and the code is about to be cleared.
    if (!e.mscd.isEmpty() && !TPublicFUNC::Get_clcd_stat(e.mscd))
        return TResult::refused(QStringLiteral("처래처 코드가 DataBase에 없습니다"));
    // The code and the amount go together: an amount needs a code, and without an amount the code
    // is dropped. Only in_wjmt decides; an entry with wjmt 0 and wjvt 500 is stored without a
    // code.
    if (e.mscd.isEmpty() && e.wjmt != 0)
        return TResult::refused(QStringLiteral("지급금액이 있으면 거래처 코드가 있어야 합니다. "), QStringLiteral("ac_mscd"));
    if (e.wjmt == 0)
        e.mscd.clear();
    if (e.desc.trimmed().isEmpty())
        return TResult::refused(QStringLiteral("내용이 없습니다. "), QStringLiteral("ac_desc"));
    // Passed by address, so that the date left in the entry is the one rowBinds writes.
    if (TResult r = BannerPayment::dateOrToday(&e.jidt, QStringLiteral("지급일자가 정확하지 않습니다"), QStringLiteral("ac_jidt")); !r.done())
        return r;
    if (TResult r = BannerPayment::dateOrToday(&e.indt, QStringLiteral("입력일자가 정확하지 않습니다"), QStringLiteral("ac_indt")); !r.done())
        return r;
    // Last check, and its result is the result of the whole. It gets the payment method by address
    // because what is stored depends on the amount.
    return Banner::paymentMethodCheck(e.wjmt, &e.sett);
}

// Takes the entry by value: what check rewrites is used for this write and does not show up in the
// caller's copy. The lock of the month is tested first, so a locked month is refused before any
// other fault of the entry.
TResult save(TAdvanceEntry e, QString *savedIlno)
{
    // A month that is none is refused by the check in its order; it is never locked or
    // written under.
    if (const QString key = TypedPeriod::keyOf(e.year, e.month); !key.isEmpty() && !Banner::monthOpen(key))
        return TResult::refused(Banner::msgLocked());
    if (TResult r = check(e); !r.done())
        return r;
    // The serial is taken by a function that receives the transaction, so number and row belong to
    // the same write. The functions passed here refer to the local e and are valid only until save
    // returns. A row paid after check looked at it no longer meets the UPDATE's condition on
    // in_jist and stays unchanged. The user goes into in_insb on insert and into in_mosb on
    // update.
    return BannerPayment::writeRow({e.mode, e.prno, e.ilno, [&](TWriteTx &tx) { return Banner::nextAdvanceNo(tx, e.prno); },
                                    QStringLiteral("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_jidt, in_indt, in_sura, "
                                                   "in_dnga, in_wjmt, in_wjvt, in_jist, in_sett, in_bknm, in_bkno, in_bklm, in_seqn, in_insb) VALUES "
                                                   "(:p_in_prno, :p_in_ilno, :p_in_yymm, :p_in_kubn, :p_in_mscd, :p_in_desc, :p_in_jidt, :p_in_indt, "
                                                   ":p_in_sura, :p_in_dnga, :p_in_wjmt, :p_in_wjvt, :p_in_jist, :p_in_sett, :p_in_bknm, :p_in_bkno, "
                                                   ":p_in_bklm, '01', :p_sabn)"),
                                    QStringLiteral("UPDATE me550t SET in_yymm = :p_in_yymm, in_kubn = :p_in_kubn, in_mscd = :p_in_mscd, "
                                                   "in_desc = :p_in_desc, in_jidt = :p_in_jidt, in_indt = :p_in_indt, in_sett = :p_in_sett, "
                                                   "in_sura = :p_in_sura, in_dnga = :p_in_dnga, in_wjmt = :p_in_wjmt, in_wjvt = :p_in_wjvt, "
                                                   "in_jist = :p_in_jist, in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, in_bklm = :p_in_bklm, "
                                                   "in_seqn = '01', in_mosb = :p_sabn WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno "
                                                   "AND COALESCE(in_jist, '') = ''"),
                                    [&](const QString &ilno) { return rowBinds(e, ilno); }},
                                   savedIlno);
}

// The state of each row is asked through the function passed in, which fixes the project. The
// DELETE repeats the unpaid condition, so a row paid in between is not deleted.
TResult remove(const QString &prno, const QString &entryYymm, const QList<TTickedRow> &ticked, const Banner::TAsk &ask)
{
    return BannerPayment::removeTicked(
        prno, entryYymm, ticked, [&](const QString &ilno) { return requestState(prno, ilno, QStringLiteral("삭제")); },
        QStringLiteral("DELETE FROM me550t WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno AND COALESCE(in_jist, '') = ''"), ask);
}

// The cheap tests on the arguments come before those that read the database, and the question to
// the user comes last, when nothing but the write is left.
TResult stamp(const QString &prno, bool ok, bool cancel, bool listOpen, const QStringList &ticked, const Banner::TAsk &ask)
{
    if (!ok && !cancel)
        return TResult::refused(QStringLiteral("처리하고자 하는것에 Check해 주세요."));
    // A project number has nine characters; a shorter one is reported as incomplete instead of as
    // unknown.
    if (prno.size() != 9)
        return TResult::refused(QStringLiteral("Project No가 부족합니다."));
    if (!TOnline::Get_prno_stat(prno))
        return TResult::refused(Banner::msgNoProject());
    if (TResult r = BannerPayment::stampPreamble({ok, cancel, {}, prno, listOpen, QStringLiteral("ON267F")}); !r.done())
        return r;
    if (ticked.isEmpty())
        return TResult::refused(QStringLiteral("처리 할 Data를 Check 해 주세요"));
    if (!ask(QStringLiteral("Check된 데이터 %1건을 처리 하시겠습니까 ?").arg(ticked.size())))
        return TResult::declined();
    // Unlike the update and the delete, this statement has no condition on in_jist: cancelling has
    // to reach rows that are already paid.
    return BannerPayment::stampRows(
        QStringLiteral("UPDATE me550t SET in_jist = :p_flag WHERE in_prno = :p_in_prno AND in_ilno = :p_in_ilno"), ok, prno,
        BannerPayment::serialRows(ticked));
}

// Returns the text and appends the values for its placeholders to binds, so both must be used
// together. The caller provides binds; it may not be null.
QString advancesSql(const TAdvanceFilter &f, TBinds *binds)
{
    // The item names come from a table that need not exist in the database. Without it a typed
    // NULL takes its place, so HMNM is still a column of the result and the rest of the query
    // stays the same.
    const QString item = Db::tableExists(QStringLiteral("TR010T"))
                             ? QStringLiteral("(SELECT FIRST 1 i.cd_des2 FROM tr010t i WHERE i.cd_iden = '3' AND i.cd_code = a.in_hmcd)")
                             : QStringLiteral("CAST(NULL AS VARCHAR(100))");
    // HAP adds two amounts that may be NULL; without COALESCE one NULL would empty the sum, while
    // 100000 and NULL now give 100000. JIST shows 'OK' for '*', 'NO' for NULL or empty, and
    // nothing for other values. The LEFT JOIN keeps rows whose client code was cleared by check.
    QString sql =
        QStringLiteral("SELECT a.in_ilno AS ILNO, SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, "
                       "a.in_kubn AS KUBN, ") + Banner::kindNameSql(QStringLiteral("a.in_kubn")) + QStringLiteral(" AS KUBN_NM, "
                       "a.in_hmcd AS HMCD, ") +
        item +
        QStringLiteral(" AS HMNM, a.in_mscd AS MSCD, cl.ad_clnm AS MSNM, CAST(a.in_desc AS VARCHAR(200)) AS IN_DESC, a.in_sgdt AS SGDT, "
                       "a.in_jidt AS JIDT, a.in_indt AS INDT, a.in_sggt AS SGGT, a.in_vtsa AS VTSA, a.in_sgku AS SGKU, a.in_sgul AS SGUL, "
                       "a.in_sura AS SURA, a.in_dnga AS DNGA, COALESCE(a.in_wjmt, 0) AS WJMT, COALESCE(a.in_wjvt, 0) AS WJVT, "
                       "CAST(COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0) AS BIGINT) AS HAP, a.in_seqn AS SEQN, "
                       "TRIM(CASE WHEN a.in_jist = '*' THEN 'OK' WHEN a.in_jist IS NULL OR a.in_jist = '' THEN 'NO' ELSE '' END) AS JIST, "
                       "CAST(CASE a.in_sett WHEN '1' THEN '현금' WHEN '2' THEN '카드' ELSE '  ' END AS VARCHAR(4)) AS SETT, "
                       "a.in_bknm AS BKNM, a.in_bkno AS BKNO, a.in_bklm AS BKLM "
                       "FROM me550t a LEFT JOIN client cl ON cl.ad_clcd = a.in_mscd WHERE a.in_prno = :p_in_prno");
    binds->push_back({":p_in_prno", f.prno});
    sql += BannerPayment::listFilter({f.year, f.month, f.kubn, f.jidt.trimmed(), f.frno, f.tono}, QStringLiteral("a"),
                                     QStringLiteral("in_jidt"), binds);
    // NULL and an empty string both count as unpaid, the same test as in the UPDATE and the
    // DELETE.
    if (!f.includePaid)
        sql += QStringLiteral(" AND COALESCE(a.in_jist, '') = ''");
    return sql + QStringLiteral(" ORDER BY a.in_ilno DESC");
}

// Passes the builder itself, not its text; listQuery calls for the SQL and the binds of this
// filter.
QSqlQuery advances(const TAdvanceFilter &f) { return BannerPayment::listQuery(f, advancesSql); }

// Pairs a column alias from advancesSql with its caption, so renaming an alias there means
// changing it here. HMCD and HMNM are selected but have no entry.
const QList<TListField> &advanceFields()
{
    static const QList<TListField> f = {
        {"ILNO", "ILNO"},     {"YYMM", "적용년월"}, {"KUBN", "KUBN"},     {"KUBN_NM", "선급구분"}, {"MSCD", "MSCD"},
        {"MSNM", "거래처명"}, {"IN_DESC", "내용"},  {"SGDT", "SGDT"},     {"JIDT", "지급일"},      {"INDT", "입력일"},
        {"SGGT", "SGGT"},     {"VTSA", "VTSA"},     {"SGKU", "SGKU"},     {"SGUL", "SGUL"},        {"SURA", "SURA"},
        {"DNGA", "DNGA"},     {"WJMT", "선급금액"}, {"WJVT", "선부가세"}, {"HAP", "합계"},         {"SEQN", "SEQN"},
        {"JIST", "지급"},     {"SETT", "결제"},     {"BKNM", "은행명"},   {"BKNO", "은행계좌"},    {"BKLM", "예금주"},
    };
    return f;
}

} // namespace BannerAdvance
