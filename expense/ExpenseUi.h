#pragma once
// Small builders the expense code screens share: fields whose Enter moves on, Hangul on
// entry, the save-button hand-off to the main window, the account list with its search
// box, and the "Grid초기화" pop-up of the lists.

#include <QList>
#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QWidget;
class TGridView;
struct TGridColumn;
class TMsgForm;

namespace ExpenseUi {
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, bool enterMovesOn = true);
// A date box (TDateBox: typed as before, its calendar on Page Down), ten characters.
QLineEdit *dateEdit(QWidget *parent, const QString &name, bool enterMovesOn = true);
// The account and item fields of the item entry screens: the account code and name shown
// only, the item code (2) and its name (30, Hangul on entry).
struct TItemFields {
    QLineEdit *accd, *acnm, *hmcd, *hmnm;
};
TItemFields itemFields(QWidget *group);
// Hangul input on entering the field while the setting ckkeyboard asks for it.
void hangulField(QWidget *field);
void sendToMain(TMsgForm *from, const QString &code = QStringLiteral("BTNSAVEFOCUS"));
QString text(const TGridView *grid, int record, const QString &field);
// Opens a registered look-up pop-up for caller's slot (with a filter text when given); a
// pop-up that is not built in this program opens nothing.
void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1 = QString());
// A year (or month "01".."12") combo of a period that takes this year (month) when entered empty.
QComboBox *periodCombo(QWidget *parent, const QString &name, bool month);
// Enter on a proposer's name: a single employee found by the name fills name and number
// (and team and division when given), several open the employee look-up with slot, no name
// opens it too; none found: "담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!" and false.
bool enterProposer(TMsgForm *form, QLineEdit *name, QLineEdit *sabn, int slot, QLineEdit *tmcd = nullptr, QLineEdit *bncd = nullptr);

// Ticked records' values of one field, in list order.
QList<QString> tickedValues(const TGridView *grid, const QString &field);

// The account list: (tick "S",) running number, 코드, 계정명, 항목수; fields S, SU, ACCD,
// ACNM, CNT.
TGridView *accountGrid(QWidget *parent, bool ticks, const QString &numberCaption);
// The account search above the account list: "계정명 검색" and its Korean field ac_search, as a
// row of into; returns the field.
QLineEdit *accountSearch(QWidget *form, QBoxLayout *into);
void fillAccounts(TGridView *grid, const QString &search = QString());

// "Grid초기화" on the lists: asks, marks the form so that it stores no layout, deletes the
// stored layouts of resetGrids, tells the main window and closes the form.
void addGridReset(TMsgForm *form, const QList<TGridView *> &grids, const QList<TGridView *> &resetGrids, bool *resetFlag);

// The current year, four digits.
QString thisYear();
// c as a hidden column: it carries its field but is not shown.
TGridColumn hidden(TGridColumn c);
} // namespace ExpenseUi
