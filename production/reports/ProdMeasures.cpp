#include "production/reports/ProdMeasures.h"

#include "core/PublicFuncMoney.h"

namespace ProdMeasures {

QString firstDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-01"); }
QString lastDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-31"); }
bool wholeDate(const QString &date) { return date.size() == 10; }

QString basisColumn(const QString &basis)
{
    return basis == QStringLiteral("정산월") ? QStringLiteral("ga_jsdt") : QStringLiteral("ga_cgdt");
}

std::optional<double> rate(TRateRule rule, std::int64_t billed, std::int64_t outsourced)
{
    switch (rule) {
    case TRateRule::Internal:
        if (billed < 0)
            return -100.0;
        [[fallthrough]];
    case TRateRule::InternalSigned:
        if (billed == 0)
            return outsourced == 0 ? 0.0 : -100.0;
        return TMoney::quotient((billed - outsourced) * 100, billed, TRound::Trunc);
    case TRateRule::Outsourcing:
        if (billed == 0 || (billed > 0 && outsourced == 0))
            return 0.0;
        if (billed > 0 && outsourced > 0)
            return TMoney::quotient(outsourced * 100, billed, TRound::Trunc);
        return std::nullopt;
    case TRateRule::InternalOrZero:
        if (billed == 0 || billed == outsourced)
            return 0.0;
        return TMoney::quotient((billed - outsourced) * 100, billed, TRound::Trunc);
    }
    return std::nullopt;
}

double change(TChangeRule rule, std::optional<std::int64_t> current, std::optional<std::int64_t> previous)
{
    if (!current || !previous || *current == 0 || *previous == 0)
        return 0.0;
    std::int64_t c = *current, p = *previous;
    if (rule == TChangeRule::Absolute) {
        c = c < 0 ? -c : c;
        p = p < 0 ? -p : p;
    }
    // Whole won differences times 100 stay exact in a double; one division, one rounding.
    return double((c - p) * 100) / double(p);
}

std::int64_t floorThousands(std::int64_t won)
{
    const std::int64_t q = won / 1000;
    return (won % 1000 != 0 && won < 0) ? q - 1 : q;
}

QStringList typeLetters(const QString &text)
{
    QStringList letters;
    if (text == QLatin1String("T"))
        return letters;
    for (const QChar c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !letters.contains(QString(c)))
            letters << QString(c);
    return letters;
}

} // namespace ProdMeasures
