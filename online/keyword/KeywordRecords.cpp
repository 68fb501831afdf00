/*
 * Checks, writes, copies and lists the me610t rows behind the keyword billing and charge screens.
 * Both kinds live in one table and share one numbering per month; in_chng tells them apart, and
 * each kind writes the common columns plus its own. A save passes the month lock, then the check
 * list, then one write transaction. Requests issued for a row stamp it with "2" and freeze it,
 * which is tested before a change or deletion and again in the WHERE clause of the write itself.
 * saveRow() and copyRows() take their steps as functions, so other row types can use the same
 * order.
 */
#include "online/keyword/KeywordRecords.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QRegularExpression>

using Banner::TResult;

namespace Keyword {

namespace {

// Columns both kinds write from their boxes, then what each kind adds.
const QStringList kCommon = {"in_kubn", "in_clcd", "in_brcd", "in_cgcd", "in_mscd", "in_gjcd", "in_mecd",
                             "in_desc", "in_aebn", "in_aetm", "in_aesb"};
// The refund columns in_hnmt and in_hndt belong to billing alone, so saving a charge row leaves
// them untouched.
const QStringList kBillingOwn = {"in_cgmt", "in_cgvt", "in_cgdt", "in_hnmt", "in_hndt"};
const QStringList kChargeOwn = {"in_wjmt", "in_wjdt", "in_bknm", "in_bkno", "in_bklm"};

// Everything other than kCharge is handled as billing.
QStringList ownColumns(const QString &chng) { return chng == kCharge ? kChargeOwn : kBillingOwn; }

QVariant txt(const QString &s) { return Banner::textValue(s); }

// Values for the columns of both kinds; bindsFor() then drops what a statement does not name. The
// boxes for kind and issue method hold a code followed by its text, and only the first character
// is stored. The row key is missing here on purpose: insertRow() and updateRow() add it under
// different names.
TBinds rowBinds(const TRowEntry &e)
{
    return {{":p_in_kubn", txt(e.kubnText.left(1))}, {":p_in_clcd", txt(e.clcd)}, {":p_in_brcd", txt(e.brcd)},
            {":p_in_cgcd", txt(e.cgcd)},             {":p_in_mscd", txt(e.mscd)}, {":p_in_gjcd", txt(e.gjcd)},
            {":p_in_mecd", txt(e.mecd)},             {":p_in_desc", txt(e.desc)}, {":p_in_aebn", txt(e.aebn)},
            {":p_in_aetm", txt(e.aetm)},             {":p_in_aesb", txt(e.aesb)}, {":p_in_cgmt", e.cgmt},
            {":p_in_cgvt", e.cgvt},                  {":p_in_cgdt", txt(e.cgdt)}, {":p_in_hnmt", e.hnmt},
            {":p_in_hndt", txt(e.hndt)},             {":p_in_wjmt", e.wjmt},      {":p_in_wjdt", txt(e.wjdt)},
            {":p_in_bknm", txt(e.bknm)},             {":p_in_bkno", txt(e.bkno)}, {":p_in_bklm", txt(e.bklm)},
            {":p_in_blku", txt(e.blkuText.left(1))}, {":p_in_chng", e.chng},      {":p_sabn", txt(PublicVar().SessionSabn)}};
}

// Only the binds the statement names, so one table of values serves both kinds' statements.
TBinds bindsFor(const QString &sql, const TBinds &all)
{
    // The word boundary stops a name from matching the beginning of a longer one, as ":p_in_cg"
    // would in ":p_in_cgmt". A billing statement thus gets :p_in_cgmt but not :p_in_wjmt.
    TBinds used;
    for (const auto &b : all)
        if (sql.contains(QRegularExpression(QRegularExpression::escape(b.first) + QStringLiteral("\\b"))))
            used.push_back(b);
    return used;
}

// With ":p_" the columns in_clcd and in_brcd become ":p_in_clcd, :p_in_brcd". The order of the
// list is kept, so in an INSERT each value stands at the place of its column.
QString prefixed(const QStringList &cols, const QString &prefix)
{
    QStringList out;
    for (const QString &c : cols)
        out << prefix + c;
    return out.join(QStringLiteral(", "));
}

QString screenName(const QString &chng) { return chng == kCharge ? QStringLiteral("충전관리") : QStringLiteral("청구관리"); }
QString kindName(const QString &chng)
{
    // A row may carry neither code, and the third text names that case in the message of
    // loadedRowCheck().
    return chng == kCharge ? QStringLiteral("충전") : chng == kBilling ? QStringLiteral("청구") : QStringLiteral("구분없는");
}

TResult refused(const QString &m, const char *focus = nullptr)
{
    return TResult::refused(m, focus ? QString::fromLatin1(focus) : QString());
}

// Step 2 of both check lists: the loaded row must still be there, unstamped, of the
// screen's kind and of the month in the boxes.
TResult loadedRowCheck(const TRowEntry &e, const QString &noNumber)
{
    if (e.ilno.isEmpty())
        return refused(noNumber);
    // The month is compared before the database is read, since number 5 of another month is a
    // different row.
    if (TResult r = sameMonthCheck(e.loadedYymm, e.yymm()); !r.done())
        return r;
    // The month the row was loaded under is the key; the boxes' month only stands in when none was
    // remembered. updateRow() picks its key the same way, so the row checked is the row written.
    const TStamps s = stamps({e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm, e.ilno});
    if (!s.found)
        return refused(e.mode + QStringLiteral(" 할 데이터가 없습니다.!!"));
    if (TResult r = stampCheck(s, QStringLiteral("수정")); !r.done())
        return r;
    // The grid can hold rows of the other kind, because listSql() also takes rows whose amount is
    // not 0. Such a row can be clicked but is refused here.
    if (s.chng != e.chng)
        return refused(QLatin1Char('[') + kindName(s.chng) + QStringLiteral("] Row 입니다. ") + screenName(e.chng) +
                       QStringLiteral("에서 수정 할 수 없습니다.!!"));
    return {};
}

TResult codeChecks(const TRowEntry &e)
{
    // Kinds "2" and "4" are the same code lists that listSql() joins for KUBN_NM and BLKU_NM.
    const QString kubn = e.kubnText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("2"), kubn))
        return refused(QStringLiteral("구분코드 ") + kubn + QStringLiteral("가 DataBase에 없습니다. "), "ac_kubn");
    const QString blku = e.blkuText.left(1);
    if (!TOnline::Get_KubnCode_stat(QStringLiteral("4"), blku))
        return refused(QStringLiteral("발행방법코드 ") + blku + QStringLiteral("가 DataBase에 없습니다. "), "ac_blku");
    if (e.clcd.isEmpty())
        return refused(QStringLiteral("광고주코드가 있어야 합니다. "), "ac_clcd");
    if (e.cgcd.isEmpty())
        return refused(QStringLiteral("청구처코드가 있어야 합니다. "), "ac_cgcd");
    return {};
}

