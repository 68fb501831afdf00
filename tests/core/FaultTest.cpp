// Faults tried for real: a connection dropped under a look-up and under a grid refresh (the
// message, the program goes on, the next action reconnects), and the real program as a
// child process under SIGTERM, SIGINT, a stale lock and a second start.

#include "core/DataModule.h"
#include "core/Db.h"
#include "core/db/FbFetch.h"
#include "core/Paths.h"
#include "core/PublicFuncLookup.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One user action to be tried over a dropped connection. The test calls build once per case and
// then runs the returned action three times: connected, dropped and reconnected. The second
// function is asked after the first and third runs only.
struct DropCase {
    const char *name;
    // Builds the widget under test and returns the user's action and whether it worked.
    std::function<std::pair<std::function<void()>, std::function<bool()>>(QWidget *)> build;
};

const DropCase kDropCases[] = {
    {"typing in a client look-up",
     [](QWidget *parent) {
         auto *edit = new QLineEdit(parent);
         // Shared ownership, because both the slot and the returned check use this flag after
         // build has returned. The same holds for the row counter in the report case.
         auto found = std::make_shared<bool>(false);
         // textEdited fires for typed keys but not for clear(), so one action makes five look-ups,
         // from "C" to "C0001", and the flag keeps the result of the last one.
         QObject::connect(edit, &QLineEdit::textEdited, edit, [found](const QString &text) {
             *found = TPublicFUNC_Lookup::Get_clcd_stat(text);
         });
         return std::make_pair(std::function<void()>([edit] {
                                   edit->clear();
                                   QTest::keyClicks(edit, QStringLiteral("C0001"));
                               }),
                               std::function<bool()>([found] { return *found; }));
     }},
    {"refreshing a grid",
     [](QWidget *parent) {
         auto *grid = new TGridView(parent);
         auto *button = new QPushButton(QStringLiteral("조회"), parent);
         QObject::connect(button, &QPushButton::clicked, grid, [grid] {
             // Emptied before the query runs; if the query throws, loadQuery is skipped.
             grid->clear();
             QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clcd, ad_clnm FROM client"));
             grid->loadQuery(q);
         });
         return std::make_pair(std::function<void()>([button] { QTest::mouseClick(button, Qt::LeftButton); }),
                               std::function<bool()>([grid] { return grid->rowCount() == 1; }));
     }},
    {"a report reading its rows straight from the client library",
     [](QWidget *parent) {
         auto *button = new QPushButton(QStringLiteral("조회"), parent);
         auto rows = std::make_shared<int>(0);
         QObject::connect(button, &QPushButton::clicked, button, [rows] {
             *rows = 0;
             FbFetch::TRows read(QStringLiteral("SELECT ad_clcd, ad_clnm FROM client WHERE ad_clcd = :p_c"), {{":p_c", "C0001"}});
             while (read.next())
                 *rows += read.text(1) == QStringLiteral("한빛");
         });
         return std::make_pair(std::function<void()>([button] { QTest::mouseClick(button, Qt::LeftButton); }),
                               std::function<bool()>([rows] { return *rows == 1; }));
     }},
};

class DroppedConnection : public DbTest
{
};

TEST_F(DroppedConnection, ShowsTheFailureGoesOnAndReconnectsOnTheNextAction)
{
    // The single row that all the cases lean on: the look-up needs its code, the grid counts one
    // row and the report compares its name. It is inserted once, so it also has to be found after
    // each reconnection.
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', '한빛')"));
    for (const DropCase &c : kDropCases) {
        SCOPED_TRACE(c.name);
        TestMessages::clear();
        // Owns the widgets that build creates as its children. A new window per case means no slot
        // of an earlier case is still connected. It is declared before the two functions, which
        // hold plain pointers to those children.
        QWidget window;
        auto [act, worked] = c.build(&window);
        window.show();
        act();
        // Proves the action works while connected; otherwise a failure after the drop would say
        // nothing about the drop.
        ASSERT_TRUE(worked());

        TestSupport::dropConnection();
        act(); // the error leaves the slot and reaches the event dispatch
        // Must stop the test here when nothing was shown, since the next line reads element 0.
        ASSERT_FALSE(TestMessages::all().empty());
        const QString shown = TestMessages::all()[0].text;
        EXPECT_TRUE(shown.startsWith(QStringLiteral("처리실패.\r\n"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(Db::msgConnectionLost())) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("shutdown"), Qt::CaseInsensitive)) << shown.toStdString(); // the engine's text
        // Exactly one message is wanted, even for the look-up case, where a single action sends
        // five keys and so five queries.
        EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join(" | ").toStdString();

        TestMessages::clear();
        act(); // the next action opens the connection again and works
        EXPECT_TRUE(worked());
        EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join(" | ").toStdString();
        EXPECT_FALSE(Db::connectionLost());
    }
}

