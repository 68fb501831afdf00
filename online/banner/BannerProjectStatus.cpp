/*
 * Builds one SQL statement per grid, and one for the printed status, out of UNION ALL branches
 * that read me530t, me540t and me550t for a single project. Each statement brings its own total
 * rows, whose sort keys put them behind the details. A builder returns the SQL together with the
 * counter of its project parameters, and grid() and rows() bind from that same result, so text and
 * parameters cannot drift apart. The net and its rate are worked out separately from totals the
 * caller passes in, and reportRows() only renames the fields of rows already read.
 */
#include "online/banner/BannerProjectStatus.h"

#include "online/banner/BannerFrame.h"

namespace BannerProjectStatus {

namespace {

// Every branch binds the project under its own name: p_in_prno1, p_in_prno2, ...
class TBranches
{
public:
    // Hands out the next name, ":p_in_prno1", then ":p_in_prno2", and counts it for binds(). Call
    // it once for each place in the SQL. C++ leaves open which of two calls in one concatenation
    // runs first, which does no harm because every name is bound to the same project.
    QString prno() { return QStringLiteral(":p_in_prno%1").arg(++m_n); }
    // One pair for each name handed out so far, so call it after the SQL is complete: six branches
    // give p_in_prno1 to p_in_prno6.
    TBinds binds(const QString &prno) const
    {
        TBinds b;
        for (int i = 1; i <= m_n; ++i)
            b.push_back({QStringLiteral(":p_in_prno%1").arg(i), prno});
        return b;
    }

private:
    int m_n = 0;
};

// The cast gives a literal a set type and width, so that the branches of a UNION agree on the
// column. The literal is pasted in unchanged: it must be a fixed text without a single quote or a
// % marker.
QString text(const QString &literal, int size) { return QStringLiteral("CAST('%1' AS VARCHAR(%2))").arg(literal).arg(size); }
// NULL carries no type of its own; the cast gives the column one.
QString nullText(int size) { return QStringLiteral("CAST(NULL AS VARCHAR(%1))").arg(size); }
const QString kNoMoney = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");

// There is no ELSE, so a code other than '1', '2' or '9' gives NULL.
QString settLabel(const QString &column)
{
    return QStringLiteral("CAST(CASE %1 WHEN '1' THEN '현금' WHEN '2' THEN '카드' WHEN '9' THEN ' ' END AS VARCHAR(10))").arg(column);
}
// A NULL column fails the comparison and so reads 'NO', like any value other than '*'.
QString state(const QString &column)
{
    return QStringLiteral("CAST(CASE WHEN %1 = '*' THEN 'OK' ELSE 'NO' END AS VARCHAR(2))").arg(column);
}
// A subquery in the select list must not return more than one row, hence FIRST 1. A code without a
// client gives NULL and the row itself stays.
QString clientName(const QString &column)
{
    return QStringLiteral("(SELECT FIRST 1 c.ad_clnm FROM client c WHERE c.ad_clcd = %1)").arg(column);
}

// The per-grid SQL and how many branches bind the project.
struct TBuilt {
    QString sql;
    TBranches branches;
};

// Billing sits in the me530t rows with in_dtno '00'; the test for a non-zero amount also leaves
// out NULL amounts. The total carries '9' and 'xxx' in the two columns sorted by, which puts it
// last. As a SUM without GROUP BY it comes back even for a project without billing, its sums then
// being NULL.
TBuilt salesSql()
{
    TBuilt b;
    b.sql = QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, x.in_ilno AS ILNO, x.in_kubn AS KUBN, ") + Banner::kindNameSql("x.in_kubn") +
            QStringLiteral(" AS KUBN_NM, x.in_desc AS IN_DESC, ") + clientName("x.in_cgcd") +
            QStringLiteral(" AS CGNM, x.in_cgmt AS CGMT, x.in_cgvt AS CGVT, x.in_cgdt AS CGDT FROM me530t x "
                           "WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" AND x.in_dtno = '00' AND x.in_cgmt <> 0 UNION ALL SELECT '9', 'xxx', NULL, NULL, ") + text(kTotalDesc, 20) +
            QStringLiteral(", NULL, SUM(x.in_cgmt), SUM(x.in_cgvt), NULL FROM me530t x WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" AND x.in_dtno = '00' AND x.in_cgmt <> 0 ORDER BY 1, 2");
    return b;
}

TBuilt purchaseSql()
{
    // Settlements, provisional settlements and advance payments with one total each; the
    // grouping merges the three totals into one row and the provisional settlements of
    // one line into one row.
    TBuilt b;
    // These names are given to the union's columns by position, so detail() and total() must both
    // select fifteen columns in exactly this order.
    const QString cols = QStringLiteral("srt, srt2, gubn, ilno, dtno, kubn, kubn_nm, desc1, sett, mscd, wjmt, wjvt, dhmt, jidt, jist");
    auto detail = [&](const char *srt, const char *gubn, const QString &table, const QString &dtno, const QString &desc,
                      const QString &mscd, const QString &wjmt, const QString &wjvt, const QString &dhmt, const QString &jidt,
                      const QString &jist, const QString &where) {
        return QStringLiteral("SELECT ") + text(QString::fromLatin1(srt), 1) + QStringLiteral(", ") + text(QString::fromLatin1(srt), 1) +
               QStringLiteral(", ") + text(QString::fromUtf8(gubn), 10) + QStringLiteral(", x.in_ilno, ") + dtno +
               QStringLiteral(", x.in_kubn, ") + Banner::kindNameSql("x.in_kubn") + QStringLiteral(", CAST(") + desc +
               QStringLiteral(" AS VARCHAR(200)), ") + settLabel("x.in_sett") + QStringLiteral(", ") + mscd + QStringLiteral(", ") + wjmt +
               QStringLiteral(", ") + wjvt + QStringLiteral(", ") + dhmt + QStringLiteral(", ") + jidt + QStringLiteral(", ") + jist +
               QStringLiteral(" FROM ") + table + QStringLiteral(" x WHERE x.in_prno = ") + b.branches.prno() + where;
    };
    // The three totals share the keys 'Y', 'Y', 'xxx' and an empty row number, so the outer GROUP
    // BY adds them up: 100, 50 and 30 become one row of 180. 'Y' sorts behind the details' 'A',
    // 'B' and 'C'.
    auto total = [&](const QString &table, const QString &wjmt, const QString &wjvt, const QString &dhmt, const QString &where) {
        return QStringLiteral("SELECT 'Y', 'Y', ") + text(QStringLiteral("합 계"), 10) + QStringLiteral(", 'xxx', '', NULL, NULL, ") +
               text(kTotalDesc, 20) + QStringLiteral(", NULL, NULL, SUM(") + wjmt + QStringLiteral("), SUM(") + wjvt + QStringLiteral("), ") +
               dhmt + QStringLiteral(", NULL, NULL FROM ") + table + QStringLiteral(" x WHERE x.in_prno = ") + b.branches.prno() + where;
    };
    // Row number '00' marks the billing rows that salesSql() lists, so the purchases leave them
    // out.
    const QString w530 = QStringLiteral(" AND x.in_dtno <> '00' AND x.in_wjmt <> 0");
    const QString w540 = QStringLiteral(" AND x.in_dtno <> '00'");
    // Stands in for the row number in me540t and me550t. With the same value in every row, rows of
    // one in_ilno fall into one group: two provisional settlements of 100 and 200 show as 300.
    const QString blank = text(QString(), 2);
    // Only me530t supplies a dhmt sum. The other two totals give NULL, which the outer SUM skips.
    const QStringList branches{
        detail("A", "정산지급", "me530t", "x.in_dtno", "x.in_desc", "x.in_mscd", "x.in_wjmt", "x.in_wjvt", "x.in_dhmt", "x.in_jidt",
               state("x.in_jist"), w530),
        detail("B", "가지급정산", "me540t", blank, "x.in_desc2", "x.in_mscd2", "x.in_wjmt2", "x.in_wjvt2", kNoMoney, "x.in_jidt2",
               nullText(2), w540),
        detail("C", "선지급", "me550t", blank, "x.in_desc", "x.in_mscd", "x.in_wjmt", "x.in_wjvt", kNoMoney, "x.in_jidt", nullText(2), {}),
        total("me530t", "x.in_wjmt", "x.in_wjvt", QStringLiteral("SUM(x.in_dhmt)"), w530),
        total("me540t", "x.in_wjmt2", "x.in_wjvt2", QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), w540),
        total("me550t", "x.in_wjmt", "x.in_wjvt", QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), {}),
    };
    // Amounts are summed over a group, while each text column takes its own MAX, so the texts of a
    // merged row may come from different rows. The LEFT JOIN keeps the total, whose mscd is NULL.
    b.sql = QStringLiteral("SELECT u.srt AS SRT, u.srt2 AS SRT2, MAX(u.gubn) AS GUBN, u.ilno AS ILNO, u.dtno AS DTNO, MAX(u.kubn) AS KUBN, "
                           "MAX(u.kubn_nm) AS KUBN_NM, MAX(u.desc1) AS IN_DESC, MAX(u.sett) AS SETT, MAX(u.mscd) AS MSCD, ") +
            QStringLiteral("MAX(c.ad_clnm) AS MSNM, SUM(u.wjmt) AS WJMT, SUM(u.wjvt) AS WJVT, SUM(u.dhmt) AS DHMT, MAX(u.jidt) AS JIDT, MAX(u.jist) AS JIST "
                           "FROM (") +
            branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u (") + cols +
            QStringLiteral(") LEFT JOIN client c ON c.ad_clcd = u.mscd GROUP BY u.srt, u.srt2, u.ilno, u.dtno ORDER BY 1, 2, 4, 5");
    return b;
}

// Unlike the purchase grid, this one shows each me540t row by itself. Column 10 in the ORDER BY is
// DTNO, which orders the rows within one ILNO; moving a column means changing that number.
TBuilt provisionalSql()
{
    TBuilt b;
    b.sql = QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, x.in_ilno AS ILNO, ") + Banner::kindNameSql("x.in_kubn") +
            QStringLiteral(" AS KUBN_NM, CAST(x.in_desc2 AS VARCHAR(200)) AS IN_DESC, ") + settLabel("x.in_sett") + QStringLiteral(" AS SETT, ") +
            clientName("x.in_mscd2") +
            QStringLiteral(" AS MSNM, x.in_wjmt2 AS WJMT, x.in_wjvt2 AS WJVT, x.in_jidt2 AS JIDT, x.in_dtno AS DTNO FROM me540t x WHERE x.in_prno = ") +
            b.branches.prno() + QStringLiteral(" AND x.in_wjmt2 <> 0 UNION ALL SELECT '9', 'xxx', NULL, ") + text(kTotalDesc, 20) +
            QStringLiteral(", NULL, NULL, SUM(x.in_wjmt2), SUM(x.in_wjvt2), NULL, '' FROM me540t x WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" AND x.in_wjmt2 <> 0 ORDER BY 1, 2, 10");
    return b;
}

// The total's label here is kAdvanceTotalDesc, not kTotalDesc. GUBN takes the second column, so
// the line number, with 'xxx' for the total, is sorted by as column 3. Rows with a zero amount are
// listed too.
TBuilt advanceSql()
{
    TBuilt b;
    b.sql = QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, ") + text(QStringLiteral("선지급"), 10) +
            QStringLiteral(" AS GUBN, x.in_ilno AS ILNO, ") + Banner::kindNameSql("x.in_kubn") +
            QStringLiteral(" AS KUBN_NM, x.in_desc AS IN_DESC, ") + settLabel("x.in_sett") + QStringLiteral(" AS SETT, ") + clientName("x.in_mscd") +
            QStringLiteral(" AS MSNM, x.in_wjmt AS WJMT, x.in_wjvt AS WJVT, x.in_jidt AS JIDT FROM me550t x WHERE x.in_prno = ") +
            b.branches.prno() + QStringLiteral(" UNION ALL SELECT '9', NULL, 'xxx', NULL, ") + text(kAdvanceTotalDesc, 20) +
            QStringLiteral(", NULL, NULL, SUM(x.in_wjmt), SUM(x.in_wjvt), NULL FROM me550t x WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" ORDER BY 1, 3");
    return b;
}

// Reads the same me530t rows as the settlements, but picks them by in_sumt: a row with both a
// purchase amount and a commission shows in both grids.
TBuilt commissionSql()
{
    TBuilt b;
    b.sql = QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, x.in_ilno AS ILNO, x.in_kubn AS KUBN, ") + Banner::kindNameSql("x.in_kubn") +
            QStringLiteral(" AS KUBN_NM, x.in_desc AS IN_DESC, ") + settLabel("x.in_sett") + QStringLiteral(" AS SETT, ") + clientName("x.in_cgcd") +
            QStringLiteral(" AS CGNM, x.in_sumt AS SUMT, x.in_suvt AS SUVT FROM me530t x WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" AND x.in_dtno <> '00' AND x.in_sumt <> 0 UNION ALL SELECT '9', 'xxx', NULL, NULL, ") + text(kTotalDesc, 20) +
            QStringLiteral(", NULL, NULL, SUM(x.in_sumt), SUM(x.in_suvt) FROM me530t x WHERE x.in_prno = ") + b.branches.prno() +
            QStringLiteral(" AND x.in_dtno <> '00' AND x.in_sumt <> 0 ORDER BY 1, 2");
    return b;
}

TBuilt built(TGrid g)
{
    // Without a default label a compiler can warn about a grid added to TGrid but not handled
    // here. Commission leaves the switch so that the function ends in a return.
    switch (g) {
    case TGrid::Sales: return salesSql();
    case TGrid::Purchase: return purchaseSql();
    case TGrid::Provisional: return provisionalSql();
    case TGrid::Advance: return advanceSql();
    case TGrid::Commission: break;
    }
    return commissionSql();
}

TBuilt printSql()
{
    // One section: its details (srt "1") then its total (srt "9", "합계" = amounts + VAT).
    TBuilt b;
    // What differs between the sections; the loop below makes one detail and one total branch from
    // each.
    struct TSection {
        const char *name;
        QString table, where, amt, vat, dhmt, date, state, partner;
    };
    const QString w530 = QStringLiteral(" AND x.in_dtno <> '00'");
    // The digit leading each name also sorts the sections, as JUNG is the first sort column. Only
    // "2.매입" has a dhmt of its own; the others carry zero.
    const QList<TSection> sections{
        {"1.매출", "me530t", " AND x.in_dtno = '00' AND x.in_cgmt <> 0", "x.in_cgmt", "x.in_cgvt", kNoMoney, "x.in_cgdt", state("x.in_cgst"), "x.in_cgcd"},
        {"2.매입", "me530t", w530 + " AND x.in_wjmt <> 0", "x.in_wjmt", "x.in_wjvt", "COALESCE(x.in_dhmt, 0)", "x.in_jidt", state("x.in_jist"), "x.in_mscd"},
        {"3.가지급", "me540t", " AND x.in_wjmt2 <> 0", "x.in_wjmt2", "x.in_wjvt2", kNoMoney, "x.in_jidt2", nullText(2), "x.in_mscd2"},
        {"4.선지급", "me550t", {}, "x.in_wjmt", "x.in_wjvt", kNoMoney, "x.in_jidt", nullText(2), "x.in_mscd"},
        {"5.수수료", "me530t", w530 + " AND x.in_sumt <> 0", "x.in_sumt", "x.in_suvt", kNoMoney, "x.in_cgdt", state("x.in_cgst"), "x.in_cgcd"},
    };
    QStringList parts;
    for (const TSection &s : sections) {
        const QString name = text(QString::fromUtf8(s.name), 10);
        // me540t keeps its description in in_desc2.
        const QString descCol = s.table == u"me540t" ? QStringLiteral("x.in_desc2") : QStringLiteral("x.in_desc");
        // The COALESCE calls keep the sum of amount and VAT from turning NULL when one is missing:
        // 1000 with a NULL VAT gives 1000. The last column is ORD, the row number used for sorting
        // only.
        parts << QStringLiteral("SELECT ") + name + QStringLiteral(", CAST('1' AS VARCHAR(1)), x.in_ilno, ") + text(QString(), 2) +
                     QStringLiteral(", x.in_kubn, ") + Banner::kindNameSql("x.in_kubn") + QStringLiteral(", CAST(") + descCol +
                     QStringLiteral(" AS VARCHAR(200)), ") + settLabel("x.in_sett") + QStringLiteral(", ") + s.partner + QStringLiteral(", ") +
                     clientName(s.partner) + QStringLiteral(", ") + s.amt + QStringLiteral(", ") + s.vat + QStringLiteral(", COALESCE(") + s.amt +
                     QStringLiteral(", 0) + COALESCE(") + s.vat + QStringLiteral(", 0), ") + s.dhmt + QStringLiteral(", ") + s.date +
                     QStringLiteral(", ") + s.state + QStringLiteral(", ") + (s.table == u"me550t" ? text(QString(), 2) : QStringLiteral("x.in_dtno")) +
                     QStringLiteral(" FROM ") + s.table + QStringLiteral(" x WHERE x.in_prno = ") + b.branches.prno() + s.where;
        // Here empty sums become 0, so a section without details still prints a total row of
        // zeros, where the grids' totals give NULL.
        parts << QStringLiteral("SELECT ") + name + QStringLiteral(", '9', 'xxx', '', NULL, NULL, ") + text(kTotalDesc, 20) +
                     QStringLiteral(", NULL, NULL, NULL, COALESCE(SUM(") + s.amt + QStringLiteral("), 0), COALESCE(SUM(") + s.vat +
                     QStringLiteral("), 0), COALESCE(SUM(") + s.amt + QStringLiteral("), 0) + COALESCE(SUM(") + s.vat +
                     QStringLiteral("), 0), COALESCE(SUM(") + s.dhmt + QStringLiteral("), 0), NULL, NULL, '' FROM ") + s.table +
                     QStringLiteral(" x WHERE x.in_prno = ") + b.branches.prno() + s.where;
    }
    // Rows of one line keep the order of their row numbers (ORD), which the data set leaves out.
    const QString fields = QStringLiteral("JUNG, SRT, ILNO, DTNO, KUBN, KUBN_NM, IN_DESC, SETT, CGCD, CGNM, AMT, VAT, TOT, DHMT, DT, STAT");
    // Both kinds of branch select the sixteen fields and then ORD, in this order. The outer SELECT
    // drops ORD but can still sort by it.
    b.sql = QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM (") + parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") u (") +
            fields + QStringLiteral(", ORD) ORDER BY JUNG, SRT, ILNO, ORD");
    return b;
}

} // namespace

QString gridSql(TGrid g) { return built(g).sql; }

QSqlQuery grid(TGrid g, const QString &prno)
{
    // Built once and used for both the text and the binds, so the number of parameters fits the
    // SQL.
    const TBuilt b = built(g);
    return Db::exec(b.sql, b.branches.binds(prno));
}

TTotals totalsOf(double cgmt, double wjmt, double sumt, double dhmt)
{
    // Net is billing less purchases plus commission less dhmt: 1000, 700, 50 and 30 give 320. The
    // values fill TTotals by position, so its field order matters.
    TTotals t{cgmt, wjmt, sumt, dhmt, cgmt - wjmt + sumt - dhmt, 0};
    // The test for zero billing prevents a division by zero. In the example 320 / 1000 * 100 gives
    // 32; a negative net gives a negative rate.
    if (t.cgmt != 0 && t.nasu != 0)
        t.youl = t.nasu / t.cgmt * 100;
    return t;
}

QString rowsSql() { return printSql().sql; }

QSqlQuery rows(const TRowsFilter &filter)
{
    const TBuilt b = printSql();
    return Db::exec(b.sql, b.branches.binds(filter.prno));
}

QStringList captions()
{
    // One caption for each of the sixteen fields printSql() selects, in the same order; a field
    // added or moved there must be added or moved here.
    return {QStringLiteral("정산"), QStringLiteral("srt"), QStringLiteral("ILNO"), QStringLiteral("DTNO"), QStringLiteral("KUBN"),
            QStringLiteral("정산구분"), QStringLiteral("내용"), QStringLiteral("결제"), QStringLiteral("cgcd"), QStringLiteral("거래처명"),
            QStringLiteral("금액"), QStringLiteral("부가세"), QStringLiteral("합계"), QStringLiteral("대행금액"), QStringLiteral("날짜"),
            QStringLiteral("처리")};
}

TReportDataSet reportRows(const TReportDataSet &rows)
{
    TReportDataSet d = rows;
    // Only the names are replaced and the values stay where they are, so the rows must come in the
    // field order of rowsSql().
    d.fields = captions();
    return d;
}

} // namespace BannerProjectStatus
