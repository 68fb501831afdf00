/*
 * Works out the tax on expense amounts and keeps expense lines in me638t, where the lines with the
 * same month and serial form one document. save normalises the entry, asks the month locks, runs
 * validate and then writes a single line, numbering it inside the transaction when it is new. The
 * state in in_wjst belongs to the document as a whole: toggle switches it between "1" and "2" on
 * all its lines, and validate refuses to save into a document whose state is "2". documents and
 * lines read the same table back, summed per document and line by line.
 */
#include "online/keyword/KeywordExpense.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <cmath>

namespace KeywordExpense {

namespace {

QVariant txt(const QString &s) { return Banner::textValue(s); }
TResult refused(const QString &m, const QString &focus = {}) { return TResult::refused(m, focus); }

// The first stored line of a document: its billing party and payment state.
struct TStored {
    // Tells a document without lines from one whose columns are merely empty; validate applies its
    // document rules only when this is set.
    bool found = false;
    QString cgcd, wjst;
};
// One line can stand for the document because validate holds new lines to the stored billing party
// and toggle sets the state on all lines together. An empty serial means a document not yet
// numbered, so no query is run.
TStored storedOf(const QString &yymm, const QString &ilno)
{
    TStored s;
    if (ilno.isEmpty())
        return s;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT FIRST 1 in_cgcd, in_wjst FROM me638t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno "
                                          "ORDER BY in_lino"),
                           {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}});
    if (Db::next(q)) {
        s.found = true;
        s.cgcd = q.value(0).toString();
        s.wjst = q.value(1).toString();
    }
    return s;
}

} // namespace

namespace {

// Floor(a x numerator / denominator) of a whole-won amount, in 64-bit integers: exact where
// a rounding to the cent first would not be (697 x -0.033 = -23.001 must give -24).
double floorRatio(double amount, qint64 numerator, qint64 denominator)
{
    const qint64 whole = qint64(std::llround(amount));
    // Amounts with a fraction, or beyond 1e15, take the decimal route. The limit also keeps the
    // product below in range: 1e15 x 33 is 3.3e16, far under the 64-bit maximum of about 9.2e18.
    if (double(whole) != amount || std::fabs(amount) > 1e15)
        return TMoney::divide(TMoney::roundCents(amount * double(numerator)), double(denominator), TRound::Floor);
    const qint64 p = whole * numerator;
    // Integer division cuts toward zero, which is already the floor for a positive quotient but
    // one too high for a negative one with a remainder. 697 x -33 = -23001 gives -23 remainder -1,
    // corrected to -24; 1000 x -33 = -33000 divides evenly and stays -33.
    qint64 q = p / denominator;
    if (p % denominator != 0 && (p < 0) != (denominator < 0))
        --q;
    return double(q);
}

} // namespace

// A tenth, rounded down: 12345 gives 1234, and -12345 gives -1235, because floor goes away from
// zero below it.
double vat(double amount) { return floorRatio(amount, 1, 10); }

// 3.3 percent with the sign turned: 100000 gives -3300, so a positive amount yields a negative tax
// figure.
double withholding(double amount) { return floorRatio(amount, -33, 1000); }

// For 55000 the result is 0 with kTaxFree, 5500 with kVat and -1815 with kWithholding. With any
// other choice, such as none ticked yet, the current figure is handed back unchanged.
double proposedTax(double amount, const QString &vtkb, double current)
{
    if (vtkb == kTaxFree)
        return 0;
    if (vtkb == kVat)
        return vat(amount);
    if (vtkb == kWithholding)
        return withholding(amount);
    return current;
}

