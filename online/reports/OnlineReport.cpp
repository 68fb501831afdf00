#include "online/reports/OnlineReport.h"

#include "core/db/FbFetch.h"
#include "core/db/CellValue.h"
#include "core/report/Report.h"
#include "online/reports/BannerReport.h"
#include "online/reports/BannerRows.h"
#include "online/reports/OnlineRows.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace OnlineReport {

namespace {

using LevelReport::TOutput;
using LevelReport::TPrinted;

// A text literal as VARCHAR: a CHAR literal comes back padded to its UTF8 byte length when
// every part of a union gives one.
QString s(const QString &text, int len = 20)
{
    return QStringLiteral("CAST('%1' AS VARCHAR(%2))").arg(text).arg(len);
}
const QString kZero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");

// A stored amount in whole won (the database's cast: a half won away from zero), taken before
// any sum, so every subtotal and total adds up the whole won its rows show.
QString won(const QString &amount)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(15))").arg(amount);
}

// The project number "P-yyyy-mm-nnn", blank when there is none.
QString projectNumber(const QString &col)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) <> '' THEN 'P-' || SUBSTRING(%1 FROM 1 FOR 4) || '-' || "
                          "SUBSTRING(%1 FROM 5 FOR 2) || '-' || SUBSTRING(%1 FROM 7 FOR 3) ELSE '' END")
        .arg(col);
}

QString rowKind(const QString &col)
{
    return QStringLiteral("CASE %1 WHEN 'CG' THEN '청구' WHEN 'JS' THEN '정산' WHEN 'SN' THEN '선지급' WHEN 'GS' THEN '가정산' "
                          "WHEN 'KW' THEN '키워드' WHEN 'VR' THEN '바이럴' ELSE %1 END")
        .arg(col);
}

QString margin(const QString &cg, const QString &js)
{
    return QStringLiteral("(COALESCE(u.%1, 0) - COALESCE(u.%2, 0)) + (COALESCE(u.SUSU, 0) - COALESCE(u.DHMT, 0))").arg(cg, js);
}

// The conditions of one business's rows. Each business gets its own parameter names (the
// suffix), so every placeholder appears once in the statement.
struct TWhere {
    QStringList sql;
    TBinds *binds;
    QString suffix;
    void add(const QString &cond) { sql << cond; }
    void bind(const QString &cond, const QString &name, const QVariant &value)
    {
        const QString p = QStringLiteral(":p_") + name + suffix;
        sql << QString(cond).arg(p);
        binds->push_back({p, value});
    }
    QString text() const { return sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sql.join(QStringLiteral(" AND ")); }
    QString cond() const { return sql.isEmpty() ? QStringLiteral("1 = 1") : sql.join(QStringLiteral(" AND ")); }
};

void period(TWhere &w, const QString &month, const TFilter &f)
{
    w.bind(month + QStringLiteral(" >= %1"), QStringLiteral("st"), f.start);
    w.bind(month + QStringLiteral(" <= %1"), QStringLiteral("en"), f.end);
}

// ---- by division, team and person ----

// The banner, keyword and viral rows of the period in one shape; without the banner rows
// (withBanner false), the keyword and viral rows alone under the same names.
QString personBase(const TFilter &f, TBinds *binds, bool withBanner = true)
{
    const bool team = !f.bncd.isEmpty() && !f.tmcd.isEmpty();
    auto owner = [&](TWhere &w, const QString &a) {
        if (team) {
            w.bind(a + QStringLiteral(".bncd = %1"), QStringLiteral("bncd"), f.bncd);
            w.bind(a + QStringLiteral(".tmcd = %1"), QStringLiteral("tmcd"), f.tmcd);
        }
        if (!f.sabn.isEmpty())
            w.bind(a + QStringLiteral(".sabn = %1"), QStringLiteral("sabn"), f.sabn);
    };
    // Banner rows by billing date, from the first of the start month to day 31 of the end.
    TWhere wb{{}, binds, QStringLiteral("1")};
    wb.bind(QStringLiteral("b.cgdt >= %1"), QStringLiteral("stdt"), f.start.left(4) + '-' + f.start.mid(4) + QStringLiteral("-01"));
    wb.bind(QStringLiteral("b.cgdt <= %1"), QStringLiteral("endt"), f.end.left(4) + '-' + f.end.mid(4) + QStringLiteral("-31"));
    if (f.completed)
        wb.add(QStringLiteral("b.jigb = 'OK'"));
    owner(wb, QStringLiteral("b"));
    TWhere wk{{}, binds, QStringLiteral("2")};
    period(wk, QStringLiteral("w.yy || w.mm"), f);
    if (f.completed)
        wk.add(QStringLiteral("w.cgst = '2'"));
    owner(wk, QStringLiteral("w"));
    TWhere wv{{}, binds, QStringLiteral("3")};
    period(wv, QStringLiteral("v.yy || v.mm"), f);
    owner(wv, QStringLiteral("v"));
    const QString cg = f.completed ? QStringLiteral("v.cgmt2") : QStringLiteral("v.cgmt");
    const QString cgv = f.completed ? QStringLiteral("v.cgvt2") : QStringLiteral("v.cgvt");
    const QString wj = f.completed ? QStringLiteral("v.wjmt2") : QStringLiteral("v.wjmt");
    const QString wjv = f.completed ? QStringLiteral("v.wjvt2") : QStringLiteral("v.wjvt");

    // SHOWN: whether the row is listed as a detail row. Missing amounts count as 0 here, so a
    // row whose amounts reach a subtotal is never hidden from the rows above it.
    const QString banner =
        QStringLiteral("SELECT ") + s(QStringLiteral("배너")) +
        QStringLiteral(" SRTT3, SUBSTRING(b.prno FROM 1 FOR 4) || '-' || SUBSTRING(b.yymm FROM 5 FOR 2) || '-' || "
                       "SUBSTRING(b.prno FROM 7 FOR 3) TPRNO, SUBSTRING(b.yymm FROM 1 FOR 4) NYY, SUBSTRING(b.yymm FROM 5 FOR 2) NMM, "
                       "b.bncd BNCD, b.tmcd TMCD, b.sabn SABN, k.in_cdnm GUBUN, b.clcd CLCD, b.neyg DESS, %1 CGMT, %2 CGTT, "
                       "%3 CHMT, %4 CHTT, b.mscd MSCD, %5 WJMT, %6 WJTT, %7 SUSU, %8 DHMT, "
                       "CASE WHEN COALESCE(b.cgmt, 0) + COALESCE(b.jsmt, 0) + COALESCE(b.chmt, 0) <> 0 THEN 1 ELSE 0 END SHOWN "
                       "FROM %9 b LEFT JOIN me501t k ON k.in_kubn = '1' AND k.in_code = b.kubn")
            .arg(won("b.cgmt"), won("b.cgtt"), won("b.chmt"), won("b.chtt"), won("b.jsmt"), won("b.jstt"), won("b.susu"), won("b.dhmt"),
                 BannerReport::rowsSource()) +
        wb.text();
    const QString others =
        QStringLiteral("SELECT ") + s(QStringLiteral("키워드")) + QStringLiteral(", ") + s(QString()) +
        QStringLiteral(", w.yy, w.mm, w.bncd, w.tmcd, w.sabn, k.in_cdnm, w.clcd, w.dess, %1, %1 + %2, %3, %3 + %4, w.mscd, %5, %5 + %6, "
                       "%7, %8, 1 FROM keyword_permt2 w LEFT JOIN me501t k ON k.in_kubn = '2' AND k.in_code = w.kubn")
            .arg(won("w.cgmt"), won("w.cgvt"), won("w.chmt"), won("w.chvt"), won("w.wjmt"), won("w.wjvt"), won("w.susu"), won("w.dhmt")) +
        wk.text() + QStringLiteral(" UNION ALL SELECT ") + s(QStringLiteral("바이럴")) +
        QStringLiteral(", SUBSTRING(v.prno FROM 1 FOR 4) || '-' || SUBSTRING(v.prno FROM 5 FOR 2) || '-' || SUBSTRING(v.prno FROM 7 FOR 3), "
                       "v.yy, v.mm, v.bncd, v.tmcd, v.sabn, k.in_cdnm, v.clcd, v.dess, %1, %1 + %2, %3, %3 + %4, v.mscd, "
                       "%5, %5 + %6, %7, %8, 1 FROM viral_permt2 v LEFT JOIN me501t k ON k.in_kubn = '6' AND k.in_code = v.kubn")
            .arg(won(cg), won(cgv), won("v.chmt"), won("v.chvt"), won(wj), won(wjv), won("v.susu"), won("v.dhmt")) +
        wv.text();
    if (!withBanner)
        return QStringLiteral("SELECT * FROM (") + others +
               QStringLiteral(") o (SRTT3, TPRNO, NYY, NMM, BNCD, TMCD, SABN, GUBUN, CLCD, DESS, CGMT, CGTT, CHMT, CHTT, MSCD, WJMT, WJTT, "
                              "SUSU, DHMT, SHOWN)");
    return banner + QStringLiteral(" UNION ALL ") + others;
}

QString nameAlias(const TMember &m)
{
    switch (m.menu) {
    case 2912: return QStringLiteral("CLNM");
    case 2913: return QStringLiteral("CGNM");
    case 2914: return QStringLiteral("MSNM");
    default: return QStringLiteral("DHNM");
    }
}

// ---- by a counterpart: advertiser, billing party, media company, re-agency ----

