#pragma once
// Small builders the personnel and organisation screens share: labelled fields with
// their area tag, Enter moving on, the save-button hand-off to the main window, and the
// focus on the field a refusal names.

#include <QString>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TGridView;
class TMsgForm;
struct TStaffOutcome;

namespace StaffUi {
// A line edit named name, limited to maxLen characters (0: no limit), in area tag.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, int tag, bool enterMovesOn = true);
// A date box (TDateBox, its calendar on Page Down, Down or its arrow) of ten characters.
QLineEdit *dateEdit(QWidget *parent, const QString &name, int tag, bool enterMovesOn = true);
// label in column col*2, widget in col*2+1 of row.
void addRow(QGridLayout *grid, int row, int col, const QString &label, QWidget *w, int span = 1);
// "BTNSAVEFOCUS" (or another code) to the main window.
void sendToMain(TMsgForm *from, const QString &code = QStringLiteral("BTNSAVEFOCUS"));
// Shows the outcome and, for a refusal or a declined question naming a field, focuses it.
void showOutcome(QWidget *form, const TStaffOutcome &outcome);
QString text(const TGridView *grid, int record, const QString &field);
// Hangul input on entering the field while the setting asks for it.
void hangulField(QWidget *field);
// Opens a registered look-up pop-up for caller's slot (with a filter when str1 is given);
// a pop-up that is not built in this program opens nothing.
void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1 = {});
// A typed headquarters (or team) code: its name fills nameField, an unknown code is
// refused with the register's message and keeps the focus; an empty code opens the pop-up.
// True when the focus may move on.
bool enterDivisionCode(TMsgForm *form, QLineEdit *codeField, QLineEdit *nameField);
bool enterTeamCode(TMsgForm *form, QLineEdit *divisionField, QLineEdit *codeField, QLineEdit *nameField);

// The boxes an employee-name box fills: name and number, and where the screen shows them
// the employee's division, team code and team name.
struct TEmployeeBoxes {
    QLineEdit *name = nullptr, *sabn = nullptr;
    QLineEdit *bncd = nullptr, *tmcd = nullptr, *tmnm = nullptr;
    // The client and brand screens fill the boxes only while no number is shown yet.
    bool onlyWithoutNumber = false;
};
// Enter in an employee-name box: a typed name that matches one employee (or none) fills
// the boxes from the result slots; several open the employee look-up for the slot, whose
// answer "VSANM" + slot fills them; an empty box opens the look-up at once.
void employeeEnter(TMsgForm *form, const TEmployeeBoxes &boxes, int slot = 0);

// An employee's photo box of the organisation screens, and its picture for a number
// (cleared when the number is empty or has no photo).
QLabel *photoBox(QWidget *parent, const QString &name, int width, int height);
void showPhoto(QLabel *photo, const QString &sabn);

// The stop and restore boxes of a headquarters or team entry group, with the label of its
// date field and the screen's mode setter.
struct TStopBoxes {
    QCheckBox *stop = nullptr, *restore = nullptr;
    QLabel *dateLabel = nullptr;
    std::function<void(const QString &)> setMode;
};
// A row clicked: a stopped one may not be changed (mode empty, the restore box shown and
// stoppedAlert told); one in use is updated (mode "수정") or stopped through the stop box.
void showRowState(const TStopBoxes &b, bool stopped, const QString &stoppedAlert);
// The stop box ticked: mode "중지" with the date field as the stop date (alert first);
// unticked: back to "입력" and the start date.
void stopBoxClicked(const TStopBoxes &b, const QString &alert);
} // namespace StaffUi
