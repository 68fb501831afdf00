#pragma once
// Row factory for the tests of the shared functions: one insert with bound values.

#include "core/Db.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace FuncTestRows {

using Row = std::vector<std::pair<const char *, QString>>;

inline void put(const char *table, const Row &row)
{
    QStringList cols, marks;
    TBinds binds;
    for (const auto &[col, value] : row) {
        cols << QLatin1String(col);
        marks << QStringLiteral(":p_") + QLatin1String(col);
        binds.push_back({QStringLiteral(":p_") + QLatin1String(col), value});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), cols.join(", "), marks.join(", ")), binds);
}

} // namespace FuncTestRows
