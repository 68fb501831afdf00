/*
 * Builds the SQL of the keyword status query from small part descriptions and turns the results
 * into tables, grid layouts and nine strip totals. definition() says which table, expressions and
 * conditions make up a section. A TBuilder renders each part as a SELECT and gathers its
 * parameters, and sectionSql() joins the detail SELECTs with a total row and the name lookups.
 * rows() runs that statement, layout() describes columns under the same aliases, and totals()
 * reads the last row of each table, so it relies on the total row sorting last. excelSql() uses
 * the same builder to put all sections into one export statement.
 */
#include "online/keyword/KeywordStatus.h"

#include <QMap>

namespace KeywordStatus {

namespace {

// Fixes the column order of each UNION ALL branch: select() and the total row both walk this list,
// then kNum, so the branches match by position. An alias in a part's expressions that is in
// neither list is dropped silently, so a new column has to be entered here as well as in the part.
const QStringList kText{"SRT",  "YY",   "MM",   "ILNO", "KUBN", "CLCD", "BRCD", "MECD", "SBCD", "MSCD", "GJCD",
                        "AESB", "AEBN", "AETM", "DHCD", "SEQN", "WJST", "CGCD", "WJCD", "NEYG", "DAT1", "INDT"};
const QStringList kNum{"DHUL", "AMT1", "AMT2"};
// Only handed to LevelReport::run by rows(); the order of the SQL columns comes from kNum, not
// from here.
const QStringList kMoney{"AMT1", "AMT2", "DHUL"};

using TExprs = QMap<QString, QString>;

// One SELECT over one table. The definitions fill it by position, so the order of these fields has
// to stay as it is.
struct TPart {
    QString table;   // "me610t", "me620t", "me638t"
    QString srt;     // "1", "2"
    // Aliases left out here are filled by select() with a blank or a NULL.
    TExprs expr;     // alias -> expression over the table's columns
    QStringList where;
    char kind = 0;   // 'K' billing kind, 'S' settlement kind, 0 none
};

// Renders parts to SQL and numbers their parameters. One builder has to serve a whole statement:
// the counter runs on across its SELECTs, so no two share a parameter name.
class TBuilder
{
public:
    TBuilder(const TFilter &f) : m_f(f) {}

    // Stores the value and returns the name to put into the SQL, the first being ":p_v1". A second
    // call with the same value yields a new name.
    QString param(const QVariant &v)
    {
        const QString name = QStringLiteral(":p_v%1").arg(++m_n);
        binds.push_back({name, v});
        return name;
    }

    // The filters of a part: period, and each box that is filled.
    QStringList filters(const TPart &p)
    {
        // The period is a text comparison, which works because "yyyymm" sorts by date: "202312"
        // comes before "202401". C++ may evaluate the two param() calls in either order, so the
        // start month can be :p_v1 or :p_v2, but each name still lands in its own place.
        QStringList w{QStringLiteral("in_yymm BETWEEN %1 AND %2").arg(param(m_f.from), param(m_f.to))};
        auto add = [&](const QString &column, const QString &value) {
            // An empty box adds neither a condition nor a parameter, so it means no restriction
            // rather than a search for blank.
            if (!value.isEmpty())
                w << column + QStringLiteral(" = ") + param(value);
        };
        // The advertiser box is matched against in_cgcd here and the mscd box against in_wjcd; the
        // brand, media, account and kind boxes do not narrow expenses.
        if (p.table == QLatin1String("me638t")) {
            // Expenses know the billing party and the payee only.
            add(QStringLiteral("in_cgcd"), m_f.clcd);
            if (!m_f.clcdMode)
                add(QStringLiteral("in_wjcd"), m_f.mscd);
            return w;
        }
        add(QStringLiteral("in_clcd"), m_f.clcd);
        // In clcdMode the other boxes are ignored even when filled, leaving the period and the
        // advertiser.
        if (!m_f.clcdMode) {
            add(QStringLiteral("in_brcd"), m_f.brcd);
            add(QStringLiteral("in_mecd"), m_f.mecd);
            add(QStringLiteral("in_mscd"), m_f.mscd);
            add(QStringLiteral("in_gjcd"), m_f.gjcd);
            // Billing and settlement kinds come from different boxes but are stored in the same
            // column, so the part's kind decides which box applies. A part of kind 0 is not
            // filtered by either.
            if (p.kind == 'K')
                add(QStringLiteral("in_kubn"), m_f.kubn);
            if (p.kind == 'S')
                add(QStringLiteral("in_kubn"), m_f.kubn2);
        }
        return w;
    }

