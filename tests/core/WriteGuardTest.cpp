// A write that changes nothing says so, and nothing waits on the user inside an open write.

#include "core/Db.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/run/BulkRun.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Runs small writes through runWrite and TWriteTx on two scratch tables and compares the stored
// rows before and after. The first tests cover execExpect, which fails a write when a statement
// touches fewer rows than expected. The later ones cover what may happen while a write is open:
// messages, modal dialogs, a second write, and clicks during a BulkRun. Most outcomes are read
// from snapshot together with the messages collected in TestMessages, which is cleared between the
// cases of a loop.
class ExpectedRows : public DbTest
{
protected:
    // Base set-up goes first, then rc_probe gets two rows with the value old, while rc_log stays
    // empty so that any row in it reveals a write that landed.
    void SetUp() override
    {
        DbTest::SetUp();
        Db::exec("CREATE TABLE rc_probe (k VARCHAR(5) NOT NULL PRIMARY KEY, v VARCHAR(100))");
        Db::exec("CREATE TABLE rc_log (k VARCHAR(5))");
        Db::exec("INSERT INTO rc_probe (k, v) VALUES ('A0001', 'old')");
        Db::exec("INSERT INTO rc_probe (k, v) VALUES ('A0002', 'old')");
    }
    // Puts both tables into one string, the log as a bare row count at the end: the starting state
    // reads A0001=old;A0002=old;0. ORDER BY keeps the text the same for the same content, so two
    // snapshots can be compared directly.
    QString snapshot()
    {
        QString s;
        QSqlQuery q = Db::exec("SELECT k, v FROM rc_probe ORDER BY k");
        while (q.next())
            s += q.value(0).toString() + '=' + q.value(1).toString() + ';';
        return s + QString::number(Db::scalar("SELECT COUNT(*) FROM rc_log").toInt());
    }
};

// Each statement runs after a first write of the same transaction (the log row), so a
// refusal shows that everything was rolled back.
TEST_F(ExpectedRows, AStatementThatTouchesTooFewRowsFailsTheWholeWrite)
{
    struct Case {
        const char *name, *sql, *missing;
        int expected;
        bool committed;
        const char *shown; // the one message shown, empty: none
    } cases[] = {
        {"update found", "UPDATE rc_probe SET v = 'new' WHERE k = 'A0001'", "", 1, true, ""},
        {"update gone, own message", "UPDATE rc_probe SET v = 'new' WHERE k = 'A0009'", "수정 할 데이터가 없습니다.!!", 1, false,
         "수정 할 데이터가 없습니다.!!"},
        {"delete gone, no message", "DELETE FROM rc_probe WHERE k = 'A0009'", "", 1, false, "처리실패."},
        {"two expected, one there", "UPDATE rc_probe SET v = 'new' WHERE k IN ('A0001', 'A0009')", "", 2, false, "처리실패."},
        {"two expected, two there", "DELETE FROM rc_probe WHERE k IN ('A0001', 'A0002')", "", 2, true, ""},
    };
    // Taken once for the whole loop. That works because a refused case must leave the tables
    // untouched and a committed one is put back by hand below.
    const QString before = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestMessages::clear();
        const bool ok = runWrite([&](TWriteTx &tx) {
            tx.exec("INSERT INTO rc_log (k) VALUES ('L')");
            tx.execExpect(QString::fromUtf8(c.sql), {}, QString::fromUtf8(c.missing), c.expected);
        });
        EXPECT_EQ(ok, c.committed);
        if (!c.committed) {
            EXPECT_EQ(snapshot(), before);
            // Fatal, since front() on an empty list is undefined. It also proves that a refusal is
            // shown once, not twice.
            ASSERT_EQ(TestMessages::all().size(), 1u);
            const TShownMessage &m = TestMessages::all().front();
            if (*c.missing) {
                // The screen's own message, as it stands.
                EXPECT_EQ(m.kind, TMsgKind::Warning);
                EXPECT_EQ(m.text, QString::fromUtf8(c.shown));
            } else {
                // Without a message of its own, the refusal is an Error: the general failure text,
                // a line break, then the reason from Db::msgRowMissing().
                EXPECT_EQ(m.kind, TMsgKind::Error);
                EXPECT_EQ(m.text, QStringLiteral("처리실패.\r\n") + Db::msgRowMissing());
            }
        } else {
            EXPECT_TRUE(TestMessages::all().empty());
            // The log row alone makes the snapshot differ. After the first case it reads
            // A0001=new;A0002=old;1, and after the last, where both rows are deleted, just 1.
            EXPECT_NE(snapshot(), before);
            // Back to the first state for the next case.
            Db::exec("DELETE FROM rc_log");
            // The rows are deleted before they are inserted again because the update case leaves
            // them in place, and k is the primary key.
            Db::exec("DELETE FROM rc_probe");
            Db::exec("INSERT INTO rc_probe (k, v) VALUES ('A0001', 'old')");
            Db::exec("INSERT INTO rc_probe (k, v) VALUES ('A0002', 'old')");
        }
    }
}

