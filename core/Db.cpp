#include "core/Db.h"
#include "core/DataModule.h"
#include "core/Resource.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>
#include <atomic>

bool TDbError::uniqueViolation() const
{
    return code == QLatin1String("-803") || message.contains(QLatin1String("PRIMARY or UNIQUE KEY"));
}

bool TDbError::updateConflict() const
{
    return code == QLatin1String("-913") || message.contains(QLatin1String("update conflicts with concurrent update"));
}

namespace {
bool g_lost = false;

// The engine reports a connection that is gone (server stopped, attachment shut down,
// network dropped) with SQL code -902; the texts cover a client that gives no code.
bool isConnectionLoss(const QSqlError &e)
{
    if (e.nativeErrorCode() == QLatin1String("-902"))
        return true;
    const QString t = e.databaseText() + QLatin1Char(' ') + e.driverText();
    for (const char *f : {"connection shutdown", "connection lost", "Error reading data from the connection",
                          "Error writing data to the connection", "Unable to complete network request"})
        if (t.contains(QLatin1String(f), Qt::CaseInsensitive))
            return true;
    return false;
}

// A lost connection is opened again before the next statement runs.
void reconnectIfLost()
{
    if (!g_lost)
        return;
    QString err;
    if (!TDataMD::Reconnect(&err))
        throw TDbError(Db::msgConnectionLost() + QStringLiteral("\r\n") + err, QStringLiteral("-902"), true);
    g_lost = false;
}
} // namespace

namespace Db {

const QString &msgConnectionLost()
{
    static const QString m = QStringLiteral("데이터베이스 연결이 끊어졌습니다. 다음 작업에서 다시 연결합니다.");
    return m;
}

const QString &msgRowMissing()
{
    static const QString m = QStringLiteral("처리할 자료가 없습니다. 다른 사용자가 변경하거나 삭제했습니다. 다시 조회해 주세요.");
    return m;
}

const QString &msgNoRowToUpdate()
{
    static const QString m = QStringLiteral("수정 할 데이터가 없습니다. 다시 조회 후 처리 하세요");
    return m;
}

const QString &msgNoRowToDelete()
{
    static const QString m = QStringLiteral("삭제 할 데이터가 없습니다. 다시 조회 후 처리 하세요");
    return m;
}

bool connectionLost() { return g_lost; }
void reconnectIfLost() { ::reconnectIfLost(); }
void clearConnectionLost() { g_lost = false; }

TDbError failure(const QSqlError &e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    t = t.trimmed();
    if (isConnectionLoss(e)) {
        g_lost = true;
        return TDbError(msgConnectionLost() + QStringLiteral("\r\n") + t, e.nativeErrorCode(), true);
    }
    return TDbError(t, e.nativeErrorCode());
}

namespace {
// The connection TDbElsewhere points this thread's statements at, empty for the company's.
thread_local QString t_elsewhere;
} // namespace

QSqlDatabase conn()
{
    return QSqlDatabase::database(t_elsewhere.isEmpty() ? QLatin1String(connectionName()) : t_elsewhere, false);
}

bool isOpen() { return QSqlDatabase::contains(QLatin1String(connectionName())) && conn().isOpen(); }

QString errorText(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    return t.trimmed();
}

static void bindAll(QSqlQuery &q, const TBinds &binds)
{
    for (const auto &[name, value] : binds)
        q.bindValue(name, value);
}

QSqlQuery exec(const QString &sql, const TBinds &binds)
{
    reconnectIfLost();
    QSqlQuery q(conn());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw failure(q.lastError());
    bindAll(q, binds);
    if (!q.exec())
        throw failure(q.lastError());
    return q;
}

// After a commit, the stamps of the tables this session wrote move once more: a reader
// that loaded a table while the transaction was still open has seen the stamp moved by the
// trigger but not the rows, and reloads at this second move.
static void moveWrittenStamps()
{
    QSqlQuery q(conn());
    q.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE n VARCHAR(63); DECLARE i BIGINT; BEGIN "
        "IF (RDB$GET_CONTEXT('USER_SESSION', 'LK_DIRTY') IS NOT NULL) THEN BEGIN "
        "i = RDB$SET_CONTEXT('USER_SESSION', 'LK_DIRTY', NULL); "
        "FOR SELECT TRIM(rdb$generator_name) FROM rdb$generators WHERE rdb$generator_name STARTING WITH 'LK_' INTO :n DO "
        "IF (RDB$GET_CONTEXT('USER_SESSION', n) IS NOT NULL) THEN BEGIN "
        "EXECUTE STATEMENT 'SELECT GEN_ID(' || n || ', 1) FROM RDB$DATABASE' INTO :i; "
        "i = RDB$SET_CONTEXT('USER_SESSION', n, NULL); "
        "END END END"));
}