    // Walks the given alias lists rather than the part's own expressions, so parts of different
    // tables come out with the same columns. The WHERE clause is never empty, because filters()
    // always contributes the period, even for a part without conditions of its own.
    QString select(const TPart &p, const QStringList &text, const QStringList &num)
    {
        QStringList items;
        // A missing text column becomes one typed space, and a missing number below a typed NULL,
        // so that the union gets a usable type in each branch and SUM skips the gap.
        for (const QString &c : text)
            items << p.expr.value(c, QStringLiteral("CAST(' ' AS VARCHAR(10))")) + QStringLiteral(" AS ") + c;
        for (const QString &c : num)
            items << p.expr.value(c, QStringLiteral("CAST(NULL AS DOUBLE PRECISION)")) + QStringLiteral(" AS ") + c;
        QStringList w = filters(p);
        w << p.where;
        return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + p.table +
               QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
    }

    // Grows with each select(), so it has to be copied out after the last one.
    TBinds binds;

private:
    // A reference, not a copy: the filter has to outlive the builder.
    const TFilter &m_f;
    int m_n = 0;
};

// For fixed texts of this code only, since a quote inside s is not doubled; what the user enters
// goes through param(). The cast to VARCHAR keeps short codes free of padding, which matters where
// totals() compares SRT with "9".
QString lit(const QString &s) { return QStringLiteral("CAST('%1' AS VARCHAR(20))").arg(s); }

// Year, month, number and kind of every keyword row, and its detail keys.
TExprs keyed(const char *srt, std::initializer_list<std::pair<const char *, QString>> more)
{
    // A month "202403" is split into YY "2024" and MM "03".
    TExprs e{{"SRT", lit(QString::fromLatin1(srt))},
             {"YY", "SUBSTRING(in_yymm FROM 1 FOR 4)"},
             {"MM", "SUBSTRING(in_yymm FROM 5 FOR 2)"},
             {"ILNO", "in_ilno"},
             {"KUBN", "in_kubn"},
             {"CLCD", "in_clcd"},
             {"BRCD", "in_brcd"}};
    // Inserted after the defaults, so an entry in more replaces a default of the same alias.
    for (const auto &[k, v] : more)
        e.insert(QString::fromLatin1(k), v);
    return e;
}

// Extends keyed() with the media, account, staff and date columns of me620t. Later entries win
// here too, so a section can replace DAT1, for instance, by passing its own.
TExprs settlementKeys(const char *srt, std::initializer_list<std::pair<const char *, QString>> more)
{
    TExprs e = keyed(srt, {{"MECD", "in_mecd"}, {"SBCD", "in_sbcd"}, {"MSCD", "in_mscd"}, {"GJCD", "in_gjcd"}, {"AESB", "in_aesb"},
                           {"AEBN", "in_aebn"}, {"AETM", "in_aetm"}, {"DAT1", "in_wjdt"}, {"INDT", "in_indt"}});
    for (const auto &[k, v] : more)
        e.insert(QString::fromLatin1(k), v);
    return e;
}

// What sectionSql() needs to know about a section. definition() fills it by position as well.
struct TDef {
    QList<TPart> parts;
    QString label;
    TExprs totalExtra;   // fixed values of the total row
    QStringList order;   // after SRT
    QString kindOfName;  // me501t kind of the kind name
};

// The conditions of the form "amount <> 0" drop rows with a NULL amount as well as zero ones,
// since a comparison with NULL is not true. Where AMT2 adds the VAT, an amount of 100000 with VAT
// 10000 gives AMT1 100000 and AMT2 110000.
TDef definition(TSection s)
{
    const QString cg = QStringLiteral("[합  계]"), js = QStringLiteral("[합   계 ]");
    switch (s) {
    case TSection::Billing:
        // Billing joins two sources: me610t rows with a billing amount, and me620t rows whose
        // in_cgst is '2', marked by a prefix in the text. SRT "1" and "2" keep the sources apart
        // and list the first before the second.
        return {{{"me610t", "1", keyed("1", {{"NEYG", "in_desc"}, {"AMT1", "in_cgmt"}, {"AMT2", "in_cgmt + in_cgvt"}, {"DAT1", "in_cgdt"}}),
                  {"in_cgmt <> 0"}, 'K'},
                 {"me620t", "2",
                  keyed("2", {{"NEYG", "'[정산청구] ' || in_desc"}, {"AMT1", "in_wjmt"}, {"AMT2", "in_wjmt + in_wjvt"}, {"DAT1", "in_cgdt"}}),
                  {"in_cgst = '2'"}, 'K'}},
                cg, {}, {"YY", "MM", "CLCD", "BRCD", "ILNO"}, "2"};
    case TSection::Deposits:
        // Unlike in Billing, me610t rows are chosen by in_cgst here, so one with a zero amount is
        // still listed. The me620t condition is the same in both sections, and only the text
        // prefix differs.
        return {{{"me610t", "1", keyed("1", {{"NEYG", "in_desc"}, {"AMT1", "in_cgmt"}, {"AMT2", "in_cgmt + in_cgvt"}, {"DAT1", "in_cgdt"}}),
                  {"in_cgst = '2'"}, 'K'},
                 {"me620t", "2",
                  keyed("2", {{"NEYG", "'[정산입금] ' || in_desc"}, {"AMT1", "in_wjmt"}, {"AMT2", "in_wjmt + in_wjvt"}, {"DAT1", "in_cgdt"}}),
                  {"in_cgst = '2'"}, 'K'}},
                cg, {}, {"YY", "MM", "CLCD", "BRCD", "ILNO"}, "2"};
    case TSection::Charges:
        // Charges show no VAT: AMT1 and AMT2 are the same column, so both totals agree.
        return {{{"me610t", "1",
                  keyed("1", {{"MSCD", "in_mscd"}, {"GJCD", "in_gjcd"}, {"NEYG", "in_desc"}, {"AMT1", "in_wjmt"}, {"AMT2", "in_wjmt"},
                              {"DAT1", "in_wjdt"}}),
                  {"in_wjmt <> 0"}, 'K'}},
                cg, {{"ILNO", lit("xxx")}}, {"YY", "MM", "ILNO"}, "2"};
    case TSection::Settlements:
        return {{{"me620t", "1", settlementKeys("1", {{"NEYG", "in_desc"}, {"AMT1", "in_wjmt"}, {"AMT2", "in_wjmt + in_wjvt"}}),
                  {"in_wjmt <> 0"}, 'S'}},
                js, {}, {"YY", "MM", "ILNO"}, "3"};
    case TSection::Commissions:
        return {{{"me620t", "1",
                  settlementKeys("1", {{"NEYG", "in_desc"}, {"AMT1", "in_sumt"}, {"AMT2", "in_sumt + in_suvt"}, {"WJST", "in_wjst"},
                                       {"SEQN", "in_seqn"}}),
                  {"in_sumt <> 0"}, 'S'}},
                js, {}, {"YY", "MM", "CLCD", "ILNO"}, "3"};
    case TSection::ReAgency:
        // DHUL is a rate and is not summed; this section's total row shows 0 for it, while the
        // others leave it NULL.
        return {{{"me620t", "1",
                  settlementKeys("1", {{"NEYG", "in_desc"}, {"AMT1", "in_dhmt"}, {"AMT2", "in_dhmt + in_dhvt"}, {"WJST", "in_wjst"},
                                       {"SEQN", "in_seqn"}, {"DHCD", "in_dhcd"}, {"DHUL", "in_dhul"}}),
                  {"in_dhmt <> 0"}, 'S'}},
                js, {{"DHUL", "CAST(0 AS DOUBLE PRECISION)"}}, {"YY", "MM", "CLCD", "ILNO"}, "3"};
    case TSection::Expenses:
        // Written out instead of using keyed(), because the kind and brand are left blank and the
        // client code comes from in_cgcd. CLCD and CGCD are the same column, so both name lookups
        // find the same client. AMT2 is read as stored, not computed.
        return {{{"me638t", "1",
                  TExprs{{"SRT", lit("1")}, {"YY", "SUBSTRING(in_yymm FROM 1 FOR 4)"}, {"MM", "SUBSTRING(in_yymm FROM 5 FOR 2)"},
                         {"ILNO", "in_ilno"}, {"CLCD", "in_cgcd"}, {"CGCD", "in_cgcd"}, {"WJCD", "in_wjcd"}, {"NEYG", "in_desc"},
                         {"AMT1", "in_amnt"}, {"AMT2", "in_hamt"}, {"DAT1", "in_date"}},
                  {}, 0}},
                cg, {{"ILNO", lit("xxx")}}, {"YY", "MM", "ILNO"}, "2"};
    }
    return {};
}

// The detail parts, then the total row over the same rows (an amount missing on one side
// leaves the other side's sum standing).
QString sectionSql(TSection s, const TFilter &f, TBinds *binds)
{
    const TDef d = definition(s);
    TBuilder b(f);
    QStringList parts;
    for (const TPart &p : d.parts)
        parts << b.select(p, kText, kNum);
    // The total row has to list its columns in the order select() uses: the texts first, then the
    // numbers.
    QStringList totalItems;
    for (const QString &c : kText) {
        // "9" sorts after the detail codes "1" and "2", which puts the total at the end. An entry
        // in totalExtra takes precedence over these defaults.
        QString e = c == QLatin1String("SRT") ? lit("9") : c == QLatin1String("NEYG") ? lit(d.label) : QStringLiteral("CAST(' ' AS VARCHAR(10))");
        totalItems << d.totalExtra.value(c, e) + QStringLiteral(" AS ") + c;
    }
    for (const QString &c : kNum)
        totalItems << d.totalExtra.value(c, c == QLatin1String("DHUL") ? QStringLiteral("CAST(NULL AS DOUBLE PRECISION)")
                                                                        : QStringLiteral("SUM(t.%1)").arg(c)) +
                          QStringLiteral(" AS ") + c;
    // The total reads the detail parts once more, with their own parameters.
    QStringList again;
    // Rendering the parts again gives them fresh parameter names. With only the period and an
    // advertiser set, a Billing part takes three, so two parts rendered twice need twelve, :p_v1
    // to :p_v12.
    for (const TPart &p : d.parts)
        again << b.select(p, kText, kNum);
    // A SUM without GROUP BY returns one row even when nothing matches, so the total row is always
    // there, with NULL amounts for an empty section.
    parts << QStringLiteral("SELECT ") + totalItems.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                 again.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t");
    *binds = b.binds;
    // SRT has to lead the order, or the total would be sorted in among the detail rows by its
    // blank year.
    QStringList order{QStringLiteral("u.SRT")};
    for (const QString &o : d.order)
        order << QStringLiteral("u.") + o;
    // The names are joined outside the union, after the sums are formed, so a lookup cannot alter
    // a total. Outer joins keep rows whose code has no match, among them the total row with its
    // blank codes. The arg() call belongs to the join text alone, so a percent sign in the parts
    // is not touched.
    return QStringLiteral("SELECT u.*, k.in_cdnm AS KUNM, c.ad_clnm AS CLNM, br.br_brnm AS BRNM, ") +
           QStringLiteral("me.mc_menm AS MENM, ") +
           QStringLiteral("sb.in_sbnm AS SBNM, ms.ad_clnm AS MSNM, gj.in_clnm AS GJNM, pe.pe_name AS AENM, tm.pe_tmnm AS TMNM, "
                          "dh.ad_clnm AS DHNM, cg.ad_clnm AS CGNM, wj.ad_clnm AS WJNM, "
                          "CAST(CASE u.WJST WHEN '1' THEN '요청' WHEN '2' THEN '완료' ELSE '' END AS VARCHAR(10)) AS BAL FROM (") +
           parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") u LEFT OUTER JOIN me501t k ON k.in_kubn = '%1' AND k.in_code = u.KUBN "
                          "LEFT OUTER JOIN client c ON c.ad_clcd = u.CLCD "
                          "LEFT OUTER JOIN brand br ON br.br_clcd = u.CLCD AND br.br_brcd = u.BRCD "
                          "LEFT OUTER JOIN me010t me ON me.mc_mecd = u.MECD "
                          "LEFT OUTER JOIN me503t sb ON sb.in_mecd = u.MECD AND sb.in_sbcd = u.SBCD "
                          "LEFT OUTER JOIN client ms ON ms.ad_clcd = u.MSCD "
                          "LEFT OUTER JOIN me502t gj ON gj.in_mscd = u.MSCD AND gj.in_gjcd = u.GJCD "
                          "LEFT OUTER JOIN pe101t pe ON pe.pe_sabn = u.AESB "
                          "LEFT OUTER JOIN pe201t tm ON tm.pe_bncd = u.AEBN AND tm.pe_tmcd = u.AETM "
                          "LEFT OUTER JOIN client dh ON dh.ad_clcd = u.DHCD "
                          "LEFT OUTER JOIN client cg ON cg.ad_clcd = u.CGCD "
                          "LEFT OUTER JOIN client wj ON wj.ad_clcd = u.WJCD ORDER BY ")
               .arg(d.kindOfName) +
           order.join(QStringLiteral(", "));
}

// Captions are read as UTF-8 because they are Korean; aliases are plain ASCII and must match those
// of the SQL.
LevelReport::TOutput out(const char *alias, const char *name, int width = 80, bool money = false)
{
    LevelReport::TOutput o;
    o.alias = QString::fromLatin1(alias);
    o.name = QString::fromUtf8(name);
    o.width = width;
    o.money = money;
    return o;
}

} // namespace

