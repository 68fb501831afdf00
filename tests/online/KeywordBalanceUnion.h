/*
 * Builds the keyword balance of one advertiser as a single SQL statement and runs it as a
 * reference table. twelveMonthRows and periodRows each fill a TBuilder with zero rows and sums,
 * whose parts and binds grow together; run then wraps the parts in the outer query. Level '1' rows
 * are the advertiser's, level '2' rows those of a media company. Parts that agree on level, year,
 * month, advertiser and media company merge into one row, so a zero row keeps a line visible when
 * the view has nothing for it.
 */
#pragma once
// The keyword balance as the one statement it was: placeholder rows and six parts of sums
// over KEYWORD_GJMT2, joined by UNION ALL and merged by a GROUP BY. The one-pass balance
// must give this statement's table cell for cell; the tests compare the two.

#include "online/keyword/KeywordBalance.h"

namespace KeywordBalanceUnion {

// The order matters: placeholders, sums and the outer query all walk this list, and named()
// matches figures to columns by position. Lower-cased, the names are also the view's columns.
inline const QStringList kFigures{"BLMT", "BLTT", "WJMT", "WJTT", "SGCT", "SGTT", "INMT", "MSUGM",
                           "CHMT", "CHJT", "DNMT", "HWMT", "SUMT", "DHMT", "NASU"};

// The statement under construction: its parts and their numbered parameters.
class TBuilder
{
public:
    // Every call binds a new parameter, even for a repeated value, so each returned name belongs
    // in one place of the statement. Name and value are stored together, so the order in which C++
    // evaluates several calls in one argument list does not matter.
    QString param(const QVariant &v)
    {
        const QString name = QStringLiteral(":p_v%1").arg(++m_n);
        binds.push_back({name, v});
        return name;
    }
    // A bare parameter in a select list has no type for the database to infer, hence the cast.
    // Values must fit in 10 characters.
    QString text(const QString &v) { return QStringLiteral("CAST(%1 AS VARCHAR(10))").arg(param(v)); }

    // A placeholder row: constant keys, every figure 0.
    void placeholder(const QString &srt, const QString &yy, const QString &mm, const QString &clcd, const QString &mscd,
                     const QString &glcd)
    {
        QStringList items{text(srt), text(yy), text(mm), text(clcd), text(mscd), text(glcd), text(QStringLiteral(" "))};
        for (int i = 0; i < kFigures.size(); ++i)
            items << QStringLiteral("CAST(0 AS DOUBLE PRECISION)");
        parts << QStringLiteral("SELECT ") + named(items).join(QStringLiteral(", ")) + QStringLiteral(" FROM rdb$database");
    }
    // A part of sums over the advertiser's view rows; keys are SQL (parameters or columns).
    void sums(const QString &srt, const QString &yy, const QString &mm, const QString &mscd, const QString &glcd,
              const QString &gjcd, const QString &clcd, const QStringList &where, const QStringList &groupBy)
    {
        // The advertiser is always grouped by, so a part without matching view rows yields no row
        // at all rather than one of nulls.
        QStringList items{srt, yy, mm, QStringLiteral("clcd"), mscd, glcd, gjcd};
        for (const QString &f : kFigures)
            items << QStringLiteral("SUM(%1)").arg(f.toLower());
        QStringList w{QStringLiteral("clcd = ") + param(clcd)};
        w << where;
        parts << QStringLiteral("SELECT ") + named(items).join(QStringLiteral(", ")) + QStringLiteral(" FROM keyword_gjmt2 WHERE ") +
                     w.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + (QStringList{QStringLiteral("clcd")} + groupBy).join(QStringLiteral(", "));
    }
    // Every part names its columns, so the derived table has names whichever part comes first.
    static QStringList named(QStringList items)
    {
        static const QStringList keys{"srt", "yy", "mm", "clcd", "mscd", "glcd", "gjcd"};
        // The first seven items are keys, so item 7 takes the first figure, blmt.
        for (int i = 0; i < items.size(); ++i)
            items[i] += QStringLiteral(" AS ") + (i < keys.size() ? keys.at(i) : kFigures.at(i - keys.size()).toLower());
        return items;
    }
    // Keeps view rows without a media company out of level '2'; they still count in the
    // advertiser's own sums.
    QString mediaOnly() const { return QStringLiteral("TRIM(COALESCE(mscd, '')) <> ''"); }

