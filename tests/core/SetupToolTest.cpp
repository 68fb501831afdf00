// tovanel-setup run as the README runs it, under a umask that would leave a new file open
// to everyone: usage on --help, the settings file owner-only, no empty database password;
// the SQL console's account and its grants on an existing database.

#include "core/DataModule.h"
#include "core/Db.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives the nine permission bits, or -1 when the file can't be examined. A missing file therefore
// fails both kinds of check: -1 is not 0600, and -1 & 0077 is 077 and not 0.
int modeOf(const QString &file)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

struct SetupCase {
    const char *name;
    // Pasted into a shell command as it stands, so the shell splits it into words at the spaces.
    const char *args;
    const char *input;  // standard input
    int exitCode;
    const char *output; // a fragment of standard output ("" for none expected)
    // True for several refused calls as well: an exit code of 2 doesn't mean that no settings file
    // was made, and its mode is checked then too.
    bool configMade;
    const char *storedPasswordLine; // "" when no database password may be stored
};

// Each row is one run of the tool in a home folder of its own. Exit code 0 stands for done and 2
// for refused. Input lines end in \n, so a lone "\n" is an empty password, and the table delete
// codes come one to a line.
const SetupCase kSetupCases[] = {
    {"help prints the usage", "--help", "", 0, "usage: tovanel-setup", false, ""},
    {"empty database password is refused", "--db-account SYSDBA", "\n", 2, "", true, ""},
    {"database password is kept enciphered", "--db-account SYSDBA", "s3cret\n", 0, "", true, "password="},
    {"embedded database", "--embedded /data/company.fdb", "", 0, "", true, ""},
    {"an https update server", "--update-server https://update.example.com", "", 0, "", true, ""},
    {"plain http to another host is refused", "--update-server http://update.example.com", "", 2, "", true, ""},
    {"an Ed25519 public key", "--update-key AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", "", 0, "", true, ""},
    {"a key of the wrong length is refused", "--update-key AAECAwQ=", "", 2, "", true, ""},
    {"the setup publisher's key", "--setup-key AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", "", 0, "", true, ""},
    {"a setup key of the wrong length is refused", "--setup-key AAECAwQ=", "", 2, "", true, ""},
    {"the table delete codes are kept hashed", "--table-delete-codes", "s3cretA\ns3cretB\ns3cretC\n", 0, "", true, ""},
    {"fewer than three codes are refused", "--table-delete-codes", "s3cretA\ns3cretB\n", 2, "", true, ""},
    // Registering the screens writes the company database, never this installation's settings.
    {"registering screens needs a database", "--register-screens", "", 2, "", false, ""},
    {"registering screens names one database", "--register-screens /data/a.fdb /data/b.fdb", "", 2, "", false, ""},
};

TEST(SetupTool, HelpOwnerOnlySettingsAndNoEmptyPassword)
{
    for (const SetupCase &c : kSetupCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a settings file found afterwards can only come from this
        // run.
        const QString home = TestSupport::newTempFolder(QStringLiteral("setup"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOVANEL_HOME", home);
        p.setProcessEnvironment(env);
        // With sh -c the argument after the command text becomes $0, so the quoted "$0" is the
        // tool's path even if it has spaces. Under umask 000 no permission bit is masked, so a
        // narrow mode has to come from the tool itself. exec replaces the shell, and the exit code
        // and standard input are then the tool's own.
        p.start(QStringLiteral("/bin/sh"), {"-c", QStringLiteral("umask 000; exec \"$0\" ") + QLatin1String(c.args),
                                            QStringLiteral(TOVANEL_SETUP)});
        p.write(c.input);
        // Ends the input, so a tool that asks for more than the case supplies sees the end instead
        // of waiting until the time-out.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << p.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String(c.output)));

        const QString ini = home + QStringLiteral("/SYSTEM/config.ini");
        ASSERT_EQ(QFile::exists(ini), c.configMade);
        if (!c.configMade)
            continue;
        EXPECT_EQ(modeOf(ini), 0600) << std::oct << modeOf(ini);
        // Nothing beside it (the settings writer's lock or temporary file) is readable by others.
        for (const QFileInfo &fi : QDir(home + QStringLiteral("/SYSTEM")).entryInfoList(QDir::Files))
            EXPECT_EQ(modeOf(fi.filePath()) & 0077, 0) << fi.fileName().toStdString();
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The password and the three delete codes all begin with this fragment, so one check
        // covers both the enciphered and the hashed values.
        EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
        // The check for absence starts with a newline so that it matches only a key at the start
        // of a line. A longer key that merely ends in password= doesn't count.
        if (*c.storedPasswordLine)
            EXPECT_TRUE(text.contains(QLatin1String(c.storedPasswordLine)));
        else
            EXPECT_FALSE(text.contains(QStringLiteral("\npassword=")));
    }
}

TEST(SetupTool, SettingsFileIsOwnerOnlyWhileThePasswordIsStillBeingTyped)
{
    // The pass phrase goes in before the password is read: the file must be closed to
    // others from its first byte, not only at the end.
    const QString home = TestSupport::newTempFolder(QStringLiteral("setup"));
    const QString ini = home + QStringLiteral("/SYSTEM/config.ini");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOVANEL_HOME", home);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {"-c", QStringLiteral("umask 000; exec \"$0\" --db-account SYSDBA"), QStringLiteral(TOVANEL_SETUP)});
    // Looks every 20 ms, at most 200 times, so about 4 seconds. The QFile is made anew for each
    // look, and its size is 0 while the file doesn't exist.
    for (int i = 0; i < 200 && !QFile(ini).size(); ++i)
        QThread::msleep(20);
    ASSERT_GT(QFile(ini).size(), 0);
    // The input channel is still open and nothing has been written to it, so this is the mode
    // while the tool waits for the password.
    EXPECT_EQ(modeOf(ini), 0600) << std::oct << modeOf(ini);
    p.write("s3cret\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    // Checked again because storing the password writes the settings once more, and a replaced
    // file could have come back with a wider mode.
    EXPECT_EQ(modeOf(ini), 0600);
}

} // namespace

