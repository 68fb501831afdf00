#pragma once
// Small builders the online screens share: named fields with their clearing area ("Tag")
// where Enter moves on unless the screen gives Enter its own work, labelled rows, pop-ups
// opened by class name, and the showing of a save's or delete's outcome.

#include "core/entry/TypedAmount.h"
#include "online/banner/BannerFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QSqlQuery;
class TGridView;
class TMsgForm;
struct TFormClass;

namespace OnlineUi {

QLineEdit *edit(QWidget *parent, const QString &name, int maxChars = 0, int tag = 0);
// A date box (TDateBox: typed as before, or picked from its calendar), ten characters wide.
QLineEdit *dateBox(QWidget *parent, const QString &name, int tag = 0);
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int tag = 0, bool editable = true);
// Enter in the field runs fn instead of moving on.
void onEnter(QLineEdit *field, std::function<void()> fn);
void onEnter(QComboBox *field, std::function<void()> fn);
// Leaving the field (or Enter in it) runs fn: work that fills other boxes from amounts. An
// amount box that holds no amount leaves them as they are, without a word (the save reads
// every box again and says so); a failed look-up becomes the system's message.
void onLeave(QLineEdit *field, std::function<void()> fn);
// Runs fn as onLeave does: for work that fills boxes from amounts when a box is left.
void quietly(const std::function<void()> &fn);
// A caption and fields in row r of the grid layout.
void row(QGridLayout *grid, int r, const QString &caption, const QList<QWidget *> &fields, int column = 0);

// Opens a look-up pop-up that another module registers; nothing when it is not in the program.
void openPopup(const QString &popupClass, const std::function<void(const TFormClass &)> &open);
// A refused result shows its message and focuses its field on form.
void showRefusal(TMsgForm *form, const Banner::TResult &r);
// A search refused by its own check (r refused): the views empty as for a failed read, then
// the message is shown and its field on form takes the focus, so nothing of the search
// before stays shown, tickable or exported. Always false.
bool refuseSearch(TMsgForm *form, const QList<TGridView *> &views, const Banner::TResult &r);
// The month a list of one month is asked for in a year and a month box: its "yyyymm" key
// ("3" is March); an empty key when the month box is blank (and the year box blank or a
// year), for the screens whose own rule lists without a month or takes this month then;
// nothing when the boxes hold a month that is none ("13", "x", year "20x4").
std::optional<QString> listMonth(const QWidget *year, const QWidget *month);
// Year and month boxes that narrow a list each by itself: true when each is blank or reads
// as a year resp. a month.
bool filterReads(const QString &year, const QString &month);
// Says that the boxes hold no month (message, by default TypedPeriod::refusal()) and
// focuses the box at fault: the year box when it is no year, else the month box. A search
// so refused empties its views first (none for a delete or a save).
void refuseMonth(const QList<TGridView *> &views, QWidget *year, QWidget *month, const QString &message = {});
// Runs a save, delete or closing: a refusal is shown, a read that fails on the way becomes
// the system's message. True when it was done.
bool perform(TMsgForm *form, const std::function<Banner::TResult()> &action);
// Runs a read (a list, a look-up, the gathering of a save's boxes): a failure becomes the
// system's message ("처리실패." with the engine's text); an amount box that holds no amount
// says so and takes the focus. True when it ran.
bool read(const std::function<void()> &fn);
// Lists the rows of query in view. The view and its flag (open, when given) are emptied
// first, so a read that fails, at its statement or at any row, shows the system's message
// and leaves nothing of the rows before to act on, print or export. True when every row
// was read.
bool list(TGridView *view, const std::function<QSqlQuery()> &query, bool *open = nullptr);
// The yes/no question of a delete or closing.
bool ask(const QString &question);
// The year combo's items and the current year, the month combo's "01".."12" and this month.
void fillYear(QComboBox *year);
void fillMonth(QComboBox *month);
// Enter in a client code field: a typed code gets its name; an empty one opens the client
// look-up for form with the slot and kind. True when the name was looked up.
bool clientEnter(TMsgForm *form, QLineEdit *code, QLineEdit *name, int slot, const QString &kind);
// The client's bank name, account number and holder into the three fields.
void fillBank(const QString &clcd, QLineEdit *bknm, QLineEdit *bkno, QLineEdit *bklm);
// Leaves the project in CodeRet1-3 and shows the request screen as a tab (a newly opened one
// takes that project; an open one comes to the front).
void showRequestScreen(const QString &year, const QString &month, const QString &serial);
// Shows a screen as a tab of the main window (an open one comes to the front).
void showScreen(const QString &formClass);
// Sends "BTNSAVEFOCUS" to the main window.
void saveButtonFocus(TMsgForm *form);
// An amount box: right-aligned, taking only what an amount of its kind can hold. caption is
// the name its refusal gives the box ("[청구비] 금액을 확인해 주세요.").
QLineEdit *amountBox(QWidget *parent, const QString &name, const QString &caption,
                     TypedAmount::TKind kind = TypedAmount::TKind::Won, int tag = 0);
// Makes a box built otherwise an amount box (see amountBox); called again, it renames it.
void amountField(QLineEdit *field, const QString &caption, TypedAmount::TKind kind = TypedAmount::TKind::Won);
// The amount the box holds as its kind reads it; TypedAmount::TAmountRefused naming the box
// when it holds none, so that a save stops before it writes and an Enter before it fills
// other boxes (read() shows the refusal).
double amount(const QLineEdit *field);
void setAmount(QLineEdit *field, double value);
QString today();
// The login date of the session, today's when none.
QString loginDate();

} // namespace OnlineUi
