#pragma once
// The year and month boxes of a module's screens: a period pasted with a blank before it is
// read whole, never cut through its last digit by the box's length limit.

#include <QRegularExpression>

namespace PeriodPaste {

// Opens every registered screen whose class name matches (look-ups included) as a tab of a
// 1366 x 728 main window, and pastes " 2026" into each year box and " 03" into each month
// box the user can type into (a line edit or an editable combo, named as year and month
// boxes are): the box holds "2026" and "03". Failures name screen and box; at least one box
// is tried.
void expectPastedWhole(const QRegularExpression &names);

} // namespace PeriodPaste
