// Backup and restore: by this process's embedded engine on the database the program holds
// open, by gbak on a file it does not; the views made again, the automatic-backup folder.

#include "core/Db.h"
#include "core/Paths.h"
#include "system/AD409P.h"
#include "system/AD410P.h"
#include "system/AD419P.h"
#include "system/DbBackup.h"
#include "system/ConsoleAccount.h"
#include "system/ReadOnlySql.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "tests/system/SystemFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace SystemFixture;

namespace {

class DbBackupTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        TestSupport::loginAs("200001", "A");
    }
    // Rows of a table in another database file, read on a connection of its own.
    static int rowsIn(const QString &file, const QString &table)
    {
        int n = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "restored");
            db.setDatabaseName(file);
            db.setUserName("SYSDBA");
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec("SELECT COUNT(*) FROM " + table) && q.next())
                    n = q.value(0).toInt();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("restored");
        return n;
    }
};

TEST_F(DbBackupTest, BackupIntoAFolderWithABlankThenRestoreIntoANewFolder)
{
    // A company file not open in this process (the engine locks a file it has open).
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', 'x', 'a,b,c,d,e,f')");
    const QString source = TestSupport::newTempFolder("source") + "/company.fdb";
    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), source));
    const QString folder = TestSupport::newTempFolder("backup") + "/백업 폴더";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fbk = QDir(folder).filePath("VDATABASE.FBK");
    DbBackup::TRun run = DbBackup::runGbak(DbBackup::backupArgs(source, fbk));
    ASSERT_TRUE(run.ok) << run.output.toStdString();
    ASSERT_TRUE(QFile::exists(fbk));

    // The restore dialog, into a new folder with a blank in its name.
    const QString into = TestSupport::newTempFolder("restore") + "/새 DB";
    ASSERT_TRUE(QDir().mkpath(into));
    TAD410F r;
    r.ac_file->setText(fbk);
    r.ac_path->setText(into);
    TestMessages::clear();
    r.RestoreBtn->click();
    EXPECT_EQ(TestMessages::texts().last(), "복구가 완료 되었습니다.") << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(rowsIn(QDir(into).filePath("VDATABASE.FDB"), "tr050t"), rowsIn(source, "tr050t"));
    // Again into the same folder: replaced only after the question.
    TestMessages::clear();
    TestMessages::answerNext({false});
    r.RestoreBtn->click();
    EXPECT_FALSE(TestMessages::contains("복구가 완료 되었습니다."));
}

// Runs statements on a database file of its own connection; the first column of the last
// statement's first row comes back.
QVariant onFile(const QString &file, const QStringList &statements)
{
    QVariant last;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "onFile");
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        EXPECT_TRUE(db.open()) << file.toStdString();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            last = q.isSelect() && q.next() ? q.value(0) : QVariant();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("onFile");
    return last;
}

