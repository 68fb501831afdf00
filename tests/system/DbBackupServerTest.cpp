// Backup and restore of a database the Firebird server holds open (the multi-user set-up):
// gbak reads it through the server with the installation's account from its environment.
// Needs the server on 127.0.0.1:3050 (scripts/start-fb-server.sh) and its SYSDBA password
// in TOVANEL_TEST_FB_PASSWORD.

#include "core/Cipher.h"
#include "core/DataModule.h"
#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "system/AD409P.h"
#include "system/AD410P.h"
#include "system/DbBackup.h"
#include "tests/support/ServerRace.h"
#include "tests/system/SystemFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using ServerRace::openUpForServer;
using ServerRace::serverPassword;

// Exercises backup and restore while a Firebird server holds the source database open. SetUp gives
// each test its own copy of the template, connects to it through the server and writes an account
// into the configuration for gbak to use; TearDown disconnects and writes the saved settings back.
// The tests fill in and click the real dialogs, or call the gbak runner directly, and judge the
// outcome by the messages shown. They then look at the files left on disk and count rows, through
// the open server connection for the live database and through rowsIn for the others.
class DbBackupServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TPublicFUNC::PostConnect("127.0.0.1", "3050") || serverPassword().isEmpty())
            GTEST_SKIP() << "no Firebird server on 127.0.0.1:3050 or no TOVANEL_TEST_FB_PASSWORD";
        TestMessages::clear();
        TestMessages::setDefaultAnswer(true);
        PublicVar().reset();
        // The live database under the name the dialogs restore to, so a restore into its
        // folder aims at it.
        m_folder = TestSupport::newTempFolder("live");
        m_live = QDir(m_folder).filePath(DbBackup::kDatabaseFile);
        ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), m_live));
        openUpForServer(m_live);
        // Read before useAccount overwrites these keys, so TearDown has the earlier values to
        // write back.
        for (const char *key : {"user", "password"})
            m_saved[key] = TConfigFile::value("database", key).toString();
        m_savedPhrase = TConfigFile::value("install", "passphrase").toString();
        // useAccount encrypts with this phrase, so one must be in place first. m_savedPhrase stays
        // empty in this case, and TearDown writes that empty value back.
        if (m_savedPhrase.isEmpty())
            TConfigFile::setValue("install", "passphrase", "BKUP4321");
        // The connection below takes its password from the target struct; the account stored here
        // is the one gbak runs with.
        useAccount(serverPassword());
        TDbTarget t;
        t.host = QStringLiteral("127.0.0.1");
        t.database = m_live;
        t.user = QStringLiteral("SYSDBA");
        t.password = serverPassword();
        QString err;
        ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
        TestSupport::loginAs("200001", "A");
    }
    void TearDown() override
    {
        TestSupport::disconnect();
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            TConfigFile::setValue("database", it.key(), it.value());
        TConfigFile::setValue("install", "passphrase", m_savedPhrase);
    }
    // Stores the password encrypted under the current install passphrase, so the passphrase has to
    // be set beforehand. A test may call it again to change what the next gbak run logs on with;
    // the connection opened in SetUp stays as it is.
    static void useAccount(const QString &password)
    {
        TConfigFile::setValue("database", "user", "SYSDBA");
        TConfigFile::setValue("database", "password",
                              TCipher::encrypt(password, TConfigFile::value("install", "passphrase").toString()));
    }
    // Opens the file by its path, with no host, on a connection of its own. Gives -1 when the file
    // does not open or the count fails, which keeps a broken file apart from an empty table (0).
    // The table name is joined into the SQL because an identifier cannot be bound, so pass only
    // fixed names.
    static int rowsIn(const QString &file, const QString &table)
    {
        int n = -1;
        {
            // The inner block ends the life of the handle and the query before removeDatabase; Qt
            // warns that the connection is still in use if either outlives it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "restoredFromServer");
            db.setDatabaseName(file);
            db.setUserName("SYSDBA");
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec("SELECT COUNT(*) FROM " + table) && q.next())
                    n = q.value(0).toInt();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("restoredFromServer");
        return n;
    }
    QString m_folder, m_live, m_savedPhrase;
    QMap<QString, QString> m_saved;
};