// This order is a contract: caption() and totals() find their entries by a section's position
// here, so the caption list and the tables passed to totals() have to follow it.
const QList<TSection> &sections()
{
    static const QList<TSection> all{TSection::Billing,     TSection::Deposits, TSection::Charges, TSection::Settlements,
                                     TSection::Commissions, TSection::ReAgency, TSection::Expenses};
    return all;
}

QString caption(TSection s)
{
    static const QStringList c{"청구", "입금", "충전", "정산", "수수료", "대행료", "비용"};
    return c.at(sections().indexOf(s));
}

LevelReport::TTable rows(TSection s, const TFilter &f)
{
    TBinds b;
    const QString sql = sectionSql(s, f, &b);
    return LevelReport::run(sql, b, kMoney);
}

// The aliases have to match what sectionSql() selects. The level column is SRT, and "9" is the
// code of the total row.
LevelReport::TLayout layout(TSection s)
{
    LevelReport::TLayout l;
    l.levelAlias = QStringLiteral("SRT");
    l.colourCodes = QStringList{QStringLiteral("9")};
    l.detailCode = QStringLiteral("1");
    const QList<LevelReport::TOutput> head{out("YY", "년", 45), out("MM", "월", 35), out("ILNO", "ILNO", 40), out("KUNM", "구분", 70)};
    const char *a1 = "", *a2 = "", *date = "";
    switch (s) {
    case TSection::Billing: a1 = "청구금액"; a2 = "청구합계"; date = "청구일"; break;
    // The date caption is the billing date because DAT1 is read from in_cgdt for deposits too.
    case TSection::Deposits: a1 = "입금금액"; a2 = "입금합계"; date = "청구일"; break;
    case TSection::Charges: a1 = "충전금액"; a2 = "충전합계"; date = "충전일"; break;
    case TSection::Settlements: a1 = "정산금액"; a2 = "정산합계"; date = "정산일"; break;
    case TSection::Commissions: a1 = "수수료"; a2 = "수수료합계"; date = "정산일"; break;
    case TSection::ReAgency: a1 = "대행료"; a2 = "대행료합계"; date = "정산일"; break;
    case TSection::Expenses: a1 = "지급금액"; a2 = "지급합계"; date = "처리일"; break;
    }
    const LevelReport::TOutput amt1 = out("AMT1", a1, 90, true), amt2 = out("AMT2", a2, 90, true), dat = out("DAT1", date, 80);
    l.columns = head;
    switch (s) {
    case TSection::Billing:
    case TSection::Deposits:
        l.columns << out("CLNM", "광고주명", 120) << out("BRNM", "브랜드명", 100) << out("NEYG", "내용", 200) << amt1 << amt2 << dat;
        break;
    case TSection::Charges:
        l.columns << out("MSNM", "지급처명", 120) << out("GJNM", "계정명", 100) << out("NEYG", "내용", 200) << amt1 << amt2 << dat;
        break;
    case TSection::Settlements:
    case TSection::Commissions:
    case TSection::ReAgency:
        l.columns << out("CLNM", "광고주명", 120) << out("BRNM", "브랜드명", 100) << out("NEYG", "내용", 200) << amt1 << amt2 << dat
                  << out("MENM", "매체명", 100) << out("SBNM", "매체상세", 100) << out("MSNM", "정산처명", 120) << out("GJNM", "계정명", 100);
        if (s == TSection::ReAgency)
            l.columns << out("DHNM", "대행처명", 100);
        l.columns << out("AENM", "담당", 60) << out("TMNM", "팀명", 90) << out("INDT", "입력일", 80);
        // The issue state is shown only for commissions and re-agency fees, the two sections that
        // fill WJST.
        if (s != TSection::Settlements)
            l.columns << out("BAL", "발행", 40);
        break;
    case TSection::Expenses:
        l.columns << out("CLNM", "광고주명", 120) << out("CGNM", "청구처명", 120) << out("NEYG", "내용", 200) << amt1 << amt2 << dat
                  << out("WJNM", "지급처명", 120);
        break;
    }
    // The codes behind the names travel along as columns of width 0, captioned with their own
    // alias.
    for (const char *h : {"SRT", "KUBN", "CLCD", "BRCD", "MECD", "SBCD", "MSCD", "GJCD", "AESB", "AETM", "AEBN", "SEQN", "DHCD", "DHUL",
                          "CGCD", "WJCD"})
        l.columns << out(h, h, 0);
    return l;
}

