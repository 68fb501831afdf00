/*
 * Builds the level-report query for keyword rows of a period and describes how its result is shown
 * on screen and in the printed list. rows() turns the filter into source, columns, levels and
 * conditions, then walks layout() to decide what to select, so the result has the layout's columns
 * in the layout's order. The SRT column tells the levels apart everywhere: "1" a row, "8" a
 * monthly subtotal, "9" the total. listDesign() names its columns by the captions layout() gives
 * them, so a caption changed in one must be changed in the other. The functions keep no state
 * between calls.
 */
#include "online/keyword/KeywordInvoice.h"

namespace KeywordInvoice {

namespace {

// These aliases are treated as amounts in three places: the select list in rows(), the call that
// builds the table, and the money and footer flags in layout().
const QStringList kMoney{"CGMT", "WJMT", "SUMT", "DHMT"};

// The constant goes between the quotes as it is, so it must hold no quote, and it must fit 20
// characters like the results of text().
QString lit(const char *s) { return QStringLiteral("CAST('%1' AS VARCHAR(20))").arg(QString::fromUtf8(s)); }

// A state or method code as its text; a code outside the list gives an empty text.
QString text(const char *column, std::initializer_list<std::pair<const char *, const char *>> codes)
{
    // For in_cgst with 1 and 2 this gives CAST(CASE in_cgst WHEN '1' THEN '요청' WHEN '2' THEN '완료'
    // ELSE '' END AS VARCHAR(20)). A null column matches no WHEN and also ends in the empty text.
    QString s = QStringLiteral("CAST(CASE %1").arg(QLatin1String(column));
    for (const auto &[c, t] : codes)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(c), QString::fromUtf8(t));
    return s + QStringLiteral(" ELSE '' END AS VARCHAR(20))");
}

} // namespace

LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = f.billing ? QStringLiteral("me610t") : QStringLiteral("me620t");
    q.levelAlias.clear();
    const auto c = [](const char *alias, const QString &detail, const LevelReport::TTotal &total = {}) {
        return LevelReport::column(alias, detail, total);
    };
    // "202603" gives "2026" and "03". Both parts are selected twice: YY and MM for display, SYY
    // and SMM for grouping and sorting.
    const QString year = QStringLiteral("SUBSTRING(in_yymm FROM 1 FOR 4)"), month = QStringLiteral("SUBSTRING(in_yymm FROM 5 FOR 2)");
    // Billing and charge rows carry no re-agency amount. Settlement rows hold no billed amount
    // of their own: one billed onward ("2") counts as billed with its settled amount, as in
    // every keyword figure.
    const QString cgmt = f.billing ? QStringLiteral("in_cgmt") : QStringLiteral("CASE WHEN in_cgst = '2' THEN in_wjmt ELSE 0 END");
    // The typed zero keeps DHMT a numeric column that can be summed when me610t is the source.
    const QString dhmt = f.billing ? QStringLiteral("CAST(0 AS DOUBLE PRECISION)") : QStringLiteral("in_dhmt");
    q.columns = {c("CLCD", "in_clcd"), c("SRT", lit("1")), c("SYY", year), c("SMM", month), c("YY", year), c("MM", month),
                 c("ILNO", "in_ilno"), c("MSCD", "in_mscd"), c("MECD", "in_mecd"), c("GJCD", "in_gjcd"), c("DESS", "in_desc"),
                 c("BLNM", text("in_blku", {{"A", "선발행"}, {"B", "익월초"}, {"C", "익월말"}, {"D", "종료후"}, {"E", "영수"}})),
                 c("CGNM", text("in_cgst", {{"1", "요청"}, {"2", "완료"}})), c("WJNM", text("in_wjst", {{"1", "요청"}, {"2", "완료"}})),
                 c("CGMT", cgmt, LevelReport::sum()), c("WJMT", "in_wjmt", LevelReport::sum()), c("SUMT", "in_sumt", LevelReport::sum()),
                 c("DHMT", dhmt, LevelReport::sum())};
    LevelReport::TLevel row;
    row.code = "1";
    row.detail = true;
    // One subtotal for each advertiser, month, media company, medium and account. Its SRT of "8"
    // sorts it behind the "1" rows that share those keys.
    LevelReport::TLevel monthly{"8", {"CLCD", "SYY", "SMM", "MSCD", "MECD", "GJCD"}, {{"SRT", "8"}, {"DESS", "[소  계]"}}};
    // No grouping keys, so everything falls into one row. Its CLCD "xxxx" is there for the sort,
    // which starts with CLCD, and puts the total behind codes that sort lower.
    LevelReport::TLevel total{"9", {}, {{"CLCD", "xxxx"}, {"SRT", "9"}, {"DESS", "[전체계]"}}};
    q.levels = {row, monthly, total};
    // The two-argument arg() fills both places in one pass and leaves a fresh %1 at the end:
    // in_clcd becomes "in_clcd = :p_in_clcd%1", the same open form as the period condition.
    // Chained arg() calls would fill that marker too. An empty value adds no condition.
    auto cond = [&](const char *column, const QString &value) {
        if (!value.isEmpty())
            q.conditions << LevelReport::TCondition{QStringLiteral("%1 = :p_%1%2").arg(QLatin1String(column), QStringLiteral("%1")),
                                                     {{QStringLiteral(":p_%1").arg(QLatin1String(column)), value}}};
    };
    // Both ends are included, and six-digit months compare as text in time order. Unlike the other
    // filters this one is added even when its values are empty.
    q.conditions << LevelReport::TCondition{QStringLiteral("in_yymm BETWEEN :p_st%1 AND :p_en%1"), {{":p_st", f.from}, {":p_en", f.to}}};
    cond("in_clcd", f.clcd);
    cond("in_mecd", f.mecd);
    cond("in_mscd", f.mscd);
    cond("in_gjcd", f.gjcd);
    cond("in_blku", f.blku);
    cond("in_cgst", f.cgst);
    cond("in_wjst", f.wjst);
    using LevelReport::lookup;
    for (const LevelReport::TOutput &o : layout().columns) {
        const QString a = o.alias;
        if (kMoney.contains(a)) // an empty amount counts as 0
            q.select << LevelReport::item(a, QStringLiteral("CAST(COALESCE(u.%1, 0) AS NUMERIC(15))").arg(a),
                                          [](const LevelReport::TLevelRow &r) { return QVariant(r.cell(r.alias).toDouble()); });
        else if (a == QLatin1String("CLNM"))
            q.select << LevelReport::item(a, QStringLiteral("cl.ad_clnm"), lookup({"CLCD"}));
        else if (a == QLatin1String("MSNM"))
            q.select << LevelReport::item(a, QStringLiteral("ms.ad_clnm"), lookup({"MSCD"}));
        else if (a == QLatin1String("MENM"))
            q.select << LevelReport::item(a, QStringLiteral("me.mc_menm"), lookup({"MECD"}));
        else if (a == QLatin1String("GJNM"))
            q.select << LevelReport::item(a, QStringLiteral("gj.in_clnm"), lookup({"MSCD", "GJCD"}));
        else
            q.select << LevelReport::item(a);
    }
    // Outer joins keep rows whose code has no master record, the total with its "xxxx" among them.
    // An account is found by media company and account code together.
    q.joins = {"LEFT OUTER JOIN client cl ON cl.ad_clcd = u.CLCD", "LEFT OUTER JOIN client ms ON ms.ad_clcd = u.MSCD",
               "LEFT OUTER JOIN me010t me ON me.mc_mecd = u.MECD", "LEFT OUTER JOIN me502t gj ON gj.in_mscd = u.MSCD AND gj.in_gjcd = u.GJCD"};
    // The rows of a month in number order, so that a search shows them the same way each time.
    q.order = {"u.CLCD", "u.MSCD", "u.MECD", "u.GJCD", "u.SYY", "u.SMM", "u.SRT", "u.ILNO"};
    return LevelReport::build(q, kMoney);
}

