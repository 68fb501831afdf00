/*
 * Holds the rules and SQL for projects in me651t, their payment lines in me652t and their billing
 * lines in me653t, joined by month and serial number. A write checks its entry first and returns a
 * refusal, often with the box to focus, before runWrite opens the transaction. Inside it new
 * numbers are taken, and many updates and deletes repeat their condition in the WHERE, so a row
 * changed since the check matches nothing and a TDbError is thrown. The month lock, a project's
 * in_jsdt, a line's in_jist and a billing's in_ipdt are the states that hold rows back.
 */
#include "online/viral/ViralRecords.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QLocale>

namespace Viral {

// The column is spliced into the SQL as text, so it has to be a name written in the code and not
// user input. FIRST 1 keeps the subselect to one value when me501t holds a code twice; two rows
// would make the whole query fail.
QString kindName(const QString &column)
{
    return QStringLiteral("(SELECT FIRST 1 k.in_cdnm FROM me501t k WHERE k.in_kubn = '6' AND k.in_code = ") + column +
           QLatin1Char(')');
}
// There is no FIRST 1 here, so the subselect relies on a code occurring once under in_kubn '1'. An
// unknown code yields a null name and the row of the outer query stays.
QString areaName(const QString &column)
{
    return QStringLiteral("(SELECT r.in_cdnm FROM me505t r WHERE r.in_kubn = '1' AND r.in_code = ") + column + QLatin1Char(')');
}

namespace {

QVariant txt(const QString &s) { return Banner::textValue(s); }
TResult refused(const QString &m, const QString &focus = {}) { return TResult::refused(m, focus); }
// The placeholder names are fixed: a statement that uses keyBinds or withKey must spell its key as
// :p_in_yymm and :p_in_ilno.
TBinds keyBinds(const TKey &k) { return {{":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}}; }
// The list comes in by value, so a caller can extend a const list of values for one statement and
// leave the original as it was. It must not hold the two key names yet, because they are appended
// without a check.
TBinds withKey(const TKey &k, TBinds b)
{
    b.push_back({":p_in_yymm", k.yymm});
    b.push_back({":p_in_ilno", k.ilno});
    return b;
}
QString sabn() { return PublicVar().SessionSabn; }
// The machine's date, used as the default for a line's start date and a billing date. The in_indt
// stamp uses sessionDate instead, which follows the login.
QString todayText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// Cuts an item text down to the one-character code it starts with, so an item beginning with "6"
// gives "6". A blank item gives an empty string.
QString kindCode(const QString &item) { return item.trimmed().left(1); }

// Names of the viral kind (me501t kind '6', which has no key: the first row names a code)
// and of an area (me505t kind '1').
// The checks both line kinds share: a chosen project that is open.
TResult projectChosen(const TKey &p, const QString &action, const QString &where)
{
    // The key is tested for completeness before closed() is asked, so the closing state is looked
    // up for a whole key. Six characters are year and month together: "202405" passes, "2024" with
    // an empty month box does not. The where text tells the user which grid to choose from.
    if (p.yymm.size() != 6)
        return refused(action + QStringLiteral(" 처리 할 프로젝트 년월이  부족합니다. ") + where + QStringLiteral(" 선택 후 처리 하세요"));
    if (p.ilno.isEmpty())
        return refused(action + QStringLiteral("처리 할 일련번호가 부족합니다. ") + where + QStringLiteral(" 선택 후 처리 하세요"));
    if (closed(p))
        return refused(msgClosed());
    return {};
}

double storedSum(const QString &sql, const TKey &p) { return Db::scalar(sql, keyBinds(p)).toDouble(); }

// " AND p.<column> = :p_<column>" with its value, when a filter is filled.
void filterBy(QString &sql, TBinds &b, const QString &column, const QString &value)
{
    // An empty filter leaves both the text and the binds alone, which keeps placeholders and
    // values in step. A filled one needs a query that already has its WHERE and calls the project
    // table p. The column name goes into the text, while the value is bound.
    if (value.isEmpty())
        return;
    sql += QStringLiteral(" AND p.") + column + QStringLiteral(" = :p_") + column;
    b.push_back({QStringLiteral(":p_") + column, value});
}

// A line that no longer exists gives null, which is not "*", so it counts as unpaid here. The
// write that follows then finds no row and throws.
bool linePaid(const TKey &p, const QString &lino)
{
    return Db::scalar(QStringLiteral("SELECT in_jist FROM me652t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                      withKey(p, {{":p_in_lino", lino}}))
               .toString() == QLatin1String("*");
}

} // namespace

QString msgLocked() { return QStringLiteral("온라인 바이럴 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"); }
QString msgClosed() { return QStringLiteral("해당 Project 번호가 마감 되었습니다. 처리 할 수 없습니다."); }
QString sessionDate()
{
    // Ten characters are the length of a yyyy-MM-dd date, so a time after it is cut off. A session
    // without a login date falls back to today.
    const QString d = PublicVar().SessionLoginDate.left(10);
    return d.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) : d;
}

// True means the month may be written; the callers refuse with msgLocked on false.
bool monthOpen(const QString &yymm) { return TPublicFUNC::Get_DB_Lock(kLockKind, yymm); }
// The sense is the reverse of monthOpen: true means the project is closed and must not be changed.
// Keep this in mind when both are tested side by side.
bool closed(const TKey &p) { return TOnline::Get_B_prno_Magm_stat(p.yymm, p.ilno); }

QString nextProjectNo(TWriteTx &tx, const QString &yymm)
{
    // The cast makes MAX compare numbers. As text "999" ranks above "1000", and the number after
    // 999 would be handed out again and again. It takes the transaction so that the number is read
    // where the row is inserted.
    const QVariant top =
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me651t WHERE in_yymm = :p_in_yymm"), {{":p_in_yymm", yymm}});
    // Projects have room for a fourth digit: from 1000 on the number is written unpadded.
    const qint64 next = (top.isNull() ? 0 : top.toLongLong()) + 1;
    // With a highest number of 41 the next is 42 and a width of three is asked for; with 999 it is
    // 1000 and the width is four. A month without projects has a null top and starts from 1.
    return next > 999 ? Banner::serialAfter(top, 4) : Banner::serialAfter(top, 3);
}

QString nextPaymentLineNo(TWriteTx &tx, const TKey &p)
{
    // Numbering runs per project and goes on from the highest line present. Deleting a line in the
    // middle leaves a gap, while deleting the last one lets its number be given again.
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_lino AS INTEGER)) FROM me652t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                  keyBinds(p)),
        3);
}

QString nextBillingLineNo(TWriteTx &tx, const TKey &p)
{
    // Counted over me653t alone, so a billing line and a payment line of one project may bear the
    // same number without belonging together.
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_lino AS INTEGER)) FROM me653t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                  keyBinds(p)),
        3);
}

// One tenth of the amount, rounded down: 10,000 gives 1,000. The product goes through TMoney
// because 0.1 has no exact binary form, and a plain floor could fall one unit short.
double vat(double amount) { return amount == 0 ? 0 : TMoney::multiply(amount, 0.1, TRound::Floor); }

// 10,000 with a tax of 1,000 gives 11,000, and 10,000 without tax stays 10,000. A tax without an
// amount is ignored, so 0 and 500 give 0.
double total(double amount, double v) { return amount != 0 && v != 0 ? TMoney::roundCents(amount + v) : amount; }

// The margin of e over d: 100 and 70 give 30, e alone gives 100, d alone gives -70. When both are
// 0 there is nothing to work from and the current value is returned, so a margin already entered
// is not wiped.
double margin(double e, double d, double current)
{
    if (e != 0 && d != 0)
        return TMoney::roundCents(e - d);
    if (e != 0)
        return e;
    if (d != 0)
        return -d;
    return current;
}

QString shown(double amount) { return TGridFormat::formatNumber(amount, QStringLiteral("###,###")); }

