// tovanel-setup: writes the installation settings of SYSTEM/config.ini next to the program.
//
//   tovanel-setup --embedded FILE            the company database is FILE on this computer
//   tovanel-setup --server [DATABASE]        the company database is on the server named at login
//   tovanel-setup --bootstrap-admin ID [--password-stdin]
//                                            the login that sets up the first total administrator
//   tovanel-setup --maintenance-user ID [--password-stdin]
//                                            the maintenance login
//   tovanel-setup --update-server URL        the update server asked for newer versions (HTTPS)
//   tovanel-setup --update-key BASE64        the Ed25519 public key the version files are signed
//                                            with (Base64 of its 32 raw bytes)
//   tovanel-setup --setup-key BASE64         the Ed25519 public key setup files downloaded by the
//                                            administrator are signed with
//   tovanel-setup --table-delete-codes       the three access codes of the table delete tool,
//                                            one per line on standard input (kept hashed)
//   tovanel-setup --register-screens [FILE | HOST:DATABASE]
//                                            registers in the company database every screen
//                                            of the menu that its screen registry lacks; rows
//                                            already there stay as they are. Without a name:
//                                            this installation's database (a server's host as
//                                            the last login on this computer named it). The
//                                            account: ISC_USER / ISC_PASSWORD when set, else
//                                            the installation's.
//   tovanel-setup --console-account USER [HOST]
//                                            the SQL console's database account; on a server
//                                            it is made on HOST (none: the last login's) with
//                                            the password read from standard input, kept
//                                            enciphered
//   tovanel-setup --console-grants [FILE | HOST:DATABASE]
//                                            gives the console's account SELECT on the
//                                            database's tables and views it may read and
//                                            takes every other privilege from it (the account
//                                            and the database as with --register-screens)
//   tovanel-setup --unique-login-ids [FILE | HOST:DATABASE]
//                                            a database made before one account per login
//                                            identifier was held by the engine: lists the
//                                            identifiers several accounts hold (exit code 3),
//                                            or, when there are none, adds the unique index
//                                            on bimil.ga_id; named as above
//   tovanel-setup --in-step [FILE | HOST:DATABASE]
//                                            brings a database made by an earlier version in
//                                            step, as every restore does: the console's
//                                            grants, then the unique login index (exit code
//                                            3 while identifiers are shared); named as above
//
// A login's password is read from the first line of standard input with --password-stdin;
// otherwise one is generated and printed once. Login passwords are kept only as salted
// hashes. A pass phrase is made once per installation and kept: the database account's
// password, which must be read back, is kept enciphered under it. The file is readable by
// its owner only; an account without a password is refused. --help prints this usage.

#include "core/Cipher.h"
#include "core/DataModule.h"
#include "core/Paths.h"
#include "core/PublicFuncPassword.h"
#include "core/net/DownloadCheck.h"
#include "system/ConsoleAccount.h"
#include "core/Db.h"
#include "system/Accounts.h"
#include "system/DbInStep.h"
#include "system/ScreenRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

namespace {

QString newPassPhrase()
{
    QString p;
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < 3; ++i)
        p += QChar('A' + rng->bounded(26));
    for (int i = 0; i < 4; ++i)
        p += QChar('0' + rng->bounded(10));
    return p;
}

// The login dialog takes at most 8 characters for the identifier and the password.
constexpr int kMaxLogin = 8;

QString newPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < kMaxLogin; ++i)
        p += QChar(alphabet[rng->bounded(int(sizeof(alphabet) - 1))]);
    return p;
}

bool validLoginId(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,8}$"));
    return re.match(id).hasMatch();
}

const char kUsage[] = "usage: tovanel-setup --embedded FILE | --server [DATABASE]\n"
                      "       tovanel-setup --bootstrap-admin ID [--password-stdin]\n"
                      "       tovanel-setup --maintenance-user ID [--password-stdin]\n"
                      "       tovanel-setup --update-server URL\n"
                      "       tovanel-setup --update-key BASE64\n"
                      "       tovanel-setup --setup-key BASE64\n"
                      "       tovanel-setup --table-delete-codes   (three codes from stdin)\n"
                      "       tovanel-setup --db-account USER   (password from stdin)\n"
                      "       tovanel-setup --register-screens [FILE | HOST:DATABASE]\n"
                      "       tovanel-setup --console-account USER [HOST]   (server: password from stdin)\n"
                      "       tovanel-setup --console-grants [FILE | HOST:DATABASE]\n"
                      "       tovanel-setup --unique-login-ids [FILE | HOST:DATABASE]\n"
                      "       tovanel-setup --in-step [FILE | HOST:DATABASE]\n";