// One prepared query runs twice in the same write, with no count passed. A0001 is found and
// updated, A0009 is not, so the second run fails and the first update must be undone with it.
TEST_F(ExpectedRows, APreparedStatementIsCountedTheSameWay)
{
    const bool ok = runWrite([&](TWriteTx &tx) {
        QSqlQuery q(Db::conn());
        // This leaves the lambda, not the test. A failed prepare would therefore still go on to
        // the checks after runWrite.
        ASSERT_TRUE(q.prepare("UPDATE rc_probe SET v = 'new' WHERE k = :p_k"));
        for (const char *k : {"A0001", "A0009"}) {
            q.bindValue(":p_k", QString::fromLatin1(k));
            tx.execExpect(q, QStringLiteral("변경 할 데이터가 없습니다."));
        }
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Db::scalar("SELECT v FROM rc_probe WHERE k = 'A0001'").toString(), "old");
    EXPECT_EQ(TestMessages::texts(), QStringList{"변경 할 데이터가 없습니다."});
}

TEST_F(ExpectedRows, ARowDeletedByASecondUserAfterTheLoadIsRefused)
{
    // The screen loaded A0001; another user deletes it before the save.
    QSqlDatabase other = QSqlDatabase::cloneDatabase(Db::conn(), "rc_other");
    // A second connection of its own stands for the other user. Its delete runs outside any
    // runWrite and takes effect before the save starts.
    ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
    {
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("DELETE FROM rc_probe WHERE k = 'A0001'"));
    }
    other.close();
    // Qt wants no query or handle left on a connection when it is removed. The query has ended
    // with its block, and this assignment drops the last handle before removeDatabase.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("rc_other");
    // Taken after the foreign delete, so the expected state is A0002=old;0 and not the two rows of
    // the set-up.
    const QString before = snapshot();
    EXPECT_FALSE(runWrite([](TWriteTx &tx) {
        tx.execExpect("UPDATE rc_probe SET v = 'new' WHERE k = 'A0001'", {}, QStringLiteral("수정 할 데이터가 없습니다.!!"));
    }));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 할 데이터가 없습니다.!!"});
}

// Adds nothing to the fixture. It gives the tests of an open write a suite name of their own on
// the same tables.
class WriteGuardTest : public ExpectedRows
{
};

TEST_F(WriteGuardTest, AMessageAskedForInsideAnOpenWriteFailsTheTestAndTheWrite)
{
    for (TMsgKind kind : {TMsgKind::Question, TMsgKind::Info, TMsgKind::Alert, TMsgKind::Error}) {
        SCOPED_TRACE(int(kind));
        TestMessages::clear();
        const QString before = snapshot();
        // Starts as true, so the check below passes only if runWrite really returned false.
        bool ok = true;
        // The macro expects exactly one non-fatal failure whose text contains the given words. The
        // guard reports through gtest itself, and without this wrapper that report would fail the
        // test.
        EXPECT_NONFATAL_FAILURE(ok = runWrite([&](TWriteTx &tx) {
                                    tx.exec("UPDATE rc_probe SET v = 'new' WHERE k = 'A0001'");
                                    if (kind == TMsgKind::Question)
                                        TfrmRs::Question(QStringLiteral("계속 하시겠습니까?"));
                                    else if (kind == TMsgKind::Info)
                                        TfrmRs::Info(QStringLiteral("계속 하시겠습니까?"));
                                    else if (kind == TMsgKind::Alert)
                                        TfrmRs::DevMsg(QStringLiteral("계속 하시겠습니까?"), QStringLiteral("안내메시지"));
                                    else
                                        TfrmRs::Error(QStringLiteral("계속 하시겠습니까?"));
                                    // A statement after the message as well as before it: neither
                                    // the update nor this log row may survive.
                                    tx.exec("INSERT INTO rc_log (k) VALUES ('L')");
                                }),
                                "inside an open write");
        EXPECT_FALSE(ok);
        EXPECT_EQ(snapshot(), before);
        // Held back until the write had ended, then shown, then the failure of the write.
        ASSERT_EQ(TestMessages::all().size(), 2u);
        // The order matters here: the message asked for inside comes first, the failure of the
        // write second.
        EXPECT_EQ(TestMessages::all()[0].text, QStringLiteral("계속 하시겠습니까?"));
        EXPECT_TRUE(TestMessages::all()[1].text.startsWith(QStringLiteral("처리실패.")));
    }
}

