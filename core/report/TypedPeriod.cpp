/*
 * Turns typed year and month texts into checked values and formats those values as keys and date
 * strings. The single-field, key and period readers all go through the two-text read, which relies
 * on digits, so one set of rules decides what is accepted. Unusable input comes back as an empty
 * optional, or as an empty string from keyOf.
 */
#include "core/report/TypedPeriod.h"

namespace TypedPeriod {

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Length limits are inclusive. Nine digits always fit an int, so maxSize should not go above 9.
std::optional<int> digits(QStringView t, int minSize, int maxSize)
{
    if (t.size() < minSize || t.size() > maxSize)
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        // Only ASCII digits pass, since the subtraction below is right for no others; signs and
        // inner blanks are refused too.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

std::optional<TMonth> read(const QString &year, const QString &month)
{
    // Blanks around a box's text do not count; blanks inside it do.
    const std::optional<int> y = digits(year.trimmed(), 4, 4);
    // Both "7" and "07" give 7; "0", "13" and an empty text are refused.
    const std::optional<int> m = digits(month.trimmed(), 1, 2);
    if (!y || !m || *y < 1 || *m < 1 || *m > 12)
        return std::nullopt;
    return TMonth{*y, *m};
}

std::optional<int> readYear(const QString &year)
{
    // The fixed month always passes, so the result depends on the year alone; readMonth does the
    // same with a fixed year.
    const std::optional<TMonth> m = read(year, QStringLiteral("1"));
    return m ? std::optional<int>(m->year) : std::nullopt;
}

std::optional<int> readMonth(const QString &month)
{
    const std::optional<TMonth> m = read(QStringLiteral("2000"), month);
    return m ? std::optional<int>(m->month) : std::nullopt;
}

// "202407" splits into "2024" and "07", giving year 2024 and month 7.
std::optional<TMonth> readKey(const QString &yyyymm)
{
    if (yyyymm.size() != 6)
        return std::nullopt;
    return read(yyyymm.left(4), yyyymm.mid(4));
}

QString key(const TMonth &m) { return QString::number(m.year) + twoDigits(m.month); }
QString firstDay(const TMonth &m) { return QStringLiteral("%1-%2-01").arg(m.year).arg(twoDigits(m.month)); }
QString lastDay(const TMonth &m) { return QStringLiteral("%1-%2-31").arg(m.year).arg(twoDigits(m.month)); }
QString dotted(const TMonth &m) { return QStringLiteral("%1.%2").arg(m.year).arg(twoDigits(m.month)); }
QString dashed(const TMonth &m) { return QStringLiteral("%1-%2").arg(m.year).arg(twoDigits(m.month)); }

QString keyOf(const QString &year, const QString &month)
{
    const std::optional<TMonth> m = read(year, month);
    return m ? key(*m) : QString();
}

// Both ends must be readable; their order is not checked, so a start later than the end is
// returned as typed.
std::optional<TPeriod> read(const QString &fromYear, const QString &fromMonth, const QString &toYear,
                            const QString &toMonth)
{
    const std::optional<TMonth> from = read(fromYear, fromMonth);
    const std::optional<TMonth> to = read(toYear, toMonth);
    if (!from || !to)
        return std::nullopt;
    return TPeriod{*from, *to};
}

QString refusal() { return QStringLiteral("조회년월을 확인해 주세요."); }

} // namespace TypedPeriod
