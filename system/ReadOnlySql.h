#pragma once
// A query run where the server itself refuses every write and every call: an attachment of its
// own through the Firebird client library, as the console's database account
// (system/ConsoleAccount.h), which holds SELECT on the company's tables and views but the
// login table and what reads it, and nothing else, so the engine refuses a sequence, a routine
// or the login table whatever the text; the transaction is read-only (the Qt driver starts
// only read-write ones). Our checks come first and give the message: only a statement the
// server prepares as one plain SELECT runs, and only when the plan the server gives for it
// reads no procedure and nothing of the login table; nor may it call GEN_ID, NEXT VALUE FOR,
// a stored function or package routine, or a view or computed column built on one, read as
// words of the text outside strings and comments before anything reaches the engine; nor
// make any blob value (blobRefusal: a blob column is only shown as it stands), which the
// engine keeps in the company file's own pages and which no cancel stops while one is being
// built. The text is bounded in length and nesting before the server sees it; the rows
// kept are bounded in count and bytes, a blob is read to a bound, and the time is bounded:
// the run can be cancelled, and when the engine does not answer the cancel within a second
// the attachment is given up on and the call returns, saying the stop was only asked for;
// no new run starts until the engine has ended it, and the program's way out does not wait
// for it (system/ProgramEnd.h). The statement runs on a thread
// of its own, on an attachment of its own to the company connection's database.

#include "core/Db.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <vector>

