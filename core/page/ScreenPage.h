#pragma once
// The page a screen is shown on in the main window's tab area.
//
// Staff work at 1366 x 768 with the navigation bar open, so the tab area is smaller than many
// screens were laid out for. A screen is never squeezed below its natural size there: its
// page scrolls instead, and a code or date box keeps the width of the longest code or date it
// takes, however crowded its row is.

class QComboBox;
class QLineEdit;
class QWidget;
class TMsgForm;

namespace ScreenPage {

// Puts form on a new scrolling page over panel (the page fills the panel); the page goes
// when the form closes or floats out of it.
QWidget *wrap(QWidget *panel, TMsgForm *form);
// Brings the page of form to the front of its panel (the form itself when it floats).
void raise(TMsgForm *form);
// The page form is shown on, or nullptr when it floats.
QWidget *pageOf(const TMsgForm *form);

// Boxes that take codes up to this many characters (and dates) keep room for all of them.
constexpr int kCodeLength = 12;
// The width box needs to show its longest code or date (its maximum length, its mask or its
// placeholder); 0 for a box of free text.
int codeWidth(const QLineEdit *box);
// No box to type in or read from is narrower than this (a one-letter code box included).
constexpr int kNarrowestBox = 24;
// A name box (a name a look-up fills, a name typed to search by) shows this many characters.
constexpr int kNameLength = 10;
// The width of kNameLength characters when box is a name box, else 0.
int nameWidth(const QLineEdit *box);
// The width that shows the longest item of box (or its text), with its arrow and frame.
int comboWidth(const QComboBox *box);
// Gives every code and date box under root at least its codeWidth, every name box its
// nameWidth, every combo at least its comboWidth.
void fitCodeBoxes(QWidget *root);

} // namespace ScreenPage
