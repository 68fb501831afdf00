#pragma once
// Amounts as a user types or pastes them into an amount box or an amount cell, read as a
// number before anything is computed or written. Amount columns are DOUBLE PRECISION and
// the engine takes any double, so this reader is the only guard: "1O0000" (a letter O) is
// no amount, never 0; "12.7" is no whole won; "1e3" and a figure of twenty digits are not
// what a person means by an amount. Nothing else reads an amount box's text.

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QAbstractSpinBox;
class QVariant;
class TGridView;
class QLineEdit;
class QWidget;

namespace TypedAmount {

enum class TKind {
    Won,     // whole won: a fraction is refused
    Decimal, // a rate, a size or a quantity that may carry decimals ("12.5")
};

// The number a text holds: blanks around it and thousands commas dropped, full-width digits,
// comma, point and minus read as their ASCII forms, one leading minus allowed. An empty box
// is 0. Nothing for a text that is no plain decimal number (letters, exponents, two points,
// blanks inside), a fraction where the kind is Won, or a magnitude past what the money
// arithmetic holds exactly (TMoney::maxWon).
std::optional<double> read(const QString &text, TKind kind = TKind::Won);
std::optional<double> read(const QLineEdit *box, TKind kind = TKind::Won);
// True when the text holds nothing but blanks: the box was left empty.
bool isBlank(const QString &text);

// What a screen says for a box whose text is no amount, naming the box.
QString refusal(const QString &boxName);

// The refusal of one box, thrown by value() so that a save gathering many boxes stops at
// the first that holds no amount; the screen shows what() and puts the focus on box.
class TAmountRefused : public std::runtime_error
{
public:
    TAmountRefused(const QString &message, const QWidget *box);
    QString message() const;
    const QWidget *box;
};

// The box's amount, or TAmountRefused with refusal(boxName) (message, when given, instead).
double value(const QLineEdit *box, const QString &boxName, TKind kind = TKind::Won,
             const QString &message = QString());

// Lets the box take only what an amount can hold (digits, commas, blanks, a minus and, for
// Decimal, one point; full-width digits become ASCII as they are typed or pasted): a letter
// never enters. The box's maximum length moves into the check: a longer figure typed or
// pasted is refused whole instead of cut to its first digits, and read(box) refuses a longer
// text set by the programme. A programme's setText still passes, so the save reads through
// read() too.
void limit(QLineEdit *box, TKind kind = TKind::Won);

// An amount box that carries its own name and kind: limit()s it once and keeps both with the
// box, so that value(box) reads it as it was made. Marking again only renames it (a caption
// that follows a tick box).
void mark(QLineEdit *box, const QString &boxName, TKind kind = TKind::Won);
// The marked box's amount, or TAmountRefused naming it (an unmarked box reads as whole won).
double value(const QLineEdit *box);

// Says the refusal and puts the focus on its box, the text selected for typing over.
void show(const TAmountRefused &refused);
// Runs fn (a save reading its boxes before anything is checked or written, an Enter that
// fills boxes from one): true when it ran through; a box that holds no amount is shown and
// false returned.
bool gather(const std::function<void()> &fn);

// The spin boxes of some editors drop a letter as it is typed, but a text set or pasted into
// them without Enter stays shown while their value() keeps the last figure they read; a save
// reads what the box shows. Nothing, too, for a figure outside the box's own range.
std::optional<double> read(const QAbstractSpinBox *box, TKind kind = TKind::Won);

// One amount box of a save: the box (a line box or a spin box), the name its refusal gives,
// its kind, and the field's own message where the screen has one.
struct TAmountBox {
    QWidget *box = nullptr;
    QString name;
    TKind kind = TKind::Won;
    QString message = {};
};
// Reads every amount box of a save before anything is checked or written. A spin box whose
// text reads takes the figure read as its value, so that what the save takes from value() is
// what the box shows. At the first box that holds no amount the refusal is shown, the focus
// goes to that box and false comes back: the save stops with nothing written.
bool readAll(const QList<TAmountBox> &boxes);

// An amount cell's value as the grid holds it (a number the grid's own reader took, a text
// set by code, or nothing, which is 0), read as read() reads a text: a cell of whole won
// holds no fraction.
std::optional<double> cell(const QVariant &value, TKind kind = TKind::Won);
// One amount column of a grid that the user types in: its field and the name its refusal gives.
struct TAmountCell {
    QString field;
    QString name;
    TKind kind = TKind::Won;
};
// Reads every row of the grid's amount columns before a save writes them; at the first cell
// that holds no amount the refusal is shown, that cell becomes the focused one, and false
// comes back. An edit handler calls it too, so a fraction typed into a cell of whole won is
// refused as it is entered.
bool readCells(TGridView *grid, const QList<TAmountCell> &cells);

} // namespace TypedAmount
