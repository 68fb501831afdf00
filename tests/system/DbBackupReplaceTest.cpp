// A backup or a restore replaces its target only when whole: killed or failing at any
// moment it leaves the database or backup that was there, and what it left beside it goes
// with the next run; the live database is never a target, by whatever name it is reached.

#include "core/DataModule.h"
#include "core/Db.h"
#include "system/AD409P.h"
#include "system/AD410P.h"
#include "system/DbBackup.h"
#include "tests/system/SystemFixture.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr int kBulkRows = 50000;

// A value read from a database file on a connection of its own; an invalid value when the
// file does not open or the statement fails.
QVariant valueIn(const QString &file, const QString &sql, const TBinds &binds = {})
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "replaceProbe");
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const auto &b : binds)
                q.bindValue(b.first, b.second);
            if (q.exec() && q.next())
                v = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("replaceProbe");
    return v;
}

void execIn(const QString &file, const QStringList &statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "replaceFill");
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        ASSERT_TRUE(db.open()) << file.toStdString();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("replaceFill");
}

QString markerOf(const QString &file)
{
    return valueIn(file, "SELECT cd_name FROM ae015t WHERE cd_ilno = :p_cd_ilno", {{":p_cd_ilno", "09"}}).toString();
}

// Which whole database the file is: "old" (the company's as it was, every screen row
// there), "new" (the whole restore of the bulk backup), else what is wrong with it.
QString whichDatabase(const QString &file)
{
    if (!QFileInfo::exists(file))
        return "no file";
    const QString marker = markerOf(file);
    // The screen registry: rows every company database holds from its creation.
    const int screens = valueIn(file, "SELECT COUNT(*) FROM adform").toInt();
    static const int screensMade = valueIn(TestSupport::templateDatabase(), "SELECT COUNT(*) FROM adform").toInt();
    if (screensMade > 0 && marker == "old" && screens == screensMade)
        return "old";
    if (screensMade > 0 && marker == "new" && screens == screensMade &&
        valueIn(file, "SELECT COUNT(*) FROM bulk_rows").toInt() == kBulkRows)
        return "new";
    return "broken: marker '" + marker + "', " + QString::number(screens) + " screen rows";
}

QByteArray digestOf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// A child process that runs the embedded engine gets a lock folder of its own: killed, it
// leaves the engine's shared locks taken, and in the machine's common folder they would
// stop every other program's engine that needs them.
void ownEngineLocks(QProcess &child)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD_LOCK", TestSupport::newTempFolder("engineLocks"));
    child.setProcessEnvironment(env);
}

QStringList entriesOf(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

class DbBackupReplaceTest : public DbTest
{
protected:
    static void SetUpTestSuite()
    {
        // A backup large enough that a restore of it takes a while, marked "new".
        s_folder = TestSupport::newTempFolder("bulkBackup");
        const QString source = s_folder + "/bulk.fdb";
        ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), source));
        execIn(source, {"CREATE TABLE bulk_rows (n INTEGER NOT NULL, t VARCHAR(200))",
                        QString("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < %1) DO BEGIN "
                                "INSERT INTO bulk_rows (n, t) VALUES (:i, LPAD('', 150, 'x') || :i); i = i + 1; END END")
                            .arg(kBulkRows),
                        "CREATE INDEX bulk_rows_n ON bulk_rows (n)", "CREATE INDEX bulk_rows_t ON bulk_rows (t)",
                        "INSERT INTO ae015t (cd_ilno, cd_name) VALUES ('09', 'new')"});
        s_fbk = s_folder + "/bulk.fbk";
        const DbBackup::TRun run = DbBackup::runGbak(DbBackup::backupArgs(source, s_fbk));
        ASSERT_TRUE(run.ok) << run.output.toStdString();
        // The same backup cut off part-way: a restore of it fails after writing much.
        QFile whole(s_fbk), cut(s_folder + "/cut.fbk");
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.read(whole.size() * 6 / 10));
    }
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        TestSupport::loginAs("200001", "A");
    }
    // A folder holding a good company database, marked "old".
    static QString folderWithGoodDatabase(const QString &prefix)
    {
        const QString folder = TestSupport::newTempFolder(prefix);
        const QString file = QDir(folder).filePath(DbBackup::kDatabaseFile);
        EXPECT_TRUE(QFile::copy(TestSupport::templateDatabase(), file));
        execIn(file, {"INSERT INTO ae015t (cd_ilno, cd_name) VALUES ('09', 'old')"});
        return folder;
    }
    static QString s_folder, s_fbk;
};
QString DbBackupReplaceTest::s_folder, DbBackupReplaceTest::s_fbk;

