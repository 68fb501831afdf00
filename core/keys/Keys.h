#pragma once
// The keyboard of the entry screens, declared as data.
//
// Staff type whole lines without the mouse, so every screen says key by key where the focus
// goes: Enter moves on (to the next control in the tab order, to a named control, or runs
// the field's own work such as a look-up), Page Down or Down opens the list of a combo or
// calendar date box, F1 toggles a focused check box, the screen has a first focus when shown,
// and a chain ends on a button (the main window's save button, or a button of the screen that
// the next Enter presses). Every screen, the ones here and every one still to come, declares
// its chain through this layer; no screen handles these keys itself. The frames declare the
// conventions for the fields they build, and a screen declares only what it adds; a later
// declaration for the same control replaces the earlier one. The master data screens and
// look-ups use it the same way; THelp::KeyMove gives a whole form the conventions at once.
//
// Enter in a text field acts on the field's returnPressed, so the field's own validation runs
// as it does for a typed Enter; in every other control the key is taken before the control
// sees it (a combo box's typed entry becomes its chosen item, never a new item of its list).

#include <QList>

#include <functional>
#include <utility>

class QAbstractButton;
class QWidget;
class TMsgForm;

namespace Keys {

// Where Enter takes the focus: the next control in the tab order (the default), a named
// control, or work of the screen's own that places the focus itself.
struct TMove {
    TMove() = default;
    TMove(QWidget *w) : to(w) {}
    TMove(std::function<void()> fn) : run(std::move(fn)) {}
    template <class F, class = decltype(std::declval<F &>()())>
    TMove(F fn) : run(std::move(fn)) {}
    QWidget *to = nullptr;
    std::function<void()> run;
};

// Work of the screen's own on Enter (a search of the typed period), then on to the next
// control, unless the work put the focus elsewhere (a refusal on its field, a look-up).
TMove thenNext(QWidget *from, std::function<void()> work);

// The chain's end at the main window's save button ("BTNSAVEFOCUS"), so that the next Enter saves.
TMove saveButton(TMsgForm *form);

// What F1 does on a check box besides toggling it (as a click, so the box's click work runs).
enum class TF1 {
    Enter,         // then moves as Enter does in its new state
    WhenTicked,    // then moves as Enter does on a ticked box, only when F1 ticked it
    Stay,          // nothing else
    Ticks,         // ticks it (a ticked box stays so) and moves as Enter does on a ticked box
};

// Enter in from moves.
void enter(QWidget *from, TMove move = {});
// Enter in each control moves to the one after it; in the last one, to last.
void chain(const QList<QWidget *> &widgets, TMove last = {});
// Page Down and Down open the list of a combo box or a calendar date box.
void list(QWidget *box);
void lists(const QList<QWidget *> &boxes);
// A check box: Enter moves to ticked or unticked by its state; F1 toggles it as f1 says.
void tick(QAbstractButton *box, TMove ticked, TMove unticked = {}, TF1 f1 = TF1::Enter);
// F1 in a control that is not a check box runs work of the screen's own (a month amount
// copied from the month before, then on).
void f1(QWidget *w, TMove move);
// A tick box where any key but Enter and Tab flips the tick, and every key moves to next.
void anyKeyTicks(QAbstractButton *box, TMove next = {});
// Enter in from focuses button; Enter on the button presses it.
void endsOn(QWidget *from, QAbstractButton *button);
// The control that has the focus each time form is shown.
void firstFocus(QWidget *form, QWidget *w);
// Gives form its first focus now (a screen opened inside the main window): the declared
// control, else the focus the screen placed itself, else the first field of its tab order.
void focusFirst(QWidget *form);
// Gives form, brought to the front again (a tab chosen, an open screen called from the menu),
// the focus it had when it was last in front, else its first focus as focusFirst finds it.
// The focus never stays in a screen that is now covered: typing goes to the one shown.
void focusShown(QWidget *form);
// The conventions for one control not declared otherwise: Enter moves on; a combo or
// calendar date box opens its list; a check box toggles with F1.
void field(QWidget *w);
// The conventions for every text, combo, date and check box under root that has no
// declaration yet.
void fields(QWidget *root);

// Whether w has a declaration (the frames' sweeps leave declared controls alone).
bool declared(const QWidget *w);

} // namespace Keys