// A row the engine fails to fetch (a conversion error found while reading) is a failure,
// not "no row".
static bool stepped(QSqlQuery &q, bool got)
{
    if (!got && q.lastError().isValid())
        throw failure(q.lastError());
    return got;
}

bool next(QSqlQuery &q) { return stepped(q, q.next()); }

bool first(QSqlQuery &q)
{
    // A forward-only result that has moved past its start cannot go back; Qt then answers
    // false with no error, which would read as "no rows". A result read once is a failure to
    // read again, so an output that re-reads one is never silently empty.
    if (q.isActive() && q.isSelect() && q.isForwardOnly() && q.at() != QSql::BeforeFirstRow)
        throw TDbError(msgCannotRewind());
    return stepped(q, q.first());
}

const QString &msgCannotRewind()
{
    static const QString text = QStringLiteral("조회 결과를 처음부터 다시 읽을 수 없습니다.");
    return text;
}

QVariant scalar(const QString &sql, const TBinds &binds)
{
    QSqlQuery q = exec(sql, binds);
    return next(q) ? q.value(0) : QVariant();
}

bool exists(const QString &sql, const TBinds &binds)
{
    QSqlQuery q = exec(sql, binds);
    return next(q);
}

bool tableExists(const QString &name)
{
    return exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :p_name"),
                  {{":p_name", name.toUpper()}});
}

} // namespace Db

TWriteTx::TWriteTx()
{
    // The one connection holds one write at a time; the driver refuses a second with no text.
    if (WriteGuard::open())
        throw TDbError(QStringLiteral("다른 처리가 진행 중입니다. 끝난 뒤에 다시 해 주세요."));
    reconnectIfLost();
    QSqlDatabase db = Db::conn();
    if (!db.isOpen())
        throw TDbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    if (!db.transaction())
        throw Db::failure(db.lastError());
    WriteGuard::enter();
    m_open = true;
}

TWriteTx::~TWriteTx()
{
    if (!m_done)
        Db::conn().rollback();
    close();
}

// The write is over (committed or rolled back): messages held back by the guard show now.
void TWriteTx::close()
{
    if (!m_open)
        return;
    m_open = false;
    try {
        WriteGuard::leave();
    } catch (...) {
        // a destructor lets nothing escape
    }
}

QSqlQuery TWriteTx::exec(const QString &sql, const TBinds &binds) { return Db::exec(sql, binds); }

QVariant TWriteTx::scalar(const QString &sql, const TBinds &binds) { return Db::scalar(sql, binds); }

int TWriteTx::execCount(const QString &sql, const TBinds &binds) { return exec(sql, binds).numRowsAffected(); }

static int expectTouched(int n, const QString &missing, int expected)
{
    if (n < expected)
        throw TRowMissing(missing.isEmpty() ? Db::msgRowMissing() : missing, !missing.isEmpty());
    return n;
}

int TWriteTx::execExpect(const QString &sql, const TBinds &binds, const QString &missing, int expected)
{
    return expectTouched(execCount(sql, binds), missing, expected);
}

int TWriteTx::execExpect(QSqlQuery &prepared, const QString &missing, int expected)
{
    if (!prepared.exec())
        throw Db::failure(prepared.lastError());
    return expectTouched(prepared.numRowsAffected(), missing, expected);
}

void TWriteTx::commit()
{
    QSqlDatabase db = Db::conn();
    if (!db.commit()) {
        const TDbError err = Db::failure(db.lastError());
        db.rollback();
        m_done = true;
        close();
        throw err;
    }
    m_done = true;
    Db::moveWrittenStamps();
    close();
}

