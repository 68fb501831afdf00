#include "online/keyword/KeywordBalance.h"

#include "core/PublicFuncMoney.h"

#include <QHash>
#include <QSqlQuery>
#include <QtMath>
#include <array>
#include <functional>
#include <optional>
#include <cmath>

namespace KeywordBalance {

namespace {

const QStringList kFigures{"BLMT", "BLTT", "WJMT", "WJTT", "SGCT", "SGTT", "INMT", "MSUGM",
                           "CHMT", "CHJT", "DNMT", "HWMT", "SUMT", "DHMT", "NASU"};

// Text compared as the database compares it: trailing blanks do not count.
QString padless(const QVariant &v)
{
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// MAX of two values of one column: Null below every value.
QVariant maxOf(const QVariant &a, const QVariant &b)
{
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    return padless(b) > padless(a) ? b : a;
}

// A running SUM of one figure: Null until an amount comes; amounts added as whole cents.
struct TSum {
    std::int64_t cents = 0;
    bool seen = false;
    void add(const QVariant &v)
    {
        if (v.isNull())
            return;
        cents += TMoney::toCents(v.toDouble());
        seen = true;
    }
    QVariant value() const { return seen ? QVariant(double(cents) / 100.0) : QVariant(); }
};

// One row of the advertiser's view rows, as read.
struct TViewRow {
    QVariant yy, mm, mscd, glcd, gjcd;
    std::vector<QVariant> figures;
    QVariant msnm, gjnm;
};

// One row of the balance before its rows are merged: a placeholder or a sum over view rows.
struct TPart {
    QString srt;
    QVariant yy, mm, mscd, glcd, gjcd;
    std::vector<QVariant> figures;
};

// A key of a part (or of its group): the given value, or Null for the view row's own value
// (a column the part groups by) or, for the account columns, their maximum.
using TKey = std::optional<QString>;

// The balance of one advertiser: its view rows read once with the names they show, the
// brought-forward, month and total rows added up from them in C++, and the rows merged by
// level, month and media company as one statement of parts and a GROUP BY would merge them.
class TBalance
{
public:
    explicit TBalance(const QString &clcd) : m_clcd(clcd)
    {
        QStringList items{QStringLiteral("k.yy"), QStringLiteral("k.mm"), QStringLiteral("k.mscd"), QStringLiteral("k.glcd"),
                          QStringLiteral("k.gjcd")};
        for (const QString &f : kFigures)
            items << QStringLiteral("k.") + f.toLower();
        items << QStringLiteral("c.ad_clnm") << QStringLiteral("g.in_clnm");
        QSqlQuery q = Db::exec(QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM keyword_gjmt2 k LEFT OUTER JOIN client c ON c.ad_clcd = k.mscd "
                                                  "LEFT OUTER JOIN me502t g ON g.in_mscd = k.mscd AND g.in_gjcd = k.gjcd "
                                                  "WHERE k.clcd = :p_clcd"),
                               {{":p_clcd", clcd}});
        const int n = int(kFigures.size());
        while (Db::next(q)) {
            TViewRow r{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), {}, q.value(5 + n), q.value(6 + n)};
            for (int i = 0; i < n; ++i)
                r.figures.push_back(q.value(5 + i));
            if (!r.mscd.isNull() && !r.msnm.isNull())
                m_clientNames.insert(padless(r.mscd), r.msnm);
            if (!r.gjnm.isNull())
                m_accountNames.insert(accountKey(r.mscd, r.gjcd), r.gjnm);
            m_rows.push_back(std::move(r));
        }
        // The accounts without a code: the rows of no account look them up too.
        QSqlQuery blank = Db::exec(QStringLiteral("SELECT in_mscd, in_clnm FROM me502t WHERE in_gjcd = ' '"));
        while (Db::next(blank))
            if (!blank.value(1).isNull())
                m_accountNames.insert(accountKey(blank.value(0), QStringLiteral(" ")), blank.value(1));
    }

