/*
 * Sets up the database account for console statements, in two separate halves. grant works on the
 * connected database: it takes the relations from readable, compares them with the privileges in
 * the engine's catalogue and runs the GRANT and REVOKE statements in one write transaction.
 * makeServerUser and dropServerUser do not use that connection: they build a request with
 * caUserAction and send it through caService to the services manager of a given host, as an
 * administrator. user and password supply the account's name and password from the configuration.
 */
#include "system/ConsoleAccount.h"

#include "core/Cipher.h"
#include "core/Db.h"
#include "core/db/FbFetch.h"
#include "core/Paths.h"
#include "system/ReadOnlySql.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <ibase.h>
#include <string>

namespace ConsoleAccount {

QString user()
{
    const QString name = TConfigFile::value(QStringLiteral("database"), QStringLiteral("consoleuser")).toString().trimmed().toUpper();
    // The value is trimmed first, so a setting of blanks also gives the default. Upper case is the
    // form in which the engine stores an unquoted name, and grant looks the account up in that
    // form.
    return name.isEmpty() ? QLatin1String(kDefaultUser) : name;
}

QString password()
{
    return TCipher::GetDecrypt(TConfigFile::value(QStringLiteral("database"), QStringLiteral("consolepassword")).toString());
}

bool validUser(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    return re.match(name).hasMatch();
}

// Starts from all relations not marked as system ones and leaves out two sets: what reads the
// login table, and what calls stored code. A new table or view therefore becomes readable at the
// next grant unless it falls into either set. Names are returned as the catalogue spells them,
// because caQuoted makes their case count.
QStringList readable()
{
    const ReadOnlySql::TLoginTableReaders readers = ReadOnlySql::loginTableReaders();
    const ReadOnlySql::TCallables calls = ReadOnlySql::callables();
    QStringList out;
    // Catalogue names can be padded with blanks, hence TRIM; a flag of NULL counts as a user
    // relation, hence COALESCE.
    for (QSqlQuery q = Db::exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
         Db::next(q);) {
        const QString name = q.value(0).toString();
        if (!readers.names.contains(name) && !calls.relations.contains(name.toUpper()))
            out << name;
    }
    return out;
}

namespace {

// A catalogue name as a quoted identifier (names are never typed by a user here, but a
// quoted lower-case table is a table of its own).
QString caQuoted(const QString &name)
{
    // A quotation mark inside the name is doubled, so a"b becomes "a""b" and cannot end the
    // identifier early.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool grant(QString *error, const QString &account)
{
    const QString who = account.trimmed().toUpper();
    // The account name goes into the statements below as plain text, since GRANT and REVOKE take
    // no parameters for names. This check is what keeps anything but a simple identifier out of
    // them.
    if (!validUser(who)) {
        if (error)
            *error = QStringLiteral("SQL조회 계정 이름이 올바르지 않습니다: ") + account;
        return false;
    }
    // readable runs before the write begins, so its database errors do not pass through runWrite;
    // the catch turns them into the same false and *error.
    try {
        const QStringList allowed = readable();
        const QSet<QString> allowedSet(allowed.cbegin(), allowed.cend());
        return runWrite(
            [&](TWriteTx &tx) {
                QSet<QString> have, cleared;
                QStringList statements;
                // The statements are only collected while the privileges are read and run after
                // the loop, so the catalogue is not changed under the open query. User type 8 is a
                // user, which leaves out grants held by roles, views or procedures.
                QSqlQuery q = tx.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$PRIVILEGE), RDB$OBJECT_TYPE "
                                                     "FROM RDB$USER_PRIVILEGES WHERE RDB$USER = :p_rdb_user AND RDB$USER_TYPE = 8"),
                                      {{":p_rdb_user", who}});
                while (Db::next(q)) {
                    const QString name = q.value(0).toString(), priv = q.value(1).toString();
                    const QString on = caQuoted(name);
                    switch (q.value(2).toInt()) {
                    case 0: // a table or view: SELECT alone, and only where it may read
                        if (priv == QLatin1String("S") && allowedSet.contains(name))
                            have.insert(name);
                        else if (!cleared.contains(name)) {
                            // The catalogue has one row per privilege, so a table with INSERT,
                            // UPDATE and DELETE gives three. REVOKE ALL covers them together, and
                            // cleared keeps it from being issued three times.
                            cleared.insert(name);
                            statements << QStringLiteral("REVOKE ALL ON %1 FROM USER %2").arg(on, who);
                        }
                        break;
                    case 5:
                        statements << QStringLiteral("REVOKE EXECUTE ON PROCEDURE %1 FROM USER %2").arg(on, who);
                        break;
                    case 14:
                        statements << QStringLiteral("REVOKE USAGE ON SEQUENCE %1 FROM USER %2").arg(on, who);
                        break;
                    case 15:
                        statements << QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM USER %2").arg(on, who);
                        break;
                    case 18:
                        statements << QStringLiteral("REVOKE EXECUTE ON PACKAGE %1 FROM USER %2").arg(on, who);
                        break;
                    case 13: // a role would bring its grants
                        statements << QStringLiteral("REVOKE %1 FROM USER %2").arg(on, who);
                        break;
                    default:
                        break;
                    }
                }
                // A relation revoked above for a privilege beyond SELECT gets SELECT again.
                for (const QString &name : allowed)
                    if (!have.contains(name))
                        statements << QStringLiteral("GRANT SELECT ON %1 TO USER %2").arg(caQuoted(name), who);
                for (const QString &s : std::as_const(statements))
                    tx.exec(s);
            },
            false, error);
    } catch (const TDbError &e) {
        if (error)
            *error = e.message;
        return false;
    }
}

