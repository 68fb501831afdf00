/*
 * Checks, numbers, writes, deletes, searches and loads the jobs kept in tr110t. A job key is ten
 * characters, one for the type, six for year and month and three for the serial, as in
 * "A202603001", and much of the code cuts it by position. SaveJob and DeleteJobs run their checks
 * first and then call the row functions inside one staffWrite transaction. Refusals found before
 * the transaction are returned as a TStaffOutcome; those found inside it are thrown as
 * TStaffRefusal. SQL texts and their named binds are built side by side and have to be changed
 * together.
 */
#include "production/JobRecord.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include <QStringList>

namespace {


// The statement must name the job as :p_krno, the only bind supplied here.
bool jobUses(const char *sql, const QString &krno)
{
    return Db::exists(QString::fromLatin1(sql), {{":p_krno", krno}});
}

} // namespace

namespace JobRecord {

QString displayForm(const QString &krno) { return TTraffic::Get_Job_Hyphen_add(krno); }

// Cuts by position and checks nothing: "A-2026-03-001" gives "A", "2026", "03" and "001", joined
// to "A202603001". Text in another layout yields a wrong key, not an error.
QString fromDisplay(const QString &display)
{
    return display.mid(0, 1) + display.mid(2, 4) + display.mid(7, 2) + display.mid(10, 3);
}

// True means the month may still be written; the callers refuse on false.
bool monthOpen(const QString &yymm) { return TPublicFUNC::Get_DB_Lock(QStringLiteral("51"), yymm); }

QString lockedText(const QString &year, const QString &month, const QString &action)
{
    return year + QLatin1Char('-') + month + S("월의 제작 DataBase가 잠금처리 되어 있습니다.!\r") + QStringLiteral("\r") + action +
           S("할 수 없습니다.!!");
}

QString noSerialLeftText(const QString &tpcd, const QString &yymm)
{
    return S("[") + tpcd + QLatin1Char('-') + yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2) +
           S("] 의 Job No 일련번호가 999번까지 모두 사용되었습니다.\r\r더 이상 Job No를 만들 수 없습니다.");
}

