#pragma once
// A query run where the server itself refuses every write: an attachment of its own through
// the Firebird client library, with a read-only transaction (the Qt driver starts only
// read-write ones). Only a statement the server prepares as a query runs; whatever the text
// says, an update, a MERGE, a writing block or procedure fails inside the read-only
// transaction and changes nothing. The attachment uses the company connection's database,
// account and character set, and is closed before the call returns.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <vector>

namespace ReadOnlySql {

struct TResult {
    QSqlRecord fields;                   // one field per result column, named by its alias
    std::vector<QList<QVariant>> rows;
};

// The statement the server did not prepare as a query.
const QString &msgNotAQuery();

// Runs sql as a query and returns every row (at most maxRows when it is not negative).
// Throws TDbError with the server's text on any error.
TResult query(const QString &sql, int maxRows = -1);

} // namespace ReadOnlySql
