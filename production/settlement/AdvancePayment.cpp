/*
 * Keeps the advance payment lines of jobs in tr170t, with a mirror row for a line in tr140t, and
 * supplies the statements, grid columns and request form that show them. InsertLine(),
 * UpdateLine() and DeleteLine() write both tables within the caller's transaction and then have
 * the job's outsourcing recomputed. A line and its mirror share job number, item code and line
 * number, and the mirror is marked by gc_revn '0' and gc_ckcd '#'. For printing, PrepareRequest()
 * loads the form and takes its data from RequestRows(), which works out the due dates and the tax
 * figures.
 */
#include "production/settlement/AdvancePayment.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "master/StaffCommon.h"
#include "production/LineEditorBase.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementLink.h"
#include "production/settlement/SettlementTax.h"
#include "core/report/ReportLogo.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>

namespace Advance {

namespace {
// The marker is replaced in all four places by one column name. The pieces are 1, 4, 2 and 3
// characters long, so "A240305012" becomes "A-2403-05-012".
const QString kJobNo = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                                      "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3)");

// Insert and update share this list, so both statements have to use each of these parameters. A
// new column must be added here and in both statements.
TBinds lineBinds(const TAdvanceLine &l)
{
    return {{":p_jb_krno", l.krno}, {":p_jb_hmcd", l.hmcd}, {":p_jb_hmno", l.hmno}, {":p_jb_gnnm", l.gnnm},
            {":p_jb_clcd", l.clcd}, {":p_jb_cldt", l.cldt}, {":p_jb_srgn", l.srgn}, {":p_jb_dnga", l.dnga},
            {":p_jb_amnt", l.amnt}, {":p_jb_vamt", l.vamt}, {":p_jb_vtkb", l.vtkb}, {":p_jb_gibn", l.gibn},
            {":p_jb_gidt", l.gidt}, {":p_jb_segm", l.segm ? QStringLiteral("1") : QString()},
            {":p_jb_sabn", l.sabn}, {":p_jb_youl", l.youl}, {":p_jb_givt", l.givt}, {":p_jb_sgdt", l.sgdt}};
}

// The mirror table names some of the same values differently: gnnm goes to gc_desc, srgn to
// gc_srng, dnga to gc_dnka and cldt to gc_sndt. A value left out here would let the mirror drift
// from its line.
TBinds mirrorBinds(const TAdvanceLine &l)
{
    return {{":p_gc_krno", l.krno}, {":p_gc_hmcd", l.hmcd}, {":p_gc_hmno", l.hmno}, {":p_gc_clcd", l.clcd},
            {":p_gc_desc", l.gnnm}, {":p_gc_srng", l.srgn}, {":p_gc_dnka", l.dnga}, {":p_gc_amnt", l.amnt},
            {":p_gc_vamt", l.vamt}, {":p_gc_vtkb", l.vtkb}, {":p_gc_youl", l.youl}, {":p_gc_givt", l.givt},
            {":p_gc_sndt", l.cldt}, {":p_gc_sabn", l.sabn}, {":p_gc_segm", l.segm ? QStringLiteral("1") : QString()},
            {":p_gc_gibn", l.gibn}, {":p_gc_gidt", l.gidt}, {":p_gc_sgdt", l.sgdt}};
}
} // namespace

