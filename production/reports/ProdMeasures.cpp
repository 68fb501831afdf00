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
    }
    return std::nullopt;
}

QString orderMonthBetween(const QString &krno)
{
    return QStringLiteral("SUBSTRING(%1 FROM 2 FOR 6) BETWEEN :p_from AND :p_to").arg(krno);
}

} // namespace ProdMeasures
