/*
 * Builds five keyword advertising reports from the billing and charge rows and the settlement rows
 * of a period of months. A table of member descriptions, made once, holds for each report its grid
 * layout, its printed columns and its key. A query is then put together from a member and the
 * user's filter: the source rows, the subtotal levels, the sort order, the conditions and one
 * output for each layout column. The table shown on the grid comes from running that query, and
 * the printed list takes its design from the same member, so layout, levels and printed columns
 * have to change together.
 */
#include "online/reports/KeywordReport.h"

#include "online/reports/BannerRows.h"

#include <stdexcept>

namespace KeywordReport {

using BannerReport::TFilter;
using BannerReport::TMember;
using LevelReport::TColumn;
using LevelReport::column;
using LevelReport::sum;
using LevelReport::sumOf;
using LevelReport::TItem;
using LevelReport::TLevel;
using LevelReport::TOutput;

namespace {

// Aliases listed here are flagged as money in the layouts and rounded to whole won in the query. A
// new amount column has to be added here as well, or it is neither.
const QStringList kMoney{"CGMT", "CGTT", "CHMT", "WJMT", "WJTT", "SUSU", "DHMT", "NASU"};

// The cast gives each constant the same text type whatever its length. The text goes between the
// quotes as it stands, so it must be a constant without an apostrophe.
QString lit(const char *s) { return QStringLiteral("CAST('%1' AS VARCHAR(20))").arg(QString::fromUtf8(s)); }

// The rows of the view keyword_permt2 in the period, with the columns the reports read: the
// billing and charge rows (ME610T) and the settlement rows (ME620T), each branch as the view
// gives it. The period is compared with each table's own month (the view's year and month are
// that month cut in two), so the engine neither builds the view's other columns nor puts every
// row's month together again to compare it.
QString source(const TFilter &f, TBinds *binds)
{
    // Both branches give 21 columns in the same order, and the union takes its names from the
    // first, so a column must be added to both at the same place. The tables use in_wjmt
    // differently: in me610t it is the charge amount (chmt), in me620t the settlement amount
    // (wjmt). A settlement row brings its billing amount only when in_cgst is '2', but its
    // settlement amounts regardless. A month 201603 is cut into yy 2016 and mm 03.
    QString sql = QStringLiteral(
        "(SELECT SUBSTRING(a.in_yymm FROM 1 FOR 4) AS yy, SUBSTRING(a.in_yymm FROM 5 FOR 2) AS mm, a.in_clcd AS clcd, "
        "a.in_cgcd AS cgcd, a.in_mscd AS mscd, a.in_gjcd AS gjcd, a.in_mecd AS mecd, CAST(' ' AS VARCHAR(10)) AS dhcd, "
        "a.in_desc AS dess, a.in_aebn AS bncd, a.in_aetm AS tmcd, a.in_aesb AS sabn, a.in_kubn AS kubn, a.in_cgst AS cgst, "
        "a.in_cgmt AS cgmt, a.in_cgvt AS cgvt, a.in_wjmt AS chmt, CAST(0 AS DOUBLE PRECISION) AS wjmt, "
        "CAST(0 AS DOUBLE PRECISION) AS wjvt, CAST(0 AS DOUBLE PRECISION) AS susu, CAST(0 AS DOUBLE PRECISION) AS dhmt "
        "FROM me610t a WHERE a.in_yymm <> '' AND a.in_yymm BETWEEN :p_kst1 AND :p_ken1 "
        "UNION ALL SELECT SUBSTRING(b.in_yymm FROM 1 FOR 4), SUBSTRING(b.in_yymm FROM 5 FOR 2), b.in_clcd, b.in_cgcd, "
        "b.in_mscd, b.in_gjcd, b.in_mecd, b.in_dhcd, b.in_desc, b.in_aebn, b.in_aetm, b.in_aesb, b.in_kubn, b.in_cgst, "
        "CASE WHEN b.in_cgst = '2' THEN b.in_wjmt ELSE 0 END, CASE WHEN b.in_cgst = '2' THEN b.in_wjvt ELSE 0 END, 0, "
        "b.in_wjmt, b.in_wjvt, b.in_sumt, b.in_dhmt "
        "FROM me620t b WHERE b.in_yymm <> '' AND b.in_yymm BETWEEN :p_kst2 AND :p_ken2) v");
    // Each branch has its own pair of bind names, ending in 1 and 2 as in the text above, and both
    // pairs carry the same period.
    for (const char *n : {"1", "2"}) {
        binds->push_back({QStringLiteral(":p_kst") + QLatin1String(n), f.start});
        binds->push_back({QStringLiteral(":p_ken") + QLatin1String(n), f.end});
    }
    return sql;
}

// Describes one subtotal level: the columns it groups by and the constants it puts in other
// columns. The constants place the row in the sort order and label it, and they are read as UTF-8
// because the labels are Korean. The code has to be unique within a member, since the revenue rule
// picks a level by it.
TLevel level(const char *code, QStringList grouped, std::initializer_list<std::pair<const char *, const char *>> fixed,
             QStringList hidden = {})
{
    TLevel l;
    l.code = QString::fromLatin1(code);
    l.grouped = grouped;
    for (const auto &[k, v] : fixed)
        l.fixed.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    l.groupedHidden = hidden;
    return l;
}

// The alias ties a column to the query, and the name is its heading. The second field of a printed
// column repeats this name, not the alias, so a renamed heading must be renamed there too.
struct TCol {
    const char *alias, *name;
    int width;
};

// The outputs of a member: the shown ones in grid order, then the rest hidden.
LevelReport::TLayout layoutOf(const QList<TCol> &shown, const QList<TCol> &hidden, const char *levelAlias, const char *detailCode,
                              const QStringList &colours, const QStringList &footer)
{
    // The detail code here is not always that of the detail rows: member 291 passes 1, while the
    // other members pass 9, the total row, so that the footer does not add subtotals to the rows
    // they already contain.
    LevelReport::TLayout l;
    l.levelAlias = QString::fromLatin1(levelAlias);
    l.detailCode = QString::fromLatin1(detailCode);
    l.colourCodes = colours;
    for (const QList<TCol> *list : {&shown, &hidden})
        for (const TCol &c : *list) {
            TOutput o;
            o.alias = QString::fromLatin1(c.alias);
            o.name = QString::fromUtf8(c.name);
            // The address of the list tells which one is being read; a hidden column gets width 0
            // whatever its entry says.
            o.width = list == &shown ? c.width : 0;
            o.money = kMoney.contains(o.alias);
            o.footer = footer.contains(o.alias);
            l.columns << o;
        }
    return l;
}

QList<BannerReport::TMember> build()
{
    QList<TMember> list;
    // The longer list also has the two amounts with tax, CGTT and WJTT, which only members 291 and
    // 295 show.
    const QStringList footerTt{"CGMT", "CGTT", "CHMT", "WJMT", "WJTT", "SUSU", "DHMT", "NASU"};
    const QStringList footer{"CGMT", "CHMT", "WJMT", "SUSU", "DHMT", "NASU"};
    const QList<TCol> amountsTt{{"CGMT", "CGMT", 100}, {"CGTT", "CGTT", 100}, {"CHMT", "CHMT", 100}};
    // Fills what the members share and derives the names from the menu number: 291 gives the form
    // TON291F and the report ON291FR.
    auto base = [](int menu, const char *caption, const char *title, const char *excel, const char *stamp) {
        TMember m;
        m.menu = menu;
        m.formClass = QStringLiteral("TON%1F").arg(menu);
        m.caption = QString::fromUtf8(caption);
        m.printTitle = QString::fromUtf8(title);
        m.excelTitle = QString::fromUtf8(excel);
        m.layoutStamp = QString::fromLatin1(stamp);
        m.reportFile = QStringLiteral("ON%1FR").arg(menu);
        m.cb1Text = QStringLiteral("청구,지급OK 恨");
        m.monthPeriod = true;
        m.mark = QStringLiteral("<키워드광고>");
        // The member comes in as an argument instead of being captured, so the function still
        // works after the description has been copied into the list.
        m.search = [](const TMember &mm, const TFilter &f) { return KeywordReport::rows(mm, f); };
        return m;
    };
    { // by division, team and person
        TMember m = base(291, "키워드 부서개인별실적(ON291F)", "부서/개인별 실적", "키워드 부서별 개인별 실적", "20160218");
        m.box = BannerReport::TBox::TeamPerson;
        m.layout = layoutOf({{"YY", "년", 45}, {"MM", "월", 35}, {"BNNM", "본부명", 110}, {"TMNM", "부서명", 110}, {"SANM", "성명", 70},
                             {"KUNM", "구분", 60}, {"DESS", "DESS", 200}, {"CLNM", "광고주명", 130}, {"CGMT", "CGMT", 100},
                             {"CGTT", "CGTT", 100}, {"CHMT", "CHMT", 100}, {"WJMT", "WJMT", 100}, {"WJTT", "WJTT", 100},
                             {"SUSU", "SUSU", 100}, {"DHMT", "DHMT", 100}, {"NASU", "NASU", 100}, {"MSNM", "매체사명", 130}},
                            {{"SRTT", "SRTT", 0}, {"SRTT2", "SRTT2", 0}, {"BNCD", "BNCD", 0}, {"TMCD", "TMCD", 0}, {"SABN", "SABN", 0},
                             {"KUBN", "KUBN", 0}, {"CLCD", "CLCD", 0}, {"MSCD", "MSCD", 0}},
                            "SRTT2", "1", {"2", "3", "9"}, footerTt);
        m.printed = {{"년", "년", 40}, {"월", "월", 30}, {"부서명", "부서명", 90}, {"성명", "성명", 60}, {"구분", "구분", 60},
                     {"내용", "DESS", 150}, {"광고주명", "광고주명", 110}, {"청구금액", "CGMT", 80}, {"충전금액", "CHMT", 80},
                     {"정산금액", "WJMT", 80}, {"수수료", "SUSU", 70}, {"재대행금액", "DHMT", 70}, {"내수", "NASU", 80}};
        list << m;
    }
    // What sets members 292 to 294 apart. The key is the code the report groups and filters by,
    // and the other code is the second one shown and sorted by; 294 swaps the two roles of 292,
    // with the media company as key and the client second.
    struct TKeyed {
        int menu;
        const char *caption, *title, *excel, *stamp, *key, *other, *codeName, *nameName, *boxCaption, *kind, *label;
    };
    const TKeyed keyed[] = {
        {292, "키워드 광고주별실적(ON292F)", "광고주별 실적", "키워드 광고주별 실적", "20160331", "CLCD", "MSCD", "ac_clcd", "ac_clnm",
         "광고주", "A", "[광고주계]"},
        {293, "키워드 청구처별실적(ON293F)", "청구처별 실적", "키워드 청구처별 실적", "20160218", "CGCD", "MSCD", "ac_cgcd", "ac_cgnm",
         "청구처", "A", "[청구처계]"},
        {294, "키워드 매체사별실적(ON294F)", "매체사별 실적", "키워드 매체사별 실적", "", "MSCD", "CLCD", "ac_mscd", "ac_msnm",
         "매체사", "B", "[매체사계]"},
    };
    for (const TKeyed &k : keyed) {
        TMember m = base(k.menu, k.caption, k.title, k.excel, k.stamp);
        m.key = QString::fromLatin1(k.key);
        // Conditions are written against the source's lower-case columns, so the key CLCD becomes
        // clcd here, while levels and sort order use the upper-case alias.
        m.keyExpr = m.key.toLower();
        m.secondCode = QString::fromLatin1(k.other);
        m.level4Label = QString::fromUtf8(k.label);
        m.codeName = QString::fromLatin1(k.codeName);
        m.nameName = QString::fromLatin1(k.nameName);
        m.boxCaption = QString::fromUtf8(k.boxCaption);
        m.lookupKind = QString::fromLatin1(k.kind);
        if (k.menu == 292)
            m.filterNote = QStringLiteral("※ 내수 = (청구 - 정산) + (수수료 - 재대행)");
        const char *keyName = k.menu == 292 ? "광고주명" : k.menu == 293 ? "청구처명" : "매체사명";
        const char *otherName = k.menu == 294 ? "광고주명" : "매체사명";
        QList<TCol> shown;
        // KCD, GJCD and SRT each enter the layout once, shown for some members and hidden for the
        // rest. The query selects just what the layout lists, so a column taken out of the shown
        // ones has to go into the hidden ones below. SRT in particular must stay, because the
        // layout tells its levels by it.
        if (k.menu == 294)
            shown << TCol{"KCD", "MSCD", 50};
        shown << TCol{"KNM", keyName, 160} << TCol{"YY", "년", 45} << TCol{"MM", "월", 35} << TCol{"ONM", otherName, 130}
              << TCol{"MENM", "매체명", 100};
        if (k.menu == 292)
            shown << TCol{"GJCD", "계정코드", 80};
        shown << TCol{"GJNM", "계정명", 100};
        if (k.menu != 292)
            shown << TCol{"SRT", "SRT", 35};
        shown << TCol{"DESS", "내용", 200} << TCol{"CGMT", "CGMT", 100} << TCol{"CHMT", "CHMT", 100} << TCol{"WJMT", "WJMT", 100}
              << TCol{"SUSU", "SUSU", 100} << TCol{"DHMT", "DHMT", 100} << TCol{"NASU", "NASU", 100};
        QList<TCol> hidden{{"OCD", k.other, 0}, {"MECD", "MECD", 0}};
        if (k.menu != 294)
            hidden.prepend(TCol{"KCD", k.key, 0});
        if (k.menu == 292)
            hidden << TCol{"SRT", "SRT", 0};
        else
            hidden << TCol{"GJCD", "GJCD", 0};
        // The footer counts the total row alone; months in sumColor2, the total in sumColor3.
        m.layout = layoutOf(shown, hidden, "SRT", "9", {"-", "8", "9"}, footer);
        m.printed = {{keyName, keyName, 120}, {"년", "년", 40},           {"월", "월", 30},           {otherName, otherName, 110},
                     {"계정명", "계정명", 90}, {"내용", "내용", 150},     {"청구금액", "CGMT", 80}, {"충전금액", "CHMT", 80},
                     {"정산금액", "WJMT", 80}, {"수수료", "SUSU", 70},  {"재대행금액", "DHMT", 70}, {"내수", "NASU", 80}};
        list << m;
    }
    { // by re-agency
        TMember m = base(295, "키워드 재대행처별실적(ON295F)", "재대행처별 실적", "키워드 재대행처별 실적", "20160830");
        // Billing and charge rows carry a blank dhcd in the source, so filtering by an agency code
        // leaves only settlement rows, and the charge amount is then 0. Without a filter those
        // rows gather under the blank code.
        m.key = "DHCD";
        m.keyExpr = "dhcd";
        m.codeName = "ac_mscd";
        m.nameName = "ac_msnm";
        m.boxCaption = "재대행처";
        m.lookupKind = "B";
        m.layout = layoutOf({{"DHNM", "대행처명", 140}, {"YY", "년", 45}, {"MM", "월", 35}, {"BNNM", "본부명", 110}, {"TMNM", "부서명", 110},
                             {"KUNM", "구분", 90}, {"DESS", "DESS", 180}, {"CLNM", "광고주명", 130}, {"CGMT", "CGMT", 100},
                             {"CGTT", "CGTT", 100}, {"CHMT", "CHMT", 100}, {"MSNM", "매체사명", 130}, {"WJMT", "WJMT", 100},
                             {"WJTT", "WJTT", 100}, {"SUSU", "SUSU", 100}, {"DHMT", "DHMT", 100}, {"NASU", "NASU", 100}},
                            {{"SRTT", "SRTT", 0}, {"SRTT2", "SRTT2", 0}, {"SRTT3", "SRTT3", 0}, {"DHCD", "DHCD", 0}, {"BNCD", "BNCD", 0},
                             {"TMCD", "TMCD", 0}, {"CLCD", "CLCD", 0}, {"MSCD", "MSCD", 0}},
                            "SRTT2", "9", {"3", "4", "5"}, footerTt);
        m.printed = {{"대행처명", "대행처명", 110}, {"년", "년", 40},           {"월", "월", 30},           {"부서명", "부서명", 90},
                     {"구분", "구분", 80},          {"내용", "DESS", 140},     {"광고주명", "광고주명", 110}, {"청구금액", "CGMT", 80},
                     {"정산금액", "WJMT", 80},      {"수수료", "SUSU", 70},    {"재대행금액", "DHMT", 70}, {"내수", "NASU", 80}};
        list << m;
    }
    return list;
}

} // namespace

const QList<TMember> &members()
{
    // Built on the first call and kept until the program ends, so references to its members stay
    // valid.
    static const QList<TMember> list = build();
    return list;
}

const TMember &member(const QString &formClass) { return LevelReport::memberOf(members(), formClass, "keyword report member"); }

// Has to name the same column as the level alias given to layoutOf for that member, since the grid
// reads one and the printed list the other.
QString levelColumn(const TMember &m) { return m.menu == 291 || m.menu == 295 ? QStringLiteral("SRTT2") : QStringLiteral("SRT"); }

// Works in a fixed order: source and columns, then the member's levels and sort order, then the
// filter, and last the outputs. The outputs come last because the revenue expression depends on
// the level chosen in the switch.
LevelReport::TQuery query(const TMember &m, const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = source(f, &q.binds);
    q.levelAlias = QStringLiteral("LVL");
    // The constants are the values of a detail row; a level replaces them with its own fixed ones.
    // CGVT and WJVT appear in no layout but have to stay, because the level sums of CGTT and WJTT
    // are put together from them.
    q.columns = {column("SRTT", lit("1")), column("SRTT2", lit("1")), column("SRTT3", lit("키워드")), column("SRT", lit("1")),
                 column("YY", "yy"), column("MM", "mm"), column("BNCD", "bncd"), column("TMCD", "tmcd"), column("SABN", "sabn"), column("KUBN", "kubn"),
                 column("DESS", "dess"), column("CLCD", "clcd"), column("CGCD", "cgcd"), column("MSCD", "mscd"), column("DHCD", "dhcd"), column("MECD", "mecd"),
                 column("GJCD", "gjcd"), column("LBL", lit(" ")),
                 column("CGMT", "cgmt", sum()), column("CGTT", "cgmt + cgvt", sumOf({{"CGMT", 1}, {"CGVT", 1}})), column("CHMT", "chmt", sum()),
                 column("WJMT", "wjmt", sum()), column("WJTT", "wjmt + wjvt", sumOf({{"WJMT", 1}, {"WJVT", 1}})), column("SUSU", "susu", sum()),
                 column("DHMT", "dhmt", sum()), column("CGVT", "cgvt", sum()), column("WJVT", "wjvt", sum())};
    TLevel row;
    row.code = "1";
    row.detail = true;
    QString nasuKeep; // the level on which empty sums count as 0 although the member keeps nulls elsewhere
    switch (m.menu) {
    case 291:
        // The constants do the sorting. In a month, a person's rows have SRTT2 1 and the person's
        // total 2, so it follows them; the team total has SABN xxxx and comes after the persons,
        // as long as real codes sort below xxxx; the division total has xxxx in TMCD too. The
        // totals over all months have SRTT 6 to 9 and so stand at the end, but reuse SRTT2 2, 3
        // and 4 to count as the same kind of row as the monthly ones.
        q.levels = {row,
                    level("2", {"YY", "MM", "BNCD", "TMCD", "SABN"}, {{"SRTT", "1"}, {"SRTT2", "2"}, {"DESS", "[개 인 계]"}}),
                    level("3", {"YY", "MM", "BNCD", "TMCD"}, {{"SRTT", "1"}, {"SRTT2", "3"}, {"SABN", "xxxx"}, {"DESS", "[부 서 계]"}}),
                    level("4", {"YY", "MM", "BNCD"}, {{"SRTT", "1"}, {"SRTT2", "4"}, {"TMCD", "xxxx"}, {"SABN", "xxxx"}, {"DESS", "[본 부 계]"}}),
                    level("6", {"SABN"}, {{"SRTT", "6"}, {"SRTT2", "2"}, {"YY", "9999"}, {"MM", "99"}, {"BNCD", " "}, {"TMCD", " "},
                                          {"DESS", "[전체개인계]"}},
                          {"BNCD", "TMCD"}),
                    level("7", {"BNCD", "TMCD"}, {{"SRTT", "7"}, {"SRTT2", "3"}, {"YY", "9999"}, {"MM", "99"}, {"DESS", "[전체부서계]"}}),
                    level("8", {"BNCD"}, {{"SRTT", "8"}, {"SRTT2", "4"}, {"YY", "9999"}, {"MM", "99"}, {"DESS", "[전체본부계]"}}),
                    level("9", {}, {{"SRTT", "9"}, {"SRTT2", "9"}, {"YY", "9999"}, {"MM", "99"}, {"DESS", "[전 체 계]"}})};
        q.order = {"SRTT", "YY", "MM", "BNCD", "TMCD", "SABN", "SRTT2"};
        break;
    case 295:
        // Two levels have SRTT2 5: the agency's monthly total and its total over all months. The
        // second has the code p5 because 5 is taken, and it is this code that the revenue rule
        // looks for. LBL holds the label that a level row shows in place of the kind name.
        q.levels = {row,
                    level("3", {"DHCD", "YY", "MM", "BNCD", "TMCD"}, {{"SRTT", "1"}, {"SRTT2", "3"}, {"SRTT3", " "}, {"LBL", "[부 서 계]"}}),
                    level("4", {"DHCD", "YY", "MM", "BNCD"}, {{"SRTT", "1"}, {"SRTT2", "4"}, {"SRTT3", " "}, {"TMCD", "xxxx"}, {"LBL", "[본부계]"}}),
                    level("5", {"DHCD", "YY", "MM"}, {{"SRTT", "1"}, {"SRTT2", "5"}, {"SRTT3", " "}, {"BNCD", "xxxx"}, {"TMCD", "xxxx"}, {"LBL", "[대행사계]"}}),
                    level("7", {"BNCD", "TMCD"}, {{"SRTT", "7"}, {"SRTT2", "3"}, {"SRTT3", " "}, {"LBL", "[부서전체계] "}}),
                    level("8", {"BNCD"}, {{"SRTT", "8"}, {"SRTT2", "4"}, {"SRTT3", " "}, {"LBL", "[본부전체계]"}}),
                    level("p5", {"DHCD"}, {{"SRTT", "8"}, {"SRTT2", "5"}, {"SRTT3", " "}, {"BNCD", "xxxx"}, {"LBL", "[대행사전체]"}}),
                    level("9", {}, {{"SRTT", "9"}, {"SRTT2", "9"}, {"SRTT3", " "}, {"LBL", "[전 체 계]"}})};
        q.order = {"SRTT", "DHCD", "YY", "MM", "BNCD", "TMCD", "SRTT2"};
        nasuKeep = QStringLiteral("p5");
        break;
    default: {
        const QString k = m.key, o = m.secondCode;
        // Within one key and month the detail rows have SRT 1 and the month's total 8, so the
        // total closes its month before the next one begins.
        TLevel month = level("8", {k, "YY", "MM"}, {{"SRT", "8"}});
        month.fixed.insert("DESS", m.level4Label);
        TLevel total = level("9", {}, {{"SRT", "9"}, {"DESS", "[전체계]"}});
        // The total has no key of its own; xxxx places it after the real keys, by which the rows
        // are sorted first.
        total.fixed.insert(k, "xxxx");
        q.levels = {row, month, total};
        q.order = {k, "YY", "MM", "SRT", o, "MECD", "GJCD"};
        if (m.menu == 294)
            nasuKeep = QStringLiteral("9");
        break;
    }
    }
    for (QString &s : q.order)
        s = QStringLiteral("u.") + s;

    // The bind names are given without the %1 that follows them in the text; it is left open here.
    // Conditions apply to the source's columns, not to the aliases: cgst, for one, is not among
    // the query's columns.
    auto cond = [&](const QString &sql, const TBinds &b) { q.conditions << LevelReport::TCondition{sql, b, false}; };
    if (m.box == BannerReport::TBox::TeamPerson) {
        // The team filter needs both codes, as a team is identified by its division and its own
        // code together. A division alone filters nothing.
        if (!f.bncd.isEmpty() && !f.tmcd.isEmpty())
            cond("bncd = :p_bncd%1 AND tmcd = :p_tmcd%1", {{":p_bncd", f.bncd}, {":p_tmcd", f.tmcd}});
        if (!f.sabn.isEmpty())
            cond("sabn = :p_sabn%1", {{":p_sabn", f.sabn}});
    } else if (!f.key.isEmpty()) {
        cond(m.keyExpr + " = :p_key%1", {{":p_key", f.key}});
    }
    // For settlement rows this is the same test by which the source counts their billing amount,
    // so the rows it drops are those with a billing amount of 0, and their settlement amounts go
    // with them.
    if (f.cb1)
        cond("cgst = '2'", {});

    // Own revenue: members 291 and 292 count an empty amount as 0; the others leave the
    // revenue empty, except on the level the member names.
    const QString zeroed = QStringLiteral("(COALESCE(u.CGMT, 0) - COALESCE(u.WJMT, 0)) + (COALESCE(u.SUSU, 0) - COALESCE(u.DHMT, 0))");
    // With CGMT 1000, WJMT 800, SUSU 50 and an empty DHMT, the zeroed form gives 200 + 50 = 250
    // and this one gives Null.
    const QString plain = QStringLiteral("(u.CGMT - u.WJMT) + (u.SUSU - u.DHMT)");
    QString nasu = m.menu == 291 || m.menu == 292 ? zeroed : plain;
    // This replaces the expression chosen above, with the plain form on the other levels. It must
    // therefore not be reached for 291 and 292, which leave nasuKeep empty.
    if (!nasuKeep.isEmpty())
        nasu = QStringLiteral("CASE WHEN u.LVL = '%1' THEN %2 ELSE %3 END").arg(nasuKeep, zeroed, plain);
    // Has to match the choice of members made for the SQL expression above, or detail rows and
    // level rows would treat empty amounts differently.
    const bool zeroAll = m.menu == 291 || m.menu == 292;
    // The own revenue of a level row from its sums, as the SQL above gives it on detail rows.
    // A level row holds the whole won of its exact sum, as a detail row holds its amount's.
    const LevelReport::TRule revenue = [zeroAll, nasuKeep](const LevelReport::TLevelRow &r) -> QVariant {
        // The rules run after this function has returned, so they hold copies of what they need.
        // Revenue is taken from the exact sums and rounded once: 100.5 less 50.4 gives 50.1 and so
        // 50, although the two amounts are shown as 101 and 50.
        const QVariant cg = r.cell("CGMT"), wj = r.cell("WJMT"), su = r.cell("SUSU"), dh = r.cell("DHMT");
        if (zeroAll || r.level.code == nasuKeep)
            return BannerRows::wholeWon((cg.toDouble() - wj.toDouble()) + (su.toDouble() - dh.toDouble()));
        if (cg.isNull() || wj.isNull() || su.isNull() || dh.isNull())
            return {};
        return BannerRows::wholeWon((cg.toDouble() - wj.toDouble()) + (su.toDouble() - dh.toDouble()));
    };
    auto whole = [](const QString &alias) -> LevelReport::TRule {
        return [alias](const LevelReport::TLevelRow &r) -> QVariant { return BannerRows::wholeWon(r.cell(alias)); };
    };
    using LevelReport::lookup;
    using LevelReport::named;
    // A client's name by the code in a column.
    auto clientName = [](const QString &alias, const QString &code) {
        return named(alias, {"client", "ad_clnm", {{"ad_clcd", code}}}, lookup({code}));
    };
    // Gives for an alias its SQL expression and the rule that fills the same column on level rows;
    // both must give the same kind of value. Aliases without a case of their own fall through to
    // the plain item at the end.
    auto item = [&](const QString &alias) -> TItem {
        // Tested before the other amounts, because NASU is in kMoney too but is no column of the
        // query and has to be calculated.
        if (alias == QLatin1String("NASU"))
            return {alias, QStringLiteral("CAST(%1 AS NUMERIC(15))").arg(nasu), revenue};
        if (kMoney.contains(alias))
            return {alias, QStringLiteral("CAST(u.%1 AS NUMERIC(15))").arg(alias), whole(alias)};
        if (alias == QLatin1String("BNNM"))
            return named(alias, {"pe200t", "pe_bnnm", {{"pe_bncd", "BNCD"}}}, lookup({"BNCD"}));
        if (alias == QLatin1String("TMNM"))
            return named(alias, {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}}, lookup({"BNCD", "TMCD"}));
        if (alias == QLatin1String("SANM"))
            return named(alias, {"pe101t", "pe_name", {{"pe_sabn", "SABN"}}}, lookup({"SABN"}));
        if (alias == QLatin1String("KUNM")) {
            // A detail row shows the kind's name from the joined table kd, a level row its label.
            // The rule needs only the label, since it serves level rows. The expression depends on
            // the join added for this member at the end.
            if (m.menu == 295)
                return {alias, QStringLiteral("CAST(CASE WHEN u.LVL = '1' THEN kd.in_cdnm ELSE u.LBL END AS VARCHAR(100))"),
                        [](const LevelReport::TLevelRow &r) { return r.cell("LBL"); }};
            return named(alias, {"me501t", "in_cdnm", {{"in_code", "KUBN"}}, "in_kubn = '2'"}, lookup({"KUBN"}));
        }
        if (alias == QLatin1String("CLNM"))
            return clientName(alias, "CLCD");
        if (alias == QLatin1String("MSNM"))
            return clientName(alias, "MSCD");
        if (alias == QLatin1String("DHNM"))
            return clientName(alias, "DHCD");
        // KCD, KNM, OCD and ONM stand for the key, its name, the second code and its name, so
        // members 292 to 294 share these cases whatever codes they use.
        if (alias == QLatin1String("KCD"))
            return {alias, QStringLiteral("u.") + m.key, [k = m.key](const LevelReport::TLevelRow &r) { return r.cell(k); }};
        if (alias == QLatin1String("KNM"))
            return clientName(alias, m.key);
        if (alias == QLatin1String("OCD"))
            return {alias, QStringLiteral("u.") + m.secondCode,
                    [k = m.secondCode](const LevelReport::TLevelRow &r) { return r.cell(k); }};
        if (alias == QLatin1String("ONM"))
            return clientName(alias, m.secondCode);
        if (alias == QLatin1String("MENM"))
            return named(alias, {"me010t", "mc_menm", {{"mc_mecd", "MECD"}}}, lookup({"MECD"}));
        if (alias == QLatin1String("GJNM"))
            return named(alias, {"me502t", "in_clnm", {{"in_mscd", "MSCD"}, {"in_gjcd", "GJCD"}}}, lookup({"MSCD", "GJCD"}));
        return LevelReport::item(alias);
    };
    for (const TOutput &o : m.layout.columns)
        q.select << item(o.alias);
    // The level code is in no layout, so it is added after the layout's columns, which keep their
    // positions.
    q.select << LevelReport::item("LVL");
    // The names are looked up once per code after the rows are read; only the kind name of the
    // settlement-kind member, which its level rows replace by their labels in the statement,
    // stays joined.
    if (m.menu == 295)
        q.joins = {"LEFT OUTER JOIN me501t kd ON kd.in_kubn = '2' AND kd.in_code = u.KUBN"};
    return q;
}

LevelReport::TTable rows(const TMember &m, const TFilter &f)
{
    return LevelReport::build(KeywordReport::query(m, f), kMoney, LevelReport::gridOrder(m.layout));
}

// The list is printed from the same rows as the grid, but its detail code is 1 for all members,
// unlike the layout's.
LevelReport::TListDesign listDesign(const TMember &m)
{
    LevelReport::TListDesign d;
    d.name = m.reportFile;
    d.mark = m.mark;
    d.columns = m.printed;
    d.levelName = levelColumn(m);
    d.detailCode = QStringLiteral("1");
    // Amounts are given by heading, the way the printed columns refer to them.
    for (const TOutput &o : m.layout.columns)
        if (o.money)
            d.money << o.name;
    return d;
}

} // namespace KeywordReport
