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

// The hint of a box, a button or a tick box as the user sees it: the tool tip shown with the
// mouse resting over it, or for an empty text box (or a list with nothing chosen) the text it
// shows greyed; empty when none.
QString widgetHint(QWidget *widget);

// A hint of a screen's widget (by object name, or a button by its caption): screen, widget, hint.
struct TWidgetHintCase {
    const char *screen, *widget, *hint;
};
// Opens each case's screen as a tab of a fresh 1366 x 728 main window and checks the widget's
// hint.
void expectWidgetHints(const std::vector<TWidgetHintCase> &cases);

// The items of the pop-up menu the user gets with a right click into widget (a grid's rows,
// a pivot), or from a drop-down button, in order; a separator is "-". Empty when none opens.
QStringList popupItems(QWidget *widget);

// A pop-up as the user sees it: screen's widget (a grid or pivot by object name, or a
// drop-down button by object name or caption), its items joined by "|"; tick, when set,
// names a check box the user ticks first (a mode that shows another grid).
struct TPopupCase {
    const char *screen, *widget, *items, *tick = nullptr;
};
// Opens each case's screen as a tab of main and checks the pop-up's items.
void expectPopups(TfrmMain &main, const std::vector<TPopupCase> &cases);
// Every grid and pivot shown by every screen whose class name matches: its pop-up is the
// one cases give for that screen and widget, else the grid reset "Grid초기화" alone, so a
// screen whose grid offers nothing fails unless it is listed so. The other cases (a grid a
// screen shows only after a tick, a drop-down button) are checked as expectPopups does.
void expectPopupsOfAll(const QRegularExpression &names, const std::vector<TPopupCase> &cases);

} // namespace ScreenFit