    // The outer query: one row per level, year, month, advertiser and media company.
    QString statement(const QString &totalLabel, bool receivablesOfAdvertiserOnly) const
    {
        // Month '13' marks a total row. MAX lets a code such as 'xxxx' from a placeholder win over
        // the blank of a sums part, which is how a media company's carry-over row gets its label.
        QStringList items{QStringLiteral("u.srt AS SRT"), QStringLiteral("u.yy AS YY"),
                          QStringLiteral("CAST(CASE WHEN u.mm = '13' THEN '계' ELSE u.mm END AS VARCHAR(10)) AS MM"),
                          QStringLiteral("u.clcd AS CLCD"), QStringLiteral("u.mscd AS MSCD"),
                          QStringLiteral("CAST(CASE WHEN u.srt = '1' THEN '[광 고 주 계]' ELSE MAX(c.ad_clnm) END AS VARCHAR(100)) AS MSNM"),
                          QStringLiteral("MAX(u.glcd) AS GLCD"), QStringLiteral("MAX(u.gjcd) AS GJCD"),
                          QStringLiteral("MAX(CAST(CASE WHEN u.glcd = 'xxxx' THEN '[전기이월]' WHEN u.glcd = 'zzzz' THEN '%1' "
                                         "ELSE g.in_clnm END AS VARCHAR(100))) AS GJNM")
                              .arg(totalLabel)};
        for (const QString &f : kFigures) {
            const QString c = QStringLiteral("u.") + f.toLower();
            // What the agency holds, and in the period view the receivables, count for the
            // advertiser as a whole only.
            if (f == QLatin1String("DNMT") || (receivablesOfAdvertiserOnly && f == QLatin1String("MSUGM")))
                items << QStringLiteral("SUM(CASE WHEN u.srt = '1' THEN %1 ELSE 0 END) AS %2").arg(c, f);
            else
                items << QStringLiteral("SUM(%1) AS %2").arg(c, f);
        }
        // The joins run before the grouping, so a second match in client or me502t would count a
        // figure twice. The sort is by level, advertiser, media company, year, month and account.
        return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") +
               parts.join(QStringLiteral(" UNION ALL ")) +
               QStringLiteral(") u LEFT OUTER JOIN client c ON c.ad_clcd = u.mscd "
                              "LEFT OUTER JOIN me502t g ON g.in_mscd = u.mscd AND g.in_gjcd = u.gjcd "
                              "GROUP BY u.srt, u.yy, u.mm, u.clcd, u.mscd ORDER BY 1, 4, 5, 2, 3, 8");
    }