TEST_F(DbBackupTest, ARestoreOfAnOlderBackupComesBackWithTheConsoleGrantsAndTheUniqueLoginIndex)
{
    // A database as an earlier version left it: no unique index on the login identifier, no
    // grants of the console's account, two accounts on one identifier.
    const QString source = TestSupport::newTempFolder("older") + "/company.fdb";
    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), source));
    const QString console = ConsoleAccount::user();
    onFile(source, {QStringLiteral("DROP INDEX ") + Rights::kLoginIdIndex, "CREATE INDEX bimil_ga_id ON bimil (ga_id)",
                    "EXECUTE BLOCK AS DECLARE r VARCHAR(63); BEGIN FOR SELECT DISTINCT TRIM(RDB$RELATION_NAME) FROM "
                    "RDB$USER_PRIVILEGES WHERE RDB$USER = '" + console + "' INTO :r DO EXECUTE STATEMENT 'REVOKE ALL ON \"' || r || "
                    "'\" FROM USER " + console + "'; END",
                    "INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1001', 'kim')",
                    "INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1002', 'kim')",
                    "INSERT INTO bimil (ga_sabn, ga_id) VALUES ('1003', 'lee')"});
    const QString grants = "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = '" + console + "'";
    const QString index = QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = '") + Rights::kLoginIdIndex +
                          "' AND RDB$UNIQUE_FLAG = 1";
    ASSERT_EQ(onFile(source, {grants}).toInt(), 0);
    const QString folder = TestSupport::newTempFolder("olderBackup");
    const QString fbk = QDir(folder).filePath("VDATABASE.FBK");
    const auto backUp = [&] {
        QFile::remove(fbk);
        const DbBackup::TRun run = DbBackup::runGbak(DbBackup::backupArgs(source, fbk));
        ASSERT_TRUE(run.ok) << run.output.toStdString();
    };
    const QString into = TestSupport::newTempFolder("inStep");
    const QString restored = QDir(into).filePath("VDATABASE.FDB");
    const auto restore = [&] {
        TAD410F r;
        r.ac_file->setText(fbk);
        r.ac_path->setText(into);
        TestMessages::clear();
        r.RestoreBtn->click();
        // The last message is the closing one (a question to replace the file comes before it).
        return TestMessages::texts().isEmpty() ? QString() : TestMessages::texts().last();
    };
    // Shared: restored with the grants; the message names the identifier and the index waits.
    backUp();
    const QString said = restore();
    EXPECT_TRUE(said.startsWith("복구가 완료 되었습니다.\r\r")) << said.toStdString();
    EXPECT_TRUE(said.contains("\n  kim: 1001, 1002")) << said.toStdString();
    EXPECT_FALSE(said.contains("lee"));
    EXPECT_TRUE(said.contains("bimil.ga_id"));
    EXPECT_GT(onFile(restored, {grants}).toInt(), 0);
    EXPECT_EQ(onFile(restored, {index}).toInt(), 0);
    // Each its own identifier: the restore adds the index and says only that it is done.
    onFile(source, {"UPDATE bimil SET ga_id = 'kim2' WHERE ga_sabn = '1002'"});
    backUp();
    EXPECT_EQ(restore(), "복구가 완료 되었습니다.");
    EXPECT_EQ(onFile(restored, {index}).toInt(), 1);
    // The server set-up's tool restores through the same step.
    const QString byGbak = TestSupport::newTempFolder("inStepGbak") + "/VDATABASE.FDB";
    const DbBackup::TRun run = DbBackup::restoreWithGbak(fbk, byGbak);
    ASSERT_TRUE(run.ok) << run.output.toStdString();
    EXPECT_TRUE(run.note.isEmpty());
    EXPECT_EQ(onFile(byGbak, {index}).toInt(), 1);
    EXPECT_GT(onFile(byGbak, {grants}).toInt(), 0);
    // An ordinary user's console reads a table of the restored database.
    QString error;
    TDbTarget t;
    t.database = restored;
    t.user = "SYSDBA";
    ASSERT_TRUE(TDataMD::Connect(t, &error)) << error.toStdString();
    TestSupport::loginAs("1003", "");
    const ReadOnlySql::TResult r = ReadOnlySql::query("select count(*) as n from ae015t");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_GE(r.rows[0].at(0).toInt(), 0);
}