// Reads but never writes, and stops at the first rule broken, so the order of the tests fixes
// which message appears. It expects month and dates already in stored form, as save prepares them.
// The rules that need the stored document come last, after the entry itself is complete.
TResult validate(const TEntry &e)
{
    if (e.yymm().isEmpty())
        return refused(QStringLiteral("적용년 또는 적용월이 부족 합니다. "), "ac_bmyy");
    const bool update = e.mode == Banner::kModeUpdate;
    if (update && e.lino.isEmpty())
        return refused(QStringLiteral("수정 할 라인번호가 없습니다"));
    // The line written is the loaded one: another month in the boxes would address another line.
    if (update)
        if (TResult r = Keyword::sameMonthCheck(e.loadedYymm, e.yymm()); !r.done())
            return r;
    if (e.cgcd.isEmpty())
        return refused(QStringLiteral("청구처코드가 있어야 합니다. "), "ac_cgcd");
    // A filled code must also pass the client lookup. A code with no client row would be listed
    // without a name, since documents and lines only LEFT JOIN client. The payee code is tested
    // the same way below.
    if (!TPublicFUNC::Get_clcd_stat(e.cgcd))
        return refused(QStringLiteral("청구처 코드가 DataBase에 업습니다. "), "ac_cgcd");
    const QString person = QStringLiteral(" 당담자 성명을 기록한 후 Enter를 눌러 주세요");
    if (e.sabn.isEmpty())
        return refused(QStringLiteral("사원번호가 없습니다.") + person, "ac_aenm");
    if (e.tmcd.isEmpty())
        return refused(QStringLiteral("부서코드가 없습니다.") + person, "ac_aenm");
    if (e.bncd.isEmpty())
        return refused(QStringLiteral("본부코드가 없습니다.") + person, "ac_aenm");
    if (!TPublicFUNC::Get_date(e.date))
        return refused(QStringLiteral("처리자가 정확하지 않습니다"), "ac_date");
    if (e.desc.trimmed().isEmpty())
        return refused(QStringLiteral("내용이 없습니다. "), "ac_desc");
    if (e.wjcd.isEmpty())
        return refused(QStringLiteral("지급처코드가 있어야 합니다. "), "ac_wjcd");
    if (!TPublicFUNC::Get_clcd_stat(e.wjcd))
        return refused(QStringLiteral("지급처 코드가 DataBase에 없습니다. "), "ac_wjcd");
    if (e.vtkb.isEmpty())
        return refused(QStringLiteral("[부가세,원천세,비과세] 중 한 곳은 Check 하셔야 합니다. "));
    if (e.jubnText.trimmed().isEmpty())
        return refused(QStringLiteral("증빙이 없습니다. "), "ac_blku");
    // Amount and total must both differ from zero, but the tax is not tested, because kTaxFree
    // rightly leaves it at 0.
    if (e.amnt == 0)
        return refused(QStringLiteral("금액이 없습니다. "));
    if (e.hamt == 0)
        return refused(QStringLiteral("합계금액이 없습니다. "));
    if (!TPublicFUNC::Get_date(e.redt))
        return refused(QStringLiteral("요청일자가 정확하지 않습니다"), "ac_redt");
    // An update looks at the document it was loaded from, falling back to the typed key where a
    // loaded part is empty. save picks its key by the same rule, so the document checked here is
    // the one written there.
    const TStored s = update ? storedOf(e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm, e.loadedIlno.isEmpty() ? e.ilno : e.loadedIlno)
                             : storedOf(e.yymm(), e.ilno);
    // One document has one billing party. A first line without a party accepts any; otherwise the
    // rule holds for updates too, so a stored party cannot be changed line by line.
    if (s.found && !s.cgcd.isEmpty() && s.cgcd != e.cgcd)
        return refused(QStringLiteral("해당일련번호에 입력된 청구처와 지금입력되는 청구처가 서로 다릅니다. "));
    if (s.found && s.wjst == QLatin1String("2"))
        return refused(QStringLiteral("해당일련번호에 입력된 데이터가 지급처리 되었습니다. ") + e.mode + QStringLiteral(" 할 수 없습니다. "));
    return {};
}