TChangeStamp::TChangeStamp(const QStringList &tables) : m_tables(tables), m_query(Db::conn())
{
    m_query.setForwardOnly(true);
}

QString TChangeStamp::read()
{
    if (m_missing || m_tables.isEmpty())
        return {};
    if (!m_prepared) {
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < m_tables.size(); ++i) {
            for (const QChar c : m_tables.at(i))
                if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == u'_')) {
                    m_missing = true; // names are fixed by the code: this is no table of ours
                    return {};
                }
            sql += (i ? QStringLiteral(", GEN_ID(LK_") : QStringLiteral("GEN_ID(LK_")) + m_tables.at(i).toUpper() +
                   QStringLiteral(", 0)");
        }
        // A database without the stamps fails here once, not on every keystroke.
        if (!m_query.prepare(sql + QStringLiteral(" FROM RDB$DATABASE"))) {
            m_missing = true;
            return {};
        }
        m_prepared = true;
    }
    if (!m_query.exec() || !m_query.next()) {
        m_missing = true;
        return {};
    }
    QString stamp;
    for (int i = 0; i < m_tables.size(); ++i)
        stamp += m_query.value(i).toString() + QLatin1Char('/');
    m_query.finish();
    return stamp;
}

void showWriteFailure(const QString &errorText)
{
    TfrmRs::Error(QStringLiteral("처리실패.\r\n") + errorText);
}

void Db::showReadFailure(const TDbError &e) { showWriteFailure(e.message); }

bool runWrite(const std::function<void(TWriteTx &)> &body, bool showFailure, QString *error)
{
    // Several users saving under one parent key at once: the losers of one run all fail
    // at the same moment, when the winner commits. A random pause that grows with each run
    // spreads them out so they do not meet again in the next. On a loaded machine a save can
    // lose many runs in a row, so the runs are many. A run that fails on the very key value
    // the run before failed on (the engine names the value) met no other save: the key is
    // taken for good (a true duplicate) and is reported at once; where the engine names no
    // value, after about three seconds of runs.
    constexpr int kAttempts = 40;
    QString err, lastTakenKey;
    bool shownAsIs = false;
    for (int attempt = 1;; ++attempt) {
        try {
            TWriteTx tx;
            body(tx);
            tx.commit();
            return true;
        } catch (const TRowMissing &e) {
            // Gone for good: a rerun would find it gone again.
            err = e.message;
            shownAsIs = e.ownMessage;
        } catch (const TDbError &e) {
            const qsizetype keyAt = e.message.indexOf(QLatin1String("Problematic key value"));
            const QString takenKey = keyAt >= 0 ? e.message.mid(keyAt) : QString();
            const bool sameKeyAgain = !takenKey.isEmpty() && takenKey == lastTakenKey;
            lastTakenKey = takenKey;
            if ((e.uniqueViolation() || e.updateConflict()) && attempt < kAttempts && !sameKeyAgain) {
                const int ceiling = attempt < 5 ? 10 << attempt : 160;
                QThread::msleep(1 + QRandomGenerator::global()->bounded(ceiling));
                continue;
            }
            err = e.message;
        } catch (const std::exception &e) {
            err = QString::fromStdString(e.what());
        }
        break;
    }
    if (error)
        *error = err;
    if (showFailure) {
        if (shownAsIs)
            TfrmRs::Warning(err);
        else
            showWriteFailure(err);
    }
    return false;
}

TDbElsewhere::TDbElsewhere(const QString &file, const QString &user, const QString &password)
{
    static std::atomic<int> serial{0};
    m_name = QStringLiteral("DBElsewhere%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    db.setDatabaseName(file);
    db.setUserName(user.isEmpty() ? QStringLiteral("SYSDBA") : user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        const QSqlError e = db.lastError();
        m_error = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        if (m_error.isEmpty())
            m_error = file;
        return;
    }
    m_previous = Db::t_elsewhere;
    Db::t_elsewhere = m_name;
}

TDbElsewhere::~TDbElsewhere()
{
    if (isOpen())
        Db::t_elsewhere = m_previous;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}
