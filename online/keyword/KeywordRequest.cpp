/*
 * Turns search filters or ticked row keys into SQL over me610t (billing and charge rows) and
 * me620t (settlement rows), runs it, and writes status stamps back to ticked rows. Small builders
 * append a condition and its bind together, so text and values stay in step. The 610 functions
 * return a query, while the 620 functions return copied rows in which the nth billing row and the
 * nth settlement row of a month share one line. A one-month search does that pairing in memory in
 * pairOneMonth and other 620 reads do it in SQL through sql620, so a change to the pairing rule
 * concerns both.
 */
#include "online/keyword/KeywordRequest.h"

#include "core/db/FbFetch.h"

#include <QSqlField>

namespace KeywordRequest {

namespace {

// The aliases here are the ones sql610's select list and bank columns refer to. Left joins keep a
// row whose code has no match; its name is then null. The blank at the end matters because the
// WHERE is appended directly.
const QString kLookups610 = QStringLiteral(
    "LEFT JOIN me501t k ON k.in_kubn = '2' AND k.in_code = a.in_kubn "
    "LEFT JOIN me501t bl ON bl.in_kubn = '4' AND bl.in_code = a.in_blku "
    "LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd "
    "LEFT JOIN brand br ON br.br_clcd = a.in_clcd AND br.br_brcd = a.in_brcd "
    "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd "
    "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
    "LEFT JOIN me502t gj ON gj.in_mscd = a.in_mscd AND gj.in_gjcd = a.in_gjcd "
    "LEFT JOIN me010t me ON me.mc_mecd = a.in_mecd "
    "LEFT JOIN pe101t pe ON pe.pe_sabn = a.in_aesb "
    "LEFT JOIN pe201t tm ON tm.pe_bncd = a.in_aebn AND tm.pe_tmcd = a.in_aetm ");

// "x = :p" for every given value; suffix keeps the names of a correlated copy apart.
void equal(QString &sql, TBinds *binds, const QString &alias, const QString &column, const QString &value,
           const QString &suffix = {})
{
    // An empty filter leaves both the text and the binds untouched, so it means "no restriction"
    // and not "column is empty".
    if (value.isEmpty())
        return;
    // The bind is named after the column: in_clcd with suffix "_c" becomes ":p_in_clcd_c". Two
    // calls for one column in the same statement therefore need different suffixes, or their names
    // collide.
    const QString p = QStringLiteral(":p_") + column + suffix;
    sql += QStringLiteral("AND %1.%2 = %3 ").arg(alias, column, p);
    binds->push_back({p, value});
}

// Tests lengths, not digits. The answer picks the year-month condition, the numbering method in
// sql620 and the reading path in search620, so these have to agree on it.
bool oneMonth(const TSearch &s) { return s.year.size() == 4 && s.month.size() == 2; }

// Restricts by year, month, both or neither; with neither given, rows of all months pass.
void yearMonth(QString &sql, TBinds *binds, const TSearch &s, const QString &alias, const QString &suffix = {})
{
    // Both given: the same condition on the whole column, which the key's index serves.
    if (oneMonth(s)) {
        sql += QStringLiteral("AND %1.in_yymm = :p_yymm%2 ").arg(alias, suffix);
        binds->push_back({QStringLiteral(":p_yymm") + suffix, s.year + s.month});
        return;
    }
    // A year alone or a month alone compares part of in_yymm: year "2024" takes 202401 to 202412,
    // month "05" takes May of whichever years are stored. The month is compared as typed, without
    // adding a leading zero.
    if (!s.year.isEmpty()) {
        sql += QStringLiteral("AND SUBSTRING(%1.in_yymm FROM 1 FOR 4) = :p_year%2 ").arg(alias, suffix);
        binds->push_back({QStringLiteral(":p_year") + suffix, s.year});
    }
    if (!s.month.isEmpty()) {
        sql += QStringLiteral("AND SUBSTRING(%1.in_yymm FROM 5 FOR 2) = :p_month%2 ").arg(alias, suffix);
        binds->push_back({QStringLiteral(":p_month") + suffix, s.month});
    }
}

// "(a.in_yymm = :k0y AND a.in_ilno = :k0i) OR ..." over the keys; an empty list matches nothing.
QString keyList(const QList<TRowKey> &keys, TBinds *binds, const QString &alias)
{
    // The alias is part of the bind names (":p_a_yymm0", ":p_b_yymm0"), which lets sql620 use the
    // same key list twice in one statement.
    QStringList parts;
    for (int i = 0; i < keys.size(); ++i) {
        const QString y = QStringLiteral(":p_%1_yymm%2").arg(alias).arg(i), n = QStringLiteral(":p_%1_ilno%2").arg(alias).arg(i);
        parts << QStringLiteral("(%1.in_yymm = %2 AND %1.in_ilno = %3)").arg(alias, y, n);
        binds->push_back({y, keys[i].yymm});
        binds->push_back({n, keys[i].ilno});
    }
    // "1 = 0" keeps the statement valid when no key is given. The outer brackets are needed
    // because callers put the list after an AND, which binds tighter than the ORs inside.
    return parts.isEmpty() ? QStringLiteral("1 = 0") : QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// A null amount counts as 0, so the total is 0 rather than null when both are missing. The cast
// rounds the sum to a whole number.
QString sum13(const QString &a, const QString &b)
{
    return QStringLiteral("CAST(COALESCE(%1, 0) + COALESCE(%2, 0) AS NUMERIC(15, 0))").arg(a, b);
}

// The billing half's conditions on me610t alias t (suffix for a correlated copy).
QString billingHalfWhere(const TSearch &s, TBinds *binds, const QString &t, const QString &suffix)
{
    // A row whose in_cgmt is null or 0 is left out here and so takes no number in the pairing.
    // Year, month, client, brand and in_cgcd are the filters that reach this half; the others
    // narrow the settlement half alone.
    QString w = QStringLiteral("%1.in_ilno IS NOT NULL AND COALESCE(%1.in_cgmt, 0) <> 0 ").arg(t);
    yearMonth(w, binds, s, t, suffix);
    equal(w, binds, t, QStringLiteral("in_clcd"), s.clcd, suffix);
    equal(w, binds, t, QStringLiteral("in_brcd"), s.brcd, suffix);
    equal(w, binds, t, QStringLiteral("in_cgcd"), s.cgcd, suffix);
    return w;
}

// The settlement half's conditions without the serial and invoice conditions.
QString settlementWhere(const TSearch &s, TBinds *binds, const QString &t, const QString &suffix)
{
    // "1 = 1" gives the optional conditions something to follow, since they all begin with AND.
    QString w = QStringLiteral("1 = 1 ");
    yearMonth(w, binds, s, t, suffix);
    equal(w, binds, t, QStringLiteral("in_kubn"), s.kubn, suffix);
    // s.cg wins over s.jg: with both set, in_cgst alone is tested, and s.ok lifts the test
    // altogether. COALESCE is needed because null <> '2' is not true in SQL, which would drop rows
    // that were never stamped.
    if (s.cg && !s.ok)
        w += QStringLiteral("AND COALESCE(%1.in_cgst, '') <> '2' ").arg(t);
    if (!s.cg && s.jg && !s.ok)
        w += QStringLiteral("AND COALESCE(%1.in_wjst, '') <> '2' ").arg(t);
    equal(w, binds, t, QStringLiteral("in_clcd"), s.clcd, suffix);
    equal(w, binds, t, QStringLiteral("in_brcd"), s.brcd, suffix);
    equal(w, binds, t, QStringLiteral("in_cgcd"), s.cgcd, suffix);
    equal(w, binds, t, QStringLiteral("in_mscd"), s.mscd, suffix);
    equal(w, binds, t, QStringLiteral("in_mecd"), s.mecd, suffix);
    equal(w, binds, t, QStringLiteral("in_aesb"), s.aesb, suffix);
    equal(w, binds, t, QStringLiteral("in_blku"), s.blku, suffix);
    return w;
}

// Kept apart from settlementWhere because rows are numbered before this flag removes them. "O"
// also takes rows with a null or empty in_chng; a segm other than "X" or "O" adds nothing.
QString invoiceWhere(const TSearch &s, const QString &t)
{
    if (s.segm == QLatin1String("X"))
        return QStringLiteral("AND %1.in_chng = 'X' ").arg(t);
    if (s.segm == QLatin1String("O"))
        return QStringLiteral("AND (%1.in_chng = 'O' or COALESCE(%1.in_chng,'')='') ").arg(t);
    return {};
}

// A column of the pairing: its expression in the billing half and in the settlement half;
// empty means a typed null.
struct TPairColumn {
    // Result name of the column. pairOneMonth also looks up CGMT, JSMT, SUSU, DHMT and JSTT by
    // this name, so renaming one of them needs a change there as well.
    const char *alias;
    // SQL for the me610t half. It may refer to a, cl and cg and no other alias, because the
    // billing half joins just those two client lookups.
    const char *billing;
    // SQL for the me620t half, free to use the aliases of kLookups620. CGTT, JSTT, SUTT and JIMT
    // in either expression are marks that halfColumn replaces by a sum.
    const char *settlement;
    // Both halves are cast to this type so that the columns of the UNION ALL line up. pairOneMonth
    // reads the text length out of it, so a text type has to keep the form "VARCHAR(n)".
    const char *type;
};

// The order of this list fixes the column order of both halves, of the outer statement and of the
// cells in pairOneMonth, so a new column belongs here once and not in the separate statements.
const QList<TPairColumn> &pairColumns()
{
    static const QList<TPairColumn> cols = {
        {"CGILNO", "a.in_ilno", "", "VARCHAR(3)"},
        {"JSILNO", "", "a.in_ilno", "VARCHAR(3)"},
        {"KUBN", "", "a.in_kubn", "VARCHAR(10)"},
        {"KUNM", "", "k.in_cdnm", "VARCHAR(100)"},
        {"CLCD", "a.in_clcd", "a.in_clcd", "VARCHAR(5)"},
        {"CLNM", "cl.ad_clnm", "cl.ad_clnm", "VARCHAR(100)"},
        {"BRCD", "", "a.in_brcd", "VARCHAR(5)"},
        {"BRNM", "", "br.br_brnm", "VARCHAR(100)"},
        {"CGCD", "a.in_cgcd", "a.in_cgcd", "VARCHAR(5)"},
        {"CGNM", "cg.ad_clnm", "cg.ad_clnm", "VARCHAR(100)"},
        {"MECD", "", "a.in_mecd", "VARCHAR(6)"},
        {"MENM", "", "me.mc_menm", "VARCHAR(100)"},
        {"SBCD", "", "a.in_sbcd", "VARCHAR(5)"},
        {"MESB", "", "sb.in_sbnm", "VARCHAR(100)"},
        {"MSCD", "", "a.in_mscd", "VARCHAR(5)"},
        {"MSNM", "", "ms.ad_clnm", "VARCHAR(100)"},
        {"GJCD", "", "a.in_gjcd", "VARCHAR(20)"},
        {"GJNM", "", "gj.in_clnm", "VARCHAR(100)"},
        {"CDESC", "a.in_desc", "", "VARCHAR(200)"},
        {"TDESC", "", "a.in_desc", "VARCHAR(200)"},
        {"AESB", "", "a.in_aesb", "VARCHAR(10)"},
        {"TNAMT", "", "pe.pe_name", "VARCHAR(100)"},
        {"AETM", "", "a.in_aetm", "VARCHAR(10)"},
        {"TMNM", "", "tm.pe_tmnm", "VARCHAR(100)"},
        {"AEBN", "", "a.in_aebn", "VARCHAR(10)"},
        {"DHCD", "", "a.in_dhcd", "VARCHAR(5)"},
        {"DHNM", "", "dh.ad_clnm", "VARCHAR(100)"},
        {"DHUL", "0", "a.in_dhul", "DOUBLE PRECISION"},
        {"CGMT", "a.in_cgmt", "", "DOUBLE PRECISION"},
        {"CGVT", "a.in_cgvt", "", "DOUBLE PRECISION"},
        {"CGTT", "CGTT", "", "NUMERIC(15, 0)"},
        {"JSMT", "", "COALESCE(a.in_wjmt, 0)", "DOUBLE PRECISION"},
        {"JSVT", "", "COALESCE(a.in_wjvt, 0)", "DOUBLE PRECISION"},
        {"JSTT", "", "JSTT", "NUMERIC(15, 0)"},
        {"SUSU", "", "COALESCE(a.in_sumt, 0)", "DOUBLE PRECISION"},
        {"SUVT", "", "COALESCE(a.in_suvt, 0)", "DOUBLE PRECISION"},
        {"SUTT", "", "SUTT", "NUMERIC(15, 0)"},
        {"JIMT", "", "JIMT", "NUMERIC(15, 0)"},
        {"CHMT", "", "JIMT", "NUMERIC(15, 0)"},
        {"SUUL", "", "a.in_suul", "DOUBLE PRECISION"},
        {"DHMT", "", "COALESCE(a.in_dhmt, 0)", "DOUBLE PRECISION"},
        {"DHVT", "", "COALESCE(a.in_dhvt, 0)", "DOUBLE PRECISION"},
        {"CGDT", "", "a.in_cgdt", "VARCHAR(10)"},
        {"WJDT", "", "a.in_wjdt", "VARCHAR(10)"},
        {"INDT", "", "a.in_indt", "VARCHAR(10)"},
        {"BLKU", "", "bl.in_cdnm", "VARCHAR(100)"},
        {"CUNG", "", "TRIM(CASE WHEN a.in_cgst = '2' THEN '청구' ELSE '' END)", "VARCHAR(10)"},
        {"BKNM", "", "ms.ad_bknm", "VARCHAR(100)"},
        {"BKNO", "", "ms.ad_bkno", "VARCHAR(100)"},
        {"BKLM", "", "ms.ad_bklm", "VARCHAR(100)"},
    };
    return cols;
}

// Gives one select item. For CLCD the billing half yields "CAST(a.in_clcd AS VARCHAR(5)) AS CLCD";
// for BRCD, which it does not fill, "CAST(NULL AS VARCHAR(5)) AS BRCD".
QString halfColumn(const TPairColumn &c, bool billing)
{
    // Read as UTF-8 because the CUNG expression contains Korean text, which a Latin-1 conversion
    // would garble.
    QString e = QString::fromUtf8(billing ? c.billing : c.settlement);
    const QString alias = QString::fromLatin1(c.alias);
    if (e == QLatin1String("CGTT"))
        e = sum13(QStringLiteral("a.in_cgmt"), QStringLiteral("a.in_cgvt"));
    else if (e == QLatin1String("JSTT"))
        e = sum13(QStringLiteral("a.in_wjmt"), QStringLiteral("a.in_wjvt"));
    else if (e == QLatin1String("SUTT"))
        e = sum13(QStringLiteral("a.in_sumt"), QStringLiteral("a.in_suvt"));
    else if (e == QLatin1String("JIMT"))
        e = QStringLiteral("CAST(COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0) - COALESCE(a.in_sumt, 0) - COALESCE(a.in_suvt, 0) "
                           "AS NUMERIC(15, 0))");
    if (e.isEmpty())
        e = QStringLiteral("NULL");
    return QStringLiteral("CAST(%1 AS %2) AS %3").arg(e, QString::fromLatin1(c.type), alias);
}

// TYEAR and MNTH come first and without a cast, then the list's columns. The caller appends ROW_NO
// last in both halves, which keeps the UNION ALL in step.
QString half(bool billing)
{
    QStringList cols = {QStringLiteral("SUBSTRING(a.in_yymm FROM 1 FOR 4) AS TYEAR"), QStringLiteral("SUBSTRING(a.in_yymm FROM 5 FOR 2) AS MNTH")};
    for (const TPairColumn &c : pairColumns())
        cols << halfColumn(c, billing);
    return cols.join(QStringLiteral(", "));
}

// Differs from kLookups610 in the me501t group of in_kubn ('3' instead of '2') and in the added dh
// and sb lookups. pairOneMonth numbers rows after these joins, so a join added here must match at
// most one row, or the later positions shift.
const QString kLookups620 = QStringLiteral(
    "LEFT JOIN me501t k ON k.in_kubn = '3' AND k.in_code = a.in_kubn "
    "LEFT JOIN me501t bl ON bl.in_kubn = '4' AND bl.in_code = a.in_blku "
    "LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd "
    "LEFT JOIN brand br ON br.br_clcd = a.in_clcd AND br.br_brcd = a.in_brcd "
    "LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd "
    "LEFT JOIN client ms ON ms.ad_clcd = a.in_mscd "
    "LEFT JOIN client dh ON dh.ad_clcd = a.in_dhcd "
    "LEFT JOIN me502t gj ON gj.in_mscd = a.in_mscd AND gj.in_gjcd = a.in_gjcd "
    "LEFT JOIN me503t sb ON sb.in_mecd = a.in_mecd AND sb.in_sbcd = a.in_sbcd "
    "LEFT JOIN me010t me ON me.mc_mecd = a.in_mecd "
    "LEFT JOIN pe101t pe ON pe.pe_sabn = a.in_aesb "
    "LEFT JOIN pe201t tm ON tm.pe_bncd = a.in_aebn AND tm.pe_tmcd = a.in_aetm ");

} // namespace

// One statement serves two uses: with selected null it searches by the filters of s, otherwise it
// reads exactly the ticked keys. The kind and s.cg still choose the amount columns for ticked
// rows, so the caller has to pass them in both cases.
QString sql610(const TSearch &s, TBinds *binds, const QList<TRowKey> *selected)
{
    const bool charge = s.kind == TKind::Charge;
    // Source of the CGMT column: billing rows show in_cgmt, charge rows show in_wjmt when s.cg is
    // set and a constant 0 when it is not. The tax below follows the same choice, and CGTT is the
    // sum of the two.
    const QString billed = !charge ? QStringLiteral("a.in_cgmt") : s.cg ? QStringLiteral("a.in_wjmt") : QStringLiteral("0");
    const QString billedVat = !charge ? QStringLiteral("a.in_cgvt") : s.cg ? QStringLiteral("a.in_wjvt") : QStringLiteral("0");
    // Decides what the CUNG column reports: a search of charge rows looks at in_ccst, while
    // billing rows and ticked rows look at in_cgst.
    const QString stampCol = (charge && !selected) ? QStringLiteral("a.in_ccst") : QStringLiteral("a.in_cgst");
    // The selection shows each row's own bank data; the search the bank of its party.
    const QString bank = selected ? QStringLiteral("a") : charge ? QStringLiteral("ms") : QStringLiteral("cl");
    // Alias and prefix are joined with the column's ending: a ticked row reads a.in_bknm, a charge
    // search ms.ad_bknm, a billing search cl.ad_bknm.
    const QString bankPrefix = selected ? QStringLiteral("in_") : QStringLiteral("ad_");
    // TKEY is the year-month followed by the serial, e.g. "202405" and "012" give "202405012". The
    // five values go in through a single arg call, and %1 and %2 appear several times in the text.
    QString sql = QStringLiteral(
                      "SELECT a.in_yymm || a.in_ilno AS TKEY, SUBSTRING(a.in_yymm FROM 1 FOR 4) AS TYEAR, "
                      "SUBSTRING(a.in_yymm FROM 5 FOR 2) AS MNTH, a.in_ilno AS ILNO, a.in_kubn AS KUBN, k.in_cdnm AS KUNM, "
                      "a.in_clcd AS CLCD, cl.ad_clnm AS CLNM, a.in_brcd AS BRCD, br.br_brnm AS BRNM, a.in_cgcd AS CGCD, "
                      "cg.ad_clnm AS CGNM, a.in_mscd AS MSCD, ms.ad_clnm AS MSNM, a.in_gjcd AS GJCD, gj.in_clnm AS GJNM, "
                      "a.in_mecd AS MECD, me.mc_menm AS MENM, a.in_desc AS TDESC, a.in_aesb AS AESB, pe.pe_name AS TNAM, "
                      "a.in_aetm AS AETM, a.in_aebn AS AEBN, tm.pe_tmnm AS TMNM, "
                      "CAST(COALESCE(%1, 0) AS DOUBLE PRECISION) AS CGMT, CAST(COALESCE(%2, 0) AS DOUBLE PRECISION) AS CGVT, "
                      "CAST(COALESCE(%1, 0) + COALESCE(%2, 0) AS NUMERIC(15, 0)) AS CGTT, "
                      "COALESCE(a.in_wjmt, 0) AS WJMT, COALESCE(a.in_wjvt, 0) AS WJVT, "
                      "CAST(COALESCE(a.in_wjmt, 0) + COALESCE(a.in_wjvt, 0) AS NUMERIC(15, 0)) AS WJTT, "
                      "a.in_cgdt AS CGDT, a.in_wjdt AS WJDT, bl.in_cdnm AS BLKU, "
                      "TRIM(CASE WHEN %3 = '2' THEN '청구' ELSE '' END) AS CUNG, "
                      "TRIM(CASE WHEN a.in_wjst = '2' THEN '완료' ELSE '' END) AS JIGP, "
                      "%4.%5bknm AS BKNM, %4.%5bkno AS BKNO, %4.%5bklm AS BKLM FROM me610t a ")
                      .arg(billed, billedVat, stampCol, bank, bankPrefix) +
                  kLookups610;
    // Ticked rows are read by key alone; none of the search filters below applies, so a row stays
    // readable after its stamp has changed.
    if (selected) {
        sql += QStringLiteral("WHERE ") + keyList(*selected, binds, QStringLiteral("a")) + QLatin1Char(' ');
        return sql + QStringLiteral("ORDER BY a.in_yymm, a.in_ilno");
    }
    sql += QStringLiteral("WHERE a.in_ilno IS NOT NULL ");
    // A row belongs to a list by its kind or by its amount, so one with both in_cgmt and in_wjmt
    // filled appears in the billing list and in the charge list.
    sql += charge ? QStringLiteral("AND (a.in_chng = 'B'  or COALESCE(a.in_wjmt,0) <> 0  ) ")
                  : QStringLiteral("AND (a.in_chng = 'A'  or COALESCE(a.in_cgmt,0) <> 0  ) ");
    yearMonth(sql, binds, s, QStringLiteral("a"));
    equal(sql, binds, QStringLiteral("a"), QStringLiteral("in_kubn"), s.kubn);
    // Without s.ok, rows already stamped '2' are hidden. The column depends on the kind: in_ccst
    // for charge rows, in_cgst for the rest.
    if (s.cg && !s.ok)
        sql += charge ? QStringLiteral("AND COALESCE(a.in_ccst, '') <> '2' ") : QStringLiteral("AND COALESCE(a.in_cgst, '') <> '2' ");
    // s.jg asks for a non-zero in_wjmt whatever the kind. The in_wjst test is added for charge
    // rows alone, and s.ok lifts that test but not the amount condition.
    if (s.jg) {
        sql += QStringLiteral("AND COALESCE(a.in_wjmt, 0) <> 0 ");
        if (charge && !s.ok)
            sql += QStringLiteral("AND COALESCE(a.in_wjst, '') <> '2' ");
    }
    // The first entry spells out std::pair because the element type is deduced from it; the bare
    // braces after it cannot supply one. No suffix is needed, as this statement filters a single
    // alias.
    for (const auto &[col, value] : {std::pair{"in_cgcd", s.cgcd}, {"in_clcd", s.clcd}, {"in_brcd", s.brcd}, {"in_mscd", s.mscd},
                                     {"in_mecd", s.mecd}, {"in_aesb", s.aesb}})
        equal(sql, binds, QStringLiteral("a"), QString::fromLatin1(col), value);
    return sql + QStringLiteral("ORDER BY a.in_yymm, a.in_ilno");
}

// The text is built in its own statement since that also fills b. Inside the argument list of exec
// the order of the two would not be fixed.
QSqlQuery search610(const TSearch &s)
{
    TBinds b;
    const QString sql = sql610(s, &b);
    return Db::exec(sql, b);
}

QSqlQuery select610(const TSearch &s, const QList<TRowKey> &keys)
{
    TBinds b;
    const QString sql = sql610(s, &b, &keys);
    return Db::exec(sql, b);
}

// Inner rows carry year, month, the pairing's columns and ROW_NO; the outer select groups by year,
// month and number and so puts a billing row and a settlement row on one line. How ROW_NO is
// counted depends on whether keys were ticked, one month was asked for, or neither.
QString sql620(const TSearch &s, TBinds *binds, const QList<TRowKey> *selected)
{
    QString settlement = QStringLiteral("SELECT ") + half(false) + QStringLiteral(", ");
    // Ticked serials 002, 005 and 009 of one month get the numbers 3, 2 and 1, because the count
    // takes the ticked rows with the same or a higher serial.
    if (selected) {
        // The ticked rows by their own keys; numbered within their month from the highest serial.
        settlement += QStringLiteral("(SELECT COUNT(*) FROM me620t b WHERE b.in_yymm = a.in_yymm AND b.in_ilno >= a.in_ilno AND ") +
                      keyList(*selected, binds, QStringLiteral("b")) + QStringLiteral(") AS ROW_NO FROM me620t a ") + kLookups620 +
                      QStringLiteral("WHERE ") + keyList(*selected, binds, QStringLiteral("a")) + QLatin1Char(' ');
    } else if (oneMonth(s)) {
        // Within one month both counts are the position in serial order: numbered in one pass,
        // before the invoice flag removes rows, so a removed row still takes its number.
        QStringList cols = {QStringLiteral("a.TYEAR"), QStringLiteral("a.MNTH")};
        // This layer exists so that the invoice flag can be tested after numbering; in_chng is
        // carried along as an extra column for that test and is not passed on.
        for (const TPairColumn &c : pairColumns())
            cols << QStringLiteral("a.") + QString::fromLatin1(c.alias);
        // The keys alone are numbered (a narrow sort), the rows and their names joined to them.
        settlement = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(", a.ROW_NO FROM (SELECT ") + half(false) +
                     QStringLiteral(", a.in_chng AS IN_CHNG, n.ROW_NO FROM (SELECT z.in_yymm, z.in_ilno, ROW_NUMBER() OVER (ORDER BY z.in_ilno) "
                                    "AS ROW_NO FROM me620t z WHERE ") +
                     settlementWhere(s, binds, QStringLiteral("z"), QString()) +
                     QStringLiteral(") n JOIN me620t a ON a.in_yymm = n.in_yymm AND a.in_ilno = n.in_ilno ") + kLookups620 +
                     QStringLiteral(") a WHERE a.JSILNO IS NOT NULL ") + invoiceWhere(s, QStringLiteral("a"));
    } else {
        // The count spans months. With 202404/001, 202405/001 and 202405/002 stored, the numbers
        // are 2, 1 and 2: rows of the same or a later month with the same or a lower serial.
        // Within one month the numbers differ and rise with the serial, but need not start at 1.
        // The suffix "_r" keeps the inner binds apart from those of the outer row.
        settlement += QStringLiteral("(SELECT COUNT(*) FROM me620t b WHERE b.in_yymm >= a.in_yymm AND b.in_ilno <= a.in_ilno AND ") +
                      settlementWhere(s, binds, QStringLiteral("b"), QStringLiteral("_r")) + QStringLiteral(") AS ROW_NO FROM me620t a ") +
                      kLookups620 + QStringLiteral("WHERE a.in_ilno IS NOT NULL AND ") +
                      settlementWhere(s, binds, QStringLiteral("a"), QString()) + invoiceWhere(s, QStringLiteral("a"));
    }
    QString rows = settlement;
    // Without s.jg the settlement rows stand alone: CGMT and the other billing amounts are null,
    // and so is NASU.
    if (s.jg) {
        // The billing half needs no further lookups, since its expressions take names from cl and
        // cg alone.
        const QString names = QStringLiteral("LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd ");
        QString billing;
        if (oneMonth(s)) {
            // As the settlement half: the keys numbered alone, the rows joined to them.
            billing = QStringLiteral("SELECT ") + half(true) +
                      QStringLiteral(", n.ROW_NO FROM (SELECT z.in_yymm, z.in_ilno, ROW_NUMBER() OVER (ORDER BY z.in_ilno) AS ROW_NO "
                                     "FROM me610t z WHERE ") +
                      billingHalfWhere(s, binds, QStringLiteral("z"), QStringLiteral("_c")) +
                      QStringLiteral(") n JOIN me610t a ON a.in_yymm = n.in_yymm AND a.in_ilno = n.in_ilno ") + names;
        } else {
            // "_cr" marks the binds of the inner count and "_c" those of the outer row. Together
            // with "" and "_r" of the settlement half, up to four copies of the same filters can
            // stand in one statement.
            billing = QStringLiteral("SELECT ") + half(true) + QStringLiteral(", (SELECT COUNT(*) FROM me610t b WHERE b.in_yymm <= a.in_yymm AND ") +
                      QStringLiteral("b.in_ilno <= a.in_ilno AND ") + billingHalfWhere(s, binds, QStringLiteral("b"), QStringLiteral("_cr")) +
                      QStringLiteral(") AS ROW_NO FROM me610t a ") + names + QStringLiteral("WHERE ") +
                      billingHalfWhere(s, binds, QStringLiteral("a"), QStringLiteral("_c"));
        }
        // UNION ALL matches columns by position, so both halves must list the same columns in the
        // same order with ROW_NO at the end.
        rows = billing + QStringLiteral(" UNION ALL ") + settlement;
    }
    // This TKEY is built from the pair's number, not from a stored serial: number 7 of May 2024
    // gives "202405007". The stored serials are in CGILNO and JSILNO.
    QStringList outer = {QStringLiteral("r.TYEAR || r.MNTH || LPAD(CAST(r.ROW_NO AS VARCHAR(6)), 3, '0') AS TKEY"), QStringLiteral("r.TYEAR"),
                         QStringLiteral("r.MNTH"), QStringLiteral("r.ROW_NO")};
    // A group holds at most one row from each half, so MAX mostly picks the value of the half that
    // fills the column. Where both fill it, as with CLNM, the greater one is shown.
    for (const TPairColumn &c : pairColumns())
        outer << QStringLiteral("MAX(r.%1) AS %1").arg(QString::fromLatin1(c.alias));
    // Example: CGMT 1000, JSMT 800, SUSU 100 and DHMT 50 give 200 + 50 = 250. CGMT comes from the
    // billing half and the other three from the settlement half, so a line with one half missing
    // has a null NASU.
    outer << QStringLiteral("CAST((MAX(r.CGMT) - MAX(r.JSMT)) + (MAX(r.SUSU) - MAX(r.DHMT)) AS NUMERIC(15, 0)) AS NASU");
    return QStringLiteral("SELECT ") + outer.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + rows +
           QStringLiteral(") r GROUP BY r.TYEAR, r.MNTH, r.ROW_NO ORDER BY r.TYEAR, r.MNTH, r.ROW_NO");
}

namespace {

// The engine's order of two texts: their UTF-8 bytes (the order of their code points), the
// shorter one read as padded with blanks, so trailing blanks never decide.
int compareTexts(const QString &a, const QString &b)
{
    // "AB" and "AB  " compare equal, and "AB" sorts before "ABC" because a blank is less than "C".
    // The bytes are read as unsigned; as signed values, Korean text would sort before ASCII.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const qsizetype n = std::max(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = uchar(i < x.size() ? x[i] : ' '), d = uchar(i < y.size() ? y[i] : ' ');
        if (c != d)
            return c < d ? -1 : 1;
    }
    return 0;
}

// Whether MAX over the halves takes `later` over the value it holds: a null never wins, and
// on a tie the value met first stays.
bool takesOver(const QVariant &later, const QVariant &held)
{
    // The comparison is strict, which is what leaves the earlier value in place on a tie. Numbers
    // are compared as doubles, which hold the 15 digits of NUMERIC(15, 0) exactly.
    if (later.isNull())
        return false;
    if (held.isNull())
        return true;
    if (later.metaType().id() == QMetaType::QString)
        return compareTexts(later.toString(), held.toString()) > 0;
    return later.toDouble() > held.toDouble();
}

// A double cast to NUMERIC(15, 0) by the engine: half a unit away from zero, then cut.
qint64 engineNumeric(double d) { return qint64(d > 0 ? d + 0.5 : d - 0.5); }

// The rows of a statement whose columns are those of the pairing, as they come.
TPairRows readRows(const QString &sql, const TBinds &binds)
{
    // The rows are copied out completely, so the result does not depend on the fetch object, which
    // ends with this function. The fields are taken before the first row, so an empty result still
    // describes its columns.
    TPairRows out;
    FbFetch::TRows r(sql, binds);
    for (int c = 0; c < r.columns(); ++c)
        out.fields.append(QSqlField(r.name(c), r.type(c)));
    while (r.next()) {
        QList<QVariant> row;
        row.reserve(r.columns());
        for (int c = 0; c < r.columns(); ++c)
            row.push_back(r.value(c));
        out.records.push_back(std::move(row));
    }
    return out;
}

// One month: within it both halves are numbered by their position in serial order, so each
// half is read in that order and the rows of one number are merged here. The settlement
// rows the invoice flag leaves out are read too (they keep their numbers) and marked. Each
// half reads only the columns it fills; the rest of a row stays null.
TPairRows pairOneMonth(const TSearch &s)
{
    // Declared first, so it outlives both readers below. Without it, a save between the two reads
    // could pair halves that never existed together.
    const FbFetch::TSnapshot snapshot; // the billing and settlement halves of one moment
    const QList<TPairColumn> &cols = pairColumns();
    const int n = int(cols.size());
    // A row: TKEY, TYEAR, MNTH, ROW_NO, the pairing's columns, NASU.
    constexpr int kFirst = 4;
    // Ties a result column of one half to its cell in the merged row; the position in the vector
    // is the column's position in the result.
    struct THalfColumn {
        int at;     // the row's cell it fills
        int length; // a text's column length, 0 for numbers
    };
    // The columns a half fills, after its TYEAR and MNTH, in the order its statement reads them.
    auto halfColumns = [&](bool billing, QStringList *exprs) {
        // TYEAR and MNTH go to cells 1 and 2. Cells 0 and 3, the key and the number, are left for
        // finish, which knows the position.
        std::vector<THalfColumn> out = {{1, 0}, {2, 0}};
        *exprs = {QStringLiteral("SUBSTRING(a.in_yymm FROM 1 FOR 4) AS TYEAR"), QStringLiteral("SUBSTRING(a.in_yymm FROM 5 FOR 2) AS MNTH")};
        for (int c = 0; c < n; ++c) {
            // A column this half does not fill is neither read nor given an entry, so its cell
            // keeps the typed null of the blank row.
            if (!*(billing ? cols[c].billing : cols[c].settlement))
                continue;
            // "VARCHAR(" has 8 characters, so for "VARCHAR(100)", 12 characters long, the 3
            // characters from index 8 are "100".
            const QString type = QString::fromLatin1(cols[c].type);
            // A text can be stored with blanks beyond its column's length (the engine measures
            // a UTF8 text without its trailing blanks); the statement fits every value to its
            // column on the way through the merge, which cuts them.
            const int length = type.startsWith(QLatin1String("VARCHAR(")) ? type.mid(8, type.size() - 9).toInt() : 0;
            // An entry and its expression are added together; if one were skipped, the later
            // values would land in the wrong cells.
            out.push_back({kFirst + c, length});
            *exprs << halfColumn(cols[c], billing);
        }
        return out;
    };
    // A VARCHAR(5) value stored as "A0001" with two blanks behind it comes back as "A0001"; nulls
    // and shorter texts pass unchanged.
    auto value = [](const FbFetch::TRows &r, int c, const THalfColumn &h) {
        QVariant v = r.value(c);
        if (h.length > 0 && !v.isNull() && v.toString().size() > h.length)
            v = v.toString().left(h.length);
        return v;
    };
    QStringList billingExprs, settlementExprs;
    const std::vector<THalfColumn> billingCols = halfColumns(true, &billingExprs);
    const std::vector<THalfColumn> settlementCols = halfColumns(false, &settlementExprs);
    // ns is also the result index of KEPT, which the settlement statement selects right after
    // these columns.
    const int nb = int(billingCols.size()), ns = int(settlementCols.size());

    // Held in memory in serial order, so index 0 is number 1. It stays empty without s.jg, and
    // then only settlement rows are returned.
    std::vector<QList<QVariant>> billing;
    if (s.jg) {
        TBinds b;
        const QString sql = QStringLiteral("SELECT ") + billingExprs.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM me610t a LEFT JOIN client cl ON cl.ad_clcd = a.in_clcd LEFT JOIN client cg ON cg.ad_clcd = a.in_cgcd "
                                           "WHERE ") +
                            billingHalfWhere(s, &b, QStringLiteral("a"), QStringLiteral("_c")) + QStringLiteral("ORDER BY a.in_ilno");
        FbFetch::TRows r(sql, b);
        while (r.next()) {
            QList<QVariant> row;
            row.reserve(nb);
            for (int c = 0; c < nb; ++c)
                row.push_back(value(r, c, billingCols[size_t(c)]));
            billing.push_back(std::move(row));
        }
    }
    TBinds b;
    // The invoice condition moves from the WHERE into KEPT. With segm "X" it reads "CASE WHEN
    // a.in_ilno IS NOT NULL AND a.in_chng = 'X' THEN 1 ELSE 0 END", and a null in_chng falls to 0.
    // ORDER BY is essential, as a row's position is its number.
    const QString sql = QStringLiteral("SELECT ") + settlementExprs.join(QStringLiteral(", ")) + QStringLiteral(", CASE WHEN a.in_ilno IS NOT NULL ") +
                        invoiceWhere(s, QStringLiteral("a")) + QStringLiteral("THEN 1 ELSE 0 END AS KEPT FROM me620t a ") + kLookups620 +
                        QStringLiteral("WHERE ") + settlementWhere(s, &b, QStringLiteral("a"), QString()) + QStringLiteral("ORDER BY a.in_ilno");
    FbFetch::TRows r(sql, b);

