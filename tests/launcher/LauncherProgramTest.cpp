// The launcher as a user meets it: started from Tovanel's quick menu, its window and file
// list, the real program file, and the one version file read by the login and the launcher.

#include "core/Main.h"
#include "core/VersionCheck.h"
#include "launcher/SelcompP.h"
#include "launcher/TovanelstartP.h"
#include "launcher/UpdateManifest.h"
#include "tests/launcher/LauncherFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

using namespace LauncherTest;

namespace {

// Answers the file list when it opens: a picture of it, then "업데이트 실행".
void acceptFileListWhenShown(QStringList &shown)
{
    // The timer has to be set before the launcher runs, because the dialog is modal and blocks
    // run(); it fires inside the dialog's own event loop. shown is held by reference and must
    // outlive the timer.
    QTimer::singleShot(50, [&shown] {
        auto *dialog = qobject_cast<Tselcomp *>(QApplication::activeModalWidget());
        // Not open yet: look again in 50 ms.
        if (!dialog) {
            acceptFileListWhenShown(shown);
            return;
        }
        for (int i = 0; i < dialog->checklist->count(); ++i) {
            const QListWidgetItem *item = dialog->checklist->item(i);
            if (item->checkState() == Qt::Checked)
                shown << item->text();
        }
        // The list is for reading: which files are taken cannot be changed here.
        EXPECT_FALSE(dialog->checklist->isEnabled());
        EXPECT_EQ(dialog->windowTitle(), "Tovanel Update");
        dialog->grab().save(TestSupport::grabFile(QStringLiteral("launcher-selcomp.png")));
        dialog->Button1->click();
    });
}

} // namespace

TEST_F(ProgramFolder, QuickMenuDownloadUpdatesAndTovanelRunsAgain)
{
    TUpdateServer server;
    const QByteArray newMain = standIn("Tovanel", "new");
    // Only the private version file is put up; the normal one stays missing, which the second
    // launcher run below takes as nothing newer.
    server.putVersion(QStringLiteral("/ver/TovanelUP.inf"), QStringLiteral("2.2.0.0"),
                      {{QStringLiteral("Tovanel"), newMain}, {QStringLiteral("FReport_File/TR120.fr3"), "new report"}},
                      signer);
    configure(server.base(), 0);

    // "Tovanel DownLoad" in the quick menu: the flag, the launcher, the end of Tovanel.
    const TfrmMain::Hooks saved = TfrmMain::hooks();
    int quits = 0;
    // The hooks are static, so the saved copy is put back once the window is gone. Counting quits
    // keeps the test process alive where Tovanel would end.
    TfrmMain::hooks().quit = [&] { ++quits; };
    {
        TfrmMain main;
        const int entry = main.Quick2->findText(QStringLiteral("Tovanel DownLoad"));
        // findText gives -1 for no match; the entry must not be the first one either.
        ASSERT_GT(entry, 0);
        main.Quick2->setCurrentIndex(entry);
        // In Qt, setCurrentIndex does not emit activated, which comes with a user's choice, so it
        // is emitted by hand.
        emit main.Quick2->activated(entry);
    }
    TfrmMain::hooks() = saved;
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(startsOf(QStringLiteral("TovanelStart")).value(0), "launcher privateupdate=1");

    // The launcher that started: private version file, file list, update.
    QStringList shown;
    acceptFileListWhenShown(shown);
    {
        TTovanelStartF form;
        form.show();
        EXPECT_EQ(form.run(), TUpdater::Outcome::Installed);
        EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum());
        form.grab().save(TestSupport::grabFile(QStringLiteral("launcher-form.png")));
    }
    EXPECT_EQ(shown, (QStringList{"FReport_File/TR120.fr3", "Tovanel"}));
    EXPECT_EQ(server.asked.value(0), "/ver/tovanelup.inf");
    EXPECT_TRUE(TestMessages::all().empty());
    EXPECT_EQ(readFile(programFile(QStringLiteral("Tovanel"))), newMain);

    // The launcher started again: nothing newer in the normal version file, Tovanel runs.
    ASSERT_EQ(startsOf(QStringLiteral("TovanelStart"), 2).value(1), "launcher privateupdate=0");
    {
        TTovanelStartF form;
        EXPECT_EQ(form.run(), TUpdater::Outcome::UpToDate);
    }
    EXPECT_EQ(server.asked.last(), "/ver/tovanel.inf");
    // One start in all: Tovanel did not run after the install, only after the restarted launcher
    // found nothing newer, and it is the new file.
    EXPECT_EQ(startsOf(QStringLiteral("Tovanel")), QStringList{"new privateupdate=0"});
}

