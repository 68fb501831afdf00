#pragma once
// A connection dropped while a screen reads its rows, made without timing: the amounts a
// screen reads are computed through a routine that, when armed and reading the chosen job,
// shuts its own connection down from another attachment, as an administrator or a server
// restart would. The read fails at that job's row; the next statement opens the connection
// again.

#include "core/Db.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <tuple>

namespace ProdTest {

class TDroppedRead
{
public:
    // The job whose row drops the connection.
    explicit TDroppedRead(const QString &krno)
    {
        Db::exec("CREATE TABLE drop_armed (krno VARCHAR(10))");
        Db::exec("CREATE FUNCTION drop_reading(k VARCHAR(10), v DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS "
                 "DECLARE me BIGINT; "
                 "BEGIN "
                 "  IF (k = (SELECT FIRST 1 krno FROM drop_armed)) THEN BEGIN "
                 "    me = CURRENT_CONNECTION; "
                 "    EXECUTE STATEMENT ('DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?') (me) "
                 "      ON EXTERNAL RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') AS USER 'SYSDBA' PASSWORD ''; "
                 "  END "
                 "  RETURN v; "
                 "END");
        // Each amount the screens read is computed through the routine.
        for (auto [table, key, column] : {std::tuple{"tr110t", "ga_krno", "ga_cgmt"}, std::tuple{"tr140t", "gc_krno", "gc_amnt"},
                                          std::tuple{"tr121t", "cg_krno", "cg_cgmt"}}) {
            const QString t = QString::fromLatin1(table), k = QString::fromLatin1(key), c = QString::fromLatin1(column);
            Db::exec(QStringLiteral("ALTER TABLE %1 ADD %2_stored DOUBLE PRECISION").arg(t, c));
            Db::exec(QStringLiteral("UPDATE %1 SET %2_stored = %2").arg(t, c));
            Db::exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, c));
            Db::exec(QStringLiteral("ALTER TABLE %1 ADD %2 COMPUTED BY (drop_reading(%3, %2_stored))").arg(t, c, k));
        }
        m_krno = krno;
    }
    // The next read of the job's row drops the connection; disarm() before the screen reads again.
    void arm() { TestSupport::asOtherUser("INSERT INTO drop_armed (krno) VALUES (:p_k)", {{":p_k", m_krno}}); }
    void disarm() { TestSupport::asOtherUser("DELETE FROM drop_armed"); }

private:
    QString m_krno;
};

} // namespace ProdTest