    // The media companies of the advertiser, as mediaCompanies gives them.
    QStringList media() const
    {
        QStringList out;
        for (const TViewRow &r : m_rows) {
            const QString m = r.mscd.toString();
            if (!r.mscd.isNull() && !m.trimmed().isEmpty() && m.size() == 5 && !out.contains(m))
                out << m;
        }
        std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return padless(a) < padless(b); });
        return out;
    }

    // A placeholder row: constant keys, every figure 0.
    void placeholder(const QString &srt, const QString &yy, const QString &mm, const QString &mscd, const QString &glcd)
    {
        m_parts.push_back(TPart{srt, yy, mm, mscd, glcd, QStringLiteral(" "), std::vector<QVariant>(kFigures.size(), QVariant(0.0))});
    }

    // The sums of the view rows that pass, one row per group of the columns grouped by
    // ("yy", "mm", "mscd"; none: one row when any row passes).
    void sums(const QString &srt, const TKey &yy, const TKey &mm, const TKey &mscd, const TKey &glcd, const TKey &gjcd,
              const std::function<bool(const TViewRow &)> &passes, const QStringList &groupBy)
    {
        struct TGroup {
            const TViewRow *first;
            std::vector<TSum> sums;
            QVariant glcd, gjcd;
        };
        QHash<QString, int> index;
        std::vector<TGroup> groups;
        for (const TViewRow &r : m_rows) {
            if (!passes(r))
                continue;
            QString key;
            for (const QString &g : groupBy) {
                const QVariant &v = g == QLatin1String("yy") ? r.yy : g == QLatin1String("mm") ? r.mm : r.mscd;
                key += v.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + padless(v);
                key += QChar(0);
            }
            auto it = index.constFind(key);
            if (it == index.cend()) {
                it = index.insert(key, int(groups.size()));
                groups.push_back(TGroup{&r, std::vector<TSum>(kFigures.size()), {}, {}});
            }
            TGroup &g = groups[size_t(it.value())];
            for (size_t i = 0; i < r.figures.size(); ++i)
                g.sums[i].add(r.figures[i]);
            g.glcd = maxOf(g.glcd, r.glcd);
            g.gjcd = maxOf(g.gjcd, r.gjcd);
        }
        for (const TGroup &g : groups) {
            TPart p{srt, yy ? QVariant(*yy) : g.first->yy, mm ? QVariant(*mm) : g.first->mm, mscd ? QVariant(*mscd) : g.first->mscd,
                    glcd ? QVariant(*glcd) : g.glcd, gjcd ? QVariant(*gjcd) : g.gjcd, {}};
            for (const TSum &s : g.sums)
                p.figures.push_back(s.value());
            m_parts.push_back(std::move(p));
        }
    }

    // The rows merged by level, month and media company: one row each with the names, the
    // figures summed (what the agency holds, and in the period view the receivables, for the
    // advertiser as a whole only), in the order of level, media company, month and account.
    LevelReport::TTable table(const QString &totalLabel, bool receivablesOfAdvertiserOnly) const
    {
        struct TRow {
            QString srt;
            QVariant yy, mm, mscd, msnm, glcd, gjcd, gjnm;
            std::vector<TSum> sums;
        };
        QHash<QString, int> index;
        std::vector<TRow> rows;
        const int dnmt = int(kFigures.indexOf(QStringLiteral("DNMT"))), msugm = int(kFigures.indexOf(QStringLiteral("MSUGM")));
        for (const TPart &p : m_parts) {
            QString key = p.srt + QChar(0);
            for (const QVariant *v : {&p.yy, &p.mm, &p.mscd})
                key += (v->isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + padless(*v)) + QChar(0);
            auto it = index.constFind(key);
            if (it == index.cend()) {
                it = index.insert(key, int(rows.size()));
                rows.push_back(TRow{p.srt, p.yy, p.mm, p.mscd, {}, {}, {}, {}, std::vector<TSum>(kFigures.size())});
            }
            TRow &r = rows[size_t(it.value())];
            r.msnm = maxOf(r.msnm, m_clientNames.value(padless(p.mscd)));
            r.glcd = maxOf(r.glcd, p.glcd);
            r.gjcd = maxOf(r.gjcd, p.gjcd);
            const QString gl = padless(p.glcd);
            const QVariant gjnm = p.glcd.isNull() ? m_accountNames.value(accountKey(p.mscd, p.gjcd))
                                  : gl == QLatin1String("xxxx") ? QVariant(QStringLiteral("[전기이월]"))
                                  : gl == QLatin1String("zzzz") ? QVariant(totalLabel)
                                                                : m_accountNames.value(accountKey(p.mscd, p.gjcd));
            r.gjnm = maxOf(r.gjnm, gjnm);
            for (int i = 0; i < int(kFigures.size()); ++i) {
                const bool advertiserOnly = i == dnmt || (receivablesOfAdvertiserOnly && i == msugm);
                r.sums[size_t(i)].add(advertiserOnly && p.srt != QLatin1String("1") ? QVariant(0.0) : p.figures[size_t(i)]);
            }
        }
        auto text = [](const QVariant &v) { return v.isNull() ? QString() : padless(v); };
        std::sort(rows.begin(), rows.end(), [&](const TRow &a, const TRow &b) {
            const std::array<std::pair<const QVariant *, const QVariant *>, 4> keys{
                {{&a.mscd, &b.mscd}, {&a.yy, &b.yy}, {&a.mm, &b.mm}, {&a.gjcd, &b.gjcd}}};
            if (a.srt != b.srt)
                return a.srt < b.srt;
            for (const auto &[x, y] : keys) {
                if (x->isNull() != y->isNull())
                    return x->isNull();
                if (text(*x) != text(*y))
                    return text(*x) < text(*y);
            }
            return false;
        });
        LevelReport::TTable t;
        t.fields = QStringList{"SRT", "YY", "MM", "CLCD", "MSCD", "MSNM", "GLCD", "GJCD", "GJNM"} + kFigures;
        auto str = [](const QVariant &v) { return v.isNull() ? QVariant() : QVariant(v.toString()); };
        for (const TRow &r : rows) {
            QVariantList row{r.srt, str(r.yy), padless(r.mm) == QLatin1String("13") ? QVariant(QStringLiteral("계")) : str(r.mm),
                             m_clcd, str(r.mscd), r.srt == QLatin1String("1") ? QVariant(QStringLiteral("[광 고 주 계]")) : str(r.msnm),
                             str(r.glcd), str(r.gjcd), str(r.gjnm)};
            for (const TSum &s : r.sums)
                row << s.value();
            t.rows.push_back(std::move(row));
        }
        return t;
    }

    static QString monthOf(const TViewRow &r) { return r.yy.isNull() || r.mm.isNull() ? QString() : r.yy.toString() + r.mm.toString(); }
    static bool hasMedia(const TViewRow &r) { return !r.mscd.isNull() && !r.mscd.toString().trimmed().isEmpty(); }

