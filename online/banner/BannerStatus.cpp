/*
 * Builds and runs the two queries of the banner status: one row of sums per project, and a union
 * of billing, settlement, provisional and advance rows. Placeholders are numbered per use, so the
 * SQL text and its binds have to agree on the numbering. projectBinds matches projectsSql through
 * a fixed count of ranges, while detailSql writes the text and its binds side by side. No state is
 * kept between calls.
 */
#include "online/banner/BannerStatus.h"

#include "online/banner/BannerFrame.h"

namespace BannerStatus {

namespace {

// Gives an SQL expression, not a value: for alias p the project 202403001 is selected as
// 2024-03-001.
QString shownNo(const QString &alias)
{
    return QStringLiteral("SUBSTRING(%1.in_prno FROM 1 FOR 4) || '-' || SUBSTRING(%1.in_prno FROM 5 FOR 2) || '-' || "
                          "SUBSTRING(%1.in_prno FROM 7 FOR 3)")
        .arg(alias);
}

// Compares just the year and month part, so an upper bound of 202403 still takes in project
// 202403001. The number n keeps the placeholders of each use apart, such as :p_from2 and :p_to2,
// and needs its own pair in the binds.
QString inRange(const QString &column, int n)
{
    return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 6) BETWEEN :p_from%2 AND :p_to%2").arg(column).arg(n);
}

} // namespace

// Grouping before the joins keeps several rows of one table from multiplying the sums of another.
// The net is the billing of row 00, less advances, less in_wjmt2 of the me540t rows other than 00,
// less the settlements of rows other than 00, plus their commission: 1000 billed, 100 advanced,
// 600 settled and 60 commission give 1000 - 100 - 0 - 600 + 60 = 360. WJMT0 and GJMT are selected
// but do not enter the net.
QString projectsSql()
{
    // Each table is summed once per project of the range, then joined: the plain sums stay
    // null for a project without such rows, the net counts them as 0.
    return QStringLiteral("SELECT p.in_prno AS TKEY, ") + shownNo("p") +
           QStringLiteral(" AS PRNO, CAST(p.in_desc AS VARCHAR(200)) AS NEYG, b.cgmt AS CGMT, b.wjmt0 AS WJMT0, b.jsmt AS JSMT, "
                          "c.gjmt AS GJMT, a.sjmt AS SJMT, b.sumt AS SUMT, "
                          "COALESCE(b.cgmt, 0) - COALESCE(a.sjmt, 0) - COALESCE(c.wjmt2, 0) - COALESCE(b.jsmt, 0) + COALESCE(b.sumt, 0) AS NASU, "
                          "n.pe_bnnm AS BNNM, t.pe_tmnm AS TMNM, e.pe_name AS AENM FROM me510t p "
                          "LEFT JOIN (SELECT in_prno, SUM(CASE WHEN in_dtno = '00' THEN in_cgmt END) AS cgmt, "
                          "SUM(CASE WHEN in_dtno = '00' THEN in_wjmt END) AS wjmt0, SUM(CASE WHEN in_dtno <> '00' THEN in_wjmt END) AS jsmt, "
                          "SUM(CASE WHEN in_dtno <> '00' THEN in_sumt END) AS sumt FROM me530t WHERE ") +
           inRange("in_prno", 1) +
           QStringLiteral(" GROUP BY in_prno) b ON b.in_prno = p.in_prno "
                          "LEFT JOIN (SELECT in_prno, SUM(in_wjmt) AS gjmt, SUM(CASE WHEN in_dtno <> '00' THEN in_wjmt2 END) AS wjmt2 "
                          "FROM me540t WHERE ") +
           inRange("in_prno", 2) +
           QStringLiteral(" GROUP BY in_prno) c ON c.in_prno = p.in_prno "
                          "LEFT JOIN (SELECT in_prno, SUM(in_wjmt) AS sjmt FROM me550t WHERE ") +
           inRange("in_prno", 3) +
           QStringLiteral(" GROUP BY in_prno) a ON a.in_prno = p.in_prno "
                          "LEFT JOIN pe101t e ON e.pe_sabn = p.in_aesb LEFT JOIN pe200t n ON n.pe_bncd = p.in_aebn "
                          "LEFT JOIN pe201t t ON t.pe_bncd = p.in_aebn AND t.pe_tmcd = p.in_aetm WHERE ") +
           inRange("p.in_prno", 4) + QStringLiteral(" ORDER BY p.in_prno");
}