TEST_F(DbBackupTest, FailuresAreReportedAndTheLiveDatabaseIsNeverReplaced)
{
    // A backup file that is none: gbak's own text, never "완료".
    const QString folder = TestSupport::newTempFolder("bad");
    QFile junk(folder + "/junk.fbk");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a backup");
    junk.close();
    TAD410F r;
    r.ac_file->setText(folder + "/junk.fbk");
    r.ac_path->setText(folder);
    TestMessages::clear();
    r.RestoreBtn->click();
    ASSERT_FALSE(TestMessages::texts().isEmpty());
    EXPECT_TRUE(TestMessages::texts().last().startsWith("복구 작업이 실패했습니다.")) << TestMessages::texts().join('|').toStdString();
    EXPECT_FALSE(TestMessages::contains("복구가 완료 되었습니다."));

    // The folder of the database in use: refused, its file untouched.
    QString error;
    const QString live = DbBackup::databasePath(&error);
    ASSERT_TRUE(error.isEmpty());
    QFile::copy(folder + "/junk.fbk", folder + "/copy.fbk");
    r.ac_file->setText(folder + "/copy.fbk");
    r.ac_path->setText(QFileInfo(live).absolutePath());
    if (QFileInfo(live).fileName() == "VDATABASE.FDB") {
        TestMessages::clear();
        r.RestoreBtn->click();
        EXPECT_TRUE(TestMessages::texts().last().startsWith("사용 중인 DataBase에는 복원할 수 없습니다"));
    }
    EXPECT_TRUE(DbBackup::isLiveDatabase(live));
    EXPECT_TRUE(QFileInfo::exists(live));

    // The checks before anything starts.
    TAD409F b;
    b.CB_my->setChecked(false);
    b.CB_ip->setChecked(false);
    TestMessages::clear();
    b.BackupBtn->click();
    b.CB_ip->setChecked(true);
    b.BackupBtn->click();
    b.ac_ipad->setText("1.2.3.4;reboot");
    b.BackupBtn->click();
    const QString dbPath = "DBPath :" + live;
    EXPECT_EQ(TestMessages::texts(), (QStringList{"DataBase 위치를 선택 하셔야 합니다.", dbPath, "고정 IP에 체크 했으면 IP값이 있어야 합니다.",
                                                  dbPath, "서버 주소가 올바르지 않습니다: 1.2.3.4;reboot"}))
        << TestMessages::texts().join('|').toStdString();

    // Where the separate tool would run, it must be there before anything starts; this
    // computer's database, which the program's own engine backs up, needs no tool.
    const QString gbakBefore = TConfigFile::value("backup", "gbak").toString();
    TConfigFile::setValue("backup", "gbak", "/nonexistent/bin/gbak");
    b.ac_ipad->setText("127.0.0.1");
    b.ac_path->setText(folder);
    TestMessages::clear();
    b.BackupBtn->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당경로[/nonexistent/bin/gbak]에gbak 파일이 없습니다."});
    TConfigFile::setValue("backup", "gbak", "no-such-backup-tool");
    TestMessages::clear();
    b.BackupBtn->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"해당경로[" + qEnvironmentVariable("PATH") + "]에no-such-backup-tool 파일이 없습니다."});
    b.CB_my->setChecked(true);
    TestMessages::clear();
    TestMessages::answerNext({false});
    b.BackupBtn->click();
    EXPECT_EQ(TestMessages::texts().first(), dbPath) << TestMessages::texts().join('|').toStdString();
    EXPECT_FALSE(TestMessages::texts().join('|').contains("파일이 없습니다"));
    TConfigFile::setValue("backup", "gbak", gbakBefore);
    // The account never reaches the command line.
    EXPECT_FALSE(DbBackup::backupArgs("a", "b").join(' ').contains("password"));
}

// Every user table's rows, each row as text, sorted: two databases compare equal when every
// table holds the same rows.
std::map<QString, QStringList> tableRows(QSqlDatabase db)
{
    std::map<QString, QStringList> out;
    QSqlQuery t(db);
    EXPECT_TRUE(t.exec("SELECT TRIM(rdb$relation_name) FROM rdb$relations WHERE rdb$system_flag = 0 AND rdb$view_blr IS NULL"));
    QStringList tables;
    while (t.next())
        tables << t.value(0).toString();
    for (const QString &table : tables) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("SELECT * FROM \"" + table + "\"")) << table.toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
            rows << cells.join(QChar(0x1f));
        }
        rows.sort();
        out[table] = rows;
    }
    return out;
}