int usage(QTextStream &err)
{
    err << kUsage;
    return 2;
}

// The file holds the pass phrase and enciphered passwords: it exists, owner only, before
// the first value goes in (the settings writer keeps the mode of an existing file).
bool prepareConfigFile(QTextStream &err)
{
    QDir().mkpath(TPaths::systemFolder());
    QFile f(TPaths::configFile());
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    if (!f.exists() && !f.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        err << "cannot create " << f.fileName() << "\n";
        return false;
    }
    f.close();
    if (!QFile::setPermissions(TPaths::configFile(), ownerOnly)) {
        err << "cannot restrict " << f.fileName() << " to its owner\n";
        return false;
    }
    return true;
}

// Stores a configured login; prints a generated password once.
int setLogin(const char *idKey, const char *passKey, const QString &id, bool fromStdin, QTextStream &out,
             QTextStream &err)
{
    if (!validLoginId(id)) {
        err << "the identifier must be 1 to 8 letters, digits or '_'\n";
        return 2;
    }
    QString pass;
    if (fromStdin) {
        QTextStream in(stdin);
        pass = in.readLine();
        if (pass.isEmpty() || pass.size() > kMaxLogin || pass.trimmed() != pass) {
            err << "the password must be 1 to 8 characters without surrounding blanks\n";
            return 2;
        }
    } else {
        pass = newPassword();
    }
    TConfigFile::setValue("install", QLatin1String(idKey), id);
    TConfigFile::setValue("install", QLatin1String(passKey), TPublicFUNC_Password::HashPassword(pass));
    if (!fromStdin)
        out << "identifier: " << id << "\npassword:   " << pass << "\n" << Qt::flush;
    return 0;
}

// Opens the database a command names (args[1]: FILE or HOST:DATABASE; none: the
// installation's) as ISC_USER / ISC_PASSWORD when set, else the installation's account.
// 0 when open, else the exit code.
int openNamedDatabase(const QStringList &args, QTextStream &err)
{
    if (args.size() > 2)
        return usage(err);
    const QString name = args.size() == 2 ? args[1].trimmed() : QString();
    TDbTarget target;
    if (name.isEmpty()) {
        target = TDataMD::installTarget(TUserRegistry::value(QStringLiteral("Path")));
        if (target.database.isEmpty() || (!TDataMD::embeddedMode() && target.host.isEmpty())) {
            err << "no company database is configured here: name it as FILE or HOST:DATABASE\n";
            return 2;
        }
    } else {
        target = TDataMD::installTarget(QString());
        target.host.clear();
        target.database = name;
        // A path of this computer holds no colon; "host:database" names a server's.
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon > 0) {
            target.host = name.left(colon);
            target.database = name.mid(colon + 1);
        }
    }
    if (qEnvironmentVariableIsSet("ISC_USER"))
        target.user = qEnvironmentVariable("ISC_USER");
    if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
        target.password = qEnvironmentVariable("ISC_PASSWORD");
    if (target.user.isEmpty())
        target.user = QStringLiteral("SYSDBA");
    QString error;
    if (!TDataMD::Connect(target, &error)) {
        err << "cannot open the company database: " << error << "\n";
        return 1;
    }
    return 0;
}

// The screens of the menu into the registry of the named database (none: the installation's).
int registerScreens(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (const int rc = openNamedDatabase(args, err))
        return rc;
    int added = 0;
    QString error;
    const bool ok = ScreenRegistry::addMenuScreens(&added, &error);
    TDataMD::Disconnect();
    if (!ok) {
        err << "the screens could not be registered: " << error << "\n";
        return 1;
    }
    out << added << " screens registered\n" << Qt::flush;
    return 0;
}