TResult sumLimit(double projectAmount, double storedSumValue, double oldAmount, double newAmount)
{
    // The stored sum already contains the line being changed, so its old amount is taken out
    // before the new one goes in. With 900 stored, an old amount of 300 and a new one of 500 the
    // sum is 1,100, which a project amount of 1,000 refuses. A new amount of 400 gives exactly
    // 1,000 and passes. For a new line the old amount is 0.
    const double c = TMoney::roundCents(newAmount + (storedSumValue - oldAmount));
    if (projectAmount < c)
        return refused(QStringLiteral("해당 프로젝트 번호의 원견적금액(") + shown(projectAmount) + QStringLiteral(")보다 \n\n") +
                       QStringLiteral("현재 입력하는 대행 견적합계금액(") + shown(c) + QStringLiteral(")이 더 큽니다. "));
    return {};
}

// Text that is not a ten-character valid date comes back empty and not unchanged, so a copied row
// never carries an unshifted or broken date.
QString shiftDate(const QString &text, int months)
{
    const QString t = text.trimmed();
    if (t.size() != 10)
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    // addMonths keeps the day where the target month has it and otherwise takes that month's last
    // day: 2024-01-31 moved by one month is 2024-02-29. The day is not restored by later moves.
    return d.isValid() ? d.addMonths(months).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

int monthsBetween(const QString &from, const QString &to)
{
    // From "202311" to "202402" this is 1 * 12 + (2 - 11) = 3. The result is negative when the
    // target lies earlier and 0 within one month, which copyProjects relies on to refuse both.
    return (to.left(4).toInt() - from.left(4).toInt()) * 12 + (to.mid(4, 2).toInt() - from.mid(4, 2).toInt());
}

QString periodValue(const QString &yymm)
{
    // Only the length is tested: six characters pass through as they are, and a missing or partial
    // month becomes the current one.
    return yymm.size() == 6 ? yymm : QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

// ---------------------------------------------------------------- projects

TResult checkProject(const TProjectEntry &e)
{
    if (e.yymm().isEmpty())
        return refused(QStringLiteral("년 또는 월이 부족 합니다. "), "ac_bmyy");
    if (e.mode == Banner::kModeUpdate) {
        if (e.ilno.isEmpty())
            return refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        // The row written is the loaded one: another month in the boxes would address another row.
        if (TResult r = Keyword::sameMonthCheck(e.loadedYymm, e.yymm()); !r.done())
            return r;
        // The closing state is asked for the month the project was loaded under. The month in the
        // boxes stands in only when no loaded month was kept, the same choice the UPDATE in
        // saveProject makes for its key.
        if (closed({e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm, e.ilno}))
            return refused(msgClosed());
    }
    if (e.clcd.isEmpty())
        return refused(QStringLiteral("광고주 코드가 없습니다. "), "ac_clcd");
    if (!TPublicFUNC::Get_clcd_stat(e.clcd))
        return refused(QStringLiteral("광고주 코드가 DataBase에 없습니다"), "ac_clcd");
    if (e.brcd.isEmpty())
        return refused(QStringLiteral("브랜드코드가 없습니다. "), "ac_brcd");
    // The code tested here is cut from the item text in the same way as in saveProject, so the
    // value checked is the value stored. If one side changes, the other has to follow.
    const QString kubn = kindCode(e.kubnText);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("6"), kubn))
        return refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), "ac_kubn");
    // The area is optional: an empty value passes, but a filled one has to exist.
    const QString ygyk = TOnline::Get_ON_ygyk_Value(e.ygykText);
    if (!ygyk.isEmpty() && !TOnline::Get_ON_ygyk_Exist(ygyk))
        return refused(QStringLiteral("영역코드 ") + ygyk + QStringLiteral("가 DataBase에 없습니다. "), "ac_ygyk");
    if (e.aetm.isEmpty())
        return refused(QStringLiteral("팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_aenm");
    if (e.aebn.isEmpty())
        return refused(QStringLiteral("본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_bncd");
    if (!TPublicFUNC::Get_date(e.sldt))
        return refused(QStringLiteral("영업일자가 정확하지 않습니다"), "ac_sldt");
    return {};
}

// Works on its own copy of the entry, so the month and date put into stored form do not show up in
// the caller's entry. The new or existing number is returned through savedIlno, which may be null
// and is left untouched unless the write succeeded.
TResult saveProject(const TProjectEntry &entry, QString *savedIlno)
{
    // The month read ("3" is "03") keys and locks the project; boxes that hold none give no
    // key and are refused by the check in its order, never locked or written under. The
    // sales date is written in its stored form.
    TProjectEntry e = entry;
    Banner::readMonth(&e.year, &e.month);
    Banner::readDate(&e.sldt);
    const bool update = e.mode == Banner::kModeUpdate;
    // The lock comes before the field checks, so in a locked month the user hears of the lock and
    // not of a missing code. An update tests the loaded month as well, since that is the month of
    // the row it will change.
    if ((!e.yymm().isEmpty() && !monthOpen(e.yymm())) || (update && !e.loadedYymm.isEmpty() && !monthOpen(e.loadedYymm)))
        return refused(msgLocked());
    if (TResult r = checkProject(e); !r.done())
        return r;
    // One list serves both statements. The INSERT puts :p_sabn into in_insb as the user who
    // created the row, the UPDATE puts it into in_mosb, so the creator is kept when somebody else
    // edits the project.
    const TBinds values = {{":p_in_kubn", txt(kindCode(e.kubnText))},
                           {":p_in_ygyk", txt(TOnline::Get_ON_ygyk_Value(e.ygykText))},
                           {":p_in_clcd", txt(e.clcd)},
                           {":p_in_brcd", txt(e.brcd)},
                           {":p_in_amnt", e.amnt},
                           {":p_in_vamt", e.vamt},
                           {":p_in_amtt", e.amtt},
                           {":p_in_aesb", txt(e.aesb)},
                           {":p_in_aetm", txt(e.aetm)},
                           {":p_in_aebn", txt(e.aebn)},
                           {":p_in_slsb", txt(e.slsb)},
                           {":p_in_sltm", txt(e.sltm)},
                           {":p_in_slbn", txt(e.slbn)},
                           {":p_in_sldt", txt(e.sldt)},
                           {":p_in_desc", txt(e.desc)},
                           {":p_in_bigo", txt(e.bigo)},
                           {":p_in_indt", sessionDate()},
                           {":p_sabn", txt(sabn())}};
    // Declared outside the lambda and captured by reference, because an insert learns its number
    // only inside the transaction.
    QString ilno = e.ilno;
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (!update) {
            ilno = nextProjectNo(tx, e.yymm());
            // in_jsdt is written empty, and empty is the open state tested by the UPDATE below and
            // by the DELETE in removeProjects. closeProject is the function here that fills it.
            tx.exec(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_cgcd, in_amnt, "
                                   "in_vamt, in_amtt, in_aesb, in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_sldt, in_stdt, "
                                   "in_jsdt, in_desc, in_bigo, in_indt, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_kubn, "
                                   ":p_in_ygyk, :p_in_clcd, :p_in_brcd, '', :p_in_amnt, :p_in_vamt, :p_in_amtt, :p_in_aesb, "
                                   ":p_in_aetm, :p_in_aebn, :p_in_slsb, :p_in_sltm, :p_in_slbn, :p_in_sldt, '', '', :p_in_desc, "
                                   ":p_in_bigo, :p_in_indt, :p_sabn)"),
                    withKey({e.yymm(), ilno}, values));
            return;
        }
        // The loaded project by its own key, still open; its start and close dates stay.
        const int n = tx.execCount(
            QStringLiteral("UPDATE me651t SET in_kubn = :p_in_kubn, in_ygyk = :p_in_ygyk, in_clcd = :p_in_clcd, "
                           "in_brcd = :p_in_brcd, in_cgcd = '', in_amnt = :p_in_amnt, in_vamt = :p_in_vamt, in_amtt = :p_in_amtt, "
                           "in_aesb = :p_in_aesb, in_aetm = :p_in_aetm, in_aebn = :p_in_aebn, in_slsb = :p_in_slsb, "
                           "in_sltm = :p_in_sltm, in_slbn = :p_in_slbn, in_sldt = :p_in_sldt, in_desc = :p_in_desc, "
                           "in_bigo = :p_in_bigo, in_indt = :p_in_indt, in_mosb = :p_sabn WHERE in_yymm = :p_in_yymm "
                           "AND in_ilno = :p_in_ilno AND COALESCE(in_jsdt, '') = ''"),
            withKey({e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm, e.ilno}, values));
        // The condition on in_jsdt catches a project closed after checkProject looked at it. No
        // matching row can mean closed or deleted, which the count cannot tell apart, so the
        // message names both.
        if (n == 0)
            throw TDbError(QStringLiteral("수정 할 프로젝트가 없거나 마감 되었습니다."));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    if (savedIlno)
        *savedIlno = ilno;
    return {};
}

