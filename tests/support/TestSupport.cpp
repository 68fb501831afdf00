/*
 * Gives tests a scratch folder, a database of their own, scripted answers to message boxes, and
 * checks on reports, grids and tables. The template database is found or built once, copied into a
 * new folder for each connect, and opened as the program's one connection; DbTest does this before
 * a test and disconnects after it. Messages reach the tests through file-level state: the handler
 * set by TestMessages::install() records each one and takes the answers to questions from a queue.
 * install() therefore has to run before a test relies on recorded messages. Two helper classes
 * watch the event loop while they live, one clicking buttons during a write, the other recording
 * the progress window.
 */
#include "tests/support/TestSupport.h"

#include "core/Running.h"
#include <QProgressBar>
#include "core/DataModule.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <deque>

namespace {

std::vector<TShownMessage> g_messages;
// Answers still to be given, front first. A question takes one off the queue; once it is empty,
// g_defaultAnswer is used.
std::deque<bool> g_answers;
bool g_defaultAnswer = true;

QTemporaryDir &scratch()
{
    // Made on first use and shared by the whole process. QTemporaryDir removes the folder with all
    // its contents when the static is destroyed at exit, so paths below it must not be kept for a
    // later run.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tovanel-test-XXXXXX"));
    return dir;
}

} // namespace

