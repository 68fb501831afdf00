// The program ends however it is closed while a console statement is still inside the engine
// (one the engine does not stop: a SIMILAR TO that backtracks for a minute): the window closed
// after the statement was given up on, or a SIGTERM while it runs. A real process of its own,
// through the program's own signal handling and way out.

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Backtracks over 2^30 ways; the engine looks at no cancel while it does.
const char *const kDeafStatement = "select 1 from rdb$database where rpad('', 30, 'a') similar to '(a|a)*c'";

bool opensWhole(const QString &file)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "programEndCheck");
        db.setDatabaseName(file);
        db.setUserName("SYSDBA");
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec("SELECT COUNT(*) FROM rdb$relations") && q.next() && q.value(0).toInt() > 0;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("programEndCheck");
    return ok;
}

TEST(ProgramEndTest, AStatementStillInTheEngineHoldsTheProgramNeitherAfterItsWindowClosesNorOnSigterm)
{
    for (const char *mode : {"close", "signal"}) {
        SCOPED_TRACE(mode);
        const QString file = TestSupport::freshDatabaseFile();
        QProcess child;
        // Its own engine locks: ended at once, it leaves them taken.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("FIREBIRD_LOCK", TestSupport::newTempFolder("consoleLocks"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(TOVANEL_CONSOLE_CHILD, {file, QString::fromLatin1(mode), QString::fromLatin1(kDeafStatement)});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        QElapsedTimer wait;
        wait.start();
        while (!out.contains("started") && wait.elapsed() < 20000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains("started")) << out.constData() << child.readAllStandardError().constData();
        if (QLatin1String(mode) == QLatin1String("signal")) {
            QThread::msleep(700);
            ASSERT_EQ(child.state(), QProcess::Running) << "the statement ended before the signal";
            child.terminate();
        }
        QElapsedTimer clock;
        clock.start();
        const bool ended = child.waitForFinished(10000);
        out += child.readAllStandardOutput();
        if (!ended) {
            child.kill();
            child.waitForFinished(5000);
        }
        EXPECT_TRUE(ended) << "still there 10 s later: " << out.constData();
        EXPECT_LT(clock.elapsed(), 10000);
        // It ended while the engine still ran the statement, and not by a crash.
        EXPECT_TRUE(out.contains("stopped running=1 left=1")) << out.constData();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_TRUE(opensWhole(file));
    }
}

} // namespace
