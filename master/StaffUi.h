#pragma once
// Small builders the personnel and organisation screens share: labelled fields with
// their area tag, Enter moving on, the save-button hand-off to the main window, and the
// focus on the field a refusal names.

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;
class TGridView;
class TMsgForm;
struct TStaffOutcome;

namespace StaffUi {
// A line edit named name, limited to maxLen characters (0: no limit), in area tag.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, int tag, bool enterMovesOn = true);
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
} // namespace StaffUi