namespace TestSupport {

::testing::AssertionResult reportFits(const TReport &rep, TFitAllowance allowed)
{
    // A report without pages has nothing to misfit and would pass the check below, so it fails
    // here first.
    if (rep.pageCount() == 0)
        return ::testing::AssertionFailure() << "report " << rep.name.toStdString() << " has no prepared page";
    // As the preview shows the pages and as printers print them: a page whole on screen is
    // whole on paper.
    std::vector<TReportMisfit> list = rep.misfits();
    // Descriptions already listed. The first pass is at the report's own resolution; the later
    // ones add only what is new, so a misfit described alike at 72 and 110 dpi is listed once.
    QSet<QString> seen;
    for (const TReportMisfit &m : list)
        seen.insert(m.describe());
    for (const double dpi : kOutputDpis)
        for (TReportMisfit &m : rep.misfits(dpi)) {
            if (seen.contains(m.describe()))
                continue;
            // The description is noted before the name below gets its dpi suffix. With the suffix
            // in it, the same misfit would look new at each resolution.
            seen.insert(m.describe());
            m.name = (m.name.isEmpty() ? QStringLiteral("(%1)").arg(m.band) : m.name) + QStringLiteral(" at %1 dpi").arg(dpi);
            list.push_back(std::move(m));
        }
    // Runs after both passes, so the allowance covers every resolution. Only the Small kind is
    // dropped; any other kind still fails the report.
    if (allowed == kSmallerAllowed)
        std::erase_if(list, [](const TReportMisfit &m) { return m.kind == TReportMisfit::Kind::Small; });
    auto namesShortened = [&rep](::testing::AssertionResult &r) {
        for (const TReportShortened &s : rep.shortened())
            r << "\n  page " << s.page << ": " << (s.name.isEmpty() ? QStringLiteral("(%1)").arg(s.band) : s.name).toStdString()
              << " shows " << s.shownChars << " of " << s.totalChars << " characters: \"" << s.shown.toStdString() << "\"";
    };
    if (list.empty()) {
        auto ok = ::testing::AssertionSuccess();
        if (!rep.shortened().empty()) {
            ok << "report " << rep.name.toStdString() << " shortened:";
            namesShortened(ok);
        }
        return ok;
    }
    // The same object with the same text on many pages (a column too narrow for every row)
    // is one line naming its pages.
    QStringList order;
    QHash<QString, QStringList> pages;
    for (const TReportMisfit &m : list) {
        TReportMisfit one = m;
        // With the page set to 0, the same misfit on pages 3 and 7 gives the same text. section()
        // from field 1 then drops everything up to the first ": ", so "a: b: c" becomes "b: c",
        // and that remainder is the grouping key.
        one.page = 0;
        const QString what = one.describe().section(QStringLiteral(": "), 1);
        // QHash has no dependable order, so the order of first appearance is kept in a list of its
        // own.
        if (!pages.contains(what))
            order << what;
        QStringList &p = pages[what];
        if (!p.contains(QString::number(m.page)))
            p << QString::number(m.page);
    }
    auto f = ::testing::AssertionFailure();
    f << "report " << rep.name.toStdString() << ": " << list.size() << " thing(s) do not fit";
    // At most 60 grouped lines are printed. The count in the heading is taken before grouping: one
    // column failing on 100 pages reads as 100 things but takes one line with 100 page numbers.
    const qsizetype shown = std::min<qsizetype>(order.size(), 60);
    for (qsizetype i = 0; i < shown; ++i)
        f << "\n  page " << pages[order[i]].join(QStringLiteral(", ")).toStdString() << ": " << order[i].toStdString();
    if (shown < order.size())
        f << "\n  ... and " << (order.size() - shown) << " more";
    if (!rep.shortened().empty()) {
        f << "\nshortened:";
        namesShortened(f);
    }
    return f;
}

QString programFolder() { return qEnvironmentVariable("TOVANEL_HOME"); }

QString newTempFolder(const QString &prefix)
{
    // Id128 is the id as 32 hex digits without braces or dashes. The first 12 keep the path short
    // and still tell apart folders with the same prefix.
    const QString p = scratch().path() + QLatin1Char('/') + prefix + QLatin1Char('-') +
                      QUuid::createUuid().toString(QUuid::Id128).left(12);
    QDir().mkpath(p);
    return p;
}

QString grabFile(const QString &fileName)
{
    QString dir = qEnvironmentVariable("TOVANEL_GRAB_DIR");
    // Without the variable each call makes a new folder, so two pictures from one test do not land
    // side by side.
    if (dir.isEmpty())
        dir = newTempFolder(QStringLiteral("grab"));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + fileName;
}

QString templateDatabase()
{
    // Remembers the path for the rest of the process. It is set only on success, so after a failed
    // build the next call tries again.
    static QString file;
    if (!file.isEmpty())
        return file;
    // The build makes the template once from the schema files; an executable run
    // outside its build tree makes its own. Tests do not need their commits on the disk
    // before they go on, so the template writes asynchronously.
    if (QFileInfo::exists(QStringLiteral(TOVANEL_TEST_TEMPLATE))) {
        file = QStringLiteral(TOVANEL_TEST_TEMPLATE);
        return file;
    }
    const QString target = scratch().path() + QStringLiteral("/template.fdb");
    QProcess p;
    // Error output is merged into the normal output so that the failure message below can print
    // both with one readAll().
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(TOVANEL_CREATE_DB_SCRIPT), {QStringLiteral("--async"), target});
    // The script gets two minutes. A script that cannot start, runs over the time or returns a
    // non-zero code ends here with an empty path.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "create-db.sh failed: " << p.readAll().toStdString();
        return {};
    }
    file = target;
    return file;
}

QString freshDatabaseFile()
{
    const QString tpl = templateDatabase();
    const QString copy = newTempFolder(QStringLiteral("db")) + QStringLiteral("/company.fdb");
    // The failure is not fatal: the test is marked failed but goes on, and the path is returned
    // even when no file was copied to it.
    if (tpl.isEmpty() || !QFile::copy(tpl, copy))
        ADD_FAILURE() << "cannot copy the template database";
    return copy;
}

void connectFreshDatabase()
{
    TDbTarget t;
    t.database = freshDatabaseFile();
    t.user = QStringLiteral("SYSDBA");
    QString err;
    if (!TDataMD::Connect(t, &err))
        ADD_FAILURE() << "cannot open the test database: " << err.toStdString();
}

void disconnect() { TDataMD::Disconnect(); }

