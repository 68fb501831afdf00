#pragma once
// A connection dropped while a screen reads its rows, made without timing: the amounts a
// screen reads are computed through a routine that, when armed and reading the chosen job,
// shuts its own connection down from another attachment, as an administrator or a server
// restart would. The read fails at that job's row; the next statement opens the connection
// again.

#include "core/Db.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>
#include <tuple>

namespace ProdTest {

class TDroppedRead
{
public:
    // The jobs whose rows drop the connection.
    explicit TDroppedRead(const QStringList &krnos)
    {
        Db::exec("CREATE TABLE drop_armed (krno VARCHAR(10))");
        Db::exec("CREATE FUNCTION drop_reading(k VARCHAR(10), v DOUBLE PRECISION) RETURNS DOUBLE PRECISION AS "
                 "DECLARE me BIGINT; "
                 "DECLARE armed VARCHAR(1000); "
                 "BEGIN "
                 "  armed = (SELECT LIST(krno) FROM drop_armed); "
                 "  IF (POSITION(k IN COALESCE(armed, '')) > 0) THEN BEGIN "
                 "    me = CURRENT_CONNECTION; "
                 "    EXECUTE STATEMENT ('DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?') (me) "
                 "      ON EXTERNAL RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') AS USER 'SYSDBA' PASSWORD ''; "
                 "  END "
                 "  RETURN v; "
                 "END");
        // Each amount the screens read is computed through the routine.
        for (auto [table, key, column] : {std::tuple{"tr110t", "ga_krno", "ga_cgmt"}, std::tuple{"tr140t", "gc_krno", "gc_amnt"},
                                          std::tuple{"tr121t", "cg_krno", "cg_cgmt"}, std::tuple{"tr120t", "gb_krno", "gb_amnt"},
                                          std::tuple{"tr160t", "ga_krno", "ga_clmt"}, std::tuple{"tr170t", "jb_krno", "jb_amnt"}}) {
            const QString t = QString::fromLatin1(table), k = QString::fromLatin1(key), c = QString::fromLatin1(column);
            Db::exec(QStringLiteral("ALTER TABLE %1 ADD %2_stored DOUBLE PRECISION").arg(t, c));
            Db::exec(QStringLiteral("UPDATE %1 SET %2_stored = %2").arg(t, c));
            Db::exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, c));
            Db::exec(QStringLiteral("ALTER TABLE %1 ADD %2 COMPUTED BY (drop_reading(%3, %2_stored))").arg(t, c, k));
        }
        m_krnos = krnos;
    }
    // The next read of a job's row drops the connection; disarm() before the screen reads again.
    void arm()
    {
        for (const QString &k : m_krnos)
            TestSupport::asOtherUser("INSERT INTO drop_armed (krno) VALUES (:p_k)", {{":p_k", k}});
    }
    void disarm() { TestSupport::asOtherUser("DELETE FROM drop_armed"); }

private:
    QStringList m_krnos;
};

} // namespace ProdTest