// One business of the counterpart reports: its table alias, its own conditions of a kept
// row, and its columns (SQL over its view's row).
struct TBiz {
    QString alias, view, month, srt, label, jong, ilno, prno, dess;
    QString cg, ch, js, su, dh, na;     // shown amounts
    QString keep;                        // the amount that must not be 0 (cost reports)
    QString done;                        // the switch's condition; empty: none
    QString gcg, gjs;                    // the grand total's billing and settlement
};

// The banner, keyword and viral businesses of a member, in the order of its union.
QList<TBiz> businesses(const TMember &m, const TFilter &f)
{
    const bool c = f.completed;
    const QString vcg = c && m.menu != 2914 ? QStringLiteral("v.cgmt2") : QStringLiteral("v.cgmt");
    const QString vwj = c && m.menu != 2914 ? QStringLiteral("v.wjmt2") : QStringLiteral("v.wjmt");
    TBiz b{"b", BannerReport::rowsSource(), "b.yymm", "A", "배너광고", "b.jong", "b.ilno", "b.prno", "b.neyg",
           "b.cgmt", "b.chmt", "b.jsmt", "b.susu", "b.dhmt", "b.nasu", {}, c ? "b.jigb = 'OK'" : "", "b.cgmt", "b.jsmt"};
    TBiz k{"w", "keyword_permt2", "w.yy || w.mm", "B", "키워드광고", s("KW"), s(QString()), s(QString()),
           s(QString()),
           "w.cgmt", "w.chmt", "w.wjmt", "w.susu", "w.dhmt", "w.nasu", {}, c ? "w.cgst = '2'" : "", "w.cgmt", "w.wjmt"};
    TBiz v{"v", "viral_permt2", "v.yy || v.mm", "C", "바이럴광고", s("VR"), s(QString()), "v.prno", "v.dess",
           vcg, "v.chmt", vwj, "v.susu", "v.dhmt", "v.nasu", {}, {}, vcg, vwj};
    if (m.menu == 2912)
        k.dess = QStringLiteral("w.dess || ' 외'");
    if (m.menu == 2914) {
        // Costs by media company: banner charges, settlements and fees; keyword settlements
        // and fees; viral rows have no media company and reach the grand total alone.
        b.cg = b.dh = b.na = kZero;
        b.keep = QStringLiteral("b.jsmt");
        k.cg = k.ch = k.dh = k.na = kZero;
        k.keep = QStringLiteral("w.wjmt");
        k.dess = s(QString());
        v.cg = v.ch = v.js = v.su = v.dh = v.na = kZero;
        v.keep = QStringLiteral("NULL");
        v.gcg = QStringLiteral("v.cgmt");
        v.gjs = QStringLiteral("v.wjmt");
    } else if (m.menu == 2915) {
        b.cg = b.ch = b.js = b.su = b.na = kZero;
        b.keep = QStringLiteral("b.dhmt");
        k.cg = k.ch = k.js = k.na = kZero;
        k.keep = QStringLiteral("w.dhmt");
        k.dess = s(QString());
        v.cg = v.ch = v.js = v.na = kZero;
        v.keep = QStringLiteral("v.dhmt");
    }
    return {b, k, v};
}

// The business rows of the period in the common shape. KEEP marks the rows the detail and
// subtotal members take; the G_ columns are what the grand total of the media-company and
// re-agency reports adds up, over every row of the period. Without the banner business
// (withBanner false) the keyword and viral rows alone, their parameters named as in the whole.
QString counterpartBase(const TMember &m, const TFilter &f, TBinds *binds, bool withBanner = true)
{
    const bool byCost = m.menu == 2914 || m.menu == 2915; // a grand total, KEEP by amount
    const QString key = m.key.toLower();
    QStringList members;
    const QString banner = QStringLiteral("SUBSTRING(b.yymm FROM 1 FOR 4)");
    const QList<TBiz> biz = businesses(m, f);
    int n = 0;
    for (const TBiz &z : biz) {
        if (!withBanner && z.alias == QLatin1String("b") && ++n)
            continue;
        TWhere w{{}, binds, QString::number(++n)};
        period(w, z.month, f);
        TWhere keep{{}, binds, QString::number(n)};
        if (!z.keep.isEmpty())
            keep.add(z.keep + QStringLiteral(" <> 0"));
        if (!f.key.isEmpty())
            keep.bind(z.alias + QLatin1Char('.') + key + QStringLiteral(" = %1"), QStringLiteral("key"), f.key);
        if (!z.done.isEmpty())
            keep.add(z.done);
        const bool isBanner = z.alias == QLatin1String("b");
        const QString yy = isBanner ? banner : z.alias + QStringLiteral(".yy");
        const QString mm = isBanner ? QStringLiteral("SUBSTRING(b.yymm FROM 5 FOR 2)") : z.alias + QStringLiteral(".mm");
        QStringList cols{s(z.srt, 1) + QStringLiteral(" SRT"), s(z.label) + QStringLiteral(" GUBUN"), z.jong + QStringLiteral(" JONG"),
                         z.alias + QLatin1Char('.') + key + QStringLiteral(" KEYC"),
                         (m.menu == 2912 ? z.alias + QStringLiteral(".brcd") : s(QString())) + QStringLiteral(" BRCD"),
                         yy + QStringLiteral(" NYY"), mm + QStringLiteral(" NMM"), z.ilno + QStringLiteral(" ILNO"),
                         z.prno + QStringLiteral(" PRNO"), z.dess + QStringLiteral(" DESS"), won(z.cg) + QStringLiteral(" CGMT"),
                         won(z.ch) + QStringLiteral(" CHMT"), won(z.js) + QStringLiteral(" JSMT"), won(z.su) + QStringLiteral(" SUSU"),
                         won(z.dh) + QStringLiteral(" DHMT"), won(z.na) + QStringLiteral(" NASU")};
        QString where = w.text();
        if (byCost) {
            // The grand total reads every row of the period; KEEP picks the listed ones.
            cols << QStringLiteral("CASE WHEN ") + keep.cond() + QStringLiteral(" THEN 1 ELSE 0 END KEEP")
                 << won(z.gcg) + QStringLiteral(" G_CG") << won(z.alias + QStringLiteral(".chmt")) + QStringLiteral(" G_CH")
                 << won(z.gjs) + QStringLiteral(" G_JS") << won(z.alias + QStringLiteral(".susu")) + QStringLiteral(" G_SU")
                 << won(z.alias + QStringLiteral(".dhmt")) + QStringLiteral(" G_DH");
        } else if (!keep.sql.isEmpty()) {
            where += QStringLiteral(" AND ") + keep.cond();
        }
        members << QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + z.view + QLatin1Char(' ') +
                       z.alias + where;
    }
    return members.join(QStringLiteral(" UNION ALL "));
}

// ---- the reports over the level-report frame ----

using LevelReport::TColumn;
using LevelReport::TItem;
using LevelReport::TLevel;
using LevelReport::TLevelRow;
using LevelReport::lookup;

// The row kind's text, as rowKind gives it in SQL.
QVariant kindText(const QVariant &code)
{
    static const QMap<QString, QString> texts{{"CG", "청구"}, {"JS", "정산"}, {"SN", "선지급"}, {"GS", "가정산"}, {"KW", "키워드"}, {"VR", "바이럴"}};
    if (isNullValue(code))
        return {};
    return texts.value(code.toString(), code.toString());
}

// The own revenue of a level row from its sums, as margin gives it: empty sums count as 0.
LevelReport::TRule marginRule(const QString &cg, const QString &js)
{
    return [cg, js](const TLevelRow &r) -> QVariant {
        auto z = [&](const QString &a) { return r.cell(a).toDouble(); };
        return (z(cg) - z(js)) + (z(QStringLiteral("SUSU")) - z(QStringLiteral("DHMT")));
    };
}

LevelReport::TRule cellOf(const char *column)
{
    return [c = QString::fromLatin1(column)](const TLevelRow &r) { return r.cell(c); };
}

// A level whose columns show an empty text unless named: the grouped ones keep their value.
TLevel blankLevel(const char *code, const QStringList &grouped, const QStringList &columns, const QMap<QString, QVariant> &values)
{
    TLevel l;
    l.code = QString::fromLatin1(code);
    l.grouped = grouped;
    for (const QString &c : columns)
        if (!grouped.contains(c))
            l.fixed.insert(c, QString());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        l.fixed.insert(it.key(), it.value());
    return l;
}

