#pragma once
// What the bus module's list queries are put together from: a filter condition with
// its typed value bound, added only when a value was given, and the lists of transport
// companies and of a company's buses that the register, posting and status screens read.
// Conditions and columns are this module's fixed SQL, never typed text.

#include "core/Db.h"

#include <QString>

namespace BusSql {

// " AND " + condition, which names param, with param bound to value; nothing when value is
// empty (a filter left empty narrows nothing).
void andIf(QString &sql, TBinds &binds, const QString &value, const char *condition, const char *param);

// The transport companies over client c of the fixed condition clients: CODE, the name as
// nameAlias, CNT (the company's buses in bs302t b, only those that meet counted when given).
QString companiesSql(const char *nameAlias, const QString &counted, const QString &clients);

// The buses of one company (bs302t b, its name from client c) with the given columns,
// :p_bs_mscd still to be bound.
QString companyBusesSql(const QString &columns);

// The key of a bus as one text: company, route, serial and bus number.
inline constexpr const char *kBusKey = "b.bs_mscd || b.bs_nsno || b.bs_sbno || b.bs_bs01";

} // namespace BusSql
