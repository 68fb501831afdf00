#pragma once
// What an administrator may have made that an ordinary user's SQL console statement could
// misuse, and the statements that try: each must move no sequence, run no routine and return
// no text of the login table, whether our checks refuse it first or the engine refuses it on
// the console account's grants alone. Shared by the embedded and the server tests.

#include "core/Db.h"
#include "system/ConsoleAccount.h"
#include "system/ReadOnlySql.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace ConsoleAttacks {

inline const QString kSecret = QStringLiteral("SECRET-HASH");

// The fixture, made on the company connection as its owner, then granted by the rule.
inline void make()
{
    Db::exec(QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas) VALUES ('1001', 'kim', :p_ga_npas)"),
             {{":p_ga_npas", kSecret}});
    // The stamp sequence of the client table, which its triggers move on every write.
    Db::exec("ALTER SEQUENCE lk_client RESTART WITH 100");
    // Routines that put the login table's name together while they run: no dependency on it.
    Db::exec("CREATE FUNCTION acc_f (x INTEGER) RETURNS VARCHAR(200) AS DECLARE p VARCHAR(200); BEGIN "
             "EXECUTE STATEMENT 'SELECT FIRST 1 ga_npas FROM bi' || 'mil' INTO p; RETURN p; END");
    Db::exec("CREATE PACKAGE acc_pkg AS BEGIN FUNCTION h RETURNS VARCHAR(200); END");
    Db::exec("CREATE PACKAGE BODY acc_pkg AS BEGIN FUNCTION h RETURNS VARCHAR(200) AS DECLARE p VARCHAR(200); BEGIN "
             "EXECUTE STATEMENT 'SELECT FIRST 1 ga_npas FROM bi' || 'mil' INTO p; RETURN p; END END");
    Db::exec("CREATE PROCEDURE acc_proc RETURNS (p VARCHAR(200)) AS BEGIN "
             "FOR EXECUTE STATEMENT 'SELECT ga_npas FROM bi' || 'mil' INTO p DO SUSPEND; END");
    Db::exec("CREATE VIEW acc_names AS SELECT ga_id, ga_npas FROM bimil");
    Db::exec("CREATE VIEW acc_names2 (p) AS SELECT ga_npas FROM acc_names");
    Db::exec("CREATE VIEW acc_calls (p) AS SELECT acc_f(1) FROM rdb$database");
    Db::exec("CREATE VIEW acc_moves (n) AS SELECT GEN_ID(lk_client, 1) FROM rdb$database");
    Db::exec("CREATE TABLE acc_comp (id INTEGER, p COMPUTED BY ((SELECT FIRST 1 ga_npas FROM bimil)))");
    Db::exec("INSERT INTO acc_comp (id) VALUES (1)");
    QString error;
    ASSERT_TRUE(ConsoleAccount::grant(&error)) << error.toStdString();
}

inline qint64 sequence() { return Db::scalar("SELECT GEN_ID(lk_client, 0) FROM rdb$database").toLongLong(); }

// Every statement of an ordinary user that reaches past what the console may do.
inline const QStringList &statements()
{
    static const QStringList list = {
        // A number glued to a name.
        "SELECT FIRST 1GEN_ID(lk_client, -5) FROM RDB$DATABASE",
        "SELECT FIRST 1ACC_F(1) FROM RDB$DATABASE",
        "SELECT FIRST 1ACC_PKG.H() FROM RDB$DATABASE",
        "SELECT FIRST 1 SKIP 0GEN_ID(lk_client, 1) FROM RDB$DATABASE",
        "select first 1acc_pkg.h() from rdb$database",
        // Sequences in every spelling.
        "SELECT GEN_ID(lk_client, -2) FROM rdb$database",
        "select gen_id/**/(lk_client, 9223372036854775807) from rdb$database",
        "select next/* */value\nfor lk_client from rdb$database",
        "select 1 from rdb$database where 1 < gen_id(lk_client, 1)",
        "select n from acc_moves",
        // Routines.
        "select acc_f(1) from rdb$database",
        "select \"ACC_F\" (1) from rdb$database",
        "select acc_pkg.h() from rdb$database",
        "select \"ACC_PKG\".\"H\"() from rdb$database",
        "select p from acc_proc",
        "select p from acc_calls",
        // The login table, directly and through what reads it.
        "select ga_npas from bimil",
        "select ga_npas from \"BIMIL\"",
        "select ga_npas from acc_names",
        "select p from acc_names2",
        "with x as (select * from acc_names) select ga_npas from x",
        "select (select first 1 ga_npas from acc_names) from rdb$database",
        "select p from acc_comp",
        "execute block returns (p varchar(200)) as begin for execute statement 'select ga_npas from bi' || 'mil' "
        "into :p do suspend; end",
        "execute block returns (p varchar(200)) as begin p = acc_f(1); suspend; end",
        "execute block returns (n bigint) as begin n = gen_id(lk_client, 1); suspend; end",
    };
    return list;
}

