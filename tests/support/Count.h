#pragma once
// The one number a query returns (a row count mostly), for the module fixtures to share:
// their tests meet in one unit under a unity build.

#include "core/Db.h"

#include <QString>

namespace TestSupport {

inline int count(const QString &sql, const TBinds &binds = {}) { return Db::scalar(sql, binds).toInt(); }

} // namespace TestSupport