    // The fields: texts, doubles and the exact numbers as the engine types them (the net is
    // one of these, as the settlement's total is).
    QMetaType numeric;
    // The type is taken from JSTT in the settlement result because that half is read in every
    // case, while the billing half may be skipped.
    for (int c = 0; c < ns; ++c)
        if (const int at = settlementCols[size_t(c)].at; at >= kFirst && qstrcmp(cols[at - kFirst].alias, "JSTT") == 0)
            numeric = r.type(c);
    auto typeOf = [&](const char *sqlType) {
        const QLatin1StringView t(sqlType);
        return t.startsWith(QLatin1String("VARCHAR")) ? QMetaType(QMetaType::QString)
               : t.startsWith(QLatin1String("DOUBLE")) ? QMetaType(QMetaType::Double)
                                                       : numeric;
    };
    // The fields and the blank row are built side by side in the same order: four leading cells,
    // the pairing's columns, then NASU. A cell added to one must be added to the other.
    TPairRows out;
    out.fields.append(QSqlField(QStringLiteral("TKEY"), QMetaType(QMetaType::QString)));
    out.fields.append(QSqlField(QStringLiteral("TYEAR"), QMetaType(QMetaType::QString)));
    out.fields.append(QSqlField(QStringLiteral("MNTH"), QMetaType(QMetaType::QString)));
    out.fields.append(QSqlField(QStringLiteral("ROW_NO"), QMetaType(QMetaType::LongLong)));
    // These variants are null but know their type, so an unfilled cell still tells a reader
    // whether it is a text or a number.
    QList<QVariant> blank = {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)),
                             QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::LongLong))};
    // Cells of the four amounts NASU is made of. finish uses them as indexes without a check, so
    // the four aliases must stay in pairColumns.
    int cgmt = -1, jsmt = -1, susu = -1, dhmt = -1;
    for (int c = 0; c < n; ++c) {
        const QString alias = QString::fromLatin1(cols[c].alias);
        out.fields.append(QSqlField(alias, typeOf(cols[c].type)));
        blank << QVariant(typeOf(cols[c].type));
        int *slot = alias == u"CGMT" ? &cgmt : alias == u"JSMT" ? &jsmt : alias == u"SUSU" ? &susu : alias == u"DHMT" ? &dhmt : nullptr;
        if (slot)
            *slot = kFirst + c;
    }
    out.fields.append(QSqlField(QStringLiteral("NASU"), numeric));
    blank << QVariant(numeric);

    // One number: the billing row of that position, then the settlement row over it column
    // by column as MAX does; the net only where no amount of it is missing.
    auto finish = [&](qint64 number, QList<QVariant> &row) {
        // Expects year and month to be in the row already, since the key is built from them:
        // number 7 gives the tail "007", number 1234 gives "123". The row is moved into the result
        // and is not to be used afterwards.
        const QString digits = QString::number(number);
        // LPAD to three cuts a longer number to its first three digits.
        const QString tail = digits.size() >= 3 ? digits.left(3) : digits.rightJustified(3, QLatin1Char('0'));
        row[0] = row.at(1).toString() + row.at(2).toString() + tail;
        row[3] = QVariant(qlonglong(number));
        // As in SQL, one null amount makes the net null, so a line with a single half keeps the
        // blank NASU.
        if (!row.at(cgmt).isNull() && !row.at(jsmt).isNull() && !row.at(susu).isNull() && !row.at(dhmt).isNull()) {
            // The difference is rounded once, at the end: 250.4 becomes 250, and -250.5 becomes
            // -251. The brackets follow the order of the SQL expression, so doubles are added up
            // the same way.
            QVariant net(qlonglong(engineNumeric((row.at(cgmt).toDouble() - row.at(jsmt).toDouble()) +
                                                 (row.at(susu).toDouble() - row.at(dhmt).toDouble()))));
            // Brings the whole number to the type announced for NASU in the fields.
            net.convert(numeric);
            row[kFirst + n] = std::move(net);
        }
        out.records.push_back(std::move(row));
    };
    // Copies the billing row of this position onto a blank row; beyond the last billing row the
    // result stays blank and the settlement values fill it.
    auto start = [&](size_t position) {
        QList<QVariant> row = blank;
        if (position < billing.size())
            for (int c = 0; c < nb; ++c)
                row[billingCols[size_t(c)].at] = billing[position].at(c);
        return row;
    };
    size_t position = 0;
    while (r.next()) {
        const bool kept = r.number(ns) == 1;
        const bool billed = position < billing.size();
        // With neither half present there is nothing to show, nor a year and month for the key, so
        // no line is written.
        if (kept || billed) {
            QList<QVariant> row = start(position);
            if (kept)
                for (int c = 0; c < ns; ++c) {
                    // Written over the billing values cell by cell, so a null or smaller
                    // settlement value does not wipe out what billing supplied.
                    QVariant v = value(r, c, settlementCols[size_t(c)]);
                    QVariant &held = row[settlementCols[size_t(c)].at];
                    if (takesOver(v, held))
                        held = std::move(v);
                }
            finish(qint64(position + 1), row);
        }
        // Advances for rows that are left out as well; counting only kept rows would pair the
        // following ones with the wrong billing row.
        ++position;
    }
    // Billing rows beyond the last settlement row still get a line and continue the same
    // numbering.
    for (; position < billing.size(); ++position) {
        QList<QVariant> row = start(position);
        finish(qint64(position + 1), row);
    }
    return out;
}

} // namespace