namespace {

// Runs the tool without a shell and with its input closed at once. Returns -1 when it doesn't
// start or takes longer than 60 seconds, which can't be taken for the expected 0 or 2; errors is
// left unchanged then.
int runSetup(const QString &home, const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOVANEL_HOME", home);
    // Firebird takes the user name and password from these variables when a connection names none.
    // Removing ISC_PASSWORD keeps a password set on the test machine out of the run.
    env.insert("ISC_USER", "SYSDBA");
    env.remove("ISC_PASSWORD");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOVANEL_SETUP), args);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

// The relations the user holds each privilege on, "PRIV:NAME" sorted.
QStringList privilegesOf(const QString &user)
{
    QStringList out;
    for (QSqlQuery q = Db::exec("SELECT TRIM(RDB$PRIVILEGE) || ':' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
                                "WHERE RDB$USER = :p_rdb_user ORDER BY 1",
                                {{":p_rdb_user", user}});
         Db::next(q);)
        out << q.value(0).toString();
    return out;
}

} // namespace

TEST(SetupTool, ConsoleGrantsBringAnExistingDatabaseUnderTheConsoleAccountsRule)
{
    const QString home = TestSupport::newTempFolder(QStringLiteral("setup"));
    const QString file = TestSupport::freshDatabaseFile();
    QString errors;
    // Goes first, so that the settings in this home already name the embedded database when the
    // console account is set.
    ASSERT_EQ(runSetup(home, {"--embedded", file}), 0);
    EXPECT_EQ(runSetup(home, {"--console-account", "9bad"}), 2) << "a name starts with a letter";
    ASSERT_EQ(runSetup(home, {"--console-account", "ro_desk"}, &errors), 0) << errors.toStdString();
    {
        QFile ini(home + QStringLiteral("/SYSTEM/config.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ini.readAll());
        // The name was given in lower case and is stored in upper case, the form in which the
        // privilege queries below look it up.
        EXPECT_TRUE(text.contains("consoleuser=RO_DESK"));
        EXPECT_FALSE(text.contains("consolepassword")) << "the embedded engine takes the name as given";
    }
    // Made outside the console: a table, a view on the login table, and grants beyond the rule.
    TDbTarget t;
    t.database = file;
    t.user = QStringLiteral("SYSDBA");
    ASSERT_TRUE(TDataMD::Connect(t));
    // Firebird turns unquoted names into upper case, which is why the checks look for SETUP_LATE.
    Db::exec("CREATE TABLE setup_late (id INTEGER)");
    Db::exec("CREATE VIEW setup_late_ids AS SELECT ga_id FROM bimil");
    Db::exec("CREATE SEQUENCE setup_late_seq");
    Db::exec("GRANT SELECT ON bimil TO USER RO_DESK");
    Db::exec("GRANT INSERT ON setup_late TO USER RO_DESK");
    Db::exec("GRANT USAGE ON SEQUENCE setup_late_seq TO USER RO_DESK");
    // The tool opens the same file next, so the test lets go of its own connection first.
    TDataMD::Disconnect();

    ASSERT_EQ(runSetup(home, {"--console-grants", file}, &errors), 0) << errors.toStdString();
    ASSERT_TRUE(TDataMD::Connect(t));
    const QStringList held = privilegesOf("RO_DESK");
    EXPECT_TRUE(held.contains("S:SETUP_LATE"));
    EXPECT_TRUE(held.contains("S:AD101T")) << "every company table";
    // Three of these were granted above and have to be revoked. SELECT on the view was never
    // granted, so its absence shows that the run doesn't treat a view like a table.
    for (const char *gone : {"S:BIMIL", "S:SETUP_LATE_IDS", "I:SETUP_LATE", "G:SETUP_LATE_SEQ"})
        EXPECT_FALSE(held.contains(gone)) << gone;
    for (const QString &p : held)
        EXPECT_TRUE(p.startsWith("S:")) << p.toStdString();
    // The template's own account was granted when the database was made.
    EXPECT_TRUE(privilegesOf("TOVANEL_SQL").contains("S:AD101T"));
    EXPECT_FALSE(privilegesOf("TOVANEL_SQL").contains("S:BIMIL"));
    TDataMD::Disconnect();
    // The option takes one database; with two nothing is chosen for the user and the call is
    // refused.
    EXPECT_EQ(runSetup(home, {"--console-grants", file, file}), 2);
}
