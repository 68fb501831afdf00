#pragma once
// The steps the bus entry and list screens take alike: the toolbar handed to the screen's
// own steps, a write whose outcome is shown, a list read from its query, a list located
// again after a write, its shown rows as printed data, and its export to Excel.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QSqlQuery;
class QWidget;
class TGridView;
class TMsgForm;
class TReportDataSet;
struct TBusOutcome;
struct TGridColumn;

namespace BusEntry {

// The toolbar of a bus screen: "BTNREFRESH" offers buttons (add, save, cancel, delete, print,
// excel), then ADD, SAVE, CANCEL, DELETE, PRINT and EXCEL go to the screen's steps; a step
// left empty is not answered. True when code was answered.
struct TToolbar {
    std::array<int, 6> buttons{1, 1, 1, 1, 1, 1};
    std::function<void()> add, save, cancel, remove, print, excel;
};
bool receiveToolbar(TMsgForm *form, const QString &code, const TToolbar &steps);

// "CANCEL" of a contract's entry screen: its lines list empties (and no longer counts as
// open when linesOpen is given), then the contract panel (tag 0) and the line fields (tag 1).
void cancelContract(QWidget *form, TGridView *lines, bool *linesOpen = nullptr);

// The transport company list of the bus register screens: "CODE", "회사명" (CLNM) and the
// bus count "CNT" with its footer sum, at the screen's widths.
QList<TGridColumn> companyColumns(int codeWidth, int nameWidth, int countWidth);
// That list read for the name typed in search (stopped buses counted when withStopped is
// ticked); a failed read is shown.
void loadCompanies(TGridView *list, const QLineEdit *search, const QCheckBox *withStopped);
// A company clicked in that list: the entry fields (tag 0) empty, then its code and name
// shown. False for no row.
bool pickCompany(QWidget *form, const TGridView *list, int record, QLineEdit *code, QLineEdit *name);

// A save: the write's outcome (a database failure as "처리실패." with its text) shown on
// the form. True when written.
bool saved(QWidget *form, const std::function<TBusOutcome()> &write);

// The list from its query; a failed read is shown. True when read.
bool loadList(TGridView *grid, const std::function<QSqlQuery()> &query);

// A hiding filter cleared, the row of these key values located and focused.
void relocate(TGridView *grid, const QStringList &fields, const QVariantList &values);

// The rows the list shows, in its order, the given fields of each as one printed row.
void addShownRows(TReportDataSet &data, const TGridView *grid, const QStringList &fields);

// "EXCEL" of a list: the question, then the grid to Excel under title.
void exportAsked(TGridView *grid, const QString &question, const QString &title);
// The same for a list that must have been searched first: notShown when it was not.
void exportShown(TGridView *grid, bool shown, const QString &notShown, const QString &question, const QString &title);

} // namespace BusEntry