// Both paths return the same fields, but only the one-month path merges in memory; the SQL path
// leaves numbering and grouping to sql620.
TPairRows search620(const TSearch &s)
{
    if (oneMonth(s))
        return pairOneMonth(s);
    TBinds b;
    const QString sql = sql620(s, &b);
    return readRows(sql, b);
}

// Goes through sql620 even for one month, because ticked rows are numbered among themselves and
// from the highest serial.
TPairRows select620(const TSearch &s, const QList<TRowKey> &keys)
{
    TBinds b;
    const QString sql = sql620(s, &b, &keys);
    return readRows(sql, b);
}

// Pairs a result column of sql610 with its Korean title. A name here has to match an alias of that
// select list; codes such as CLCD are selected there but have no title here.
const QList<TColumn> &columns610()
{
    static const QList<TColumn> cols = {
        {"TYEAR", "년"},       {"MNTH", "월"},         {"ILNO", "ILNO"},         {"KUNM", "구분"},       {"CLNM", "광고주명"},
        {"BRNM", "브랜드명"},  {"CGNM", "청구처명"},   {"MSNM", "매체사명"},     {"GJNM", "계정명"},     {"MENM", "매체명"},
        {"TDESC", "내용"},     {"TNAM", "담당"},       {"TMNM", "팀명"},         {"CGMT", "청구금액"},   {"CGVT", "청구부가세"},
        {"CGTT", "청구비계"},  {"WJMT", "지급금액"},   {"WJVT", "지급부가세"},   {"WJTT", "지급액계"},   {"CGDT", "청구일"},
        {"WJDT", "지급일"},    {"BLKU", "발행방법"},   {"CUNG", "청구"},         {"JIGP", "지급"},       {"BKNM", "은행명"},
        {"BKNO", "은행계좌"},  {"BKLM", "예금주"},
    };
    return cols;
}

