/*
 * Turns one filter (month, billing client, optional narrowing fields) into three data sets for a
 * billing statement. A function ending in Sql writes the query text and fills its bind list, load
 * runs it and names the columns by position, and statementRows and digitalRows then work out the
 * values SQL left open. The statement and finance queries read a common table, a union over the
 * media tables described by kParts, while the digital query reads ME170T alone. Lines, subtotals
 * and the grand total come back from one query and take their places through the sort columns. All
 * of them use the same condition text, so the totals count the same placements as the lines.
 */
#include "media/statements/StatementData.h"

#include "core/Db.h"
#include "core/PublicFuncDate.h"
#include "core/PublicFuncMoney.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

namespace StatementData {

namespace {

// One medium's part of the common table; "$" stands for the table's column prefix. The
// table, its prefix, its place in the media kind list, its billing client column and the
// media company it is billed through are the media table's (MediaRecord).
struct TPart {
    // Becomes TSRT, the first sort column, so the letter and not the position in kParts decides
    // the order of the media: CATV (B) comes ahead of print (C) although its entry stands later.
    // It must sort before the grand total's 'Z'. The queries also test for 'E' to take the row's
    // own medium name instead of the one in ME010T.
    const char *letter;
    MediaRecord::TMediaKind medium;
    // SQL text pasted into the select, not bound. srt is the line kind within a medium and has to
    // stay below '9': the subtotals use '9' to sort behind their lines, and statementRows tells
    // lines from totals by the same comparison.
    const char *srt, *kubn, *cgdt, *seqn, *youl, *ownName;
    // True where the table has the STDT, DNSU and size columns; the other parts put typed NULLs in
    // their place.
    bool print;