private:
    static QString accountKey(const QVariant &mscd, const QVariant &gjcd) { return padless(mscd) + QChar(0) + padless(gjcd); }

    QString m_clcd;
    std::vector<TViewRow> m_rows;
    std::vector<TPart> m_parts;
    QHash<QString, QVariant> m_clientNames, m_accountNames;
};

TMonth monthOf(const QDate &d) { return {d.toString(QStringLiteral("yyyy")), d.toString(QStringLiteral("MM"))}; }
QDate fifthOf(const TMonth &m) { return QDate(m.yy.toInt(), m.mm.toInt(), 5); }

} // namespace

QList<TMonth> twelveMonths(const QDate &today)
{
    QList<TMonth> out;
    for (int k = 12; k >= 0; --k)
        out << monthOf(today.addMonths(-k));
    return out;
}

QList<TMonth> periodMonths(const TMonth &start, const TMonth &end)
{
    const QDate p0 = fifthOf(start), pe = fifthOf(end);
    if (!p0.isValid() || !pe.isValid())
        throw std::invalid_argument("invalid month");
    const double months = std::abs(double(p0.daysTo(pe))) / 30.4375;
    const int n = int(std::nearbyint(months)) + 1; // the default rounding mode: halves to even
    QList<TMonth> out;
    for (int k = 0; k < n; ++k)
        out << monthOf(p0.addMonths(k));
    return out;
}

TMonth monthBefore(const TMonth &start) { return monthOf(QDate(start.yy.toInt(), start.mm.toInt(), 1).addMonths(-1)); }

QStringList mediaCompanies(const QString &clcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT DISTINCT mscd FROM keyword_gjmt2 WHERE clcd = :p_clcd AND TRIM(COALESCE(mscd, '')) <> '' "
                                          "ORDER BY mscd"),
                           {{":p_clcd", clcd}});
    QStringList out;
    while (Db::next(q)) {
        const QString m = q.value(0).toString();
        if (m.size() == 5)
            out << m;
    }
    return out;
}

LevelReport::TTable advertisers(const QString &nameFilter, bool filtered)
{
    QString sql = QStringLiteral("SELECT DISTINCT k.clcd AS CLCD, c.ad_clnm AS CLNM FROM keyword_gjmt2 k "
                                 "LEFT OUTER JOIN client c ON c.ad_clcd = k.clcd");
    TBinds b;
    if (filtered) {
        sql += QStringLiteral(" WHERE c.ad_clnm CONTAINING :p_ad_clnm");
        b.push_back({QStringLiteral(":p_ad_clnm"), nameFilter});
    }
    return LevelReport::run(sql, b, {});
}