// Names are aliases of pairColumns plus TYEAR, MNTH and NASU. The person's name is TNAMT here,
// whereas the 610 list calls it TNAM.
const QList<TColumn> &columns620()
{
    static const QList<TColumn> cols = {
        {"TYEAR", "년"},         {"MNTH", "월"},         {"CLNM", "광고주명"},     {"BRNM", "브랜드명"},   {"CGNM", "청구처명"},
        {"CGMT", "청구금액"},    {"CGVT", "청구부가세"}, {"CGTT", "청구합계"},     {"JSMT", "정산금액"},   {"JSVT", "정산부가세"},
        {"JSTT", "정산합계"},    {"SUSU", "수수료"},     {"SUVT", "수수부가세"},   {"SUTT", "수수료합계"}, {"JIMT", "지급금액"},
        {"SUUL", "수수료율"},    {"DHMT", "대행금액"},   {"DHVT", "대행부가세"},   {"NASU", "내수"},       {"MENM", "매체명"},
        {"MESB", "매체세부코드명"}, {"MSNM", "매체사명"}, {"GJNM", "계정명"},      {"CDESC", "청구내용"},  {"TDESC", "정산내용"},
        {"TNAMT", "담당자"},     {"TMNM", "담당팀"},     {"DHNM", "대행처명"},
    };
    return cols;
}

