#pragma once
// Another user on the Firebird server for tests of two users saving at once: its own
// connection and transaction, one statement, and a commit a moment later while the test's
// own save waits on the same key. Needs the server on 127.0.0.1:3050 and its SYSDBA
// password in TOVANEL_TEST_FB_PASSWORD.

#include "core/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>

namespace ServerRace {

inline QString serverPassword() { return qEnvironmentVariable("TOVANEL_TEST_FB_PASSWORD"); }

// The server opens the file under its own account: the copy and its folders are opened up.
inline void openUpForServer(const QString &file)
{
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QFile::setPermissions(file, all);
    for (QString dir = QFileInfo(file).absolutePath(); dir.startsWith(QStringLiteral("/tmp/")); dir = QFileInfo(dir).absolutePath())
        QFile::setPermissions(dir, all);
}

// The other user: its own connection, its own transaction, the same "highest + 1" read,
// an insert, and a commit a moment later while the test's save waits on the key.
class OtherUser : public QThread
{
public:
    OtherUser(QString file, QString sql, TBinds binds) : m_file(std::move(file)), m_sql(std::move(sql)), m_binds(std::move(binds)) {}
    std::atomic<bool> inserted{false};
    QString error;

protected:
    void run() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("otherUser"));
            db.setHostName(QStringLiteral("127.0.0.1"));
            db.setDatabaseName(m_file);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(serverPassword());
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open() || !db.transaction()) {
                error = db.lastError().text();
                inserted = true;
                return;
            }
            QSqlQuery q(db);
            q.prepare(m_sql);
            for (const auto &[name, value] : m_binds)
                q.bindValue(name, value);
            if (!q.exec())
                error = q.lastError().text();
            inserted = true;
            QThread::msleep(600);
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otherUser"));
    }

private:
    QString m_file, m_sql;
    TBinds m_binds;
};


} // namespace ServerRace