LevelReport::TTable twelveMonthRows(const QString &clcd, const QDate &today)
{
    const QList<TMonth> t = twelveMonths(today);
    const TMonth t0 = t.front(), t12 = t.back();
    TBalance b(clcd);
    for (const QString &m : b.media()) {
        b.placeholder("2", t0.yy, t0.mm, m, "xxxx");
        b.placeholder("2", t12.yy, "13", m, "zzzz");
    }
    for (int k = 1; k <= 12; ++k)
        b.placeholder("1", t[k].yy, t[k].mm, " ", " ");
    b.placeholder("1", t0.yy, t0.mm, " ", "xxxx");
    const QString first = t0.yymm();
    auto upTo = [first](const TViewRow &r) {
        const QString m = TBalance::monthOf(r);
        return !m.isEmpty() && m <= first;
    };
    auto after = [first](const TViewRow &r) {
        const QString m = TBalance::monthOf(r);
        return !m.isEmpty() && m > first;
    };
    auto every = [](const TViewRow &) { return true; };
    const TKey own;
    b.sums("1", t0.yy, t0.mm, " ", "xxxx", " ", upTo, {});
    b.sums("1", own, own, " ", " ", " ", after, {"yy", "mm"});
    b.sums("1", t12.yy, "13", " ", "zzzz", " ", every, {});
    b.sums("2", t0.yy, t0.mm, own, " ", " ", [&](const TViewRow &r) { return upTo(r) && TBalance::hasMedia(r); }, {"mscd"});
    b.sums("2", own, own, own, own, own, [&](const TViewRow &r) { return after(r) && TBalance::hasMedia(r); }, {"yy", "mm", "mscd"});
    b.sums("2", t12.yy, "13", own, "zzzz", " ", TBalance::hasMedia, {"mscd"});
    return b.table(QStringLiteral("[합    계]"), false);
}

LevelReport::TTable periodRows(const QString &clcd, const TMonth &start, const TMonth &end)
{
    const QList<TMonth> months = periodMonths(start, end);
    const TMonth before = monthBefore(start);
    TBalance b(clcd);
    for (const QString &m : b.media()) {
        b.placeholder("2", before.yy, before.mm, m, "xxxx");
        b.placeholder("2", end.yy, "13", m, "zzzz");
    }
    for (const TMonth &m : months)
        b.placeholder("1", m.yy, m.mm, " ", " ");
    b.placeholder("1", before.yy, before.mm, " ", "xxxx");
    b.placeholder("1", end.yy, "13", " ", "zzzz");
    const QString last = before.yymm(), from = start.yymm(), to = end.yymm();
    auto upTo = [last](const TViewRow &r) {
        const QString m = TBalance::monthOf(r);
        return !m.isEmpty() && m <= last;
    };
    auto within = [from, to](const TViewRow &r) {
        const QString m = TBalance::monthOf(r);
        return !m.isEmpty() && m >= from && m <= to;
    };
    const TKey own;
    b.sums("1", before.yy, before.mm, " ", "xxxx", " ", upTo, {});
    b.sums("1", own, own, " ", " ", " ", within, {"yy", "mm"});
    b.sums("1", end.yy, "13", " ", "zzzz", " ", within, {});
    b.sums("2", before.yy, before.mm, own, " ", " ", [&](const TViewRow &r) { return upTo(r) && TBalance::hasMedia(r); }, {"mscd"});
    b.sums("2", own, own, own, own, own, [&](const TViewRow &r) { return within(r) && TBalance::hasMedia(r); }, {"yy", "mm", "mscd"});
    b.sums("2", end.yy, "13", own, "zzzz", " ", [&](const TViewRow &r) { return within(r) && TBalance::hasMedia(r); }, {"mscd"});
    return b.table(QStringLiteral("[기간합계]"), true);
}

const QList<std::pair<QString, QString>> &figures()
{
    static const QList<std::pair<QString, QString>> f{
        {"BLMT", "매출액"},   {"BLTT", "매출합계"}, {"WJMT", "매입액"},   {"WJTT", "매입합계"},
        {"SGCT", "세금계산서차액"}, {"SGTT", "세금계산서차액계"}, {"INMT", "수금액"}, {"MSUGM", "미수금"},
        {"CHMT", "충전금액"}, {"CHJT", "충전잔고"}, {"DNMT", "당사보관"}, {"HWMT", "환불금액"},
        {"SUMT", "대행수수료"}, {"DHMT", "재대행료"}, {"NASU", "내수"}};
    return f;
}

LevelReport::TLayout layout()
{
    LevelReport::TLayout l;
    l.levelAlias = QStringLiteral("GLCD");
    l.detailCode = QStringLiteral(" ");
    // Brought-forward and total rows share the one sum colour.
    l.colourCodes = QStringList{QStringLiteral("xxxx")};
    l.sameColour = QStringList{QStringLiteral("zzzz")};
    auto text = [](const char *alias, const char *name, int width) {
        LevelReport::TOutput o;
        o.alias = QString::fromLatin1(alias);
        o.name = QString::fromUtf8(name);
        o.width = width;
        return o;
    };
    l.columns = {text("YY", "년", 45), text("MM", "월", 35), text("MSNM", "매체사명", 130), text("GJNM", "계정명", 130)};
    for (const auto &[alias, caption] : figures()) {
        LevelReport::TOutput o;
        o.alias = alias;
        o.name = caption;
        o.width = 95;
        o.money = true;
        l.columns << o;
    }
    for (const char *h : {"SRT", "CLCD", "MSCD", "GLCD", "GJCD"})
        l.columns << text(h, h, 0);
    return l;
}

} // namespace KeywordBalance