    const MediaRecord::TMediaTable &table() const { return MediaRecord::mediaTable(medium); }
    int kind() const { return table().kindIndex(); } // index in mediaKinds()
};

using MediaRecord::TMediaKind;
// Broadcast rows have no date or sequence column of their own here: they carry the month's last
// day and the constant sequence '1', so a filter on any other sequence number drops them all.
const TPart kParts[] = {
    {"A", TMediaKind::Broadcast, "$_mekb", "CASE $_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'Radio' END", ":p_lastday", "'1'",
     "$_yoyl", "NULL", false},
    {"C", TMediaKind::Print, "$_ingu", "CASE $_ingu WHEN '1' THEN '신문' WHEN '2' THEN '잡지' END", "$_cgdt", "$_seqn",
     "$_youl", "NULL", true},
    {"B", TMediaKind::Catv, "'1'", "'CATV'", "$_cgdt", "$_seqn", "$_youl", "NULL", false},
    {"D", TMediaKind::Internet, "'1'", "'인터넷'", "$_cgdt", "$_seqn", "$_youl", "NULL", false},
    {"E", TMediaKind::Outdoor, "'1'", "'옥외'", "$_cgdt", "$_seqn", "$_youl", "$_menm", false},
    {"F", TMediaKind::Iptv, "'1'", "'IPTV'", "$_cgdt", "$_seqn", "$_youl", "NULL", false},
    {"G", TMediaKind::Digital, "'1'", "'디지털'", "$_cgdt", "$_seqn", "$_youl", "NULL", false},
};

QString fill(const char *text, const TPart &p) { return QString::fromUtf8(text).replace(u'$', p.table().prefix); }

// The part's rows of the month and client, under the common table's column names.
QString partSelect(const TPart &p)
{
    // The nine-argument arg() call replaces %1 to %9 in one pass and reads %10 and %11 as
    // two-digit marks, which the second call then fills. %4 appears twice, so the client column
    // that is selected is also the one compared with :p_clcd.
    QString s = QStringLiteral(
        "SELECT CAST('%1' AS VARCHAR(1)) AS TSRT, CAST(%2 AS VARCHAR(1)) AS SRT, CAST(%3 AS VARCHAR(20)) AS KUBN, "
        "CAST(%4 AS VARCHAR(10)) AS CLCD, CAST($_brcd AS VARCHAR(10)) AS BRCD, CAST(%5 AS VARCHAR(10)) AS MSCD, "
        "CAST($_mecd AS VARCHAR(10)) AS MECD, CAST(%6 AS VARCHAR(100)) AS OMENM, $_amnt AS AMNT, $_amvt AS AMVT, "
        "$_susu AS SUSU, $_suvt AS SUVT, CAST(%7 AS DOUBLE PRECISION) AS YOUL, CAST(%8 AS VARCHAR(10)) AS CGDT, "
        "CAST($_sjnm AS VARCHAR(100)) AS SJNM, CAST($_bncd AS VARCHAR(10)) AS BNCD, CAST($_tmcd AS VARCHAR(10)) AS TMCD, "
        "CAST($_sabn AS VARCHAR(10)) AS SABN, CAST($_exec AS VARCHAR(10)) AS EXEC, CAST($_invo AS VARCHAR(1)) AS INVO, "
        "CAST(%9 AS VARCHAR(6)) AS SEQN, %10 FROM %11 WHERE $_yymm = :p_yymm AND %4 = :p_clcd");
    // Each part of a UNION ALL needs the same number of columns with compatible types, hence the
    // casts on the NULLs.
    const QString printCols =
        p.print ? QStringLiteral("CAST($_stdt AS VARCHAR(10)) AS STDT, CAST($_dnsu AS VARCHAR(20)) AS DNSU, "
                                 "CAST($_siz1 AS DOUBLE PRECISION) AS SIZ1, CAST($_siz2 AS DOUBLE PRECISION) AS SIZ2")
                : QStringLiteral("CAST(NULL AS VARCHAR(10)) AS STDT, CAST(NULL AS VARCHAR(20)) AS DNSU, "
                                 "CAST(NULL AS DOUBLE PRECISION) AS SIZ1, CAST(NULL AS DOUBLE PRECISION) AS SIZ2");
    // The billing client: the advertiser of a broadcast row, the billing party elsewhere.
    s = s.arg(QLatin1String(p.letter), fill(p.srt, p), fill(p.kubn, p), p.table().role(QStringLiteral("cgcd")), p.table().billedCompany(),
              fill(p.ownName, p), fill(p.youl, p), fill(p.cgdt, p), fill(p.seqn, p))
            .arg(printCols, p.table().table);
    // The prefix goes in while the text is still a single part. Run over a finished statement, the
    // same replacement would also destroy the dollar sign in RDB$DATABASE.
    return s.replace(u'$', p.table().prefix);
}

// The common table of the taking-part media among those given.
QString commonTable(const TStatementFilter &f, bool withDigital)
{
    QStringList parts;
    for (const TPart &p : kParts)
        if (f.takesPart(p.kind()) && (withDigital || p.medium != TMediaKind::Digital))
            parts << partSelect(p);
    // UNION ALL keeps two placements that are equal in every column; a plain UNION would merge
    // them and lower the totals. The result is empty when no medium takes part, which the callers
    // test for.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The conditions every line, subtotal and total obeys, over the common table "p".
QString conditions(const TStatementFilter &f, TBinds &b)
{
    // Always true, so that each condition below can start with AND. The conditions name columns by
    // their common alias, so a table used as "p" must offer EXEC, INVO, BRCD, MSCD, MECD, SEQN and
    // SJNM.
    QString w = QStringLiteral("1 = 1");
    const QString target = MediaChoice::targetCondition(f.target, QStringLiteral("p.EXEC"), b);
    if (!target.isEmpty())
        w += QStringLiteral(" AND ") + target;
    if (f.excludeInvoice) {
        // The NULL test is needed because NULL <> 'I' is unknown in SQL, and rows without an
        // invoice mark would otherwise be dropped.
        w += QStringLiteral(" AND (p.INVO IS NULL OR p.INVO <> :p_invo)");
        b.push_back({":p_invo", QStringLiteral("I")});
    }
    // An empty value means no restriction. Only the column and mark names, which are literals
    // below, go into the SQL text; the value itself is bound.
    auto equal = [&](const QString &value, const char *col, const char *mark) {
        if (value.isEmpty())
            return;
        w += QStringLiteral(" AND p.%1 = %2").arg(QLatin1String(col), QLatin1String(mark));
        b.push_back({QLatin1String(mark), value});
    };
    equal(f.brcd, "BRCD", ":p_brcd");
    equal(f.mscd, "MSCD", ":p_mscd");
    equal(f.mecd, "MECD", ":p_mecd");
    equal(f.seqn, "SEQN", ":p_seqn");
    // The second subject counts only together with the first: with sjm1 empty, sjm2 is ignored.
    if (!f.sjm1.isEmpty()) {
        if (f.sjm2.isEmpty()) {
            w += QStringLiteral(" AND p.SJNM = :p_sjm1");
        } else {
            w += QStringLiteral(" AND (p.SJNM = :p_sjm1 OR p.SJNM = :p_sjm2)");
            b.push_back({":p_sjm2", f.sjm2});
        }
        b.push_back({":p_sjm1", f.sjm1});
    }
    return w;
}

// The values the common table's parts refer to; :p_lastday is used by the broadcast part alone.
TBinds baseBinds(const TStatementFilter &f)
{
    return {{":p_yymm", f.yymm}, {":p_clcd", f.clcd}, {":p_lastday", f.lastDay()}};
}

TDataSet load(const QString &sql, const TBinds &binds, const QStringList &fields)
{
    // Fields are matched to columns purely by position, so a change to a select list must be
    // repeated in the list of names its caller passes. The set is marked open even when the query
    // returns no rows.
    TDataSet d;
    d.fields = fields;
    d.open = true;
    QSqlQuery q = Db::exec(sql, binds);
    while (Db::next(q)) {
        QList<QVariant> row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        d.rows.push_back(std::move(row));
    }
    return d;
}

// A whole number of at most 13 digits, as the finance copies show amounts.
QString whole(const QString &expr) { return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(13, 0))").arg(expr); }

// 'g' format drops trailing zeros, so 37.0 prints as "37" and 25.7 as "25.7"; NULL gives an empty
// text rather than "0".
QString sizeText(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15); }

} // namespace

const QStringList &mediaKinds()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList k = MediaChoice::kindNames().mid(0, 8);
    return k;
}

