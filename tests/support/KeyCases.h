#pragma once
// Keys as the user presses them, checked as a table: a key in a named control, and where
// the focus lands, which list opens or which box toggles.

#include <QString>

#include <initializer_list>

class QWidget;

namespace KeyCases {

// What a case expects after the key.
enum class TExpect {
    Focus,   // the focus is in the control named `then`
    List,    // the control's list is open (and is closed again)
    Ticked,  // the box is ticked, and the focus is in `then` when named
    Unticked // the box is unticked, and the focus is in `then` when named
};

struct TCase {
    const char *from;
    int key;
    TExpect expect;
    const char *then = nullptr;
    bool tickedBefore = false; // the state a box starts from
};

// The object name of the focused control (a combo box's own line edit and its open list
// count as the combo).
QString focusedName();
// Shows form and makes it the active window: the name of the control that took the first focus.
QString shownFocus(QWidget *form);
// Shows form, makes it the active window and runs the cases one after another, each from its
// own control: failures name the case.
void run(QWidget *form, std::initializer_list<TCase> cases);

// One stop of a walk with Enter alone: the control the focus must have reached, and what the
// user types there before Enter (nothing when empty; a code that names a record, so that no
// look-up opens).
struct TStop {
    const char *at;
    const char *typed = nullptr;
};

// Opens className as a tab of a 1366 x 728 main window and walks its chain from the first focus: at each stop
// the focus must be there, the text is typed and Enter pressed; after the last stop the
// focus must be on `end` (the main window's "BtnSave" by default). Failures name the stop.
// With startAtFirstStop the walk begins in the first stop's control instead (a chain that
// a search field interrupts by the screen's rule). An Enter while a combo's list is open goes
// to the list, as the user's does.
void walk(const QString &className, std::initializer_list<TStop> stops, const char *end = "BtnSave",
          bool startAtFirstStop = false);

} // namespace KeyCases
