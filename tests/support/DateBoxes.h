#pragma once
// The date boxes of a module's screens: each one the user types into is the system's date
// box, its calendar opens, and a day chosen there lands in it.

#include <vector>

namespace DateBoxes {

struct TScreen {
    const char *form;
    std::vector<const char *> boxes;
};

// Opens each screen by its class name and checks its named boxes (a read-only copy of the
// same name shown elsewhere is left alone).
void expectCalendars(const std::vector<TScreen> &screens);

} // namespace DateBoxes
