/*
 * Stores the expense lines of a job in tr190t, numbers them, marks them confirmed and prints them
 * as a sheet. The writing functions work inside the caller's TWriteTx, while IsConfirmed and the
 * sheet read through Db. The confirmation is the '*' in gc_okcd: SetConfirmed writes it, and the
 * job columns, the line list and IsConfirmed read it. InsertLine, UpdateLine and DeleteLine do not
 * consult it, so that question belongs to the caller. The column order of LinesSql is a contract
 * with SheetRows, which reads by position.
 */
#include "production/settlement/ProgressExpense.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "master/StaffCommon.h"
#include "production/JobRecord.h"
#include "core/report/ReportLogo.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace ProgressExpense {

namespace {
// The outer query must name the job table a, as the subquery is tied to a.ga_krno. %1 takes an
// aggregate, which keeps the result to one row: for a job without lines SUM gives NULL and COUNT
// gives 0.
const QString kOf = QStringLiteral("(SELECT %1 FROM tr190t e WHERE e.gc_krno = a.ga_krno)");

// One list serves both InsertLine and UpdateLine, as each statement names all ten placeholders; a
// field added here belongs in both. The sabn value lands in gc_insa on insert and in gc_mosa on
// update.
TBinds lineBinds(const TProgressLine &l)
{
    return {{":p_gc_krno", l.krno}, {":p_gc_ilno", l.ilno}, {":p_gc_date", l.date}, {":p_gc_clnm", l.clnm},
            {":p_gc_desc", l.desc}, {":p_gc_amnt", l.amnt}, {":p_gc_jigb", l.jigb}, {":p_gc_cdno", l.cdno},
            {":p_gc_bigo", l.bigo}, {":p_gc_sabn", l.sabn}};
}
} // namespace

// COALESCE makes an empty column count as not marked, and keeps NSMT from turning NULL when one
// side is missing: 1,000,000 billed and no outside cost gives 1,000,000. For JIN a single line
// with '*' is enough.
QList<TJobListColumn> JobColumns()
{
    return {TJobListColumn::mark(QStringLiteral("YE"), QStringLiteral("예"), QStringLiteral("COALESCE(a.ga_ysmt, 0) > 0")),
            TJobListColumn::mark(QStringLiteral("GYEN"), QStringLiteral("견"), QStringLiteral("COALESCE(a.ga_gjm1, 0) > 0")),
            TJobListColumn::mark(QStringLiteral("CHNG"), QStringLiteral("청"), QStringLiteral("COALESCE(a.ga_cgdt, '') <> ''")),
            TJobListColumn::mark(QStringLiteral("JUNG"), QStringLiteral("정"), QStringLiteral("COALESCE(a.ga_jsdt, '') <> ''")),
            TJobListColumn::amount(QStringLiteral("YSMT"), QStringLiteral("예산금액"), QStringLiteral("a.ga_ysmt")),
            TJobListColumn::amount(QStringLiteral("GJM3"), QStringLiteral("견적금액"), QStringLiteral("a.ga_gjm3")),
            TJobListColumn::amount(QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("a.ga_cgmt")),
            TJobListColumn::amount(QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("a.ga_wjmt")),
            TJobListColumn::amount(QStringLiteral("NSMT"), QStringLiteral("내수금액"), QStringLiteral("COALESCE(a.ga_cgmt, 0) - COALESCE(a.ga_wjmt, 0)")),
            TJobListColumn::mark(QStringLiteral("JIN"), QStringLiteral("진"),
                                 QStringLiteral("EXISTS (SELECT 1 FROM tr190t e WHERE e.gc_krno = a.ga_krno AND e.gc_okcd = '*')")),
            TJobListColumn::amount(QStringLiteral("JINMT"), QStringLiteral("진행비"), kOf.arg(QStringLiteral("SUM(e.gc_amnt)"))),
            TJobListColumn::count(QStringLiteral("CNT"), QStringLiteral("CNT"), kOf.arg(QStringLiteral("COUNT(*)")))};
}

