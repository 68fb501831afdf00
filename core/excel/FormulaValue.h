#pragma once
// The value of a formula as a spreadsheet program computes it, for the formulas this
// system writes: numbers, cell references ($ allowed) and ranges, + - * / ^ and %,
// parentheses, and SUM, COUNT, COUNTA, COUNTBLANK, AVERAGE, MIN, MAX, INT, TRUNC, ABS,
// FLOOR, ROUND, ROUNDUP and ROUNDDOWN. Workbooks store that value with each formula, so a
// reader that does not recalculate (a viewer, a script, a spreadsheet program set not to
// recalculate on load) shows the figures the screen showed. A formula outside this set,
// a reference to another sheet, or an error value (a text in arithmetic, a division by
// zero) has no value here.

#include <QString>
#include <functional>
#include <optional>

// A cell as a formula sees it; a formula cell is seen with its value.
struct TFormulaOperand {
    enum class Kind { Empty, Number, Text, Bool, Error };
    Kind kind = Kind::Empty;
    double number = 0; // Number; Bool: 1 or 0
    QString text;      // Text
};

// The cell at (row, column), 1-based, as the sheet holds it.
using TFormulaCells = std::function<TFormulaOperand(int row, int col)>;

// The value of formula (with or without its leading "="); none when it has none here.
std::optional<double> formulaValue(const QString &formula, const TFormulaCells &cells);