TResult checkDeletable(const TKey &p)
{
    if (closed(p))
        return refused(QStringLiteral("마감된 Project 번호가 있습니다. 삭제 할 수 없습니다."));
    QSqlQuery q = Db::exec(QStringLiteral("SELECT FIRST 1 kind FROM (SELECT in_lino AS lino, 1 AS kind FROM me652t WHERE "
                                          "in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno UNION ALL SELECT in_lino, 2 FROM me653t "
                                          "WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno) ORDER BY lino, kind"),
                           keyBinds(p));
    if (Db::next(q)) {
        const QString kind = q.value(0).toInt() == 1 ? QStringLiteral("세부항목") : QStringLiteral("청구관리");
        return refused(QLatin1Char('[') + p.yymm + QLatin1Char(' ') + p.ilno + QStringLiteral("] 해당 프로젝트 번호의 \r\n") + kind +
                       QStringLiteral("에 데이터가 있습니다. 삭제 할 수 없습니다"));
    }
    return {};
}

// The list is handled as a whole: one locked month, one closed project or one project with lines
// refuses the entire deletion, and nothing has been written by then.
TResult removeProjects(const QList<TKey> &keys, const Banner::TAsk &ask)
{
    if (keys.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Each project by the month it is stored under, whatever the entry boxes show.
    for (const TKey &k : keys)
        if (!monthOpen(k.yymm))
            return refused(msgLocked());
    for (const TKey &k : keys)
        if (TResult r = checkDeletable(k); !r.done())
            return r;
    // Asked after the checks, so the user does not confirm a deletion that would be refused
    // anyway. Saying no gives declined(), which callers can tell from a refusal or a failed write.
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(keys.size())))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TKey &k : keys) {
            // A line or a close date added meanwhile still keeps the project.
            const int n = tx.execCount(
                QStringLiteral("DELETE FROM me651t p WHERE p.in_yymm = :p_in_yymm AND p.in_ilno = :p_in_ilno AND "
                               "COALESCE(p.in_jsdt, '') = '' AND NOT EXISTS (SELECT 1 FROM me652t l WHERE l.in_yymm = p.in_yymm "
                               "AND l.in_ilno = p.in_ilno) AND NOT EXISTS (SELECT 1 FROM me653t b WHERE b.in_yymm = p.in_yymm "
                               "AND b.in_ilno = p.in_ilno)"),
                keyBinds(k));
            // The check ran before the question, and the user may have left that question open for
            // a while. The throw ends the loop at the first project that gained a line or a close
            // date in between, and its key goes into the message.
            if (n == 0)
                throw TDbError(QStringLiteral("삭제 할 수 없는 프로젝트입니다. [") + k.yymm + QLatin1Char(' ') + k.ilno + QLatin1Char(']'));
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

bool mayClose()
{
    // Either condition is enough: level "A", or a SessionOnm of "onm" at whatever level.
    const TPublicVar &v = PublicVar();
    return v.SessionLevel == QLatin1String("A") || v.SessionOnm == QLatin1String("onm");
}

// Closes and reopens with the same statement, depending on the date: a valid one closes the
// project, a blank one clears in_jsdt and so opens it again. It does not ask closed(), because a
// closed project must be reachable here for its date to be changed or removed.
TResult closeProject(const TKey &p, const QString &jsdtText, const Banner::TAsk &ask)
{
    if (!mayClose())
        return refused(QStringLiteral("마감처리 권한이 없습니다. 관리자 또는 온라인 관리자만 처리 할 수 있습니다."));
    const QString label = p.yymm.left(4) + QLatin1Char('-') + p.yymm.mid(4, 2) + QLatin1Char('-') + p.ilno;
    // A full label such as "2024-05-001" has 11 characters. Without a number it is "2024-05-" with
    // 8, and with nothing chosen just two hyphens, so ten or fewer means an incomplete key.
    if (label.size() <= 10)
        return refused(QStringLiteral("Project No가 부족 합니다.!"));
    QString jsdt = jsdtText.trimmed();
    QString question;
    if (!jsdt.isEmpty()) {
        // Get_date judges the text and readDate then rewrites jsdt into its stored form. The order
        // matters, as the value bound below is the rewritten one.
        if (!TPublicFUNC::Get_date(jsdt) || !Banner::readDate(&jsdt))
            return refused(QStringLiteral("마감 날짜가 부족 합니다.!"), "ac_jsdt");
        question = QLatin1Char('[') + label + QStringLiteral("] 해당 프로젝트를 마감처리 하시겠습니까 ?");
    } else {
        // A blank date is easily left by accident, so the question spells out that the project
        // will be reopened.
        question = QLatin1Char('[') + label + QStringLiteral("] 해당 프로젝트의 마감일에 값이 없으니\r\n마감 해제 처리 됩니다.\r\n") +
                   QStringLiteral("해당 프로젝트를 마감 해제 처리 하시겠습니까 ?");
    }
    if (!ask(question))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (tx.execCount(QStringLiteral("UPDATE me651t SET in_jsdt = :p_in_jsdt WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                         withKey(p, {{":p_in_jsdt", txt(jsdt)}})) == 0)
            throw TDbError(QStringLiteral("마감처리 할 프로젝트가 없습니다. [") + label + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Copies one project with its payment and billing lines into the target month and returns the new
// number. It neither opens a transaction nor checks rights, locks or the order of the months;
// copyProjects does that before calling it for each key.
QString copyProject(TWriteTx &tx, const TKey &from, const QString &target)
{
    // The distance is applied to the dates of the project and of its lines alike. From 202311 to
    // 202402 it is 3, so a sales date of 2023-11-30 becomes 2024-02-29 and the gaps between dates
    // stay about the same.
    const int n = monthsBetween(from.yymm, target);
    // The values are read by position, so a column added in the middle of this list moves the
    // indexes after it. The INSERT binds by name, and its column order is free.
    QSqlQuery src = tx.exec(QStringLiteral("SELECT in_kubn, in_ygyk, in_clcd, in_brcd, in_cgcd, in_amnt, in_vamt, in_amtt, in_aesb, "
                                           "in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_sldt, in_stdt, in_desc, in_bigo, in_indt "
                                           "FROM me651t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                            keyBinds(from));
    if (!Db::next(src))
        throw TDbError(QStringLiteral("복사이동 할 데이터가 없습니다. [") + from.tkey() + QLatin1Char(']'));
    // A null is handed on as an empty QVariant, so it stays null in the copy and does not turn
    // into 0 or an empty text.
    auto s = [&](int i) { return src.value(i).isNull() ? QVariant() : src.value(i); };
    // Taken inside the shared transaction: when two projects go to the same month, the second sees
    // the row inserted for the first and gets the number after it.
    const QString ilno = nextProjectNo(tx, target);
    const TKey to{target, ilno};
    // in_jsdt is not read from the source and is written empty, so the copy of a closed project
    // starts open.
    tx.exec(QStringLiteral("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_cgcd, in_amnt, in_vamt, "
                           "in_amtt, in_aesb, in_aetm, in_aebn, in_slsb, in_sltm, in_slbn, in_sldt, in_stdt, in_jsdt, in_desc, "
                           "in_bigo, in_indt, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_kubn, :p_in_ygyk, :p_in_clcd, "
                           ":p_in_brcd, :p_in_cgcd, :p_in_amnt, :p_in_vamt, :p_in_amtt, :p_in_aesb, :p_in_aetm, :p_in_aebn, "
                           ":p_in_slsb, :p_in_sltm, :p_in_slbn, :p_in_sldt, :p_in_stdt, '', :p_in_desc, :p_in_bigo, :p_in_indt, "
                           ":p_sabn)"),
            withKey(to, {{":p_in_kubn", s(0)},
                         {":p_in_ygyk", s(1)},
                         {":p_in_clcd", s(2)},
                         {":p_in_brcd", s(3)},
                         {":p_in_cgcd", s(4)},
                         {":p_in_amnt", s(5)},
                         {":p_in_vamt", s(6)},
                         {":p_in_amtt", s(7)},
                         {":p_in_aesb", s(8)},
                         {":p_in_aetm", s(9)},
                         {":p_in_aebn", s(10)},
                         {":p_in_slsb", s(11)},
                         {":p_in_sltm", s(12)},
                         {":p_in_slbn", s(13)},
                         {":p_in_sldt", shiftDate(src.value(14).toString(), n)},
                         {":p_in_stdt", shiftDate(src.value(15).toString(), n)},
                         {":p_in_desc", s(16)},
                         {":p_in_bigo", s(17)},
                         {":p_in_indt", s(18)},
                         {":p_sabn", txt(sabn())}}));

    const QString today = sessionDate();
    // in_jist is left out of this list on purpose of the INSERT below, which writes it empty: a
    // paid line is copied as an unpaid one. Line numbers are kept, which is possible because the
    // new project has no lines yet.
    QSqlQuery lines = tx.exec(QStringLiteral("SELECT in_lino, in_word, in_desc, in_amnt, in_amvt, in_amtt, in_jinh, in_wjcd, in_dyyk, "
                                             "in_dhmt, in_dhvt, in_dhtt, in_susu, in_jiku, in_sgku, in_stdt, in_dsdt FROM me652t "
                                             "WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                              keyBinds(from));
    // The rows are collected first and inserted afterwards, so the cursor over me652t has been
    // read to its end before the same table is written.
    std::vector<TBinds> rows;
    while (Db::next(lines)) {
        auto l = [&](int i) { return lines.value(i).isNull() ? QVariant() : lines.value(i); };
        // Here in_jiku and in_sgku have positions 13 and 14, ahead of the dates, while the INSERT
        // names them after the dates. That works because the binds go by name; the indexes must
        // follow the SELECT.
        rows.push_back(withKey(to, {{":p_in_lino", l(0)},
                                    {":p_in_word", l(1)},
                                    {":p_in_desc", l(2)},
                                    {":p_in_amnt", l(3)},
                                    {":p_in_amvt", l(4)},
                                    {":p_in_amtt", l(5)},
                                    {":p_in_jinh", l(6)},
                                    {":p_in_wjcd", l(7)},
                                    {":p_in_dyyk", l(8)},
                                    {":p_in_dhmt", l(9)},
                                    {":p_in_dhvt", l(10)},
                                    {":p_in_dhtt", l(11)},
                                    {":p_in_susu", l(12)},
                                    {":p_in_jiku", l(13)},
                                    {":p_in_sgku", l(14)},
                                    {":p_in_stdt", shiftDate(lines.value(15).toString(), n)},
                                    {":p_in_dsdt", shiftDate(lines.value(16).toString(), n)},
                                    {":p_in_indt", today},
                                    {":p_sabn", txt(sabn())}}));
    }
    for (const TBinds &b : rows)
        tx.exec(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_desc, in_amnt, in_amvt, in_amtt, in_jinh, "
                               "in_wjcd, in_dyyk, in_dhmt, in_dhvt, in_dhtt, in_susu, in_stdt, in_dsdt, in_jiku, in_sgku, in_jist, "
                               "in_indt, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, :p_in_word, :p_in_desc, :p_in_amnt, "
                               ":p_in_amvt, :p_in_amtt, :p_in_jinh, :p_in_wjcd, :p_in_dyyk, :p_in_dhmt, :p_in_dhvt, :p_in_dhtt, "
                               ":p_in_susu, :p_in_stdt, :p_in_dsdt, :p_in_jiku, :p_in_sgku, '', :p_in_indt, :p_sabn)"),
                b);

    // The deposit columns in_ipdt and in_ipst are not read, and the INSERT writes them empty: the
    // copied billing has not been paid in. Its billing date and expected date move with the month.
    QSqlQuery bills = tx.exec(QStringLiteral("SELECT in_lino, in_desc, in_cgmt, in_cgvt, in_cgtt, in_cgdt, in_yjdt FROM me653t "
                                             "WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                              keyBinds(from));
    // The vector is used again for the billing lines. Without clearing it the payment binds would
    // be run against the me653t statement.
    rows.clear();
    while (Db::next(bills)) {
        auto b = [&](int i) { return bills.value(i).isNull() ? QVariant() : bills.value(i); };
        rows.push_back(withKey(to, {{":p_in_lino", b(0)},
                                    {":p_in_desc", b(1)},
                                    {":p_in_cgmt", b(2)},
                                    {":p_in_cgvt", b(3)},
                                    {":p_in_cgtt", b(4)},
                                    {":p_in_cgdt", shiftDate(bills.value(5).toString(), n)},
                                    {":p_in_yjdt", shiftDate(bills.value(6).toString(), n)},
                                    {":p_in_indt", today},
                                    {":p_sabn", txt(sabn())}}));
    }
    for (const TBinds &b : rows)
        tx.exec(QStringLiteral("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgdt, in_cgmt, in_cgvt, in_cgtt, in_yjdt, "
                               "in_ipdt, in_ipst, in_indt, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, :p_in_desc, "
                               ":p_in_cgdt, :p_in_cgmt, :p_in_cgvt, :p_in_cgtt, :p_in_yjdt, '', '', :p_in_indt, :p_sabn)"),
                b);
    return ilno;
}

// Everything is checked for the whole list before the question is put. A project must move at
// least one month forward: one from 202405 can go to 202406 or later, while 202405 itself gives a
// distance of 0 and is refused.
TResult copyProjects(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month,
                     const Banner::TAsk &ask)
{
    if (!Banner::maySave(formName))
        return refused(QStringLiteral("복사이동 권한이 없습니다. 저장 권한이 있어야 합니다."));
    if (keys.isEmpty())
        return refused(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
    // The target read as a month ("3" is March), never joined from the texts.
    const QString target = TypedPeriod::keyOf(year, month);
    if (target.isEmpty())
        return refused(QStringLiteral("복사이동 년월이 정확하지 않습니다"), "B_year");
    // A closed month takes no new rows, copied ones included.
    if (!monthOpen(target))
        return refused(msgLocked());
    // Each project moves forward from its own month.
    for (const TKey &k : keys)
        if (monthsBetween(k.yymm, target) < 1)
            return refused(QStringLiteral("원 데이터 보다 복사 이동하는 년월이 커야 합니다"), "B_year");
    // Shows the month as it was read and not as it was typed, so an entry of "3" appears as 03 and
    // can still be declined.
    if (!ask(QStringLiteral("Check된 데이터 %1건을\r\n[%2-%3]월로 복사이동 하시겠습니까 ?").arg(keys.size()).arg(target.left(4), target.mid(4))))
        return TResult::declined();
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // One transaction spans the list, so a project that fails does not leave the copies
            // made before it behind.
            for (const TKey &k : keys)
                copyProject(tx, k, target);
        },
        false, &error);
    // The error text is collected through the last argument of runWrite and shown here under the
    // copy's own heading, instead of a bare failure.
    if (!ok) {
        TfrmRs::Error(QStringLiteral("복사이동 처리 실패.!!\n\n") + error);
        return TResult::failed();
    }
    TfrmRs::DevMsg(QStringLiteral("복사이동 처리 되었습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

// Lists the projects of exactly one month. The filters for advertiser, kind and area are left out
// of the query when they are empty.
QSqlQuery projects(const QString &yymm, const QString &clcd, const QString &kubn, const QString &ygyk)
{
    // OUTS is the sum of in_dhmt over the payment lines, and NASU is what remains of the project
    // amount: 1,000,000 with 700,000 in the lines leaves 300,000. The sum is grouped by project
    // before the join, since joining the lines directly would repeat the project row. A project
    // without lines has no joined row, and COALESCE makes its OUTS 0.
    QString sql = QStringLiteral(
        "SELECT p.in_yymm || p.in_ilno AS TKEY, p.in_yymm AS YYMM, "
        "SUBSTRING(p.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(p.in_yymm FROM 5 FOR 2) AS YYMM_NM, p.in_ilno AS ILNO, "
        "(SELECT COUNT(*) FROM me652t l WHERE l.in_yymm = p.in_yymm AND l.in_ilno = p.in_ilno) AS CNT, "
        "p.in_kubn AS KUBN, ") +
                  kindName(QStringLiteral("p.in_kubn")) + QStringLiteral(" AS KUBN_NM, p.in_ygyk AS YGYK, ") +
                  areaName(QStringLiteral("p.in_ygyk")) +
                  QStringLiteral(
                      " AS YGYK_NM, p.in_clcd AS CLCD, cl.ad_clnm AS CLNM, p.in_brcd AS BRCD, br.br_brnm AS BRNM, "
                      "p.in_amnt AS AMNT, p.in_vamt AS VAMT, p.in_amtt AS AMTT, COALESCE(o.outs, 0) AS OUTS, "
                      "COALESCE(p.in_amnt, 0) - COALESCE(o.outs, 0) AS NASU, p.in_aesb AS AESB, p.in_aetm AS AETM, "
                      "p.in_aebn AS AEBN, pe.pe_name AS AENM, tm.pe_tmnm AS TMNM, p.in_slsb AS SLSB, p.in_sltm AS SLTM, "
                      "p.in_slbn AS SLBN, sl.pe_name AS SLNM, st.pe_tmnm AS SLTN, p.in_sldt AS SLDT, p.in_stdt AS STDT, "
                      "p.in_jsdt AS JSDT, p.in_desc AS IN_DESC, p.in_bigo AS BIGO "
                      "FROM me651t p "
                      "LEFT JOIN (SELECT in_yymm, in_ilno, SUM(COALESCE(in_dhmt, 0)) AS outs FROM me652t "
                      "WHERE in_yymm = :p_in_yymm GROUP BY in_yymm, in_ilno) o ON o.in_yymm = p.in_yymm AND o.in_ilno = p.in_ilno "
                      "LEFT JOIN client cl ON cl.ad_clcd = p.in_clcd "
                      "LEFT JOIN brand br ON br.br_clcd = p.in_clcd AND br.br_brcd = p.in_brcd "
                      "LEFT JOIN pe101t pe ON pe.pe_sabn = p.in_aesb "
                      "LEFT JOIN pe201t tm ON tm.pe_bncd = p.in_aebn AND tm.pe_tmcd = p.in_aetm "
                      "LEFT JOIN pe101t sl ON sl.pe_sabn = p.in_slsb "
                      "LEFT JOIN pe201t st ON st.pe_bncd = p.in_slbn AND st.pe_tmcd = p.in_sltm "
                      "WHERE p.in_yymm = :p_in_yymm");
    // The month occurs twice in the text, in the grouped sum and in the outer WHERE, under one
    // name with one bind. Limiting the inner sum as well saves adding up the lines of other
    // months.
    TBinds b{{":p_in_yymm", yymm}};
    filterBy(sql, b, QStringLiteral("in_clcd"), clcd);
    filterBy(sql, b, QStringLiteral("in_kubn"), kubn);
    filterBy(sql, b, QStringLiteral("in_ygyk"), ygyk);
    sql += QStringLiteral(" ORDER BY p.in_yymm, p.in_ilno DESC");
    return Db::exec(sql, b);
}

// ---------------------------------------------------------------- payment lines

TResult checkLine(TLineEntry &e)
{
    // checkLine changes its entry: a blank start date is filled and dates are put into stored
    // form. The project comes first, because the later queries need its key.
    if (TResult r = projectChosen(e.project, e.action, QStringLiteral("위쪽 Grid에서")); !r.done())
        return r;
    // Stays 0 for a new line, so the limit check then simply adds the new amount to the stored
    // sum.
    double old = 0;
    if (e.action == Banner::kModeUpdate) {
        if (e.lino.isEmpty())
            return refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        // State and amount are read together from the stored row, as the old amount has to be the
        // one contained in the stored sum and not what a grid may still show.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT in_jist, in_amnt FROM me652t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno "
                                              "AND in_lino = :p_in_lino"),
                               withKey(e.project, {{":p_in_lino", e.lino}}));
        if (!Db::next(q))
            return refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
        // "*" is the mark that setPaymentState writes for a paid line. It has to be taken back
        // through a payment function before the line can be edited.
        if (q.value(0).toString() == QLatin1String("*"))
            return refused(QStringLiteral("해당 데이터는 지급처리 되었습니다. 수정불가!"));
        old = q.value(1).toDouble();
    }
    // Adds up in_amnt and not the total with tax, so the project amount is compared with line
    // amounts of the same kind.
    const double s = storedSum(QStringLiteral("SELECT SUM(in_amnt) FROM me652t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                               e.project);
    if (TResult r = sumLimit(e.projectAmount, s, old, e.amnt); !r.done())
        return r;
    const QString dyyk = TOnline::Get_ON_ygyk_Value(e.dyykText);
    if (!dyyk.isEmpty() && !TOnline::Get_ON_ygyk_Exist(dyyk))
        return refused(QStringLiteral("영역코드 ") + dyyk + QStringLiteral("가 DataBase에 없습니다. "), "ac_dyyk");
    if (e.word.trimmed().isEmpty())
        return refused(QStringLiteral("키워드가 없습니다. "), "ac_word");
    // A blank start date means today, whereas a blank in dsdt is accepted and stays blank. Only a
    // filled date can be refused.
    if (e.stdt.trimmed().isEmpty())
        e.stdt = todayText();
    else if (!TPublicFUNC::Get_date(e.stdt))
        return refused(QStringLiteral("시작일자가 정확하지 않습니다"), "ac_stdt");
    if (!e.dsdt.trimmed().isEmpty() && !TPublicFUNC::Get_date(e.dsdt))
        return refused(QStringLiteral("대행 시작일자가 정확하지 않습니다"), "ac_dsdt");
    // Both dates have passed by now, so they are rewritten without looking at the result. Doing
    // this earlier would change the entry even when the line is refused.
    Banner::readDate(&e.stdt);
    Banner::readDate(&e.dsdt);
    return {};
}

// The entry is taken by value because checkLine fills in dates: the binds below use the completed
// copy, and the caller's entry stays as typed.
TResult saveLine(TLineEntry e, QString *savedLino)
{
    if (TResult r = checkLine(e); !r.done())
        return r;
    const bool update = e.action == Banner::kModeUpdate;
    // in_jiku, in_sgku and in_jist are missing here on purpose of separation: an edit of the line
    // leaves its payment method, invoice state and paid mark to setPaymentState.
    const TBinds values = {{":p_in_word", txt(e.word)},
                           {":p_in_desc", txt(e.desc)},
                           {":p_in_amnt", e.amnt},
                           {":p_in_amvt", e.amvt},
                           {":p_in_amtt", e.amtt},
                           {":p_in_wjcd", txt(e.wjcd)},
                           {":p_in_dyyk", txt(TOnline::Get_ON_ygyk_Value(e.dyykText))},
                           {":p_in_dhmt", e.dhmt},
                           {":p_in_dhvt", e.dhvt},
                           {":p_in_dhtt", e.dhtt},
                           {":p_in_susu", e.susu},
                           {":p_in_stdt", txt(e.stdt.trimmed())},
                           {":p_in_dsdt", txt(e.dsdt.trimmed())},
                           {":p_in_indt", sessionDate()},
                           {":p_sabn", txt(sabn())}};
    QString lino = e.lino;
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (!update) {
            lino = nextPaymentLineNo(tx, e.project);
            TBinds b = withKey(e.project, values);
            b.push_back({":p_in_lino", lino});
            // in_jist is not named, so a new line gets whatever the column defaults to, possibly
            // null. That is why the conditions on it elsewhere use COALESCE(in_jist, ''): a
            // comparison with null would match no row.
            tx.exec(QStringLiteral("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_word, in_desc, in_amnt, in_amvt, in_amtt, "
                                   "in_jinh, in_wjcd, in_dyyk, in_dhmt, in_dhvt, in_dhtt, in_susu, in_stdt, in_dsdt, in_indt, "
                                   "in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, :p_in_word, :p_in_desc, :p_in_amnt, "
                                   ":p_in_amvt, :p_in_amtt, '0', :p_in_wjcd, :p_in_dyyk, :p_in_dhmt, :p_in_dhvt, :p_in_dhtt, "
                                   ":p_in_susu, :p_in_stdt, :p_in_dsdt, :p_in_indt, :p_sabn)"),
                    b);
            return;
        }
        // The number is bound from the entry here, while the insert above replaces it with a new
        // one first.
        TBinds b = withKey(e.project, values);
        b.push_back({":p_in_lino", lino});
        // A line paid meanwhile stays as it is.
        if (tx.execCount(QStringLiteral("UPDATE me652t SET in_word = :p_in_word, in_desc = :p_in_desc, in_amnt = :p_in_amnt, "
                                        "in_amvt = :p_in_amvt, in_amtt = :p_in_amtt, in_jinh = '0', in_wjcd = :p_in_wjcd, "
                                        "in_dyyk = :p_in_dyyk, in_dhmt = :p_in_dhmt, in_dhvt = :p_in_dhvt, in_dhtt = :p_in_dhtt, "
                                        "in_susu = :p_in_susu, in_stdt = :p_in_stdt, in_dsdt = :p_in_dsdt, in_indt = :p_in_indt, "
                                        "in_mosb = :p_sabn WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND "
                                        "in_lino = :p_in_lino AND COALESCE(in_jist, '') <> '*'"),
                         b) == 0)
            throw TDbError(QStringLiteral("해당 데이터는 지급처리 되었거나 없습니다. 수정불가!"));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.action + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    if (savedLino)
        *savedLino = lino;
    return {};
}

// The lines belong to one project, so the month lock and the closing state are asked once, and
// then each line is checked for payment.
TResult removeLines(const TKey &p, const QStringList &linos, const Banner::TAsk &ask)
{
    if (linos.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // The lines' own month is their project's.
    if (!monthOpen(p.yymm))
        return refused(msgLocked());
    if (closed(p))
        return refused(msgClosed());
    for (const QString &l : linos)
        if (linePaid(p, l))
            return refused(QStringLiteral("삭제 하고자 하는 Row에 지급처리된 데이터가 있습니다. 확인해 주세요"));
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(linos.size())))
        return TResult::declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The paid mark is tested again in the statement, as a line may have been paid while the
        // question was open. The first line that cannot be deleted ends the loop and is named.
        for (const QString &l : linos)
            if (tx.execCount(QStringLiteral("DELETE FROM me652t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino "
                                            "AND COALESCE(in_jist, '') <> '*'"),
                             withKey(p, {{":p_in_lino", l}})) == 0)
                throw TDbError(QStringLiteral("삭제 할 수 없는 라인입니다. [") + l + QLatin1Char(']'));
    });
    // The alerts tell of a deletion only once it is committed.
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다. 환불금액이 있다면 청구데이터에서 같이 삭제 됩니다"), QStringLiteral("안내메시지"));
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

QSqlQuery paymentLines(const TKey &p)
{
    // TRIM removes the blanks with which a CASE over literals of different lengths can be padded,
    // so the labels compare and display cleanly. A code outside the listed ones shows as empty.
    // JIST turns the stored "*" into OK, which is display text and must not be written back.
    return Db::exec(
        QStringLiteral("SELECT l.in_lino AS LINO, l.in_wjcd AS WJCD, cl.ad_clnm AS WJNM, l.in_dyyk AS DYYK, ") +
            areaName(QStringLiteral("l.in_dyyk")) +
            QStringLiteral(" AS DYNM, l.in_word AS WORD, l.in_desc AS IN_DESC, l.in_amnt AS AMNT, l.in_amvt AS AMVT, "
                           "l.in_amtt AS AMTT, l.in_jinh AS JINH, TRIM(CASE l.in_jinh WHEN '0' THEN '진행' WHEN '1' THEN '환불' "
                           "WHEN '2' THEN '일부환불' ELSE '' END) AS JINH_NM, l.in_dhmt AS DHMT, l.in_dhvt AS DHVT, "
                           "l.in_dhtt AS DHTT, l.in_susu AS SUSU, l.in_stdt AS STDT, l.in_dsdt AS DSDT, l.in_jiku AS JIKU, "
                           "TRIM(CASE l.in_jiku WHEN '0' THEN '선지급' WHEN '1' THEN '후지급' ELSE '' END) AS JIKU_NM, "
                           "l.in_sgku AS SGKU, TRIM(CASE l.in_sgku WHEN '0' THEN '발행' WHEN '1' THEN '미발행' ELSE '' END) AS SGKU_NM, "
                           "TRIM(CASE WHEN l.in_jist = '*' THEN 'OK' ELSE '' END) AS JIST "
                           "FROM me652t l LEFT JOIN client cl ON cl.ad_clcd = l.in_wjcd "
                           "WHERE l.in_yymm = :p_in_yymm AND l.in_ilno = :p_in_ilno ORDER BY l.in_lino"),
        keyBinds(p));
}

// ---------------------------------------------------------------- payments

QString paymentProjectsSql(bool byClient, bool byKind, bool agencyOnly)
{
    // agencyOnly works in two places: it counts just the lines with an in_wjcd, and below it drops
    // the projects where that count is 0. Of three lines with one such code CNT is 1. Without the
    // flag a project that has no lines stays in the list with 0.
    QString sql = QStringLiteral("SELECT * FROM (SELECT p.in_yymm || p.in_ilno AS TKEY, SUBSTRING(p.in_yymm FROM 1 FOR 4) AS YY, "
                                 "SUBSTRING(p.in_yymm FROM 5 FOR 2) AS MM, p.in_ilno AS ILNO, p.in_yymm AS YYMM, "
                                 "(SELECT COUNT(*) FROM me652t l WHERE l.in_yymm = p.in_yymm AND l.in_ilno = p.in_ilno") +
                  (agencyOnly ? QStringLiteral(" AND COALESCE(l.in_wjcd, '') <> ''") : QString()) +
                  QStringLiteral(") AS CNT, p.in_kubn AS KUBN, ") + kindName(QStringLiteral("p.in_kubn")) +
                  QStringLiteral(" AS KUBN_NM, p.in_ygyk AS YGYK, ") + areaName(QStringLiteral("p.in_ygyk")) +
                  QStringLiteral(" AS YGYK_NM, p.in_clcd AS CLCD, cl.ad_clnm AS CLNM, p.in_desc AS IN_DESC, p.in_amnt AS AMNT "
                                 "FROM me651t p LEFT JOIN client cl ON cl.ad_clcd = p.in_clcd "
                                 "WHERE p.in_yymm BETWEEN :p_from AND :p_to");
    // The two flags decide which placeholders exist in the text, so a caller has to bind
    // :p_in_clcd and :p_in_kubn exactly when it sets them.
    if (byClient)
        sql += QStringLiteral(" AND p.in_clcd = :p_in_clcd");
    if (byKind)
        sql += QStringLiteral(" AND p.in_kubn = :p_in_kubn");
    sql += QStringLiteral(") x");
    // The filter sits on the outer SELECT because the alias CNT cannot be used in the WHERE of the
    // query that defines it.
    if (agencyOnly)
        sql += QStringLiteral(" WHERE x.CNT > 0");
    sql += QStringLiteral(" ORDER BY x.YYMM DESC, x.ILNO DESC");
    return sql;
}

QSqlQuery paymentProjects(const QString &from, const QString &to, const QString &clcd, const QString &kubn, bool agencyOnly)
{
    // Both ends of the period are included. BETWEEN on text follows the calendar here because the
    // keys have six digits with a padded month.
    TBinds b{{":p_from", from}, {":p_to", to}};
    if (!clcd.isEmpty())
        b.push_back({":p_in_clcd", clcd});
    if (!kubn.isEmpty())
        b.push_back({":p_in_kubn", kubn});
    // The flags come from the same emptiness tests as the binds above, which keeps text and values
    // matched. A new filter has to be added to both.
    return Db::exec(paymentProjectsSql(!clcd.isEmpty(), !kubn.isEmpty(), agencyOnly), b);
}

namespace {

// Writes method, invoice state and paid mark together, so blank texts overwrite what was stored.
// It does not look at the present state, which lets the same call set and take back a payment; the
// callers decide what is allowed.
void setPaymentState(TWriteTx &tx, const TKey &p, const QString &lino, const QString &jiku, const QString &sgku, bool paid)
{
    if (tx.execCount(QStringLiteral("UPDATE me652t SET in_jiku = :p_in_jiku, in_sgku = :p_in_sgku, in_jist = :p_in_jist "
                                    "WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                     withKey(p, {{":p_in_jiku", txt(kindCode(jiku))},
                                 {":p_in_sgku", txt(kindCode(sgku))},
                                 {":p_in_jist", txt(paid ? QStringLiteral("*") : QString())},
                                 {":p_in_lino", lino}})) == 0)
        throw TDbError(QStringLiteral("처리 할 라인이 없습니다. [") + lino + QLatin1Char(']'));
}

} // namespace

// Sets the state of one chosen line. A line already paid is accepted, since this is also the way
// to correct its method or to clear the mark with paid false.
TResult savePayment(const QString &formName, const TKey &p, const QString &mode, const QString &lino, const QString &jikuText,
                    const QString &sgkuText, bool paid)
{
    if (!Banner::maySave(formName))
        return refused(QStringLiteral("저장 권한이 없습니다."));
    if (closed(p))
        return refused(msgClosed());
    if (p.ilno.isEmpty())
        return refused(mode + QStringLiteral("처리 할 일련번호가 부족합니다. 왼편 Grid에서 선택 후 처리 하세요"));
    if (lino.isEmpty())
        return refused(QStringLiteral("수정 할 라인번호가 부족합니다. 오른편 아래쪽 Grid에서 선택 후 처리 하세요"));
    // The item texts go through unchanged, as setPaymentState cuts them down to their codes
    // itself.
    if (!runWrite([&](TWriteTx &tx) { setPaymentState(tx, p, lino, jikuText, sgkuText, paid); }))
        return TResult::failed();
    TfrmRs::DevMsg(mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Applies one method, one invoice state and one direction to all ticked lines in one transaction.
// Depending on the entry the user is asked twice, first about blank values and then about the
// number of lines.
TResult payTicked(const QString &formName, const TKey &p, const QStringList &linos, bool pay, bool unpay, const QString &jikuText,
                  const QString &sgkuText, const Banner::TAsk &ask)
{
    // The button is disabled without the right; the routine asks again itself.
    if (!Banner::maySave(formName))
        return refused(QStringLiteral("Check 처리 권한이 없습니다. 저장 권한이 있어야 합니다."));
    if (closed(p))
        return refused(msgClosed());
    if (linos.isEmpty())
        return refused(QStringLiteral("처리 할 Data를 Check 해 주세요"));
    // One of the two has to be set. If both are, pay decides, since the text and the value written
    // below look at pay alone.
    if (!pay && !unpay)
        return refused(QStringLiteral("지급 or 미지급에 Check 해 주세요"));
    // The question is put only when a text is blank, because the blank would then replace the
    // value stored in every ticked line. The && leaves ask uncalled when both are filled.
    if ((jikuText.trimmed().isEmpty() || sgkuText.trimmed().isEmpty()) &&
        !ask(QStringLiteral("지급방법 or 계산서유뮤가 없으면 빈 값을 저장 합니다. 계속 하시겠습니까 ?")))
        return TResult::declined();
    QString word = QStringLiteral("미지급처리");
    // Only paying looks for lines already paid, so that a payment is not recorded twice. Taking
    // back needs no such test: a line that is already unpaid just keeps an empty mark.
    if (pay) {
        for (const QString &l : linos)
            if (linePaid(p, l))
                return refused(QStringLiteral("처리 하고자 하는 Row에 지급처리된 데이터가 있습니다. 확인해 주세요"));
        word = QStringLiteral("지급처리");
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 %2 하시겠습니까 ?").arg(linos.size()).arg(word)))
        return TResult::declined();
    if (!runWrite([&](TWriteTx &tx) {
            for (const QString &l : linos)
                setPaymentState(tx, p, l, jikuText, sgkuText, pay);
        }))
        return TResult::failed();
    TfrmRs::DevMsg(word + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// ---------------------------------------------------------------- billing lines

TResult checkBilling(TBillingEntry &e)
{
    // Runs through the same steps as checkLine but on me653t, and it also changes the entry by
    // completing the billing date.
    if (e.project.yymm.size() != 6)
        return refused(e.mode + QStringLiteral("처리 할 프로젝크 년월이  부족합니다. 왼편 Grid에서 선택 후 처리 하세요"));
    if (e.project.ilno.isEmpty())
        return refused(e.mode + QStringLiteral("처리 할 일련번호가 부족합니다. 왼편 Grid에서 선택 후 처리 하세요"));
    if (closed(e.project))
        return refused(msgClosed());
    // 0 for a new billing line, otherwise the stored amount that sumLimit takes out of the sum.
    double old = 0;
    if (e.mode == Banner::kModeUpdate) {
        if (e.lino.isEmpty())
            return refused(QStringLiteral("수정 할 라인번호가 부족합니다. 왼편 아래쪽 Grid에서 선택 후 처리 하세요"));
        // A line that has vanished gives null and thus 0 here, without a refusal. saveBilling
        // notices it, as its UPDATE then finds no row.
        old = Db::scalar(QStringLiteral("SELECT in_cgmt FROM me653t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                         withKey(e.project, {{":p_in_lino", e.lino}}))
                  .toDouble();
    }
    if (e.desc.trimmed().isEmpty())
        return refused(QStringLiteral("내용이 없습니다. "), "ac_desc");
    // Only 0 is refused. A negative amount passes this test and lowers the sum compared with the
    // project amount.
    if (e.cgmt == 0)
        return refused(QStringLiteral("청구금액이 없습니다. "), "ac_cgmt");
    // Blank becomes today; other text has to pass both calls, and the second rewrites it into the
    // stored form used by the bind in saveBilling.
    if (e.cgdt.trimmed().isEmpty())
        e.cgdt = todayText();
    else if (!TPublicFUNC::Get_date(e.cgdt) || !Banner::readDate(&e.cgdt))
        return refused(QStringLiteral("청구일자가 정확하지 않습니다"), "ac_cgdt");
    // Read after the cheaper field checks, so an incomplete entry is refused without this query.
    // The sum is over in_cgmt, the amount before tax, like the new amount it is combined with.
    const double s = storedSum(QStringLiteral("SELECT SUM(in_cgmt) FROM me653t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                               e.project);
    return sumLimit(e.projectAmount, s, old, e.cgmt);
}

// Takes the entry by value, so the date that checkBilling fills in reaches the binds without
// altering the caller's entry.
TResult saveBilling(TBillingEntry e, QString *savedLino)
{
    if (TResult r = checkBilling(e); !r.done())
        return r;
    QString lino = e.lino;
    const bool update = e.mode == Banner::kModeUpdate;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Holds the values common to both statements. in_indt is added for the insert alone,
        // because the UPDATE has no such placeholder and keeps the date on which the row was
        // entered.
        TBinds b = withKey(e.project, {{":p_in_desc", txt(e.desc)},
                                       {":p_in_cgdt", txt(e.cgdt.trimmed())},
                                       {":p_in_cgmt", e.cgmt},
                                       {":p_in_cgvt", e.cgvt},
                                       {":p_in_cgtt", e.cgtt},
                                       {":p_sabn", txt(sabn())}});
        if (!update) {
            lino = nextBillingLineNo(tx, e.project);
            b.push_back({":p_in_lino", lino});
            b.push_back({":p_in_indt", sessionDate()});
            // The expected deposit date starts empty, and the deposit columns are not named at
            // all, so they may be null. removeBillings allows for that with COALESCE.
            tx.exec(QStringLiteral("INSERT INTO me653t (in_yymm, in_ilno, in_lino, in_desc, in_cgdt, in_cgmt, in_cgvt, in_cgtt, "
                                   "in_yjdt, in_indt, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, :p_in_desc, :p_in_cgdt, "
                                   ":p_in_cgmt, :p_in_cgvt, :p_in_cgtt, '', :p_in_indt, :p_sabn)"),
                    b);
            return;
        }
        b.push_back({":p_in_lino", lino});
        // The expected deposit date and the deposit stay as stored.
        if (tx.execCount(QStringLiteral("UPDATE me653t SET in_desc = :p_in_desc, in_cgdt = :p_in_cgdt, in_cgmt = :p_in_cgmt, "
                                        "in_cgvt = :p_in_cgvt, in_cgtt = :p_in_cgtt, in_mosb = :p_sabn WHERE in_yymm = :p_in_yymm "
                                        "AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                         b) == 0)
            throw TDbError(QStringLiteral("수정 할 청구 라인이 없습니다. [") + lino + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    if (savedLino)
        *savedLino = lino;
    return {};
}

// A deposit holds a billing line back as a payment does a payment line, but the test is on the
// date in in_ipdt and not on a mark. A line entered by mistake can be deleted once deposit() has
// cleared its date.
TResult removeBillings(const TKey &p, const QStringList &linos, const Banner::TAsk &ask)
{
    if (linos.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    if (closed(p))
        return refused(msgClosed());
    // Null, empty and blank dates count as no deposit here, and TRIM with COALESCE in the DELETE
    // draws the same border. The two tests have to stay alike, or a line could pass here and then
    // fail below.
    for (const QString &l : linos)
        if (!Db::scalar(QStringLiteral("SELECT in_ipdt FROM me653t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                        withKey(p, {{":p_in_lino", l}}))
                 .toString()
                 .trimmed()
                 .isEmpty())
            return refused(QStringLiteral("입금 처리 한 데이터가 있습니다.삭제 할 수 없습니다."));
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(linos.size())))
        return TResult::declined();
    if (!runWrite([&](TWriteTx &tx) {
            // A deposit recorded while the question was open makes the DELETE match nothing, and
            // the throw then ends the batch at that line.
            for (const QString &l : linos)
                if (tx.execCount(QStringLiteral("DELETE FROM me653t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND "
                                                "in_lino = :p_in_lino AND TRIM(COALESCE(in_ipdt, '')) = ''"),
                                 withKey(p, {{":p_in_lino", l}})) == 0)
                    throw TDbError(QStringLiteral("삭제 할 수 없는 청구 라인입니다. [") + l + QLatin1Char(']'));
        }))
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Sets or cancels the deposit of one billing line, depending on whether a date is given. No
// question is asked first, so a blank date cancels at once.
TResult deposit(const QString &formName, const TKey &p, const QString &lino, const QString &ipdtText)
{
    if (!Banner::maySave(formName))
        return refused(QStringLiteral("입금처리 권한이 없습니다. 저장 권한이 있어야 합니다."));
    QString ipdt = ipdtText.trimmed();
    // A blank date skips both calls, since it is the valid request to cancel. A filled one is
    // rewritten into its stored form before it is bound.
    if (!ipdt.isEmpty() && (!TPublicFUNC::Get_date(ipdt) || !Banner::readDate(&ipdt)))
        return refused(QStringLiteral("입금일자가 정확하지 않습니다"), "ac_ipdt");
    if (p.yymm.size() != 6)
        return refused(QStringLiteral("입금 처리 할 프로젝트 년월이  부족합니다. 왼편 Grid에서 선택 후 처리 하세요"));
    if (p.ilno.isEmpty())
        return refused(QStringLiteral("입금 처리 할 일련번호가 부족합니다. 왼편 Grid에서 선택 후 처리 하세요"));
    if (lino.isEmpty())
        return refused(QStringLiteral("입금 처리 할 lino가 부족합니다. 오른편 Grid에서 선택 후 처리 하세요"));
    if (!runWrite([&](TWriteTx &tx) {
            // Date and mark are written together so that they cannot disagree: "2024-05-10" stores
            // that date with "*", and a blank stores both empty. A line that already has a deposit
            // is simply overwritten with the new date.
            if (tx.execCount(QStringLiteral("UPDATE me653t SET in_ipdt = :p_in_ipdt, in_ipst = :p_in_ipst WHERE in_yymm = :p_in_yymm "
                                            "AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                             withKey(p, {{":p_in_ipdt", txt(ipdt)}, {":p_in_ipst", txt(ipdt.isEmpty() ? QString() : QStringLiteral("*"))},
                                         {":p_in_lino", lino}})) == 0)
                throw TDbError(QStringLiteral("입금 처리 할 청구 라인이 없습니다. [") + lino + QLatin1Char(']'));
        }))
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Lists the projects of a period with both end months included, newest first. CNT comes from a
// subselect and not a join, so each project stays one row, and one without billing lines appears
// with 0.
QSqlQuery billingProjects(const QString &from, const QString &to, const QString &clcd, const QString &kubn)
{
    QString sql = QStringLiteral("SELECT p.in_yymm || p.in_ilno AS TKEY, SUBSTRING(p.in_yymm FROM 1 FOR 4) AS YY, "
                                 "SUBSTRING(p.in_yymm FROM 5 FOR 2) AS MM, p.in_ilno AS ILNO, "
                                 "(SELECT COUNT(*) FROM me653t b WHERE b.in_yymm = p.in_yymm AND b.in_ilno = p.in_ilno) AS CNT, "
                                 "p.in_kubn AS KUBN, ") +
                  kindName(QStringLiteral("p.in_kubn")) +
                  QStringLiteral(" AS KUBN_NM, p.in_clcd AS CLCD, cl.ad_clnm AS CLNM, p.in_sldt AS SLDT, p.in_desc AS IN_DESC, "
                                 "p.in_amnt AS AMNT, p.in_vamt AS VAMT, p.in_amtt AS AMTT FROM me651t p "
                                 "LEFT JOIN client cl ON cl.ad_clcd = p.in_clcd WHERE p.in_yymm BETWEEN :p_from AND :p_to");
    TBinds b{{":p_from", from}, {":p_to", to}};
    // The range is already in the WHERE at this point, which filterBy needs because it appends
    // conditions starting with AND.
    filterBy(sql, b, QStringLiteral("in_clcd"), clcd);
    filterBy(sql, b, QStringLiteral("in_kubn"), kubn);
    sql += QStringLiteral(" ORDER BY p.in_yymm DESC, p.in_ilno DESC");
    return Db::exec(sql, b);
}

QSqlQuery billingLines(const TKey &p)
{
    // Highest line number first, unlike paymentLines, which counts upwards. The padded numbers let
    // the text order follow the numeric one up to three digits.
    return Db::exec(QStringLiteral("SELECT in_lino AS LINO, in_desc AS IN_DESC, in_cgdt AS CGDT, in_cgmt AS CGMT, in_cgvt AS CGVT, "
                                   "in_cgtt AS CGTT, in_yjdt AS YJDT, in_ipdt AS IPDT, in_indt AS INDT FROM me653t "
                                   "WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno ORDER BY in_lino DESC"),
                    keyBinds(p));
}

} // namespace Viral
