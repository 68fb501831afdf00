#pragma once
// The read of a large result straight from the Firebird client library: a report's detail
// rows, a grid's load of many rows, an export. Qt's driver turns every cell of every row into
// a QVariant (and copies it once more when it is read); this read keeps the engine's row
// buffer and converts only the columns the caller takes, into the caller's own cells: a
// number, an amount, a text.
//
// The rules are those of Db::exec: the statement's values are bound parameters (":p_name"),
// each taken as Qt's driver takes it (converted to the parameter's type; a null text, date or
// byte array is Null), a lost connection is opened again before the statement runs, a failure
// throws TDbError with the engine's text (a lost connection with the system's notice, marked
// for reconnecting). The rows come from the program's own attachment (embedded or server
// alike) in a read-only snapshot transaction, as a statement through Qt's driver reads them:
// all of one moment, however long the read takes while others commit. A read of its own has
// a snapshot of its own, ended when the read is; the reads made while a TSnapshot is open
// share one, so a report made of several statements reads them all at one moment. Inside a
// write the rows are read through Qt's driver instead, in the write's transaction, so the
// read sees what the write has done so far.
//
// Values are as Qt's driver gives them: value() is the QVariant it would give, text() and
// number() what toString() and toDouble() of that QVariant give, without making it.

#include "core/Db.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace FbFetch {

// While one is open, every read begun (on this thread) shares one snapshot, taken by the
// first of them and kept until the last of them ends. Scopes nest: an inner one joins the
// outer one's snapshot. Inside a write it changes nothing (the reads are the write's).
class TSnapshot
{
public:
    TSnapshot();
    ~TSnapshot();
    TSnapshot(const TSnapshot &) = delete;
    TSnapshot &operator=(const TSnapshot &) = delete;

private:
    void *m_scope = nullptr; // this scope's, where it is the outermost one
};

class TRows
{
public:
    // Prepares, binds and executes; throws TDbError on failure.
    explicit TRows(const QString &sql, const TBinds &binds = {});
    ~TRows();
    TRows(const TRows &) = delete;
    TRows &operator=(const TRows &) = delete;

    int columns() const;
    // The column's alias as the engine names it (upper case where it was not quoted).
    QString name(int column) const;
    // The column of that alias (case-insensitive); -1 when there is none.
    int indexOf(const QString &alias) const;
    // The type of the values Qt's driver gives for the column.
    QMetaType type(int column) const;

    // The next row; false after the last. Throws TDbError when the engine fails on a row.
    bool next();
    bool isNull(int column) const;
    QString text(int column) const;
    double number(int column) const;
    QVariant value(int column) const;
    // The bytes of a text column's value as the engine gives them (text() decodes them), for
    // a caller that keeps one text per distinct value; false where there are none to give
    // (Null, not a text column, or rows read through Qt's driver).
    bool bytes(int column, const char **data, int *size) const;

    // Whether the rows come straight from the client library (false: through Qt's driver).
    bool direct() const;
    // Whether rows read now would: a statement only the client library runs (a block of the
    // engine's own language handing over several rows at once) has another form for Qt's.
    static bool directNow();

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};

// The statement text with its named parameters (":p_name") as the engine's positional ones,
// and the names in the order they stand; what sits in quotes or comments is left alone.
QString positional(const QString &sql, QStringList *names);

// The engine's words for a failed call's status vector (an ISC_STATUS array), one line.
QString engineText(const intptr_t *status);

} // namespace FbFetch
