#pragma once
// Every screen as staff use it: opened as a tab of a 1366 x 768 main window (less the task
// bar, the navigation bar open). What does not fit is named screen by screen: a field below
// its natural height, a box narrower than its content (a code or date box than its longest
// code or date, a name box than a name of ten characters, a caption than its text, a combo
// than its items), a field narrower than 24 px, a page that scrolls sideways, a widget
// outside what can be seen or scrolled to, the first focus outside the screen.

#include <QRegularExpression>
#include <QStringList>
#include <vector>

class QWidget;
class TfrmMain;

namespace ScreenFit {

// The main window of the checks: 1366 x 728, shown and active.
void prepare(TfrmMain &main);
// What does not fit on the screen open in main as form.
QStringList misfits(TfrmMain &main, QWidget *form);
// Opens every registered screen whose class name matches (look-ups and the core's own
// dialogs aside) one after another in main and closes it again: the misfits of all, and
// the number of screens opened.
QStringList misfitsOfAll(TfrmMain &main, const QRegularExpression &names, int *opened = nullptr);

// The test of a module's screens: every screen whose class name matches opens in a fresh
// 1366 x 728 main window, at least one does, and none has a misfit (all are named).
void expectAllFit(const QRegularExpression &names);

// The tool tip the user sees with the mouse resting over the header of grid's column field
// (the grid shown); empty when none shows.
QString headerTip(QWidget *grid, const QString &field);

// A header hint as the user sees it: screen's grid, its column field, and the hint.
struct THintCase {
    const char *screen, *grid, *field, *hint;
};
// Opens each case's screen as a tab of main and checks the tool tip over the header.
void expectHeaderHints(TfrmMain &main, const std::vector<THintCase> &cases);

} // namespace ScreenFit