LevelReport::TLayout layout()
{
    LevelReport::TLayout l;
    l.levelAlias = QStringLiteral("SRT");
    l.detailCode = QStringLiteral("1");
    l.colourCodes = QStringList{QStringLiteral("-"), QStringLiteral("8"), QStringLiteral("9")};
    const struct {
        const char *alias, *name;
        int width;
    } cols[] = {{"CLCD", "CLCD", 50},   {"CLNM", "광고주명", 130}, {"YY", "년", 45},         {"MM", "월", 35},
                {"MSNM", "매체사명", 120}, {"MENM", "매체명", 100}, {"GJNM", "계정명", 100},  {"DESS", "내용", 180},
                {"CGMT", "청구금액", 100}, {"WJMT", "외주금액", 100}, {"SUMT", "수수료", 100}, {"DHMT", "재대행금액", 100},
                {"BLNM", "발행방법", 70},  {"CGNM", "청구", 40},     {"WJNM", "지급", 40},     {"SYY", "s년", 0},
                {"SMM", "s월", 0},         {"ILNO", "ILNO", 0},     {"MSCD", "MSCD", 0},      {"MECD", "MECD", 0},
                {"GJCD", "계정코드", 0},   {"SRT", "SRT", 0}};
    // The entries from SYY on have width 0. They must stay in the list even so, because rows()
    // selects just what is listed here, and SRT is the level alias.
    for (const auto &c : cols) {
        LevelReport::TOutput o;
        o.alias = QString::fromLatin1(c.alias);
        o.name = QString::fromUtf8(c.name);
        o.width = c.width;
        o.money = kMoney.contains(o.alias);
        o.footer = o.money;
        l.columns << o;
    }
    return l;
}

LevelReport::TListDesign listDesign()
{
    LevelReport::TListDesign d;
    d.name = QStringLiteral("ON296FR");
    d.mark = QStringLiteral("<키워드광고>");
    d.levelName = QStringLiteral("SRT");
    d.columns = {{"광고주명", "광고주명", 110}, {"년", "년", 40},           {"월", "월", 30},         {"매체사명", "매체사명", 100},
                 {"계정명", "계정명", 90},     {"내용", "내용", 150},       {"청구금액", "청구금액", 80}, {"외주금액", "외주금액", 80},
                 {"수수료", "수수료", 70},     {"재대행금액", "재대행금액", 70}, {"발행방법", "발행방법", 60}, {"청구", "청구", 40},
                 {"지급", "지급", 40}};
    // These are the captions of the kMoney aliases, so a new amount has to be added here as well.
    d.money = {"청구금액", "외주금액", "수수료", "재대행금액"};
    return d;
}

} // namespace KeywordInvoice
