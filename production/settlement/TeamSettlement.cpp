/*
 * Lists the jobs a team takes part in and the settlement lines of one job, and works out their
 * derived columns on the filled grid. The caller shows the TeamJobs result in a grid and then runs
 * FinishJobs on it; for the lines the pair is Lines and FinishLines. The finishing functions read
 * their inputs from the grid by column name, so the rows must be loaded first.
 */
#include "production/settlement/TeamSettlement.h"

#include "core/Db.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/SettlementTax.h"

#include <algorithm>
#include <QStringList>

namespace TeamSettlement {

// With 200 billed and 150 outsourced the rate is 25; with -100 billed and 50 outsourced it is 150,
// since the signs cancel. The test for zero comes first because it guards the division.
double Rate(double billed, double outsourcing)
{
    if (billed != 0)
        return (billed - outsourcing) * 100.00 / billed;
    return outsourcing != 0 ? -100 : 0;
}

QSqlQuery TeamJobs(const QString &kind, const QString &year, const QString &month, const QString &bncd, const QString &tmcd)
{
    // COALESCE turns missing amounts into 0, so the subtraction for NSMT does not become null. The
    // outer joins keep jobs that have no client, planner or brand row. NSYL is a zero of type
    // double that holds the column open for FinishJobs.
    QString sql = QStringLiteral(
        "SELECT SUBSTRING(a.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(a.ga_krno FROM 2 FOR 4) || '-' || SUBSTRING(a.ga_krno FROM 6 FOR 2) "
        "|| '-' || SUBSTRING(a.ga_krno FROM 8 FOR 3) AS JOBNO, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, a.ga_sjnm AS SJNM, "
        "a.ga_desc AS DESCR, p.pe_name AS AENM, "
        "CAST(CASE WHEN COALESCE(a.ga_wjmt, 0) > 0 THEN '*' ELSE ' ' END AS VARCHAR(1)) AS JUNG, "
        "CAST(CASE WHEN COALESCE(a.ga_jsdt, '') <> '' THEN '*' ELSE ' ' END AS VARCHAR(1)) AS WAN, "
        "CAST(CASE WHEN COALESCE(a.ga_gjd3, '') <> '' THEN '*' ELSE '' END AS VARCHAR(1)) AS HWAK, "
        "CAST(CASE WHEN COALESCE(a.ga_cgmt, 0) > 0 THEN '*' ELSE ' ' END AS VARCHAR(1)) AS CHNG, "
        "COALESCE(a.ga_gjm3, 0) AS GJM3, COALESCE(a.ga_cgmt, 0) AS CGMT, COALESCE(a.ga_wjmt, 0) AS WJMT, "
        "COALESCE(a.ga_cgmt, 0) - COALESCE(a.ga_wjmt, 0) AS NSMT, CAST(0 AS DOUBLE PRECISION) AS NSYL, "
        "a.ga_jbdt AS JBDT, a.ga_jsdt AS JSDT FROM tr110t a LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
        "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.ga_aesb LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
        "WHERE ");
    TBinds b;
    // Only the first character counts and its case does not, so "t" also lists every kind.
    const QString k = kind.left(1).toUpper();
    if (k == QLatin1String("T")) {
        sql += QStringLiteral("SUBSTRING(a.ga_krno FROM 2 FOR 6) = :p_yymm");
        b.push_back({":p_yymm", year + month});
    } else {
        sql += QStringLiteral("a.ga_krno CONTAINING :p_prefix");
        b.push_back({":p_prefix", k + year + month});
    }
    if (bncd != QLatin1String("0000") && tmcd != QLatin1String("0000")) {
        sql += QStringLiteral(" AND ((a.ga_aebn = :p_bncd AND a.ga_aetm = :p_tmcd) OR (a.ga_crbn = :p_bncd AND a.ga_crtm = :p_tmcd) "
                              "OR (a.ga_pdbn = :p_bncd AND a.ga_pdtm = :p_tmcd))");
        b.push_back({":p_bncd", bncd});
        b.push_back({":p_tmcd", tmcd});
    }
    // Kinds ascend while the rest of the number descends, so A-2026-04-012 comes before
    // A-2026-04-003.
    sql += QStringLiteral(" ORDER BY SUBSTRING(a.ga_krno FROM 1 FOR 1), SUBSTRING(a.ga_krno FROM 2 FOR 9) DESC");
    return Db::exec(sql, b);
}

void FinishJobs(TGridView *jobs)
{
    for (int r = 0; r < jobs->rowCount(); ++r)
        jobs->setValue(r, QStringLiteral("NSYL"),
                       Rate(jobs->value(r, QStringLiteral("CGMT")).toDouble(), jobs->value(r, QStringLiteral("WJMT")).toDouble()));
}

QSqlQuery Lines(const QString &krno) { return Settlement::OpenLines(krno); }

void FinishLines(TGridView *lines, const QString &krno)
{
    // The "No" of a line counts the job's lines up to it over every revision.
    QStringList keys;
    QSqlQuery all = Db::exec(QStringLiteral("SELECT gc_hmcd || gc_hmno FROM tr140t WHERE gc_krno = :p_gc_krno"), {{":p_gc_krno", krno}});
    while (Db::next(all))
        keys << all.value(0).toString();
    for (int r = 0; r < lines->rowCount(); ++r) {
        auto v = [&](const char *f) { return lines->value(r, QString::fromLatin1(f)); };
        const QString kind = v("VTKB").toString();
        const double amnt = v("AMNT").toDouble(), vamt = v("RVAMT").toDouble(), givt = v("RGIVT").toDouble();
        // The raw taxes stay in RVAMT and RGIVT while the results go to other columns, so running
        // this twice gives the same values.
        lines->setValue(r, QStringLiteral("VAMT"), TTaxCalc::shownTax(kind, vamt));
        lines->setValue(r, QStringLiteral("JUMT"), TTaxCalc::shownLocal(kind, givt));
        lines->setValue(r, QStringLiteral("GIMT"), TTaxCalc::payable(kind, amnt, vamt, givt));
        const QString ckcd = v("CKCD").toString();
        lines->setValue(r, QStringLiteral("JIGB"), ckcd == QLatin1String("*") ? S("가지급") : ckcd == QLatin1String("#") ? S("선지급") : QString());
        const QString key = v("CODE").toString() + v("ILNO").toString();
        lines->setValue(r, QStringLiteral("SU"), int(std::count_if(keys.begin(), keys.end(), [&](const QString &k) { return k <= key; })));
        lines->setSummarySkip(r, v("CLCD").toString().isEmpty());
        // The fee items are drawn in blue.
        lines->setRowStyle(r, v("CODE").toString() >= QLatin1String("9000") ? QStringLiteral("cxFontBlue") : QString());
    }
}

} // namespace TeamSettlement