int TStatementFilter::lowestKind() const { return MediaChoice::lowestKind(kinds); }

bool TStatementFilter::takesPart(int kindIndex) const { return MediaChoice::takesPart(kinds, kindIndex); }

QString TStatementFilter::lastDay() const
{
    // Expects yymm as six digits, year then month: "202402" is passed on as "2024-02-01". The
    // result is bound as the CGDT of broadcast rows, which is cast to ten characters.
    return TPublicFUNC_Date::Get_Last_Date(yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2) + QStringLiteral("-01"));
}

QVariant TDataSet::value(int row, const QString &field) const
{
    const int c = column(field);
    // A row out of range, an unknown field or a row shorter than the field list gives an invalid
    // QVariant instead of an assertion.
    return row >= 0 && row < size() && c >= 0 ? rows[size_t(row)].value(c) : QVariant();
}

QString statementSql(const TStatementFilter &f, TBinds &b)
{
    // Replaces whatever the caller had in b. conditions() appends to it next, so this has to come
    // first.
    b = baseBinds(f);
    const QString cond = conditions(f, b);
    // With the commission option the same two columns carry SUSU and SUVT, so lines, subtotals and
    // totals switch together and the field names stay AMNT and AMVT.
    const QString amnt = f.commission ? QStringLiteral("p.SUSU") : QStringLiteral("p.AMNT");
    const QString amvt = f.commission ? QStringLiteral("p.SUVT") : QStringLiteral("p.AMVT");
    const QString common = commonTable(f, true);
    // Without a medium the statement still has its grand-total line.
    const QString from = common.isEmpty()
                             ? QStringLiteral("(SELECT CAST(NULL AS VARCHAR(1)) AS TSRT, CAST(NULL AS DOUBLE PRECISION) "
                                              "AS AMNT, CAST(NULL AS DOUBLE PRECISION) AS SUSU, CAST(NULL AS DOUBLE "
                                              "PRECISION) AS AMVT, CAST(NULL AS DOUBLE PRECISION) AS SUVT FROM "
                                              "RDB$DATABASE WHERE 1 = 0) p")
                             : QStringLiteral("P p");
    QString sql;
    if (!common.isEmpty())
        sql = QStringLiteral("WITH P AS (") + common + QStringLiteral(") ") +
              QStringLiteral(
                  "SELECT p.TSRT, p.SRT, p.KUBN, CAST(c.ad_clnm AS VARCHAR(100)), CAST(br.br_brnm AS VARCHAR(100)), "
                  "CAST(m.ad_clnm AS VARCHAR(100)), CAST(CASE WHEN p.TSRT = 'E' THEN p.OMENM ELSE e.mc_menm END AS "
                  "VARCHAR(100)), %1, %2, COALESCE(%1, 0) + COALESCE(%2, 0), p.CGDT, p.SJNM, "
                  "CAST(t.pe_tmnm AS VARCHAR(100)), CAST(NULL AS VARCHAR(200)), CAST(s.pe_name AS VARCHAR(100)), "
                  "p.STDT, p.DNSU, p.SIZ1, p.SIZ2 FROM P p "
                  "LEFT JOIN client c ON c.ad_clcd = p.CLCD LEFT JOIN client m ON m.ad_clcd = p.MSCD "
                  "LEFT JOIN ME010T e ON e.mc_mecd = p.MECD LEFT JOIN pe201t t ON t.pe_bncd = p.BNCD AND "
                  "t.pe_tmcd = p.TMCD LEFT JOIN brand br ON br.br_clcd = p.CLCD AND br.br_brcd = p.BRCD "
                  "LEFT JOIN pe101t s ON s.pe_sabn = p.SABN WHERE %3 "
                  "UNION ALL SELECT p.TSRT, CAST('9' AS VARCHAR(1)), NULL, NULL, CAST('소계' AS VARCHAR(100)), NULL, "
                  "NULL, SUM(%1), SUM(%2), SUM(COALESCE(%1, 0) + COALESCE(%2, 0)), NULL, NULL, NULL, NULL, NULL, NULL, "
                  "NULL, NULL, NULL FROM P p WHERE %3 GROUP BY p.TSRT "
                  "UNION ALL ")
                  .arg(amnt, amvt, cond);
    // This may be the only select in the statement, so it gives its NULLs types itself; the
    // subtotal select can leave that to the lines select ahead of it. SUM without GROUP BY returns
    // one row even over no rows, which keeps the grand total present with NULL amounts. The
    // fallback table lacks the filter columns, hence its plain 1 = 1.
    sql += QStringLiteral("SELECT CAST('Z' AS VARCHAR(1)), CAST('Z' AS VARCHAR(1)), CAST(NULL AS VARCHAR(20)), "
                          "CAST(NULL AS VARCHAR(100)), CAST('전체계' AS VARCHAR(100)), CAST(NULL AS VARCHAR(100)), "
                          "CAST(NULL AS VARCHAR(100)), SUM(%1), SUM(%2), SUM(COALESCE(%1, 0) + COALESCE(%2, 0)), "
                          "CAST(NULL AS VARCHAR(10)), CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(100)), "
                          "CAST(NULL AS VARCHAR(200)), CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(10)), "
                          "CAST(NULL AS VARCHAR(20)), CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) "
                          "FROM %3 WHERE %4")
               .arg(amnt, amvt, from, common.isEmpty() ? QStringLiteral("1 = 1") : cond);
    // Medium letter, line kind, then media company name: 'A'/'1' lines, 'A'/'2' lines, the 'A'/'9'
    // subtotal, the next medium, and 'Z'/'Z' at the end.
    sql += QStringLiteral(" ORDER BY 1, 2, 6");
    // The fallback select contains no bind marks, so the values collected above must not be sent
    // with it.
    if (common.isEmpty())
        b.clear();
    return sql;
}