TResult personCheck(const TRowEntry &e, const QString &person)
{
    // All three refusals send the focus to the name box, because Enter on the name is what fills
    // the employee, department and division codes.
    const QString hint = QStringLiteral(" 없습니다. ") + person + QStringLiteral(" 성명을 기록한 후 Enter를 눌러 주세요");
    if (e.aesb.isEmpty())
        return refused(QStringLiteral("사원번호가") + hint, "ac_aenm");
    if (e.aetm.isEmpty())
        return refused(QStringLiteral("부서코드가") + hint, "ac_aenm");
    if (e.aebn.isEmpty())
        return refused(QStringLiteral("본부코드가") + hint, "ac_aenm");
    return {};
}

// stampsOf() reads these columns by position, from 1 for in_chng to 4 for in_ccst, so the order
// here must not change on its own.
const char *kStampSql = "SELECT in_ilno, in_chng, in_cgst, in_wjst, in_ccst FROM me610t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno";

TStamps stampsOf(QSqlQuery &q)
{
    // Without a row the struct keeps its defaults; callers look at found before they use the
    // stamps.
    TStamps s;
    if (Db::next(q))
        s = {true, q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
    return s;
}

// COALESCE is needed because a null stamp compared with '2' gives unknown, and an unstamped row
// would then never be updated or deleted.
const char *kNotStamped = "COALESCE(in_cgst, '') <> '2' AND COALESCE(in_wjst, '') <> '2' AND COALESCE(in_ccst, '') <> '2'";

} // namespace

