#pragma once
// The database account an ordinary user's SQL console statement attaches with. It holds
// SELECT on the company's tables and views and nothing else: no SELECT on the login table
// BIMIL nor on what reads it (a view reads with its own rights), nor on a view or table
// whose definition calls a stored function or package (which then run under the view's
// rights); no USAGE on sequences and no EXECUTE on procedures, functions or packages, so the
// engine itself refuses what the console may not do. On a server it is a user of the
// server's security database with a password of its own; the embedded engine takes the user
// name as given at attach and applies its grants all the same.
//
// config.ini [database] consoleuser (default TOVANEL_SQL) and consolepassword (enciphered
// as the database account's, server only); tovanel-setup --console-account makes it and
// --console-grants brings a database's grants in step.

#include <QString>
#include <QStringList>

namespace ConsoleAccount {

inline constexpr const char *kDefaultUser = "TOVANEL_SQL";

// The account's name (upper case) and password (plain, empty when none is kept).
QString user();
QString password();
// A name the server keeps as typed, unquoted: 1 to 31 letters, digits or '_', a letter first.
bool validUser(const QString &name);

// The user relations the account may read on the connected database, upper case, sorted.
QStringList readable();

// Grants the account SELECT on readable() and revokes every other privilege it holds on the
// connected database, in one write transaction. False with the reason when it failed.
bool grant(QString *error = nullptr, const QString &account = user());

// Makes the account a user of the server at host (or sets its password when it exists),
// through the server's services manager, as the given administrator.
bool makeServerUser(const QString &host, const QString &admin, const QString &adminPassword, const QString &account,
                    const QString &accountPassword, QString *error = nullptr);
// Removes the user from the server (tests clean up with it).
bool dropServerUser(const QString &host, const QString &admin, const QString &adminPassword, const QString &account,
                    QString *error = nullptr);

} // namespace ConsoleAccount