// Returns one row per job that has advance lines. The job's own values repeat on each of its
// lines, so MAX picks the one value while SUM adds the lines: a job billed 1000 with lines of 100
// and 200 gives CGMT 1000 and AMNT 300. This holds as long as a join finds at most one row, since
// a second match would count the lines twice. CLDT, GIBN and GIDT are separate maxima and may come
// from different lines.
QString JobsSql(const QString &prefix7, TBinds *binds)
{
    // tr170t is "a" so that the period condition of the job boxes applies to it.
    QString cond = LineEditor::monthCondition(prefix7, binds);
    // The shared condition is written for the job table's column, which tr170t does not have. If
    // the text of that condition changes its column name, this replacement has to follow.
    cond.replace(QStringLiteral("a.ga_krno"), QStringLiteral("a.jb_krno"));
    return QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("a.jb_krno")) +
           QStringLiteral(" AS JOBNO, MAX(c.ad_clnm) AS CLNM, MAX(b.br_brnm) AS BRNM, MAX(g.ga_sjnm) AS SJNM, MAX(g.ga_desc) AS DESCR, "
                          "MAX(COALESCE(g.ga_cgmt, 0)) AS CGMT, MAX(COALESCE(g.ga_wjmt, 0)) AS WJMT, SUM(COALESCE(a.jb_amnt, 0)) AS AMNT, "
                          "MAX(a.jb_cldt) AS CLDT, MAX(p.pe_name) AS AENM, MAX(q.pe_name) AS CRNM, MAX(o.cd_cdnm) AS JJNM, "
                          "MAX(e.cd_cdnm) AS JSNM, MAX(j.cd_des1) AS JBNM, "
                          "MAX(CASE WHEN UPPER(g.ga_szcd) = 'QQQ' THEN g.ga_sznm ELSE z.cd_des2 END) AS SZNM, "
                          "MAX(a.jb_gibn) AS GIBN, MAX(a.jb_gidt) AS GIDT "
                          "FROM tr170t a LEFT JOIN tr110t g ON g.ga_krno = a.jb_krno LEFT JOIN client c ON c.ad_clcd = g.ga_clcd "
                          "LEFT JOIN brand b ON b.br_clcd = g.ga_clcd AND b.br_brcd = g.ga_brcd "
                          "LEFT JOIN pe101t p ON p.pe_sabn = g.ga_aesb LEFT JOIN pe101t q ON q.pe_sabn = g.ga_crsb "
                          "LEFT JOIN tr051t o ON o.cd_code = g.ga_jjak LEFT JOIN tr052t e ON e.cd_kubn = g.ga_jjak AND e.cd_code = g.ga_jskb "
                          "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = g.ga_jbcd "
                          "LEFT JOIN tr010t z ON z.cd_iden = '2' AND z.cd_code = g.ga_szcd WHERE ") +
           cond + QStringLiteral(" GROUP BY a.jb_krno ORDER BY a.jb_krno DESC");
}

// The field names are the aliases of JobsSql(), so the two lists change together. The money
// columns add up in the footer; since a job is one row there, its billing enters that sum once.
QList<TGridColumn> JobGridColumns()
{
    auto money = [](const char *field, const QString &caption) {
        TGridColumn c = TGridColumn::number(QString::fromLatin1(field), caption, QStringLiteral(",##0"));
        c.footer = TGridSummary::Sum;
        c.footerFormat = QStringLiteral(",###");
        return c;
    };
    auto text = [](const char *field, const QString &caption, int width) { return TGridColumn::text(QString::fromLatin1(field), caption, width); };
    TGridColumn gibn = text("GIBN", QStringLiteral("GIBN"), 30), gidt = text("GIDT", QStringLiteral("GIDT"), 80);
    return {text("JOBNO", QStringLiteral("JOB NO"), 100), text("CLNM", QStringLiteral("광고주"), 110), text("BRNM", QStringLiteral("브랜드"), 90),
            text("SJNM", QStringLiteral("소재명"), 110), text("DESCR", QStringLiteral("건명"), 150), money("CGMT", QStringLiteral("청구금액")),
            money("WJMT", QStringLiteral("정산금액")), money("AMNT", QStringLiteral("선지급액")), text("CLDT", QStringLiteral("입력일"), 80),
            text("AENM", QStringLiteral("기획담당"), 70), text("CRNM", QStringLiteral("제작담당"), 70), text("JJNM", QStringLiteral("수주구분"), 70),
            text("JSNM", QStringLiteral("실행구분"), 70), text("JBNM", QStringLiteral("종  별"), 70), text("SZNM", QStringLiteral("규격명"), 70),
            gibn, gidt};
}

// Reads the lines of one job. The parameter takes the job number without dashes, although JOBNO
// returns it with them. RVAMT and RGIVT are the stored tax amounts, not the figures that
// RequestRows() prepares for printing. Quantity, unit price and entry date come through as stored
// and may be null, unlike the columns with a COALESCE.
QString LinesSql()
{
    return QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("l.jb_krno")) +
           QStringLiteral(" AS JOBNO, l.jb_hmcd AS HMCD, l.jb_hmno AS HMNO, t.cd_des2 AS HMNM, l.jb_gnnm AS GNNM, "
                          "COALESCE(l.jb_clcd, '') AS CODE, c.ad_clnm AS CLNM, l.jb_srgn AS SRGN, l.jb_dnga AS DNGA, "
                          "COALESCE(l.jb_amnt, 0) AS AMNT, COALESCE(l.jb_vtkb, '') AS VTKB, COALESCE(l.jb_vamt, 0) AS RVAMT, "
                          "COALESCE(l.jb_givt, 0) AS RGIVT, l.jb_cldt AS CLDT, COALESCE(l.jb_sgdt, '') AS SGDT, "
                          "COALESCE(l.jb_gidt, '') AS GIDT, COALESCE(l.jb_segm, '') AS SEGM, COALESCE(l.jb_youl, 0) AS YOUL, "
                          "COALESCE(l.jb_gibn, '') AS GIBN, l.jb_sabn AS SABN FROM tr170t l "
                          "LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.jb_hmcd LEFT JOIN client c ON c.ad_clcd = l.jb_clcd "
                          "WHERE l.jb_krno = :p_jb_krno ORDER BY l.jb_hmcd, l.jb_hmno");
}

