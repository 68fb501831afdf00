/*
 * Lists banner projects by month and moves one of them to a later month by giving it a new number.
 * move() first runs its checks on the selection, the target month and the save right, then asks
 * the user, and only after a yes does it open the write transaction. Inside that transaction the
 * new number is drawn and then written over the old one in me510t, me530t, me540t and me550t, so
 * the four tables change together or not at all. The target key "yyyymm" drives the whole change:
 * it is compared with the old number, seeds the new one and becomes the month of the dependent
 * rows.
 */
#include "online/banner/BannerRenumber.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "online/banner/BannerPayment.h"
#include "core/report/TypedPeriod.h"

using Banner::TResult;

namespace BannerRenumber {

// The month is the first six characters of the number, so the bounds compare as text and need the
// full "yyyymm" form. A stored 202603001 is shown as 2026-03-001, while TKEY keeps the unformatted
// number for later lookups. The left joins keep a project in the list even when its person,
// department or team is not found.
QSqlQuery projects(const QString &fromYymm, const QString &toYymm)
{
    return Db::exec(QStringLiteral("SELECT SUBSTRING(p.in_prno FROM 1 FOR 4) || '-' || SUBSTRING(p.in_prno FROM 5 FOR 2) || '-' || "
                                   "SUBSTRING(p.in_prno FROM 7 FOR 3) AS PRNO, p.in_prno AS TKEY, CAST(p.in_desc AS VARCHAR(200)) AS NEYG, "
                                   "b.pe_bnnm AS BNNM, t.pe_tmnm AS TMNM, e.pe_name AS AENM FROM me510t p "
                                   "LEFT JOIN pe101t e ON e.pe_sabn = p.in_aesb LEFT JOIN pe200t b ON b.pe_bncd = p.in_aebn "
                                   "LEFT JOIN pe201t t ON t.pe_bncd = p.in_aebn AND t.pe_tmcd = p.in_aetm "
                                   "WHERE SUBSTRING(p.in_prno FROM 1 FOR 6) BETWEEN :p_from AND :p_to ORDER BY p.in_prno"),
                    {{":p_from", fromYymm}, {":p_to", toYymm}});
}

TResult move(const TMove &m, const Banner::TAsk &ask, QString *newPrno)
{
    if (m.shown.isEmpty())
        return TResult::refused(QStringLiteral("Project No가 없습니다. \r\r왼편 그리드에서 클릭 해 주세요"));
    // The lookup uses the stored number; the formatted one serves the messages alone.
    if (!TOnline::Get_prno_stat(m.prno))
        return TResult::refused(QStringLiteral("Project No [") + m.shown + QStringLiteral("] 가 DataBase에 없습니다."));
    // The target month is read as numbers: "3" is March and numbers the project 202603nnn;
    // a year or month that is none is refused before anything is renumbered.
    const std::optional<int> year = TypedPeriod::readYear(m.year);
    if (!year)
        return TResult::refused(QStringLiteral("변경 할 년도를 기록 해 주세요"), QStringLiteral("ac_moyy"));
    const std::optional<int> month = TypedPeriod::readMonth(m.month);
    if (!month)
        return TResult::refused(QStringLiteral("변경 할 월을 기록 해 주세요"), QStringLiteral("ac_momm"));
    const TypedPeriod::TMonth targetMonth{*year, *month};
    // Year 2026 and month 3 give "202603". The zero-padded month is what lets the text comparison
    // below order months correctly: "202609" sorts before "202610".
    const QString target = TypedPeriod::key(targetMonth);
    // A project only moves to a later month; the months compare as text.
    if (!(m.prno.left(6) < target))
        return TResult::refused(QStringLiteral("현재 Project 년월보다 작거나 같을 수 없습니다."));
    // Renumbering rewrites four tables from a button outside the toolbar: the save right
    // on the screen is asked as the save button would.
    if (!Banner::maySave(QStringLiteral("ON2917F")))
        return TResult::refused(BannerPayment::msgNoRight());
    if (!ask(QStringLiteral("Project No [") + m.shown + QStringLiteral("] 를(을) \r\r[") + target.left(4) + QStringLiteral("년 ") + target.mid(4) +
             QStringLiteral("월] 로  변경 하시겠습니까 ?")))
        return TResult::declined();
    // Billing rows get the last day of the target month as their in_cgdt, so a move to March 2026
    // writes the date of 31 March. It is worked out once, before the transaction starts.
    const QString lastDay = TPublicFUNC::Get_Last_Date(TypedPeriod::firstDay(targetMonth));
    const QString sabn = PublicVar().SessionSabn;
    QString prno;
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            try {
                // The number is drawn inside the same transaction that uses it, so a failed update
                // does not leave a number taken without its project.
                prno = Banner::nextProjectNo(tx, target);
                // The me510t statement has no month placeholder, so the month gets its own list
                // below. Each list carries just the names its statement uses.
                const TBinds b = {{":p_new", prno}, {":p_old", m.prno}, {":p_sabn", sabn}};
                const TBinds month = {{":p_new", prno}, {":p_old", m.prno}, {":p_sabn", sabn}, {":p_in_yymm", target}};
                TBinds billing = month;
                billing.push_back({":p_in_cgdt", lastDay});
                // The project row goes first and must exist: this call carries a message for the
                // case that it is gone. The three dependent updates pass no such message, as a
                // project may have no rows there.
                tx.execExpect(QStringLiteral("UPDATE me510t SET in_prno = :p_new, in_mosb = :p_sabn WHERE in_prno = :p_old"), b,
                              QStringLiteral("변경 할 프로젝트가 없습니다. 다시 조회 후 처리 하세요"));
                tx.exec(QStringLiteral("UPDATE me530t SET in_prno = :p_new, in_yymm = :p_in_yymm, in_cgdt = :p_in_cgdt, in_mosb = :p_sabn "
                                       "WHERE in_prno = :p_old"),
                        billing);
                tx.exec(QStringLiteral("UPDATE me540t SET in_prno = :p_new, in_yymm = :p_in_yymm, in_mosb2 = :p_sabn WHERE in_prno = :p_old"),
                        month);
                tx.exec(QStringLiteral("UPDATE me550t SET in_prno = :p_new, in_yymm = :p_in_yymm, in_mosb = :p_sabn WHERE in_prno = :p_old"),
                        month);
            } catch (const TDbError &e) {
                // runWrite hands back only a bool, so the message is copied out here for the
                // dialog below. The rethrow is needed: without it the lambda would end normally
                // and the failed change would count as done.
                error = e.message;
                throw;
            }
        },
        false);
    if (!ok) {
        TfrmRs::Error(QStringLiteral("변경실패.\r\r") + error);
        return TResult::failed();
    }
    TfrmRs::DevMsg(QStringLiteral("변경 되었습니다."), QStringLiteral("안내메시지"));
    // The caller may pass null when it does not need the number. It is set on success alone, so
    // after a refusal or failure the caller's string is unchanged.
    if (newPrno)
        *newPrno = prno;
    return {};
}

} // namespace BannerRenumber
