// Backup and restore with gbak, the views made again, the automatic-backup folder.

#include "core/Db.h"
#include "system/AD409P.h"
#include "system/AD410P.h"
#include "system/AD419P.h"
#include "system/DbBackup.h"
#include "tests/system/SystemFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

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
    EXPECT_EQ(TestMessages::texts(), (QStringList{"DataBase 위치를 선택 하셔야 합니다.", "고정 IP에 체크 했으면 IP값이 있어야 합니다.",
                                                  "서버 주소가 올바르지 않습니다: 1.2.3.4;reboot"}))
        << TestMessages::texts().join('|').toStdString();
    // The account never reaches the command line.
    EXPECT_FALSE(DbBackup::backupArgs("a", "b").join(' ').contains("password"));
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