    QStringList parts;
    TBinds binds;

private:
    int m_n = 0;
};

inline LevelReport::TTable run(const TBuilder &b, const QString &label, bool receivables)
{
    return LevelReport::run(b.statement(label, receivables), b.binds, kFigures);
}


inline LevelReport::TTable twelveMonthRows(const QString &clcd, const QDate &today)
{
    // The first entry is the month up to which everything is carried over; entries 1 to 12 are the
    // months shown.
    const QList<KeywordBalance::TMonth> t = KeywordBalance::twelveMonths(today);
    const KeywordBalance::TMonth t0 = t.front(), t12 = t.back();
    TBuilder b;
    const QStringList media = KeywordBalance::mediaCompanies(clcd);
    for (const QString &m : media) {
        b.placeholder("2", t0.yy, t0.mm, clcd, m, "xxxx");
        b.placeholder("2", t12.yy, "13", clcd, m, "zzzz");
    }
    for (int k = 1; k <= 12; ++k)
        b.placeholder("1", t[k].yy, t[k].mm, clcd, " ", " ");
    b.placeholder("1", t0.yy, t0.mm, clcd, " ", "xxxx");
    // Compares year and month as text, which is right only while both have fixed width: '202412'
    // sorts before '202501'.
    const QString upTo = QStringLiteral("yy || mm <= ") + b.param(t0.yymm());
    const QString after = QStringLiteral("yy || mm > ") + b.param(t0.yymm());
    auto p = [&](const QString &v) { return b.text(v); };
    b.sums(p("1"), p(t0.yy), p(t0.mm), p(" "), p("xxxx"), p(" "), clcd, {upTo}, {});
    b.sums(p("1"), "yy", "mm", p(" "), p(" "), p(" "), clcd, {QStringLiteral("yy || mm > ") + b.param(t0.yymm())}, {"yy", "mm"});
    // No date condition, so the total includes the carry-over: 300 carried and 200 since give 500.
    b.sums(p("1"), p(t12.yy), p("13"), p(" "), p("zzzz"), p(" "), clcd, {}, {});
    b.sums(p("2"), p(t0.yy), p(t0.mm), "mscd", p(" "), p(" "), clcd, {QStringLiteral("yy || mm <= ") + b.param(t0.yymm()), b.mediaOnly()},
           {"mscd"});
    // Several accounts in one month fold into one row that shows the highest codes. Months without
    // data get no row at this level, as no placeholder stands in for them.
    b.sums(p("2"), "yy", "mm", "mscd", "MAX(glcd)", "MAX(gjcd)", clcd, {after, b.mediaOnly()}, {"yy", "mm", "mscd"});
    b.sums(p("2"), p(t12.yy), p("13"), "mscd", p("zzzz"), p(" "), clcd, {b.mediaOnly()}, {"mscd"});
    return run(b, QStringLiteral("[합    계]"), false);
}

// Differs from the twelve months in its total, which covers the period alone: 300 carried over and
// 200 within it give 200. The advertiser's total also has a placeholder here, so it appears even
// without data.
inline LevelReport::TTable periodRows(const QString &clcd, const KeywordBalance::TMonth &start, const KeywordBalance::TMonth &end)
{
    const QList<KeywordBalance::TMonth> months = KeywordBalance::periodMonths(start, end);
    const KeywordBalance::TMonth before = KeywordBalance::monthBefore(start);
    TBuilder b;
    for (const QString &m : KeywordBalance::mediaCompanies(clcd)) {
        b.placeholder("2", before.yy, before.mm, clcd, m, "xxxx");
        b.placeholder("2", end.yy, "13", clcd, m, "zzzz");
    }
    for (const KeywordBalance::TMonth &m : months)
        b.placeholder("1", m.yy, m.mm, clcd, " ", " ");
    b.placeholder("1", before.yy, before.mm, clcd, " ", "xxxx");
    b.placeholder("1", end.yy, "13", clcd, " ", "zzzz");
    auto p = [&](const QString &v) { return b.text(v); };
    // Lambdas rather than fixed strings, so each part that uses the condition binds its own
    // parameters.
    auto upTo = [&] { return QStringLiteral("yy || mm <= ") + b.param(before.yymm()); };
    auto within = [&] { return QStringLiteral("yy || mm BETWEEN %1 AND %2").arg(b.param(start.yymm()), b.param(end.yymm())); };
    b.sums(p("1"), p(before.yy), p(before.mm), p(" "), p("xxxx"), p(" "), clcd, {upTo()}, {});
    b.sums(p("1"), "yy", "mm", p(" "), p(" "), p(" "), clcd, {within()}, {"yy", "mm"});
    b.sums(p("1"), p(end.yy), p("13"), p(" "), p("zzzz"), p(" "), clcd, {within()}, {});
    b.sums(p("2"), p(before.yy), p(before.mm), "mscd", p(" "), p(" "), clcd, {upTo(), b.mediaOnly()}, {"mscd"});
    b.sums(p("2"), "yy", "mm", "mscd", "MAX(glcd)", "MAX(gjcd)", clcd, {within(), b.mediaOnly()}, {"yy", "mm", "mscd"});
    b.sums(p("2"), p(end.yy), p("13"), "mscd", p("zzzz"), p(" "), clcd, {within(), b.mediaOnly()}, {"mscd"});
    // True zeroes MSUGM on the media companies' rows, leaving it on the advertiser's.
    return run(b, QStringLiteral("[기간합계]"), true);
}

} // namespace KeywordBalanceUnion
