#pragma once
// The date boxes of a module's screens: each one the user types into is the system's date
// box, its calendar opens, and a day chosen there lands in it.

#include <QRegularExpression>
#include <QString>

class QLineEdit;
#include <vector>

namespace DateBoxes {

struct TScreen {
    const char *form;
    std::vector<const char *> boxes;
};

// Opens each screen by its class name and checks its named boxes (a read-only copy of the
// same name shown elsewhere is left alone).
void expectCalendars(const std::vector<TScreen> &screens);

// Opens every registered screen whose class name matches as a tab of a 1366 x 728 main
// window and, in each date box the user can type into, enters the box, types a date, opens
// the calendar with Page Down and closes it with Escape and again with a click outside:
// the text stays as typed and the focus in the box; then the same with the box emptied.
// Every such box shows its calendar arrow, and its date and its hint whole beside it.
// Failures name screen and box; at least one box is tried.
void expectCalendarKeepsText(const QRegularExpression &names);

// The box shows text whole in the room its arrow leaves: typed in, it scrolls by nothing.
bool showsWhole(QLineEdit *box, const QString &text);

} // namespace DateBoxes
