/*
 * Describes the banner settlement reports and computes their tables. build() makes one member
 * description per report, and query() turns a member and a filter into columns, total levels,
 * order, conditions and the select list. rows() hands that query to LevelReport::build together
 * with a TBannerSource, which reads the base rows and works out the same fields in C++ that the
 * query states as SQL. The two are written side by side and must agree, so a changed condition,
 * column or null rule in query() needs the same change in TBannerSource. open() has to run before
 * next(), and next() before the values of a row are read. listDesign() takes the printed columns
 * and money names from the same member description.
 */
#include "core/db/FbFetch.h"
#include "online/reports/BannerReport.h"

#include "online/reports/BannerRows.h"

#include <QMap>
#include <optional>
#include <stdexcept>

namespace BannerReport {

using LevelReport::TColumn;
using LevelReport::TCondition;
using LevelReport::TLevel;
using LevelReport::TOutput;
using LevelReport::TPrinted;
using LevelReport::sum;
using LevelReport::sumOf;
using LevelReport::TItem;
using LevelReport::TRule;
using LevelReport::column;

namespace {

// The rows of the view BANNER_AD2, column for column, without its grouped derived tables: a
// purchase row's billing date is the latest of its line (and a provisional or advance row's
// that of its project) read through the key's index for the rows the report reads, instead of
// grouping every line of the table before the join. A reader that never asks for the date
// (the online-wide reports by month) costs no look-up at all. The view stays as it is for
// every other reader; the two give the same rows (tested cell for cell).
const QString kView = QStringLiteral(
    "(SELECT u.prno prno, u.ilno ilno, u.dtno dtno, u.kubn kubn, u.yymm yymm, p.in_clcd clcd, u.cgcd cgcd, u.mscd mscd, "
    "u.mecd mecd, u.dhcd dhcd, p.in_aebn bncd, p.in_aetm tmcd, p.in_aesb sabn, u.jong jong, u.srt srt, u.neyg neyg, "
    "u.cgmt cgmt, u.cgvt cgvt, u.cgtt cgtt, u.jsmt jsmt, u.jsvt jsvt, u.jstt jstt, u.susu susu, u.sumt sumt, u.sutt sutt, "
    "u.dhmt dhmt, u.dhvt dhvt, u.dhtt dhtt, u.cgmt - u.jsmt + u.susu - u.dhmt nasu, u.tdate tdate, u.cgdt cgdt, "
    "CASE WHEN u.flag = '*' THEN 'OK' WHEN u.flag IS NULL OR u.flag = '' THEN 'NO' ELSE NULL END jigb, "
    "p.in_brcd brcd, CAST(0 AS DOUBLE PRECISION) chmt, CAST(0 AS DOUBLE PRECISION) chtt "
    "FROM ("
    "SELECT a.in_prno prno, a.in_ilno ilno, a.in_dtno dtno, a.in_kubn kubn, a.in_yymm yymm, "
    "a.in_cgcd cgcd, a.in_mscd mscd, a.in_mecd mecd, CAST(' ' AS VARCHAR(10)) dhcd, "
    "'CG' jong, '1' srt, a.in_desc neyg, "
    "a.in_cgmt cgmt, a.in_cgvt cgvt, a.in_cgmt + a.in_cgvt cgtt, "
    "CAST(0 AS DOUBLE PRECISION) jsmt, CAST(0 AS DOUBLE PRECISION) jsvt, CAST(0 AS DOUBLE PRECISION) jstt, "
    "CAST(0 AS DOUBLE PRECISION) susu, CAST(0 AS DOUBLE PRECISION) sumt, CAST(0 AS DOUBLE PRECISION) sutt, "
    "CAST(0 AS DOUBLE PRECISION) dhmt, CAST(0 AS DOUBLE PRECISION) dhvt, CAST(0 AS DOUBLE PRECISION) dhtt, "
    "a.in_cgdt tdate, a.in_cgdt cgdt, a.in_cgst flag "
    "FROM me530t a WHERE a.in_dtno = '00' "
    "UNION ALL "
    "SELECT a.in_prno, a.in_ilno, a.in_dtno, a.in_kubn, a.in_yymm, a.in_cgcd, a.in_mscd, a.in_mecd, a.in_dhcd, "
    "'JS', '1', a.in_desc, 0, 0, 0, "
    "a.in_wjmt, a.in_wjvt, a.in_wjmt + a.in_wjvt, "
    "a.in_sumt, a.in_suvt, a.in_sumt + a.in_suvt, "
    "a.in_dhmt, a.in_dhvt, a.in_dhmt + a.in_dhvt, "
    "a.in_jidt, (SELECT MAX(x.in_cgdt) FROM me530t x WHERE x.in_prno = a.in_prno AND x.in_ilno = a.in_ilno), a.in_jist "
    "FROM me530t a WHERE a.in_dtno <> '00' "
    "UNION ALL "
    "SELECT c.in_prno, c.in_ilno, c.in_dtno, c.in_kubn, c.in_yymm, ' ', c.in_mscd, c.in_mecd, ' ', "
    "'GS', '3', c.in_desc, 0, 0, 0, "
    "c.in_wjmt2, c.in_wjvt2, c.in_wjmt2 + c.in_wjvt2, "
    "0, 0, 0, 0, 0, 0, "
    "c.in_jidt2, (SELECT MAX(x.in_cgdt) FROM me530t x WHERE x.in_prno = c.in_prno), c.in_jist2 "
    "FROM me540t c WHERE c.in_dtno <> '00' "
    "UNION ALL "
    "SELECT s.in_prno, s.in_ilno, ' ', s.in_kubn, s.in_yymm, ' ', s.in_mscd, s.in_mecd, ' ', "
    "'SN', '4', s.in_desc, 0, 0, 0, "
    "s.in_wjmt, s.in_wjvt, s.in_wjmt + s.in_wjvt, "
    "0, 0, 0, 0, 0, 0, "
    "s.in_jidt, (SELECT MAX(x.in_cgdt) FROM me530t x WHERE x.in_prno = s.in_prno), s.in_jist "
    "FROM me550t s"
    ") u LEFT OUTER JOIN me510t p ON p.in_prno = u.prno)");

// Aliases handled as amounts throughout: layoutOf() flags them as money, query() casts them to
// NUMERIC(15), fieldOf() rounds them to whole won, and rows() passes the list to the frame. The
// entries are aliases, not output names, so they hold for the Korean-named members too.
const QStringList kMoney{"CGMT", "CHMT", "JSMT", "SUSU", "JIMT", "DHMT", "NASU"};

// The report's own names of the columns that members 283 on name in Korean.
const QMap<QString, QString> &koreanNames()
{
    // JIGB and JIMK share the output name 지급. That works because no layout has both: JIGB belongs
    // to the unpaid report and JIMK to the per-item one. A layout with both would have two columns
    // of one name.
    static const QMap<QString, QString> m{
        {"CGMN", "청구월"},   {"CGDT", "청구일자"}, {"BNNM", "본부명"},   {"TMNM", "팀명"},     {"DMNM", "담당자"},
        {"KUNM", "구분명"},   {"JONG", "종류"},     {"CGMT", "청구금액"}, {"JSMT", "정산금액"}, {"SUSU", "수수료"},
        {"JIMT", "지급금액"}, {"DHMT", "대행금액"}, {"NASU", "내수"},     {"JIGB", "지급"},     {"CGMK", "청구"},
        {"JIMK", "지급"},     {"CHMT", "충전금액"}};
    return m;
}

// Code columns keep the names the system gives them.
const QMap<QString, QString> &codeNames()
{
    // The spelling, including its case, becomes the output name that printed columns refer to:
    // PRNO goes out as "prno", and the printed lists ask for "prno". An alias missing here keeps
    // its own text.
    static const QMap<QString, QString> m{{"CLCD", "clcd"}, {"CGCD", "cgcd"}, {"MSCD", "mscd"}, {"DHCD", "dhcd"},
                                          {"BNCD", "BNCD"}, {"TMCD", "TMCD"}, {"SABN", "SABN"}, {"SRT1", "SRT1"},
                                          {"PRNO", "prno"}, {"ILNO", "Ilno"}, {"DTNO", "dtno"}, {"SRT", "SRT"},
                                          {"KUBN", "kubn"}};
    return m;
}

// Gives the name column that belongs to a party code, as CLCD gives CLNM. Other codes give an
// empty string, which matches no alias in query(), so a member's first and second codes have to be
// among these four.
QString nameAliasOf(const QString &code)
{
    static const QMap<QString, QString> m{{"CLCD", "CLNM"}, {"CGCD", "CGNM"}, {"MSCD", "MSNM"}, {"DHCD", "DHNM"}};
    return m.value(code);
}

// One visible grid column. A null caption leaves the heading to the defaults in layoutOf(); a
// given one wins over them. The caption is read as UTF-8, the alias as Latin-1.
struct TShown {
    const char *alias;
    int width;
    const char *caption = nullptr;
};

// Every column of a member's result: the shown ones in grid order with their widths, then
// the rest hidden. names gives the report's own names over the defaults.
LevelReport::TLayout layoutOf(const QList<TShown> &shown, const QStringList &all, bool korean,
                              const QMap<QString, QString> &names, const QStringList &footer, const QStringList &colours)
{
    LevelReport::TLayout l;
    l.colourCodes = colours;
    // The output name comes from names first, then from the Korean names if the member uses them,
    // then from the code names, and last from the alias itself. The caption is settled separately.
    // In member 281, which is not Korean-named, BNNM keeps the name "BNNM" but is headed 본부명, and
    // PRNO is named "prno" but headed 프로젝트번호.
    auto make = [&](const QString &alias, int width, const QString &caption) {
        TOutput o;
        o.alias = alias;
        const QString plain = codeNames().value(alias, alias);
        o.name = names.value(alias, korean ? koreanNames().value(alias, plain) : plain);
        if (!caption.isEmpty())
            o.caption = caption;
        else if (korean && names.contains(alias))
            o.caption = names.value(alias);
        else
            o.caption = alias == QLatin1String("PRNO") ? QStringLiteral("프로젝트번호") : koreanNames().value(alias, o.name);
        o.width = width;
        o.money = kMoney.contains(alias);
        o.footer = footer.contains(alias);
        return o;
    };
    QStringList done;
    for (const TShown &s : shown) {
        l.columns << make(QString::fromLatin1(s.alias), s.width, s.caption ? QString::fromUtf8(s.caption) : QString());
        done << QString::fromLatin1(s.alias);
    }
    // Columns not shown follow with width 0. They must stay in the layout because query() builds
    // its select list from the layout's columns; dropping one here drops it from the result as
    // well.
    for (const QString &a : all)
        if (!done.contains(a))
            l.columns << make(a, 0, {});
    return l;
}

// The header tip of one column of a layout.
void hintOn(LevelReport::TLayout &l, const char *alias, const char *hint)
{
    for (TOutput &o : l.columns)
        if (o.alias == QLatin1String(alias))
            o.hint = QString::fromUtf8(hint);
}

// Each pair is a printed caption and the output name of the column it prints, so the second part
// must match what layoutOf() gave that member: "CGMT" in member 281, but "청구금액" in the
// Korean-named ones. The width follows from the output name, not from the caption.
QList<TPrinted> printedOf(const QList<std::pair<const char *, const char *>> &cols)
{
    QList<TPrinted> out;
    for (const auto &[caption, name] : cols) {
        const QString n = QString::fromUtf8(name);
        // Party names get the room; codes, kinds and flags the least.
        static const QStringList wide{"CLNM", "MSNM", "광고주명", "청구처명", "매체사명", "매체사", "광고주", "재대행처"};
        static const QStringList narrow{"KUNM", "구분명", "종류", "청구", "지급", "ILNO"};
        // The first list that holds the name decides: MSNM gets 120, 구분명 gets 50, prno gets 95,
        // and a name in neither list, such as 청구금액, gets 75.
        const int w = wide.contains(n) ? 120 : narrow.contains(n) ? 50 : n == QLatin1String("prno") ? 95 : 75;
        out << TPrinted{QString::fromUtf8(caption), n, w};
    }
    return out;
}

// Both footer lists are compared with aliases, so despite their names they hold the same kind of
// entry. They differ by CHMT alone, which the Korean-named layouts do not carry.
const QStringList kFooterEnglish{"CGMT", "CHMT", "JSMT", "SUSU", "JIMT", "DHMT", "NASU"};
const QStringList kFooterKorean{"CGMT", "JSMT", "SUSU", "JIMT", "DHMT", "NASU"};

// The columns shared by the team, party and unpaid reports, including the codes by which query()
// looks up the division, team, person, kind and party names. Removing a code takes the key of a
// name look-up out of the result.
QStringList standardAll(bool chmt, const QStringList &extra)
{
    QStringList all{"CLCD", "CGCD", "MSCD", "DHCD", "CLNM", "CGNM", "MSNM", "DHNM", "CGMN", "CGDT", "BNCD", "BNNM",
                    "TMCD", "TMNM", "SRT1", "SABN", "DMNM", "PRNO", "ILNO", "DTNO", "SRT", "KUBN", "KUNM", "JONG",
                    "CGMT"};
    if (chmt)
        all << "CHMT";
    all << QStringList{"JSMT", "SUSU", "JIMT", "DHMT", "NASU"} << extra;
    return all;
}

// The counterpart a member is keyed by: its expression, its total row's label and its code
// and name boxes with their caption and look-up kind (the re-agency takes the media boxes).
void keyBy(TMember &m, const char *key)
{
    struct TKey {
        const char *key, *expr, *label, *code, *name, *caption, *kind;
    };
    // Media company and re-agency are keyed through COALESCE, so rows without one gather under a
    // single empty key instead of a null. TBannerSource repeats this with TEval::Coalesced; a new
    // key with an expression of its own needs a matching case in columnField().
    static const TKey keys[]{
        {"CLCD", "clcd", "[광고주계]", "ac_clcd", "ac_clnm", "광고주", "A"},
        {"CGCD", "cgcd", "[청구처계]", "ac_cgcd", "ac_cgnm", "청구처", "A"},
        {"MSCD", "COALESCE(mscd, '')", "[매체사계]", "ac_mscd", "ac_msnm", "매체사", "B"},
        {"DHCD", "COALESCE(dhcd, '')", "[대행처계]", "ac_mscd", "ac_msnm", "재대행처", "B"},
    };
    // A key that is not in the table leaves the member unchanged. Its key then stays empty, and
    // query() gives a standard report with an empty key no level 4 total.
    for (const TKey &k : keys) {
        if (qstrcmp(k.key, key) != 0)
            continue;
        m.key = QString::fromLatin1(k.key);
        m.keyExpr = QString::fromLatin1(k.expr);
        m.level4Label = QString::fromUtf8(k.label);
        m.codeName = QString::fromLatin1(k.code);
        m.nameName = QString::fromLatin1(k.name);
        m.boxCaption = QString::fromUtf8(k.caption);
        m.lookupKind = QString::fromLatin1(k.kind);
    }
}

QList<TMember> build()
{
    QList<TMember> list;
    // Level codes passed to the layout as its colour codes. In the standard reports 2 is the team
    // total, 3 the division total, 4 the total of the member's key and 9 the grand total; the
    // other shapes use the same codes with their own grouping.
    const QStringList std3{"2", "3", "9"}, std4{"2", "3", "4"};
    const char *ok = "청구,지급OK 恨";

    { // by division, team and person
        TMember m;
        m.menu = 281;
        m.formClass = "TON281F";
        m.caption = "배너 부서개인별실적(ON281F)";
        // This member has no key, so it gets no level 4 total. The box kind sends the filter to
        // division, team and person instead of a party code, in query() as well as in kept().
        m.box = TBox::TeamPerson;
        m.cb1Text = ok;
        m.chmt = true;
        // These two codes choose which party names are looked up. In this member CLNM and MSNM are
        // filled, while CGNM and DHNM are selected as nulls, although all four are in the layout.
        m.firstCode = "CLCD";
        m.secondCode = "MSCD";
        m.layoutStamp = "20160607";
        m.excelTitle = "배너 부서별 개인별 실적";
        m.reportFile = "ON281FR";
        m.printTitle = "부서/개인별 실적";
        m.layout = layoutOf({{"CGDT", 80}, {"BNNM", 150}, {"TMNM", 150}, {"DMNM", 80}, {"PRNO", 100}, {"KUNM", 70},
                             {"CLNM", 150, "광고주명"}, {"JONG", 50}, {"CGMT", 100}, {"MSNM", 150, "매체사명"}, {"CHMT", 100},
                             {"JSMT", 100}, {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            standardAll(true, {}), false, {}, kFooterEnglish, std3);
        // The charge stands beside the purchase for reference only.
        hintOn(m.layout, "CHMT", "참고용");
        m.printed = printedOf({{"청구일", "CGDT"}, {"부서명", "TMNM"}, {"담당자", "DMNM"}, {"Pro-No", "prno"}, {"구분", "KUNM"},
                               {"광고주명", "CLNM"}, {"청구금액", "CGMT"}, {"매체사", "MSNM"}, {"매입금액", "JSMT"},
                               {"수수료", "SUSU"}, {"지급금액", "JIMT"}, {"재대행료", "DHMT"}, {"당사수익", "NASU"}});
        list << m;
    }
    { // by advertiser
        TMember m;
        m.menu = 282;
        m.formClass = "TON282F";
        m.caption = "배너 광고주별실적(ON282F)";
        keyBy(m, "CLCD");
        m.cb1Text = ok;
        m.chmt = true;
        m.firstCode = "CLCD";
        m.secondCode = "MSCD";
        m.layoutStamp = "20160603";
        m.excelTitle = "배너 광고주별 실적";
        m.reportFile = "ON282FR";
        m.printTitle = "배너 광고주별 실적";
        // JONG goes out under the name JUNG in this member, so anything that reads the result by
        // name must ask for JUNG. Its heading is still 종류, because the names passed in replace
        // captions only in Korean-named layouts.
        m.layout = layoutOf({{"CLNM", 200, "광고주명"}, {"CGDT", 80}, {"BNNM", 150}, {"TMNM", 150}, {"DMNM", 80}, {"PRNO", 100},
                             {"KUNM", 60}, {"JONG", 60}, {"CGMT", 100}, {"MSNM", 150, "매체사"}, {"CHMT", 100}, {"JSMT", 100},
                             {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            standardAll(true, {}), false, {{"JONG", "JUNG"}}, kFooterEnglish, std3);
        hintOn(m.layout, "CHMT", "참고용 입니다");
        m.printed = printedOf({{"광고주명", "CLNM"}, {"청구일", "CGDT"}, {"부서명", "TMNM"}, {"담당자", "DMNM"}, {"Pro-No", "prno"},
                               {"구분", "KUNM"}, {"청구금액", "CGMT"}, {"매체사", "MSNM"}, {"매입금액", "JSMT"},
                               {"수수료", "SUSU"}, {"지급금액", "JIMT"}, {"재대행료", "DHMT"}, {"당사수익", "NASU"}});
        list << m;
    }
    { // by billing party
        TMember m;
        m.menu = 283;
        m.formClass = "TON283F";
        m.caption = "배너 청구처별실적(ON283F)";
        keyBy(m, "CGCD");
        m.cb1Text = ok;
        m.firstCode = "CGCD";
        m.secondCode = "MSCD";
        m.excelTitle = "배너 청구처별 실적";
        m.reportFile = "ON283FR";
        m.printTitle = "배너 청구처별 실적";
        // The caption "CGCD" is given outright because the default would be the output name, which
        // is the lower-case "cgcd".
        m.layout = layoutOf({{"CGCD", 50, "CGCD"}, {"CGNM", 200}, {"CGDT", 80}, {"BNNM", 120}, {"TMNM", 120}, {"DMNM", 70},
                             {"PRNO", 100, "프로젝트 번호"}, {"KUNM", 60}, {"JONG", 60}, {"CGMT", 100}, {"MSNM", 200},
                             {"JSMT", 100}, {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            standardAll(false, {}), true, {{"CGNM", "청구처명"}, {"MSNM", "매체사"}}, kFooterKorean, std4);
        m.printed = printedOf({{"청구처명", "청구처명"}, {"청구일", "청구일자"}, {"부서명", "팀명"}, {"담당자", "담당자"},
                               {"Pro-No", "prno"}, {"구분", "구분명"}, {"청구금액", "청구금액"}, {"매체사", "매체사"},
                               {"매입금액", "정산금액"}, {"수수료", "수수료"}, {"지급금액", "지급금액"}, {"재대행료", "대행금액"},
                               {"당사수익", "내수"}});
        list << m;
    }
    // Shared by the media company and re-agency reports, each of which puts its own party column
    // in front. The list relies on both layouts naming CLNM 광고주; renaming it in one layout breaks
    // that report's printed column.
    const QList<std::pair<const char *, const char *>> tail284{
        {"청구일", "청구일자"}, {"부서명", "팀명"},     {"담당자", "담당자"},   {"Pro-No", "prno"},     {"구분", "구분명"},
        {"청구금액", "청구금액"}, {"광고주명", "광고주"}, {"매입금액", "정산금액"}, {"수수료", "수수료"}, {"지급금액", "지급금액"},
        {"재대행료", "대행금액"}, {"당사수익", "내수"}};
    { // by media company
        TMember m;
        m.menu = 284;
        m.formClass = "TON284F";
        m.caption = "배너 매체사별실적(ON284F)";
        keyBy(m, "MSCD");
        m.cb1Text = ok;
        m.firstCode = "MSCD";
        m.secondCode = "CLCD";
        m.layoutStamp = "20160311";
        m.excelTitle = "배너 매체사별 실적";
        m.reportFile = "ON284FR";
        m.printTitle = "매체사(정산처)별 실적";
        m.layout = layoutOf({{"MSCD", 50, "MSCD"}, {"MSNM", 200}, {"CGDT", 80}, {"JSMT", 100}, {"SUSU", 100}, {"JIMT", 100},
                             {"BNNM", 120}, {"TMNM", 120}, {"DMNM", 80}, {"PRNO", 100}, {"KUNM", 60}, {"JONG", 50},
                             {"CGMT", 100}, {"CLNM", 200}, {"DHMT", 100}, {"NASU", 100}},
                            standardAll(false, {}), true, {{"MSNM", "매체사명"}, {"CLNM", "광고주"}}, kFooterKorean, std3);
        QList<std::pair<const char *, const char *>> p{{"매체사명", "매체사명"}};
        p << tail284;
        m.printed = printedOf(p);
        list << m;
    }
    { // by re-agency
        TMember m;
        m.menu = 285;
        m.formClass = "TON285F";
        m.caption = "배너 재대행처별실적(ON285F)";
        keyBy(m, "DHCD");
        m.cb1Text = ok;
        m.cb2Text = "재대행처 恨";
        m.firstCode = "DHCD";
        m.secondCode = "CLCD";
        m.excelTitle = "배너 재대행처별 실적";
        m.reportFile = "ON285FR";
        m.printTitle = "배너 재대행처별 실적";
        m.layout = layoutOf({{"DHCD", 50, "DHCD"}, {"DHNM", 200}, {"CGDT", 80}, {"BNNM", 120}, {"TMNM", 120}, {"DMNM", 80},
                             {"PRNO", 100}, {"KUNM", 70}, {"JONG", 50}, {"CGMT", 100}, {"CLNM", 200}, {"JSMT", 100},
                             {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            standardAll(false, {}), true, {{"DHNM", "재대행처"}, {"CLNM", "광고주"}}, kFooterKorean, std3);
        QList<std::pair<const char *, const char *>> p{{"대행처명", "재대행처"}};
        p << tail284;
        m.printed = printedOf(p);
        list << m;
    }
    { // per item
        TMember m;
        m.menu = 286;
        m.formClass = "TON286F";
        m.caption = "배너 건별청구지급조회(ON286F)";
        // The per-item shape changes more than the layout: totals run by media company within
        // advertiser and month, there are no division or team totals, and the period becomes
        // optional.
        m.shape = TShape::PerItem;
        keyBy(m, "CLCD");
        m.firstCode = "CLCD";
        m.secondCode = "MSCD";
        m.layoutStamp = "20160826";
        m.excelTitle = "배너 건별 청구지급 조회";
        m.reportFile = "ON286FR";
        m.printTitle = "배너 건별 청구지급 현황";
        m.layout = layoutOf({{"CLNM", 200}, {"BNNM", 120}, {"TMNM", 120}, {"DMNM", 80}, {"PRNO", 100}, {"ILNO", 40, "ILNO"},
                             {"KUNM", 70}, {"JONG", 60}, {"CGMT", 100}, {"CGMK", 40}, {"CGDT", 80}, {"MSNM", 200},
                             {"JSMT", 100}, {"JIMK", 40}, {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            {"CLCD", "CLNM", "CGMN", "CGDT", "BNCD", "BNNM", "TMCD", "TMNM", "SRT1", "SABN", "DMNM", "PRNO",
                             "ILNO", "DTNO", "SRT", "KUBN", "KUNM", "JONG", "CGMT", "CGMK", "MSCD", "MSNM", "JSMT", "JIMK",
                             "SUSU", "JIMT", "DHMT", "NASU"},
                            true, {{"CLNM", "광고주명"}, {"MSNM", "매체사"}}, kFooterKorean, {"2", "4", "9"});
        m.printed = printedOf({{"광고주명", "광고주명"}, {"Pro-No", "prno"}, {"ilno", "ILNO"}, {"구분", "구분명"}, {"종류", "종류"},
                               {"청구금액", "청구금액"}, {"청구", "청구"}, {"청구일", "청구일자"}, {"매체사명", "매체사"},
                               {"정산금액", "정산금액"}, {"지급", "지급"}, {"수수료", "수수료"}, {"지급금액", "지급금액"},
                               {"재대행료", "대행금액"}, {"내수", "내수"}});
        list << m;
    }
    { // unpaid
        TMember m;
        m.menu = 287;
        m.formClass = "TON287F";
        m.caption = "배너 미지급현황(ON287F)";
        keyBy(m, "MSCD");
        m.periodCaption = "조회년월";
        // The two boxes mean something else here than in the other members: the first leaves out
        // rows without a media company, the second chooses between the done and the not-done rows.
        // query() and kept() recognise this report by its form class, so renaming the class
        // changes the filter.
        m.cb1Text = "매체사 恨";
        m.cb2Text = "청구,지급 OK 限";
        m.firstCode = "MSCD";
        m.secondCode = "CLCD";
        m.excelTitle = "배너 미지급 현황";
        m.reportFile = "ON287FR";
        m.printTitle = "배너 미지급 현황";
        QStringList all = standardAll(false, {});
        all.insert(all.indexOf("MSNM") + 1, "JIGB");
        m.layout = layoutOf({{"MSCD", 50, "MSCD"}, {"MSNM", 200}, {"JONG", 50}, {"JIGB", 40}, {"CGDT", 80}, {"BNNM", 120},
                             {"TMNM", 120}, {"DMNM", 70}, {"PRNO", 100}, {"KUNM", 60}, {"CLNM", 200}, {"CGMT", 100},
                             {"JSMT", 100}, {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            all, true, {{"MSNM", "매체사명"}, {"CLNM", "광고주"}}, kFooterKorean, std4);
        // The second printed column is an expression that joins two output columns, 종류 (JONG) and
        // 지급 (JIGB), in one cell. Both names must stay as the layout gives them.
        m.printed = printedOf({{"매체사명", "매체사명"}, {"청구/지급", "[FRDSTR.\"종류\"] [FRDSTR.\"지급\"]"}, {"부서명", "팀명"},
                               {"담당자", "담당자"}, {"Pro-No", "prno"}, {"구분", "구분명"}, {"청구금액", "청구금액"},
                               {"광고주명", "광고주"}, {"매입금액", "정산금액"}, {"수수료", "수수료"}, {"지급금액", "지급금액"},
                               {"재대행료", "대행금액"}, {"당사수익", "내수"}});
        list << m;
    }
    { // by settlement kind
        TMember m;
        m.menu = 288;
        m.formClass = "TON288F";
        m.caption = "배너 정산구분별조회(ON288F)";
        m.shape = TShape::ByKind;
        // Set by hand because keyBy() knows the party codes only. The filter for this box is the
        // kind, where "Z" stands for all kinds, so the general key filter is not used.
        m.key = "KUBN";
        m.keyExpr = "kubn";
        m.box = TBox::Kind;
        m.codeName = "ac_kubn";
        m.boxCaption = "정산구분";
        m.firstCode = "CLCD";
        m.secondCode = "MSCD";
        m.excelTitle = "배너 정산구분별 조회";
        m.reportFile = "ON288FR";
        m.printTitle = "정산구분별 실적";
        m.layout = layoutOf({{"CGDT", 80}, {"BNNM", 120}, {"TMNM", 120}, {"DMNM", 80}, {"SRT1", 40, "SRT1"}, {"PRNO", 100},
                             {"CLNM", 200}, {"CGMN", 70}, {"KUNM", 60}, {"JONG", 50}, {"CGMT", 100}, {"MSNM", 200},
                             {"JSMT", 100}, {"SUSU", 100}, {"JIMT", 100}, {"DHMT", 100}, {"NASU", 100}},
                            {"CGDT", "BNCD", "BNNM", "TMCD", "TMNM", "SABN", "DMNM", "SRT1", "PRNO", "ILNO", "CLCD", "CLNM",
                             "CGMN", "DTNO", "SRT", "KUBN", "KUNM", "JONG", "CGMT", "MSCD", "MSNM", "JSMT", "SUSU", "JIMT",
                             "DHMT", "NASU"},
                            true, {{"CLNM", "광고주명"}, {"MSNM", "매체사"}}, kFooterKorean, std4);
        m.printed = printedOf({{"청구일", "청구일자"}, {"부서명", "팀명"}, {"담당자", "담당자"}, {"Pro-No", "prno"},
                               {"구분", "구분명"}, {"광고주명", "광고주명"}, {"청구금액", "청구금액"}, {"매체사명", "매체사"},
                               {"정산금액", "정산금액"}, {"수수료", "수수료"}, {"지급금액", "지급금액"}, {"재대행료", "대행금액"},
                               {"당사수익", "내수"}});
        list << m;
    }
    return list;
}

} // namespace

const QList<TMember> &members()
{
    // Built on the first call and kept until the program ends. References handed out by member()
    // therefore stay valid, and callers can hold them without copying.
    static const QList<TMember> list = build();
    return list;
}

const TMember &member(const QString &formClass) { return LevelReport::memberOf(members(), formClass, "banner report member"); }

QStringList moneyFields() { return kMoney; }

QString rowsSource() { return kView; }

// Puts a search together in three steps: the columns over the view with the way each is summed,
// the total levels with their labels and order, and the outer select that formats the result. The
// total rows get their values from the rules attached to the select items, not from the SQL text
// beside them, so both halves of an item have to be kept in step.
LevelReport::TQuery query(const TMember &m, const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = kView;
    const bool byKind = m.shape == TShape::ByKind;
    // When the column is the member's key, it is selected through the key expression, so that
    // grouping, filter and output use one and the same value. In the media company report MSCD is
    // COALESCE(mscd, ''); in the advertiser report it is plain mscd.
    auto keyed = [&](const char *alias, const QString &expr) {
        return column(alias, m.key == QLatin1String(alias) ? m.keyExpr : expr);
    };
    // The month is the first seven characters of the billing date, so "2016-06-03" gives
    // "2016-06". On total rows CGDT takes the latest date, unless the level fixes it to a blank.
    q.columns = {keyed("CLCD", "clcd"), keyed("CGCD", "cgcd"), keyed("MSCD", "mscd"), keyed("DHCD", "dhcd"),
                 column("CGMN", "SUBSTRING(cgdt FROM 1 FOR 7)"), column("CGDT", "cgdt", LevelReport::max()), column("BNCD", "bncd"),
                 column("TMCD", "tmcd"), column("SABN", "sabn"), column("PRNO", "prno"), column("ILNO", "ilno"), column("DTNO", "dtno"),
                 column("SRT", "srt"), keyed("KUBN", "kubn"),
                 column("JONG", "CAST(CASE jong WHEN 'CG' THEN '청구' WHEN 'JS' THEN '정산' WHEN 'GS' THEN '가정산' "
                             "WHEN 'SN' THEN '선지급' ELSE ' ' END AS VARCHAR(10))"),
                 column("JIGB", "jigb"), column("CGMT", "cgmt", sum())};
    if (m.chmt)
        q.columns << column("CHMT", "chmt", sum());
    // The payable amount of a total is made from the sums of its two parts: with 1000 settled and
    // 150 commission it is 850. The weights 1 and -1 have to follow the signs of the row
    // expression beside them.
    q.columns << column("JSMT", "jsmt", sum()) << column("SUSU", "susu", sum()) << column("DHMT", "dhmt", sum())
              << column("JIMT", "jsmt - susu", sumOf({{"JSMT", 1}, {"SUSU", -1}}));
    // By kind the own revenue leaves nulls as they are: a null amount empties it.
    if (byKind)
        q.columns << column("NASU", "cgmt - jsmt + susu - dhmt", sumOf({{"CGMT", 1}, {"JSMT", -1}, {"SUSU", 1}, {"DHMT", -1}}));

    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    QMap<QString, QString> labels;
    const QString k = m.key;
    switch (m.shape) {
    case TShape::Standard: {
        // With the key empty the levels are 1, 2, 3 and 9; with a key, level 4 sums everything
        // under that key and the key also leads the grouping and the order.
        QStringList keyList = k.isEmpty() ? QStringList() : QStringList{k};
        TLevel team{"2", keyList + QStringList{"CGMN", "BNCD", "TMCD"}, {}};
        // The fixed values are sort keys. In a byte-wise order "xxxx" stands behind codes of
        // digits or capitals, so the division total follows its teams. In the same way "xxxx-xx"
        // puts the key's total behind its months, and "xxxxx" puts the grand total behind the
        // keys.
        TLevel division{"3", keyList + QStringList{"CGMN", "BNCD"}, {{"TMCD", "xxxx"}}};
        TLevel grand{"9", {}, {{"CGMN", "xxxx-xx"}, {"CGDT", " "}}};
        q.levels = {detail, team, division};
        if (!k.isEmpty()) {
            q.levels << TLevel{"4", keyList, {{"CGMN", "xxxx-xx"}, {"CGDT", " "}}};
            grand.fixed.insert(k, "xxxxx");
        }
        q.levels << grand;
        labels = {{"2", "[부 서 계]"}, {"3", "[본 부 계]"}, {"4", m.level4Label}, {"9", "[전 체 계]"}};
        // SRT1, the level code, comes right after the team, so a team's detail rows with code 1
        // are followed by their total with code 2. Moving it forward would tear the totals away
        // from their rows.
        q.order = keyList + QStringList{"CGMN", "BNCD", "TMCD", "SRT1", "PRNO", "SRT", "ILNO", "DTNO"};
        break;
    }
    case TShape::PerItem:
        q.levels = {detail, TLevel{"2", {"CLCD", "CGMN", "MSCD"}, {}},
                    TLevel{"4", {"CLCD"}, {{"CGMN", "xxxx-xx"}, {"CGDT", " "}}},
                    TLevel{"9", {}, {{"CLCD", "xxxxx"}, {"CGMN", "xxxx-xx"}, {"CGDT", " "}}}};
        labels = {{"2", "[매체사계]"}, {"4", "[광고주계]"}, {"9", "[전 체 계]"}};
        // The media company stands before the level code, so each total of level 2 closes the rows
        // of its own media company within the month.
        q.order = {"CLCD", "CGMN", "MSCD", "SRT1", "PRNO", "SRT", "ILNO", "DTNO"};
        break;
    case TShape::ByKind:
        // The grand total takes the kind "Z" to sort behind the kinds before it. The order has the
        // level code directly after the kind, so the total of a kind follows all its rows whatever
        // their project.
        q.levels = {detail, TLevel{"2", {"KUBN"}, {{"SRT", "2"}, {"CGDT", " "}}},
                    TLevel{"9", {}, {{"KUBN", "Z"}, {"CLCD", "zzzzz"}, {"CGMN", "xxxx-xx"}, {"CGDT", " "}}}};
        labels = {{"2", "[구 분 계]"}, {"9", "[전 쳬 계]"}};
        q.order = {"KUBN", "SRT1", "PRNO", "ILNO", "BNCD", "TMCD"};
        break;
    }
    // The prefix points the order at the inner column. The outer select has a PRNO of its own that
    // holds formatted numbers and total labels, and sorting by that text would mix the rows up.
    for (QString &o : q.order)
        o = QStringLiteral("u.") + o;

    // ---- conditions, each in every part ----
    auto cond = [&](const QString &sql, const TBinds &b = {}, bool detailOnly = false) {
        q.conditions << TCondition{sql, b, detailOnly};
    };
    // The per-item report narrows by date only when both bounds are given; with one of them empty
    // it reads all dates. The other shapes bind both bounds as they come.
    if (m.shape == TShape::PerItem) {
        cond("prno IS NOT NULL");
        if (!f.start.isEmpty() && !f.end.isEmpty())
            cond("cgdt BETWEEN :p_cgdt_st%1 AND :p_cgdt_en%1", {{":p_cgdt_st", f.start}, {":p_cgdt_en", f.end}});
    } else {
        cond("cgdt BETWEEN :p_cgdt_st%1 AND :p_cgdt_en%1", {{":p_cgdt_st", f.start}, {":p_cgdt_en", f.end}});
    }
    // Division and team filter only as a pair, so a division without a team narrows nothing. The
    // person filter stands on its own and adds to the pair.
    if (m.box == TBox::TeamPerson) {
        if (!f.bncd.isEmpty() && !f.tmcd.isEmpty())
            cond("bncd = :p_bncd%1 AND tmcd = :p_tmcd%1", {{":p_bncd", f.bncd}, {":p_tmcd", f.tmcd}});
        if (!f.sabn.isEmpty())
            cond("sabn = :p_sabn%1", {{":p_sabn", f.sabn}});
    } else if (m.box == TBox::Kind) {
        if (f.kubn != QLatin1String("Z"))
            cond("kubn = :p_kubn%1", {{":p_kubn", f.kubn}});
    } else if (!f.key.isEmpty()) {
        cond(m.keyExpr + " = :p_key%1", {{":p_key", f.key}});
    }
    if (m.formClass == QLatin1String("TON287F")) {
        // The unpaid report always asks for one done state: done when the box is ticked.
        cond("jigb = :p_jigb%1", {{":p_jigb", f.cb2 ? QStringLiteral("OK") : QStringLiteral("NO")}});
        if (f.cb1)
            cond("TRIM(COALESCE(mscd, '')) <> ''");
    } else {
        // The tick counts only if the member has a text for the box; without one, as in the
        // per-item and kind reports, it is ignored.
        if (f.cb1 && !m.cb1Text.isEmpty())
            cond("jigb = 'OK'");
        if (f.cb2 && m.formClass == QLatin1String("TON285F"))
            cond("TRIM(COALESCE(dhcd, '')) <> ''");
    }
    // Marked as detail-only: TBannerSource still hands such a row over and merely flags it through
    // the Listed field, since a row whose three amounts come to 0 can still carry commission or
    // agency money. Amounts of 500 and -500 cancel out and count as zero here too.
    if (m.chmt && m.box == TBox::TeamPerson)
        cond("cgmt + jsmt + chmt <> 0", {}, true);

    // ---- the outer select: names, project column, row kind, amounts ----
    const QString firstName = nameAliasOf(m.firstCode), secondName = nameAliasOf(m.secondCode);
    // Detail rows show the project number in parts: "201606001" becomes "P-2016-06-001". Total
    // rows show the label of their level instead, one WHEN branch for each.
    QString prno = QStringLiteral("CASE u.SRT1 WHEN '1' THEN 'P-' || SUBSTRING(u.PRNO FROM 1 FOR 4) || '-' || "
                                  "SUBSTRING(u.PRNO FROM 5 FOR 2) || '-' || SUBSTRING(u.PRNO FROM 7 FOR 3)");
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        prno += QStringLiteral(" WHEN '%1' THEN '%2'").arg(it.key(), it.value());
    prno = QStringLiteral("CAST(") + prno + QStringLiteral(" END AS VARCHAR(20))");
    // Outside the kind report an empty amount counts as 0: with CGMT 100, JSMT null, SUSU 10 and
    // DHMT null the revenue is 110. In the kind report the same row has a null revenue, because
    // the inner NASU column is used as it is.
    const QString nasu = byKind ? QStringLiteral("u.NASU")
                                : QStringLiteral("(COALESCE(u.CGMT, 0) - COALESCE(u.JSMT, 0)) + (COALESCE(u.SUSU, 0) - COALESCE(u.DHMT, 0))");
    // The same labels as in the CASE above, in the form the frame's rule needs to fill the project
    // column of a total row by its level code.
    QMap<QString, QVariant> labelValues;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        labelValues.insert(it.key(), it.value());
    // The own revenue of a level row from its sums, an empty sum counting as 0.
    // A level row holds the whole won of its exact sum, as a detail row holds its amount's.
    const TRule revenue = [byKind](const LevelReport::TLevelRow &r) -> QVariant {
        if (byKind)
            return BannerRows::wholeWon(r.cell(QStringLiteral("NASU")));
        auto z = [&](const char *a) { return r.cell(QString::fromLatin1(a)).toDouble(); };
        return BannerRows::wholeWon((z("CGMT") - z("JSMT")) + (z("SUSU") - z("DHMT")));
    };
    auto whole = [](const QString &alias) -> TRule {
        // The alias is captured by value because the rule is run later, when the select item and
        // its string may be gone.
        return [alias](const LevelReport::TLevelRow &r) -> QVariant { return BannerRows::wholeWon(r.cell(alias)); };
    };
    const TRule blank = LevelReport::constant(QStringLiteral(" "));
    // Gives for one output column the SQL for the detail row, the rule for total rows and, for
    // names, the look-up table. The tests run from special to general, and an alias that matches
    // none is passed through unchanged.
    auto item = [&](const QString &alias) -> TItem {
        if (alias == QLatin1String("PRNO"))
            return {alias, prno, LevelReport::byLevel(labelValues)};
        // Has to come before the general money test, as NASU is also in that list. Outside the
        // kind report the inner query has no NASU column, so the general form would name a column
        // that does not exist.
        if (alias == QLatin1String("NASU"))
            return {alias, QStringLiteral("CAST(%1 AS NUMERIC(15))").arg(nasu), revenue};
        if (kMoney.contains(alias))
            return {alias, QStringLiteral("CAST(u.%1 AS NUMERIC(15))").arg(alias), whole(alias)};
        if (alias == QLatin1String("BNNM"))
            return LevelReport::named(alias, {"pe200t", "pe_bnnm", {{"pe_bncd", "BNCD"}}}, LevelReport::lookup({"BNCD"}));
        if (alias == QLatin1String("TMNM"))
            return LevelReport::named(alias, {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}},
                                      LevelReport::lookup({"BNCD", "TMCD"}));
        if (alias == QLatin1String("DMNM"))
            return LevelReport::named(alias, {"pe101t", "pe_name", {{"pe_sabn", "SABN"}}}, LevelReport::lookup({"SABN"}));
        if (alias == QLatin1String("KUNM"))
            return LevelReport::named(alias, {"me501t", "in_cdnm", {{"in_code", "KUBN"}}, "in_kubn = '1'"},
                                      LevelReport::lookup({"KUBN"}));
        // Whichever two parties the member names are looked up in the same client table by their
        // codes. The other party names fall through to the null placeholder below, so these two
        // tests must stay above it.
        if (alias == firstName)
            return LevelReport::named(alias, {"client", "ad_clnm", {{"ad_clcd", m.firstCode}}}, LevelReport::lookup({m.firstCode}));
        if (alias == secondName)
            return LevelReport::named(alias, {"client", "ad_clnm", {{"ad_clcd", m.secondCode}}}, LevelReport::lookup({m.secondCode}));
        if (alias == QLatin1String("CGMK"))
            return {alias, QStringLiteral("CAST(CASE WHEN u.SRT1 = '1' AND COALESCE(u.CGMT, 0) <> 0 THEN '지급' ELSE ' ' END AS VARCHAR(10))"),
                    blank};
        if (alias == QLatin1String("JIMK"))
            return {alias, QStringLiteral("CAST(CASE WHEN u.SRT1 = '1' AND COALESCE(u.JSMT, 0) <> 0 THEN '지급' ELSE ' ' END AS VARCHAR(10))"),
                    blank};
        if (alias == QLatin1String("CLNM") || alias == QLatin1String("CGNM") || alias == QLatin1String("MSNM") ||
            alias == QLatin1String("DHNM"))
            return {alias, QStringLiteral("CAST(NULL AS VARCHAR(10))"), LevelReport::constant({})};
        return LevelReport::item(alias);
    };
    // The names are looked up once per code after the rows are read, not joined to each row.
    for (const TOutput &o : m.layout.columns)
        q.select << item(o.alias);
    return q;
}

namespace {

using namespace BannerRows;

using BannerRows::padless;

// Nulls that keep a type: isNull() is true for them, yet they still count as text or number.
// valueOf() returns them where the SQL expression would give null.
const QVariant kNullText{QMetaType::fromType<QString>()};
const QVariant kNullNumber{QMetaType::fromType<double>()};

// column = :value as the engine decides it: Null is no match.
bool equals(const QVariant &column, const QString &value)
{
    return !column.isNull() && padless(column.toString()) == padless(value);
}

// Subtracts as SQL does, so one missing amount makes the result null rather than leaving the other
// amount standing. orZero() is the opposite choice, for the places where query() writes
// COALESCE(column, 0).
QVariant minus(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return kNullNumber;
    return a.toDouble() - b.toDouble();
}

double orZero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// What a field of the record is made of.
enum class TEval {
    Text,      // a view column as it is
    Amount,    // a view amount as it is
    Coalesced, // COALESCE(column, '')
    Month,     // SUBSTRING(cgdt FROM 1 FOR 7)
    Kind,      // the row kind's text
    Payable,   // jsmt - susu
    Revenue,   // cgmt - jsmt + susu - dhmt
    Level,     // the detail level code
    Project,   // the project number "P-yyyy-mm-nnn"
    Won,       // CAST(column AS NUMERIC(15))
    WonRevenue, // the own revenue with empty amounts as 0, in whole won
    Mark,      // CGMK / JIMK
    Null,      // a name column the frame looks up, or a Null placeholder
    Listed,    // the detail-only condition
};

// The banner rows of a member's search read from the base tables (BannerRows) and made into
// the fields of the frame's record as query() has the engine make them over the view: the
// conditions, the columns over the view and the result columns over those.
class TBannerSource final : public LevelReport::TRowSource
{
public:
    TBannerSource(const TMember &m, const TFilter &f) : m_member(m), m_filter(f) {}

    void open(const LevelReport::TQuery &, const std::vector<LevelReport::TField> &fields) override
    {
        // The alias of each field is resolved once here, so reading a row needs no string
        // comparisons over column names. m_fields and m_values run in parallel, and the field
        // numbers passed to value() index both.
        for (const LevelReport::TField &f : fields)
            m_fields.push_back(fieldOf(f));
        m_values.resize(m_fields.size());
        // A bound value longer than its column matches no row (as the statement's read has it).
        auto tooLong = [](const QString &v, int len) { return v.size() > len; };
        const TFilter &f = m_filter;
        const TMember &m = m_member;
        if (m.box == TBox::TeamPerson) {
            // Remembered for kept(), so that the pair rule for division and team is decided once
            // per search and matches the condition in query().
            m_team = !f.bncd.isEmpty() && !f.tmcd.isEmpty();
            m_none = m_none || (m_team && (tooLong(f.bncd, 10) || tooLong(f.tmcd, 10))) || tooLong(f.sabn, 10);
        } else if (m.box == TBox::Kind) {
            m_none = m_none || (f.kubn != QLatin1String("Z") && tooLong(f.kubn, 10));
        } else if (!f.key.isEmpty()) {
            // Resolved as a view column, so a member keyed by MSCD or DHCD compares the coalesced
            // value just as its key expression does. The re-agency code gets a longer limit, in
            // line with the VARCHAR(10) the view gives it.
            m_key = columnField(m.key);
            m_none = m_none || tooLong(f.key, m.key == QLatin1String("DHCD") ? 10 : 5);
        }
        TPeriod period;
        // The optional period of the per-item shape, as in query(). The reader applies the dates,
        // so kept() does not test them again.
        period.given = m.shape != TShape::PerItem || (!f.start.isEmpty() && !f.end.isEmpty());
        period.start = f.start;
        period.end = f.end;
        m_none = m_none || (period.given && (tooLong(f.start, 10) || tooLong(f.end, 10)));
        // The reader exists only if the filter can match at all; otherwise nothing is read. The
        // list names the view columns to fetch, so a new case in valueOf() or kept() that uses
        // another column has to add it here.
        if (!m_none)
            m_rows.emplace(period, QList<int>{Prno, Ilno, Dtno, Kubn, Clcd, Cgcd, Mscd, Dhcd, Bncd, Tmcd, Sabn, Jong, Srt, Cgmt,
                                               Jsmt, Susu, Dhmt, Cgdt, Jigb, Chmt});
    }

    bool next() override
    {
        // Must come first: in this case m_rows is empty and reading through it would be undefined.
        if (m_none)
            return false;
        while (m_rows->next()) {
            if (!kept())
                continue;
            // All fields are worked out when the row is accepted, after the filter, so rejected
            // rows cost no formatting. The accessors below return these stored values, which hold
            // until the next accepted row overwrites them.
            for (size_t i = 0; i < m_fields.size(); ++i)
                m_values[i] = valueOf(m_fields[i]);
            return true;
        }
        return false;
    }

    QVariant value(int field) const override { return m_values[size_t(field)]; }
    QMetaType type(int field) const override { return m_fields[size_t(field)].type; }
    bool isNull(int field) const override { return m_values[size_t(field)].isNull(); }
    QString text(int field) const override { return m_values[size_t(field)].toString(); }
    double number(int field) const override { return m_values[size_t(field)].toDouble(); }

private:
    struct TFieldOf {
        TEval eval;
        int column = -1;          // the view column
        QMetaType type = {};
        TEval inner = TEval::Null; // what Won casts where it casts no view column
    };

    const QVariant &at(int column) const { return m_rows->value(column); }

    // Result fields are those of the outer select and mostly come in whole won; other fields are
    // columns over the view and keep their raw value. CGMT, for example, is cast as a result field
    // but an unrounded double otherwise.
    TFieldOf fieldOf(const LevelReport::TField &f) const
    {
        const QMetaType text = QMetaType::fromType<QString>(), whole = QMetaType::fromType<qlonglong>();
        if (f.kind == LevelReport::TField::TKind::Listed)
            return {TEval::Listed, -1, QMetaType::fromType<int>()};
        const QString a = f.alias.toUpper();
        const bool byKind = m_member.shape == TShape::ByKind;
        if (f.kind == LevelReport::TField::TKind::Result) {
            if (a == QLatin1String("PRNO"))
                return {TEval::Project, Prno, text};
            if (a == QLatin1String("NASU"))
                return byKind ? TFieldOf{TEval::Won, -1, whole, TEval::Revenue} : TFieldOf{TEval::WonRevenue, -1, whole};
            // The view has no jimt column, so this test must precede the general money case, which
            // would look for one and get -1. The inner evaluation says what to compute before
            // rounding.
            if (a == QLatin1String("JIMT"))
                return {TEval::Won, -1, whole, TEval::Payable};
            if (kMoney.contains(a))
                return {TEval::Won, columnIndex(a), whole};
            if (a == QLatin1String("CGMK"))
                return {TEval::Mark, Cgmt, text};
            if (a == QLatin1String("JIMK"))
                return {TEval::Mark, Jsmt, text};
            if (a == QLatin1String("CLNM") || a == QLatin1String("CGNM") || a == QLatin1String("MSNM") || a == QLatin1String("DHNM") ||
                a == QLatin1String("BNNM") || a == QLatin1String("TMNM") || a == QLatin1String("DMNM") || a == QLatin1String("KUNM"))
                return {TEval::Null, -1, text};
        }
        // A column over the view as query() gives it.
        return columnField(a);
    }

    // The view column of a column alias whose value is the column itself.
    static int columnIndex(const QString &a)
    {
        // Compares without regard to case and gives -1 for an alias that is computed rather than
        // read, which columnField() treats as an error once its computed columns are ruled out.
        for (int c = 0; c < kColumns; ++c)
            if (nameOf(c).compare(a, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }

    TFieldOf columnField(const QString &a) const
    {
        const QMetaType text = QMetaType::fromType<QString>(), number = QMetaType::fromType<double>();
        // Coalesced only in the member keyed by this column, as keyed() does in query(). In the
        // other members a missing code stays null.
        if ((a == QLatin1String("MSCD") || a == QLatin1String("DHCD")) && m_member.key == a)
            return {TEval::Coalesced, columnIndex(a), text};
        if (a == QLatin1String("CGMN"))
            return {TEval::Month, Cgdt, text};
        if (a == QLatin1String("JONG"))
            return {TEval::Kind, Jong, text};
        if (a == QLatin1String("JIMT"))
            return {TEval::Payable, -1, number};
        if (a == QLatin1String("NASU"))
            return {TEval::Revenue, -1, number};
        if (a == QLatin1String("SRT1"))
            return {TEval::Level, -1, text};
        const int c = columnIndex(a);
        // An alias that neither query() nor the view knows is a programming error. It surfaces in
        // open(), while the fields are being resolved, and not halfway through the rows.
        if (c < 0)
            throw std::logic_error("banner report: no column " + a.toStdString());
        const bool amount = c == Cgmt || c == Chmt || c == Jsmt || c == Susu || c == Dhmt;
        return {amount ? TEval::Amount : TEval::Text, c, amount ? number : text};
    }

    QVariant valueOf(const TFieldOf &f) const
    {
        switch (f.eval) {
        case TEval::Text:
        case TEval::Amount:
            return at(f.column);
        case TEval::Coalesced:
            // In Qt 6 a QVariant that holds a null QString is not itself null, so a missing key
            // becomes an empty text that can be compared and grouped.
            return at(f.column).isNull() ? QVariant(QString()) : at(f.column);
        case TEval::Month:
            if (at(Cgdt).isNull())
                return kNullText;
            // The rows of a line or project come together: the month of the row before.
            if (m_date != at(Cgdt)) {
                m_date = at(Cgdt);
                m_month = m_date.toString().left(7);
            }
            return m_month;
        case TEval::Kind: {
            const QVariant &j = at(Jong);
            const QString k = j.isNull() ? QString() : padless(j.toString());
            if (k == QLatin1String("CG"))
                return QStringLiteral("청구");
            if (k == QLatin1String("JS"))
                return QStringLiteral("정산");
            if (k == QLatin1String("GS"))
                return QStringLiteral("가정산");
            if (k == QLatin1String("SN"))
                return QStringLiteral("선지급");
            return QStringLiteral(" ");
        }
        case TEval::Payable:
            return minus(at(Jsmt), at(Susu));
        case TEval::Revenue:
            if (at(Cgmt).isNull() || at(Jsmt).isNull() || at(Susu).isNull() || at(Dhmt).isNull())
                return kNullNumber;
            // The brackets repeat the left-to-right order of the SQL expression. The amounts are
            // doubles, and another order of adding can change the last bits and so the rounded
            // won.
            return ((at(Cgmt).toDouble() - at(Jsmt).toDouble()) + at(Susu).toDouble()) - at(Dhmt).toDouble();
        case TEval::Level:
            return QStringLiteral("1");
        case TEval::Project: {
            if (at(Prno).isNull())
                return kNullText;
            if (m_prno != at(Prno)) {
                m_prno = at(Prno);
                const QString p = m_prno.toString();
                // mid() counts from 0 where SUBSTRING counts from 1, so FROM 5 FOR 2 becomes
                // mid(4, 2). A shorter number gives shorter parts and no error.
                m_project = QStringLiteral("P-") + p.mid(0, 4) + QLatin1Char('-') + p.mid(4, 2) + QLatin1Char('-') + p.mid(6, 3);
            }
            return m_project;
        }
        case TEval::Won:
            // Without a column the inner evaluation runs first. That is Payable or Revenue,
            // neither of which comes back to this case, so the call goes one level deep.
            return wholeWon(f.column >= 0 ? at(f.column) : valueOf(TFieldOf{f.inner}));
        case TEval::WonRevenue:
            // Grouped as in the SQL text of query(): billing less settlement, plus commission less
            // agency money, each empty amount taken as 0 before the rounding.
            return wholeWon((orZero(at(Cgmt)) - orZero(at(Jsmt))) + (orZero(at(Susu)) - orZero(at(Dhmt))));
        case TEval::Mark:
            // The CASE is of CHAR(2): its blank comes padded to two.
            return orZero(at(f.column)) != 0 ? QStringLiteral("지급") : QStringLiteral("  ");
        case TEval::Null:
            return kNullText;
        case TEval::Listed: {
            // cgmt + jsmt + chmt <> 0: an empty amount lists nothing.
            const QVariant &c = at(Cgmt), &j = at(Jsmt), &h = at(Chmt);
            // The comparison in SQL would be unknown with a null amount, and so not true; hence
            // the three null tests before the sum. The result is a flag of 1 or 0, and the row
            // itself is passed on either way.
            return int(!c.isNull() && !j.isNull() && !h.isNull() && (c.toDouble() + j.toDouble()) + h.toDouble() != 0);
        }
        }
        return {};
    }

    // The conditions of query() but the period, which the rows read have decided.
    bool kept() const
    {
        const TFilter &f = m_filter;
        const TMember &m = m_member;
        if (at(Prno).isNull())
            return false;
        if (m.box == TBox::TeamPerson) {
            if (m_team && !(equals(at(Bncd), f.bncd) && equals(at(Tmcd), f.tmcd)))
                return false;
            if (!f.sabn.isEmpty() && !equals(at(Sabn), f.sabn))
                return false;
        } else if (m.box == TBox::Kind) {
            if (f.kubn != QLatin1String("Z") && !equals(at(Kubn), f.kubn))
                return false;
        } else if (!f.key.isEmpty()) {
            // Goes through valueOf() and not at(), because a key of MSCD or DHCD has to be
            // compared after null has become empty text.
            if (!equals(valueOf(m_key), f.key))
                return false;
        }
        // TRIM(COALESCE(column, '')) = '': nothing but blanks.
        auto blank = [&](int column) {
            if (at(column).isNull())
                return true;
            // Only the plain blank is skipped, which is what TRIM removes by default; a tab or
            // other white space counts as content.
            for (const QChar ch : at(column).toString())
                if (ch != QLatin1Char(' '))
                    return false;
            return true;
        };
        if (m.formClass == QLatin1String("TON287F")) {
            // The view gives a null state to a flag that is neither empty nor "*". Null equals
            // nothing, so such a row appears neither with the box ticked nor without.
            if (!equals(at(Jigb), f.cb2 ? QStringLiteral("OK") : QStringLiteral("NO")))
                return false;
            if (f.cb1 && blank(Mscd))
                return false;
        } else {
            if (f.cb1 && !m.cb1Text.isEmpty() && !equals(at(Jigb), QStringLiteral("OK")))
                return false;
            if (f.cb2 && m.formClass == QLatin1String("TON285F") && blank(Dhcd))
                return false;
        }
        return true;
    }

    // Held by reference, so the member and the filter must outlive the source. In rows() both
    // belong to the caller and the source is a local object.
    const TMember &m_member;
    const TFilter &m_filter;
    std::optional<TReader> m_rows;
    std::vector<TFieldOf> m_fields;
    std::vector<QVariant> m_values;
    TFieldOf m_key{TEval::Null};          // the leading key's column
    // Mutable because valueOf() is const. They start invalid, which differs from a non-null column
    // value, so the first row fills them.
    mutable QVariant m_date, m_month, m_prno, m_project; // the last month and project number made
    // m_none is set when a filter value is too long to match; next() then ends at once.
    bool m_team = false, m_none = false;
};

} // namespace

LevelReport::TTable rows(const TMember &m, const TFilter &f)
{
    // Has to stay alive until build() returns, since the reads happen during that call. Declared
    // before the source, it is also released after it.
    const FbFetch::TSnapshot snapshot; // lines, projects, levels and names of one moment
    TBannerSource source(m, f);
    // The query supplies the levels, rules and look-ups, while the detail records come from the
    // source. The grid order is taken from the member's layout.
    return LevelReport::build(query(m, f), kMoney, LevelReport::gridOrder(m.layout), source);
}

LevelReport::TListDesign listDesign(const TMember &m)
{
    LevelReport::TListDesign d;
    d.name = m.reportFile;
    d.mark = m.mark;
    d.columns = m.printed;
    // Collects output names, not aliases, because the printed columns refer to those: the billing
    // party report gives 청구금액, not CGMT. Hidden money columns are included as well.
    for (const TOutput &o : m.layout.columns)
        if (o.money)
            d.money << o.name;
    return d;
}

} // namespace BannerReport