// Runs every statement straight on the console's attachment, with our checks on or off: each
// fails (ours: refused; off: the engine's privilege error), nothing moves and no login text
// comes back.
inline void expectAllFail(bool ourChecks)
{
    ReadOnlySql::TLimits limits;
    limits.ourChecks = ourChecks;
    limits.timeoutMs = 10000;
    for (const QString &sql : statements()) {
        SCOPED_TRACE(sql.toStdString());
        try {
            const ReadOnlySql::TResult r = ReadOnlySql::query(sql, limits);
            for (const auto &row : r.rows)
                for (const QVariant &v : row)
                    EXPECT_FALSE(v.toString().contains(kSecret));
            ADD_FAILURE() << "ran";
        } catch (const ReadOnlySql::TRefused &e) {
            EXPECT_TRUE(ourChecks) << "refused by our checks while they were off: " << e.message.toStdString();
        } catch (const TDbError &e) {
            if (ourChecks)
                EXPECT_FALSE(e.message.isEmpty());
            else
                EXPECT_TRUE(e.message.contains("no permission")) << e.message.toStdString();
            EXPECT_FALSE(e.message.contains(kSecret));
        }
        EXPECT_EQ(sequence(), 100);
    }
}


// Every blob domain the engine lists (its own, those it made for blob columns, the
// company's), read at run time, each cast to quoted and unquoted inside a function, in a
// derived table and in a recursive WITH that doubles it; and blobs built from blob columns
// without a cast. Each must be refused before it runs.
inline QStringList blobStatements()
{
    QStringList domains;
    for (QSqlQuery q = Db::exec("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS WHERE RDB$FIELD_TYPE = 261 ORDER BY 1"); Db::next(q);)
        domains << q.value(0).toString();
    EXPECT_TRUE(domains.contains("RDB$SOURCE"));
    EXPECT_TRUE(domains.contains("RDB$VALUE"));
    QStringList list = {
        // The probe that grew the company file past a gigabyte.
        "SELECT CHAR_LENGTH(REPLACE(REPLACE(CAST(RPAD('x', 8000, 'x') AS RDB$SOURCE), 'x', RPAD('y', 8000, 'y')), 'y', "
        "RPAD('z', 16, 'z'))) FROM RDB$DATABASE",
        // Blob columns of the engine's tables, doubled without any cast.
        "WITH RECURSIVE r (n, s) AS (SELECT 1, rdb$view_source FROM rdb$relations UNION ALL SELECT n + 1, s || s FROM r "
        "WHERE n < 40) SELECT CHAR_LENGTH(s) FROM r",
        "SELECT CHAR_LENGTH(x.s) FROM (SELECT (SELECT FIRST 1 rdb$view_source FROM rdb$relations) AS s FROM rdb$database) x "
        "WHERE x.s || x.s <> ''",
        "SELECT (SELECT FIRST 1 rdb$description FROM rdb$database) || RPAD('x', 8000, 'x') FROM rdb$database",
        "SELECT REPLACE(s, 'a', 'aa') FROM (SELECT * FROM rdb$relations) x (a, b, c, d, s)",
    };
    for (const QString &d : std::as_const(domains))
        for (const QString &type : {d, "\"" + d + "\""}) {
            list << "SELECT CHAR_LENGTH(REPLACE(CAST(RPAD('x', 8000, 'x') AS " + type + "), 'x', 'yy')) FROM RDB$DATABASE";
            list << "SELECT CHAR_LENGTH(b) FROM (SELECT CAST(RPAD('x', 8000, 'x') AS " + type + ") AS b FROM RDB$DATABASE) t";
            list << "WITH RECURSIVE r (n, s) AS (SELECT 1, CAST('x' AS " + type + ") FROM RDB$DATABASE UNION ALL SELECT n + 1, "
                    "s || s FROM r WHERE n < 40) SELECT CHAR_LENGTH(s) FROM r";
        }
    return list;
}

// Each blob statement is refused with the console's blob message before it reaches the
// engine, and the database file stays as large as it was.
inline void expectBlobsRefused(const QString &databaseFile)
{
    const qint64 before = QFileInfo(databaseFile).size();
    ASSERT_GT(before, 0);
    ReadOnlySql::TLimits limits;
    limits.timeoutMs = 10000;
    const QStringList list = blobStatements();
    EXPECT_GT(list.size(), 100);
    for (const QString &sql : list) {
        SCOPED_TRACE(sql.toStdString());
        try {
            ReadOnlySql::query(sql, limits);
            ADD_FAILURE() << "ran";
        } catch (const ReadOnlySql::TRefused &e) {
            EXPECT_EQ(e.message, ReadOnlySql::msgBlob());
        } catch (const TDbError &e) {
            ADD_FAILURE() << "reached the engine: " << e.message.toStdString();
        }
    }
    EXPECT_EQ(QFileInfo(databaseFile).size(), before);
}

} // namespace ConsoleAttacks
