#pragma once
// What every test executable gets: an offscreen application, a temporary program folder
// and registry, fresh embedded company databases built by the project's own creation
// script, a logged-in user, and the message-box seam.

#include "core/Db.h"
#include "core/Resource.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

class QAbstractButton;
class QTimer;
class TGridView;
class TReport;

namespace TestSupport {

// The temporary program folder ($TOVANEL_HOME) of this executable.
QString programFolder();
// A new empty temporary folder under the executable's scratch area.
QString newTempFolder(const QString &prefix = QStringLiteral("t"));
// Where a test saves a picture of a screen or a page: $TOVANEL_GRAB_DIR when set (to look
// at it afterwards), else a temporary folder.
QString grabFile(const QString &fileName);

// The template database, made once per build by scripts/create-db.sh; tests copy it and
// never open it.
QString templateDatabase();
// A fresh copy of the template database; returns its file.
QString freshDatabaseFile();
// Copies the template and connects the one connection to it (embedded).
void connectFreshDatabase();
void disconnect();
// Another attachment shuts ours down, as an administrator or a server restart would: the
// next statement on the connection fails, and the action after it opens it again.
void dropConnection();
// The check every list of the failed-read tables makes: the read shows rows; the same read on
// a dropped connection says "처리실패." with the connection's notice (exactly once when
// `once`), lets nothing out of its slot and shows no row; the read after it reconnects and
// shows the rows again.
void expectDroppedReadShowsNothing(const std::function<void()> &read, const std::function<int()> &rows,
                                   bool once = true);

// Makes a logged-in user of the given level ("A" administrator, "" ordinary).
void loginAs(const QString &sabn, const QString &level = QString(), const QString &name = QStringLiteral("홍길동"));
// The same user as the configured maintenance login's password check leaves it (no level of
// its own: the screens are to grant the maintenance powers for the login, not for level "A").
void loginAsMaintenance(const QString &id);

// Runs a statement as another user would: on a second connection to the same database,
// committed before it returns.
void asOtherUser(const QString &sql, const TBinds &binds = {});
// Every row of the tables, sorted, as one text: equal snapshots mean nothing was written.
QString snapshot(const QStringList &tables);
// Every cell of a grid, a row a line, the cells joined by "|": equal texts mean the same rows.
QStringList gridCells(TGridView *view);

// A user clicking on during a long write: whenever the event loop runs while a write is
// open, each button is clicked as the window system delivers a click and as a direct
// delivery to the button. Counts the rounds of clicks made inside a write.
class TClicksDuringWrite
{
public:
    explicit TClicksDuringWrite(const QList<QAbstractButton *> &buttons);
    ~TClicksDuringWrite();
    TClicksDuringWrite(const TClicksDuringWrite &) = delete;
    TClicksDuringWrite &operator=(const TClicksDuringWrite &) = delete;
    int rounds() const { return m_rounds; }

private:
    QTimer *m_timer;
    int m_rounds = 0;
};
// Every showing of the progress window while it lives: the text it showed when it closed and
// the bar's positions in order.
class TProgressSeen : public QObject
{
public:
    struct TShowing {
        QString stage;
        QList<int> positions;
    };
    TProgressSeen();
    ~TProgressSeen() override;
    const QList<TShowing> &showings() const { return m_showings; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<TShowing> m_showings;
    QObject *m_open = nullptr;
};

// Every page of a prepared report fits its paper: no memo's text cut at its box (but for
// memos the template lets run long), none printed below 80 % of its size, no text crossed by
// a line or a frame, and nothing drawn beyond the printable area. Fails with the list of what
// does not fit: EXPECT_TRUE(TestSupport::reportFits(rep)). With kSmallerAllowed, values
// longer than any column is laid out for may print smaller, as long as they are not cut.
// Either way its message names the memos the template lets run long that were shortened to
// a whole character and the mark, with how many characters each shows; a shortened text
// that still runs past its box at any of the resolutions is a misfit.
enum TFitAllowance { kNothingAllowed, kSmallerAllowed };
// The resolutions reportFits lays every page out at besides its own: the preview at its
// zooms and the printers'.
inline constexpr double kOutputDpis[] = {72, 110, 144, 150, 192, 300, 600};
::testing::AssertionResult reportFits(const TReport &rep, TFitAllowance allowed = kNothingAllowed);

} // namespace TestSupport

// Every message box and alert the code shows while a test runs.
class TestMessages
{
public:
    static void install();
    static const std::vector<TShownMessage> &all();
    static void clear();
    // Answers the next question boxes in order; afterwards questions answer `defaultAnswer`.
    static void answerNext(std::vector<bool> answers);
    static void setDefaultAnswer(bool answer);
    static QStringList texts();
    static bool contains(const QString &fragment);
};

// A test with a fresh company database of its own, connected.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