LevelReport::TQuery personQuery(const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = QStringLiteral("(") + personBase(f, &q.binds) + QStringLiteral(") base");
    q.levelAlias.clear();
    const QStringList texts{"SRTT", "SRTT2", "SRTT3", "TPRNO", "YYY", "MMM", "NYY", "NMM", "BNCD", "TMCD", "SABN", "GUBUN", "CLCD",
                            "DESS", "MSCD"};
    for (const QString &c : texts) {
        const QString detail = c == "SRTT" || c == "SRTT2" ? s(QStringLiteral("1")) : c == "YYY" ? QStringLiteral("NYY")
                               : c == "MMM" ? QStringLiteral("NMM") : c;
        q.columns << TColumn{c, detail};
    }
    for (const char *a : {"CGMT", "CGTT", "CHMT", "CHTT", "WJMT", "WJTT", "SUSU", "DHMT"})
        q.columns << TColumn{a, a, LevelReport::sum()};
    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    const QString nine = QStringLiteral("9999"), months = QStringLiteral("99");
    // Every level adds up all rows of the period, the rows not listed among them.
    q.levels = {detail,
                blankLevel("12", {"NYY", "NMM", "BNCD", "TMCD", "SABN"}, texts,
                           {{"SRTT", "1"}, {"SRTT2", "2"}, {"DESS", "[개 인 계]"}}),
                blankLevel("13", {"NYY", "NMM", "BNCD", "TMCD"}, texts,
                           {{"SRTT", "1"}, {"SRTT2", "3"}, {"SABN", "xxxx"}, {"DESS", "[부 서 계]"}}),
                blankLevel("62", {"BNCD", "TMCD", "SABN"}, texts,
                           {{"SRTT", "6"}, {"SRTT2", "2"}, {"NYY", nine}, {"NMM", months}, {"DESS", "[전체개인계]"}}),
                blankLevel("73", {"BNCD", "TMCD"}, texts,
                           {{"SRTT", "7"}, {"SRTT2", "3"}, {"NYY", nine}, {"NMM", months}, {"DESS", "[전체부서계]"}})};
    q.conditions << LevelReport::TCondition{QStringLiteral("SHOWN = 1"), {}, true};
    for (const char *a : {"SRTT", "SRTT2", "SRTT3", "TPRNO", "YYY", "MMM", "NYY", "NMM", "BNCD", "TMCD", "SABN"})
        q.select << LevelReport::item(a);
    // The names are looked up once per code after the rows are read, not joined to each row.
    q.select << LevelReport::named("BNNM", {"pe200t", "pe_bnnm", {{"pe_bncd", "BNCD"}}}, lookup({"BNCD"}))
             << LevelReport::named("TMNM", {"pe201t", "pe_tmnm", {{"pe_bncd", "BNCD"}, {"pe_tmcd", "TMCD"}}}, lookup({"BNCD", "TMCD"}))
             << LevelReport::named("SANM", {"pe101t", "pe_name", {{"pe_sabn", "SABN"}}}, lookup({"SABN"}));
    for (const char *a : {"GUBUN", "CLCD", "DESS"})
        q.select << LevelReport::item(a);
    q.select << LevelReport::named("CLNM", {"client", "ad_clnm", {{"ad_clcd", "CLCD"}}}, lookup({"CLCD"}));
    for (const char *a : {"CGMT", "CGTT", "CHMT", "CHTT", "WJMT", "WJTT", "SUSU", "DHMT"})
        q.select << LevelReport::item(a);
    q.select << LevelReport::item("NASU", margin(QStringLiteral("CGMT"), QStringLiteral("WJMT")), marginRule("CGMT", "WJMT"))
             << LevelReport::item("MSCD") << LevelReport::named("MSNM", {"client", "ad_clnm", {{"ad_clcd", "MSCD"}}}, lookup({"MSCD"}));
    q.order = {"u.SRTT", "u.NYY", "u.NMM", "u.BNCD", "u.TMCD", "u.SABN", "u.SRTT2"};
    return q;
}

LevelReport::TQuery counterpartQuery(const TMember &m, const TFilter &f)
{
    const bool byCost = m.menu == 2914 || m.menu == 2915;
    LevelReport::TQuery q;
    q.source = QStringLiteral("(") + counterpartBase(m, f, &q.binds) + QStringLiteral(") base");
    q.levelAlias.clear();
    const QStringList texts{"SRT", "GUBUN", "JONG", "KEYC", "BRCD", "YYY", "NYY", "MMM", "NMM", "ILNO", "PRNO", "DESS"};
    for (const QString &c : texts)
        q.columns << TColumn{c, c == "YYY" ? QStringLiteral("NYY") : c == "MMM" ? QStringLiteral("NMM") : c};
    for (const char *a : {"CGMT", "CHMT", "JSMT", "SUSU", "DHMT", "NASU"})
        q.columns << TColumn{a, a, LevelReport::sum()};
    TLevel detail;
    detail.code = "1";
    detail.detail = true;
    if (byCost) {
        for (const char *a : {"KEEP", "G_CG", "G_CH", "G_JS", "G_SU", "G_DH"})
            q.columns << TColumn{a, a, LevelReport::sum()};
        // Per counterpart over the listed rows, then the grand total over every row of the
        // period (the grand total of the other amounts, not of the listed ones).
        TLevel per = blankLevel("Y", {"KEYC"}, texts, {{"SRT", "Y"}, {"GUBUN", "소계"}, {"YYY", "9999"}, {"MMM", "13"}});
        per.listedOnly = true;
        const QStringList zero = m.menu == 2914 ? QStringList{"CGMT", "CHMT", "DHMT", "NASU"}
                                                : QStringList{"CGMT", "CHMT", "JSMT", "SUSU", "NASU"};
        for (const QString &a : zero)
            per.fixed.insert(a, 0);
        TLevel grand = blankLevel("Z", {}, texts, {{"SRT", "Z"}, {"GUBUN", "소계"}, {"KEYC", "ZZZZZ"}, {"YYY", "9999"}, {"MMM", "13"}});
        grand.rowWhenEmpty = false;
        grand.totals = {{"CGMT", LevelReport::sumOf({{"G_CG", 1}})}, {"CHMT", LevelReport::sumOf({{"G_CH", 1}})},
                        {"JSMT", LevelReport::sumOf({{"G_JS", 1}})}, {"SUSU", LevelReport::sumOf({{"G_SU", 1}})},
                        {"DHMT", LevelReport::sumOf({{"G_DH", 1}})}};
        grand.fixed.insert("NASU", 0);
        q.levels = {detail, per, grand};
        q.conditions << LevelReport::TCondition{QStringLiteral("KEEP = 1"), {}, true};
    } else {
        q.levels = {detail, blankLevel("Z", {"KEYC", "YYY", "NYY", "MMM", "NMM"}, texts, {{"SRT", "Z"}, {"GUBUN", "합계"}})};
    }
    const LevelReport::TRule kind = [](const TLevelRow &r) { return kindText(r.cell(QStringLiteral("JONG"))); };
    const LevelReport::TRule noProject = LevelReport::constant(QString());
    const QString name = nameAlias(m);
    q.select << LevelReport::item("SRT");
    if (byCost) {
        const QString label = m.menu == 2914 ? QStringLiteral("[매 체 사 계]") : QStringLiteral("[대 행 처 계]");
        q.select << LevelReport::item("KUBN", "u.GUBUN", cellOf("GUBUN")) << LevelReport::item("JONG", rowKind("u.JONG"), kind)
                 << LevelReport::item(m.key, "u.KEYC", cellOf("KEYC"))
                 << LevelReport::item(name, QStringLiteral("CASE u.SRT WHEN 'Y' THEN '%1' WHEN 'Z' THEN '[전   체   계]' ELSE cl.ad_clnm END").arg(label),
                                      LevelReport::byLevel({{"Y", label}, {"Z", QStringLiteral("[전   체   계]")}}))
                 << LevelReport::item("YYY") << LevelReport::item("MMM") << LevelReport::item("YY", "u.NYY", cellOf("NYY"))
                 << LevelReport::item("MM", "u.NMM", cellOf("NMM")) << LevelReport::item("ILNO")
                 << LevelReport::item("PRNO", projectNumber("u.PRNO"), noProject) << LevelReport::item("TDESC", "u.DESS", cellOf("DESS"));
        for (const char *a : {"CGMT", "CHMT", "JSMT", "SUSU", "DHMT"})
            q.select << LevelReport::item(a);
        q.select << LevelReport::item("NASU", "CASE WHEN u.SRT = 'Z' THEN (u.CGMT - u.JSMT) + (u.SUSU - u.DHMT) ELSE u.NASU END",
                                      [](const TLevelRow &r) -> QVariant {
                                          if (r.level.code != QLatin1String("Z"))
                                              return r.cell(QStringLiteral("NASU"));
                                          const QVariant cg = r.cell("CGMT"), js = r.cell("JSMT"), su = r.cell("SUSU"), dh = r.cell("DHMT");
                                          if (isNullValue(cg) || isNullValue(js) || isNullValue(su) || isNullValue(dh))
                                              return {};
                                          return (cg.toDouble() - js.toDouble()) + (su.toDouble() - dh.toDouble());
                                      });
        q.order = {"u.KEYC", "u.SRT", "u.YYY", "u.MMM", "u.PRNO", "u.ILNO"};
    } else {
        const QString label = m.menu == 2912 ? QStringLiteral("[광 고 주 계]") : QStringLiteral("[청 구 처 계]");
        q.select << LevelReport::item("GUBUN") << LevelReport::item("JONG", rowKind("u.JONG"), kind)
                 << LevelReport::item(m.key, "u.KEYC", cellOf("KEYC"))
                 << LevelReport::item(name, QStringLiteral("CASE WHEN u.SRT = 'Z' THEN '%1' ELSE cl.ad_clnm END").arg(label),
                                      LevelReport::constant(label));
        if (m.menu == 2912)
            q.select << LevelReport::item("BRCD")
                     << LevelReport::named("BRNM", {"brand", "br_brnm", {{"br_clcd", "KEYC"}, {"br_brcd", "BRCD"}}}, lookup({"KEYC", "BRCD"}));
        q.select << LevelReport::item("NYY") << LevelReport::item("NMM") << LevelReport::item("ILNO")
                 << LevelReport::item("PRNO", projectNumber("u.PRNO"), noProject) << LevelReport::item("DESS");
        // The amounts are whole won already (the base rows' cast): shown as read, each is read once.
        for (const char *a : {"CGMT", "CHMT", "JSMT", "SUSU", "DHMT"})
            q.select << LevelReport::item(a);
        q.select << LevelReport::item("NASU", margin(QStringLiteral("CGMT"), QStringLiteral("JSMT")), marginRule("CGMT", "JSMT"));
        q.order = {"u.KEYC", "u.SRT", "u.NYY", "u.NMM", "u.PRNO", "u.ILNO"};
    }
    // The counterpart's name stays joined: its statement gives the level rows their labels.
    // The brand's name is looked up once per code after the rows are read.
    q.joins << QStringLiteral("LEFT JOIN client cl ON cl.ad_clcd = u.KEYC");
    return q;
}

