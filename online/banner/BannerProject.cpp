/*
 * Saves, closes, reopens and deletes the projects in me510t. Each operation first runs its
 * refusals, and closing and deleting then ask the user; only after that does a runWrite
 * transaction change the table. Conditions that may change in the meantime are tested again inside
 * the save and the delete, where a throw fails the whole run. A project number begins with its
 * year and month, so the month lock can be asked from the number alone as well as from the entry
 * fields.
 */
#include "online/banner/BannerProject.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"

using Banner::TResult;

namespace BannerProject {

// Either condition is enough, and both comparisons are case-sensitive.
bool mayClose()
{
    const TPublicVar &pv = PublicVar();
    return pv.SessionLevel == QLatin1String("A") || pv.SessionOnm == QLatin1String("onm");
}

namespace {

// Works on the caller's copy, because readDate receives a pointer to the date and the write stores
// what it leaves there. The tests stop at the first refusal, whose second argument names the field
// concerned.
TResult check(TProjectEntry &e)
{
    // A month outside 01-12 or a year not of four digits is no project month.
    if (!TypedPeriod::read(e.year, e.month))
        return TResult::refused(QStringLiteral("년 또는 월이 부족 합니다. "), QStringLiteral("ac_year"));
    // Only a change needs a chosen row: a new project has no number yet, and its serial is drawn
    // during the write.
    if (e.mode == Banner::kModeUpdate) {
        if (e.serial.isEmpty() || e.chosenPrno.isEmpty())
            return TResult::refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        if (!TOnline::Get_prno_Magm_stat(e.chosenPrno))
            return TResult::refused(Banner::msgClosed());
    }
    if (e.clcd.isEmpty())
        return TResult::refused(QStringLiteral("광고주 코드가 없습니다. "), QStringLiteral("ac_clcd"));
    if (!TPublicFUNC::Get_clcd_stat(e.clcd))
        return TResult::refused(QStringLiteral("광고주 코드가 DataBase에 없습니다"), QStringLiteral("ac_clcd"));
    if (e.brcd.isEmpty())
        return TResult::refused(QStringLiteral("브랜드코드가 없습니다. "), QStringLiteral("ac_brcd"));
    // The team code is filled from the person in charge, as the message says, so the refusal
    // points to ac_aenm and not to a team field.
    if (e.aetm.isEmpty())
        return TResult::refused(QStringLiteral("팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), QStringLiteral("ac_aenm"));
    if (e.aebn.isEmpty())
        return TResult::refused(QStringLiteral("본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), QStringLiteral("ac_bncd"));
    if (!TPublicFUNC::Get_date(e.indt) || !Banner::readDate(&e.indt))
        return TResult::refused(QStringLiteral("생성일자가 정확하지 않습니다"), QStringLiteral("ac_indt"));
    return {};
}

} // namespace

TResult save(const TProjectEntry &entry, QString *savedPrno)
{
    // The entry is const, while reading the month and the date may rewrite them, so everything
    // below uses this copy.
    TProjectEntry e = entry;
    // The month is read before its lock is asked: boxes that hold no month are refused as
    // such, and no project number is made of texts.
    if (!Banner::readMonth(&e.year, &e.month))
        return TResult::refused(QStringLiteral("년 또는 월이 부족 합니다. "), QStringLiteral("ac_year"));
    // The lock of the month in the fields, and on a change also the project's own month:
    // retyping the fields must not open a way into a locked month.
    // The month read as a number ("3" is "03") numbers the project and decides its lock.
    const QString yymm = TypedPeriod::keyOf(e.year.trimmed(), e.month.trimmed());
    // Changing project 202603001 with 2026-04 in the fields asks for both 202604 and 202603, and
    // either lock refuses the save. A chosen number of another length skips the second question;
    // an empty one is refused in check.
    if (!Banner::monthOpen(yymm) ||
        (e.mode == Banner::kModeUpdate && e.chosenPrno.size() == 9 && !Banner::monthOpen(e.chosenPrno.left(6))))
        return TResult::refused(Banner::msgLocked());
    if (TResult r = check(e); !r.done())
        return r;
    // Set inside the lambda and read after it, so a new project's number can be handed back.
    QString prno;
    const QString sabn = PublicVar().SessionSabn;
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (e.mode == Banner::kModeInsert) {
            // Drawn in the same transaction as the insert that uses it, from the month whose lock
            // was tested above.
            prno = Banner::nextProjectNo(tx, yymm);
            // The last column, in_magm, holds the closing date; a new project starts with it
            // empty.
            tx.exec(QStringLiteral("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aebn, in_aetm, in_aesb, in_indt, "
                                   "in_insb, in_magm) VALUES (:p_in_prno, :p_in_clcd, :p_in_brcd, :p_in_desc, :p_in_aebn, "
                                   ":p_in_aetm, :p_in_aesb, :p_in_indt, :p_in_insb, '')"),
                    {{":p_in_prno", prno}, {":p_in_clcd", Banner::textValue(e.clcd)}, {":p_in_brcd", Banner::textValue(e.brcd)}, {":p_in_desc", Banner::textValue(e.desc)},
                     {":p_in_aebn", Banner::textValue(e.aebn)}, {":p_in_aetm", Banner::textValue(e.aetm)}, {":p_in_aesb", Banner::textValue(e.aesb)}, {":p_in_indt", Banner::textValue(e.indt)},
                     {":p_in_insb", Banner::textValue(e.insb)}});
            return;
        }
        // A change keeps the project's number: the UPDATE does not set in_prno, so another year or
        // month in the fields does not move the project to that month.
        prno = e.chosenPrno;
        // check has already asked this, but the project may have been closed before the
        // transaction began.
        if (!Banner::projectOpen(tx, prno))
            throw TDbError(Banner::msgClosed());
        // The creator in in_insb is left alone; in_mosb takes the session's user as the one who
        // made the change.
        const int n = tx.execCount(QStringLiteral("UPDATE me510t SET in_clcd = :p_in_clcd, in_brcd = :p_in_brcd, in_desc = :p_in_desc, "
                                                  "in_aebn = :p_in_aebn, in_aetm = :p_in_aetm, in_aesb = :p_in_aesb, "
                                                  "in_indt = :p_in_indt, in_mosb = :p_in_mosb WHERE in_prno = :p_in_prno"),
                                   {{":p_in_clcd", Banner::textValue(e.clcd)}, {":p_in_brcd", Banner::textValue(e.brcd)}, {":p_in_desc", Banner::textValue(e.desc)},
                                    {":p_in_aebn", Banner::textValue(e.aebn)}, {":p_in_aetm", Banner::textValue(e.aetm)}, {":p_in_aesb", Banner::textValue(e.aesb)},
                                    {":p_in_indt", Banner::textValue(e.indt)}, {":p_in_mosb", Banner::textValue(sabn)}, {":p_in_prno", prno}});
        // No row touched means the project is gone, so the save must fail instead of reporting
        // success.
        if (n == 0)
            throw TDbError(Banner::msgNoProject());
    });
    if (!ok)
        return TResult::failed();
    // Reached only after a successful write; a caller that does not need the number may pass null.
    if (savedPrno)
        *savedPrno = prno;
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// The date alone chooses the direction: a filled one closes the project, an empty one lifts the
// closing. Both use the same UPDATE and the same success message, so only the question tells the
// user which of the two will happen.
TResult close(const Banner::TPrnoParts &p, const QString &typedClosingDate, const Banner::TAsk &ask)
{
    QString closingDate = typedClosingDate;
    if (!mayClose())
        return TResult::refused(QStringLiteral("마감처리 권한이 없습니다."));
    // Without a chosen project the closing would address no row at all.
    if (p.year.isEmpty() || p.month.isEmpty() || p.serial.isEmpty())
        return TResult::refused(QStringLiteral("Project No가 부족합니다."));
    // Used in the question only, for example "2026-03-001"; the UPDATE takes the number from
    // p.prno().
    const QString shown = p.year + QLatin1Char('-') + p.month + QLatin1Char('-') + p.serial;
    QString question;
    if (!closingDate.isEmpty()) {
        // Get_date judges the text first, then readDate works on the local copy, which is the
        // value stored in in_magm. A refused date stops here, before the question is asked.
        if (!TPublicFUNC::Get_date(closingDate) || !Banner::readDate(&closingDate))
            return TResult::refused(QStringLiteral("마감 날짜가 부족 합니다.!"), QStringLiteral("ac_mgdt"));
        question = QStringLiteral("[") + shown + QStringLiteral("] 해당 프로젝트를 마감처리 하시겠습니까 ?");
    } else {
        question = QStringLiteral("[") + shown + QStringLiteral("] 해당 프로젝트를 마감 해제 처리 하시겠습니까 ?");
    }
    if (!ask(question))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        const int n = tx.execCount(QStringLiteral("UPDATE me510t SET in_magm = :p_in_magm WHERE in_prno = :p_in_prno"),
                                   {{":p_in_magm", Banner::textValue(closingDate)}, {":p_in_prno", p.prno()}});
        // A project deleted while the question was open gives 0 rows, and the throw turns that
        // into a failure.
        if (n == 0)
            throw TDbError(Banner::msgNoProject());
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Names the first kind of content found under a project, or returns an empty string when there is
// none. The table order is the order of precedence: a project with both 청구 and 가지급 rows answers
// "청구".
QString contentKind(const QString &prno)
{
    // me530t holds two kinds, told apart by in_dtno: "00" is 청구, any other number is 정산. A new
    // table with rows under a project needs a line here, or deleteRefusal will not see its rows.
    static const std::pair<const char16_t *, const char *> kinds[] = {
        {u"청구", "SELECT 1 FROM me530t WHERE in_prno = :p_in_prno AND in_dtno = '00'"},
        {u"정산", "SELECT 1 FROM me530t WHERE in_prno = :p_in_prno AND in_dtno <> '00'"},
        {u"가지급", "SELECT 1 FROM me540t WHERE in_prno = :p_in_prno"},
        {u"선지급", "SELECT 1 FROM me550t WHERE in_prno = :p_in_prno"},
    };
    // Stops at the first hit, so later tables are not queried once one has rows.
    for (const auto &[kind, sql] : kinds)
        if (Db::exists(QString::fromLatin1(sql), {{":p_in_prno", prno}}))
            return QString::fromUtf16(kind);
    return {};
}

// Why a project may not be deleted (closed, or lines under it), empty when it may.
static QString deleteRefusal(const QString &prno)
{
    // The closing is asked first, so a closed project that also has content is refused as closed.
    if (!TOnline::Get_prno_Magm_stat(prno))
        return QStringLiteral("[") + Banner::shownPrno(prno) + QStringLiteral("] ") + Banner::msgClosed();
    const QString kind = contentKind(prno);
    if (!kind.isEmpty())
        return QStringLiteral("[") + Banner::shownPrno(prno) + QStringLiteral("] 해당 프로젝트 번호에 ") + kind +
               QStringLiteral("내용이 있습니다. 삭제 할 수 없습니다");
    return {};
}

// All projects pass their checks before the single question, and all deletes share one
// transaction, so the selection is deleted whole or not at all.
TResult remove(const QStringList &prnos, const QString &entryYymm, const Banner::TAsk &ask)
{
    if (prnos.isEmpty())
        return TResult::refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // An empty month in the entry area is no obstacle here; the loop below still tests the month
    // of each project.
    if (!entryYymm.isEmpty() && !Banner::monthOpen(entryYymm))
        return TResult::refused(Banner::msgLocked());
    // The first six characters are the month: "202603001" asks for the lock of "202603".
    for (const QString &prno : prnos) {
        // Each ticked project's own month as well: the fields may show another month.
        if (!Banner::monthOpen(prno.left(6)))
            return TResult::refused(Banner::msgLocked());
        if (const QString why = deleteRefusal(prno); !why.isEmpty())
            return TResult::refused(why);
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(prnos.size())))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &prno : prnos) {
            // Asked again through the delete's own transaction: a line saved since the question
            // would otherwise be left under a deleted project.
            if (const QString why = deleteRefusal(prno); !why.isEmpty())
                throw TRowMissing(why, true);
            // A project that is no longer there fails the run. The same happens if a number is
            // listed twice, since its second delete finds no row.
            tx.execExpect(QStringLiteral("DELETE FROM me510t WHERE in_prno = :p_in_prno"), {{":p_in_prno", prno}},
                          QStringLiteral("[") + Banner::shownPrno(prno) + QStringLiteral("] ") + Banner::msgNoProject());
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

} // namespace BannerProject
