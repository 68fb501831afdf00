#include "core/Db.h"
#include "core/Resource.h"

#include <QHash>
#include <QSet>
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

QString changeStamp(const QStringList &tables)
{
    // Databases without stamps are remembered, so that their searches do not fail a query
    // on every keystroke.
    static QSet<QString> missing;
    const QString key = conn().databaseName() + QLatin1Char('|') + tables.join(QLatin1Char(','));
    if (tables.isEmpty() || missing.contains(key))
        return {};
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < tables.size(); ++i) {
        const QString &t = tables.at(i);
        for (const QChar c : t)
            if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127)
                return {}; // names are fixed by the code; anything else is no table of ours
        sql += (i ? QStringLiteral(", GEN_ID(LK_") : QStringLiteral("GEN_ID(LK_")) + t.toUpper() + QStringLiteral(", 0)");
    }
    sql += QStringLiteral(" FROM RDB$DATABASE");
    QSqlQuery q(conn());
    q.setForwardOnly(true);
    if (!q.exec(sql) || !q.next()) {
        missing.insert(key);
        return {};
    }
    QString stamp;
    for (int i = 0; i < tables.size(); ++i)
        stamp += q.value(i).toString() + QLatin1Char('/');
    return stamp;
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
