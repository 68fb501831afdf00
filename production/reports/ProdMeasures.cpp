#include "production/reports/ProdMeasures.h"

#include "core/PublicFuncMoney.h"

namespace ProdMeasures {

QString firstDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-01"); }
QString lastDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-31"); }
bool wholeDate(const QString &date) { return date.size() == 10; }

QString basisColumn(const QString &basis) { return ProdMeasures::basis(basis).column; }

TBasis basis(const QString &typed, const QList<TBasis> &own)
{
    const QString text = typed.trimmed();
    for (const TBasis &b : own)
        if (b.text == text)
            return b;
    if (text == QStringLiteral("정산월"))
        return {text, QStringLiteral("ga_jsdt")};
    return {QStringLiteral("청구월"), QStringLiteral("ga_cgdt")};
}

std::pair<QString, QString> bounds(const TBasis &basis, const QString &fromYear, const QString &fromMonth,
                                   const QString &toYear, const QString &toMonth)
{
    if (basis.months)
        return {fromYear + fromMonth, toYear + toMonth};
    return {firstDay(fromYear, fromMonth), lastDay(toYear, toMonth)};
}

LevelReport::TCondition typeCondition(const QString &jobColumn, const QStringList &types)
{
    LevelReport::TCondition c;
    if (types.isEmpty())
        return c;
    QStringList marks;
    for (int i = 0; i < types.size(); ++i) {
        const QString mark = QStringLiteral(":p_tpcd%1_").arg(i);
        // Typed as text of its own, so that a value longer than one letter finds nothing.
        marks << QStringLiteral("CAST(") + mark + QStringLiteral("%1 AS VARCHAR(20))");
        c.binds.push_back({mark, types.at(i)});
    }
    c.sql = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) IN (%2)").arg(jobColumn, marks.join(QStringLiteral(", ")));
    return c;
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

} // namespace ProdMeasures
