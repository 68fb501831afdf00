/*
 * Builds and runs the SELECT statements behind the bus status lists and works out the fleet
 * occupancy table in memory. A list typically starts from a fixed SELECT that ends in an open
 * WHERE, adds conditions and binds in step, and puts the order last. The contract lists share one
 * set of joins, the posting lists one SELECT head and one rule for ended contracts.
 * TBusStatusFilter::normalise has to run before the filter reaches contractStatus or
 * collectionStatus, which bind its fields as they stand. occupancy runs the four queries of
 * occupancySql and matches their results through text keys.
 */
#include "bus/BusStatus.h"

#include "bus/BusContract.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"
#include "bus/BusSql.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/Text.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>

namespace {


// The contract-period and description conditions of the two contract views, over "bs110t a".
void appendStatusFilter(QString &sql, TBinds &b, const TBusStatusFilter &f, bool withPerson)
{
    if (f.from.size() == 6 && f.to.size() == 6) {
        // Year and month are joined to a six-character text, so text order is month order: 202511
        // to 202602 takes in 202512 and 202601.
        sql += QStringLiteral(" AND a.bs_year || a.bs_mnth BETWEEN :p_from AND :p_to");
        b.push_back({":p_from", f.from});
        b.push_back({":p_to", f.to});
    }
    // The column name gives both the condition and its parameter: bs_clcd with a value adds " AND
    // a.bs_clcd = :p_bs_clcd". The column has to be a literal from this function because it goes
    // into the text; the value is only bound.
    auto equal = [&](const char *column, const QString &value) {
        if (value.isEmpty())
            return;
        const QString c = QString::fromLatin1(column);
        sql += QStringLiteral(" AND a.%1 = :p_%1").arg(c);
        b.push_back({QStringLiteral(":p_") + c, value});
    };
    equal("bs_clcd", f.clcd);
    equal("bs_brcd", f.brcd);
    // Both sides in capitals: a lower-case Latin search finds a description typed in capitals.
    BusSql::andIf(sql, b, f.desc, "POSITION(UPPER(CAST(:p_bs_desc AS VARCHAR(400))) IN UPPER(a.bs_desc)) > 0", ":p_bs_desc");
    equal("bs_ujcd", f.ujcd);
    // With both dates given a contract must lie wholly between them: for 2026-01-01 to 2026-03-31,
    // one running 2026-02-01 to 2026-04-30 is left out. The comparison needs the stored date form
    // that normalise writes back.
    BusSql::andIf(sql, b, f.stdt, "a.bs_stdt >= :p_bs_stdt", ":p_bs_stdt");
    BusSql::andIf(sql, b, f.endt, "a.bs_endt <= :p_bs_endt", ":p_bs_endt");
    if (withPerson)
        equal("bs_sabn", f.sabn);
    // The order closes the statement, so nothing can be appended after this call.
    sql += QStringLiteral(" ORDER BY a.bs_year, a.bs_mnth, a.bs_ilno");
}

// Outer joins keep a contract whose matching rows are missing; the joined names are then null. A
// brand is matched by client and brand code together, since the brand code alone need not be
// unique. Each piece ends in a space so that the next join or WHERE can follow directly.
const char *kContractParties = "LEFT OUTER JOIN client c ON c.ad_clcd = a.bs_clcd "
                               "LEFT OUTER JOIN brand r ON r.br_clcd = a.bs_clcd AND r.br_brcd = a.bs_brcd "
                               "LEFT OUTER JOIN pe101t e ON e.pe_sabn = a.bs_sabn "
                               "LEFT OUTER JOIN pe201t t ON t.pe_bncd = a.bs_bncd AND t.pe_tmcd = a.bs_tmcd ";

// A posting's contract by its nine-character number, on the contract's key.
const char *kPostingContract = "LEFT OUTER JOIN bs110t c ON c.bs_year = SUBSTRING(p.bs_ctno FROM 1 FOR 4) "
                               "AND c.bs_mnth = SUBSTRING(p.bs_ctno FROM 5 FOR 2) "
                               "AND c.bs_ilno = SUBSTRING(p.bs_ctno FROM 7 FOR 3) ";
// The 'A' condition stands in the ON part, not in the WHERE, so a posting whose code has no row
// there still appears, with a null name.
const char *kPostingCodes = "LEFT OUTER JOIN bs307t ar ON ar.bs_kubn = 'A' AND ar.bs_code = p.bs_area "
                            "LEFT OUTER JOIN bs304t wk ON wk.bs_kubn = 'A' AND wk.bs_code = p.bs_work "
                            "LEFT OUTER JOIN bs305t po ON po.bs_kubn = 'A' AND po.bs_code = p.bs_posi ";
// Here c is the contract joined by kPostingContract. A posting that matches no contract has a null
// bs_adok and therefore passes as not ended.
const char *kAdNotEnded = " AND (c.bs_adok IS NULL OR c.bs_adok = '')";

// The head ends in WHERE 1 = 1 so that callers can append conditions starting with AND. CTNO is
// the number as the posting stores it, such as 202603001; CTKEY is built from the joined contract
// as 2026-03-001 and is null when no contract matches.
QString postingSelect()
{
    return QStringLiteral("SELECT p.bs_ctno AS CTNO, p.bs_mscd AS MSCD, c.bs_desc AS TDESC, m.ad_clnm AS MSNM, "
                          "p.bs_nsno AS NSNO, p.bs_ilno AS ILNO, p.bs_bs01 AS BS01, p.bs_stdt AS STDT, "
                          "p.bs_endt AS ENDT, ar.bs_name AS AREA, wk.bs_name AS WORK, po.bs_name AS POSI, "
                          "p.bs_adve AS ADVE, p.bs_bsku AS BSKU, "
                          "c.bs_year || '-' || c.bs_mnth || '-' || c.bs_ilno AS CTKEY FROM bs210t p "
                          "LEFT OUTER JOIN client m ON m.ad_clcd = p.bs_mscd ") +
           kPostingContract + kPostingCodes + QStringLiteral("WHERE 1 = 1");
}
const char *kPostingOrder = " ORDER BY p.bs_ctno, p.bs_mscd, p.bs_nsno, p.bs_bs01, p.bs_ilno";

} // namespace

