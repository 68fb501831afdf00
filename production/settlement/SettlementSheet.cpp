/*
 * Reads and changes the settlement lines of a job (tr140t) and the dates and outsourcing amount
 * kept on its tr110t row. The writing functions work inside the caller's TWriteTx, so a line and
 * the job amount that follows from it belong to one transaction. Inserts and updates end with
 * SettlementLink::RecomputeOutsourcing; deletions go through SettleJobAfterDelete, which also
 * handles a job left without lines. Changing a line or job row that no longer exists is refused
 * with TStaffRefusal. The date helpers at the end work on "yyyy-MM-dd" text and return an empty
 * text for anything they cannot read.
 */
#include "production/settlement/SettlementSheet.h"

#include "core/Db.h"
#include "master/StaffCommon.h"
#include "production/settlement/SettlementLink.h"

#include <QDate>
#include <QSet>

namespace Settlement {

namespace {
// Used for both parsing and formatting, so a computed date can be parsed again; text in another
// shape, such as one without hyphens, counts as no date.
const QString kDate = QStringLiteral("yyyy-MM-dd");

// InsertLine and UpdateLine both use exactly these placeholders, so a column added to one
// statement needs its bind here and a place in the other. The revision is not bound: both
// statements fix it at '0'.
TBinds lineBinds(const TSettleLine &l)
{
    return {{":p_gc_krno", l.krno}, {":p_gc_hmcd", l.hmcd}, {":p_gc_hmno", l.hmno}, {":p_gc_jymd", l.jymd},
            {":p_gc_clcd", l.clcd}, {":p_gc_desc", l.desc}, {":p_gc_srng", l.srng}, {":p_gc_dnka", l.dnka},
            {":p_gc_amnt", l.amnt}, {":p_gc_vamt", l.vamt}, {":p_gc_vtkb", l.vtkb}, {":p_gc_youl", l.youl},
            {":p_gc_givt", l.givt}, {":p_gc_sabn", l.sabn}};
}
} // namespace

// The job number is cut into 1, 4, 2 and 3 characters, so "A123456789" shows as "A-1234-56-789".
// RVAMT and RGIVT are the taxes as stored, under names of their own. JSNM comes from the job's
// ga_jssa and is therefore the same on each line. The left joins keep lines whose item, vendor or
// staff row is missing.
QString LinesSql()
{
    return QStringLiteral(
        "SELECT SUBSTRING(l.gc_krno FROM 1 FOR 1) || '-' || SUBSTRING(l.gc_krno FROM 2 FOR 4) || '-' || "
        "SUBSTRING(l.gc_krno FROM 6 FOR 2) || '-' || SUBSTRING(l.gc_krno FROM 8 FOR 3) AS JOBNO, l.gc_hmcd AS CODE, l.gc_hmno AS ILNO, "
        "t.cd_des2 AS HMNM, l.gc_desc AS DESCR, COALESCE(l.gc_jymd, '') AS JYMD, l.gc_sndt AS SNDT, l.gc_jsdt AS JSDT, "
        "l.gc_srng AS SRNG, l.gc_dnka AS DNKA, COALESCE(l.gc_amnt, 0) AS AMNT, COALESCE(l.gc_vtkb, '') AS VTKB, "
        "COALESCE(l.gc_vamt, 0) AS RVAMT, COALESCE(l.gc_youl, 0) AS YOUL, COALESCE(l.gc_givt, 0) AS RGIVT, c.ad_clnm AS CLNM, "
        "p.pe_name AS SANM, q.pe_name AS JSNM, COALESCE(l.gc_clcd, '') AS CLCD, "
        "CAST(CASE WHEN l.gc_segm = '1' THEN '*' ELSE '' END AS VARCHAR(1)) AS SEGM, COALESCE(l.gc_ckcd, '') AS CKCD "
        "FROM tr140t l LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.gc_hmcd "
        "LEFT JOIN pe101t p ON p.pe_sabn = l.gc_sabn LEFT JOIN client c ON c.ad_clcd = l.gc_clcd "
        "LEFT JOIN tr110t j ON j.ga_krno = l.gc_krno LEFT JOIN pe101t q ON q.pe_sabn = j.ga_jssa "
        "WHERE l.gc_krno = :p_gc_krno AND l.gc_revn = :p_gc_revn ORDER BY l.gc_hmcd, l.gc_hmno");
}

QSqlQuery OpenLines(const QString &krno, const QString &revn)
{
    return Db::exec(LinesSql(), {{":p_gc_krno", krno}, {":p_gc_revn", revn}});
}

// The expressions are SQL fragments for a query in which the job table tr110t has the alias a.
QList<TJobListColumn> JobColumns()
{
    // A null amount counts as 0, which keeps the difference, the rate and the marks built from
    // these two from turning null.
    const QString cgmt = QStringLiteral("COALESCE(a.ga_cgmt, 0)"), wjmt = QStringLiteral("COALESCE(a.ga_wjmt, 0)");
    // Built as a text column because its expression already yields '*' or an empty text, then
    // switched to Mark on the next line.
    TJobListColumn hwak = TJobListColumn::text(QStringLiteral("HWAK"), QStringLiteral("확"),
                                               QStringLiteral("CAST(CASE WHEN COALESCE(a.ga_gjd3, '') <> '' THEN '*' ELSE '' END AS VARCHAR(1))"), 22);
    hwak.kind = TJobListColumn::Mark;
    // In the rate column arg() puts the billed amount for %1 and the outsourcing for %2: 1,000,000
    // and 700,000 give 30, while 0 and 700,000 give -100. The positive test guards the division.
    // CNT counts the lines of every revision. DUEDT is selected as an empty text, so the query
    // itself supplies no due date.
    return {TJobListColumn::mark(QStringLiteral("JUNG"), QStringLiteral("정"), wjmt + QStringLiteral(" > 0"), QStringLiteral("정산여부")),
            TJobListColumn::mark(QStringLiteral("WAN"), QStringLiteral("완"), QStringLiteral("COALESCE(a.ga_jsdt, '') <> ''"),
                                 QStringLiteral("정산완료여부")),
            hwak,
            TJobListColumn::mark(QStringLiteral("CHNG"), QStringLiteral("청"), cgmt + QStringLiteral(" > 0"), QStringLiteral("청구여부")),
            TJobListColumn::amount(QStringLiteral("GJM3"), QStringLiteral("견적금액"), QStringLiteral("a.ga_gjm3")),
            TJobListColumn::amount(QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("a.ga_cgmt")),
            TJobListColumn::amount(QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("a.ga_wjmt")),
            TJobListColumn::amount(QStringLiteral("NSMT"), QStringLiteral("내수금액"), cgmt + QStringLiteral(" - ") + wjmt),
            // Internal-revenue rate: nothing earned on a negative bill, all lost without one.
            TJobListColumn::amount(QStringLiteral("NSYL"), QStringLiteral("내수율"),
                                   QStringLiteral("CASE WHEN %1 < 0 THEN 0 WHEN %1 > 0 THEN (%1 - %2) * 100 / %1 "
                                                  "WHEN %2 <> 0 THEN -100 ELSE 0 END")
                                       .arg(cgmt, wjmt)),
            TJobListColumn::count(QStringLiteral("CNT"), QStringLiteral("정산"),
                                  QStringLiteral("(SELECT COUNT(*) FROM tr140t g WHERE g.gc_krno = a.ga_krno)"), QStringLiteral("정산 건수")),
            TJobListColumn::text(QStringLiteral("JSDAY"), QStringLiteral("정산일자"), QStringLiteral("a.ga_jsdt"), 80),
            TJobListColumn::text(QStringLiteral("YYDT"), QStringLiteral("용역일자"), QStringLiteral("a.ga_yydt"), 80),
            TJobListColumn::text(QStringLiteral("MJDT"), QStringLiteral("수령일자"), QStringLiteral("a.ga_mjdt"), 80),
            TJobListColumn::text(QStringLiteral("DUEDT"), QStringLiteral("지급만기일"), QStringLiteral("CAST('' AS VARCHAR(10))"), 80),
            TJobListColumn::text(QStringLiteral("JBDT"), QStringLiteral("JBDT"), QStringLiteral("a.ga_jbdt"), 80),
            TJobListColumn::text(QStringLiteral("JSDT"), QStringLiteral("JSDT"), QStringLiteral("a.ga_jsdt"), 80)};
}

// The caller must have set the line number already; none is assigned here. The amount is
// recomputed after the insert in the same transaction, so the sum includes the new line.
void InsertLine(TWriteTx &tx, const TSettleLine &l)
{
    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_jymd, gc_clcd, gc_desc, gc_srng, gc_dnka, "
                           "gc_amnt, gc_vamt, gc_vtkb, gc_youl, gc_givt, gc_sabn) VALUES (:p_gc_krno, '0', :p_gc_hmcd, :p_gc_hmno, "
                           ":p_gc_jymd, :p_gc_clcd, :p_gc_desc, :p_gc_srng, :p_gc_dnka, :p_gc_amnt, :p_gc_vamt, :p_gc_vtkb, "
                           ":p_gc_youl, :p_gc_givt, :p_gc_sabn)"),
            lineBinds(l));
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Job, item code and line number only locate the row and are not changed; moving a line to another
// item takes a delete and an insert.
void UpdateLine(TWriteTx &tx, const TSettleLine &l)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr140t SET gc_jymd = :p_gc_jymd, gc_clcd = :p_gc_clcd, gc_desc = :p_gc_desc, "
                                              "gc_srng = :p_gc_srng, gc_dnka = :p_gc_dnka, gc_amnt = :p_gc_amnt, gc_vamt = :p_gc_vamt, "
                                              "gc_vtkb = :p_gc_vtkb, gc_youl = :p_gc_youl, gc_givt = :p_gc_givt, gc_sabn = :p_gc_sabn "
                                              "WHERE gc_krno = :p_gc_krno AND gc_revn = '0' AND gc_hmcd = :p_gc_hmcd AND gc_hmno = :p_gc_hmno"),
                               lineBinds(l));
    // No match means the line was removed after it was loaded. Throwing here stops before the
    // job's amount is touched.
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Removes the given revision-"0" lines together with the rows linked to them, then brings the job
// and the provisional payments concerned up to date. The ckcd in each key decides which linked
// table is cleaned, so it must be the mark of the stored line.
void DeleteLines(TWriteTx &tx, const QString &krno, const QList<TSettleKey> &lines)
{
    QSet<QString> payments; // provisional payments that lost a settlement line
    for (const TSettleKey &k : lines) {
        // The placeholder names carry no column prefix because the same three values serve the
        // statements on tr140t, tr170t and tr160t.
        const TBinds key = {{":p_krno", krno}, {":p_hmcd", k.hmcd}, {":p_hmno", k.hmno}};
        tx.execExpect(QStringLiteral("DELETE FROM tr140t WHERE gc_krno = :p_krno AND gc_revn = '0' AND gc_hmcd = :p_hmcd AND gc_hmno = :p_hmno"),
                key, Db::msgNoRowToDelete());
        if (k.ckcd == QLatin1String("#")) {
            tx.exec(QStringLiteral("DELETE FROM tr170t WHERE jb_krno = :p_krno AND jb_hmcd = :p_hmcd AND jb_hmno = :p_hmno"), key);
        } else if (k.ckcd == QLatin1String("*")) {
            // The payment's number is read before its line is deleted, since afterwards nothing
            // would tell which payment the line belonged to. The set keeps a payment once even if
            // several of its lines go.
            QSqlQuery q = tx.exec(QStringLiteral("SELECT ga_revn FROM tr160t WHERE ga_krno = :p_krno AND ga_hmcd = :p_hmcd "
                                                 "AND ga_hmno = :p_hmno AND ga_kubn = '1'"),
                                  key);
            while (Db::next(q))
                payments.insert(q.value(0).toString());
            tx.exec(QStringLiteral("DELETE FROM tr160t WHERE ga_krno = :p_krno AND ga_hmcd = :p_hmcd AND ga_hmno = :p_hmno AND ga_kubn = '1'"),
                    key);
        }
    }
    // Must come before ga_wjmt is read below; otherwise the decision would rest on the amount from
    // before the deletion.
    SettleJobAfterDelete(tx, krno);
    if (payments.isEmpty())
        return;
    const double left = tx.scalar(QStringLiteral("SELECT COALESCE(ga_wjmt, 0) FROM tr110t WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}})
                            .toDouble();
    // The payments keep their settled mark while the job still has an outsourcing amount. The test
    // is on the amount, not on the number of lines: remaining lines without a vendor leave it at 0
    // and the marks are cleared.
    if (left != 0)
        return;
    // Item '0000' with line '00' is the row of the payment itself, which holds the mark; its
    // detail lines have other keys.
    for (const QString &revn : payments)
        tx.exec(QStringLiteral("UPDATE tr160t SET ga_chek = '' WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn "
                               "AND ga_hmcd = '0000' AND ga_hmno = '00'"),
                {{":p_ga_krno", krno}, {":p_ga_revn", revn}});
}

// While revision-"0" lines remain, the amount is recomputed and the tr170t rows stay, even if the
// new sum is 0. Only a job without such lines loses its tr170t rows as well.
void SettleJobAfterDelete(TWriteTx &tx, const QString &krno)
{
    const int left =
        tx.scalar(QStringLiteral("SELECT COUNT(*) FROM tr140t WHERE gc_krno = :p_gc_krno AND gc_revn = '0'"), {{":p_gc_krno", krno}}).toInt();
    if (left > 0) {
        SettlementLink::RecomputeOutsourcing(tx, krno);
        return;
    }
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_wjmt = 0, ga_jsdt = '', ga_jbdt = '' WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}});
    // Deletes by job alone, so it also removes rows that were not reached through a "#" line.
    tx.exec(QStringLiteral("DELETE FROM tr170t WHERE jb_krno = :p_jb_krno"), {{":p_jb_krno", krno}});
}