// The SQL console's account reads what it may on the named database, and nothing else.
int consoleGrants(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (const int rc = openNamedDatabase(args, err))
        return rc;
    QString error;
    const bool ok = DbInStep::grantConsole(&error);
    TDataMD::Disconnect();
    if (!ok) {
        err << "the console account's grants could not be set: " << error << "\n";
        return 1;
    }
    out << "grants of " << ConsoleAccount::user() << " set\n" << Qt::flush;
    return 0;
}

// The SQL console's account of this installation. On a server it is made (or given the
// password read from standard input) through the services manager of HOST, as ISC_USER /
// ISC_PASSWORD when set, else as the installation's account, and its password is kept
// enciphered; embedded, the engine takes the name as given.
int consoleAccount(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() < 2 || args.size() > 3 || !ConsoleAccount::validUser(args[1])) {
        err << "the console account needs a name of 1 to 31 letters, digits or '_', a letter first\n";
        return 2;
    }
    const QString name = args[1].toUpper();
    if (!TDataMD::embeddedMode()) {
        const QString host = args.size() == 3 ? args[2].trimmed() : TUserRegistry::value(QStringLiteral("Path")).trimmed();
        if (host.isEmpty()) {
            err << "name the server: --console-account USER HOST\n";
            return 2;
        }
        QTextStream in(stdin);
        const QString pass = in.readLine();
        if (pass.isEmpty()) {
            err << "the console account's password must not be empty\n";
            return 2;
        }
        TDbTarget admin = TDataMD::installTarget(host);
        if (qEnvironmentVariableIsSet("ISC_USER"))
            admin.user = qEnvironmentVariable("ISC_USER");
        if (qEnvironmentVariableIsSet("ISC_PASSWORD"))
            admin.password = qEnvironmentVariable("ISC_PASSWORD");
        QString error;
        if (!ConsoleAccount::makeServerUser(host, admin.user, admin.password, name, pass, &error)) {
            err << "the console account could not be made on " << host << ": " << error << "\n";
            return 1;
        }
        TConfigFile::setValue("database", "consolepassword", TCipher::GetEncrypt(pass));
    }
    TConfigFile::setValue("database", "consoleuser", name);
    out << "console account " << name << " set; grant it with --console-grants\n" << Qt::flush;
    return 0;
}

// What the unique-index step did, as both commands that run it tell it; exit code 3 while
// identifiers are shared.
int tellLoginIds(const DbInStep::TOutcome &o, QTextStream &out, QTextStream &err)
{
    if (!o.ok) {
        err << "the login identifiers could not be made unique: " << o.error << "\n";
        return 1;
    }
    if (!o.shared.empty()) {
        err << DbInStep::sharedIdsText(o.shared) << "\n" << Qt::flush;
        return 3;
    }
    out << (o.indexAdded ? "one account per login identifier: the unique index is added\n"
                         : "one account per login identifier: the unique index was there already\n")
        << Qt::flush;
    return 0;
}

// One account per login identifier in the named database (none: the installation's): lists
// the identifiers several accounts hold, or adds the engine's unique index when there are
// none.
int uniqueLoginIds(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (const int rc = openNamedDatabase(args, err))
        return rc;
    const DbInStep::TOutcome o = DbInStep::makeLoginIdsUnique();
    TDataMD::Disconnect();
    return tellLoginIds(o, out, err);
}