double chargeSum(const TFilter &f)
{
    TFilter g = f;
    g.kubn.clear(); // the billing kind does not filter the charges of the strip
    // The builder refers to g, so the copy has to be changed before select() and stay alive until
    // then.
    TBuilder b(g);
    const TPart p{"me610t", "1", {{"AMT1", "in_wjmt"}}, {"in_wjmt <> 0"}, 0};
    const QString sql = QStringLiteral("SELECT SUM(AMT1) FROM (") + b.select(p, {}, {"AMT1"}) + QStringLiteral(") t");
    return Db::scalar(sql, b.binds).toDouble();
}

// The list must hold the tables in the order of sections(). For example, billing 1100000 less
// charges 800000 gives nasu 300000; charges 800000 less settlements 700000 gives jnmt 100000;
// commissions 70000 less re-agency fees 20000 gives snsu 50000.
TTotals totals(const QList<LevelReport::TTable> &s, double charges)
{
    auto last = [&](TSection sec, const char *alias) {
        const LevelReport::TTable &t = s.at(sections().indexOf(sec));
        const int r = t.rowCount() - 1;
        // The last row counts only if it carries the total code; an empty table or another last
        // row yields 0, and so does a NULL sum.
        return r >= 0 && t.value(r, "SRT").toString() == QLatin1String("9") ? t.value(r, QString::fromLatin1(alias)).toDouble() : 0.0;
    };
    TTotals t;
    // Billing is taken from AMT2, the sum with VAT; the other section figures are taken from AMT1.
    t.cgmt = last(TSection::Billing, "AMT2");
    // jgmt ignores the billing kind while ccgt below follows it, so the two charge figures can
    // differ when that box is filled.
    t.jgmt = charges;
    t.nasu = t.cgmt - t.jgmt;
    t.ccgt = last(TSection::Charges, "AMT1");
    t.jsmt = last(TSection::Settlements, "AMT1");
    t.jnmt = t.ccgt - t.jsmt;
    t.susu = last(TSection::Commissions, "AMT1");
    t.dhmt = last(TSection::ReAgency, "AMT1");
    t.snsu = t.susu - t.dhmt;
    return t;
}