// An empty loaded month passes, as there is nothing to compare with. A loaded "202603" is shown as
// 2026-03 in the message.
TResult sameMonthCheck(const QString &loadedYymm, const QString &yymm)
{
    // The boxes may have been changed after loading: the row written is the loaded one, so a
    // different month would silently address another row.
    if (!loadedYymm.isEmpty() && loadedYymm != yymm)
        return refused(QStringLiteral("적용년월이 불러온 Row의 년월 [") + loadedYymm.left(4) + QLatin1Char('-') + loadedYymm.mid(4) +
                           QStringLiteral("] 과 다릅니다. 수정 할 수 없습니다. 다시 Grid에서 선택해 주세요"),
                       "ac_bmyy");
    return {};
}

QString msgLocked() { return QStringLiteral("온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"); }

// True means the month may be written; callers answer false with msgLocked().
bool monthOpen(const QString &yymm) { return TPublicFUNC::Get_DB_Lock(kLockKind, yymm); }

TStamps stamps(const TKey &key)
{
    QSqlQuery q = Db::exec(QString::fromLatin1(kStampSql), {{":p_in_yymm", key.yymm}, {":p_in_ilno", key.ilno}});
    return stampsOf(q);
}

// Reads through the caller's write transaction, so it sees what that transaction has already
// changed.
TStamps stamps(TWriteTx &tx, const TKey &key)
{
    QSqlQuery q = tx.exec(QString::fromLatin1(kStampSql), {{":p_in_yymm", key.yymm}, {":p_in_ilno", key.ilno}});
    return stampsOf(q);
}

// The first stamp found decides the message, in the order billing request, payment request,
// billing request of the charge. The action word is put into the text, such as 수정 for a change or
// 삭제 for a deletion.
TResult stampCheck(const TStamps &s, const QString &action)
{
    const QString tail = QStringLiteral("를 발행 했습니다. ") + action + QStringLiteral(" 할 수 없습니다.!!");
    if (s.cgst == QLatin1String("2"))
        return refused(QStringLiteral("[청구요청서]") + tail);
    if (s.wjst == QLatin1String("2"))
        return refused(QStringLiteral("[지급요청서]") + tail);
    if (s.ccst == QLatin1String("2"))
        return refused(QStringLiteral("[충전금의 청구 요청서]") + tail);
    return {};
}

// Numbers start anew each month and are shared by billing and charge rows, as the query does not
// look at in_chng. The cast makes the maximum numeric: as text "99" would rank above "100".
// Reading inside the write transaction ties the number to the insert that uses it.
QString nextNo(TWriteTx &tx, const QString &yymm)
{
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me610t WHERE in_yymm = :p_in_yymm"), {{":p_in_yymm", yymm}}),
        3);
}

double proposedTax(double amount) { return Banner::vat(amount); }

// Stops at the first refusal, so the order of the tests decides which message and which focus the
// user gets.
TResult checkBilling(const TRowEntry &e)
{
    if (!TypedPeriod::read(e.year, e.month))
        return refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), "ac_bmyy");
    if (e.mode == Banner::kModeUpdate)
        if (TResult r = loadedRowCheck(e, QStringLiteral("수정 할 일련번호가 없습니다. Grid에서 수정 할 Row를 클릭 해 주세요  "));
            !r.done())
            return r;
    if (TResult r = codeChecks(e); !r.done())
        return r;
    if (e.cgmt + e.hnmt == 0)
        return refused(QStringLiteral("청구금액, 환불금액이 모두 0 입니다. "));
    if (e.desc.trimmed().isEmpty())
        return refused(QStringLiteral("내용이 없습니다. "), "ac_desc");
    if (TResult r = personCheck(e, QStringLiteral("당당자")); !r.done())
        return r;
    // A date is required only beside its own amount. With 0 billed and 5000 refunded, an empty
    // billing date passes and only the refund date must be valid.
    if (e.cgmt != 0 && !TPublicFUNC::Get_date(e.cgdt))
        return refused(QStringLiteral("청구일자가 정확하지 않습니다"), "ac_cgdt");
    if (e.hnmt != 0 && !TPublicFUNC::Get_date(e.hndt))
        return refused(QStringLiteral("환급일자가 정확하지 않습니다"), "ac_hndt");
    return {};
}