TEST_F(DroppedConnection, AnyErrorEscapingAnEventBecomesTheFailureMessage)
{
    TestMessages::clear();
    bool after = false;
    // Queued, so the throw happens inside event dispatch and not in the test body. The second
    // queued call runs after it and shows that dispatch continued.
    QMetaObject::invokeMethod(qApp, [] { throw std::invalid_argument("bad value"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, [&after] { after = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    // A second pass picks up an event still waiting if the throw cut the first pass short.
    QCoreApplication::processEvents();
    EXPECT_TRUE(after); // the loop went on
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].text, QStringLiteral("처리실패.\r\nbad value"));
}

// ---------------------------------------------------------------- the real program

// A program folder with its own embedded company database, a runtime folder and a home.
class ProgramRun
{
public:
    ProgramRun()
    {
        m_root = TestSupport::newTempFolder(QStringLiteral("prog"));
        QDir().mkpath(m_root + QStringLiteral("/home/SYSTEM"));
        QDir().mkpath(runtime());
        // Owner-only access (0700) is what Qt expects of the folder named by XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile ini(m_root + QStringLiteral("/home/SYSTEM/config.ini"));
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor. start() has the same limit, as it returns a value.
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // The text reaches the disk when the local QFile is destroyed at the end of the
        // constructor, so it is complete before start() can be called.
        ini.write("[database]\nmode=embedded\nuser=SYSDBA\nfile=" + QFile::encodeName(TestSupport::freshDatabaseFile()) + "\n");
    }
    QString runtime() const { return m_root + QStringLiteral("/runtime"); }
    QString lockFile() const { return runtime() + QStringLiteral("/Sdsfgoq057.lock"); }
    QString engineLocks() const { return m_root + QStringLiteral("/home/SYSTEM/fblock"); }

    // Each call launches another process on the same folders, which is how a restart or a second
    // instance meets the earlier lock file. The caller owns the process; destroying a QProcess
    // that still runs kills it, so a failed ASSERT leaves none behind.
    std::unique_ptr<QProcess> start() const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TOVANEL_HOME", m_root + QStringLiteral("/home"));
        env.insert("XDG_RUNTIME_DIR", runtime());
        env.insert("XDG_CONFIG_HOME", m_root + QStringLiteral("/config"));
        env.insert("XDG_DATA_HOME", m_root + QStringLiteral("/data"));
        // An inherited value could send the engine's lock files elsewhere, and waitReady() would
        // then watch the wrong folder.
        env.remove("FIREBIRD_LOCK");
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TOVANEL_PROGRAM), {});
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // Up with the data module's connection made (the engine's lock files exist), and the
    // login window open.
    bool waitReady(QProcess &p) const
    {
        QElapsedTimer t;
        t.start();
        // Stops early if the program dies, so a failed start does not use up the full 15 seconds.
        while (t.elapsed() < 15000 && p.state() == QProcess::Running) {
            // isEmpty is also true for a folder that does not exist yet, so the loop keeps waiting
            // until the engine has put a file there.
            if (QFile::exists(lockFile()) && !QDir(engineLocks()).isEmpty(QDir::Files)) {
                // Used as a pause that ends at once if the program exits, hence the state check
                // after it.
                p.waitForFinished(1500); // the login window opens half a second after the main window
                return p.state() == QProcess::Running;
            }
            // Besides pausing 50 ms between polls, this lets QProcess notice an exit. No event
            // loop runs here, so state() would otherwise stay at Running.
            p.waitForFinished(50);
        }
        return false;
    }

private:
    QString m_root;
};

struct SignalCase {
    const char *name;
    int signal;
};

TEST(ProgramFaults, SigtermAndSigintEndTheProgramWithZeroAndFreeTheLock)
{
    for (const SignalCase c : {SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGINT", SIGINT}}) {
        SCOPED_TRACE(c.name);
        // A fresh set of folders per signal, so the second case cannot meet a lock left by the
        // first.
        ProgramRun run;
        auto p = run.start();
        ASSERT_TRUE(run.waitReady(*p)) << p->readAllStandardError().toStdString();
        ::kill(pid_t(p->processId()), c.signal);
        ASSERT_TRUE(p->waitForFinished(5000)) << "still running after " << c.name;
        // A process killed by the signal's default action would be reported as CrashExit, so this
        // shows that the program handled the signal and left by itself.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_FALSE(QFile::exists(run.lockFile()));
    }
}

TEST(ProgramFaults, StaleLockOfAKilledInstanceIsCleared)
{
    ProgramRun run;
    auto killed = run.start();
    ASSERT_TRUE(run.waitReady(*killed));
    killed->kill(); // SIGKILL: no handler runs, the lock file stays behind
    ASSERT_TRUE(killed->waitForFinished(5000));
    // The precondition of the test: without a leftover file the next start would have nothing to
    // clear.
    ASSERT_TRUE(QFile::exists(run.lockFile()));

    auto next = run.start();
    ASSERT_TRUE(run.waitReady(*next)) << next->readAllStandardError().toStdString();
    // The file existing proves nothing here, as the killed instance left one at the same path. The
    // process id on its first line tells the two apart.
    QFile f(run.lockFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed().toLongLong(), next->processId()); // the new instance holds it
    f.close();
    ::kill(pid_t(next->processId()), SIGTERM);
    ASSERT_TRUE(next->waitForFinished(5000));
    EXPECT_EQ(next->exitCode(), 0);
}

TEST(ProgramFaults, SecondInstanceWithoutAScreenIsRefusedOnTheErrorOutput)
{
    ProgramRun run;
    auto first = run.start();
    ASSERT_TRUE(run.waitReady(*first));

    // Started before the launch, so the one-second limit below covers process start-up as well as
    // the refusal.
    QElapsedTimer t;
    t.start();
    auto second = run.start();
    ASSERT_TRUE(second->waitForFinished(3000)) << "the second instance waits on a box nobody sees";
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_NE(second->exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(second->readAllStandardError())
                    .contains(QStringLiteral("실행할수 없습니다. 이미 프로그램이 실행중 입니다.")));
    EXPECT_TRUE(QFile::exists(run.lockFile())); // the first one's lock is untouched

    ::kill(pid_t(first->processId()), SIGTERM);
    // Ending the first instance by SIGTERM also checks that the refused start left it able to shut
    // down normally with code 0.
    ASSERT_TRUE(first->waitForFinished(5000));
    EXPECT_EQ(first->exitCode(), 0);
}

} // namespace