TDataSet statementRows(const TStatementFilter &f)
{
    TBinds b;
    const QString sql = statementSql(f, b);
    const QStringList fields = {"TSRT", "SRT",  "KUBN", "CGNM", "BRNM", "MSNM", "MENM", "AMNT", "AMVT", "HPMT",
                                "CGDT", "SJNM", "TMNM", "KITA", "AENM", "STDT", "DNSU", "SIZ1", "SIZ2"};
    TDataSet d = load(sql, b, fields);
    // The remark of print lines: publication date and size; a blank remark is one space.
    const int kita = d.column("KITA");
    // Has to run before the rows are cut to 15 columns, because it reads STDT, DNSU, SIZ1 and SIZ2
    // at positions 15 to 18.
    for (auto &row : d.rows) {
        const QString tsrt = row.at(0).toString(), srt = row.at(1).toString();
        // Kind '1' prints DNSU by SIZ1 and the other print kind SIZ1 by SIZ2: DNSU 5 with SIZ1 37
        // gives "5x37". Subtotal ('9') and grand total ('Z') rows fail both comparisons and keep a
        // NULL remark.
        if (tsrt == QLatin1String("C") && srt < QLatin1String("9")) {
            const QString size = srt == QLatin1String("1")
                                     ? row.at(16).toString() + QLatin1Char('x') + sizeText(row.at(17))
                                     : sizeText(row.at(17)) + QLatin1Char('x') + sizeText(row.at(18));
            row[kita] = QStringLiteral("게재일:") + row.at(15).toString() + QStringLiteral("  사이즈:") + size;
        } else if (srt < QLatin1String("9")) {
            row[kita] = QStringLiteral(" ");
        }
    }
    for (auto &row : d.rows)
        row = row.mid(0, 15);
    d.fields = fields.mid(0, 15);
    return d;
}