// Checks the months, then the brand, then the dates, and returns the first refusal. The dates are
// replaced only after both have been read, so a refusal leaves them as typed, while the months
// stay trimmed in either case.
QString TBusStatusFilter::normalise()
{
    // A bound that is typed is read, never dropped: a month that is none and a date that is
    // none are refused; dates are compared in their stored form ("2026-3-5" is "2026-03-05").
    from = from.trimmed();
    to = to.trimmed();
    if ((!from.isEmpty() && !TypedPeriod::readKey(from)) || (!to.isEmpty() && !TypedPeriod::readKey(to)))
        return TypedPeriod::refusal();
    // A brand is keyed under its client, so a brand code alone would not name one brand.
    if (!brcd.isEmpty() && clcd.isEmpty())
        return S("광고주코드없이 브랜드코드만 선택 할 수 없습니다.");
    const std::optional<QString> start = TypedDate::normalized(stdt), end = TypedDate::normalized(endt);
    if (!start)
        return S("계약기간 중 시작일이 정확하지 않습니다");
    if (!end)
        return S("계약기간 중 종료일이 정확하지 않습니다");
    stdt = *start;
    endt = *end;
    return {};
}

namespace BusStatus {

QSqlQuery contractStatus(const TBusStatusFilter &f)
{
    // CGCNT is a subquery, not a join, so a contract with several bs120t rows still gives one row;
    // it counts those whose bs_cgno is not null. HPMT is null when either of its two amounts is
    // null.
    QString sql = QStringLiteral(
        "SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, "
        "a.bs_ilno AS ILNO, a.bs_clcd AS CLCD, c.ad_clnm AS CLNM, a.bs_brcd AS BRCD, r.br_brnm AS BRNM, "
        "a.bs_desc AS DESCR, a.bs_ujku AS BS_UJKU, a.bs_ujcd AS UJCD, u.bs_name AS UJNM, a.bs_ctno AS CTNO, "
        "a.bs_ctdt AS CTDT, a.bs_stdt AS STDT, a.bs_endt AS ENDT, a.bs_mnsu AS MNSU, a.bs_amnt AS AMNT, "
        "a.bs_amvt AS AMVT, a.bs_amnt + a.bs_amvt AS HPMT, a.bs_hisu AS HISU, a.bs_sabn AS SABN, "
        "e.pe_name AS SANM, a.bs_bncd AS BNCD, a.bs_tmcd AS TMCD, t.pe_tmnm AS TMNM, "
        "(SELECT COUNT(g.bs_cgno) FROM bs120t g WHERE g.bs_year = a.bs_year AND g.bs_mnth = a.bs_mnth "
        "AND g.bs_ilno = a.bs_ilno) AS CGCNT, "
        "CASE WHEN a.bs_adok = '*' THEN CAST('종료' AS VARCHAR(8)) ELSE CAST(' ' AS VARCHAR(8)) END AS ADST "
        "FROM bs110t a ") +
                  kContractParties +
                  QStringLiteral("LEFT OUTER JOIN bs304t u ON u.bs_kubn = 'A' AND u.bs_code = a.bs_ujcd WHERE 1 = 1");
    TBinds b;
    appendStatusFilter(sql, b, f, true);
    return Db::exec(sql, b);
}

QSqlQuery collectionStatus(const TBusStatusFilter &f)
{
    // Whole won; NUMERIC(18,0) holds sums past the 2,147,483,647 of a plain NUMERIC.
    const QString billed = QStringLiteral(
        "CAST(COALESCE((SELECT SUM(g.bs_amnt) FROM bs120t g WHERE g.bs_year = a.bs_year AND g.bs_mnth = a.bs_mnth "
        "AND g.bs_ilno = a.bs_ilno), 0) + COALESCE((SELECT SUM(g.bs_amvt) FROM bs120t g WHERE g.bs_year = a.bs_year "
        "AND g.bs_mnth = a.bs_mnth AND g.bs_ilno = a.bs_ilno), 0) AS NUMERIC(18,0))");
    // The collected sum is the billed expression with the table name swapped, so bs130t must have
    // the same key and amount columns as bs120t. A contract without rows in either table gets 0
    // there, not null.
    QString collected = billed;
    collected.replace(QStringLiteral("bs120t"), QStringLiteral("bs130t"));
    // Null when either contract amount is null: CTAMT then stays null, while CG_CT below reads it
    // as 0.
    const QString total = QStringLiteral("CAST(a.bs_amnt + a.bs_amvt AS NUMERIC(18,0))");
    // CG_CT is billed less contracted and SG_CG is collected less billed. A contract of 1,000,000
    // with 600,000 billed and 400,000 collected gives -400,000 and -200,000.
    QString sql = QStringLiteral("SELECT a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, a.bs_ilno AS ILNO, "
                                 "a.bs_clcd AS CLCD, c.ad_clnm AS CLNM, a.bs_brcd AS BRCD, r.br_brnm AS BRNM, "
                                 "a.bs_desc AS DESCR, e.pe_name AS SANM, t.pe_tmnm AS TMNM, a.bs_ctdt AS CTDT, "
                                 "a.bs_stdt AS STDT, a.bs_endt AS ENDT, ") +
                  total + QStringLiteral(" AS CTAMT, ") + billed + QStringLiteral(" AS CGAMT, ") + collected +
                  QStringLiteral(" AS SGAMT, ") + billed + QStringLiteral(" - COALESCE(") + total +
                  QStringLiteral(", 0) AS CG_CT, ") + collected + QStringLiteral(" - ") + billed +
                  QStringLiteral(" AS SG_CG FROM bs110t a ") + kContractParties + QStringLiteral("WHERE 1 = 1");
    TBinds b;
    appendStatusFilter(sql, b, f, false);
    return Db::exec(sql, b);
}

QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd)
{
    // Billings and postings are counted in separate subqueries; joined side by side, 3 billings
    // and 4 postings would make 12 rows of one contract.
    QString sql = QStringLiteral(
        "SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, "
        "a.bs_ilno AS BS_ILNO, a.bs_desc AS DESCR, "
        "(SELECT COUNT(g.bs_cgno) FROM bs120t g WHERE g.bs_year = a.bs_year AND g.bs_mnth = a.bs_mnth "
        "AND g.bs_ilno = a.bs_ilno) AS CGCNT, "
        // The contract key against the posting's contract number, on the posting index.
        "(SELECT COUNT(*) FROM bs210t p WHERE p.bs_ctno = a.bs_year || a.bs_mnth || a.bs_ilno) AS BSCNT, "
        "CASE WHEN a.bs_cgok = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE CAST(' ' AS VARCHAR(2)) END AS CGOK "
        "FROM bs110t a WHERE 1 = 1");
    TBinds b;
    BusContract::appendListFilter(sql, b, from, to, clcd, QString());
    return Db::exec(sql, b);
}