TResult checkCharge(const TRowEntry &e)
{
    if (!TypedPeriod::read(e.year, e.month))
        return refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), "ac_bmyy");
    if (e.mode == Banner::kModeUpdate)
        if (TResult r = loadedRowCheck(e, QStringLiteral("수정 할 일련번호가 없습니다")); !r.done())
            return r;
    if (TResult r = codeChecks(e); !r.done())
        return r;
    // Media company and account are demanded only when there is an amount. With an amount of 0
    // both tests pass and the user is told about the amount instead.
    if (e.mscd.isEmpty() && e.wjmt != 0)
        return refused(QStringLiteral("충전금액이 있으면 매체사 코드가 있어야 합니다. "), "ac_mscd");
    if (e.wjmt != 0 && e.gjcd.isEmpty())
        return refused(QStringLiteral("계정NO가  없습니다. "), "ac_gjcd");
    if (e.wjmt == 0)
        return refused(QStringLiteral("충전금액이 0 입니다. "), "ac_wjmt");
    if (e.desc.trimmed().isEmpty())
        return refused(QStringLiteral("내용이 없습니다. "), "ac_desc");
    if (TResult r = personCheck(e, QStringLiteral("담당자")); !r.done())
        return r;
    // No amount condition is needed here, because an amount of 0 has been refused above.
    if (!TPublicFUNC::Get_date(e.wjdt))
        return refused(QStringLiteral("충전일자가 정확하지 않습니다"), "ac_wjdt");
    return {};
}

// Writes the row under the number given and records the session's user in in_insb. The stamp
// columns are not named, so a new row gets whatever the table sets for them.
void insertRow(TWriteTx &tx, const TRowEntry &e, const QString &ilno)
{
    const QStringList cols = kCommon + ownColumns(e.chng) + QStringList{"in_blku"};
    const QString sql = QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, ") + cols.join(QStringLiteral(", ")) +
                        QStringLiteral(", in_jigb, in_chng, in_seqn, in_insb) VALUES (:p_in_yymm, :p_in_ilno, ") +
                        prefixed(cols, QStringLiteral(":p_")) + QStringLiteral(", '', :p_in_chng, '01', :p_sabn)");
    // The key binds are appended after the filtering because rowBinds() does not contain them.
    TBinds b = bindsFor(sql, rowBinds(e));
    b.push_back({QStringLiteral(":p_in_yymm"), e.yymm()});
    b.push_back({QStringLiteral(":p_in_ilno"), ilno});
    tx.exec(sql, b);
}

// Returns the number of rows changed. It is 0 when the row is gone, is of the other kind or has
// been stamped since the check, and saveRow() turns that into an error. Month and number are not
// in the SET list, so a change never moves a row.
int updateRow(TWriteTx &tx, const TRowEntry &e)
{
    QStringList sets;
    for (const QString &c : kCommon + ownColumns(e.chng) + QStringList{"in_blku"})
        sets << c + QStringLiteral(" = :p_") + c;
    const QString sql = QStringLiteral("UPDATE me610t SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(", in_jigb = '', in_seqn = '01', in_mosb = :p_sabn "
                                       "WHERE in_yymm = :p_key_yymm AND in_ilno = :p_key_ilno AND in_chng = :p_in_chng AND ") +
                        QString::fromLatin1(kNotStamped);
    TBinds b = bindsFor(sql, rowBinds(e));
    b.push_back({QStringLiteral(":p_key_yymm"), e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm});
    b.push_back({QStringLiteral(":p_key_ilno"), e.ilno});
    return tx.execCount(sql, b);
}

// Returns 0 when the row is gone or has been stamped meanwhile; remove() then abandons the whole
// deletion.
int deleteRow(TWriteTx &tx, const TKey &key)
{
    return tx.execCount(QStringLiteral("DELETE FROM me610t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND ") +
                            QString::fromLatin1(kNotStamped),
                        {{":p_in_yymm", key.yymm}, {":p_in_ilno", key.ilno}});
}