// The date goes to the lines and to the job, the mark only to the lines and the staff number only
// to the job. A non-empty ga_jsdt is what makes SettlementLink::SendEstimateLines refuse further
// lines.
void SetCompletion(TWriteTx &tx, const QString &krno, const QString &date, const QString &mark, const QString &sabn)
{
    // Reaches the lines of every revision. The number of rows is not checked, so a job without
    // lines can be given a date too; only a missing job is refused.
    tx.exec(QStringLiteral("UPDATE tr140t SET gc_jsdt = :p_gc_jsdt, gc_wsab = :p_gc_wsab WHERE gc_krno = :p_gc_krno"),
            {{":p_gc_jsdt", date}, {":p_gc_wsab", mark}, {":p_gc_krno", krno}});
    const int n = tx.execCount(QStringLiteral("UPDATE tr110t SET ga_jsdt = :p_ga_jsdt, ga_jssa = :p_ga_jssa WHERE ga_krno = :p_ga_krno"),
                               {{":p_ga_jsdt", date}, {":p_ga_jssa", sabn}, {":p_ga_krno", krno}});
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
}

// Both dates are overwritten as passed, so a caller changing one must hand over the other's
// present value.
void SaveDates(TWriteTx &tx, const QString &krno, const QString &mjdt, const QString &yydt)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr110t SET ga_mjdt = :p_ga_mjdt, ga_yydt = :p_ga_yydt WHERE ga_krno = :p_ga_krno"),
                               {{":p_ga_mjdt", mjdt}, {":p_ga_yydt", yydt}, {":p_ga_krno", krno}});
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
}

