/*
 * Assembles SQL text for the bus lists from fixed pieces, while the values travel beside it in the
 * bind list.
 */
#include "bus/BusSql.h"

namespace BusSql {

void andIf(QString &sql, TBinds &binds, const QString &value, const char *condition, const char *param)
{
    if (value.isEmpty())
        return;
    // Text and bind grow together, so a skipped filter leaves no parameter without a value.
    sql += QStringLiteral(" AND ") + QString::fromLatin1(condition);
    binds.push_back({QString::fromLatin1(param), value});
}

QString companiesSql(const char *nameAlias, const QString &counted, const QString &clients)
{
    // The count is a correlated subquery, so a company without buses still gives a row, with CNT
    // 0.
    return QStringLiteral("SELECT c.ad_clcd AS CODE, c.ad_clnm AS ") + QString::fromLatin1(nameAlias) +
           QStringLiteral(", (SELECT COUNT(*) FROM bs302t b WHERE b.bs_mscd = c.ad_clcd") +
           (counted.isEmpty() ? QString() : QStringLiteral(" AND ") + counted) + QStringLiteral(") AS CNT FROM client c WHERE ") +
           clients;
}

QString companyBusesSql(const QString &columns)
{
    return QStringLiteral("SELECT ") + columns +
           QStringLiteral(" FROM bs302t b LEFT OUTER JOIN client c ON c.ad_clcd = b.bs_mscd WHERE b.bs_mscd = :p_bs_mscd");
}

} // namespace BusSql
