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

} // namespace KeyCases