namespace {

QString caStatusText(const ISC_STATUS *status) { return FbFetch::engineText(status); }

// Writes tag, length and value, the length in a single byte. Length and data are clipped alike at
// 255, so an overlong value cannot shift the items after it.
void caAdd1(std::string &b, char tag, const QByteArray &v)
{
    b += tag;
    b += char(std::min<qsizetype>(v.size(), 255));
    b.append(v.constData(), size_t(std::min<qsizetype>(v.size(), 255)));
}

// As caAdd1, but with a two-byte length, low byte first, as the request of a service action needs
// it: 300 bytes give 0x2c 0x01.
void caAdd2(std::string &b, char tag, const QByteArray &v)
{
    const auto n = unsigned(std::min<qsizetype>(v.size(), 65535));
    b += tag;
    b += char(n & 0xff);
    b += char(n >> 8);
    b.append(v.constData(), n);
}

// One action of the services manager, run to its end; false with the server's text.
bool caService(const QString &host, const QString &admin, const QString &adminPassword, const std::string &action,
               QString *error)
{
    ISC_STATUS_ARRAY st = {};
    isc_svc_handle svc = 0;
    std::string spb;
    spb += char(isc_spb_version);
    spb += char(isc_spb_current_version);
    caAdd1(spb, isc_spb_user_name, admin.toUtf8());
    caAdd1(spb, isc_spb_password, adminPassword.toUtf8());
    const QByteArray service = (host + QStringLiteral(":service_mgr")).toUtf8();
    auto fail = [&](const ISC_STATUS *s) {
        if (error)
            *error = caStatusText(s);
        return false;
    };
    // A value other than zero is a failure. No handle exists yet, so this is the one way out that
    // skips the detach.
    if (isc_service_attach(st, 0, service.constData(), &svc, (unsigned short)spb.size(), spb.data()))
        return fail(st);
    bool ok = !isc_service_start(st, &svc, nullptr, (unsigned short)action.size(), action.data());
    if (ok) {
        // The action's end (and any failure of it) comes with the query that drains its output.
        const char items[] = {isc_info_svc_line};
        char out[1024];
        for (;;) {
            if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof items, items, sizeof out, out)) {
                ok = false;
                break;
            }
            // The answer is a tag, a two-byte length and the text. A line of length 0 means that
            // the output has ended; the text itself is not used.
            if (out[0] != isc_info_svc_line || isc_vax_integer(out + 1, 2) == 0)
                break;
        }
    }
    // The text is taken from st before the detach, which gets a status array of its own. The
    // detach runs after a failed action as well, and its result does not change ok.
    if (!ok)
        fail(st);
    ISC_STATUS_ARRAY s2;
    isc_service_detach(s2, &svc);
    return ok;
}

// The action byte comes first and its items follow. A null password leaves the item out, as for
// the delete action, which needs only the name. The name is put in upper case to match user and
// grant.
std::string caUserAction(char action, const QString &account, const QString *password)
{
    std::string a(1, action);
    caAdd2(a, isc_spb_sec_username, account.toUpper().toUtf8());
    if (password)
        caAdd2(a, isc_spb_sec_password, password->toUtf8());
    return a;
}

} // namespace

bool makeServerUser(const QString &host, const QString &admin, const QString &adminPassword, const QString &account,
                    const QString &accountPassword, QString *error)
{
    if (!validUser(account) || accountPassword.isEmpty()) {
        if (error)
            *error = QStringLiteral("the console account needs a name of letters, digits and '_' and a password");
        return false;
    }
    // The error of the modify attempt is kept here and dropped, because for a new account it
    // merely says that the user does not exist. Whatever made it fail, the add is tried next, and
    // the caller sees the text of that second attempt.
    QString first;
    // A user that is there already only takes the new password.
    if (caService(host, admin, adminPassword, caUserAction(isc_action_svc_modify_user, account, &accountPassword), &first))
        return true;
    return caService(host, admin, adminPassword, caUserAction(isc_action_svc_add_user, account, &accountPassword), error);
}

bool dropServerUser(const QString &host, const QString &admin, const QString &adminPassword, const QString &account,
                    QString *error)
{
    return caService(host, admin, adminPassword, caUserAction(isc_action_svc_delete_user, account, nullptr), error);
}

} // namespace ConsoleAccount