TOutput out(const char *alias, const QString &name, int width, const QString &caption = {})
{
    TOutput o;
    o.alias = QString::fromLatin1(alias);
    o.name = name;
    o.caption = caption;
    o.width = width;
    return o;
}
TOutput money(const char *alias, const QString &name, const QString &caption = {}, bool footer = true)
{
    TOutput o = out(alias, name, 90, caption);
    o.money = true;
    o.footer = footer;
    return o;
}

QList<TMember> build()
{
    QList<TMember> list;
    {
        TMember m;
        m.menu = 2911;
        m.formClass = "TON2911F";
        m.caption = "온라인 부서개인별실적(ON2911F)";
        m.box = TBox::TeamPerson;
        m.cb1Text = "청구,지급OK 恨";
        m.layoutStamp = "20160913";
        m.excelTitle = "배너/키워드 부서별 개인별 실적";
        m.reportFile = "ON2911FR";
        m.printTitle = "부서/개인별 실적";
        m.layout.levelAlias = "SRTT2";
        m.layout.detailCode = "1";
        m.layout.colourCodes = QStringList{"2", "3", "9"};
        m.layout.columns = {out("SRTT3", "SRTT3", 50, "종류"), out("TPRNO", "TPRNO", 90, "Pro_No"), out("YYY", "YYY", 40, "년"),
                            out("MMM", "MMM", 30, "월"), out("BNNM", "본부명", 80), out("TMNM", "부서명", 80), out("SANM", "성명", 60),
                            out("GUBUN", "구분", 70), out("DESS", "DESS", 160, "내용"), out("CLNM", "광고주명", 110),
                            money("CGMT", "CGMT", "청구금액"), money("CGTT", "CGTT", "청구합계"), money("CHMT", "CHMT", "충전금액"),
                            money("CHTT", "CHTT", "충전합계"), money("WJMT", "WJMT", "정산금액"), money("WJTT", "WJTT", "정산합계"),
                            money("SUSU", "SUSU", "수수료"), money("DHMT", "DHMT", "재대행금액"), money("NASU", "NASU", "내수"),
                            out("MSNM", "매체사명", 110), out("SRTT", "SRTT", 0), out("SRTT2", "SRTT2", 0), out("NYY", "년", 0),
                            out("NMM", "월", 0), out("BNCD", "BNCD", 0), out("TMCD", "TMCD", 0), out("SABN", "SABN", 0),
                            out("CLCD", "CLCD", 0), out("MSCD", "MSCD", 0)};
        m.printed = {{"종류", "SRTT3", 45}, {"Pro_No", "TPRNO", 75}, {"년", "YYY", 35}, {"월", "MMM", 25}, {"부서명", "부서명", 70},
                     {"성명", "성명", 55}, {"내용", "DESS", 130}, {"광고주명", "광고주명", 90}, {"청구금액", "CGMT", 75},
                     {"충전금액", "CHMT", 70}, {"정산금액", "WJMT", 75}, {"수수료", "SUSU", 65}, {"재대행금액", "DHMT", 65},
                     {"내수", "NASU", 70}};
        list << m;
    }
    auto byClient = [](int menu, const char *formClass, const char *caption, const char *key, const char *codeName,
                       const char *nameName, const char *boxCaption, const char *kind) {
        TMember m;
        m.menu = menu;
        m.formClass = formClass;
        m.caption = caption;
        m.key = key;
        m.codeName = codeName;
        m.nameName = nameName;
        m.boxCaption = boxCaption;
        m.lookupKind = kind;
        m.cb1Text = "청구,지급OK 恨";
        m.layout.levelAlias = "SRT";
        m.layout.detailCode = "Z"; // the footers add up the subtotals
        return m;
    };
    {
        TMember m = byClient(2912, "TON2912F", "온라인 광고주별실적(ON2912F)", "CLCD", "ac_clcd", "ac_clnm", "광고주", "A");
        m.cb1Hint = "배너,키워드만 적용됨";
        m.note = "※ 내수 :  (청구-정산)+(수수료-대행금액)";
        m.layoutStamp = "20160331";
        m.excelTitle = "배너/키워드 광고주별 실적";
        m.reportFile = "ON2912FR";
        m.printTitle = "광고주별 실적";
        m.layout.colourCodes = QStringList{"-", "-", "Z"};
        m.layout.columns = {out("JONG", "JONG", 60, "종류"), out("CLNM", "광고주명", 110), out("BRNM", "브랟드명", 100),
                            out("NYY", "년", 40), out("NMM", "월", 30), out("PRNO", "PRNO", 100, "프로젝트번호"), out("DESS", "내용", 160),
                            money("CGMT", "청구금액"), money("CHMT", "CHMT", "충전금액"), money("JSMT", "정산금액"), money("SUSU", "수수료"),
                            money("DHMT", "대행금액"), money("NASU", "내수"), out("SRT", "SRT", 0), out("GUBUN", "구분", 0),
                            out("CLCD", "CLCD", 0), out("BRCD", "BRCD", 0), out("ILNO", "ILNO", 0)};
        m.printed = {{"종류", "JONG", 50}, {"광고주명", "광고주명", 100}, {"브랜드명", "브랟드명", 90}, {"년", "년", 35},
                     {"월", "월", 25}, {"프로젝트번호", "PRNO", 85}, {"내용", "내용", 130}, {"청구금액", "청구금액", 75},
                     {"충전금액", "CHMT", 70}, {"정산금액", "정산금액", 75}, {"수수료", "수수료", 65}, {"대행금액", "대행금액", 65},
                     {"내수", "내수", 70}};
        list << m;
    }
    {
        TMember m = byClient(2913, "TON2913F", "온라인 청구처별실적(ON2913F)", "CGCD", "ac_cgcd", "ac_cgnm", "청구처", "A");
        m.layoutStamp = "20160218";
        m.excelTitle = "배너/키워드 청구처별 실적";
        m.reportFile = "ON2913FR";
        m.printTitle = "청구처별 실적";
        m.layout.colourCodes = QStringList{"-", "Z"};
        m.layout.columns = {out("JONG", "JONG", 60, "종류"), out("CGNM", "청구처명", 110), out("NYY", "년", 40), out("NMM", "월", 30),
                            out("PRNO", "PRNO", 100, "프로젝트번호"), out("DESS", "내용", 160), money("CGMT", "청구금액"),
                            money("CHMT", "CHMT", "충전금액"), money("JSMT", "정산금액"), money("SUSU", "수수료"),
                            money("DHMT", "대행금액"), money("NASU", "내수"), out("SRT", "SRT", 0), out("GUBUN", "구분", 0),
                            out("CGCD", "CGCD", 0), out("ILNO", "ILNO", 0)};
        m.printed = {{"종류", "JONG", 50}, {"청구처명", "청구처명", 110}, {"년", "년", 35}, {"월", "월", 25},
                     {"프로젝트번호", "PRNO", 85}, {"내용", "내용", 140}, {"청구금액", "청구금액", 75}, {"충전금액", "CHMT", 70},
                     {"정산금액", "정산금액", 75}, {"수수료", "수수료", 65}, {"대행금액", "대행금액", 65}, {"내수", "내수", 70}};
        list << m;
    }
    auto byCost = [&](int menu, const char *formClass, const char *caption, const char *key, const char *boxCaption,
                      const char *nameAlias, const QString &nameName, const QString &charge) {
        TMember m = byClient(menu, formClass, caption, key, "ac_mscd", "ac_msnm", boxCaption, "B");
        m.layout.colourCodes = QStringList{"Y", "Z"};
        m.layout.columns = {out("KUBN", "KUBN", 70, "구분"), out("JONG", "JONG", 60, "종류"), out(nameAlias, nameName, 120),
                            out("YY", "YY", 40, "년"), out("MM", "MM", 30, "월"), out("PRNO", "PRNO", 100, "프로젝트번호"),
                            out("TDESC", "TDESC", 160, "내용"), money("CGMT", "CGMT", "청구금액"), money("CHMT", "CHMT", charge),
                            money("JSMT", "JSMT", "정산금액"), money("SUSU", "SUSU", "수수료"), money("DHMT", "DHMT", "대행금액"),
                            money("NASU", "NASU", "내수"), out("SRT", "SRT", 0), out(key, QString::fromLatin1(key), 0),
                            out("ILNO", "ILNO", 0)};
        m.printed = {{"구분", "KUBN", 60}, {"종류", "JONG", 50}, {nameName, nameName, 110}, {"년", "YY", 35}, {"월", "MM", 25},
                     {"프로젝트번호", "PRNO", 85}, {"내용", "TDESC", 130}, {"청구금액", "CGMT", 75}, {charge, "CHMT", 70},
                     {"정산금액", "JSMT", 75}, {"수수료", "SUSU", 65}, {"대행금액", "DHMT", 65}, {"내수", "NASU", 70}};
        return m;
    };
    {
        TMember m = byCost(2914, "TON2914F", "온라인 매체사별실적(ON2914F)", "MSCD", "매체사", "MSNM", "매체사명", "중전금액");
        m.note = "※ 바이럴은 매체사가 없으므로 조회 하지 않습니다.  매체사별 청구금액은  구하지 않습니다. 전체계에는 모두 집계 됩니다";
        m.layoutStamp = "20160308";
        m.excelTitle = "키워드 매체사별 실적";
        m.reportFile = "ON2914FR";
        m.printTitle = "매체사별 실적";
        list << m;
    }
    {
        TMember m = byCost(2915, "TON2915F", "온라인 재대행처별실적(ON2915F)", "DHCD", "재대행처", "DHNM", "대행처명", "충전금액");
        m.cb1Text = "청구,지급 OK 恨";
        m.cb1Hint = "배너,키워드만 적용됨";
        m.note = "※ 재대행처별 청구금액은  구하지 않습니다.";
        m.layoutStamp = "20201008";
        m.excelTitle = "키워드 재대행처별 실적";
        m.reportFile = "ON2915FR";
        m.printTitle = "재대행처별 실적";
        list << m;
    }
    return list;
}

} // namespace