TEST_F(DbBackupServerTest, BackupThroughTheServerThenRestoreIntoANewFolder)
{
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', '서버', 'a,b')");
    // Counted after the insert, so it includes the new row: if the template held 40 rows this is
    // 41, and a restore that lost the row would give 40 and fail at the end.
    const int before = Db::scalar("SELECT COUNT(*) FROM ae015t").toInt();

    // A space and Hangul in the folder name check that the path reaches the tool as one intact
    // argument.
    const QString folder = TestSupport::newTempFolder("srvbackup") + "/백업 폴더";
    ASSERT_TRUE(QDir().mkpath(folder));
    TAD409F b;
    b.CB_ip->setChecked(true);
    b.ac_ipad->setText("127.0.0.1");
    b.ac_path->setText(folder);
    TestMessages::clear();
    b.BackupBtn->click();
    // Stops here when no message came, since last() must not be called on an empty list.
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    EXPECT_EQ(TestMessages::texts().last(), "백업 작업이 완료되었습니다.") << TestMessages::texts().join('|').toStdString();
    const QString fbk = QDir(folder).filePath(DbBackup::kBackupFile);
    ASSERT_TRUE(QFileInfo::exists(fbk));

    const QString into = TestSupport::newTempFolder("srvrestore") + "/새 DB";
    ASSERT_TRUE(QDir().mkpath(into));
    TAD410F r;
    r.ac_file->setText(fbk);
    r.ac_path->setText(into);
    TestMessages::clear();
    r.RestoreBtn->click();
    EXPECT_EQ(TestMessages::texts().last(), "복구가 완료 되었습니다.") << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(rowsIn(QDir(into).filePath(DbBackup::kDatabaseFile), "ae015t"), before);
}

TEST_F(DbBackupServerTest, WrongAccountAndUnwritableTargetAreFailuresAndTheLiveFileStays)
{
    const QString source = DbBackup::source("127.0.0.1", m_live);
    // A wrong password: gbak's refusal, and the password never on its command line.
    useAccount("not-the-password");
    const QString folder = TestSupport::newTempFolder("srvfail");
    const QStringList args = DbBackup::backupArgs(source, QDir(folder).filePath(DbBackup::kBackupFile));
    DbBackup::TRun run = DbBackup::runGbak(args);
    // Started but not ok tells a refusal by gbak from a tool that could not be launched.
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.output.isEmpty());
    EXPECT_FALSE(args.join(' ').contains(serverPassword()));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(DbBackup::kBackupFile)));

    // A target gbak cannot write.
    useAccount(serverPassword());
    // Ordinary folders and files cannot be created under /proc, even by root, so this fails
    // whichever user runs the tests.
    run = DbBackup::runGbak(DbBackup::backupArgs(source, "/proc/tovanel-none/" + DbBackup::kBackupFile));
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.output.isEmpty());

    // A restore aimed at the live database's folder is refused and its file is untouched.
    run = DbBackup::runGbak(DbBackup::backupArgs(source, QDir(folder).filePath(DbBackup::kBackupFile)));
    // The backup must be good, or the restore below could be turned down for its source and not
    // its target.
    ASSERT_TRUE(run.ok) << run.output.toStdString();
    const int rows = Db::scalar("SELECT COUNT(*) FROM tr050t").toInt();
    const qint64 size = QFileInfo(m_live).size();
    TAD410F r;
    r.ac_file->setText(QDir(folder).filePath(DbBackup::kBackupFile));
    r.ac_path->setText(m_folder);
    TestMessages::clear();
    r.RestoreBtn->click();
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    // Only the start is compared, because the target's path follows it.
    EXPECT_TRUE(TestMessages::texts().last().startsWith("사용 중인 DataBase에는 복원할 수 없습니다"))
        << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(QFileInfo(m_live).size(), size);
    // Asked over the connection opened in SetUp, so it also shows that the live database still
    // answers.
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM tr050t").toInt(), rows);
}