TEST_F(DbBackupTest, TheProgramsOwnEngineBacksUpTheOpenDatabaseAndRestoresItIntoAnotherFolder)
{
    // Rows of several kinds in the database this process holds open with the embedded engine.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', '결재 라인', 'a,b,c,d,e,f')");
    Db::exec("UPDATE trcont SET tr_bkph = '/srv/백업' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME999F', '자체 화면', '2', '999')");
    QString error;
    const QString live = DbBackup::databasePath(&error);
    ASSERT_TRUE(error.isEmpty());
    ASSERT_TRUE(DbBackup::runsInProcess());

    const QString folder = TestSupport::newTempFolder("embedded") + "/백업 폴더";
    ASSERT_TRUE(QDir().mkpath(folder));
    TAD409F b;
    b.CB_my->setChecked(true);
    b.ac_path->setText(folder);
    QStringList formats;
    QObject::connect(b.Progress, &QProgressBar::valueChanged, &b, [&] {
        formats << b.Progress->format();
        if (formats.size() == 5)
            b.grab().save(TestSupport::grabFile("AD409F-backup-running.png"));
    });
    TestMessages::clear();
    b.BackupBtn->click();
    const QString fbk = QDir(folder).filePath(DbBackup::kBackupFile);
    EXPECT_EQ(TestMessages::texts(), (QStringList{"DBPath :" + live,
                                                  "Data Base Back Up을 받으시겠습니까?\r\n원본: " + live + "\r\n대상: " + fbk,
                                                  "백업 작업이 완료되었습니다."}))
        << TestMessages::texts().join('|').toStdString();
    ASSERT_TRUE(QFileInfo(fbk).size() > 0);
    // The progress shows the engine's own lines while it works, and nothing is left beside the file.
    EXPECT_TRUE(std::any_of(formats.cbegin(), formats.cend(), [](const QString &f) { return f.startsWith("gbak:"); }))
        << formats.join('|').toStdString();
    EXPECT_EQ(b.Progress->format(), "%p%");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{DbBackup::kBackupFile});

    // Restored into another folder: every table holds the same rows.
    const QString into = TestSupport::newTempFolder("embeddedRestore") + "/새 DB";
    ASSERT_TRUE(QDir().mkpath(into));
    TAD410F r;
    r.ac_file->setText(fbk);
    r.ac_path->setText(into);
    TestMessages::clear();
    r.RestoreBtn->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"복구가 완료 되었습니다."}) << TestMessages::texts().join('|').toStdString();
    const std::map<QString, QStringList> mine = tableRows(Db::conn());
    std::map<QString, QStringList> restored;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "embeddedRestored");
        db.setDatabaseName(QDir(into).filePath(DbBackup::kDatabaseFile));
        db.setUserName("SYSDBA");
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        ASSERT_TRUE(db.open());
        restored = tableRows(db);
        db.close();
    }
    QSqlDatabase::removeDatabase("embeddedRestored");
    EXPECT_GT(mine.size(), 50u);
    EXPECT_EQ(restored, mine);
    EXPECT_TRUE(mine.at("AE015T").join('|').contains("결재 라인"));

    // Onto the live database: refused as ever, its file and rows untouched.
    const qint64 size = QFileInfo(live).size();
    TestMessages::clear();
    r.ac_path->setText(QFileInfo(live).absolutePath());
    const QString liveCopyName = QFileInfo(live).fileName();
    if (liveCopyName == DbBackup::kDatabaseFile) {
        r.RestoreBtn->click();
        EXPECT_TRUE(TestMessages::texts().last().startsWith("사용 중인 DataBase에는 복원할 수 없습니다"));
    }
    EXPECT_TRUE(DbBackup::isLiveDatabase(live));
    EXPECT_EQ(QFileInfo(live).size(), size);
    EXPECT_EQ(tableRows(Db::conn()), mine);
}

TEST_F(DbBackupTest, AFailedEngineRunSaysWhyAndKeepsTheLastGoodBackup)
{
    const QString folder = TestSupport::newTempFolder("embeddedFail");
    const QString fbk = QDir(folder).filePath(DbBackup::kBackupFile);
    {
        QFile old(fbk);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the last good backup");
    }
    const DbBackup::TRun run = DbBackup::backupInProcess(folder + "/none.fdb", fbk);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.output.isEmpty());
    QFile old(fbk);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the last good backup");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{DbBackup::kBackupFile});

    // The dialog's message for a backup file that is none, restored by the engine.
    TAD410F r;
    r.ac_file->setText(fbk);
    r.ac_path->setText(folder);
    TestMessages::clear();
    r.RestoreBtn->click();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().last().startsWith("복구 작업이 실패했습니다.\r\r")) << TestMessages::texts().join('|').toStdString();
    EXPECT_GT(TestMessages::texts().last().size(), QString("복구 작업이 실패했습니다.\r\r").size());
}

TEST_F(DbBackupTest, ViewsMadeAgainChangeNothingAndTheBackupFolderIsStored)
{
    QStringList created;
    QString error;
    ASSERT_TRUE(DbBackup::createViews(&created, &error)) << error.toStdString();
    EXPECT_EQ(created, (QStringList{"BANNER_AD2", "KEYWORD_GJMT2", "KEYWORD_PERMT2"}));
    ASSERT_TRUE(DbBackup::createViews(&created, &error)) << error.toStdString();
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM rdb$relations WHERE rdb$view_blr IS NOT NULL AND rdb$system_flag = 0 "
                         "AND TRIM(rdb$relation_name) IN ('BANNER_AD2', 'KEYWORD_GJMT2', 'KEYWORD_PERMT2')")
                  .toInt(),
              3);

    TAD419F f;
    f.ac_path->setText("/srv/backup");
    f.SaveBtn->click();
    EXPECT_EQ(DbBackup::backupFolder(), "/srv/backup");
    f.ac_path->clear();
    f.SaveBtn->click();
    EXPECT_TRUE(Db::scalar("SELECT tr_bkph FROM trcont WHERE tr_kubn = '01'").isNull());
    Db::exec("DELETE FROM trcont WHERE tr_kubn = '01'");
    f.ac_path->setText("/srv/b2");
    f.SaveBtn->click();
    EXPECT_EQ(DbBackup::backupFolder(), "/srv/b2");
}

} // namespace