const QList<TMember> &members()
{
    static const QList<TMember> list = build();
    return list;
}

const TMember &member(const QString &formClass) { return LevelReport::memberOf(members(), formClass, "online report"); }

QStringList moneyFields()
{
    return {"CGMT", "CGTT", "CHMT", "CHTT", "WJMT", "WJTT", "JSMT", "SUSU", "DHMT", "NASU"};
}

LevelReport::TQuery query(const TMember &m, const TFilter &f)
{
    return m.menu == 2911 ? personQuery(f) : counterpartQuery(m, f);
}

namespace {

using BannerRows::padless;

// The current view row of one business: banner rows from BannerRows, keyword and viral rows
// from OnlineRows, each read from the base tables.
class TPart
{
public:
    virtual ~TPart() = default;
    virtual bool next() = 0;
    virtual const QVariant &at(int column) const = 0;
    // Whether the row is one of the banner view's billing rows, the union's first part.
    virtual bool billing() const { return false; }
    quint64 record = 0;                 // the record being made: a value made once for it is kept
};

class TBannerPart final : public TPart
{
public:
    TBannerPart(const BannerRows::TPeriod &period, const QList<int> &columns) : m_rows(period, columns) {}
    bool next() override { return m_rows.next(); }
    const QVariant &at(int column) const override { return m_rows.value(column); }
    bool billing() const override { return m_rows.billing(); }

private:
    BannerRows::TReader m_rows;
};

class TViewPart final : public TPart
{
public:
    TViewPart(OnlineRows::TView view, const TFilter &f, const QList<int> &columns) : m_rows(view, f.start, f.end, columns) {}
    bool next() override { return m_rows.next(); }
    const QVariant &at(int column) const override { return m_rows.value(column); }

private:
    OnlineRows::TReader m_rows;
};

// A value of the record made from the business's current view row: a view column as the
// row holds it and a constant are taken in place (no value made for them, which is most of
// a record); the rest are made by their function.
class TGet
{
public:
    TGet() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TGet> &&
                                                std::is_invocable_r_v<QVariant, const F &, const TPart &>>>
    TGet(F fn) : m_fn(std::move(fn)) {}
    static TGet column(int c)
    {
        TGet g;
        g.m_column = c;
        return g;
    }
    static TGet fixed(const QVariant &v)
    {
        TGet g;
        g.m_fixed = std::make_shared<const QVariant>(v);
        return g;
    }
    // A value kept by the getter itself (a text made once for its key, a name of the row's
    // kind), handed over in place: nullptr is Null.
    using TRef = std::function<const QVariant *(const TPart &)>;
    static TGet ref(TRef fn)
    {
        TGet g;
        g.m_ref = std::make_shared<const TRef>(std::move(fn));
        return g;
    }
    // A whole number of won (what CAST(... AS NUMERIC(15)) gives, a qlonglong), made as a
    // double without a QVariant: false for Null.
    using TWhole = std::function<bool(const TPart &, double *)>;
    static TGet whole(TWhole fn)
    {
        TGet g;
        g.m_whole = std::make_shared<const TWhole>(std::move(fn));
        return g;
    }
    QVariant operator()(const TPart &p) const
    {
        if (const QVariant *v = held(p))
            return *v;
        if (m_whole) {
            static const QVariant null{QMetaType::fromType<qlonglong>()};
            double d;
            return (*m_whole)(p, &d) ? QVariant(qlonglong(d)) : null;
        }
        return m_fn(p);
    }
    // The value in place where it is one: a view column's, a constant, one the getter keeps;
    // nullptr: it is made.
    const QVariant *held(const TPart &p) const
    {
        if (m_column >= 0)
            return &p.at(m_column);
        if (m_ref) {
            static const QVariant null;
            const QVariant *v = (*m_ref)(p);
            return v ? v : &null;
        }
        return m_fixed.get();
    }
    bool inPlace() const { return m_column >= 0 || m_fixed || m_ref; }
    const TWhole *whole() const { return m_whole.get(); }
    // The value as a number: false for Null.
    bool number(const TPart &p, double *d) const
    {
        if (m_whole)
            return (*m_whole)(p, d);
        QVariant made;
        const QVariant *v = held(p);
        if (!v) {
            made = m_fn(p);
            v = &made;
        }
        if (isNullValue(*v))
            return false;
        *d = numberValue(*v);
        return true;
    }

private:
    std::shared_ptr<const TRef> m_ref;
    std::shared_ptr<const TWhole> m_whole;
    std::function<QVariant(const TPart &)> m_fn;
    int m_column = -1;
    std::shared_ptr<const QVariant> m_fixed;
};
using TTest = std::function<bool(const TPart &)>;

TGet constant(const QVariant &v) { return TGet::fixed(v); }
TGet won(TGet g)
{
    return TGet::whole([g = std::move(g)](const TPart &p, double *d) {
        double x;
        if (!g.number(p, &x))
            return false;
        // CAST(x AS NUMERIC(15)), as BannerRows::wholeWon casts.
        *d = double(qlonglong(x > 0 ? x + 0.5 + 1e-14 : x - 0.5 - 1e-14));
        return true;
    });
}
// a + b of two whole-won amounts: Null when either is.
TGet plus(TGet a, TGet b)
{
    return TGet::whole([a = std::move(a), b = std::move(b)](const TPart &p, double *d) {
        double x, y;
        if (!a.number(p, &x) || !b.number(p, &y))
            return false;
        *d = double(qlonglong(x) + qlonglong(y));
        return true;
    });
}
double orZero(const QVariant &v) { return isNullValue(v) ? 0.0 : numberValue(v); }
// Whether two values are the same value of the same type (a text shared with the row before
// is found at once).
bool sameValue(const QVariant &a, const QVariant &b)
{
    // The types compared as the values hold them, without the library's look-up of each.
    const QMetaType type = a.data_ptr().type();
    if (type != b.data_ptr().type() || isNullValue(a) != isNullValue(b))
        return false;
    if (isNullValue(a))
        return true;
    if (type == QMetaType::fromType<QString>()) {
        const QString &x = *static_cast<const QString *>(a.constData()), &y = *static_cast<const QString *>(b.constData());
        return (x.constData() == y.constData() && x.size() == y.size()) || x == y;
    }
    return a == b;
}
// fn of a key, made again only where the key is not the row before's, and handed over in
// place.
TGet memo(TGet key, std::function<QVariant(const QVariant &)> fn)
{
    struct TLast {
        QVariant key, value;
        bool held = false;
    };
    auto last = std::make_shared<TLast>();
    return TGet::ref([key = std::move(key), fn = std::move(fn), last](const TPart &p) -> const QVariant * {
        QVariant made;
        const QVariant *k = key.held(p);
        if (!k) {
            made = key(p);
            k = &made;
        }
        if (!last->held || !sameValue(*k, last->key)) {
            last->value = fn(*k);
            last->key = *k;
            last->held = true;
        }
        return &last->value;
    });
}
// A 0 or 1 of the record, as the statement's CASE gives it, without a QVariant.
TGet flag(std::function<bool(const TPart &)> test)
{
    return TGet::whole([test = std::move(test)](const TPart &p, double *d) {
        *d = test(p) ? 1.0 : 0.0;
        return true;
    });
}
// (CG - JS) + (SU - DH) of the record's whole-won amounts, missing ones as 0.
TGet margin(TGet cg, TGet js, TGet su, TGet dh)
{
    return TGet::whole([cg = std::move(cg), js = std::move(js), su = std::move(su), dh = std::move(dh)](const TPart &p, double *d) {
        auto z = [&p](const TGet &g) {
            double x;
            return g.number(p, &x) ? x : 0.0;
        };
        *d = double(qlonglong((z(cg) - z(js)) + (z(su) - z(dh))));
        return true;
    });
}
// SUBSTRING(text FROM from + 1 FOR n).
TGet part(TGet g, int from, int n)
{
    return memo(std::move(g), [from, n](const QVariant &v) { return isNullValue(v) ? QVariant() : QVariant(v.toString().mid(from, n)); });
}

// g made once for each record: the fields that show the same column take its value again.
TGet once(TGet g)
{
    if (g.inPlace())
        return g; // nothing to make again
    if (const TGet::TWhole *w = g.whole()) {
        struct TLast {
            quint64 record = ~quint64(0);
            bool any = false;
            double d = 0;
        };
        auto last = std::make_shared<TLast>();
        return TGet::whole([w = *w, last](const TPart &p, double *d) {
            if (last->record != p.record) {
                last->any = w(p, &last->d);
                last->record = p.record;
            }
            *d = last->d;
            return last->any;
        });
    }
    auto last = std::make_shared<std::pair<quint64, QVariant>>(~quint64(0), QVariant());
    return [g = std::move(g), last](const TPart &p) {
        if (last->first != p.record) {
            last->second = g(p);
            last->first = p.record;
        }
        return last->second;
    };
}

// The getters of a business's columns by alias, each made once and its value made once a
// record, however many fields show it.
class TColumns
{
public:
    explicit TColumns(std::function<TGet(const QString &)> make) : m_make(std::move(make)) {}
    // A first pass that only counts which columns the fields ask for: a column asked for once
    // is made as it is, without keeping its value.
    void counting(bool on) { m_counting = on; }
    TGet operator()(const QString &alias)
    {
        if (m_counting) {
            ++m_uses[alias];
            return {};
        }
        if (const auto it = m_made.constFind(alias); it != m_made.cend())
            return it.value();
        TGet g = m_make(alias);
        return m_made.insert(alias, m_uses.value(alias) > 1 ? once(std::move(g)) : std::move(g)).value();
    }

private:
    std::function<TGet(const QString &)> m_make;
    QHash<QString, TGet> m_made;
    QHash<QString, int> m_uses;
    bool m_counting = false;
};

// Whether a row passes every test.
TTest allOf(std::vector<TTest> tests)
{
    return [tests = std::move(tests)](const TPart &p) {
        for (const TTest &t : tests)
            if (!t(p))
                return false;
        return true;
    };
}

// One business of a member: its view's columns by name, and which of them its rows read.
class TBusiness
{
public:
    enum TKind { Banner, Keyword, Viral };
    explicit TBusiness(TKind kind) : kind(kind) {}