// Gives the highest serial of the type and month plus one, so "A202603041" leads to "042". Taking
// the maximum as text works because serials are padded to three digits. Gaps left by deleted jobs
// are not filled, but the number of a deleted last job is handed out again. It runs in the
// caller's transaction, the same one that inserts the job.
QString NewJobSerial(TWriteTx &tx, const QString &tpcd, const QString &yymm)
{
    // The key begins with type and month, so the prefix match reads only that month's keys.
    const QVariant next = tx.scalar(QStringLiteral("SELECT CAST(MAX(SUBSTRING(ga_krno FROM 8 FOR 3)) AS INTEGER) + 1 "
                                                   "FROM tr110t WHERE ga_krno STARTING WITH :p_ga_krno"),
                                    {{":p_ga_krno", tpcd.left(1) + yymm}});
    // MAX over no rows is NULL, and NULL plus one stays NULL: this is the first job of its type in
    // the month.
    if (next.isNull())
        return QStringLiteral("001");
    const int n = next.toInt();
    // A job number holds three digits of serial; a fourth would break every reader of it.
    if (n > 999)
        throw TStaffRefusal(noSerialLeftText(tpcd, yymm));
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// Returns the text of the first check that finds a row, or an empty string when the job may go.
// display is used only in the message, krno only in the queries.
QString deleteRefusal(const QString &krno, const QString &display)
{
    // A row found means the job is held. COALESCE makes NULL count as empty or zero, so a column
    // that was never filled does not block deletion.
    struct Check {
        const char *sql;
        const char *text;
    };
    // In the order the refusals are given; the texts keep their leading blanks.
    static const Check checks[] = {
        {"SELECT 1 FROM tr110t WHERE ga_krno = :p_krno AND COALESCE(ga_blhn, '') <> ''",
         " 는 세금계산서가 발행된 건이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr110t WHERE ga_krno = :p_krno AND COALESCE(ga_cgdt, '') <> ''", " 는 청구처리 된 건이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr110t WHERE ga_krno = :p_krno AND COALESCE(ga_jsdt, '') <> ''", "는 정산완료 된 건이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr110t WHERE ga_krno = :p_krno AND COALESCE(ga_wjmt, 0) <> 0", " 는 외주금액이 있습니다. 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr110t WHERE ga_krno = :p_krno AND COALESCE(ga_cgmt, 0) <> 0", " 는 청구금액이 있습니다. 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr120t WHERE gb_krno = :p_krno", "  견적서의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr140t WHERE gc_krno = :p_krno", "  정산서의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr160t WHERE ga_krno = :p_krno", "  가지급의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr170t WHERE jb_krno = :p_krno", " 선지급의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
        // Billing lines and props name the job too; deleting it would leave them pointing
        // at nothing.
        {"SELECT 1 FROM tr121t WHERE cg_krno = :p_krno", "  청구서의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
        {"SELECT 1 FROM tr1102t WHERE ga_krno = :p_krno", "  소품의 내용이 있는건 이므로 삭제 할 수 없습니다.!"},
    };
    // Stops at the first hit, so the order of the table decides which reason is shown. The first
    // five checks look at the job's own row, the others at tables that refer to it.
    for (const Check &c : checks)
        if (jobUses(c.sql, krno))
            return S("JOB No ") + display + S(c.text);
    return {};
}

// Shows the refusal on screen itself, whereas DeleteJobs returns it to its caller. The answer
// holds only for the moment of asking, which is why DeleteJobs runs the same check again while
// writing.
bool CheckJobDeletable(const QString &krno, const QString &display)
{
    const QString refusal = deleteRefusal(krno, display);
    if (refusal.isEmpty())
        return true;
    TfrmRs::Warning(refusal);
    return false;
}

bool changeAllowed(const QString &krno)
{
    // A settled job first, then a billed one: either stays as it is.
    return TTraffic::Get_JSCG_check(krno, QStringLiteral("JSCG")) && TTraffic::Get_JSCG_check(krno, QStringLiteral("CG"));
}

// Stops at the first failed check, so one refusal is reported at a time, together with the name of
// the field it concerns. The input is only read; trimming and date normalising done here are not
// carried back to the caller.
TStaffOutcome CheckJobInput(const TJobInput &in, bool editMode, const QString &loadedKrno)
{
    // The stored key is tested, not the type and month now in the input.
    if (editMode && !changeAllowed(loadedKrno))
        return TStaffOutcome::declined();
    // searchSql reads "T" as a search over all types, so it is not accepted as the type of a job.
    if (in.tpcd.trimmed() == QLatin1String("T"))
        return TStaffOutcome::refused(S("T 값을 구분 입력(수정)값으로 사용 할 수 없습니다."), QStringLiteral("ac_tpcd"));
    const QString clcd = in.clcd.trimmed();
    if (clcd.isEmpty() || in.brcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("광고주,브랜드 코드중 한 곳이 없습니다. 입력해 주세요"), QStringLiteral("ac_clcd"));
    // Only the advertiser code is looked up; the brand code is merely required to be present.
    if (!TPublicFUNC::Get_clcd_stat(clcd))
        return TStaffOutcome::refused(S("[ ") + clcd + S(" ] 광고주코드가 거래처 데이터베이스에 없습니다"), QStringLiteral("ac_clcd"));
    if (in.desc.trimmed().isEmpty())
        return TStaffOutcome::refused(S("건명이 없습니다. 입력해 주세요"), QStringLiteral("ac_desc"));
    if (in.jbcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("종목코드가 없습니다. 입력해 주세요"), QStringLiteral("ac_jbcd"));
    if (in.aenm.trimmed().isEmpty() || in.crnm.trimmed().isEmpty())
        return TStaffOutcome::refused(S("기획담당, 제작담당은 반드시 있어야 합니다. 입력해 주세요."), QStringLiteral("ac_aenm"));
    if (in.jjak.trimmed().isEmpty() || in.jskb.trimmed().isEmpty())
        return TStaffOutcome::refused(S("수주구분과 실행구분이 있어야 합니다. 확인 해 주세요!"), QStringLiteral("ac_jjak"));
    // The dates may stay empty, but what is typed must be a day of the calendar.
    const struct {
        const QString &text;
        const char *caption, *field;
    } dates[] = {{in.ordt, "의뢰일", "ac_ordt"}, {in.yydt, "용역계약", "ac_yydt"}, {in.oadt, "온에어/츨고", "ac_oadt"}};
    // The same normalising is repeated in SaveJob, which stores its result; here only success or
    // failure matters.
    for (const auto &d : dates)
        if (!TypedDate::normalized(d.text))
            return TStaffOutcome::refused(TypedDate::refusal(S(d.caption)), QString::fromLatin1(d.field));
    return TStaffOutcome::done({});
}

// InsertJob cuts this text by position, so the layout must keep the date in the first ten
// characters and the time in the eight after the blank.
QString stamp(const QDateTime &at) { return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

namespace {

// The code QQQ, in upper or lower case, marks a size whose name is typed by hand and kept in
// ga_sznm. For other codes the queries take the name from tr010t. The code is not trimmed, so a
// trailing blank makes it an ordinary code.
bool handTypedSize(const TJobInput &in) { return in.szcd.toUpper() == QLatin1String("QQQ"); }

// The columns the register writes on insert and update, with their values.
TBinds panelBinds(const TJobInput &in, const QString &userName)
{
    // Of jjak and jskb only the first character is stored. ga_ipnm comes from userName, not from
    // the input.
    return {{":p_jjak", in.jjak.left(1)}, {":p_jskb", in.jskb.left(1)}, {":p_desc", in.desc}, {":p_clcd", in.clcd},
            {":p_brcd", in.brcd},        {":p_sjnm", in.sjnm},         {":p_jbcd", in.jbcd}, {":p_szcd", in.szcd},
            {":p_aebn", in.aebn},        {":p_aetm", in.aetm},         {":p_aesb", in.aesb}, {":p_crbn", in.crbn},
            {":p_crtm", in.crtm},        {":p_crsb", in.crsb},         {":p_pdbn", in.pdbn}, {":p_pdtm", in.pdtm},
            {":p_pdsb", in.pdsb},        {":p_ordt", in.ordt},         {":p_yydt", in.yydt}, {":p_oadt", in.oadt},
            {":p_ipnm", userName},       {":p_atsb", in.atsb},         {":p_ctsb", in.ctsb}, {":p_big1", in.big1},
            {":p_big2", in.big2},        {":p_big3", in.big3},         {":p_big4", in.big4}};
}

// Each entry becomes a column and a bind: "desc" turns into ga_desc and :p_desc. An entry added
// here needs its value in panelBinds under the same name, and the other way round.
const char *kPanelColumns[] = {"jjak", "jskb", "desc", "clcd", "brcd", "sjnm", "jbcd", "szcd", "aebn", "aetm", "aesb", "crbn", "crtm", "crsb",
                               "pdbn", "pdtm", "pdsb", "ordt", "yydt", "oadt", "ipnm", "atsb", "ctsb", "big1", "big2", "big3", "big4"};

} // namespace

// Writes the job and its history row in tr180t. Both carry the same stampText, split into ga_date
// and ga_time in one and whole in ga_stdt in the other, so the two can be matched later.
void InsertJob(TWriteTx &tx, const QString &krno, const TJobInput &in, const QString &stampText, const QString &userName,
               const QString &userSabn)
{
    // The two lists grow in step, since a column and its value are paired by position in the
    // INSERT.
    QStringList cols{QStringLiteral("ga_krno")}, vals{QStringLiteral(":p_krno")};
    for (const char *c : kPanelColumns) {
        cols << QStringLiteral("ga_") + QLatin1String(c);
        vals << QStringLiteral(":p_") + QLatin1String(c);
    }
    TBinds b = panelBinds(in, userName);
    b.push_back({":p_krno", krno});
    // For a size picked from the list, ga_sznm is left out of the statement altogether.
    if (handTypedSize(in)) {
        cols << QStringLiteral("ga_sznm");
        vals << QStringLiteral(":p_sznm");
        b.push_back({":p_sznm", in.sznm});
    }
    cols << QStringLiteral("ga_date") << QStringLiteral("ga_time");
    vals << QStringLiteral(":p_date") << QStringLiteral(":p_time");
    // "2026-03-05 14:07:09" is cut into "2026-03-05" and "14:07:09".
    b.push_back({":p_date", stampText.mid(0, 10)});
    b.push_back({":p_time", stampText.mid(11, 8)});
    tx.exec(QStringLiteral("INSERT INTO tr110t (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))), b);
    // DeleteJob does not remove this row, so a number given out a second time may meet history
    // from its earlier use; the stamp tells them apart.
    tx.exec(QStringLiteral("INSERT INTO tr180t (ga_krno, ga_stdt, ga_stsb) VALUES (:p_krno, :p_stdt, :p_stsb)"),
            {{":p_krno", krno}, {":p_stdt", stampText}, {":p_stsb", userSabn}});
}

void UpdateJob(TWriteTx &tx, const QString &krno, const TJobInput &in, const QString &userName)
{
    // ga_date and ga_time stay: with TR180T.ga_stdt they tie the job to its number's history.
    QStringList sets;
    // arg replaces both %1 markers with the same name, giving for example "ga_desc = :p_desc".
    for (const char *c : kPanelColumns)
        sets << QStringLiteral("ga_%1 = :p_%1").arg(QLatin1String(c));
    TBinds b = panelBinds(in, userName);
    // When the size changes from QQQ to a listed code, the old ga_sznm stays in the row; the
    // queries here ignore it because they test ga_szcd first.
    if (handTypedSize(in)) {
        sets << QStringLiteral("ga_sznm = :p_sznm");
        b.push_back({":p_sznm", in.sznm});
    }
    b.push_back({":p_krno", krno});
    // No row matches if the job was deleted while it was open on screen. Without the throw the
    // save would be reported as done.
    if (tx.execCount(QStringLiteral("UPDATE tr110t SET %1 WHERE ga_krno = :p_krno").arg(sets.join(QStringLiteral(", "))), b) == 0)
        throw TStaffRefusal(staffNoRowUpdated());
}

// Asks no questions of its own: the caller must have run deleteRefusal for this job in the same
// transaction.
void DeleteJob(TWriteTx &tx, const QString &krno)
{
    // What only this job owns goes with it.
    for (const char *sql : {"DELETE FROM tr130t WHERE gs_krno = :p_krno", "DELETE FROM tr131t WHERE gs_krno = :p_krno",
                            "DELETE FROM tr1101t WHERE ga_krno = :p_krno"})
        tx.exec(QString::fromLatin1(sql), {{":p_krno", krno}});
    // The job row itself must exist, unlike the rows removed above, of which there may be none.
    tx.execExpect(QStringLiteral("DELETE FROM tr110t WHERE ga_krno = :p_krno"), {{":p_krno", krno}}, Db::msgNoRowToDelete());
}

// Runs from the month and its lock through the type and input checks to the write, and returns at
// the first step that fails. On an update the key never changes, whatever type, year or month the
// input holds. caption names the action both in the lock refusal and in the success message.
// savedKrno may be null.
TStaffOutcome SaveJob(const TJobInput &in, bool insertMode, const QString &loadedKrno, QString *savedKrno, const QString &caption)
{
    // The job's month, read as numbers before anything else: "3" is March and numbers the
    // job "…202603…"; a month that is none is refused before the lock is asked.
    const std::optional<TypedPeriod::TMonth> typed = TypedPeriod::read(in.year, in.month);
    if (insertMode && !typed)
        return TStaffOutcome::refused(S("JOB NO의 월 부분까지 확인 해주십시요.!"), QStringLiteral("ac_mnth"));
    // A new job belongs to the month typed, an existing one to the month in its key: "A202603001"
    // gives "202603". The lock is therefore asked for the month the job is numbered in, even if
    // the boxes show another.
    const std::optional<TypedPeriod::TMonth> jobMonth = insertMode ? typed : TypedPeriod::readKey(loadedKrno.mid(1, 6));
    if (!jobMonth)
        return TStaffOutcome::refused(S("JOB NO의 월 부분까지 확인 해주십시요.!"), QStringLiteral("ac_mnth"));
    const QString yymm = TypedPeriod::key(*jobMonth);
    const QString year = yymm.left(4);
    const QString month = yymm.mid(4, 2);
    if (!monthOpen(yymm))
        return TStaffOutcome::refused(lockedText(year, month, caption));
    const QString tpcd = in.tpcd.left(1);
    if (!TTraffic::Get_TPCD_check(tpcd))
        return TStaffOutcome::declined();
    // A working copy that takes the padded month and the normalised dates and is what gets
    // written; in stays as typed.
    TJobInput w = in;
    // On an update the boxes may hold no readable month. Then the copy keeps the typed text and
    // Get_JOB_check is asked about that.
    if (typed) {
        const QString typedKey = TypedPeriod::key(*typed);
        w.year = typedKey.left(4);
        w.month = typedKey.mid(4, 2);
    }
    if (!TTraffic::Get_JOB_check(tpcd, w.year, w.month))
        return TStaffOutcome::declined();
    TStaffOutcome checked = CheckJobInput(in, !insertMode, loadedKrno);
    if (!checked.ok())
        return checked;
    // Dates are written as read ("2026-3-5" is stored "2026-03-05"), so they sort and compare.
    w.ordt = TypedDate::normalized(in.ordt).value_or(QString());
    // CheckJobInput has already refused text that does not normalise, so the empty fallback is not
    // expected to replace a typed date.
    w.yydt = TypedDate::normalized(in.yydt).value_or(QString());
    w.oadt = TypedDate::normalized(in.oadt).value_or(QString());

    const TPublicVar &pv = PublicVar();
    // An update keeps this key; an insert replaces it inside the transaction, through the
    // reference capture.
    QString krno = loadedKrno;
    TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            if (insertMode) {
                // Type "A", month "202603" and serial "042" make "A202603042". The number is drawn
                // and used in one transaction.
                krno = tpcd + yymm + NewJobSerial(tx, tpcd, yymm);
                InsertJob(tx, krno, w, stamp(), pv.SessionUserName, pv.SessionSabn);
            } else {
                UpdateJob(tx, krno, w, pv.SessionUserName);
            }
        },
        S("[") + caption + S("] 되었습니다."));
    // A failed insert may already have put a number into krno, so it is handed out only after
    // success.
    if (r.ok() && savedKrno)
        *savedKrno = krno;
    return r;
}

// Works on the whole selection or refuses it: one job that may not be deleted stops the others
// too. The lock is asked once, for yymm, so the jobs passed in should belong to that month.
TStaffOutcome DeleteJobs(const QStringList &displays, const QString &yymm, const TStaffAsk &ask)
{
    if (displays.isEmpty())
        return TStaffOutcome::refused(S("삭제할 Job No Data를 Check 해 주세요"));
    if (!monthOpen(yymm))
        return TStaffOutcome::refused(lockedText(yymm.left(4), yymm.mid(4, 2), S("삭제")));
    QStringList krnos;
    // All jobs are checked before the question is asked, so the user does not confirm a deletion
    // that is already known to be refused.
    for (const QString &d : displays) {
        const QString krno = fromDisplay(d);
        const QString refusal = deleteRefusal(krno, d);
        if (!refusal.isEmpty())
            return TStaffOutcome::refused(refusal);
        krnos << krno;
    }
    // Asked before staffWrite is called, so no write transaction stays open while the user
    // decides.
    if (!ask(S("Check된 JOB NO 데이터 ") + QString::number(displays.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            for (const QString &krno : krnos) {
                // Checked again inside the transaction: a line written meanwhile keeps the job.
                const QString refusal = deleteRefusal(krno, displayForm(krno));
                // The throw leaves the loop and the write as a whole, not just this job.
                if (!refusal.isEmpty())
                    throw TStaffRefusal(refusal);
                DeleteJob(tx, krno);
            }
        },
        S("삭제 되었습니다."));
}

// Returns the query text and puts its values into binds, which may be null when only the text is
// wanted. JOBNO has the dashed layout that fromDisplay takes apart. The look-up tables are outer
// joined, so a job with an unknown code is still listed, with that name empty.
QString searchSql(const TJobFilter &f, TBinds *binds)
{
    QString sql = QStringLiteral(
        "SELECT SUBSTRING(a.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(a.ga_krno FROM 2 FOR 4) || '-' || "
        "SUBSTRING(a.ga_krno FROM 6 FOR 2) || '-' || SUBSTRING(a.ga_krno FROM 8 FOR 3) AS JOBNO, "
        "a.ga_jjak AS JJAK, a.ga_jskb AS JSKB, o.cd_cdnm AS JJNM, e.cd_cdnm AS JSNM, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, "
        "a.ga_sjnm AS SJNM, a.ga_desc AS DESCR, j.cd_des1 AS JBNM, "
        "CASE WHEN UPPER(a.ga_szcd) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des2 END AS SZNM, "
        "p1.pe_name AS AENM, p2.pe_name AS CRNM, p3.pe_name AS PDNM, a.ga_ordt AS ORDT, "
        "a.ga_gjm3 AS GJM3, a.ga_cgmt AS CGMT, a.ga_wjmt AS WJMT, a.ga_jsdt AS JSDT "
        "FROM tr110t a "
        "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
        "LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
        "LEFT JOIN pe101t p1 ON p1.pe_sabn = a.ga_aesb "
        "LEFT JOIN pe101t p2 ON p2.pe_sabn = a.ga_crsb "
        "LEFT JOIN pe101t p3 ON p3.pe_sabn = a.ga_pdsb "
        "LEFT JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd "
        "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
        "LEFT JOIN tr051t o ON o.cd_code = a.ga_jjak "
        "LEFT JOIN tr052t e ON e.cd_kubn = a.ga_jjak AND e.cd_code = a.ga_jskb ");
    TBinds b;
    const QString type = f.tpcd.left(1);
    // A filter longer than its column matches no job; it is not handed to the engine, which
    // would fail on it.
    bool matchesNone = !TypedPeriod::readKey(f.yymm) || f.clcd.trimmed().size() > 10 || f.brcd.trimmed().size() > 5;
    if (matchesNone) {
        // An impossible condition gives an empty result with the usual columns, so the caller
        // needs no separate path.
        sql += QStringLiteral("WHERE 1 = 0 ");
    } else if (type.isEmpty() || type == QLatin1String("T")) {
        // Without a type there is no common start of the key to match, so characters 2 to 7, the
        // year and month, are compared instead.
        sql += QStringLiteral("WHERE SUBSTRING(a.ga_krno FROM 2 FOR 6) = :p_ga_yymm ");
        b.push_back({":p_ga_yymm", f.yymm});
    } else {
        // For type "A" and "202603" this matches keys beginning "A202603".
        sql += QStringLiteral("WHERE a.ga_krno STARTING WITH :p_ga_krno ");
        b.push_back({":p_ga_krno", type + f.yymm});
    }
    if (!matchesNone && !f.clcd.trimmed().isEmpty()) {
        sql += QStringLiteral("AND a.ga_clcd = :p_ga_clcd ");
        b.push_back({":p_ga_clcd", f.clcd.trimmed()});
    }
    if (!matchesNone && !f.brcd.trimmed().isEmpty()) {
        sql += QStringLiteral("AND a.ga_brcd = :p_ga_brcd ");
        b.push_back({":p_ga_brcd", f.brcd.trimmed()});
    }
    // Applied on top of the filters the user chose, so they can narrow the team's jobs but not
    // reach beyond them.
    if (Rights::ownTeamFixed()) {
        // A job is the team's when its planner, producer or PD works in it.
        sql += QStringLiteral("AND ((a.ga_aebn = :p_ga_aebn AND a.ga_aetm = :p_ga_aetm) OR (a.ga_crbn = :p_ga_crbn AND a.ga_crtm = :p_ga_crtm) "
                              "OR (a.ga_pdbn = :p_ga_pdbn AND a.ga_pdtm = :p_ga_pdtm)) ");
        const TPublicVar &pv = PublicVar();
        // Each role has its own pair of placeholders, such as :p_ga_aebn and :p_ga_aetm, and all
        // three pairs get the same session values.
        for (const char *role : {"ae", "cr", "pd"}) {
            b.push_back({QStringLiteral(":p_ga_%1bn").arg(QLatin1String(role)), pv.SessionBncd});
            b.push_back({QStringLiteral(":p_ga_%1tm").arg(QLatin1String(role)), pv.SessionTmcd});
        }
    }
    // DESC belongs to the second expression only: types run upwards, and within a type the latest
    // month and highest serial come first.
    sql += QStringLiteral("ORDER BY SUBSTRING(a.ga_krno FROM 1 FOR 1), SUBSTRING(a.ga_krno FROM 2 FOR 9) DESC");
    if (binds)
        *binds = b;
    return sql;
}

QSqlQuery SearchJobs(const TJobFilter &f)
{
    TBinds b;
    const QString sql = searchSql(f, &b);
    return Db::exec(sql, b);
}

// Returns false and leaves out untouched when there is no such job. The team names are looked up
// by the codes stored in the job, such as ga_aebn and ga_aetm, not through the person's own
// record.
bool loadJob(const QString &krno, TJobView *out)
{
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT a.ga_krno, a.ga_jjak, a.ga_jskb, a.ga_clcd, c.ad_clnm, a.ga_brcd, b.br_brnm, a.ga_sjnm, a.ga_desc, "
                       "a.ga_jbcd, j.cd_des1, a.ga_szcd, CASE WHEN UPPER(a.ga_szcd) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des2 END, "
                       "p1.pe_name, a.ga_aebn, a.ga_aetm, a.ga_aesb, t1.pe_tmnm, "
                       "p2.pe_name, a.ga_crbn, a.ga_crtm, a.ga_crsb, t2.pe_tmnm, "
                       "p3.pe_name, a.ga_pdbn, a.ga_pdtm, a.ga_pdsb, t3.pe_tmnm, "
                       "p4.pe_name, a.ga_atsb, p5.pe_name, a.ga_ctsb, a.ga_ordt, a.ga_yydt, a.ga_oadt, "
                       "a.ga_big1, a.ga_big2, a.ga_big3, a.ga_big4 "
                       "FROM tr110t a "
                       "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                       "LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                       "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                       "LEFT JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd "
                       "LEFT JOIN pe101t p1 ON p1.pe_sabn = a.ga_aesb "
                       "LEFT JOIN pe101t p2 ON p2.pe_sabn = a.ga_crsb "
                       "LEFT JOIN pe101t p3 ON p3.pe_sabn = a.ga_pdsb "
                       "LEFT JOIN pe101t p4 ON p4.pe_sabn = a.ga_atsb "
                       "LEFT JOIN pe101t p5 ON p5.pe_sabn = a.ga_ctsb "
                       "LEFT JOIN pe201t t1 ON t1.pe_bncd = a.ga_aebn AND t1.pe_tmcd = a.ga_aetm "
                       "LEFT JOIN pe201t t2 ON t2.pe_bncd = a.ga_crbn AND t2.pe_tmcd = a.ga_crtm "
                       "LEFT JOIN pe201t t3 ON t3.pe_bncd = a.ga_pdbn AND t3.pe_tmcd = a.ga_pdtm "
                       "WHERE a.ga_krno = :p_ga_krno"),
        {{":p_ga_krno", krno}});
    if (!Db::next(q))
        return false;
    // Filled by position, so this order must follow the SELECT list exactly: column 4 is ad_clnm
    // and goes to clnm, column 13 is the first pe_name and goes to aenm. A column added in one
    // place only would shift the fields after it.
    QString *fields[] = {&out->krno, &out->jjak, &out->jskb, &out->clcd, &out->clnm, &out->brcd, &out->brnm, &out->sjnm,
                         &out->desc, &out->jbcd, &out->jbnm, &out->szcd, &out->sznm, &out->aenm, &out->aebn, &out->aetm,
                         &out->aesb, &out->aetn, &out->crnm, &out->crbn, &out->crtm, &out->crsb, &out->crtn, &out->pdnm,
                         &out->pdbn, &out->pdtm, &out->pdsb, &out->pdtn, &out->atnm, &out->atsb, &out->ctnm, &out->ctsb,
                         &out->ordt, &out->yydt, &out->oadt, &out->big1, &out->big2, &out->big3, &out->big4};
    int i = 0;
    // A NULL, as from a look-up without a match, becomes an empty string and so also clears what
    // the field held before.
    for (QString *f : fields)
        *f = q.value(i++).toString();
    return true;
}

} // namespace JobRecord