namespace ReadOnlySql {

struct TResult {
    QSqlRecord fields;                   // one field per result column, named by its alias
    std::vector<QList<QVariant>> rows;
    bool cut = false;                    // more rows were there than the bounds kept
};

// The mark a text cut at its bound ends with.
const QString &cutMark();

// The longest text (UTF-8 bytes) and the deepest nesting handed to the server. The engine
// prepares a statement by recursion over its parse tree: a chain of 30,000 operators ends
// the process (embedded) or a server thread of the default 8 MB stack, and its parser's
// memory grows with the square of nested parentheses (5,000 take 950 MB). These bounds keep
// well inside what it was seen to prepare (20,000 operators, 500 parentheses in 26 MB).
constexpr int kMaxTextBytes = 64 * 1024;
constexpr int kMaxParentheses = 256;
constexpr int kMaxNesting = 4000;

// The bounds of one run.
struct TLimits {
    int maxRows = -1;  // rows kept (negative: all); one more is read to tell a cut result
    int timeoutMs = 0; // the statement is cancelled after this long (0: never)
    // The memory the rows kept take, about (negative: no bound); the row that would pass it
    // is not kept and the result is cut.
    qint64 maxBytes = -1;
    // The bytes read of one blob; the rest is left unread and the text ends with cutMark().
    int maxBlobBytes = 1024 * 1024;
    // How long the engine has to answer a cancel before the attachment is given up on: short,
    // so that a statement is stopped at its bound, not seconds after it.
    int graceMs = 800;
    // Tests switch our checks of the words and the plan off to see the engine refuse alone.
    bool ourChecks = true;
};

// Set from any thread (a button, a timer) to cancel a running statement.
struct TCancel {
    std::atomic<bool> requested{false};
};

// The statement ran longer than its bound / the user cancelled it. engineRunning: the engine
// had not ended it within the grace, the stop is only asked for and the console is busy until
// the engine ends it (runsLeft()).
class TStopped : public TDbError
{
public:
    TStopped(const QString &text, bool running) : TDbError(text), engineRunning(running) {}
    bool engineRunning;
};
class TTimedOut : public TStopped
{
public:
    using TStopped::TStopped;
};
class TCancelled : public TStopped
{
public:
    using TStopped::TStopped;
};

// The statement the server did not prepare as a query.
const QString &msgNotAQuery();
// The statement moves a sequence (GEN_ID, NEXT VALUE FOR).
const QString &msgSequence();
// The statement calls a stored function or package routine, or reads a view built on one.
const QString &msgFunction();
// The text is longer than kMaxTextBytes.
const QString &msgTooLong();
// The text nests deeper than kMaxParentheses or kMaxNesting.
const QString &msgTooDeep();
// The shown result was cut at n rows.
QString msgCut(int n);
// The statement was stopped after its time bound / by the user; with engineRunning, the stop
// was asked for and the engine has not ended the statement yet.
QString msgTimedOut(int seconds, bool engineRunning = false);
QString msgCancelled(bool engineRunning = false);
// A statement given up on still runs in the engine: no new one starts until it ends.
const QString &msgBusy();
// The statement reads the login table, or something built on it.
const QString &msgLoginTable();
// The statement reads a procedure.
const QString &msgProcedure();
// The statement builds blobs.
const QString &msgBlob();
// No console account is set up for the server.
const QString &msgNoAccount();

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

// What a statement may not name because the server runs code for it that no plan shows: the
// stored functions (legacy external ones too), the packages, and the views, tables and
// procedures whose definitions call one of them or a sequence, directly or through others;
// and the procedures, which the account may not execute. Upper case.
struct TCallables {
    QSet<QString> functions, packages, relations, procedures;
    QSet<QString> blobColumns; // names of the blob columns of every relation
};
TCallables callables();

// The words of a text as the server reads them: strings and comments dropped, unquoted
// names in upper case, quoted names as written. closed is false when a string, quoted name
// or comment never ends.
struct TToken {
    enum Kind { Word, Quoted, Number, Symbol } kind;
    QString text;
};
std::vector<TToken> tokens(const QString &sql, bool *closed = nullptr);

// The deepest parentheses and the deepest nesting of parentheses and operators (each
// operator of a group and each opening parenthesis counting one) of the text.
struct TShape {
    int parentheses = 0;
    int nesting = 0;
};
TShape shape(const std::vector<TToken> &tokens);

// Why the text may not be handed to the server at all, or empty: too long, too deep, or a
// string or comment that never ends.
QString textRefusal(const QString &sql);

// Why the words of a prepared statement call what the server cannot vouch for, or empty.
QString callRefusal(const QString &sql, const TCallables &callables);

// Why the words of a statement name the login table or what reads it (readers.names; a quoted
// name as written), or empty.
QString readerRefusal(const QString &sql, const TLoginTableReaders &readers);

// Why the words of a statement may build a blob, or empty. The rule lists what it lets
// through: every CAST names a built-in type that is not a blob (no domain at all, neither the
// engine's RDB$ ones nor the company's), LIST is not called, and a value read from a blob
// column (or from a name that may carry one: an alias of it, a column list of a derived table
// or WITH) is shown as it stands, as a whole item of a select list or tested for null, and
// taken by no function or operator.
QString blobRefusal(const QString &sql, const TCallables &callables);

// Why a prepared statement may not run as an ordinary user's query, or empty: it must be one
// plain SELECT whose first word is SELECT or WITH, with a plan the server tells, no procedure
// in it, and nothing of the login table among its tables and result relations.
QString refusal(const QString &sql, const TPrepared &prepared, const TLoginTableReaders &readers);

// The first word of the text after blanks and comments, upper case.
QString firstWord(const QString &sql);

// Runs sql as a query on a thread of its own and returns its rows within limits. While it
// runs, the calling thread calls pump (when given) every few milliseconds, so a window can
// stay responsive and set cancel. Throws TRefused when textRefusal(), refusal(),
// callRefusal() or blobRefusal() refuses the statement, or the server describes a result
// column as a blob the statement makes; TTimedOut or TCancelled when it was stopped (also when
// the engine did not answer within limits.graceMs and the run was given up on, engineRunning
// set), or TRefused with msgBusy() while such a run has not ended; TDbError with
// the server's text on any other error, the engine's refusal of a privilege among it.
TResult query(const QString &sql, const TLimits &limits = {}, TCancel *cancel = nullptr,
              const std::function<void()> &pump = {});
// The runs whose engine call has not ended yet (running, or given up on).
int runsLeft();
// Stops every run as the user's cancel does (the program is closing); each query() returns
// within its grace.
void stopAll();

} // namespace ReadOnlySql
