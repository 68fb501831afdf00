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
} // namespace StaffUi