// Serials are counted per month. The caller's tx is used so that the maximum is read in the same
// transaction as the insert that takes the number. In a month without rows MAX is NULL.
QString nextIlno(TWriteTx &tx, const QString &yymm)
{
    return Banner::serialAfter(
        tx.scalar(QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me638t WHERE in_yymm = :p_in_yymm"), {{":p_in_yymm", yymm}}), 3);
}

// Numbers continue after the highest line of the document, so a gap left by a deleted line is not
// filled: with 1 and 3 left, counting goes on from 3. Deleting the highest line does free its
// number.
QString nextLino(TWriteTx &tx, const QString &yymm, const QString &ilno)
{
    return Banner::serialAfter(tx.scalar(QStringLiteral("SELECT MAX(CAST(in_lino AS INTEGER)) FROM me638t WHERE in_yymm = :p_in_yymm "
                                                        "AND in_ilno = :p_in_ilno"),
                                         {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}}),
                               3);
}

// Either output pointer may be null. Both are written only after the write succeeded, so a refusal
// or failure leaves the caller's values as they were.
TResult save(const TEntry &entry, QString *savedIlno, QString *savedLino)
{
    TEntry e = entry;
    // Boxes that hold no month give no key: the check refuses them in its order, and nothing
    // is locked or written under them. Dates are written in their stored form.
    Banner::readMonth(&e.year, &e.month);
    Banner::readDate(&e.date);
    Banner::readDate(&e.redt);
    const bool update = e.mode == Banner::kModeUpdate;
    // An update asks the lock of the typed month and of the loaded one, so a closed month on
    // either side stops it before validate compares the two.
    if ((!e.yymm().isEmpty() && !Keyword::monthOpen(e.yymm())) || (update && !e.loadedYymm.isEmpty() && !Keyword::monthOpen(e.loadedYymm)))
        return refused(Keyword::msgLocked());
    // Any other mode writes nothing and returns the same value as a finished save, with no message
    // and the outputs untouched.
    if (e.mode != Banner::kModeInsert && !update)
        return {};
    if (TResult r = validate(e); !r.done())
        return r;
    // Both statements share these values. The billing party is bound once and fills in_clcd as
    // well as in_cgcd, and :p_sabn_user goes to in_insb on insert but to in_mosb on update. Of the
    // evidence text only the first character after trimming is stored.
    const TBinds values = {{":p_in_cgcd", txt(e.cgcd)},      {":p_in_bncd", txt(e.bncd)},
                           {":p_in_tmcd", txt(e.tmcd)},      {":p_in_sabn", txt(e.sabn)},
                           {":p_in_date", txt(e.date.trimmed())}, {":p_in_redt", txt(e.redt.trimmed())},
                           {":p_in_jubn", txt(e.jubnText.trimmed().left(1))},
                           {":p_in_wjcd", txt(e.wjcd)},      {":p_in_desc", txt(e.desc)},
                           {":p_in_amnt", e.amnt},           {":p_in_vamt", e.vamt},
                           {":p_in_hamt", e.hamt},           {":p_in_vtkb", txt(e.vtkb)},
                           {":p_in_bknm", txt(e.bknm)},      {":p_in_bkno", txt(e.bkno)},
                           {":p_in_bklm", txt(e.bklm)},      {":p_sabn_user", txt(PublicVar().SessionSabn)}};
    // Serial and line live outside the write block, because an insert settles them inside it and
    // they are returned afterwards. For an update the loaded key goes before the typed one, so the
    // line changed is the one that was opened.
    QString ilno = update ? (e.loadedIlno.isEmpty() ? e.ilno : e.loadedIlno) : e.ilno;
    QString lino = e.lino;
    const QString yymm = update && !e.loadedYymm.isEmpty() ? e.loadedYymm : e.yymm();
    const bool ok = runWrite([&](TWriteTx &tx) {
        TBinds b = values;
        if (!update) {
            // A given serial adds a line to that document, and an empty one opens a new document.
            // The serial must be settled first, because the line number is counted within it.
            ilno = e.ilno.isEmpty() ? nextIlno(tx, yymm) : e.ilno;
            lino = nextLino(tx, yymm, ilno);
            b.push_back({":p_in_yymm", yymm});
            b.push_back({":p_in_ilno", ilno});
            b.push_back({":p_in_lino", lino});
            tx.exec(QStringLiteral("INSERT INTO me638t (in_yymm, in_ilno, in_lino, in_clcd, in_cgcd, in_bncd, in_tmcd, in_sabn, in_date, "
                                   "in_redt, in_jubn, in_wjkb, in_wjcd, in_desc, in_amnt, in_vamt, in_hamt, in_vtkb, in_txyl, in_wjst, "
                                   "in_bknm, in_bkno, in_bklm, in_insb) VALUES (:p_in_yymm, :p_in_ilno, :p_in_lino, :p_in_cgcd, "
                                   ":p_in_cgcd, :p_in_bncd, :p_in_tmcd, :p_in_sabn, :p_in_date, :p_in_redt, :p_in_jubn, '', :p_in_wjcd, "
                                   ":p_in_desc, :p_in_amnt, :p_in_vamt, :p_in_hamt, :p_in_vtkb, 0, '1', :p_in_bknm, :p_in_bkno, "
                                   ":p_in_bklm, :p_sabn_user)"),
                    b);
            return;
        }
        // validate read the state before this transaction began, so the UPDATE tests it again.
        // COALESCE is needed there: NULL <> '2' is not true in SQL, and a line without a state
        // could otherwise never be updated. When no row is hit, the throw ends the write block.
        b.push_back({":p_in_yymm", yymm});
        b.push_back({":p_in_ilno", ilno});
        b.push_back({":p_in_lino", lino});
        // A document paid meanwhile keeps its lines as they are.
        if (tx.execCount(QStringLiteral("UPDATE me638t SET in_clcd = :p_in_cgcd, in_cgcd = :p_in_cgcd, in_bncd = :p_in_bncd, "
                                        "in_tmcd = :p_in_tmcd, in_sabn = :p_in_sabn, in_date = :p_in_date, in_redt = :p_in_redt, "
                                        "in_jubn = :p_in_jubn, in_wjkb = '', in_wjcd = :p_in_wjcd, in_desc = :p_in_desc, "
                                        "in_amnt = :p_in_amnt, in_vamt = :p_in_vamt, in_hamt = :p_in_hamt, in_vtkb = :p_in_vtkb, "
                                        "in_txyl = 0, in_wjst = '1', in_bknm = :p_in_bknm, in_bkno = :p_in_bkno, in_bklm = :p_in_bklm, "
                                        "in_mosb = :p_sabn_user WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND "
                                        "in_lino = :p_in_lino AND COALESCE(in_wjst, '') <> '2'"),
                         b) == 0)
            throw TDbError(QStringLiteral("수정 할 라인이 없거나 지급처리 되었습니다."));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(e.mode + QStringLiteral(" 되었습니다."), QStringLiteral("안내메시지"));
    if (savedIlno)
        *savedIlno = ilno;
    if (savedLino)
        *savedLino = lino;
    return {};
}

// The ticked lines may belong to different documents and months. Every month is tested before the
// question, so one closed month refuses the whole call.
TResult remove(const QList<TLineKey> &ticked, const Banner::TAsk &ask)
{
    if (ticked.isEmpty())
        return refused(QStringLiteral("삭제할 Data를 Check 해 주세요"));
    // Each line by the month it is stored under.
    for (const TLineKey &k : ticked)
        if (!Keyword::monthOpen(k.yymm))
            return refused(Keyword::msgLocked());
    if (!ask(QStringLiteral("Check한 데이터 %1건을 삭제 하시겠습니까 ?").arg(ticked.size())))
        return TResult::declined();
    // The deletes share one runWrite block, each addressed by its full key of month, serial and
    // line. The lines that remain keep their numbers.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TLineKey &k : ticked)
            tx.execExpect(QStringLiteral("DELETE FROM me638t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno AND in_lino = :p_in_lino"),
                          {{":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}, {":p_in_lino", k.lino}},
                          QStringLiteral("삭제 할 라인이 없거나 지급처리 되었습니다."));
    });
    if (!ok)
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Works on a whole document, and needs the save permission of the screen named by formName before
// anything is read.
TResult toggle(const QString &formName, const QString &yymm, const QString &ilno, const Banner::TAsk &ask)
{
    if (!Banner::maySave(formName))
        return refused(QStringLiteral("처리 권한이 없습니다. 해당 화면의 저장 권한이 있어야 합니다."));
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_wjst FROM me638t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno ORDER BY in_lino"),
                           {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}});
    // Counts the lines for the question and keeps the state of the first, which decides the
    // direction for the whole document.
    int n = 0;
    QString first;
    while (Db::next(q)) {
        if (n == 0)
            first = q.value(0).toString();
        ++n;
    }
    if (ilno.isEmpty() || n == 0)
        return refused(QStringLiteral("처리 할 데이터가 없습니다."));
    // Anything but "2" counts as unpaid. With three lines and a first state of "1", the question
    // names 3 and all become "2"; the next call turns them back to "1".
    const bool paid = first == QLatin1String("2");
    const QString state = paid ? QStringLiteral("1") : QStringLiteral("2");
    // Month and serial are shown joined, so 202403 and 007 read 2024-03-007. The ending asks about
    // cancelling for a paid document and about paying for the others.
    const QString question = QStringLiteral("현재 조회된") + yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2) + QLatin1Char('-') + ilno +
                             QStringLiteral(" 번 데이터 ") + QString::number(n) +
                             (paid ? QStringLiteral(" 건을 취소처리  하시겠습니까?") : QStringLiteral(" 건을 지급처리  하시겠습니까?"));
    if (!ask(question))
        return TResult::declined();
    // There is no line condition, so lines whose states differed leave here with the same one.
    if (!runWrite([&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("UPDATE me638t SET in_wjst = :p_in_wjst WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                          {{":p_in_wjst", state}, {":p_in_yymm", yymm}, {":p_in_ilno", ilno}},
                          QStringLiteral("처리 할 데이터가 없습니다.!!"));
        }))
        return TResult::failed();
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// The lines are grouped to one row per document first and the names joined afterwards, so a join
// cannot multiply the sums. MAX picks one code per document; where lines differ in team or person,
// the highest code is shown. The highest serial comes first.
QSqlQuery documents(const QString &yymm)
{
    return Db::exec(QStringLiteral("SELECT d.YY, d.MM, d.ILNO, d.CLCD, d.CGCD, d.BNCD, d.TMCD, d.SABN, cl.ad_clnm AS CGNM, "
                                   "tm.pe_tmnm AS TMNM, pe.pe_name AS AENM, d.AMNT, d.VAMT, d.HAMT, d.CNT FROM "
                                   "(SELECT SUBSTRING(in_yymm FROM 1 FOR 4) AS YY, SUBSTRING(in_yymm FROM 5 FOR 2) AS MM, "
                                   "in_ilno AS ILNO, MAX(in_clcd) AS CLCD, MAX(in_cgcd) AS CGCD, MAX(in_bncd) AS BNCD, "
                                   "MAX(in_tmcd) AS TMCD, MAX(in_sabn) AS SABN, SUM(in_amnt) AS AMNT, SUM(in_vamt) AS VAMT, "
                                   "SUM(in_hamt) AS HAMT, COUNT(*) AS CNT FROM me638t WHERE in_yymm = :p_in_yymm "
                                   "GROUP BY in_yymm, in_ilno) d "
                                   "LEFT JOIN client cl ON cl.ad_clcd = d.CGCD "
                                   "LEFT JOIN pe201t tm ON tm.pe_bncd = d.BNCD AND tm.pe_tmcd = d.TMCD "
                                   "LEFT JOIN pe101t pe ON pe.pe_sabn = d.SABN "
                                   "ORDER BY d.YY, d.MM, d.ILNO DESC"),
                    {{":p_in_yymm", yymm}});
}

// Month and serial are fixed by the WHERE clause, so in effect the order is the line number,
// highest first; the numbers are SELECT positions and shift if columns move. client is joined as
// cg for the billing party and wj for the payee, and a missing match leaves the name NULL but
// keeps the line. STAT shows 지급 only for state "2".
QSqlQuery lines(const QString &yymm, const QString &ilno)
{
    return Db::exec(QStringLiteral("SELECT SUBSTRING(e.in_yymm FROM 1 FOR 4) AS YY, SUBSTRING(e.in_yymm FROM 5 FOR 2) AS MM, "
                                   "e.in_ilno AS ILNO, e.in_lino AS LINO, e.in_clcd AS CLCD, e.in_cgcd AS CGCD, cg.ad_clnm AS CGNM, "
                                   "e.in_bncd AS BNCD, e.in_tmcd AS TMCD, tm.pe_tmnm AS TMNM, e.in_sabn AS SABN, pe.pe_name AS AENM, "
                                   "e.in_date AS IN_DATE, e.in_redt AS REDT, e.in_jubn AS JUBN, e.in_wjkb AS WJKB, e.in_wjcd AS WJCD, "
                                   "wj.ad_clnm AS WJNM, e.in_desc AS IN_DESC, e.in_amnt AS AMNT, e.in_vamt AS VAMT, e.in_hamt AS HAMT, "
                                   "e.in_vtkb AS VTKB, e.in_txyl AS TXYL, TRIM(CASE WHEN e.in_wjst = '2' THEN '지급' ELSE '' END) AS STAT, "
                                   "e.in_bknm AS BKNM, e.in_bkno AS BKNO, e.in_bklm AS BKLM FROM me638t e "
                                   "LEFT JOIN client cg ON cg.ad_clcd = e.in_cgcd LEFT JOIN client wj ON wj.ad_clcd = e.in_wjcd "
                                   "LEFT JOIN pe101t pe ON pe.pe_sabn = e.in_sabn "
                                   "LEFT JOIN pe201t tm ON tm.pe_bncd = e.in_bncd AND tm.pe_tmcd = e.in_tmcd "
                                   "WHERE e.in_yymm = :p_in_yymm AND e.in_ilno = :p_in_ilno ORDER BY 1, 2, 3, 4 DESC"),
                    {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}});
}

} // namespace KeywordExpense
