#pragma once
// The one company-database connection and the only way to write to it.
// Reads run outside an explicit transaction (each statement commits itself); every write
// runs inside one TWriteTx, which commits at the end or rolls back on any error. SQL text is
// fixed pieces; every value is a bound parameter named :p_<column>.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class TDbError : public std::runtime_error
{
public:
    explicit TDbError(const QString &text, const QString &engineCode = QString(), bool lost = false)
        : std::runtime_error(text.toStdString()), message(text), code(engineCode), connectionLost(lost)
    {
    }
    QString message;
    QString code;                // the engine's SQL code ("-803"), empty for our own refusals
    bool connectionLost = false; // the connection is gone; the next statement reconnects first
    // Another user's save took the same key first (primary or unique key).
    bool uniqueViolation() const;
    // Another user's transaction changed or locked the same row first (update conflict).
    bool updateConflict() const;
};

// A record the write must change is not there: an update, delete or stamp of one record
// touched no row, because another user deleted or changed it since it was loaded, or it
// never was. Thrown by TWriteTx::execExpect, and by a write whose re-read inside the
// transaction finds the record no longer as the user decided on; never rerun by runWrite.
// With the screen's own message (ownMessage) runWrite shows that text as a warning;
// without one it shows "처리실패." with the reason.
class TRowMissing : public TDbError
{
public:
    explicit TRowMissing(const QString &text, bool own) : TDbError(text), ownMessage(own) {}
    bool ownMessage;
};

// A message box or dialog was asked for while a write was open (see WriteGuard in
// core/Resource.h): the write fails and is rolled back, the message is shown after it.
class TDialogInWrite : public TDbError
{
public:
    explicit TDialogInWrite(const QString &asked)
        : TDbError(QStringLiteral("처리 중에 확인창이 열려 처리를 취소했습니다.")), askedText(asked)
    {
    }
    QString askedText;
};

// Bound values: {{":p_ad_clcd", code}, ...}
using TBinds = std::vector<std::pair<QString, QVariant>>;

namespace Db {
inline const char *connectionName() { return "DBCorvane"; }
QSqlDatabase conn();
bool isOpen();

// Prepared, bound and executed; throws TDbError on failure.
QSqlQuery exec(const QString &sql, const TBinds &binds = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QString &sql, const TBinds &binds = {});
// Any row at all.
bool exists(const QString &sql, const TBinds &binds = {});
// A table (or view) of that name is in the catalogue; modules are present by their main table.
bool tableExists(const QString &name);
// The next row of a result read through Qt's driver. QSqlQuery::next() answers false both at
// the end and when the engine fails while fetching (an overflow met in a row, a dropped
// connection); this tells them apart and throws TDbError for the failure, so a read never
// ends silently with the rows before the failing one as the whole result. Every loop over a
// query's rows reads through here.
bool next(QSqlQuery &q);
inline bool next(QSqlQuery &&q) { return next(q); }
// The first row of a result, with the same guard. A forward-only result that has moved
// past its start cannot seek back: that throws TDbError (msgCannotRewind()), never "no rows".
bool first(QSqlQuery &q);
const QString &msgCannotRewind();
QString errorText(const QSqlQuery &q);
// The error of a failed statement or transaction call. A lost connection carries the
// Korean notice before the engine's text and marks the connection for reconnecting.
TDbError failure(const QSqlError &e);
const QString &msgConnectionLost();
// The reason shown after "처리실패." when a record to change is gone and the screen has no
// message of its own.
const QString &msgRowMissing();
// A screen's usual message for a record gone since it was loaded, for TWriteTx::execExpect.
const QString &msgNoRowToUpdate();
const QString &msgNoRowToDelete();
// True while a lost connection waits for its reconnection by the next statement.
bool connectionLost();
// A lost connection opened again (what every statement does first); throws TDbError when
// it cannot be.
void reconnectIfLost();
void clearConnectionLost();
} // namespace Db

// While it lives, the statements of this thread (Db::exec, runWrite and whatever reads or
// writes through them) go to another database file than the company connection's: a file
// just restored is brought in step by the same routines as the company database before it
// takes its place. Opened embedded, as the given account; closed again at the end.
class TDbElsewhere
{
public:
    TDbElsewhere(const QString &file, const QString &user, const QString &password);
    ~TDbElsewhere();
    TDbElsewhere(const TDbElsewhere &) = delete;
    TDbElsewhere &operator=(const TDbElsewhere &) = delete;
    bool isOpen() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    QString m_name, m_previous, m_error;
};