// Copies inside the database with INSERT ... SELECT, so the values come from the stored row and
// not from the boxes. The stamps are not among the copied columns, which leaves the copy free of
// the source's issued requests. The number is taken from nextNo() only when none is given.
QString copyRow(TWriteTx &tx, const TKey &from, const QString &targetYymm, const QString &chng, const QString &given)
{
    const QString ilno = given.isEmpty() ? nextNo(tx, targetYymm) : given;
    const QString cols = (kCommon + ownColumns(chng) + QStringList{"in_jigb", "in_chng", "in_blku", "in_seqn"}).join(QStringLiteral(", "));
    const int n = tx.execCount(QStringLiteral("INSERT INTO me610t (in_yymm, in_ilno, ") + cols +
                                   QStringLiteral(", in_insb) SELECT :p_target_yymm, :p_target_ilno, ") + cols +
                                   QStringLiteral(", :p_sabn FROM me610t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                               {{":p_target_yymm", targetYymm},
                                {":p_target_ilno", ilno},
                                {":p_sabn", txt(PublicVar().SessionSabn)},
                                {":p_in_yymm", from.yymm},
                                {":p_in_ilno", from.ilno}});
    // An INSERT ... SELECT without a source row succeeds and inserts nothing, so the count has to
    // be tested to notice it.
    if (n == 0)
        throw TDbError(QStringLiteral("복사이동 할 데이터가 없습니다. [") + from.yymm + from.ilno + QLatin1Char(']'));
    return ilno;
}