    const TKind kind;
    QList<int> columns;                 // the view columns the getters read

    // The view column of a name ("cgmt"), read with every row.
    int column(const QString &name)
    {
        int c = -1;
        if (kind == Banner) {
            for (int i = 0; i < BannerRows::kColumns && c < 0; ++i)
                if (BannerRows::nameOf(i) == name)
                    c = i;
        } else {
            c = OnlineRows::columnOf(kind == Keyword ? OnlineRows::TView::Keyword : OnlineRows::TView::Viral, name);
        }
        if (c < 0)
            throw std::logic_error("online report: no view column " + name.toStdString());
        if (!columns.contains(c))
            columns << c;
        return c;
    }
    TGet get(const QString &name) { return TGet::column(column(name)); }
    // column = 'value' as the engine decides it: Null is no match.
    TTest equals(const QString &name, const QString &value)
    {
        const int c = column(name);
        return [c, v = padless(value)](const TPart &p) {
            const QVariant &x = p.at(c);
            return !isNullValue(x) && padless(x.toString()) == v;
        };
    }
    // An expression of the business's SQL over its view row "<alias>.": a column, the amount 0,
    // Null, a text literal, or a column followed by a literal.
    TGet expr(const QString &e)
    {
        static const QRegularExpression literal(QStringLiteral("^CAST\\('(.*)' AS VARCHAR\\(\\d+\\)\\)$"));
        static const QRegularExpression joined(QStringLiteral("^\\w\\.(\\w+) \\|\\| '(.*)'$"));
        static const QRegularExpression plain(QStringLiteral("^\\w\\.(\\w+)$"));
        if (e == kZero)
            return constant(0.0);
        if (e == QLatin1String("NULL"))
            return constant(QVariant());
        if (const auto m = literal.match(e); m.hasMatch())
            return constant(m.captured(1));
        if (const auto m = joined.match(e); m.hasMatch())
            return memo(get(m.captured(1)), [tail = m.captured(2)](const QVariant &v) {
                return isNullValue(v) ? QVariant() : QVariant(v.toString() + tail);
            });
        if (const auto m = plain.match(e); m.hasMatch())
            return get(m.captured(1));
        throw std::logic_error("online report: expression " + e.toStdString());
    }
    // A condition "<alias>.<column> = '<value>'".
    TTest condition(const QString &e)
    {
        static const QRegularExpression eq(QStringLiteral("^\\w\\.(\\w+) = '(.*)'$"));
        const auto m = eq.match(e);
        if (!m.hasMatch())
            throw std::logic_error("online report: condition " + e.toStdString());
        return equals(m.captured(1), m.captured(2));
    }
    // The year and month of the row: the banner view's month cut in two, the others' own.
    TGet year() { return kind == Banner ? part(get(QStringLiteral("yymm")), 0, 4) : get(QStringLiteral("yy")); }
    TGet month() { return kind == Banner ? part(get(QStringLiteral("yymm")), 4, 2) : get(QStringLiteral("mm")); }
};

// A business made ready: the record's values and the member's conditions on its rows, and
// how it opens its rows.
// The record's getters, one a field: a first pass counts what the fields ask of the columns,
// the second makes them, so a column several fields show is made once a record.
std::vector<TGet> fieldValues(TColumns &column, const std::vector<LevelReport::TField> &fields,
                              const std::function<TGet(const LevelReport::TField &, const QString &)> &of)
{
    std::vector<TGet> values;
    for (const bool counting : {true, false}) {
        column.counting(counting);
        values.clear();
        for (const LevelReport::TField &f : fields)
            values.push_back(of(f, f.alias.toUpper()));
    }
    return values;
}

struct TPlan {
    std::vector<TGet> values;           // per field of the record
    TTest kept;                         // empty: every row read
    // The kind names of a row (a join to a code table without a key: one record per name);
    // empty: one record a row.
    std::function<const QVariantList *(const TPart &)> kinds;
    std::function<std::unique_ptr<TPart>()> open;
};

// The rows of an online-wide member: its banner, keyword and viral rows, each read from the
// base tables and made into the record as the member's union and its select have the engine
// make them, in the union's order. The record's types are those of the member's statement.
class TOnlineSource : public LevelReport::TRowSource
{
public:
    TOnlineSource(const TMember &m, const TFilter &f) : m_member(m), m_filter(f) {}

    void open(const LevelReport::TQuery &query, const std::vector<LevelReport::TField> &fields) override
    {
        // The types of the statement's record, from the statement over the keyword and viral
        // views opened but never read (it has no sort: nothing is read before the first row).
        {
            LevelReport::TQuery rest = query;
            rest.binds.clear();
            rest.source = restSource(&rest.binds);
            TBinds binds;
            const FbFetch::TRows typed(LevelReport::detailSql(rest, &binds), binds);
            for (int i = 0; i < int(fields.size()); ++i) {
                m_types.push_back(typed.type(i));
                m_nulls.push_back(QVariant(m_types.back()));
            }
        }
        m_values.resize(fields.size());
        m_held.assign(fields.size(), nullptr);
        m_numbers.assign(fields.size(), 0);
        m_whole.assign(fields.size(), 0);
        m_null.assign(fields.size(), 1);
        m_none = tooLong();
        if (m_none)
            return;
        prepare();
        for (TBusiness::TKind k : {TBusiness::Banner, TBusiness::Keyword, TBusiness::Viral}) {
            TBusiness z(k);
            m_plans.push_back(plan(z, fields));
        }
    }

    bool next() override
    {
        if (m_none)
            return false;
        while (m_at < m_plans.size()) {
            const TPlan &plan = m_plans[m_at];
            if (!m_part)
                m_part = plan.open();
            if (++m_copy >= m_copies) {
                m_copy = 0;
                if (!m_part->next()) {
                    m_part.reset();
                    ++m_at;
                    m_copies = 0;
                    continue;
                }
                if (plan.kept && !plan.kept(*m_part)) {
                    m_copies = 0;
                    continue;
                }
                const QVariantList *k = plan.kinds ? plan.kinds(*m_part) : nullptr;
                m_copies = k ? int(k->size()) : 1;
                if (m_copies == 0)
                    continue;
            }
            ++m_part->record;
            for (size_t i = 0; i < plan.values.size(); ++i) {
                const TGet &g = plan.values[i];
                if (const TGet::TWhole *w = g.whole()) {
                    const bool any = (*w)(*m_part, &m_numbers[i]);
                    m_whole[i] = any;
                    m_null[i] = !any;
                    m_held[i] = any ? nullptr : &m_nulls[i];
                    continue;
                }
                m_whole[i] = 0;
                const QVariant *v = g.held(*m_part);
                if (!v) {
                    m_values[i] = g(*m_part);
                    v = &m_values[i];
                }
                if (isNullValue(*v)) {
                    v = &m_nulls[i];
                } else if (v->data_ptr().type() != m_types[i]) {
                    if (v != &m_values[i])
                        m_values[i] = *v;
                    m_values[i].convert(m_types[i]);
                    v = &m_values[i];
                }
                m_null[i] = isNullValue(*v);
                m_held[i] = v;
            }
            return true;
        }
        return false;
    }