LevelReport::TTable advertisers(const QString &from, const QString &to, const QString &namePart)
{
    // UNION without ALL merges an advertiser found in both tables into one code. Amounts are not
    // looked at, so a row of zero counts too, while an advertiser with nothing but expenses is not
    // listed.
    QString sql = QStringLiteral("SELECT DISTINCT a.clcd AS CLCD, c.ad_clnm AS CLNM FROM ("
                                 "SELECT in_clcd AS clcd FROM me610t WHERE in_yymm BETWEEN :p_from1 AND :p_to1 "
                                 "UNION SELECT in_clcd FROM me620t WHERE in_yymm BETWEEN :p_from2 AND :p_to2) a "
                                 "LEFT OUTER JOIN client c ON c.ad_clcd = a.clcd");
    TBinds b{{":p_from1", from}, {":p_to1", to}, {":p_from2", from}, {":p_to2", to}};
    if (!namePart.isEmpty()) {
        // CONTAINING finds the text anywhere in the name, regardless of case. Codes without a
        // client row have a NULL name and drop out once a name part is given; without one, the
        // outer join keeps them.
        sql += QStringLiteral(" WHERE c.ad_clnm CONTAINING :p_ad_clnm");
        b.push_back({QStringLiteral(":p_ad_clnm"), namePart});
    }
    return LevelReport::run(sql + QStringLiteral(" ORDER BY 1"), b, {});
}