QSqlQuery contractPostings(const QString &ctno)
{
    // The number is bound unconditionally, so an empty ctno does not widen the list to every
    // contract.
    return Db::exec(postingSelect() + QStringLiteral(" AND p.bs_ctno = :p_bs_ctno") + kPostingOrder,
                    {{":p_bs_ctno", ctno}});
}

QSqlQuery contractPostings(const QString &ctno, const QString &endt, bool withEnded)
{
    QString sql = postingSelect() + QStringLiteral(" AND p.bs_ctno = :p_bs_ctno");
    TBinds b{{":p_bs_ctno", ctno}};
    BusSql::andIf(sql, b, endt, "p.bs_endt = :p_bs_endt", ":p_bs_endt");
    if (!withEnded)
        sql += QLatin1String(kAdNotEnded);
    return Db::exec(sql + QLatin1String(kPostingOrder), b);
}

QSqlQuery endDatePostings(const TBusEndDateFilter &f, QString *sqlText)
{
    QString sql = postingSelect();
    TBinds b;
    // This one trims, unlike the helper in appendStatusFilter: a value of blanks adds no
    // condition, and " 12 " searches for "12".
    auto equal = [&](const char *column, const QString &value) {
        if (value.trimmed().isEmpty())
            return;
        const QString c = QString::fromLatin1(column);
        sql += QStringLiteral(" AND p.%1 = :p_%1").arg(c);
        b.push_back({QStringLiteral(":p_") + c, value.trimmed()});
    };
    equal("bs_mscd", f.mscd);
    equal("bs_nsno", f.nsno);
    equal("bs_bsku", f.bsku);
    if (!f.frdt.isEmpty() && !f.todt.isEmpty()) {
        // The posting must lie wholly inside the period: it starts on or after frdt and ends on or
        // before todt. One that merely overlaps the period is left out.
        sql += QStringLiteral(" AND p.bs_stdt >= :p_frdt AND p.bs_endt <= :p_todt");
        b.push_back({":p_frdt", f.frdt});
        b.push_back({":p_todt", f.todt});
    }
    // An operator cannot be bound as a parameter, so it goes into the text. Limiting it to these
    // three keeps whatever else op holds out of the statement.
    const QString op = f.op == u"<" || f.op == u">" ? f.op : QStringLiteral("=");
    sql += QStringLiteral(" AND p.bs_endt %1 :p_bs_endt").arg(op);
    // This condition is added on every call, so a posting with a null end date never appears in
    // this list.
    b.push_back({":p_bs_endt", f.endt});
    if (!f.withEnded)
        sql += QLatin1String(kAdNotEnded);
    sql += QLatin1String(kPostingOrder);
    // Set before the statement runs, with parameter names in place of values.
    if (sqlText)
        *sqlText = sql;
    return Db::exec(sql, b);
}