// A missing job returns exists as false with empty dates.
TJobDates ReadJobDates(const QString &krno)
{
    TJobDates d;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT COALESCE(ga_mjdt, ''), COALESCE(ga_oadt, ''), COALESCE(ga_yydt, '') FROM tr110t "
                                          "WHERE ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    if (!Db::next(q))
        return d;
    d.exists = true;
    d.mjdt = q.value(0).toString().trimmed();
    d.yydt = q.value(2).toString().trimmed();
    // Without a stored date, one is proposed three days before the date in ga_oadt: the 10th gives
    // the 7th. The proposed flag tells the caller that the value is not in the database until
    // SaveDates writes it. If ga_oadt is empty or unreadable, mjdt stays empty and proposed stays
    // false.
    if (d.mjdt.isEmpty()) {
        const QDate onAir = QDate::fromString(q.value(1).toString().trimmed(), kDate);
        if (onAir.isValid()) {
            d.mjdt = onAir.addDays(-3).toString(kDate);
            d.proposed = true;
        }
    }
    return d;
}

// Falls back to 59 days when the setting is empty or not a whole number. A stored 0 is a valid
// number and is kept.
int PaymentTerm()
{
    bool ok = false;
    const int term = Db::scalar(QStringLiteral("SELECT tr_ret7 FROM trcont WHERE tr_kubn = '01'")).toString().trimmed().toInt(&ok);
    return ok ? term : 59;
}

// Counts calendar days, weekends included: with a term of 59, 1 January leads to 1 March in a
// common year.
QString DueDate(const QString &mjdt, int term)
{
    const QDate d = QDate::fromString(mjdt.trimmed(), kDate);
    return d.isValid() ? d.addDays(term).toString(kDate) : QString();
}

// The day after receipt: the 1st gives the 2nd.
QString PreviewDate(const QString &mjdt) { return DueDate(mjdt, 1); }

// Nine days after receipt: the 1st gives the 10th.
QString InspectionDate(const QString &mjdt) { return DueDate(mjdt, 9); }

// A line's own date wins over the computed one. Only its length of ten characters is tested, not
// whether it is a real date; a shorter or empty text falls back to receipt date plus term.
QString PaymentDueDate(const QString &jymd, const QString &mjdt, int term)
{
    const QString own = jymd.trimmed();
    return own.size() == 10 ? own : DueDate(mjdt, term);
}

} // namespace Settlement