// The job number is cut 1-4-2-3, so T240101001 is shown as T-2401-01-001. gc_ilno is text, and
// sorting it gives numeric order because NextSerial pads it to four digits. New columns belong at
// the end, or the positions in SheetRows shift.
QString LinesSql()
{
    return QStringLiteral("SELECT SUBSTRING(gc_krno FROM 1 FOR 1) || '-' || SUBSTRING(gc_krno FROM 2 FOR 4) || '-' || "
                          "SUBSTRING(gc_krno FROM 6 FOR 2) || '-' || SUBSTRING(gc_krno FROM 8 FOR 3) AS JOBNO, gc_ilno AS ILNO, "
                          "COALESCE(gc_date, '') AS GDATE, COALESCE(gc_clnm, '') AS CLNM, COALESCE(gc_desc, '') AS DESCR, "
                          "COALESCE(gc_amnt, 0) AS AMNT, COALESCE(gc_jigb, '') AS JIGB, "
                          "CAST(CASE gc_jigb WHEN '1' THEN '법인카드' WHEN '2' THEN '개인카드' WHEN '3' THEN '현금' WHEN '4' THEN '기타' "
                          "ELSE '' END AS VARCHAR(20)) AS JGNM, COALESCE(gc_cdno, '') AS CDNO, COALESCE(gc_bigo, '') AS BIGO, "
                          "CAST(CASE WHEN gc_okcd = '*' THEN '확정' ELSE ' ' END AS VARCHAR(10)) AS OKNM "
                          "FROM tr190t WHERE gc_krno = :p_gc_krno ORDER BY gc_ilno");
}

QString MethodName(const QString &jigb)
{
    static const char *names[] = {"법인카드", "개인카드", "현금", "기타"};
    const int i = jigb.toInt();
    // The length test refuses "01" or " 1", which toInt would also read as 1; text that is no
    // number gives 0 and falls out of the range. The names repeat the CASE in LinesSql and have to
    // change together with it.
    return jigb.size() == 1 && i >= 1 && i <= 4 ? QString::fromUtf8(names[i - 1]) : QString();
}

// One marked line makes the whole job confirmed, and a job without lines is not confirmed.
bool IsConfirmed(const QString &krno)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr190t WHERE gc_krno = :p_gc_krno AND gc_okcd = '*'"), {{":p_gc_krno", krno}})
               .toInt() > 0;
}

// The maximum is taken over numbers, not text, and read through tx, so lines inserted earlier in
// the same transaction count. No lines gives "0001", a highest "0012" gives "0013". Gaps are not
// filled, but the number of a deleted last line is given out again.
QString NextSerial(TWriteTx &tx, const QString &krno)
{
    const QVariant top = tx.scalar(QStringLiteral("SELECT MAX(CAST(gc_ilno AS INTEGER)) FROM tr190t WHERE gc_krno = :p_gc_krno"),
                                   {{":p_gc_krno", krno}});
    const qlonglong next = top.isNull() ? 1 : top.toLongLong() + 1;
    // Checked before padding, because rightJustified only fills up and would let 10000 through
    // with five digits.
    LineEditor::checkNumberWidth(QString::number(next), 4, QStringLiteral("진행비 No"));
    return QString::number(next).rightJustified(4, QLatin1Char('0'));
}

// The new number is written back into l, so the caller can find the line afterwards.
void InsertLine(TWriteTx &tx, TProgressLine &l)
{
    l.ilno = NextSerial(tx, l.krno);
    tx.exec(QStringLiteral("INSERT INTO tr190t (gc_krno, gc_ilno, gc_date, gc_clnm, gc_desc, gc_amnt, gc_jigb, gc_cdno, gc_cdcd, gc_bigo, "
                           "gc_insa) VALUES (:p_gc_krno, :p_gc_ilno, :p_gc_date, :p_gc_clnm, :p_gc_desc, :p_gc_amnt, :p_gc_jigb, "
                           ":p_gc_cdno, '', :p_gc_bigo, :p_gc_sabn)"),
            lineBinds(l));
}