    QVariant value(int field) const override
    {
        const size_t i = size_t(field);
        if (!m_whole[i])
            return *m_held[i];
        QVariant v(qlonglong(m_numbers[i]));
        if (v.metaType() != m_types[i])
            v.convert(m_types[i]);
        return v;
    }
    QMetaType type(int field) const override { return m_types[size_t(field)]; }
    // The banner rows come in one scan of their table: the billing rows, the union's first
    // part, go before every other row of equal keys.
    int part() const override { return m_part && m_part->billing() ? 0 : 1; }
    bool isNull(int field) const override { return m_null[size_t(field)]; }
    QString text(int field) const override { return m_whole[size_t(field)] ? value(field).toString() : m_held[size_t(field)]->toString(); }
    double number(int field) const override
    {
        const size_t i = size_t(field);
        if (!m_whole[i])
            return numberValue(*m_held[i]);
        const int t = m_types[i].id();
        return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Int ? m_numbers[i] : value(field).toDouble();
    }
    // A text stands for itself by its characters as the row holds them: the frame codes each
    // distinct one once, without making a text of every cell to find it.
    bool bytes(int field, const char **data, int *size) const override
    {
        // A Null has no bytes: it is another value than '', whose bytes are as empty.
        if (m_whole[size_t(field)] || m_null[size_t(field)])
            return false;
        const QVariant &v = *m_held[size_t(field)];
        if (v.typeId() != QMetaType::QString)
            return false;
        const QString &t = *static_cast<const QString *>(v.constData());
        *data = reinterpret_cast<const char *>(t.constData());
        *size = int(t.size() * qsizetype(sizeof(QChar)));
        return true;
    }

protected:
    // The member's source without its banner part ("(...) base"): the statement whose types
    // the record takes.
    virtual QString restSource(TBinds *binds) const = 0;
    // Whether a bound value is longer than its column somewhere in the member's statement:
    // the whole statement then gives no rows.
    virtual bool tooLong() const = 0;
    // Reads what every business looks up (names, kinds).
    virtual void prepare() = 0;
    virtual TPlan plan(TBusiness &z, const std::vector<LevelReport::TField> &fields) = 0;

    // How a business opens its rows, reading the columns its getters read.
    std::function<std::unique_ptr<TPart>()> opener(const TBusiness &z, const BannerRows::TPeriod &banner) const
    {
        const QList<int> columns = z.columns;
        if (z.kind == TBusiness::Banner)
            return [banner, columns]() -> std::unique_ptr<TPart> { return std::make_unique<TBannerPart>(banner, columns); };
        const OnlineRows::TView view = z.kind == TBusiness::Keyword ? OnlineRows::TView::Keyword : OnlineRows::TView::Viral;
        return [view, columns, this]() -> std::unique_ptr<TPart> { return std::make_unique<TViewPart>(view, m_filter, columns); };
    }

    const TMember &m_member;
    const TFilter &m_filter;
    int m_copy = 0;                      // which of the row's copies the record holds

private:
    bool m_none = false;
    std::vector<TPlan> m_plans;
    size_t m_at = 0;
    std::unique_ptr<TPart> m_part;
    int m_copies = 0;
    std::vector<QMetaType> m_types;
    std::vector<QVariant> m_nulls;       // a Null of each field's type
    std::vector<QVariant> m_values;      // the values made for the record
    std::vector<double> m_numbers;       // the whole-won amounts made for the record
    std::vector<uint8_t> m_whole;        // whether the record's value is one of them
    std::vector<const QVariant *> m_held; // the record's values: made, or in place in the row
    std::vector<uint8_t> m_null;         // whether the record's value is Null
};

class TCounterpartSource final : public TOnlineSource
{
public:
    TCounterpartSource(const TMember &m, const TFilter &f) : TOnlineSource(m, f), m_biz(businesses(m, f)) {}

private:
    QString restSource(TBinds *binds) const override
    {
        return QStringLiteral("(") + counterpartBase(m_member, m_filter, binds, false) + QStringLiteral(") base");
    }

    bool tooLong() const override
    {
        const int keyLength = m_member.key == QLatin1String("DHCD") ? 10 : 5;
        return m_filter.start.size() > 6 || m_filter.end.size() > 6 || m_filter.key.size() > keyLength;
    }

    void prepare() override
    {
        FbFetch::TRows clients(QStringLiteral("SELECT ad_clcd, ad_clnm FROM client"));
        while (clients.next())
            if (!clients.isNull(0))
                m_clients.insert(padless(clients.text(0)), clients.value(1));
    }

    TPlan plan(TBusiness &z, const std::vector<LevelReport::TField> &fields) override
    {
        const TBiz &b = m_biz.at(int(z.kind));
        const QString key = m_member.key.toLower();
        // The member's conditions of a kept row, as counterpartBase has them: the cost reports'
        // amount, the counterpart and the switch.
        std::vector<TTest> tests;
        if (!b.keep.isEmpty())
            tests.push_back([g = z.expr(b.keep)](const TPart &p) {
                double a;
                return g.number(p, &a) && a != 0;
            });
        if (!m_filter.key.isEmpty())
            tests.push_back(z.equals(key, m_filter.key));
        if (!b.done.isEmpty())
            tests.push_back(z.condition(b.done));
        const TTest keep = allOf(tests);
        auto make = [&](const QString &a) -> TGet {
            if (a == QLatin1String("SRT"))
                return constant(b.srt);
            if (a == QLatin1String("GUBUN"))
                return constant(b.label);
            if (a == QLatin1String("JONG"))
                return z.expr(b.jong);
            if (a == QLatin1String("KEYC"))
                return z.get(key);
            if (a == QLatin1String("BRCD"))
                return m_member.menu == 2912 ? z.get(QStringLiteral("brcd")) : constant(QString());
            if (a == QLatin1String("NYY") || a == QLatin1String("YYY"))
                return z.year();
            if (a == QLatin1String("NMM") || a == QLatin1String("MMM"))
                return z.month();
            if (a == QLatin1String("ILNO"))
                return z.expr(b.ilno);
            if (a == QLatin1String("PRNO"))
                return z.expr(b.prno);
            if (a == QLatin1String("DESS"))
                return z.expr(b.dess);
            const QMap<QString, QString> amounts{{"CGMT", b.cg}, {"CHMT", b.ch}, {"JSMT", b.js}, {"SUSU", b.su}, {"DHMT", b.dh},
                                                 {"NASU", b.na}, {"G_CG", b.gcg}, {"G_JS", b.gjs},
                                                 {"G_CH", b.alias + ".chmt"}, {"G_SU", b.alias + ".susu"}, {"G_DH", b.alias + ".dhmt"}};
            if (amounts.contains(a))
                return won(z.expr(amounts.value(a)));
            if (a == QLatin1String("KEEP"))
                return flag(keep);
            throw std::logic_error("online report: no column " + a.toStdString());
        };
        TColumns column{make};
        TPlan plan;
        plan.values = fieldValues(column, fields, [&](const LevelReport::TField &f, const QString &a) -> TGet {
            if (f.kind == LevelReport::TField::TKind::Listed)
                return column(QStringLiteral("KEEP"));
            if (f.kind == LevelReport::TField::TKind::Read)
                return column(a);
            if (a == QLatin1String("JONG"))
                return memo(column(a), [](const QVariant &v) { return kindText(v); });
            if (a == nameAlias(m_member))
                return memo(column(QStringLiteral("KEYC")), [this](const QVariant &k) {
                    return isNullValue(k) ? QVariant() : m_clients.value(padless(k.toString()));
                });
            if (a == QLatin1String("PRNO"))
                return memo(column(a), [](const QVariant &v) -> QVariant {
                    const QString t = isNullValue(v) ? QString() : v.toString();
                    // TRIM(COALESCE(prno, '')) = '': nothing but blanks.
                    if (t.count(QLatin1Char(' ')) == t.size())
                        return QString();
                    // 'P-' || SUBSTRING(1 FOR 4) || '-' || SUBSTRING(5 FOR 2) || '-' || SUBSTRING(7 FOR 3), made at once.
                    const QStringView p(t);
                    QString n;
                    n.reserve(13);
                    n.append(u"P-").append(p.mid(0, 4)).append(u'-').append(p.mid(4, 2)).append(u'-').append(p.mid(6, 3));
                    return n;
                });
            if (a == QLatin1String("NASU") && !m_byCost)
                return margin(column("CGMT"), column("JSMT"), column("SUSU"), column("DHMT"));
            static const QMap<QString, QString> same{{"KUBN", "GUBUN"}, {"YY", "NYY"}, {"MM", "NMM"}, {"TDESC", "DESS"}};
            return column(a == m_member.key ? QStringLiteral("KEYC") : same.value(a, a));
        });
        if (!m_byCost)
            plan.kept = keep;
        BannerRows::TPeriod period;
        period.months = true;
        period.firstMonth = m_filter.start;
        period.lastMonth = m_filter.end;
        plan.open = opener(z, period);
        return plan;
    }

    const QList<TBiz> m_biz;
    const bool m_byCost = m_member.menu == 2914 || m_member.menu == 2915;
    QHash<QString, QVariant> m_clients;
};

class TPersonSource final : public TOnlineSource
{
public:
    using TOnlineSource::TOnlineSource;

private:
    QString restSource(TBinds *binds) const override
    {
        return QStringLiteral("(") + personBase(m_filter, binds, false) + QStringLiteral(") base");
    }

    bool tooLong() const override
    {
        // The narrowest columns the values are bound to: the months, the viral project's
        // division (6), team (4) and person (6).
        const TFilter &f = m_filter;
        const bool team = !f.bncd.isEmpty() && !f.tmcd.isEmpty();
        return f.start.size() > 6 || f.end.size() > 6 || (team && (f.bncd.size() > 6 || f.tmcd.size() > 4)) || f.sabn.size() > 6;
    }