QSqlQuery companies(const QString &clcd)
{
    // With no counted condition, CNT takes in every bs302t row of the company.
    QString sql = BusSql::companiesSql("CONM", {}, QStringLiteral("c.ad_clcd STARTING WITH 'B'"));
    TBinds b;
    BusSql::andIf(sql, b, clcd, "c.ad_clcd = :p_ad_clcd", ":p_ad_clcd");
    return Db::exec(sql + QStringLiteral(" ORDER BY c.ad_clcd"), b);
}

QSqlQuery companyBuses(const TBusCompanyFilter &f)
{
    // The postings are joined on all four parts of the bus key, so buses with the same number on
    // another route or at another company do not share them. The contract is reached through the
    // posting, so TDESC is null for a bus without one.
    QString sql = QStringLiteral(
        "SELECT p.bs_ctno AS CTNO, c.bs_desc AS TDESC, b.bs_mscd AS BS_MSCD, m.ad_clnm AS MSNM, b.bs_nsno AS NSNO, "
        "b.bs_sbno AS SBNO, b.bs_bs02 AS BS02, b.bs_bs01 AS BSNO, p.bs_stdt AS TSTDT, p.bs_endt AS TENDT, "
        "ar.bs_name AS EREA, wk.bs_name AS JOJG, po.bs_name AS POSI, p.bs_adve AS ADVE, b.bs_bsku AS BSKU "
        "FROM bs302t b LEFT OUTER JOIN bs210t p ON p.bs_mscd = b.bs_mscd AND p.bs_nsno = b.bs_nsno "
        "AND p.bs_sbno = b.bs_sbno AND p.bs_bs01 = b.bs_bs01 "
        "LEFT OUTER JOIN client m ON m.ad_clcd = b.bs_mscd ") +
                  kPostingContract + kPostingCodes + QStringLiteral("WHERE 1 = 1");
    TBinds b;
    BusSql::andIf(sql, b, f.mscd, "b.bs_mscd = :p_bs_mscd", ":p_bs_mscd");
    BusSql::andIf(sql, b, f.nsno, "b.bs_nsno = :p_bs_nsno", ":p_bs_nsno");
    // A condition on p in the WHERE also drops the buses without a posting, because null never
    // matches. With endt, posted or overview the list therefore holds posted buses only.
    BusSql::andIf(sql, b, f.endt, "p.bs_endt = :p_bs_endt", ":p_bs_endt");
    if (f.posted)
        sql += QStringLiteral(" AND p.bs_endt IS NOT NULL AND p.bs_endt <> ''");
    // overview replaces the rule for ended contracts: withEnded is then ignored, and a posting of
    // an ended contract is listed if its end date reaches ovdt.
    if (f.overview) {
        sql += QStringLiteral(" AND p.bs_endt >= :p_ovdt");
        b.push_back({":p_ovdt", f.ovdt});
        BusSql::andIf(sql, b, f.posi, "p.bs_posi = :p_bs_posi", ":p_bs_posi");
    } else if (!f.withEnded) {
        // Buses without a posting pass this condition too, since their joined bs_adok is null.
        sql += QLatin1String(kAdNotEnded);
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY b.bs_nsno, b.bs_bs01"), b);
}

QSqlQuery freeBuses(const QString &mscd, const QString &posi, const QString &date)
{
    // The first and last day of a posting both count as taken: one from 2026-03-01 to 2026-03-31
    // blocks the bus on the 31st and leaves it free on 2026-04-01. The NOT EXISTS bracket stays
    // open here.
    QString sql = QStringLiteral(
        "SELECT b.bs_mscd AS BS_MSCD, b.bs_nsno AS BS_NSNO, b.bs_sbno AS BS_SBNO, b.bs_bs01 AS BS_BS01, "
        "b.bs_bs02 AS BS_BS02, b.bs_nsnm AS BS_NSNM, b.bs_bsku AS BS_BSKU FROM bs302t b "
        "WHERE NOT EXISTS (SELECT 1 FROM bs210t p WHERE p.bs_mscd = b.bs_mscd AND p.bs_nsno = b.bs_nsno "
        "AND p.bs_sbno = b.bs_sbno AND p.bs_bs01 = b.bs_bs01 AND p.bs_stdt <= :p_date AND p.bs_endt >= :p_date");
    TBinds b{{":p_date", date}};
    BusSql::andIf(sql, b, posi, "p.bs_posi = :p_bs_posi", ":p_bs_posi");
    // Closes the NOT EXISTS. The position condition must come before it, as it decides which
    // postings block a bus; the company condition comes after it, as it narrows the buses listed.
    sql += QLatin1Char(')');
    BusSql::andIf(sql, b, mscd, "b.bs_mscd = :p_bs_mscd", ":p_bs_mscd");
    return Db::exec(sql + QStringLiteral(" ORDER BY b.bs_nsno, b.bs_bs01"), b);
}

QStringList positionItems()
{
    QStringList items;
    // Codes with 00 in the second and third place are skipped: 100 is left out, 110 and 111 are
    // listed. The position query of occupancySql is narrower and of these takes only 110.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_code, bs_name FROM bs305t WHERE bs_kubn = 'A' "
                                          "AND SUBSTRING(bs_code FROM 2 FOR 2) <> '00' ORDER BY bs_code"));
    while (Db::next(q))
        items << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
    items << S("999 전체");
    return items;
}