QString financeSql(const TStatementFilter &f, TBinds &b)
{
    b = baseBinds(f);
    const QString cond = conditions(f, b);
    // Digital is left out here because it has a data set of its own.
    const QString common = commonTable(f, false);
    // The totals alone when no finance medium takes part.
    const QString from = common.isEmpty() ? QStringLiteral("(SELECT CAST(NULL AS DOUBLE PRECISION) AS AMNT, CAST(NULL "
                                                           "AS DOUBLE PRECISION) AS AMVT, CAST(NULL AS DOUBLE PRECISION) "
                                                           "AS SUSU, CAST(NULL AS DOUBLE PRECISION) AS SUVT FROM "
                                                           "RDB$DATABASE WHERE 1 = 0) p")
                                          : QStringLiteral("P p");
    // Amounts are added first and rounded afterwards, so a subtotal can differ from the sum of the
    // figures shown: two lines of 0.4 each show 0, while their subtotal of 0.8 shows 1. The
    // constant 0 fills the YOUL column, since rates cannot be added up.
    const QString sums = QStringLiteral("%1, %2, %3, CAST(0 AS DOUBLE PRECISION), %4, %5, %6")
                             .arg(whole("SUM(p.AMNT)"), whole("SUM(p.AMVT)"),
                                  whole("SUM(COALESCE(p.AMNT, 0)) + SUM(COALESCE(p.AMVT, 0))"), whole("SUM(p.SUSU)"),
                                  whole("SUM(p.SUVT)"), whole("SUM(COALESCE(p.SUSU, 0)) + SUM(COALESCE(p.SUVT, 0))"));
    const QString nulls = QStringLiteral("CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(100)), "
                                         "CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(1)), CAST(NULL AS VARCHAR(10))");
    QString sql;
    if (!common.isEmpty()) {
        sql = QStringLiteral("WITH P AS (") + common + QStringLiteral(") ");
        // The last column repeats SRT only so that the rows can be sorted by it; financeRows does
        // not load it. SAUP takes just characters 8 to 12 of ad_saup.
        sql += QStringLiteral(
                   "SELECT p.TSRT, p.SRT, p.KUBN, p.CLCD, CAST(CASE WHEN p.TSRT = 'E' THEN p.OMENM ELSE e.mc_menm END "
                   "AS VARCHAR(100)), p.MSCD, CAST(m.ad_clnm AS VARCHAR(120)), CAST(SUBSTRING(m.ad_saup FROM 8 FOR 5) "
                   "AS VARCHAR(20)), %1, %2, %3, p.YOUL, %4, %5, %6, p.SJNM, CAST(t.pe_tmnm AS VARCHAR(100)), "
                   "CAST(s.pe_name AS VARCHAR(100)), p.INVO, p.EXEC, p.SRT AS KSRT FROM P p "
                   "LEFT JOIN client m ON m.ad_clcd = p.MSCD LEFT JOIN ME010T e ON e.mc_mecd = p.MECD "
                   "LEFT JOIN pe201t t ON t.pe_bncd = p.BNCD AND t.pe_tmcd = p.TMCD "
                   "LEFT JOIN pe101t s ON s.pe_sabn = p.SABN WHERE %7 ")
                   .arg(whole("p.AMNT"), whole("p.AMVT"), whole("COALESCE(p.AMNT, 0) + COALESCE(p.AMVT, 0)"),
                        whole("p.SUSU"), whole("p.SUVT"), whole("COALESCE(p.SUSU, 0) + COALESCE(p.SUVT, 0)"), cond);
        // A subtotal per medium, media company and line kind (TV and radio apart).
        sql += QStringLiteral("UNION ALL SELECT p.TSRT, CAST('9' AS VARCHAR(1)), MAX(p.KUBN), NULL, NULL, p.MSCD, "
                              "CAST(MAX(m.ad_clnm) || ' 소계' AS VARCHAR(120)), NULL, %1, %2 "
                              "FROM P p LEFT JOIN client m ON m.ad_clcd = p.MSCD WHERE %3 GROUP BY p.TSRT, p.MSCD, p.SRT ")
                   .arg(sums, nulls + QStringLiteral(", p.SRT"), cond);
        // The medium's own subtotal belongs to no media company. The code 'zzzzz' places it behind
        // the company codes, and 'Y' marks it apart from the '9' of the company subtotals.
        sql += QStringLiteral("UNION ALL SELECT p.TSRT, CAST('Y' AS VARCHAR(1)), NULL, NULL, NULL, "
                              "CAST('zzzzz' AS VARCHAR(10)), CAST('소계' AS VARCHAR(120)), NULL, %1, %2 FROM P p "
                              "WHERE %3 GROUP BY p.TSRT UNION ALL ")
                   .arg(sums, nulls + QStringLiteral(", NULL"), cond);
    }
    sql += QStringLiteral("SELECT CAST('Z' AS VARCHAR(1)), CAST('Z' AS VARCHAR(1)), CAST(NULL AS VARCHAR(20)), "
                          "CAST(NULL AS VARCHAR(10)), CAST(NULL AS VARCHAR(100)), CAST('zzzzz' AS VARCHAR(10)), "
                          "CAST('전 체 계' AS VARCHAR(120)), CAST(NULL AS VARCHAR(20)), %1, %2 FROM %3 WHERE %4")
               .arg(sums, nulls + QStringLiteral(", CAST(NULL AS VARCHAR(1))"), from,
                    common.isEmpty() ? QStringLiteral("1 = 1") : cond);
    // Medium, media company, line kind, then the extra kind column. For a company with both TV and
    // radio this gives the TV lines, the radio lines, the TV subtotal and the radio subtotal; the
    // last two both have SRT '9', and only column 21 separates them.
    sql += QStringLiteral(" ORDER BY 1, 6, 2, 21");
    if (common.isEmpty())
        b.clear();
    return sql;
}