// One builder serves all seven sections, so the parameter names stay unique across the whole
// union. With only the period set there are nine detail SELECTs and seven more inside the totals,
// each with two parameters: 32 binds in all.
QString excelSql(const TFilter &f, TBinds *binds)
{
    TBuilder b(f);
    const QStringList text{"SOR", "STA", "SRT", "YY", "MM", "ILNO", "KUBN", "CLCD", "BRCD", "MECD", "SBCD", "NEYG", "DAT1"};
    const QStringList num{"AMNT", "VTOT"};
    struct TSec {
        const char *sor, *sta;
        QList<TPart> parts;
        QString label;     // empty: no total row
        QString ilno;      // the total row's number
        bool missingAsZero;
    };
    // Adds the columns common to all parts and overwrites any the caller passed under those
    // aliases. KUBN is the exception: it is set only if absent, which lets the expenses pass a
    // blank.
    auto part = [](const char *table, const char *sor, const char *sta, const char *srt, TExprs e, QStringList where, char kind) {
        e.insert("SOR", lit(QString::fromLatin1(sor)));
        e.insert("STA", lit(QString::fromUtf8(sta)));
        e.insert("SRT", lit(QString::fromLatin1(srt)));
        e.insert("YY", "SUBSTRING(in_yymm FROM 1 FOR 4)");
        e.insert("MM", "SUBSTRING(in_yymm FROM 5 FOR 2)");
        e.insert("ILNO", "in_ilno");
        if (!e.contains("KUBN"))
            e.insert("KUBN", "in_kubn");
        return TPart{QString::fromLatin1(table), QString::fromLatin1(srt), e, where, kind};
    };
    // The columns shared by the three me620t sections D, E and F; e is a copy, so the finished map
    // has to be returned.
    auto media = [](TExprs e) {
        e.insert("BRCD", "in_brcd");
        e.insert("MECD", "in_mecd");
        e.insert("SBCD", "in_sbcd");
        e.insert("CLCD", "in_clcd");
        e.insert("DAT1", "in_wjdt");
        return e;
    };
    // The export differs from the screen sections in places. Deposits leave out zero amounts here,
    // and the CLCD of a charge is its in_mscd, so the client name shown is that party's, although
    // the advertiser filter still tests in_clcd.
    const QList<TSec> secs{
        {"A", "청구",
         {part("me610t", "A", "청구", "1", {{"CLCD", "in_clcd"}, {"BRCD", "in_brcd"}, {"NEYG", "in_desc"}, {"AMNT", "in_cgmt"},
                                          {"VTOT", "in_cgmt + in_cgvt"}, {"DAT1", "in_cgdt"}}, {"in_cgmt <> 0"}, 'K'),
          part("me620t", "A", "청구", "2", {{"CLCD", "in_clcd"}, {"BRCD", "in_brcd"}, {"NEYG", "in_desc"}, {"AMNT", "in_wjmt"},
                                          {"VTOT", "in_wjmt + in_wjvt"}, {"DAT1", "in_cgdt"}}, {"in_cgst = '2'"}, 'K')},
         "[합  계]", " ", false},
        // Deposits are exported without a total row, their VAT sum equal to the amount.
        {"B", "입금",
         {part("me610t", "B", "입금", "1", {{"CLCD", "in_clcd"}, {"NEYG", "in_desc"}, {"AMNT", "in_cgmt"}, {"VTOT", "in_cgmt"},
                                          {"DAT1", "in_cgdt"}}, {"in_cgst = '2'", "in_cgmt <> 0"}, 'K'),
          part("me620t", "B", "입금", "2", {{"CLCD", "in_clcd"}, {"NEYG", "in_desc"}, {"AMNT", "in_wjmt"}, {"VTOT", "in_wjmt"},
                                          {"DAT1", "in_cgdt"}}, {"in_cgst = '2'", "in_wjmt <> 0"}, 'K')},
         "", "", false},
        // The charges' VAT column is not written by the entry screens: a missing VAT counts 0.
        {"C", "충전",
         {part("me610t", "C", "충전", "1", {{"CLCD", "in_mscd"}, {"NEYG", "in_desc"}, {"AMNT", "in_wjmt"},
                                          {"VTOT", "in_wjmt + COALESCE(in_wjvt, 0)"}, {"DAT1", "in_wjdt"}}, {"in_wjmt <> 0"}, 'K')},
         "[합  계]", "xxx", true},
        {"D", "정산", {part("me620t", "D", "정산", "1", media({{"NEYG", "in_desc"}, {"AMNT", "in_wjmt"}, {"VTOT", "in_wjvt"}}), {"in_wjmt <> 0"}, 'S')},
         "[합   계] ", " ", false},
        {"E", "수수료",
         {part("me620t", "E", "수수료", "1", media({{"NEYG", "in_desc"}, {"AMNT", "in_sumt"}, {"VTOT", "in_sumt + in_suvt"}}),
               {"in_sumt <> 0"}, 'S')},
         "[합   계 ]", " ", false},
        {"F", "대행료",
         {part("me620t", "F", "대행료", "1", media({{"NEYG", "in_desc"}, {"AMNT", "in_dhmt"}, {"VTOT", "in_dhmt + in_dhvt"}}),
               {"in_dhmt <> 0"}, 'S')},
         "[합   계 ]", " ", false},
        {"G", "비용",
         {part("me638t", "G", "비용", "1", {{"KUBN", "CAST(' ' AS VARCHAR(10))"}, {"CLCD", "in_cgcd"}, {"NEYG", "in_desc"},
                                          {"AMNT", "in_amnt"}, {"VTOT", "in_hamt"}, {"DAT1", "in_date"}}, {}, 0)},
         "[합  계]", "xxx", false},
    };
    QStringList parts;
    for (const TSec &s : secs) {
        for (const TPart &p : s.parts)
            parts << b.select(p, text, num);
        // Sections without a label, here the deposits, end after their detail rows.
        if (s.label.isEmpty())
            continue;
        QStringList items;
        for (const QString &c : text) {
            // Year, month and the codes stay blank in a total row; only the section marks, the
            // level, the label and the number are set.
            QString e = QStringLiteral("CAST(' ' AS VARCHAR(10))");
            if (c == QLatin1String("SOR"))
                e = lit(QString::fromLatin1(s.sor));
            else if (c == QLatin1String("STA"))
                e = lit(QString::fromUtf8(s.sta));
            else if (c == QLatin1String("SRT"))
                e = lit("9");
            else if (c == QLatin1String("NEYG"))
                e = lit(s.label);
            else if (c == QLatin1String("ILNO"))
                e = lit(s.ilno);
            items << e + QStringLiteral(" AS ") + c;
        }
        // With missingAsZero a section without rows exports 0 as its total; in the others the
        // amounts stay NULL.
        for (const QString &c : num)
            items << (s.missingAsZero ? QStringLiteral("COALESCE(SUM(t.%1), 0)") : QStringLiteral("SUM(t.%1)")).arg(c) +
                         QStringLiteral(" AS ") + c;
        QStringList again;
        // As in sectionSql(), the parts are rendered anew so that the total has parameters of its
        // own.
        for (const TPart &p : s.parts)
            again << b.select(p, text, num);
        parts << QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
                     again.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") t");
    }
    *binds = b.binds;
    // The letters A to G in SOR keep the sections in sequence, and SRT puts each total after its
    // details. The field order has to match excelCaptions().
    return QStringLiteral("SELECT u.SOR, u.STA, u.SRT, u.YY, u.MM, u.ILNO, u.KUBN, k.in_cdnm AS KUNM, u.CLCD, c.ad_clnm AS CLNM, "
                          "u.BRCD, br.br_brnm AS BRNM, u.MECD, me.mc_menm AS MENM, u.SBCD, sb.in_sbnm AS SBNM, u.NEYG, "
                          "u.AMNT, u.VTOT, u.DAT1 FROM (") +
           parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") u LEFT OUTER JOIN me501t k ON k.in_kubn = '3' AND k.in_code = u.KUBN "
                          "LEFT OUTER JOIN client c ON c.ad_clcd = u.CLCD "
                          "LEFT OUTER JOIN brand br ON br.br_clcd = u.CLCD AND br.br_brcd = u.BRCD "
                          "LEFT OUTER JOIN me010t me ON me.mc_mecd = u.MECD "
                          "LEFT OUTER JOIN me503t sb ON sb.in_mecd = u.MECD AND sb.in_sbcd = u.SBCD "
                          "ORDER BY u.SOR, u.SRT, u.YY, u.MM, u.ILNO");
}

// Matched to the fields of excelSql() by position, twenty on each side, so a column added or moved
// there needs the same change here.
QStringList excelCaptions()
{
    return {"SOR", "STA", "SRT", "년", "월", "ILNO", "KUBN", "구분", "CLCD", "거래처명", "BRCD", "브랜드명", "MECD", "매체명",
            "SBCD", "매체상세", "내용", "금액", "부가세합계", "처리일"};
}

} // namespace KeywordStatus
