#include "core/Db.h"
#include "core/Resource.h"

#include <QSqlError>

namespace Db {

QSqlDatabase conn() { return QSqlDatabase::database(QLatin1String(connectionName()), false); }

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
    QSqlQuery q(conn());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TDbError(errorText(q));
    bindAll(q, binds);
    if (!q.exec())
        throw TDbError(errorText(q));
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

QVariant scalar(const QString &sql, const TBinds &binds)
{
    QSqlQuery q = exec(sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

bool exists(const QString &sql, const TBinds &binds)
{
    QSqlQuery q = exec(sql, binds);
    return q.next();
}

bool tableExists(const QString &name)
{
    return exists(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :p_name"),
                  {{":p_name", name.toUpper()}});
}

} // namespace Db

TWriteTx::TWriteTx()
{
    QSqlDatabase db = Db::conn();
    if (!db.isOpen())
        throw TDbError(QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    if (!db.transaction())
        throw TDbError(db.lastError().text());
}

TWriteTx::~TWriteTx()
{
    if (!m_done)
        Db::conn().rollback();
}

QSqlQuery TWriteTx::exec(const QString &sql, const TBinds &binds) { return Db::exec(sql, binds); }

QVariant TWriteTx::scalar(const QString &sql, const TBinds &binds) { return Db::scalar(sql, binds); }

int TWriteTx::execCount(const QString &sql, const TBinds &binds) { return exec(sql, binds).numRowsAffected(); }

void TWriteTx::commit()
{
    QSqlDatabase db = Db::conn();
    if (!db.commit()) {
        const QString err = db.lastError().text();
        db.rollback();
        m_done = true;
        throw TDbError(err);
    }
    m_done = true;
    Db::moveWrittenStamps();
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

bool runWrite(const std::function<void(TWriteTx &)> &body, bool showFailure)
{
    QString err;
    try {
        TWriteTx tx;
        body(tx);
        tx.commit();
        return true;
    } catch (const TDbError &e) {
        err = e.message;
    } catch (const std::exception &e) {
        err = QString::fromStdString(e.what());
    }
    if (showFailure)
        showWriteFailure(err);
    return false;
}