TDataSet financeRows(const TStatementFilter &f)
{
    // Index 7 is digital and the last kind, so when it is the lowest one chosen no finance medium
    // is left. Returning here gives an empty data set instead of a lone total line of zeros.
    if (f.lowestKind() == 7)
        return {};
    TBinds b;
    const QString sql = financeSql(f, b);
    // Names the first 20 of the 21 columns; the last one served the sort only.
    return load(sql, b, {"TSRT", "SRT",  "KUBN", "CGCD", "MENM", "MSCD", "MSNM", "SAUP", "AMNT", "AMVT",
                         "HPMT", "YOUL", "SUSU", "SUVT", "HPSU", "SJNM", "TMNM", "AENM", "INVO", "EXEC"});
}

QString digitalSql(const TStatementFilter &f, TBinds &b)
{
    // Has its own list without :p_lastday, which this query never mentions.
    b = {{":p_yymm", f.yymm}, {":p_clcd", f.clcd}};
    const QString cond = conditions(f, b);
    // MSCD is dt_rpcd when that is filled and dt_mscd otherwise. The choice is made inside the
    // common table, so the company filter, the client join and the grouping all work on the chosen
    // code.
    const QString p =
        QStringLiteral("SELECT CAST(dt_cgcd AS VARCHAR(10)) AS CLCD, CAST(dt_brcd AS VARCHAR(10)) AS BRCD, "
                       "CAST(CASE WHEN dt_rpcd IS NULL OR dt_rpcd = '' THEN dt_mscd ELSE dt_rpcd END AS VARCHAR(10)) AS "
                       "MSCD, CAST(dt_mecd AS VARCHAR(10)) AS MECD, dt_amnt AS AMNT, dt_amvt AS AMVT, dt_wjmt AS MSMT, "
                       "dt_wjvt AS MSVT, dt_mkul AS MKUL, dt_mksu AS MKSU, dt_youl AS YOUL, dt_susu AS SUSU, dt_suvt AS "
                       "SUVT, CAST(dt_sjnm AS VARCHAR(100)) AS SJNM, dt_bncd AS BNCD, dt_tmcd AS TMCD, dt_sabn AS SABN, "
                       "CAST(dt_exec AS VARCHAR(10)) AS EXEC, CAST(dt_invo AS VARCHAR(1)) AS INVO, CAST(dt_seqn AS "
                       "VARCHAR(6)) AS SEQN, dt_rpdt AS RPDT FROM ME170T WHERE dt_yymm = :p_yymm AND dt_cgcd = :p_clcd");
    // Writes the 14 figure columns for a line (true) or for a subtotal or total (false), so both
    // keep the same order. In the summed form the rates MKUL and YOUL become 0. The NULL near the
    // end is TOTYUL, which digitalRows fills in after loading.
    auto sums = [](bool line) {
        auto v = [&](const char *col) {
            return line ? QStringLiteral("p.%1").arg(QLatin1String(col)) : QStringLiteral("SUM(p.%1)").arg(QLatin1String(col));
        };
        auto add = [&](const char *a, const char *c) {
            return line ? QStringLiteral("COALESCE(p.%1, 0) + COALESCE(p.%2, 0)").arg(QLatin1String(a), QLatin1String(c))
                        : QStringLiteral("SUM(COALESCE(p.%1, 0)) + SUM(COALESCE(p.%2, 0))").arg(QLatin1String(a), QLatin1String(c));
        };
        return QStringList{v("AMNT"), whole(v("AMVT")), whole(add("AMNT", "AMVT")), v("MSMT"), v("MSVT"),
                           whole(add("MSMT", "MSVT")), line ? v("MKUL") : QStringLiteral("CAST(0 AS DOUBLE PRECISION)"),
                           v("MKSU"), line ? v("YOUL") : QStringLiteral("CAST(0 AS DOUBLE PRECISION)"), v("SUSU"),
                           whole(v("SUVT")), whole(add("SUSU", "SUVT")), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"),
                           whole(add("MKSU", "SUSU"))}
            .join(QStringLiteral(", "));
    };
    const QString blanks = QStringLiteral("CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(100)), "
                                          "CAST(NULL AS VARCHAR(100)), CAST(NULL AS VARCHAR(10))");
    // MAX lets the company's name and number through a GROUP BY on its code alone. A code without
    // a client row gets a NULL name, because joining NULL with text gives NULL. RPDT is cut to
    // five characters from the sixth, so "2024-03-05" shows as "03-05". Sorting by 1, 5, 2 puts
    // each company's subtotal ('2') right behind its lines ('1') and the total ('9') last.
    const QString sql =
        QStringLiteral("WITH P AS (") + p + QStringLiteral(") ") +
        QStringLiteral("SELECT CAST('1' AS VARCHAR(1)), CAST('1' AS VARCHAR(1)), p.CLCD, CAST(e.mc_menm AS "
                       "VARCHAR(100)), p.MSCD, CAST(m.ad_clnm AS VARCHAR(120)), CAST(m.ad_saup AS VARCHAR(20)), %1, "
                       "p.SJNM, CAST(t.pe_tmnm AS VARCHAR(100)), CAST(s.pe_name AS VARCHAR(100)), "
                       "CAST(SUBSTRING(p.RPDT FROM 6 FOR 5) AS VARCHAR(10)) FROM P p "
                       "LEFT JOIN client m ON m.ad_clcd = p.MSCD LEFT JOIN ME010T e ON e.mc_mecd = p.MECD "
                       "LEFT JOIN pe201t t ON t.pe_bncd = p.BNCD AND t.pe_tmcd = p.TMCD "
                       "LEFT JOIN pe101t s ON s.pe_sabn = p.SABN WHERE %3 "
                       "UNION ALL SELECT CAST('1' AS VARCHAR(1)), CAST('2' AS VARCHAR(1)), NULL, NULL, p.MSCD, "
                       "CAST(MAX(m.ad_clnm) || ' 소계' AS VARCHAR(120)), CAST(MAX(m.ad_saup) AS VARCHAR(20)), %2, %4 "
                       "FROM P p LEFT JOIN client m ON m.ad_clcd = p.MSCD WHERE %3 GROUP BY p.MSCD "
                       "UNION ALL SELECT CAST('9' AS VARCHAR(1)), CAST('9' AS VARCHAR(1)), NULL, NULL, NULL, "
                       "CAST('전체계' AS VARCHAR(120)), NULL, %2, %4 FROM P p WHERE %3 ORDER BY 1, 5, 2")
            .arg(sums(true), sums(false), cond, blanks);
    return sql;
}

