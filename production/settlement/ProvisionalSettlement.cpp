/*
 * Records what was spent out of an advance as tr160t rows with ga_kubn '1' and keeps the job's
 * tr140t rows in step with them. A line that is not a cash return (depo) has a mirror row there,
 * marked gc_ckcd '*' and found by job, item and line number. Insert, update and delete change the
 * line first, then the mirror, and finally have SettlementLink recompute the job, all with the
 * caller's transaction. The lists are returned as SQL text, and the line query also feeds the
 * printed statement.
 */
#include "production/settlement/ProvisionalSettlement.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "master/StaffCommon.h"
#include "production/settlement/PaymentEntry.h"
#include "production/settlement/SettlementLink.h"
#include "production/settlement/SettlementTax.h"
#include "core/report/ReportLogo.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace ProvisionalSettle {

namespace {
const QString kJobNo = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                                      "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3)");
// The settled sum of a payment: amounts plus the VAT of VAT lines.
const QString kSettled = QStringLiteral("(SELECT SUM(CASE WHEN s.ga_jsmt IS NULL OR s.ga_vtkb IS NULL THEN 0 "
                                        "WHEN s.ga_vtkb = '부' THEN s.ga_jsmt + COALESCE(s.ga_vamt, 0) ELSE s.ga_jsmt END) "
                                        "FROM tr160t s WHERE s.ga_krno = h.ga_krno AND s.ga_revn = h.ga_revn AND s.ga_kubn = '1')");

// Serves both the INSERT and the UPDATE of a line, which name the same eighteen placeholders; a
// bind added here needs its place in both. An unset segm or depo goes in as an empty QString, and
// LinesSql reads NULL and '' alike.
TBinds lineBinds(const TProvisionalLine &l)
{
    return {{":p_ga_krno", l.krno},   {":p_ga_revn", l.revn},   {":p_ga_hmcd", l.hmcd},
            {":p_ga_hmno", l.hmno},   {":p_ga_gnnm", l.gnnm},   {":p_ga_clcd", l.clcd},
            {":p_ga_jsdt", l.jsdt},   {":p_ga_srgn", l.srgn},   {":p_ga_dnga", l.dnga},
            {":p_ga_jsmt", l.jsmt},   {":p_ga_vamt", l.vamt},   {":p_ga_vtkb", l.vtkb},
            {":p_ga_segm", l.segm ? QStringLiteral("1") : QString()},
            {":p_ga_sabn", l.sabn},   {":p_ga_cldt", l.cldt},   {":p_ga_youl", l.youl},
            {":p_ga_givt", l.givt},   {":p_ga_depo", l.depo ? QStringLiteral("*") : QString()}};
}

// Translates a line into the columns of tr140t: the text gnnm becomes gc_desc and the settlement
// date jsdt becomes gc_sndt. The date is repeated in gc_sgdt only when segm is set. The payment
// number is not carried over, as gc_revn is fixed at '0', so two payments of one job must not
// share an item and line number, or their mirrors would have the same key.
TBinds mirrorBinds(const TProvisionalLine &l)
{
    return {{":p_gc_krno", l.krno},
            {":p_gc_hmcd", l.hmcd},
            {":p_gc_hmno", l.hmno},
            {":p_gc_clcd", l.clcd},
            {":p_gc_desc", l.gnnm},
            {":p_gc_srng", l.srgn},
            {":p_gc_dnka", l.dnga},
            {":p_gc_amnt", l.jsmt},
            {":p_gc_vamt", l.vamt},
            {":p_gc_vtkb", l.vtkb},
            {":p_gc_youl", l.youl},
            {":p_gc_givt", l.givt},
            {":p_gc_sndt", l.jsdt},
            {":p_gc_sabn", l.sabn},
            {":p_gc_segm", l.segm ? QStringLiteral("1") : QString()},
            {":p_gc_sgdt", l.segm ? l.jsdt : QString()}};
}