TEST_F(DbBackupReplaceTest, AFailedRunLeavesItsTargetAsItWasAndNothingBesideIt)
{
    struct Case {
        const char *name;
        QString file; // the target's name in its folder
        std::function<DbBackup::TRun(const QString &target)> run;
    };
    const QString cut = s_folder + "/cut.fbk";
    const QString none = s_folder + "/none.fdb";
    const Case cases[] = {
        {"restore by the engine", DbBackup::kDatabaseFile, [&](const QString &t) { return DbBackup::restoreInProcess(cut, t); }},
        {"restore by gbak", DbBackup::kDatabaseFile, [&](const QString &t) { return DbBackup::restoreWithGbak(cut, t); }},
        {"backup by the engine", DbBackup::kBackupFile, [&](const QString &t) { return DbBackup::backupInProcess(none, t); }},
        {"backup by gbak", DbBackup::kBackupFile, [&](const QString &t) { return DbBackup::backupWithGbak(none, t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A good file at the target, and what an earlier run killed part-way left beside it.
        const QString folder = folderWithGoodDatabase("failed");
        const QString target = QDir(folder).filePath(c.file);
        if (c.file == DbBackup::kBackupFile)
            ASSERT_TRUE(QFile::rename(QDir(folder).filePath(DbBackup::kDatabaseFile), target));
        QFile left(QDir(folder).filePath("." + c.file + ".0badf00d.part"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(QByteArray(1 << 20, 'x'));
        left.close();
        const QByteArray before = digestOf(target);

        const DbBackup::TRun run = c.run(target);
        EXPECT_TRUE(run.started);
        EXPECT_FALSE(run.ok);
        EXPECT_FALSE(run.output.isEmpty());
        EXPECT_EQ(digestOf(target), before);
        EXPECT_EQ(entriesOf(folder), QStringList{c.file});
        if (c.file == DbBackup::kDatabaseFile)
            EXPECT_EQ(whichDatabase(target), "old");
    }
}

TEST_F(DbBackupReplaceTest, KilledAtAnyMomentOfARestoreTheFolderKeepsAWholeDatabase)
{
    // The moments to kill, as shares of a whole run's time: from the engine starting to the
    // indexes being built at the end.
    const double moments[] = {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95};
    for (const QString mode : {"engine", "gbak"}) {
        SCOPED_TRACE(mode.toStdString());
        auto start = [&](QProcess &child, const QString &target) {
            child.setProcessChannelMode(QProcess::MergedChannels);
            ownEngineLocks(child);
            child.start(TOVANEL_RESTORE_CHILD, {mode, s_fbk, target});
            return child.waitForStarted(10000);
        };
        // A whole run first, for its time.
        const QString scratch = TestSupport::newTempFolder("wholeRun");
        const QString restored = QDir(scratch).filePath(DbBackup::kDatabaseFile);
        QElapsedTimer clock;
        clock.start();
        {
            QProcess child;
            ASSERT_TRUE(start(child, restored));
            ASSERT_TRUE(child.waitForFinished(120000));
            ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        }
        const qint64 whole = clock.elapsed();
        ASSERT_EQ(whichDatabase(restored), "new");

        const QString folder = folderWithGoodDatabase("killed");
        const QString target = QDir(folder).filePath(DbBackup::kDatabaseFile);
        int killedWhileRunning = 0;
        for (const double moment : moments) {
            SCOPED_TRACE(moment);
            QProcess child;
            ASSERT_TRUE(start(child, target));
            const bool endedByItself = child.waitForFinished(int(moment * double(whole)));
            if (!endedByItself) {
                ++killedWhileRunning;
                child.kill();
                child.waitForFinished(10000);
            }
            // Whole, always: the database that was there, or the restored one once it was put
            // in place.
            const QString found = whichDatabase(target);
            EXPECT_TRUE(found == "old" || found == "new") << found.toStdString();
            if (endedByItself)
                EXPECT_EQ(found, "new");
        }
        EXPECT_GE(killedWhileRunning, 4);
        // The next run removes what the killed ones left and puts its whole database in place.
        QProcess child;
        ASSERT_TRUE(start(child, target));
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        EXPECT_EQ(whichDatabase(target), "new");
        EXPECT_EQ(entriesOf(folder), QStringList{DbBackup::kDatabaseFile});
    }
}

TEST_F(DbBackupReplaceTest, TheLiveDatabaseIsNoTargetByAnyNameOrLink)
{
    // How a target folder reaches a file in use under the name the dialog writes to.
    enum class Reach { SameFile, SymbolicLink, HardLink, OpenElsewhere };
    const struct {
        const char *name;
        Reach reach;
    } reaches[] = {{"the live file itself", Reach::SameFile},
                   {"a symbolic link to it", Reach::SymbolicLink},
                   {"a hard link to it", Reach::HardLink},
                   {"a database another program holds open", Reach::OpenElsewhere}};
    const QString fbk = s_folder + "/small.fbk";
    if (!QFileInfo::exists(fbk))
        ASSERT_TRUE(DbBackup::runGbak(DbBackup::backupArgs(TestSupport::templateDatabase(), fbk)).ok);
    for (const bool restore : {false, true}) {
        for (const auto &r : reaches) {
            SCOPED_TRACE(std::string(restore ? "restore onto " : "backup onto ") + r.name);
            // The program's database under the very name the run writes.
            const QString name = restore ? DbBackup::kDatabaseFile : DbBackup::kBackupFile;
            const QString liveFolder = TestSupport::newTempFolder("live");
            const QString live = QDir(liveFolder).filePath(name);
            ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), live));
            TDbTarget t;
            t.database = live;
            t.user = "SYSDBA";
            QString err;
            ASSERT_TRUE(TDataMD::Connect(t, &err)) << err.toStdString();
            Db::exec("INSERT INTO ae015t (cd_ilno, cd_name) VALUES ('09', 'live')");

            QString folder = liveFolder;
            QProcess holder;
            if (r.reach != Reach::SameFile) {
                folder = TestSupport::newTempFolder("reach");
                const QString at = QDir(folder).filePath(name);
                if (r.reach == Reach::SymbolicLink)
                    ASSERT_TRUE(QFile::link(live, at));
                else if (r.reach == Reach::HardLink)
                    ASSERT_EQ(::link(QFile::encodeName(live).constData(), QFile::encodeName(at).constData()), 0);
                else {
                    ASSERT_TRUE(QFile::copy(TestSupport::templateDatabase(), at));
                    holder.setProcessChannelMode(QProcess::MergedChannels);
                    ownEngineLocks(holder);
                    holder.start("isql-fb", {"-user", "SYSDBA", at});
                    ASSERT_TRUE(holder.waitForStarted(10000));
                    holder.write("SELECT 'held' FROM rdb$database;\n");
                    QByteArray said;
                    while (!said.contains("\nheld") && holder.waitForReadyRead(10000))
                        said += holder.readAll();
                    ASSERT_TRUE(said.contains("\nheld")) << said.toStdString();
                }
            }
            const QString target = QDir(folder).filePath(name);
            const QStringList entries = entriesOf(folder);
            const qint64 size = QFileInfo(live).size();
            TestMessages::clear();
            if (restore) {
                TAD410F d;
                d.ac_file->setText(fbk);
                d.ac_path->setText(folder);
                d.RestoreBtn->click();
            } else {
                TAD409F d;
                d.CB_my->setChecked(true);
                d.ac_path->setText(folder);
                d.BackupBtn->click();
            }
            ASSERT_FALSE(TestMessages::texts().isEmpty());
            EXPECT_EQ(TestMessages::texts().last(), (restore ? QString("사용 중인 DataBase에는 복원할 수 없습니다: ")
                                                             : QString("사용 중인 DataBase에는 백업할 수 없습니다: ")) + target)
                << TestMessages::texts().join('|').toStdString();
            EXPECT_FALSE(TestMessages::contains("완료"));
            // Nothing written: the live file keeps its rows and the program goes on with it.
            EXPECT_EQ(entriesOf(folder), entries);
            EXPECT_EQ(QFileInfo(live).size(), size);
            EXPECT_EQ(Db::scalar("SELECT cd_name FROM ae015t WHERE cd_ilno = :p_cd_ilno", {{":p_cd_ilno", "09"}}).toString(), "live");
            Db::exec("UPDATE ae015t SET cd_name = :p_cd_name WHERE cd_ilno = '09'", {{":p_cd_name", "still"}});
            EXPECT_EQ(Db::scalar("SELECT cd_name FROM ae015t WHERE cd_ilno = '09'").toString(), "still");
            if (holder.state() == QProcess::Running) {
                holder.closeWriteChannel();
                holder.waitForFinished(10000);
            }
            TestSupport::disconnect();
        }
    }
}

} // namespace