TDataSet digitalRows(const TStatementFilter &f)
{
    if (!f.takesPart(7))
        return {};
    TBinds b;
    const QString sql = digitalSql(f, b);
    const QStringList fields = {"TSRT", "SRT",  "CGCD", "MENM", "MSCD",   "MSNM",  "SAUP",   "AMNT",    "AMVT",
                                "HPMT", "MSMT", "MSVT", "HPMSMT", "MKUL", "MKSU",  "YOUL",   "SUSU",    "SUVT",
                                "HPSU", "TOTYUL", "TOTSUSU", "SJNM", "TMNM", "AENM", "RPDT"};
    TDataSet d = load(sql, b, fields);
    // The total rate from the exact decimal amounts, to the cent.
    const int rate = d.column("TOTYUL");
    // Subtotal and total rows get their rate from their own sums, not from an average of the line
    // rates. Lines of 100 earning 20 and 300 earning 30 have rates of 20 and 10, and their
    // subtotal is 50 of 400, so 12.5.
    for (auto &row : d.rows)
        row[rate] = totalRate(row.at(d.column("AMNT")).toDouble(), row.at(d.column("MKSU")).toDouble(),
                              row.at(d.column("SUSU")).toDouble());
    return d;
}

QVariant totalRate(double amnt, double mksu, double susu)
{
    // Tested first, so without an amount there is no rate whatever was earned. The result is a
    // null of type double, which isNull() tells apart from the real 0.0 returned below.
    if (amnt == 0)
        return QVariant(QMetaType::fromType<double>());
    const double earned = mksu + susu;
    if (earned == 0)
        return 0.0;
    // A percentage with two decimals: 20000 and 30000 earned on 300000 give 5000000 / 300000 =
    // 16.666..., returned as 16.67.
    return TMoney::roundCents(TMoney::divide(earned * 100, amnt));
}

} // namespace StatementData
