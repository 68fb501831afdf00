/*
 * Lists the jobs a bulk change can choose from and rewrites them one job per call. List turns a
 * filter into a single select over tr110t, while UpdateJobRole and UpdateJobClient each update one
 * row inside the caller's transaction and throw when that row is not there. Listing and role
 * update both take their column names from role(), so with the same role field the team shown is
 * the team overwritten. Names in the SQL text come from fixed strings; filter and update values
 * are bound.
 */
#include "production/jobs/JobBulkChange.h"

#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "core/Text.h"

namespace {

void requireOne(int rows, const QString &krno)
{
    // A job deleted while the list was open: the run must not report it as changed.
    if (rows != 1)
        throw TDbError(QStringLiteral("[") + TTraffic::Get_Job_Hyphen_add(krno) + QStringLiteral("] Job No가 데이터베이스에 없습니다."));
}
} // namespace

namespace JobBulkChange {

TRole role(const QString &roleField)
{
    // Callers may pass the whole box text: "2.제작담당/팀" is decided by its leading "2". The empty
    // test comes first because at(0) needs a character to read.
    const QChar r = roleField.isEmpty() ? QLatin1Char('1') : roleField.at(0);
    if (r == QLatin1Char('2'))
        return {"ga_crbn", "ga_crtm", "ga_crsb"};
    if (r == QLatin1Char('3'))
        return {"ga_pdbn", "ga_pdtm", "ga_pdsb"};
    return {"ga_aebn", "ga_aetm", "ga_aesb"};
}

QSqlQuery List(const TFilter &f)
{
    const TRole r = role(f.roleField);
    // The outer joins keep a job in the list when its advertiser, brand, team or person has no
    // matching row; the name is then null.
    QString sql = QStringLiteral(
                      "SELECT a.ga_krno AS TKEY, SUBSTRING(a.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(a.ga_krno FROM 2 FOR 4) || '-' || "
                      "SUBSTRING(a.ga_krno FROM 6 FOR 2) || '-' || SUBSTRING(a.ga_krno FROM 8 FOR 3) AS JOBNO, a.ga_clcd AS CLCD, "
                      "c.ad_clnm AS CLNM, a.ga_brcd AS BRCD, b.br_brnm AS BRNM, a.ga_sjnm AS SJNM, a.ga_desc AS DESCR, "
                      "a.%1 AS BNCD, a.%2 AS TMCD, t.pe_tmnm AS TMNM, p.pe_name AS SANM, COALESCE(a.ga_gjm3, 0) AS GJM3, "
                      "COALESCE(a.ga_cgmt, 0) AS CGMT, COALESCE(a.ga_wjmt, 0) AS WJMT, a.ga_jsdt AS JSDT FROM tr110t a "
                      "LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
                      "LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                      "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.%1 AND t.pe_tmcd = a.%2 "
                      "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.%3 WHERE ")
                      .arg(L(r.bncd), L(r.tmcd), L(r.sabn));
    TBinds b{{":p_from", f.from}, {":p_to", f.to}};
    // Bases "1" and "2" compare ga_jsdt as text and need "yyyy-mm-dd" bounds. Otherwise characters
    // 2 to 7 of the job number are compared, so "A202403005" counts as "202403" and the bounds
    // must be "yyyymm".
    if (f.basis == QLatin1String("1"))
        sql += QStringLiteral("a.ga_jsdt BETWEEN :p_from AND :p_to");
    else if (f.basis == QLatin1String("2"))
        sql += QStringLiteral("(a.ga_jsdt BETWEEN :p_from AND :p_to OR a.ga_jsdt IS NULL OR TRIM(a.ga_jsdt) = '')");
    else
        sql += QStringLiteral("SUBSTRING(a.ga_krno FROM 2 FOR 6) BETWEEN :p_from AND :p_to");
    // Adds the clause and its value together, so no placeholder is left without a value; a blank
    // filter adds neither.
    auto add = [&](const QString &column, const char *param, const QString &value) {
        if (value.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND %1 = %2").arg(column, L(param));
        b.push_back({L(param), value.trimmed()});
    };
    const QString kind = f.kind.left(1);
    if (!kind.isEmpty() && kind != QLatin1String("T"))
        add(QStringLiteral("SUBSTRING(a.ga_krno FROM 1 FOR 1)"), ":p_kind", kind);
    add(QStringLiteral("a.ga_clcd"), ":p_clcd", f.clcd);
    add(QStringLiteral("a.ga_brcd"), ":p_brcd", f.brcd);
    add(QStringLiteral("a.") + L(r.bncd), ":p_bncd", f.bncd);
    add(QStringLiteral("a.") + L(r.tmcd), ":p_tmcd", f.tmcd);
    add(QStringLiteral("a.") + L(r.sabn), ":p_sabn", f.sabn);
    sql += QStringLiteral(" ORDER BY a.ga_clcd, a.ga_brcd, a.%1, a.%2, a.ga_krno").arg(L(r.bncd), L(r.tmcd));
    return Db::exec(sql, b);
}

void UpdateJobRole(TWriteTx &tx, const QString &krno, const QString &roleField, const QString &bncd, const QString &tmcd,
                   const QString &sabn)
{
    const TRole r = role(roleField);
    QString sql = QStringLiteral("UPDATE tr110t SET %1 = :p_bncd, %2 = :p_tmcd").arg(L(r.bncd), L(r.tmcd));
    TBinds b{{":p_bncd", bncd}, {":p_tmcd", tmcd}, {":p_ga_krno", krno}};
    // An empty sabn leaves the person column as it was, so a job can change team and keep its
    // person.
    if (!sabn.isEmpty()) {
        sql += QStringLiteral(", %1 = :p_sabn").arg(L(r.sabn));
        b.push_back({":p_sabn", sabn});
    }
    requireOne(tx.execCount(sql + QStringLiteral(" WHERE ga_krno = :p_ga_krno"), b), krno);
}

void UpdateJobClient(TWriteTx &tx, const QString &krno, const QString &clcd, const QString &brcd)
{
    requireOne(tx.execCount(QStringLiteral("UPDATE tr110t SET ga_clcd = :p_ga_clcd, ga_brcd = :p_ga_brcd WHERE ga_krno = :p_ga_krno"),
                            {{":p_ga_clcd", clcd}, {":p_ga_brcd", brcd}, {":p_ga_krno", krno}}),
               krno);
}

} // namespace JobBulkChange