TEST_F(ProgramFolder, AFailedUpdateIsShownAndTovanelDoesNotStart)
{
    TUpdateServer server;
    TSigner other;
    // Signed by another signer than the one whose key configure() stores.
    server.put(QStringLiteral("/ver/TovanelUP.inf"), versionFile(QStringLiteral("3.0.0.0"), {{"Tovanel", "x"}}, other));
    configure(server.base(), 1);
    TTovanelStartF form;
    EXPECT_EQ(form.run(), TUpdater::Outcome::Failed);
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::contains(QStringLiteral("서명")));
    // A failed private update still clears the flag, so the next start asks the normal version
    // file.
    EXPECT_EQ(flag(), 0);
    EXPECT_TRUE(startsOf(QStringLiteral("Tovanel"), 1, 300).isEmpty());
}

TEST_F(ProgramFolder, TheProgramStartsTovanelAndEnds)
{
    // The real program file, in a program folder of its own with no settings at all.
    const QString home = TestSupport::newTempFolder(QStringLiteral("start"));
    QFile::copy(programFile(QStringLiteral("Tovanel")), home + QStringLiteral("/Tovanel"));
    QFile::setPermissions(home + QStringLiteral("/Tovanel"), QFile::permissions(programFile(QStringLiteral("Tovanel"))));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for the child process alone; this process keeps its own program folder.
    env.insert(QStringLiteral("TOVANEL_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOVANEL_START), {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/SYSTEM/config.ini")));
    QStringList lines;
    // The launcher ends without waiting for Tovanel, so the start record may come later: up to 250
    // tries of 20 ms, about 5 s.
    for (int i = 0; i < 250 && lines.isEmpty(); ++i) {
        lines = QString::fromUtf8(readFile(home + QStringLiteral("/started-Tovanel.txt"))).split('\n', Qt::SkipEmptyParts);
        QThread::msleep(20);
    }
    // The blank belongs to the line: other starts have privateupdate=0 or 1 after it, and here
    // nothing has set that value.
    EXPECT_EQ(lines, QStringList{"old "});
}

TEST_F(ProgramFolder, OneVersionFileGivesTheLoginAndTheLauncherOneVersion)
{
    TUpdateServer server;
    const QByteArray file = versionFile(QStringLiteral("2.2.10.0"), {{"Tovanel", "x"}}, signer);
    server.put(QStringLiteral("/app/ver/Tovanel.inf"), file);
    configure(server.base(), 0);

    QString loginSees = QStringLiteral("(none)");
    auto *check = new TVersionCheck;
    QEventLoop loop;
    QObject::connect(check, &TVersionCheck::finished, &loop, [&](const QString &v) {
        loginSees = v;
        loop.quit();
    });
    check->start(VersionCheck::versionFileUrl(), 5000);
    loop.exec();

    TUpdateManifest manifest;
    QString why;
    ASSERT_TRUE(manifest.parse(file, &why)) << why.toStdString();
    EXPECT_TRUE(manifest.signatureValid(signer.publicKey()));
    // Three readings of the same bytes have to agree: the login's over HTTP, the parsed manifest's
    // and versionOf()'s.
    EXPECT_EQ(loginSees, "2.2.10.0");
    EXPECT_EQ(manifest.version, loginSees);
    EXPECT_EQ(TUpdateManifest::versionOf(file), loginSees);
}