void dropConnection()
{
    // The file name comes from the live connection, so a test has to be connected before it calls
    // this.
    const QString file = Db::conn().databaseName();
    {
        // The inner block makes the query and the connection object go out of scope before
        // removeDatabase(), which Qt requires; otherwise it warns that the connection is still in
        // use.
        QSqlDatabase k = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("killer"));
        k.setDatabaseName(file);
        k.setUserName(QStringLiteral("SYSDBA"));
        EXPECT_TRUE(k.open()) << k.lastError().text().toStdString();
        QSqlQuery q(k);
        // In Firebird, deleting a row of MON$ATTACHMENTS ends that attachment. The condition
        // spares the one running the statement, which would otherwise cut itself off.
        EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION")))
            << q.lastError().text().toStdString();
        k.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("killer"));
}

// Reads three times: connected, dropped and connected again, calling rows() after each. The ASSERT
// lines return from this function only, so the calling test carries on after them.
void expectDroppedReadShowsNothing(const std::function<void()> &read, const std::function<int()> &rows, bool once)
{
    TestMessages::clear();
    read();
    // Rows must be there first; only then does the zero after the dropped read prove that the old
    // rows were cleared.
    ASSERT_GT(rows(), 0) << TestMessages::texts().join('|').toStdString();

    dropConnection();
    TestMessages::clear();
    EXPECT_NO_THROW(read()); // said by the screen, never left to the event loop
    ASSERT_FALSE(TestMessages::all().empty());
    if (once)
        EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
    const QString shown = TestMessages::all().front().text;
    EXPECT_TRUE(shown.startsWith("처리실패.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(Db::msgConnectionLost())) << shown.toStdString();
    EXPECT_EQ(rows(), 0);

    TestMessages::clear();
    read();
    EXPECT_GT(rows(), 0) << TestMessages::texts().join('|').toStdString();
}

void loginAs(const QString &sabn, const QString &level, const QString &name)
{
    // Writes the session fields directly, with no account row or password check. Fields not set
    // here, such as SessionSysUser, keep their values, so a test that depends on one sets it
    // itself.
    TPublicVar &pv = PublicVar();
    pv.SessionLoginKind = TLoginKind::Account;
    pv.SessionUserId = sabn;
    pv.SessionSabn = sabn;
    pv.SessionUserName = name;
    pv.SessionLevel = level;
    pv.SessionDbState = QStringLiteral("OK");
}

void loginAsMaintenance(const QString &id)
{
    // loginAs() sets the kind to Account, so the maintenance kind has to be written after it.
    loginAs(id);
    PublicVar().SessionLoginKind = TLoginKind::Maintenance;
}

void asOtherUser(const QString &sql, const TBinds &binds)
{
    {
        // The clone takes over the connection settings but is an attachment of its own, so its
        // changes are another user's to the main connection. The block closes it off before
        // removeDatabase(), as in dropConnection().
        QSqlDatabase other = QSqlDatabase::cloneDatabase(Db::conn(), QStringLiteral("other_user"));
        if (!other.open()) {
            ADD_FAILURE() << "second connection: " << other.lastError().text().toStdString();
        } else {
            QSqlQuery q(other);
            q.prepare(sql);
            for (const auto &[name, value] : binds)
                q.bindValue(name, value);
            if (!q.exec())
                ADD_FAILURE() << "second connection: " << q.lastError().text().toStdString();
            q.finish();
            other.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other_user"));
}

TClicksDuringWrite::TClicksDuringWrite(const QList<QAbstractButton *> &buttons) : m_timer(new QTimer)
{
    // An interval of 0 fires whenever the event loop has handled its pending events. Rounds
    // outside an open write are skipped in the handler and not counted.
    m_timer->setInterval(0);
    QObject::connect(m_timer, &QTimer::timeout, [this, buttons] {
        if (!WriteGuard::open())
            return;
        ++m_rounds;
        for (QAbstractButton *b : buttons) {
            // The click through the window needs a native window handle and a visible button, and
            // its point is the button's centre in window coordinates. The second click goes
            // straight to the button.
            if (QWidget *w = b->window(); w->windowHandle() && b->isVisible())
                QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, b->mapTo(w, b->rect().center()));
            QTest::mouseClick(b, Qt::LeftButton);
        }
    });
    m_timer->start();
}

// Deleting the timer also ends the connection whose lambda holds this object, so no click can
// arrive after it is gone.
TClicksDuringWrite::~TClicksDuringWrite() { delete m_timer; }

QStringList gridCells(TGridView *view)
{
    QStringList out;
    for (int r = 0; r < view->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < view->columnCount(); ++c)
            row << view->value(r, c).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

QString snapshot(const QStringList &tables)
{
    QString out;
    for (const QString &t : tables) {
        QStringList rows;
        // The table name goes into the statement as it is, so callers pass plain table names only.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT * FROM ") + t);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // Without ORDER BY the database may return rows in any order, so they are sorted as text.
        // Table t with rows (2, b) and (1, a) gives "t:1|a;2|b".
        rows.sort();
        out += t + QLatin1Char(':') + rows.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace TestSupport

void TestMessages::install()
{
    // Tests run with the guard on: a box asked for inside an open write fails the test.
    WriteGuard::setFaultHandler([](const TShownMessage &m) {
        ADD_FAILURE() << "a message was asked for inside an open write: " << m.text.toStdString();
    });
    TfrmRs::setMessageHandler([](const TShownMessage &m) {
        // Recorded before it is answered, so texts() lists questions along with notices, in the
        // order shown.
        g_messages.push_back(m);
        // Only these two kinds use up an answer. After answerNext({false, true}), a question gets
        // false, a notice after it gets true without touching the queue, the second question gets
        // true and a third the default.
        if (m.kind == TMsgKind::Question || m.kind == TMsgKind::OkCancel) {
            if (!g_answers.empty()) {
                const bool a = g_answers.front();
                g_answers.pop_front();
                return a;
            }
            return g_defaultAnswer;
        }
        return true;
    });
}

const std::vector<TShownMessage> &TestMessages::all() { return g_messages; }

void TestMessages::clear()
{
    // Drops the waiting answers and the default as well as the messages, so answerNext() and
    // setDefaultAnswer() belong after clear(), not before it.
    g_messages.clear();
    g_answers.clear();
    g_defaultAnswer = true;
}

// Replaces whatever answers are still waiting; it does not add to them.
void TestMessages::answerNext(std::vector<bool> answers) { g_answers.assign(answers.begin(), answers.end()); }

void TestMessages::setDefaultAnswer(bool answer) { g_defaultAnswer = answer; }

QStringList TestMessages::texts()
{
    QStringList t;
    for (const TShownMessage &m : g_messages)
        t << m.text;
    return t;
}

bool TestMessages::contains(const QString &fragment)
{
    for (const TShownMessage &m : g_messages)
        if (m.text.contains(fragment))
            return true;
    return false;
}

void DbTest::SetUp()
{
    // Clearing comes before connecting, so anything shown while connecting stays visible to the
    // test. The reset removes the previous test's login; a test that needs a user logs in
    // afterwards.
    TestMessages::clear();
    PublicVar().reset();
    TestSupport::connectFreshDatabase();
}

void DbTest::TearDown() { TestSupport::disconnect(); }

namespace TestSupport {

// A filter on the application object sees the events of the other objects in its thread, so the
// progress window need not be known beforehand. The application must exist before this is
// constructed.
TProgressSeen::TProgressSeen() { QCoreApplication::instance()->installEventFilter(this); }

TProgressSeen::~TProgressSeen() { QCoreApplication::instance()->removeEventFilter(this); }

bool TProgressSeen::eventFilter(QObject *watched, QEvent *event)
{
    auto *run = qobject_cast<TFmRuning *>(watched);
    if (!run)
        return false;
    // A repeated Show of the window already open does not start a second entry.
    if (event->type() == QEvent::Show && m_open != run) {
        m_open = run;
        m_showings.append(TShowing{});
        QObject::connect(run->ProgBar1, &QProgressBar::valueChanged, this, [this, run](int v) {
            if (m_open == run && !m_showings.isEmpty())
                m_showings.last().positions.append(v);
        });
    } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && m_open == run) {
        // The text is read while the window still exists. Closing can bring both a Close and a
        // Hide event; the first one clears m_open, so the second is ignored.
        m_showings.last().stage = run->stage();
        m_open = nullptr;
    }
    return false;
}

} // namespace TestSupport