void UpdateLine(TWriteTx &tx, const TProgressLine &l)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr190t SET gc_date = :p_gc_date, gc_clnm = :p_gc_clnm, gc_desc = :p_gc_desc, "
                                              "gc_amnt = :p_gc_amnt, gc_jigb = :p_gc_jigb, gc_cdno = :p_gc_cdno, gc_cdcd = '', "
                                              "gc_bigo = :p_gc_bigo, gc_mosa = :p_gc_sabn WHERE gc_krno = :p_gc_krno AND gc_ilno = :p_gc_ilno"),
                               lineBinds(l));
    // No row matched: the line is gone or its key is wrong. Throwing keeps this from passing as a
    // successful save.
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
}

// The remaining lines keep their numbers.
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &ilno)
{
    tx.execExpect(QStringLiteral("DELETE FROM tr190t WHERE gc_krno = :p_gc_krno AND gc_ilno = :p_gc_ilno"), {{":p_gc_krno", krno}, {":p_gc_ilno", ilno}}, Db::msgNoRowToDelete());
}

// Works on all lines of the job at once; with no lines it changes nothing and raises no error.
// Readers test for '*' only, so clearing needs no particular other value.
void SetConfirmed(TWriteTx &tx, const QString &krno, bool confirmed)
{
    tx.exec(QStringLiteral("UPDATE tr190t SET gc_okcd = :p_gc_okcd WHERE gc_krno = :p_gc_krno"),
            {{":p_gc_okcd", confirmed ? QStringLiteral("*") : QString()}, {":p_gc_krno", krno}});
}

TReportDataSet SheetRows(const QString &krno)
{
    TReportDataSet d({QStringLiteral("사용일"), QStringLiteral("사용처"), QStringLiteral("내용"), QStringLiteral("금액"), QStringLiteral("카드번호"),
                      QStringLiteral("결재방법"), QStringLiteral("비고")});
    QSqlQuery q = Db::exec(LinesSql(), {{":p_gc_krno", krno}});
    // Positions follow LinesSql and skip job number, line number, method code and confirmation
    // text. 8 comes before 7 because the sheet shows the card number ahead of the payment method.
    while (Db::next(q))
        d.addRow({q.value(2), q.value(3), q.value(4), q.value(5), q.value(8), q.value(7), q.value(9)});
    return d;
}

bool PrepareSheet(TReport &rep, const QString &krno)
{
    // The layout comes first, since the data set and memos below are set on it; without it no
    // query is run.
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR190FR"))))
        return false;
    rep.setDataSet(QStringLiteral("FRDSTR"), SheetRows(krno));
    QSqlQuery h = Db::exec(QStringLiteral("SELECT a.ga_desc, t.pe_tmnm, c.ad_clnm, b.br_brnm, p.pe_name FROM tr110t a "
                                          "LEFT JOIN pe201t t ON t.pe_bncd = a.ga_aebn AND t.pe_tmcd = a.ga_aetm "
                                          "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                                          "LEFT JOIN pe101t p ON p.pe_sabn = a.ga_aesb WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    const bool found = Db::next(h);
    // Without a job row the memos are filled with empty text, as the query has no current record
    // to read. A missing team, client, brand or person empties only its own memo, thanks to the
    // LEFT JOINs.
    auto col = [&](int i) { return found ? h.value(i).toString() : QString(); };
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("JOB 진행비 사용 내역서"));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("07"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("0G")) ? QStringLiteral("0G") : QStringLiteral("%%"), 26.46,
                                    0);
    rep.setMemoText(QStringLiteral("FR_jobno"), JobRecord::displayForm(krno));
    rep.setMemoText(QStringLiteral("FR_clnm"), col(2));
    rep.setMemoText(QStringLiteral("FR_brnm"), col(3));
    rep.setMemoText(QStringLiteral("FR_desc"), col(0));
    rep.setMemoText(QStringLiteral("FR_tmnm"), col(1));
    rep.setMemoText(QStringLiteral("FR_dmnm"), col(4));
    rep.setMemoText(QStringLiteral("FR_gjhm"), QString());
    ReportLogo::fill(rep);
    // Comes last, so that the report is built from the rows, memos and logo set above.
    return rep.prepare();
}

} // namespace ProgressExpense
