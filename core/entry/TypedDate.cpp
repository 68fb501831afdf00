#include "core/entry/TypedDate.h"

namespace TypedDate {

using TypedPeriod::digits;

bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('-'))
            return false;
    return true;
}

std::optional<QDate> read(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || isBlank(t))
        return std::nullopt;
    // A time written after the date belongs to no date box; the date is what counts.
    if (const qsizetype space = t.indexOf(QLatin1Char(' ')); space > 0)
        t.truncate(space);
    std::optional<int> y, m, d;
    const QStringList parts = t.split(QLatin1Char('-'));
    if (parts.size() == 3) {
        y = digits(parts[0], 4, 4);
        m = digits(parts[1], 1, 2);
        d = digits(parts[2], 1, 2);
    }
    if (!y || !m || !d || *y < 1)
        return std::nullopt;
    // QDate refuses the 31st of February, month 13, day 0 and the 29th of a common year.
    const QDate date(*y, *m, *d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString text(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<QString> normalized(const QString &box)
{
    if (isBlank(box))
        return QString();
    const std::optional<QDate> d = read(box);
    if (!d)
        return std::nullopt;
    return text(*d);
}

TypedPeriod::TMonth monthOf(const QDate &d) { return TypedPeriod::TMonth{d.year(), d.month()}; }

QString lockMonth(const QString &box)
{
    const std::optional<QDate> d = read(box);
    return d ? TypedPeriod::key(monthOf(*d)) : QString();
}

QString refusal(const QString &boxName)
{
    return boxName.isEmpty() ? QStringLiteral("날짜를 확인해 주세요.")
                             : QStringLiteral("[%1] 날짜를 확인해 주세요.").arg(boxName);
}

} // namespace TypedDate