TEST_F(DbBackupServerTest, ACutOffRestoreKeepsTheDatabaseThereAndTheLiveFileIsNoBackupTarget)
{
    // A backup through the server, cut short: the tool fails part-way through its restore.
    const QString folder = TestSupport::newTempFolder("srvcut");
    const QString fbk = QDir(folder).filePath(DbBackup::kBackupFile);
    DbBackup::TRun run = DbBackup::runGbak(DbBackup::backupArgs(DbBackup::source("127.0.0.1", m_live), fbk));
    ASSERT_TRUE(run.ok) << run.output.toStdString();
    QFile whole(fbk), cut(folder + "/cut.fbk");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
    // Keeps the first half only: of 1000 bytes, 500 remain. The beginning is genuine, so the
    // restore gets under way before the data runs out.
    cut.write(whole.read(whole.size() / 2));
    // Closing flushes what QFile still buffers, so the restore reads the full half.
    cut.close();
    // A good database in the folder the restore aims at; the user agrees to replace it.
    const QString into = TestSupport::newTempFolder("srvgood");
    const QString good = QDir(into).filePath(DbBackup::kDatabaseFile);
    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), good));
    const int rows = rowsIn(good, "adform");
    // Rules out both the -1 of a failed read and an empty table, either of which would make the
    // later comparison prove nothing.
    ASSERT_GT(rows, 0);
    TAD410F r;
    r.ac_file->setText(cut.fileName());
    r.ac_path->setText(into);
    TestMessages::clear();
    r.RestoreBtn->click();
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    EXPECT_TRUE(TestMessages::texts().last().startsWith("복구 작업이 실패했습니다.")) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(rowsIn(good, "adform"), rows);
    // Hidden files are listed too, so a leftover whose name begins with a dot would also fail
    // this.
    EXPECT_EQ(QDir(into).entryList(QDir::Files | QDir::Hidden), QStringList{DbBackup::kDatabaseFile});

    // A backup folder whose backup file name is a link to the live database: refused, the
    // live file untouched and the server's database still in use.
    const QString linked = TestSupport::newTempFolder("srvlink");
    const QString target = QDir(linked).filePath(DbBackup::kBackupFile);
    // The link's own name differs from the live file's, so comparing file names alone would not
    // reveal that both are the same file.
    ASSERT_TRUE(QFile::link(m_live, target));
    const qint64 size = QFileInfo(m_live).size();
    TAD409F b;
    b.CB_ip->setChecked(true);
    b.ac_ipad->setText("127.0.0.1");
    b.ac_path->setText(linked);
    TestMessages::clear();
    b.BackupBtn->click();
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    EXPECT_EQ(TestMessages::texts().last(), "사용 중인 DataBase에는 백업할 수 없습니다: " + target)
        << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(QFileInfo(m_live).size(), size);
    EXPECT_GT(Db::scalar("SELECT COUNT(*) FROM adform").toInt(), 0);
}

TEST_F(DbBackupServerTest, OnTheServerTheBackupToolMustBeThereBeforeAnythingStarts)
{
    // Connected through the server: the separate tool does the work, so both dialogs look
    // for it first and start nothing without it.
    EXPECT_FALSE(DbBackup::runsInProcess());
    const QString before = TConfigFile::value("backup", "gbak").toString();
    // Stays in the configuration until the last line of the test. The checks in between are
    // EXPECTs, which carry on after a failure, so the old value is still written back.
    TConfigFile::setValue("backup", "gbak", "/nonexistent/bin/gbak");
    const QString folder = TestSupport::newTempFolder("srvnogbak");
    const QString missing = "해당경로[/nonexistent/bin/gbak]에gbak 파일이 없습니다.";
    for (const bool local : {false, true}) {
        TAD409F b;
        (local ? b.CB_my : b.CB_ip)->setChecked(true);
        b.ac_ipad->setText(local ? "localhost" : "127.0.0.1");
        b.ac_path->setText(folder);
        TestMessages::clear();
        b.BackupBtn->click();
        // Compares the whole list: exactly one message, with no question before it and no
        // completion after it.
        EXPECT_EQ(TestMessages::texts(), QStringList{missing}) << local;
    }
    TAD410F r;
    // No backup was ever written here, yet the message expected is the one about the tool, so the
    // tool is looked for before the source file is complained about.
    r.ac_file->setText(QDir(folder).filePath(DbBackup::kBackupFile));
    r.ac_path->setText(folder);
    TestMessages::clear();
    r.RestoreBtn->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{missing});
    EXPECT_TRUE(QDir(folder).isEmpty());
    TConfigFile::setValue("backup", "gbak", before);
}

} // namespace