// ---------------------------------------------------------------- fleet occupancy

TBusGroup groupOf(const QString &bsku)
{
    // A kind that is neither blank nor one of the two intercity names counts as City. groupSql
    // states the same rule in SQL, so the two must change together.
    const QString k = bsku.trimmed();
    if (k.isEmpty())
        return TBusGroup::None;
    if (k == S("고속버스") || k == S("시외버스"))
        return TBusGroup::Intercity;
    return TBusGroup::City;
}

// The percentage is cut, not rounded: 2 of 3 gives 66. The first check also keeps a zero out of
// the division. The result is not capped, so 5 attached on 4 buses gives 125.
int rate(double attached, double buses)
{
    if (buses < 1 || attached < 1)
        return 0;
    return int(TMoney::divide(attached * 100, buses, TRound::Trunc));
}

namespace {
// The group of a kind column as SQL: 2 intercity, 1 city, 0 none.
QString groupSql(const QString &column)
{
    // The numbers match TBusGroup, and occupancy uses them as array indexes. COALESCE makes a null
    // kind count as blank.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN 0 WHEN TRIM(%1) IN ('고속버스', '시외버스') "
                          "THEN 2 ELSE 1 END")
        .arg(column);
}
// A bus of a posting as one text (route, sub-number, number), for distinct counts.
QString busOf(const char *alias)
{
    // The bars keep the parts apart: without them route 1 with sub-number 12 and route 11 with
    // sub-number 2 would both begin 112. COALESCE is needed because one null part would make the
    // whole text null, and COUNT(DISTINCT) skips nulls.
    return QStringLiteral("COALESCE(%1.bs_nsno, '') || '|' || COALESCE(%1.bs_sbno, '') || '|' || COALESCE(%1.bs_bs01, '')")
        .arg(QString::fromLatin1(alias));
}
} // namespace

