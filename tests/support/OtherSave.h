#pragma once
// Two saves of one login identifier at one moment, for the tests of every path that writes
// an account (bimil): the other one runs here.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QThread>
#include <atomic>

namespace TestSupport {

// Another employee's save of a login account on a second attachment of the same database
// file, in its own thread: its own transaction reads whether the identifier is free and
// writes the account as the password screen does. With first, it writes and commits a
// moment after the test's save has started (which then waits on its row); else it reads,
// waits for go (the test's save committed), and only then writes.
class TOtherSave : public QThread
{
public:
    TOtherSave(QString file, QString sabn, QString id, bool first)
        : m_file(std::move(file)), m_sabn(std::move(sabn)), m_id(std::move(id)), m_first(first)
    {
    }
    std::atomic<bool> ready{false}, go{false};
    bool saved = false;
    QString error;

protected:
    void run() override
    {
        const QString name = QStringLiteral("otherSave");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
            db.setDatabaseName(m_file);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open() || !db.transaction()) {
                error = db.lastError().text();
                ready = true;
                return;
            }
            QSqlQuery q(db);
            const auto run = [&](const QString &sql) {
                q.prepare(sql);
                q.bindValue(":p_ga_sabn", m_sabn);
                q.bindValue(":p_ga_id", m_id);
                if (!q.exec() && error.isEmpty())
                    error = q.lastError().text();
            };
            run("SELECT COUNT(*) FROM bimil WHERE ga_id = :p_ga_id AND ga_sabn <> :p_ga_sabn");
            const bool free = q.next() && q.value(0).toInt() == 0;
            q.finish();
            const auto write = [&] {
                run("DELETE FROM bimil WHERE ga_sabn = :p_ga_sabn");
                run("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_date) VALUES (:p_ga_sabn, :p_ga_id, 'x', '2026-01-02')");
            };
            if (m_first)
                write();
            ready = true;
            if (m_first)
                QThread::msleep(300);
            else
                while (!go)
                    QThread::msleep(2);
            if (!m_first)
                write();
            saved = free && error.isEmpty() && db.commit();
            if (!saved)
                db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

private:
    QString m_file, m_sabn, m_id;
    bool m_first;
};

} // namespace TestSupport