// The kind decides which table stamp writes to. The Cc and Ji flags are both charge flags and
// differ only in the column they set.
TKind flagKind(TFlag f)
{
    switch (f) {
    case TFlag::CgOk:
    case TFlag::CgNo:
        return TKind::Billing;
    case TFlag::CcOk:
    case TFlag::CcNo:
    case TFlag::JiOk:
    case TFlag::JiNo:
        return TKind::Charge;
    case TFlag::JcOk:
    case TFlag::JcNo:
        return TKind::Settlement;
    case TFlag::None:
        break;
    }
    return TKind::None;
}

// Derived from flagKind so that letter and table cannot disagree. "A" and "B" are the same letters
// me610t holds in in_chng for its two kinds.
QString flagLetter(TFlag f)
{
    switch (flagKind(f)) {
    case TKind::Billing:
        return QStringLiteral("A");
    case TKind::Charge:
        return QStringLiteral("B");
    case TKind::Settlement:
        return QStringLiteral("C");
    case TKind::None:
        break;
    }
    return {};
}

// The Cg and Jc flags share the column name in_cgst but in different tables. They are reached
// through default, so a new flag with a column of its own needs a case here.
QString flagColumn(TFlag f)
{
    switch (f) {
    case TFlag::CcOk:
    case TFlag::CcNo:
        return QStringLiteral("in_ccst");
    case TFlag::JiOk:
    case TFlag::JiNo:
        return QStringLiteral("in_wjst");
    case TFlag::None:
        return {};
    default:
        return QStringLiteral("in_cgst");
    }
}