// The term is kept as text. An empty text or one that is no whole number gives 59, while a stored
// "0" is a valid number and is returned as 0.
int PaymentTermDays()
{
    bool ok = false;
    const int days = Db::scalar(QStringLiteral("SELECT COALESCE(tr_ret7, '') FROM trcont WHERE tr_kubn = '01'")).toString().trimmed().toInt(&ok);
    return ok ? days : 59;
}

// The payment kind decides: "2" returns the given date untouched, "1" counts the term from it, and
// other kinds have no due date. Kind "1" with "2024-01-31" and 59 days gives "2024-03-30", as
// February has 29 days that year.
QString DueDate(const QString &gibn, const QString &gidt, int days)
{
    if (gibn == QLatin1String("2"))
        return gidt;
    if (gibn != QLatin1String("1"))
        return {};
    // An empty or malformed date ends as an empty due date rather than an invalid one. Kind "2"
    // skips this check, so its text comes back just as it was stored.
    const QDate d = QDate::fromString(gidt, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(days).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Delegates to the payment entry, so that quantity times price is worked out by one rule in both
// places.
double LineAmount(double srgn, double dnga) { return PaymentEntry::lineAmount(srgn, dnga); }

// Adds the line and its mirror. The parameter is not const because the new line number is written
// back into it, and the caller needs that number for a later update or delete.
void InsertLine(TWriteTx &tx, TAdvanceLine &l)
{
    // The number is asked for against the mirror table, not tr170t, and has to be set before
    // either list of binds is built. Both rows then carry the same number, which is how
    // UpdateLine() and DeleteLine() find the pair.
    l.hmno = TTraffic::Set_hmno_Create(l.krno, QStringLiteral("TR140T"), l.hmcd, QStringLiteral("GC_"));
    tx.exec(QStringLiteral("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno, jb_gnnm, jb_clcd, jb_cldt, jb_srgn, jb_dnga, jb_amnt, jb_vamt, "
                           "jb_vtkb, jb_gibn, jb_gidt, jb_segm, jb_sabn, jb_youl, jb_givt, jb_sgdt) VALUES (:p_jb_krno, :p_jb_hmcd, "
                           ":p_jb_hmno, :p_jb_gnnm, :p_jb_clcd, :p_jb_cldt, :p_jb_srgn, :p_jb_dnga, :p_jb_amnt, :p_jb_vamt, :p_jb_vtkb, "
                           ":p_jb_gibn, :p_jb_gidt, :p_jb_segm, :p_jb_sabn, :p_jb_youl, :p_jb_givt, :p_jb_sgdt)"),
            lineBinds(l));
    // The fixed '0' and '#' are part of the key by which the mirror is found again. A row written
    // without them would be missed by later updates and deletes.
    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, gc_vamt, "
                           "gc_vtkb, gc_youl, gc_givt, gc_sngb, gc_sndt, gc_ckcd, gc_sabn, gc_segm, gc_gibn, gc_gidt, gc_sgdt) VALUES "
                           "(:p_gc_krno, '0', :p_gc_hmcd, :p_gc_hmno, :p_gc_clcd, :p_gc_desc, :p_gc_srng, :p_gc_dnka, :p_gc_amnt, "
                           ":p_gc_vamt, :p_gc_vtkb, :p_gc_youl, :p_gc_givt, '1', :p_gc_sndt, '#', :p_gc_sabn, :p_gc_segm, :p_gc_gibn, "
                           ":p_gc_gidt, :p_gc_sgdt)"),
            mirrorBinds(l));
    // Runs after both inserts and in the same transaction, so the recomputed figure and the rows
    // it rests on are committed or undone together.
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Rewrites the line and then its mirror. Job number, item code and line number appear in the
// conditions but not among the assignments, so moving a line to another item takes a delete and an
// insert.
void UpdateLine(TWriteTx &tx, const TAdvanceLine &l)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr170t SET jb_gnnm = :p_jb_gnnm, jb_clcd = :p_jb_clcd, jb_cldt = :p_jb_cldt, "
                                              "jb_srgn = :p_jb_srgn, jb_dnga = :p_jb_dnga, jb_amnt = :p_jb_amnt, jb_vamt = :p_jb_vamt, "
                                              "jb_vtkb = :p_jb_vtkb, jb_gibn = :p_jb_gibn, jb_gidt = :p_jb_gidt, jb_segm = :p_jb_segm, "
                                              "jb_sabn = :p_jb_sabn, jb_youl = :p_jb_youl, jb_givt = :p_jb_givt, jb_sgdt = :p_jb_sgdt "
                                              "WHERE jb_krno = :p_jb_krno AND jb_hmcd = :p_jb_hmcd AND jb_hmno = :p_jb_hmno"),
                               lineBinds(l));
    // A line that no longer exists stops the update here, before the mirror is touched or anything
    // is recomputed.
    if (n == 0)
        throw TStaffRefusal(QStringLiteral("수정 할  DATA가 없습니다.!"));
    // A mirror the sheet deleted stays deleted.
    tx.exec(QStringLiteral("UPDATE tr140t SET gc_clcd = :p_gc_clcd, gc_desc = :p_gc_desc, gc_srng = :p_gc_srng, gc_dnka = :p_gc_dnka, "
                           "gc_amnt = :p_gc_amnt, gc_vamt = :p_gc_vamt, gc_vtkb = :p_gc_vtkb, gc_youl = :p_gc_youl, gc_givt = :p_gc_givt, "
                           "gc_sngb = '1', gc_sndt = :p_gc_sndt, gc_sabn = :p_gc_sabn, gc_segm = :p_gc_segm, gc_gibn = :p_gc_gibn, "
                           "gc_gidt = :p_gc_gidt, gc_sgdt = :p_gc_sgdt WHERE gc_krno = :p_gc_krno AND gc_revn = '0' "
                           "AND gc_hmcd = :p_gc_hmcd AND gc_hmno = :p_gc_hmno AND gc_ckcd = '#'"),
            mirrorBinds(l));
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Removes the mirror first and then the line. The mirror's delete goes without a count, since that
// row may already be gone; the message for a missing row belongs to the line itself.
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &hmcd, const QString &hmno)
{
    tx.exec(QStringLiteral("DELETE FROM tr140t WHERE gc_krno = :p_gc_krno AND gc_revn = '0' AND gc_hmcd = :p_gc_hmcd "
                           "AND gc_hmno = :p_gc_hmno AND gc_ckcd = '#'"),
            {{":p_gc_krno", krno}, {":p_gc_hmcd", hmcd}, {":p_gc_hmno", hmno}});
    tx.execExpect(QStringLiteral("DELETE FROM tr170t WHERE jb_krno = :p_jb_krno AND jb_hmcd = :p_jb_hmcd AND jb_hmno = :p_jb_hmno"),
            {{":p_jb_krno", krno}, {":p_jb_hmcd", hmcd}, {":p_jb_hmno", hmno}}, QStringLiteral("삭제 할  DATA가 없습니다.!"));
    // The job number is passed in by itself, so the recomputation still works when the deleted
    // line was the job's last one.
    SettlementLink::RecomputeOutsourcing(tx, krno);
}

