#pragma once
// A query run where the server itself refuses every write: an attachment of its own through
// the Firebird client library, with a read-only transaction (the Qt driver starts only
// read-write ones). Only a statement the server prepares as one plain SELECT runs, and only
// when the plan the server gives for it reads no procedure and nothing of the login table
// (views, computed columns and procedures built on it included); whatever the text says, an
// update, a MERGE, a writing block or procedure fails inside the read-only transaction and
// changes nothing. The attachment uses the company connection's database,
// account and character set, and is closed before the call returns.

#include "core/Db.h"

#include <QList>
#include <QSet>
#include <QStringList>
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
// The statement reads the login table, or something built on it.
const QString &msgLoginTable();

// A statement refused before it ran (message is the whole reason, no server text).
class TRefused : public TDbError
{
public:
    using TDbError::TDbError;
};

// What the server says of a prepared statement: its kind, the tables and procedures of its
// plan (views resolved to their tables) and the relations named by its result columns.
struct TPrepared {
    bool plainSelect = false;   // a SELECT statement (not a block, not FOR UPDATE)
    bool planKnown = false;     // the server gave a plan
    QStringList tables, procedures, columnRelations;
};

// The objects that read the login table BIMIL, directly or through others (views, procedures,
// functions, computed columns, triggers), BIMIL included, from the dependencies the server
// keeps; and whether any of them is a function or package, which no plan shows.
struct TLoginTableReaders {
    QSet<QString> names;
    bool hiddenFromPlans = false;
};
TLoginTableReaders loginTableReaders();

// Why a prepared statement may not run as an ordinary user's query, or empty: it must be one
// plain SELECT whose first word is SELECT or WITH, with a plan the server tells, no procedure
// in it, and nothing of the login table among its tables and result relations.
QString refusal(const QString &sql, const TPrepared &prepared, const TLoginTableReaders &readers);

// The first word of the text after blanks and comments, upper case.
QString firstWord(const QString &sql);

// Runs sql as a query and returns every row (at most maxRows when it is not negative).
// Throws TRefused when refusal() refuses the prepared statement, TDbError with the server's
// text on any other error.
TResult query(const QString &sql, int maxRows = -1);

} // namespace ReadOnlySql
