#pragma once
// What a field does when the user enters it (a default it fills itself with, the Hangul mode,
// a proposed date). The focus coming back from a pop-up of the field's own - a date box's
// calendar, a combo's list, a context menu - is no entry: what the user left there stays.

#include <functional>

class QLineEdit;
class QWidget;

namespace Entry {

// Runs entered each time the user enters field: on a date box its entered() signal, on any
// other field every focus it takes but the one coming back from a pop-up.
void onEntered(QWidget *field, std::function<void()> entered);
// The date a box proposes: on each entry of the box while it holds nothing (blanks and a
// mask's literals), date() is
// written into it.
void proposeWhenEmpty(QLineEdit *box, std::function<QString()> date);

} // namespace Entry