// The mark gc_ckcd '*' tells mirror rows from other rows of tr140t; the update and delete below
// ask for it and so leave unmarked rows alone.
void insertMirror(TWriteTx &tx, const TProvisionalLine &l)
{
    tx.exec(QStringLiteral("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, gc_vamt, "
                           "gc_vtkb, gc_youl, gc_givt, gc_sngb, gc_sndt, gc_ckcd, gc_sabn, gc_segm, gc_sgdt) VALUES (:p_gc_krno, '0', "
                           ":p_gc_hmcd, :p_gc_hmno, :p_gc_clcd, :p_gc_desc, :p_gc_srng, :p_gc_dnka, :p_gc_amnt, :p_gc_vamt, :p_gc_vtkb, "
                           ":p_gc_youl, :p_gc_givt, '1', :p_gc_sndt, '*', :p_gc_sabn, :p_gc_segm, :p_gc_sgdt)"),
            mirrorBinds(l));
}

// Finding no row is no error, since a cash return has no mirror.
void deleteMirror(TWriteTx &tx, const QString &krno, const QString &hmcd, const QString &hmno)
{
    tx.exec(QStringLiteral("DELETE FROM tr140t WHERE gc_krno = :p_gc_krno AND gc_revn = '0' AND gc_hmcd = :p_gc_hmcd "
                           "AND gc_hmno = :p_gc_hmno AND gc_ckcd = '*'"),
            {{":p_gc_krno", krno}, {":p_gc_hmcd", hmcd}, {":p_gc_hmno", hmno}});
}
} // namespace

// DIFFER is what remains of the advance, with VAT counted for lines of kind '부'. An advance of
// 150,000 with one such line of 100,000 plus 10,000 VAT gives JSMT 110,000 and DIFFER 40,000;
// spending more than was handed out makes it negative. While a payment has no lines the sum is
// NULL, and so are JSMT and DIFFER.
QString PaymentsSql()
{
    return QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("h.ga_krno")) +
           QStringLiteral(" AS JOBNO, h.ga_revn AS TNO, h.ga_gnnm AS GNNM, h.ga_clcd AS CODE, p.pe_name AS GACLNM, h.ga_cldt AS GCLDT, "
                          "COALESCE(h.ga_clmt, 0) AS GCLMT, ") +
           kSettled + QStringLiteral(" AS JSMT, COALESCE(h.ga_clmt, 0) - ") + kSettled +
           QStringLiteral(" AS DIFFER FROM tr160t h LEFT JOIN pe101t p ON p.pe_sabn = h.ga_clcd "
                          "WHERE h.ga_krno = :p_ga_krno AND h.ga_kubn = '2' ORDER BY h.ga_krno, h.ga_revn");
}

// PrepareStatement reads this result by alias, so renaming a column affects the printed sheet as
// well. TKEY joins item and line number, which identifies a line within its payment. The caller
// binds job and payment number.
QString LinesSql()
{
    return QStringLiteral("SELECT l.ga_hmcd || l.ga_hmno AS TKEY, ") + kJobNo.arg(QStringLiteral("l.ga_krno")) +
           QStringLiteral(" AS JOBNO, l.ga_revn AS TNO, l.ga_hmcd AS HMCD, l.ga_hmno AS HMNO, t.cd_des2 AS HMNM, l.ga_gnnm AS GNNM, "
                          "COALESCE(l.ga_clcd, '') AS CODE, c.ad_clnm AS CLNM, l.ga_jsdt AS JSDT, l.ga_srgn AS SRGN, l.ga_dnga AS DNGA, "
                          "COALESCE(l.ga_jsmt, 0) AS JSMT, COALESCE(l.ga_vtkb, '') AS VTKB, COALESCE(l.ga_vamt, 0) AS RVAMT, "
                          "COALESCE(l.ga_givt, 0) AS RGIVT, COALESCE(l.ga_segm, '') AS SEGM, COALESCE(l.ga_youl, 0) AS YOUL, "
                          "COALESCE(l.ga_depo, '') AS DEPO FROM tr160t l LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = l.ga_hmcd "
                          "LEFT JOIN client c ON c.ad_clcd = l.ga_clcd WHERE l.ga_krno = :p_ga_krno AND l.ga_revn = :p_ga_revn "
                          "AND l.ga_kubn = '1' ORDER BY l.ga_hmcd, l.ga_hmno");
}

