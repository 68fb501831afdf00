#pragma once
// The year and month boxes of entry and status screens (text boxes or editable combos):
// a year box takes four characters and a month box two, so a long text never reaches the
// engine, and the month is read from them through TypedPeriod alone. The box builders of
// every module set a box's length through setLength, so that a year or month box they make
// counts its characters after the blanks of a paste are dropped, whoever builds it.

#include "core/report/TypedPeriod.h"

#include <QString>
#include <optional>

class QWidget;

namespace PeriodBoxes {

// Limits the boxes (either may be null) to four and two characters, counted after the
// blanks around what is typed or pasted are dropped.
void limit(QWidget *yearBox, QWidget *monthBox);
// Limits one box (a line edit or an editable combo) to `size` characters the same way; the
// date boxes use it too, so " 2026-03-01" pasted is the date, not " 2026-03-0".
void limitTo(QWidget *box, int size);
// Whether a box's name is that of a year box (ac_year, ac_styy, ac_year2, ...) or of a month
// box (ac_mnth, ac_stmm, ac_stym, ...), as the screens name them; a year-and-month box
// ("ac_yymm", seven characters) is neither.
bool isYearName(const QString &name);
bool isMonthName(const QString &name);
// The length limit of a box (a line edit or an editable combo, named before): a year or a
// month box by its name is limited as limitTo does; any other keeps the line edit's own
// maximum length, so that a name may still take a blank between words as it is typed.
void setLength(QWidget *box, int size);
// The text of a line edit or of a combo box (its edit text when editable).
QString text(const QWidget *box);
// The month the two boxes hold; nothing when they hold none.
std::optional<TypedPeriod::TMonth> read(const QWidget *yearBox, const QWidget *monthBox);

} // namespace PeriodBoxes
