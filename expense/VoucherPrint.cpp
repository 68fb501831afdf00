/*
 * Builds the printed evidence sheet of one voucher from its kb210t lines. The head names are read
 * first, then the template is loaded and its texts, logo and approval boxes are filled, and last
 * the travel or evidence rows are attached and the report is prepared. The head query and both row
 * queries use the same key values, so head and lines describe one voucher. The total and the item
 * name come from the caller and must belong to that key.
 */
#include "expense/VoucherPrint.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Text.h"
#include "core/report/Report.h"
#include "expense/VoucherLabels.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

// The names must match the placeholders in kPrintWhere and in the head query of prepare.
TBinds voucherKeyBinds(const TVoucherKey &k)
{
    return {{QStringLiteral(":p_kb_yymm"), k.yymm}, {QStringLiteral(":p_kb_sabn"), k.sabn}, {QStringLiteral(":p_kb_ilno"), k.ilno}};
}

// The payee as printed: the card number for a card, the client's name for a client, else a blank.
QString payee() { return VoucherLabels::payee() + QStringLiteral(" AS WJNM"); }
// Expects kb210t under the alias a in the query it is appended to.
const char *kPrintWhere = " WHERE a.kb_yymm = :p_kb_yymm AND a.kb_sabn = :p_kb_sabn AND a.kb_ilno = :p_kb_ilno ORDER BY a.kb_lino";
} // namespace

namespace VoucherPrint {

TReportDataSet travelRows(const TVoucherKey &k)
{
    // The outer join keeps a line whose payee code has no client row; an inner join would drop it
    // from the sheet.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT '1' AS SRT, a.kb_stdt AS STDT, a.kb_sudn AS SUDN, a.kb_stjs AS STJS, a.kb_enjs AS ENJS, "
                                          "a.kb_stti AS STTI, a.kb_enti AS ENTI, a.kb_juhg AS JUHG, a.kb_amnt AS AMNT, a.kb_titl AS TITL, ") +
                               payee() + QStringLiteral(" FROM kb210t a LEFT OUTER JOIN client w ON w.ad_clcd = a.kb_wjcd") +
                               QLatin1String(kPrintWhere),
                           voucherKeyBinds(k));
    return TReportDataSet::fromQuery(q);
}

TReportDataSet evidenceRows(const TVoucherKey &k)
{
    // arg fills the words of this first literal before payee() is appended. Null amounts count as
    // 0 in HPMT: 10000 with VAT 1000 gives 11000, with a null VAT 10000. TAX shows its word for
    // code 'G' alone, so 'Y', 'E' and 'N' print blank.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT '1' AS SRT, a.kb_stdt AS STDT, a.kb_sgdt AS SGDT, a.kb_titl AS TITL, a.kb_jnso AS JNSO, "
                       "CAST(CASE a.kb_jubn WHEN '1' THEN '%1' WHEN '2' THEN '%2' WHEN '3' THEN '%3' ELSE ' ' END AS VARCHAR(10)) AS JUBN, "
                       "CAST(CASE WHEN a.kb_vast = 'G' THEN '%4' ELSE ' ' END AS VARCHAR(10)) AS TAX, a.kb_amnt AS AMNT, a.kb_vamt AS VAMT, "
                       "FLOOR(COALESCE(a.kb_amnt, 0) + COALESCE(a.kb_vamt, 0)) AS HPMT, a.kb_dnin AS DNIN, a.kb_tain AS TAIN, ")
                .arg(S("카드"), S("계산서"), S("영수증"), S("과세")) +
            payee() +
            QStringLiteral(", g.ad_clnm AS GLNM FROM kb210t a LEFT OUTER JOIN client w ON w.ad_clcd = a.kb_wjcd "
                           "LEFT OUTER JOIN client g ON g.ad_clcd = a.kb_grcd") +
            QLatin1String(kPrintWhere),
        voucherKeyBinds(k));
    return TReportDataSet::fromQuery(q);
}

QString amountText(double total)
{
    // For 1234567 the part in brackets reads (\1,234,567); Korean fonts draw the backslash as the
    // won sign.
    return TPublicFUNC::NumHangul(total, true) + QStringLiteral("  (\\") + TReport::formatFloat(QStringLiteral("###,###"), total) +
           QStringLiteral(")");
}

bool prepare(TReport &rep, const TVoucherKey &k, bool transport, const QString &itemName, double total)
{
    // The head: names of the voucher's first group of month, proposer, serial, item and team.
    QSqlQuery h = Db::exec(
        QStringLiteral("SELECT MAX(acc.kb_acnm), MAX(itm.kb_acnm), MAX(a.kb_bldt), MAX(t.pe_tmnm), MAX(p.pe_name) FROM kb210t a "
                       "LEFT OUTER JOIN kb010t acc ON acc.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00' "
                       "LEFT OUTER JOIN kb010t itm ON itm.kb_accd = a.kb_accd "
                       "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.kb_bncd AND t.pe_tmcd = a.kb_tmcd "
                       "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.kb_sabn "
                       "WHERE a.kb_yymm = :p_kb_yymm AND a.kb_sabn = :p_kb_sabn AND a.kb_ilno = :p_kb_ilno "
                       "GROUP BY a.kb_yymm, a.kb_sabn, a.kb_ilno, a.kb_accd, a.kb_bncd, a.kb_tmcd"),
        voucherKeyBinds(k));
    QString acnm, hmnm, bldt, tmnm, blnm;
    // Without a row the names stay empty and the sheet is still built. The account name is looked
    // up under the first three digits plus '00': item 12345 takes it from 12300, its item name
    // from 12345.
    if (Db::next(h)) {
        acnm = h.value(0).toString();
        hmnm = h.value(1).toString();
        bldt = h.value(2).toString();
        tmnm = h.value(3).toString();
        blnm = h.value(4).toString();
    }
    const QString name = transport ? QStringLiteral("AE3701FR") : QStringLiteral("AE3702FR");
    if (!rep.loadFromFile(TPaths::reportFile(name)))
        return false;
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        const QString file = PublicVar().LogoFile;
        // A missing or unreadable logo file only empties the picture; it does not stop the sheet.
        if (file.isEmpty() || !QFileInfo::exists(file) || !logo->loadFromFile(file))
            logo->clear();
    }
    rep.setMemoText(QStringLiteral("P_titl"), itemName + S(" 지급 증빙서"));
    if (!transport)
        rep.setMemoText(QStringLiteral("p_jobno"), QString());
    // "202403" prints as "(2024.03)".
    rep.setMemoText(QStringLiteral("P_yymm"), QStringLiteral("(") + k.yymm.left(4) + QLatin1Char('.') + k.yymm.mid(4, 2) + QStringLiteral(")"));
    rep.setMemoText(QStringLiteral("P_amnt"), amountText(total));
    rep.setMemoText(QStringLiteral("P_acnm"), acnm);
    rep.setMemoText(QStringLiteral("P_hmnm"), hmnm);
    rep.setMemoText(QStringLiteral("P_bldt"), bldt);
    rep.setMemoText(QStringLiteral("P_bltm"), tmnm);
    rep.setMemoText(QStringLiteral("P_blnm"), blnm);
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("31"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("3A"), 26.46, 0);
    // The same flag chose the template above, so data set and template stay paired. The rows must
    // be set before rep.prepare() runs.
    if (transport)
        rep.setDataSet(QStringLiteral("FRDS3701"), travelRows(k));
    else
        rep.setDataSet(QStringLiteral("FRDS3702"), evidenceRows(k));
    return rep.prepare();
}

} // namespace VoucherPrint