// occupancy picks these statements by list position and reads their columns by number, so a change
// of order here has to be made there too.
QStringList occupancySql()
{
    // Shared by the two attachment queries, so the company counts and the overall counts rest on
    // the same postings.
    const QString covers = QStringLiteral(" FROM bs210t p WHERE p.bs_stdt <= :p_date AND p.bs_endt >= :p_date ");
    return {
        // Bookable positions: the tens codes; hundreds codes head groups.
        QStringLiteral("SELECT bs_code, bs_name FROM bs305t WHERE bs_kubn = 'A' AND SUBSTRING(bs_code FROM 3 FOR 1) = '0' "
                       "AND SUBSTRING(bs_code FROM 2 FOR 2) <> '00' ORDER BY bs_code"),
        QStringLiteral("SELECT b.bs_mscd, ") + groupSql("b.bs_bsku") +
            QStringLiteral(" AS GRP, COUNT(*) AS ALLCNT, SUM(CASE WHEN b.bs_bs01 <> '' THEN 1 ELSE 0 END) AS BUSCNT, "
                           "MAX(TRIM(c.ad_clnm)) AS CLNM FROM bs302t b LEFT OUTER JOIN client c ON c.ad_clcd = b.bs_mscd "
                           "GROUP BY 1, 2 ORDER BY 1"),
        QStringLiteral("SELECT p.bs_mscd, ") + groupSql("p.bs_bsku") + QStringLiteral(" AS GRP, p.bs_posi, COUNT(DISTINCT ") +
            busOf("p") + QStringLiteral(")") + covers + QStringLiteral("GROUP BY 1, 2, 3"),
        // Over all companies a route, sub-number and bus number count once.
        QStringLiteral("SELECT ") + groupSql("p.bs_bsku") + QStringLiteral(" AS GRP, p.bs_posi, COUNT(DISTINCT ") + busOf("p") +
            QStringLiteral(")") + covers + QStringLiteral("GROUP BY 1, 2"),
    };
}

