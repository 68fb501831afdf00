#include "production/reports/ProdMeasures.h"

#include "core/PublicFuncMoney.h"

#include <cmath>

namespace ProdMeasures {

QString firstDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-01"); }
QString lastDay(const QString &year, const QString &month) { return year + QLatin1Char('-') + month + QStringLiteral("-31"); }
bool wholeDate(const QString &date) { return date.size() == 10; }

QString basisColumn(const QString &basis)
{
    return basis == QStringLiteral("정산월") ? QStringLiteral("ga_jsdt") : QStringLiteral("ga_cgdt");
}

QString typeLetter(const QString &typeText)
{
    const QString t = typeText.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1Char('T')) ? QString() : t.left(1);
}

QList<LevelReport::TCondition> jobConditions(const TJobFilter &f)
{
    QList<LevelReport::TCondition> c;
    const TBinds period = {{":p_st", f.from}, {":p_en", f.to}};
    if (f.unbilled) {
        if (!f.from.isEmpty())
            c << LevelReport::TCondition{QStringLiteral("SUBSTRING(ga_krno FROM 2 FOR 6) BETWEEN :p_st%1 AND :p_en%1"), period};
        c << LevelReport::TCondition{QStringLiteral("(ga_cgdt IS NULL OR ga_cgdt = '')"), {}};
    } else if (!f.from.isEmpty()) {
        c << LevelReport::TCondition{basisColumn(f.basis) + QStringLiteral(" BETWEEN :p_st%1 AND :p_en%1"), period};
    }
    if (!f.type.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_krno STARTING WITH :p_tp%1"), {{":p_tp", f.type}}};
    if (!f.jbcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_jbcd = :p_jb%1"), {{":p_jb", f.jbcd}}};
    const QString person = personColumn(f.role);
    if (!f.sabn.isEmpty() && !person.isEmpty())
        c << LevelReport::TCondition{person + QStringLiteral(" = :p_sb%1"), {{":p_sb", f.sabn}}};
    if (!f.clcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_clcd = :p_cl%1"), {{":p_cl", f.clcd}}};
    if (!f.brcd.isEmpty())
        c << LevelReport::TCondition{QStringLiteral("ga_brcd = :p_br%1"), {{":p_br", f.brcd}}};
    return c;
}

QString jobNoSql(const QString &c)
{
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                          "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3) AS VARCHAR(20))")
        .arg(c);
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

void fillRates(LevelReport::TTable &t, TRateRule rule, const QString &billed, const QString &outsourced, const QString &rateAlias)
{
    const int b = t.field(billed), w = t.field(outsourced), r = t.field(rateAlias);
    for (QVariantList &row : t.rows) {
        const std::optional<double> v =
            rate(rule, std::llround(row.at(b).toDouble()), std::llround(row.at(w).toDouble()));
        row[r] = v ? QVariant(*v) : QVariant();
    }
}

QString personColumn(const QString &role)
{
    if (role.startsWith(QLatin1Char('1')))
        return QStringLiteral("ga_aesb");
    if (role.startsWith(QLatin1Char('2')))
        return QStringLiteral("ga_crsb");
    if (role.startsWith(QLatin1Char('3')))
        return QStringLiteral("ga_pdsb");
    return {};
}

} // namespace ProdMeasures