    void prepare() override
    {
        // The kinds of the rows (LEFT JOIN me501t k ON k.in_kubn = '1' AND k.in_code = b.kubn,
        // '2' for keyword rows, '6' for viral ones): the table has no key, so a code may name
        // several rows, each a row of the result.
        FbFetch::TRows kinds(QStringLiteral("SELECT in_kubn, in_code, in_cdnm FROM me501t WHERE in_kubn IN ('1', '2', '6')"));
        while (kinds.next())
            if (!kinds.isNull(1))
                m_kinds[kinds.text(0)][padless(kinds.text(1))] << kinds.value(2);
    }

    TPlan plan(TBusiness &z, const std::vector<LevelReport::TField> &fields) override
    {
        const TFilter &f = m_filter;
        const bool banner = z.kind == TBusiness::Banner, viral = z.kind == TBusiness::Viral;
        const bool team = !f.bncd.isEmpty() && !f.tmcd.isEmpty();
        std::vector<TTest> tests;
        if (f.completed && !viral)
            tests.push_back(banner ? z.equals(QStringLiteral("jigb"), QStringLiteral("OK")) : z.equals(QStringLiteral("cgst"), QStringLiteral("2")));
        if (team) {
            tests.push_back(z.equals(QStringLiteral("bncd"), f.bncd));
            tests.push_back(z.equals(QStringLiteral("tmcd"), f.tmcd));
        }
        if (!f.sabn.isEmpty())
            tests.push_back(z.equals(QStringLiteral("sabn"), f.sabn));
        // The viral amounts of the switch: what is deposited and paid.
        const QString cg = viral && f.completed ? QStringLiteral("cgmt2") : QStringLiteral("cgmt");
        const QString cgv = viral && f.completed ? QStringLiteral("cgvt2") : QStringLiteral("cgvt");
        const QString wj = banner ? QStringLiteral("jsmt") : viral && f.completed ? QStringLiteral("wjmt2") : QStringLiteral("wjmt");
        const QString wjv = banner ? QStringLiteral("jsvt") : viral && f.completed ? QStringLiteral("wjvt2") : QStringLiteral("wjvt");
        // A total of a keyword or viral row is the sum of its two amounts in whole won; the
        // banner view gives its own.
        auto total = [&](const QString &amount, const QString &vat, const char *bannerTotal) {
            return banner ? won(z.get(QString::fromLatin1(bannerTotal))) : plus(won(z.get(amount)), won(z.get(vat)));
        };
        const QVariantList *noKinds = nullptr;
        const QHash<QString, QVariantList> *kinds = nullptr;
        if (const auto it = m_kinds.constFind(banner ? QStringLiteral("1") : viral ? QStringLiteral("6") : QStringLiteral("2"));
            it != m_kinds.cend())
            kinds = &it.value();
        const int kubn = z.column(QStringLiteral("kubn"));
        auto kindsOf = [kinds, kubn, noKinds](const TPart &p) -> const QVariantList * {
            const QVariant &k = p.at(kubn);
            if (isNullValue(k) || !kinds)
                return noKinds;
            const auto it = kinds->constFind(padless(k.toString()));
            return it == kinds->cend() ? noKinds : &it.value();
        };
        TGet shown = constant(1);
        if (banner) {
            const int cgmt = z.column(QStringLiteral("cgmt")), jsmt = z.column(QStringLiteral("jsmt")),
                      chmt = z.column(QStringLiteral("chmt"));
            // Whether the detail level lists the row: its amounts, missing ones as 0, not all 0.
            shown = flag([cgmt, jsmt, chmt](const TPart &p) {
                return (orZero(p.at(cgmt)) + orZero(p.at(jsmt))) + orZero(p.at(chmt)) != 0;
            });
        }
        auto make = [&](const QString &a) -> TGet {
            if (a == QLatin1String("SRTT") || a == QLatin1String("SRTT2"))
                return constant(QStringLiteral("1"));
            if (a == QLatin1String("SRTT3"))
                return constant(banner ? QStringLiteral("배너") : viral ? QStringLiteral("바이럴") : QStringLiteral("키워드"));
            if (a == QLatin1String("TPRNO")) {
                if (!banner && !viral)
                    return constant(QString());
                const int prno = z.column(QStringLiteral("prno")), month = z.column(banner ? QStringLiteral("yymm") : QStringLiteral("prno"));
                // Made again only where the project or its month is not the row before's.
                struct TLast {
                    QVariant prno, month, value;
                    bool held = false;
                };
                auto last = std::make_shared<TLast>();
                return TGet::ref([prno, month, last](const TPart &p) -> const QVariant * {
                    const QVariant &n = p.at(prno), &m = p.at(month);
                    if (isNullValue(n) || isNullValue(m))
                        return nullptr;
                    if (!last->held || !sameValue(n, last->prno) || !sameValue(m, last->month)) {
                        const QString t = n.toString();
                        last->value = t.mid(0, 4) + QLatin1Char('-') + m.toString().mid(4, 2) + QLatin1Char('-') + t.mid(6, 3);
                        last->prno = n;
                        last->month = m;
                        last->held = true;
                    }
                    return &last->value;
                });
            }
            if (a == QLatin1String("NYY") || a == QLatin1String("YYY"))
                return z.year();
            if (a == QLatin1String("NMM") || a == QLatin1String("MMM"))
                return z.month();
            if (a == QLatin1String("GUBUN"))
                return TGet::ref([kindsOf, this](const TPart &p) -> const QVariant * {
                    const QVariantList *k = kindsOf(p);
                    return k ? &k->at(m_copy) : nullptr;
                });
            if (a == QLatin1String("DESS"))
                return z.get(banner ? QStringLiteral("neyg") : QStringLiteral("dess"));
            if (a == QLatin1String("BNCD") || a == QLatin1String("TMCD") || a == QLatin1String("SABN") || a == QLatin1String("CLCD") ||
                a == QLatin1String("MSCD"))
                return z.get(a.toLower());
            if (a == QLatin1String("CGMT"))
                return won(z.get(cg));
            if (a == QLatin1String("CGTT"))
                return total(cg, cgv, "cgtt");
            if (a == QLatin1String("CHMT"))
                return won(z.get(QStringLiteral("chmt")));
            if (a == QLatin1String("CHTT"))
                return total(QStringLiteral("chmt"), QStringLiteral("chvt"), "chtt");
            if (a == QLatin1String("WJMT"))
                return won(z.get(wj));
            if (a == QLatin1String("WJTT"))
                return total(wj, wjv, "jstt");
            if (a == QLatin1String("SUSU") || a == QLatin1String("DHMT"))
                return won(z.get(a.toLower()));
            if (a == QLatin1String("SHOWN"))
                return shown;
            throw std::logic_error("online report: no column " + a.toStdString());
        };
        TColumns column{make};
        TPlan plan;
        plan.values = fieldValues(column, fields, [&](const LevelReport::TField &fl, const QString &a) -> TGet {
            if (fl.kind == LevelReport::TField::TKind::Listed)
                return shown; // SHOWN = 1
            if (fl.kind == LevelReport::TField::TKind::Result && a == QLatin1String("NASU"))
                return margin(column("CGMT"), column("WJMT"), column("SUSU"), column("DHMT"));
            return column(a);
        });
        if (!tests.empty())
            plan.kept = allOf(tests);
        plan.kinds = kindsOf;
        // Banner rows by billing date, from the first of the start month to day 31 of the end.
        BannerRows::TPeriod period;
        period.given = true;
        period.start = f.start.left(4) + '-' + f.start.mid(4) + QStringLiteral("-01");
        period.end = f.end.left(4) + '-' + f.end.mid(4) + QStringLiteral("-31");
        plan.open = opener(z, period);
        return plan;
    }

    QHash<QString, QHash<QString, QVariantList>> m_kinds; // by the kind table's group, then code
};

} // namespace

LevelReport::TTable rows(const TMember &m, const TFilter &f)
{
    const FbFetch::TSnapshot snapshot; // the six tables, levels and names of one moment
    if (m.menu == 2911) {
        TPersonSource source(m, f);
        return LevelReport::build(query(m, f), moneyFields(), LevelReport::gridOrder(m.layout), source);
    }
    TCounterpartSource source(m, f);
    return LevelReport::build(query(m, f), moneyFields(), LevelReport::gridOrder(m.layout), source);
}

LevelReport::TListDesign listDesign(const TMember &m)
{
    LevelReport::TListDesign d;
    d.name = m.reportFile;
    d.mark = QStringLiteral("<온라인전체>");
    d.columns = m.printed;
    d.levelName = m.layout.levelAlias;
    d.detailCode = m.menu == 2911 ? QStringLiteral("1") : QStringLiteral("-");
    for (const LevelReport::TOutput &o : m.layout.columns)
        if (o.money)
            d.money << o.name;
    return d;
}

void buildDesign(TReport &rep, const TMember &m)
{
    LevelReport::buildList(rep, listDesign(m));
    if (TReportBand *data = rep.findBand(QStringLiteral("MasterData1")); data && !data->rules.empty()) {
        QStringList shaded = m.layout.colourCodes;
        shaded.removeAll(QStringLiteral("-"));
        data->rules.front().values = shaded;
        data->rules.front().negate = false;
    }
}

} // namespace OnlineReport