TBusOccupancy occupancy(const QString &date)
{
    const QStringList sql = occupancySql();
    const TBinds dateBind{{":p_date", date}};

    struct Company {
        QString code, name;
        double buses = 0;
    };
    std::vector<std::pair<QString, QString>> positions;
    QSqlQuery q = Db::exec(sql[0]);
    while (Db::next(q))
        positions.emplace_back(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());

    std::vector<Company> city, inter;
    // Indexed by group number, 1 for city and 2 for intercity; slot 0 stays at zero because buses
    // without a group are skipped.
    double groupBuses[3] = {0, 0, 0};
    q = Db::exec(sql[1]);
    while (Db::next(q)) {
        const int g = q.value(1).toInt();
        if (g == 0)
            continue;
        // The group total takes column 2, all register rows, while the company below takes column
        // 3, only rows with a bus number. The group total serves as the divisor of the rates in
        // the sum and total columns.
        groupBuses[g] += q.value(2).toDouble();
        Company c{q.value(0).toString().trimmed(), q.value(4).toString().trimmed(), q.value(3).toDouble()};
        if (g == 2) {
            // A company running both kinds comes back as two rows and gets a column in each list;
            // the suffix tells the two captions apart.
            c.name += S("(시외)");
            inter.push_back(c);
        } else {
            city.push_back(c);
        }
    }
    // attached[group][company][position], and over all companies attachedAll[group][position]
    QHash<QString, double> attached, attachedAll;
    // The overall counts use the same key with an empty company: group 1 at position 110 becomes
    // "1||110".
    auto key = [](int g, const QString &mscd, const QString &posi) {
        return QString::number(g) + QLatin1Char('|') + mscd + QLatin1Char('|') + posi;
    };
    q = Db::exec(sql[2], dateBind);
    while (Db::next(q))
        attached.insert(key(q.value(1).toInt(), q.value(0).toString().trimmed(), q.value(2).toString().trimmed()),
                        q.value(3).toDouble());
    q = Db::exec(sql[3], dateBind);
    while (Db::next(q))
        attachedAll.insert(key(q.value(0).toInt(), QString(), q.value(1).toString().trimmed()), q.value(2).toDouble());

    TBusOccupancy out;
    using Col = TBusOccupancyColumn;
    // The cells of each row are appended below in exactly this column order, so a column added or
    // moved here needs the same change there.
    out.columns.push_back({QStringLiteral("POGI"), QStringLiteral("POGI"), Col::Text});
    out.columns.push_back({QStringLiteral("GUBN"), S("구분"), Col::Text});
    // The prefixes C_ and I_ keep the field names distinct for a company that stands in both
    // lists.
    for (const Company &c : city)
        out.columns.push_back({QStringLiteral("C_") + c.code, c.name, Col::Company});
    out.columns.push_back({QStringLiteral("CITYSUM"), S("시내합계"), Col::CitySum});
    for (const Company &c : inter)
        out.columns.push_back({QStringLiteral("I_") + c.code, c.name, Col::Company});
    out.columns.push_back({QStringLiteral("INTERSUM"), S("시외합계"), Col::IntercitySum});
    out.columns.push_back({QStringLiteral("TOTAL"), S("총계"), Col::Total});

    const QStringList kinds = {S("차량수"), S("부착수"), S("잔여수"), S("부착율")};
    auto pct = [](int r) { return QString::number(r) + QLatin1Char('%'); };
    for (const auto &[pcode, pname] : positions) {
        // k follows kinds: 0 buses, 1 attached, 2 remaining, 3 rate. A company with 40 buses and
        // 10 attached shows 40, 10, 30 and 25%.
        for (int k = 0; k < 4; ++k) {
            QVariantList row{pname, kinds[k]};
            double sums[3] = {0, 0, 0};
            auto companyCells = [&](const std::vector<Company> &list, int g) {
                for (const Company &c : list) {
                    // A key that is not in the hash yields 0, which is right for a company with
                    // nothing attached at this position.
                    const double att = attached.value(key(g, c.code, pcode));
                    const double values[3] = {c.buses, att, c.buses - att};
                    if (k < 3) {
                        row << values[k];
                        sums[g] += values[k];
                    } else {
                        row << pct(rate(att, c.buses));
                    }
                }
            };
            // The rates of the sum columns use these overall counts, not the added company counts.
            // busOf leaves the company out, so the same route, sub-number and number at two
            // companies counts once here but twice in the sum of attached buses.
            const double attCity = attachedAll.value(key(1, QString(), pcode));
            const double attInter = attachedAll.value(key(2, QString(), pcode));
            // companyCells adds to sums while it appends, so each sum cell must come after the
            // call for its group.
            companyCells(city, 1);
            row << (k < 3 ? QVariant(sums[1]) : QVariant(pct(rate(attCity, groupBuses[1]))));
            companyCells(inter, 2);
            row << (k < 3 ? QVariant(sums[2]) : QVariant(pct(rate(attInter, groupBuses[2]))));
            if (k < 3) {
                row << sums[1] + sums[2];
            } else {
                // The total rate divides the combined counts and does not average the two rates:
                // 10 of 40 and 30 of 60 give 40 of 100, so 40%.
                const double buses = groupBuses[1] + groupBuses[2], att = attCity + attInter;
                row << pct(buses <= 0 || att <= 0 ? 0 : rate(att, buses));
            }
            out.rows.push_back(row);
        }
    }
    return out;
}

} // namespace BusStatus