// Both steps an older database needs, in the one routine a restore runs too.
int inStep(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (const int rc = openNamedDatabase(args, err))
        return rc;
    QString error;
    if (!DbInStep::grantConsole(&error)) {
        TDataMD::Disconnect();
        err << "the console account's grants could not be set: " << error << "\n";
        return 1;
    }
    out << "grants of " << ConsoleAccount::user() << " set\n";
    const DbInStep::TOutcome o = DbInStep::makeLoginIdsUnique();
    TDataMD::Disconnect();
    return tellLoginIds(o, out, err);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (args.isEmpty())
        return usage(err);
    if (args[0] == "--help" || args[0] == "-h") {
        out << kUsage << Qt::flush;
        return 0;
    }
    // Writes the company database only, never this installation's settings.
    if (args[0] == "--register-screens")
        return registerScreens(args, out, err);
    if (args[0] == "--console-grants")
        return consoleGrants(args, out, err);
    if (args[0] == "--unique-login-ids")
        return uniqueLoginIds(args, out, err);
    if (args[0] == "--in-step")
        return inStep(args, out, err);
    if (!prepareConfigFile(err))
        return 1;
    if (TConfigFile::value("install", "passphrase").toString().isEmpty())
        TConfigFile::setValue("install", "passphrase", newPassPhrase());
    // The login that sees the keyword upload's diagnostic buttons; empty: nobody.
    if (!TConfigFile::value("install", "diagnosticsloginid").isValid())
        TConfigFile::setValue("install", "diagnosticsloginid", QString());
    // The largest setup the setup download accepts, in megabytes.
    if (!TConfigFile::value("setup", "maxsizemb").isValid())
        TConfigFile::setValue("setup", "maxsizemb", 512);
    int rc = 0;
    const QString &cmd = args[0];
    if (cmd == "--embedded") {
        if (args.size() != 2)
            return usage(err);
        TConfigFile::setValue("database", "mode", "embedded");
        TConfigFile::setValue("database", "file", args[1]);
        TConfigFile::setValue("database", "user", "SYSDBA");
    } else if (cmd == "--server") {
        TConfigFile::setValue("database", "mode", "server");
        TConfigFile::setValue("database", "database", args.size() > 1 ? args[1] : QStringLiteral("VDATABASE.FDB"));
    } else if (cmd == "--bootstrap-admin" || cmd == "--maintenance-user") {
        const bool fromStdin = args.size() == 3 && args[2] == "--password-stdin";
        if (args.size() < 2 || (args.size() == 3 && !fromStdin) || args.size() > 3)
            return usage(err);
        rc = cmd == "--bootstrap-admin"
                 ? setLogin("bootstrapadminid", "bootstrapadminpassword", args[1], fromStdin, out, err)
                 : setLogin("maintenanceuserid", "maintenanceuserpassword", args[1], fromStdin, out, err);
    } else if (cmd == "--db-account") {
        // The account the program opens the company database with; a server needs one.
        if (args.size() != 2 || args[1].trimmed().isEmpty())
            return usage(err);
        QTextStream in(stdin);
        const QString pass = in.readLine();
        if (pass.isEmpty()) {
            err << "the database password must not be empty\n";
            return 2;
        }
        TConfigFile::setValue("database", "user", args[1].trimmed());
        TConfigFile::setValue("database", "password", TCipher::GetEncrypt(pass));
    } else if (cmd == "--console-account") {
        rc = consoleAccount(args, out, err);
    } else if (cmd == "--update-server") {
        // Updates are installed from it: plain HTTP only to this computer's own loopback.
        if (args.size() != 2 || !DownloadCheck::allowedUrl(QUrl(args[1]))) {
            err << "the update server must be an https address (http only to 127.0.0.1)\n";
            return 2;
        }
        TConfigFile::setValue("update", "server", args[1]);
    } else if (cmd == "--update-key") {
        if (args.size() != 2 || DownloadCheck::publicKeyFromText(args[1]).isEmpty()) {
            err << "the update key must be the Base64 text of a 32-byte Ed25519 public key\n";
            return 2;
        }
        TConfigFile::setValue("update", "publickey", args[1].trimmed());
    } else if (cmd == "--setup-key") {
        if (args.size() != 2 || DownloadCheck::publicKeyFromText(args[1]).isEmpty()) {
            err << "the setup key must be the Base64 text of a 32-byte Ed25519 public key\n";
            return 2;
        }
        TConfigFile::setValue("setup", "publickey", args[1].trimmed());
    } else if (cmd == "--table-delete-codes") {
        // The codes are only ever compared, never read back: salted hashes.
        if (args.size() != 1)
            return usage(err);
        QTextStream in(stdin);
        QStringList codes;
        for (int i = 0; i < 3; ++i)
            codes << in.readLine();
        for (const QString &c : codes)
            if (c.isEmpty() || c.trimmed() != c) {
                err << "three codes are needed, one per line, without surrounding blanks\n";
                return 2;
            }
        for (int i = 0; i < 3; ++i)
            TConfigFile::setValue("install", QStringLiteral("tabledeletecode%1").arg(i + 1), TPublicFUNC_Password::HashPassword(codes.at(i)));
    } else {
        err << "unknown option " << cmd << "\n";
        return 2;
    }
    return rc;
}