// "2" is the value the searches treat as stamped. The No flags write "1" rather than null; both
// read as unstamped, since the conditions test for <> '2'.
QString flagValue(TFlag f)
{
    switch (f) {
    case TFlag::CgOk:
    case TFlag::CcOk:
    case TFlag::JiOk:
    case TFlag::JcOk:
        return QStringLiteral("2");
    case TFlag::None:
        return {};
    default:
        return QStringLiteral("1");
    }
}

// Returns the number of rows changed, 0 for TFlag::None and -1 on failure. *error is written on
// failure only and may be a null pointer.
int stamp(TFlag f, const QList<TRowKey> &keys, QString *error)
{
    // Has to come first: for None, column and value are empty, and the statement built below would
    // not be valid SQL.
    if (f == TFlag::None)
        return 0;
    const QString table = flagKind(f) == TKind::Settlement ? QStringLiteral("me620t") : QStringLiteral("me610t");
    // The column comes from the fixed flag table above, never from input.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = :p_stamp WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno").arg(table, flagColumn(f));
    int changed = 0;
    QString failure;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // Set again inside the body, so that the count would start afresh if the body were run
            // more than once.
            changed = 0;
            try {
                for (const TRowKey &k : keys) {
                    if (k.ilno.trimmed().isEmpty())
                        continue; // a billing row alone on the settlement list
                    // A key that matches no row adds 0, so the result can be smaller than the
                    // number of keys without being an error.
                    changed += tx.execCount(sql, {{":p_stamp", flagValue(f)}, {":p_in_yymm", k.yymm}, {":p_in_ilno", k.ilno}});
                }
            } catch (const TDbError &e) {
                // The message is saved here because the exception does not reach the caller of
                // stamp; it is thrown on so that runWrite learns of the failure.
                failure = e.message;
                throw;
            }
        },
        false);
    // A count collected before the failure is dropped and -1 returned instead. The text stays
    // empty if the failure was not a TDbError from the loop.
    if (!ok) {
        if (error)
            *error = failure;
        return -1;
    }
    return changed;
}

} // namespace KeywordRequest