// Collects the rows of the payment request for one job. The client table is joined twice, as c for
// the job's advertiser and as v for the payee of the line, and the staff table likewise as p for
// the job and s for the line.
TReportDataSet RequestRows(const QString &krno, const QString &cldt)
{
    // Read once ahead of the loop, so the rows of one request share the same term and no further
    // query is needed per row.
    const int days = PaymentTermDays();
    TBinds binds = {{":p_jb_krno", krno}};
    QString sql = QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("l.jb_krno")) +
                  QStringLiteral(" AS JOBNO, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, g.ga_desc AS DESCR, p.pe_name AS AENM, l.jb_cldt AS CLDT, "
                                 "COALESCE(l.jb_gibn, '') AS GIBN, COALESCE(l.jb_gidt, '') AS GIDT, l.jb_hmcd AS HMCD, l.jb_hmno AS HMNO, "
                                 "t.cd_des2 AS HMNM, COALESCE(l.jb_amnt, 0) AS AMNT, COALESCE(l.jb_vamt, 0) AS VAMT, "
                                 "COALESCE(l.jb_givt, 0) AS GIVT, l.jb_gnnm AS GNNM, v.ad_clnm AS WJNM, s.pe_name AS SANM, "
                                 "COALESCE(l.jb_vtkb, '') AS VTKB FROM tr170t l LEFT JOIN tr110t g ON g.ga_krno = l.jb_krno "
                                 "LEFT JOIN client c ON c.ad_clcd = g.ga_clcd LEFT JOIN brand b ON b.br_clcd = g.ga_clcd AND b.br_brcd = g.ga_brcd "
                                 "LEFT JOIN pe101t p ON p.pe_sabn = g.ga_aesb LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.jb_hmcd "
                                 "LEFT JOIN client v ON v.ad_clcd = l.jb_clcd LEFT JOIN pe101t s ON s.pe_sabn = l.jb_sabn "
                                 "WHERE l.jb_krno = :p_jb_krno");
    // With no date given the request covers the job's lines of all dates; otherwise the condition
    // and its bind are added together.
    if (!cldt.isEmpty()) {
        sql += QStringLiteral(" AND l.jb_cldt = :p_jb_cldt");
        binds.push_back({QStringLiteral(":p_jb_cldt"), cldt});
    }
    sql += QStringLiteral(" ORDER BY l.jb_hmcd, l.jb_hmno");
    // The rows below are filled by position, so a field added here needs its value at the same
    // place in addRow().
    TReportDataSet d({QStringLiteral("JOB NO"), QStringLiteral("광고주"), QStringLiteral("브랜드"), QStringLiteral("건명"), QStringLiteral("기획담당"),
                      QStringLiteral("지급일"), QStringLiteral("지급만기일"), QStringLiteral("HMCD"), QStringLiteral("HMNO"), QStringLiteral("항목명"),
                      QStringLiteral("CLMT"), QStringLiteral("VAMT"), QStringLiteral("VAT"), QStringLiteral("주민세"), QStringLiteral("정산합계"),
                      QStringLiteral("내용"), QStringLiteral("지급처"), QStringLiteral("지급담당"), QStringLiteral("VTKB")});
    QSqlQuery q = Db::exec(sql, binds);
    auto v = [&q](const char *f) { return q.value(QString::fromLatin1(f)); };
    while (Db::next(q)) {
        const QString kind = v("VTKB").toString();
        const double amnt = v("AMNT").toDouble(), vamt = v("VAMT").toDouble(), givt = v("GIVT").toDouble();
        // The casts drop a fraction, so 1000.9 is handed over as 1000, while the tax helpers
        // receive the uncut values. The VAT amount goes in twice: as stored under VAMT, and under
        // VAT as the tax kind says it should be shown.
        d.addRow({v("JOBNO"), v("CLNM"), v("BRNM"), v("DESCR"), v("AENM"), v("CLDT"),
                  DueDate(v("GIBN").toString(), v("GIDT").toString(), days), v("HMCD"), v("HMNO"), v("HMNM"),
                  static_cast<qlonglong>(amnt), static_cast<qlonglong>(vamt), TTaxCalc::shownTax(kind, vamt),
                  TTaxCalc::shownLocal(kind, givt), TTaxCalc::payable(kind, amnt, vamt, givt), v("GNNM"), v("WJNM"), v("SANM"), kind});
    }
    return d;
}

// Returns false when the form file cannot be loaded, before any data is read, and otherwise
// whatever prepare() reports. The data set name and the memo name have to match those in the form
// file.
bool PrepareRequest(TReport &rep, const QString &krno, const QString &cldt)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR170FR"))))
        return false;
    rep.setDataSet(QStringLiteral("FRDSTR"), RequestRows(krno, cldt));
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("선지급금 지급의뢰서"));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("03"), 994, 0);
    // The left approval boxes use their own code if the lookup for it succeeds; if not, "%%" is
    // passed in its place.
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("0C")) ? QStringLiteral("0C") : QStringLiteral("%%"), 26.46,
                                    0);
    ReportLogo::fill(rep);
    // Preparing comes last, because the data, title, approval boxes and logo must be in the report
    // by then.
    return rep.prepare();
}

} // namespace Advance
