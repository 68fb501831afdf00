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
}

void showWriteFailure(const QString &errorText)
{
    TfrmRs::Error(QStringLiteral("처리실패.\r\n") + errorText);
}

bool runWrite(const std::function<void(TWriteTx &)> &body, bool showFailure, QString *error)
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
    if (error)
        *error = err;
    if (showFailure)
        showWriteFailure(err);
    return false;
}