TEST_F(WriteGuardTest, AModalDialogOpenedInsideAnOpenWriteIsReported)
{
    EXPECT_NONFATAL_FAILURE(runWrite([](TWriteTx &) {
                                QDialog d;
                                d.setModal(true);
                                d.show();
                                // The event loop has to turn once while the write is still open,
                                // so that the events of showing the dialog are handled inside it.
                                QApplication::processEvents();
                            }),
                            "inside an open write");
    // The same dialog outside a write is no fault.
    QDialog d;
    // No macro catches a report here, so a guard that fired outside a write would fail the test.
    d.setModal(true);
    d.show();
    QApplication::processEvents();
}

TEST_F(WriteGuardTest, ASecondWriteWhileOneIsOpenFailsWithAReason)
{
    QString inner;
    EXPECT_TRUE(runWrite([&](TWriteTx &tx) {
        tx.exec("UPDATE rc_probe SET v = 'new' WHERE k = 'A0001'");
        // The inner write hands its reason to the string instead of failing the outer one. The
        // outer write still commits, and both rows in the final snapshot show that the inner
        // delete never took effect.
        EXPECT_FALSE(runWrite([](TWriteTx &t) { t.exec("DELETE FROM rc_probe"); }, false, &inner));
    }));
    EXPECT_FALSE(inner.isEmpty());
    EXPECT_EQ(snapshot(), QStringLiteral("A0001=new;A0002=old;0"));
}

// A widget that counts its paint events.
class Painted : public QPushButton
{
public:
    using QPushButton::QPushButton;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // Counts first, then lets the button draw itself as usual, so counting does not change
        // what is painted.
        ++paints;
        QPushButton::paintEvent(e);
    }
};

// A run of twenty steps updates one row while a button in another window is clicked, pressed by
// key and repainted at each step. No input may reach the button's handler, yet its paint events
// must still arrive, and after the run the button works again.
TEST_F(WriteGuardTest, TheProgressWindowOfARunBlocksClicksEverywhereAndLetsPaintingThrough)
{
    // Another window with a writing button, as another tab's save.
    QWidget other;
    auto *save = new Painted(QStringLiteral("저장"), &other);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        ++saves;
        runWrite([](TWriteTx &tx) { tx.exec("INSERT INTO rc_log (k) VALUES ('X')"); });
    });
    other.resize(200, 80);
    other.show();
    // A window that is not exposed gets no paint events, which would make the paint count
    // meaningless.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    int paintsDuringRun = 0;
    bool modal = false;
    BulkRun::TOptions o;
    o.stage = QStringLiteral("처리중");
    EXPECT_TRUE(BulkRun::run(o, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
        // Read inside the run, while the progress window exists. The null check keeps a missing
        // window a failed expectation instead of a crash.
        modal = TFmRuning::current() && TFmRuning::current()->isModal();
        // The button was already painted when its window was shown, so only the increase from here
        // on counts.
        const int paintsBefore = save->paints;
        for (int i = 0; i < 20; ++i) {
            tx.exec("UPDATE rc_probe SET v = :p_v WHERE k = 'A0001'", {{":p_v", QString::number(i)}});
            // As the window system delivers a click (blocked by the modal window) and as a
            // direct delivery to the button (blocked while the write is open).
            QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, save->geometry().center());
            QTest::mouseClick(save, Qt::LeftButton);
            QTest::keyClick(save, Qt::Key_Space);
            // update() merely schedules a repaint. The wait below runs the event loop, and that is
            // where the paint event can be delivered.
            save->update();
            QTest::qWait(20);
            progress(i * 5);
        }
        paintsDuringRun = save->paints - paintsBefore;
    }));
    EXPECT_TRUE(modal);
    EXPECT_EQ(saves, 0);
    EXPECT_GT(paintsDuringRun, 0);
    // The loop writes 0 to 19, so the last value stays. The 0 at the end shows that no click added
    // a log row.
    EXPECT_EQ(snapshot(), QStringLiteral("A0001=19;A0002=old;0"));
    // After the run the same click works.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saves, 1);
}

// The same button is pressed twice. Inside the write the click must leave the window current and
// visible, after it the click closes the window and current() becomes null.
TEST_F(WriteGuardTest, TheProgressWindowStaysOpenWhileTheWriteIsOpen)
{
    bool stayed = false;
    EXPECT_TRUE(runWrite([&](TWriteTx &) {
        TFmRuning *w = TFmRuning::open();
        w->cxButton1->click();
        // Lets a close that was merely queued take effect before the window is looked at.
        QApplication::processEvents();
        stayed = TFmRuning::current() == w && w->isVisible();
    }));
    EXPECT_TRUE(stayed);
    TFmRuning::current()->cxButton1->click();
    QApplication::processEvents();
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

} // namespace