// Runs the lock, the check and the write in that order, and reaches the database write only when
// the first two let it pass. The steps come in as functions; the update step has to return its row
// count, as 0 is the only sign that nothing was changed.
TResult saveRow(const TRowSave &s, QString *savedIlno)
{
    const bool update = s.mode == Banner::kModeUpdate;
    // The month written: on a change the loaded row's own month, and the boxes' month too.
    // Boxes that hold no month give no key: the check refuses them in its order, and nothing
    // is locked or written under them.
    if ((!s.yymm.isEmpty() && !monthOpen(s.yymm)) || (update && !s.loadedYymm.isEmpty() && !monthOpen(s.loadedYymm)))
        return refused(msgLocked());
    if (TResult r = s.check(); !r.done())
        return r;
    QString ilno = s.ilno;
    // The number is drawn in the same transaction as the insert. Throwing is how the update branch
    // makes runWrite() report a failure.
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (!update) {
            ilno = s.next(tx, s.yymm);
            s.insert(tx, ilno);
        } else if (s.update(tx) == 0) {
            // A request issued meanwhile still freezes the row.
            throw TDbError(QStringLiteral("요청서를 발행 했거나 수정 할 데이터가 없습니다."));
        }
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(s.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    // Set only after a successful write, so on a refusal or failure the caller's value stays as it
    // was. After a change it is the number passed in.
    if (savedIlno)
        *savedIlno = ilno;
    return {};
}

TResult save(const TRowEntry &entry, QString *savedIlno)
{
    // Dates are written in their stored form ("2026-3-5" as "2026-03-05"); one that is no
    // date stays as typed and the check refuses it.
    TRowEntry e = entry;
    // The working copy is corrected, not the caller's entry, and both the check and the write
    // below use that copy.
    for (QString *d : {&e.cgdt, &e.hndt, &e.wjdt})
        Banner::readDate(d);
    // The functions hold e by reference, which works because saveRow() has finished with them
    // before e goes out of scope.
    return saveRow({e.mode, e.yymm(), e.loadedYymm, e.ilno, [&] { return e.chng == kCharge ? checkCharge(e) : checkBilling(e); },
                    nextNo, [&](TWriteTx &tx, const QString &ilno) { insertRow(tx, e, ilno); },
                    [&](TWriteTx &tx) { return updateRow(tx, e); }},
                   savedIlno);
}

// Deletes all the rows or none. Locks and stamps of every row are tested before the question is
// asked, so the user confirms only what can be deleted at that moment.
TResult remove(const QList<TKey> &keys, const QString &modeCaption, const Banner::TAsk &ask)
{
    if (keys.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Each row by the month it is stored under, whatever the boxes show.
    for (const TKey &k : keys)
        if (!monthOpen(k.yymm))
            return refused(msgLocked());
    for (const TKey &k : keys) {
        const TStamps s = stamps(k);
        if (!s.found)
            return refused(modeCaption + QStringLiteral(" 할 데이터가 없습니다.!!"));
        if (TResult r = stampCheck(s, QStringLiteral("삭제")); !r.done())
            return r;
    }
    if (!ask(QStringLiteral("Check된 데이터 %1건을 삭제 하시겠습니까 ?").arg(keys.size())))
        return TResult::declined();
    // While the question is open a request can still be issued. deleteRow() then returns 0, and
    // the error names the row and ends the transaction for the others too.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TKey &k : keys)
            if (deleteRow(tx, k) == 0)
                throw TDbError(QStringLiteral("요청서를 발행 했거나 삭제 할 데이터가 없습니다. [") + k.tkey() + QLatin1Char(']'));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Refuses a target that is no month before asking for the lock, which needs a complete key.
TResult copyTargetCheck(const QString &year, const QString &month)
{
    // The target read as a month ("3" is March); the lock asked of the month read.
    const QString target = TypedPeriod::keyOf(year, month);
    if (target.isEmpty())
        return refused(QStringLiteral("복사이동 년월이 정확하지 않습니다"), "B_year");
    // A closed month takes no new rows, copied ones included.
    if (!monthOpen(target))
        return refused(msgLocked());
    return {};
}

// Offers the first two buttons as on and lets the rights of the form filter them. Both must remain
// 1, since a copy needs the right to enter as well as to save.
bool mayWrite(const QString &formName)
{
    int flags[6] = {1, 1, 0, 0, 0, 0};
    Rights::filterButtons(formName, flags);
    return flags[0] == 1 && flags[1] == 1;
}

// Tests the rights, the ticked rows and the target month, then asks, then writes all copies in one
// transaction. next gives the first number in the target month and copyOne writes a single row, so
// another table can supply its own pair.
TResult copyRows(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month,
                 const std::function<QString(TWriteTx &, const QString &)> &next, const TCopyRow &copyOne, const Banner::TAsk &ask)
{
    if (!mayWrite(formName))
        return refused(QStringLiteral("복사이동 권한이 없습니다. 입력/저장 권한이 있어야 합니다."));
    if (keys.isEmpty())
        return refused(QStringLiteral("복사이동 할 Data를 Check 해 주세요"));
    if (TResult r = copyTargetCheck(year, month); !r.done())
        return r;
    const QString target = TypedPeriod::keyOf(year, month);
    // The first arg() fills the count, the second the two parts of the target, so "202603" reads
    // [2026-03].
    if (!ask(QStringLiteral("Check된 데이터 %1건을\n[%2-%3]월로 복사이동 하시겠습니까 ?").arg(keys.size()).arg(target.left(4), target.mid(4))))
        return TResult::declined();
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            try {
                // Numbered one after another from the month's highest, read once: within this
                // transaction each copy is the highest the next one would read.
                QString ilno = next(tx, target);
                // Three rows starting at number 8 get 8, 9 and 10, in the order of the keys.
                for (int i = 0; i < keys.size(); ++i) {
                    if (i > 0)
                        ilno = Banner::serialAfter(ilno.toInt(), 3);
                    copyOne(tx, keys[i], target, ilno);
                }
            } catch (const TDbError &e) {
                // runWrite() hands back only true or false, so the message is kept here for the
                // box below. The rethrow is needed for runWrite() to learn of the failure at all.
                error = e.message;
                throw;
            }
        },
        false);
    if (!ok) {
        TfrmRs::Error(QStringLiteral("복사이동 처리 실패.!!\n\n") + error);
        return TResult::failed();
    }
    TfrmRs::DevMsg(QStringLiteral("복사이동 처리 되었습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

// Supplies the me610t numbering and copyRow(). The number is handed on each time, so the rows of
// one copy follow each other without a new query per row.
TResult copy(const QString &formName, const QList<TKey> &keys, const QString &year, const QString &month, const QString &chng,
             const Banner::TAsk &ask)
{
    return copyRows(
        formName, keys, year, month, nextNo,
        [&](TWriteTx &tx, const TKey &key, const QString &target, const QString &ilno) { copyRow(tx, key, target, chng, ilno); }, ask);
}

// The two flags must agree with the binds list() adds: a condition without its value, or a value
// without its condition, would not fit the statement.
QString listSql(const QString &chng, bool byClient, bool byMedia)
{
    const bool charge = chng == kCharge;
    // TKEY is month and number run together, "202603" and "007" giving "202603007", while YYMM is
    // the month for display, "2026-03".
    QString sql = QStringLiteral(
        "SELECT a.in_yymm || a.in_ilno AS TKEY, "
        "SUBSTRING(a.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.in_yymm FROM 5 FOR 2) AS YYMM, a.in_ilno AS ILNO, "
        "a.in_kubn AS KUBN, k.in_cdnm AS KUBN_NM, a.in_clcd AS CLCD, cl.ad_clnm AS CLNM, a.in_brcd AS BRCD, "
        "br.br_brnm AS BRNM, a.in_cgcd AS CGCD, cg.ad_clnm AS CGNM, a.in_mscd AS MSCD, ms.ad_clnm AS MSNM, "
        "a.in_gjcd AS GJCD, gj.in_clnm AS GJNM, a.in_mecd AS MECD, me.mc_menm AS MENM, a.in_desc AS IN_DESC, "
        "a.in_aesb AS AESB, pe.pe_name AS AENM, a.in_aetm AS AETM, tm.pe_tmnm AS TMNM, a.in_aebn AS AEBN, "
        "a.in_blku AS BLKU, bl.in_cdnm AS BLKU_NM, a.in_hnmt AS HNMT, a.in_hndt AS HNDT, a.in_chng AS CHNG, "
        "a.in_insb AS INSB, a.in_mosb AS MOSB, ");
    // The amount and stamp columns differ by kind, so a reader of the result may ask only for the
    // fields of its own kind. The stamps arrive as display texts: "2" becomes 청구, 완료 or OK,
    // anything else an empty text.
    if (charge)
        sql += QStringLiteral("a.in_wjmt AS WJMT, a.in_wjdt AS WJDT, "
                              "TRIM(CASE WHEN a.in_ccst = '2' THEN '청구' ELSE '' END) AS CCST, "
                              "TRIM(CASE WHEN a.in_wjst = '2' THEN '완료' ELSE '' END) AS WJST, "
                              "a.in_bknm AS BKNM, a.in_bkno AS BKNO, a.in_bklm AS BKLM ");
    else
        sql += QStringLiteral("TRIM(CASE WHEN a.in_cgst = '2' THEN 'OK' ELSE '' END) AS CGST, a.in_cgmt AS CGMT, "
                              "a.in_cgvt AS CGVT, CAST(a.in_cgmt + a.in_cgvt AS NUMERIC(18, 0)) AS CGTT, a.in_cgdt AS CGDT ");
    // Left joins keep a row whose codes have no master record; its names are then null. Brand,
    // account and team are found by two columns each, as their codes are looked up within an
    // advertiser, a media company and a division.
    sql += QStringLiteral("FROM me610t a "
                          "LEFT JOIN me501t k ON k.in_kubn = '2' AND k.in_code = a.in_kubn "
                          "LEFT JOIN me501t bl ON bl.in_kubn = '4' AND bl.in_code = a.in_blku "
                          "LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd "
                          "LEFT JOIN brand br ON br.br_clcd = a.in_clcd AND br.br_brcd = a.in_brcd "
                          "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd "
                          "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
                          "LEFT JOIN me502t gj ON gj.in_mscd = a.in_mscd AND gj.in_gjcd = a.in_gjcd "
                          "LEFT JOIN me010t me ON me.mc_mecd = a.in_mecd "
                          "LEFT JOIN pe101t pe ON pe.pe_sabn = a.in_aesb "
                          "LEFT JOIN pe201t tm ON tm.pe_bncd = a.in_aebn AND tm.pe_tmcd = a.in_aetm "
                          "WHERE a.in_yymm = :p_in_yymm AND (a.in_chng = :p_in_chng OR ");
    // A row of the other kind is listed too when it carries this kind's amount. The parenthesis
    // opened above closes here, so that the month and the filters below apply to both sides of the
    // OR.
    sql += charge ? QStringLiteral("COALESCE(a.in_wjmt, 0) <> 0) ") : QStringLiteral("COALESCE(a.in_cgmt, 0) <> 0) ");
    if (byClient)
        sql += QStringLiteral("AND a.in_clcd = :p_in_clcd ");
    if (byMedia)
        sql += QStringLiteral("AND a.in_mscd = :p_in_mscd ");
    return sql + QStringLiteral("ORDER BY a.in_ilno DESC");
}

// An empty code means no filter. The same emptiness test decides the bind and the flag, which
// keeps statement and values in step.
QSqlQuery list(const QString &chng, const QString &yymm, const QString &clcd, const QString &mscd)
{
    TBinds b{{":p_in_yymm", yymm}, {":p_in_chng", chng}};
    if (!clcd.isEmpty())
        b.push_back({QStringLiteral(":p_in_clcd"), clcd});
    if (!mscd.isEmpty())
        b.push_back({QStringLiteral(":p_in_mscd"), mscd});
    return Db::exec(listSql(chng, !clcd.isEmpty(), !mscd.isEmpty()), b);
}

} // namespace Keyword