// The change stamp of tables: the values of their sequences LK_<table>, which the tables'
// triggers move on every write (see master/triggers.sql). Equal stamps mean no write was
// committed in between. read() is empty when the database keeps no stamp for one of the
// tables (a database made before the stamps), so callers fall back to reading the tables.
// The statement is prepared once; keep the object only while the connection stays open.
class TChangeStamp
{
public:
    explicit TChangeStamp(const QStringList &tables);
    const QStringList &tables() const { return m_tables; }
    QString read();

private:
    QStringList m_tables;
    QSqlQuery m_query;
    bool m_prepared = false;
    bool m_missing = false;
};

class TWriteTx
{
public:
    TWriteTx();
    ~TWriteTx();
    TWriteTx(const TWriteTx &) = delete;
    TWriteTx &operator=(const TWriteTx &) = delete;

    // Runs inside this transaction; throws TDbError on failure.
    QSqlQuery exec(const QString &sql, const TBinds &binds = {});
    QVariant scalar(const QString &sql, const TBinds &binds = {});
    int execCount(const QString &sql, const TBinds &binds = {}); // rows affected
    // An update, delete or stamp of one record, which must touch a row: when the statement
    // touches fewer than `expected` rows it throws TRowMissing, so the whole write fails and
    // is rolled back. `missing` is the screen's message for a missing record ("수정할
    // 데이터가 없습니다."), shown as it stands; empty: "처리실패." with msgRowMissing().
    // Returns the rows touched. Every single-record UPDATE or DELETE whose count the code
    // does not read itself goes through here.
    int execExpect(const QString &sql, const TBinds &binds, const QString &missing = QString(), int expected = 1);
    // The same for a statement prepared once and bound by the caller (a run over many rows).
    int execExpect(QSqlQuery &prepared, const QString &missing = QString(), int expected = 1);
    void commit();

private:
    void close();
    bool m_done = false;
    bool m_open = false;
};

// Runs body in one write transaction. On any error (TDbError or a refusal thrown by the
// body) everything is rolled back and "처리실패." is shown with the error text.
// A key taken by another user's save meanwhile ("highest + 1" read by both) reruns the
// whole body after a short random pause, so it reads the new highest; so does a row another
// user's write changed or locked first (a budget two saves book against), so the rerun
// reads it as that write left it. Only when that keeps failing is the failure shown. Returns true when committed. A caller that shows a message
// of its own passes showFailure false and reads the error text from *error.
bool runWrite(const std::function<void(TWriteTx &)> &body, bool showFailure = true, QString *error = nullptr);
// runWrite showing nothing, for a runner that tells a refusal of its own (of type R, thrown
// by the body) from a failure: the refusal of the last run is kept in *refusal, so a rerun
// that got past it leaves none.
template <class R>
bool runWriteKeeping(const std::function<void(TWriteTx &)> &body, std::optional<R> *refusal, QString *error)
{
    return runWrite(
        [&](TWriteTx &tx) {
            refusal->reset();
            try {
                body(tx);
            } catch (const R &r) {
                *refusal = r;
                throw;
            }
        },
        false, error);
}
// runWriteKeeping where a record gone meanwhile with the screen's own message (TRowMissing
// from execExpect) is the screen's refusal R(that message) too, so it is shown as it stands.
template <class R>
bool runWriteRefusing(const std::function<void(TWriteTx &)> &body, std::optional<R> *refusal, QString *error)
{
    return runWriteKeeping<R>(
        [&](TWriteTx &tx) {
            try {
                body(tx);
            } catch (const TRowMissing &m) {
                if (m.ownMessage)
                    throw R(m.message);
                throw;
            }
        },
        refusal, error);
}
// The failure message of a write, shown once through the shared message box.
void showWriteFailure(const QString &errorText);
namespace Db {
// The failure of a read in a slot, shown as a write's is: "처리실패." with the engine's or
// the connection's text; the screen shows nothing of the read and the program goes on.
void showReadFailure(const TDbError &e);
} // namespace Db