// Passes the work on to PaymentEntry so that settlement lines and payment entries share one rule
// for the amount.
double LineAmount(double srgn, double dnga) { return PaymentEntry::lineAmount(srgn, dnga); }

// Changes the caller's line: an empty revn becomes '01', and hmno is replaced whatever it held.
// The item code must already be set, because the line number is created for it. The number comes
// first since both the line and its mirror are stored under it.
void InsertLine(TWriteTx &tx, TProvisionalLine &l)
{
    if (l.revn.isEmpty())
        l.revn = QStringLiteral("01");
    l.hmno = TTraffic::Set_hmno_Create(l.krno, QLatin1String(TTraffic::kSettlementWithProvisional), l.hmcd, QStringLiteral("GC_"));
    tx.exec(QStringLiteral("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_gnnm, ga_kubn, ga_clcd, ga_jsdt, ga_srgn, ga_dnga, "
                           "ga_jsmt, ga_vamt, ga_vtkb, ga_chek, ga_segm, ga_sabn, ga_cldt, ga_youl, ga_givt, ga_depo) VALUES (:p_ga_krno, "
                           ":p_ga_revn, :p_ga_hmcd, :p_ga_hmno, :p_ga_gnnm, '1', :p_ga_clcd, :p_ga_jsdt, :p_ga_srgn, :p_ga_dnga, :p_ga_jsmt, "
                           ":p_ga_vamt, :p_ga_vtkb, '*', :p_ga_segm, :p_ga_sabn, :p_ga_cldt, :p_ga_youl, :p_ga_givt, :p_ga_depo)"),
            lineBinds(l));
    // Marks the payment itself as settled; the job list of Provisional shows '정산' from this mark.
    // If the job has no payment row with that number, nothing is updated and the line still
    // stands.
    tx.exec(QStringLiteral("UPDATE tr160t SET ga_chek = '*' WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn AND ga_hmcd = '0000' "
                           "AND ga_hmno = '00'"),
            {{":p_ga_krno", l.krno}, {":p_ga_revn", l.revn}});
    // Cash handed back is not a payment to a vendor, so it gets no row in tr140t.
    if (!l.depo)
        insertMirror(tx, l);
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Job, payment, item and line number form the key and cannot be changed here. The mirror follows
// the new depo value: a cash return loses its mirror if it had one, and a vendor payment has its
// mirror updated, or created if it was a cash return before.
void UpdateLine(TWriteTx &tx, const TProvisionalLine &l)
{
    const int n = tx.execCount(QStringLiteral("UPDATE tr160t SET ga_gnnm = :p_ga_gnnm, ga_kubn = '1', ga_clcd = :p_ga_clcd, ga_jsdt = :p_ga_jsdt, "
                                              "ga_srgn = :p_ga_srgn, ga_dnga = :p_ga_dnga, ga_jsmt = :p_ga_jsmt, ga_vamt = :p_ga_vamt, "
                                              "ga_vtkb = :p_ga_vtkb, ga_segm = :p_ga_segm, ga_sabn = :p_ga_sabn, ga_cldt = :p_ga_cldt, "
                                              "ga_youl = :p_ga_youl, ga_givt = :p_ga_givt, ga_depo = :p_ga_depo WHERE ga_krno = :p_ga_krno "
                                              "AND ga_revn = :p_ga_revn AND ga_hmcd = :p_ga_hmcd AND ga_hmno = :p_ga_hmno AND ga_kubn = '1'"),
                               lineBinds(l));
    // Refusing before tr140t is touched matters: for a line that is gone, the code below could
    // otherwise insert a mirror without a line behind it.
    if (n == 0)
        throw TStaffRefusal(QStringLiteral("수정할 Data가 없습니다.!!"));
    if (l.depo) {
        deleteMirror(tx, l.krno, l.hmcd, l.hmno);
    } else {
        // The row count shows whether a mirror existed, so the former depo value need not be read
        // first.
        const int m = tx.execCount(QStringLiteral("UPDATE tr140t SET gc_clcd = :p_gc_clcd, gc_desc = :p_gc_desc, gc_srng = :p_gc_srng, "
                                                  "gc_dnka = :p_gc_dnka, gc_amnt = :p_gc_amnt, gc_vamt = :p_gc_vamt, gc_vtkb = :p_gc_vtkb, "
                                                  "gc_youl = :p_gc_youl, gc_givt = :p_gc_givt, gc_sngb = '1', gc_sndt = :p_gc_sndt, "
                                                  "gc_sabn = :p_gc_sabn, gc_segm = :p_gc_segm, gc_sgdt = :p_gc_sgdt WHERE gc_krno = :p_gc_krno "
                                                  "AND gc_revn = '0' AND gc_hmcd = :p_gc_hmcd AND gc_hmno = :p_gc_hmno AND gc_ckcd = '*'"),
                                   mirrorBinds(l));
        if (m == 0) // a cash return turned back into a payment to a vendor
            insertMirror(tx, l);
    }
    SettlementLink::RecomputeOutsourcing(tx, l.krno);
}

// Takes away the line and its mirror before the recompute, so that the job is worked out without
// them. A line that is already gone raises no error.
void DeleteLine(TWriteTx &tx, const QString &krno, const QString &revn, const QString &hmcd, const QString &hmno)
{
    tx.exec(QStringLiteral("DELETE FROM tr160t WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn AND ga_hmcd = :p_ga_hmcd "
                           "AND ga_hmno = :p_ga_hmno AND ga_kubn = '1'"),
            {{":p_ga_krno", krno}, {":p_ga_revn", revn}, {":p_ga_hmcd", hmcd}, {":p_ga_hmno", hmno}});
    deleteMirror(tx, krno, hmcd, hmno);
    // The call in the condition is needed on every delete, not just for the test: it recomputes
    // the job, and its result then decides whether the payment's mark is cleared.
    if (SettlementLink::RecomputeOutsourcing(tx, krno) == 0)
        tx.exec(QStringLiteral("UPDATE tr160t SET ga_chek = '' WHERE ga_krno = :p_ga_krno AND ga_revn = :p_ga_revn AND ga_hmcd = '0000' "
                               "AND ga_hmno = '00'"),
                {{":p_ga_krno", krno}, {":p_ga_revn", revn}});
}

// Prints one payment with its lines: FRDSTRA holds the payment and FRDSTRB the lines. If the
// template cannot be loaded it returns false before any query runs.
bool PrepareStatement(TReport &rep, const QString &krno, const QString &revn)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR161FR"))))
        return false;
    // Both queries below use exactly these two placeholders, so they share the binds.
    const TBinds key = {{":p_ga_krno", krno}, {":p_ga_revn", revn}};
    QSqlQuery h = Db::exec(QStringLiteral("SELECT ") + kJobNo.arg(QStringLiteral("h.ga_krno")) +
                               QStringLiteral(" AS JOBNO, h.ga_revn AS REVN, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, g.ga_desc AS DESCR, "
                                              "CAST(COALESCE(h.ga_clmt, 0) AS BIGINT) AS CLMT, h.ga_gnnm AS GNNM, h.ga_cldt AS CLDT, "
                                              "p.pe_name AS GANM FROM tr160t h LEFT JOIN tr110t g ON g.ga_krno = h.ga_krno "
                                              "LEFT JOIN client c ON c.ad_clcd = g.ga_clcd LEFT JOIN brand b ON b.br_clcd = g.ga_clcd "
                                              "AND b.br_brcd = g.ga_brcd LEFT JOIN pe101t p ON p.pe_sabn = h.ga_clcd "
                                              "WHERE h.ga_krno = :p_ga_krno AND h.ga_revn = :p_ga_revn AND h.ga_kubn = '2'"),
                           key);
    // The names are assigned by position. The amount and text come before the date here, unlike in
    // the statement of Provisional, so the two lists of names cannot be exchanged.
    TReportDataSet head = TReportDataSet::fromQuery(h);
    head.fields = {QStringLiteral("JOB NO"), QStringLiteral("No"),     QStringLiteral("광고주"),   QStringLiteral("브랜드"), QStringLiteral("건명"),
                   QStringLiteral("가지급액"), QStringLiteral("지급내역"), QStringLiteral("가지급일"), QStringLiteral("가지급처")};
    // The eighteen names must stay in the order of the values given to addRow below. The kind goes
    // in twice, as V and as VTKB.
    TReportDataSet lines({QStringLiteral("HMCD"), QStringLiteral("HMNO"), QStringLiteral("항목명"), QStringLiteral("내용"), QStringLiteral("CODE"),
                          QStringLiteral("거래처명"), QStringLiteral("정산일"), QStringLiteral("수량"), QStringLiteral("단가"),
                          QStringLiteral("정산금액"), QStringLiteral("계산서"), QStringLiteral("V"), QStringLiteral("VAT"), QStringLiteral("주민세"),
                          QStringLiteral("정산합계"), QStringLiteral("VTKB"), QStringLiteral("SEGM"), QStringLiteral("YOUL")});
    QSqlQuery q = Db::exec(LinesSql(), key);
    while (Db::next(q)) {
        // The stored VAT and local tax are not printed as they are: TTaxCalc gets them with the
        // kind and returns the amounts to show and the total for '정산합계'. This is why the rows are
        // built one by one instead of being taken straight from the query.
        const QString kind = q.value(QStringLiteral("VTKB")).toString();
        const double jsmt = q.value(QStringLiteral("JSMT")).toDouble(), vamt = q.value(QStringLiteral("RVAMT")).toDouble(),
                     givt = q.value(QStringLiteral("RGIVT")).toDouble();
        const QString segm = q.value(QStringLiteral("SEGM")).toString();
        lines.addRow({q.value(QStringLiteral("HMCD")), q.value(QStringLiteral("HMNO")), q.value(QStringLiteral("HMNM")),
                      q.value(QStringLiteral("GNNM")), q.value(QStringLiteral("CODE")), q.value(QStringLiteral("CLNM")),
                      q.value(QStringLiteral("JSDT")), q.value(QStringLiteral("SRGN")), q.value(QStringLiteral("DNGA")), jsmt,
                      segm == QLatin1String("1") ? QStringLiteral("수령") : QStringLiteral("    "), kind, TTaxCalc::shownTax(kind, vamt),
                      TTaxCalc::shownLocal(kind, givt), TTaxCalc::payable(kind, jsmt, vamt, givt), kind, segm,
                      q.value(QStringLiteral("YOUL"))});
    }
    // Both sets are moved into the report, so head and lines must not be used after this point.
    rep.setDataSet(QStringLiteral("FRDSTRA"), std::move(head));
    rep.setDataSet(QStringLiteral("FRDSTRB"), std::move(lines));
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("가지급금 정산 현황"));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("06"), 994, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("0F")) ? QStringLiteral("0F") : QStringLiteral("%%"), 26.46,
                                    0);
    ReportLogo::fill(rep);
    return rep.prepare();
}

} // namespace ProvisionalSettle