TBinds projectBinds(const QString &fromYymm, const QString &toYymm)
{
    TBinds b;
    // One pair for each of the four inRange calls in projectsSql; a range added there needs this
    // bound raised as well.
    for (int n = 1; n <= 4; ++n) {
        b.push_back({QStringLiteral(":p_from%1").arg(n), fromYymm});
        b.push_back({QStringLiteral(":p_to%1").arg(n), toYymm});
    }
    return b;
}

QSqlQuery projects(const QString &fromYymm, const QString &toYymm) { return Db::exec(projectsSql(), projectBinds(fromYymm, toYymm)); }

// The four SELECTs must keep the same columns in the same order, and the aliases of the first one
// name the result. The binds are appended to the given list, which must not be null and should
// start empty.
QString detailSql(const TDetailFilter &f, TBinds *binds)
{
    const bool one = !f.prno.isEmpty();
    int branch = 0;
    // Called once per SELECT; it raises branch and adds the binds of that SELECT. The second one
    // gets :p_prno2 for one project, or :p_from2 and :p_to2 for a range. A filled prno wins over
    // the months.
    auto where = [&](const QString &alias) {
        ++branch;
        if (one) {
            binds->push_back({QStringLiteral(":p_prno%1").arg(branch), f.prno});
            return QStringLiteral("%1.in_prno = :p_prno%2").arg(alias).arg(branch);
        }
        binds->push_back({QStringLiteral(":p_from%1").arg(branch), f.fromYymm});
        binds->push_back({QStringLiteral(":p_to%1").arg(branch), f.toYymm});
        return inRange(alias + QStringLiteral(".in_prno"), branch);
    };
    auto common = [&](const QString &alias) {
        return QStringLiteral("p.in_clcd AS CLCD, cl.ad_clnm AS CLNM, ") + shownNo(alias) + QStringLiteral(" AS PRNO, ") + alias +
               QStringLiteral(".in_ilno AS ILNO, ") + QStringLiteral("SUBSTRING(%1.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(%1.in_yymm FROM 5 FOR 2) AS YYMM, ").arg(alias) +
               alias + QStringLiteral(".in_kubn AS KUBN, ") + Banner::kindNameSql(alias + QStringLiteral(".in_kubn")) + QStringLiteral(" AS KUBN_NM, ");
    };
    // The inner join drops rows without a project in me510t, while the left joins keep rows with
    // an unknown client code and leave the name null.
    auto joins = [](const QString &alias, const QString &partner) {
        return QStringLiteral(" JOIN me510t p ON p.in_prno = %1.in_prno LEFT JOIN client cl ON cl.ad_clcd = p.in_clcd "
                              "LEFT JOIN client g ON g.ad_clcd = %2 ")
            .arg(alias, partner);
    };
    const QString jubn = QStringLiteral("CAST(CASE x.in_jubn WHEN '1' THEN '세금계산서' WHEN '2' THEN '법인카드' WHEN '3' THEN '영수증' END AS VARCHAR(20))");
    // A null column fails the comparison and falls to ELSE, so it shows a blank just like any
    // value other than '*'.
    auto state = [](const QString &column) { return QStringLiteral("CASE WHEN %1 = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE CAST(' ' AS VARCHAR(2)) END").arg(column); };
    // A null with a type, for the columns this kind of row has no value for, so that they line up
    // with the typed columns of the first SELECT.
    const QString none = QStringLiteral("CAST(NULL AS VARCHAR(100))");
    QString sql = QStringLiteral("SELECT CAST('청구' AS VARCHAR(10)) AS STAT, CAST('1' AS VARCHAR(1)) AS SRT, ") + common("x") +
                  QStringLiteral("x.in_dtno AS DTNO, x.in_cgcd AS GUCD, g.ad_clnm AS GUNM, x.in_dhcd AS DHCD, d.ad_clnm AS DHNM, "
                                 "x.in_dhul AS DHUL, CAST(x.in_desc AS VARCHAR(200)) AS IN_DESC, ") +
                  jubn + QStringLiteral(" AS JUBN, x.in_cgmt AS CGMT, x.in_wjmt AS JSMT, CAST(0 AS DOUBLE PRECISION) AS DHMT, x.in_cgdt AS CRDT, ") +
                  state("x.in_cgst") + QStringLiteral(" AS CRST FROM me530t x") + joins("x", "x.in_cgcd") +
                  QStringLiteral("LEFT JOIN client d ON d.ad_clcd = x.in_dhcd WHERE x.in_dtno = '00' AND ") + where("x");
    // Same table as the billing rows, split by in_dtno: 00 is the billing row of a line and the
    // other numbers are its settlements. The partner here is in_mscd instead of in_cgcd.
    sql += QStringLiteral(" UNION ALL SELECT '정산', '2', ") + common("x") +
           QStringLiteral("x.in_dtno, x.in_mscd, g.ad_clnm, x.in_dhcd, d.ad_clnm, x.in_dhul, CAST(x.in_desc AS VARCHAR(200)), ") + jubn +
           QStringLiteral(", 0, x.in_wjmt, x.in_dhmt, x.in_jidt, ") + state("x.in_jist") + QStringLiteral(" FROM me530t x") +
           joins("x", "x.in_mscd") + QStringLiteral("LEFT JOIN client d ON d.ad_clcd = x.in_dhcd WHERE x.in_dtno <> '00' AND ") + where("x");
    sql += QStringLiteral(" UNION ALL SELECT '가지급', '3', ") + common("x") + QStringLiteral("x.in_dtno, x.in_mscd2, g.ad_clnm, ") + none +
           QStringLiteral(", ") + none + QStringLiteral(", CAST(NULL AS DOUBLE PRECISION), CAST(x.in_desc2 AS VARCHAR(200)), ") + none +
           QStringLiteral(", 0, x.in_wjmt2, 0, x.in_jidt2, ") + state("x.in_jist2") + QStringLiteral(" FROM me540t x") +
           joins("x", "x.in_mscd2") + QStringLiteral("WHERE x.in_dtno <> '00' AND ") + where("x");
    sql += QStringLiteral(" UNION ALL SELECT '선지급', '4', ") + common("x") + QStringLiteral("CAST(NULL AS VARCHAR(2)), x.in_mscd, g.ad_clnm, ") +
           none + QStringLiteral(", ") + none + QStringLiteral(", CAST(NULL AS DOUBLE PRECISION), CAST(x.in_desc AS VARCHAR(200)), ") + none +
           QStringLiteral(", 0, x.in_wjmt, 0, x.in_jidt, ") + state("x.in_jist") + QStringLiteral(" FROM me550t x") + joins("x", "x.in_mscd") +
           QStringLiteral("WHERE ") + where("x");
    // These are column positions: 2 is SRT, 3 CLCD, 6 ILNO and 10 DTNO. One project sorts by kind,
    // line and row; a range puts the client code first. A column inserted before them shifts the
    // numbers.
    return sql + (one ? QStringLiteral(" ORDER BY 2, 6, 10") : QStringLiteral(" ORDER BY 3, 2, 6, 10"));
}

QSqlQuery detail(const TDetailFilter &f)
{
    TBinds binds;
    // Built in a statement of its own because this call fills binds, which must be complete before
    // the query runs.
    const QString sql = detailSql(f, &binds);
    return Db::exec(sql, binds);
}

} // namespace BannerStatus
