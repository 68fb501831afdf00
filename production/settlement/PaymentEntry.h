#pragma once
// What the three payment screens (provisional payments, their settlement, advance
// payments) share around their entry panels: the failure text of a read or write, the
// amount boxes and money columns, the month's job list, the item and vendor code fields
// with their look-ups and the tax panel's vendor preset, quantity x unit price, the shown
// taxes of a listed line, the total field's hand-off to the save button and the close
// button.

#include "core/Db.h"

#include <QString>

#include <exception>
#include <functional>

class QDoubleSpinBox;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TGridView;
class TLineEditorBase;
class TWriteTx;
class TMsgForm;
class TTaxPanel;
struct TGridColumn;

namespace PaymentEntry {

// "처리실패.\r\r" and the database's (or the refusal's) text.
QString failText(const std::exception &e);

// A right-aligned number box without buttons, thousands separated, in clear group 0.
QDoubleSpinBox *amountBox(QWidget *parent, const char *name, int decimals);
// A money column ",##0" whose footer sums as ",###".
TGridColumn moneyColumn(const char *field, const QString &caption);

// Loads a job list from its query; a failed read is shown and gives false.
bool loadJobs(TGridView *grid, const QString &sql, const TBinds &binds);

// The shown tax, local tax and payable total ("VAMT", "JUMT", "GIMT") of each listed line,
// from its stored kind "VTKB", tax "RVAMT", local tax "RGIVT" and the amount field.
void showLineTaxes(TGridView *grid, const QString &amountField);

// Enter in an item code: its name, or the item look-up when empty. True when the field
// holds a code (the focus may move on).
bool itemEnter(TMsgForm *form, QLineEdit *hmcd, QLineEdit *hmnm);
// Enter in a vendor code: its name, or the vendor look-up when empty; a code then presets
// the tax panel from the vendor's tax data. True when the field holds a code.
bool vendorEnter(TMsgForm *form, QLineEdit *wjcd, QLineEdit *wjnm, TTaxPanel *tax);
// A payment line's amount: Floor(quantity x unit price) in whole won; TMoneyRangeError
// beyond the range of an amount.
double lineAmount(double srgn, double dnga);
// lineAmount into the amount when both are non-zero; a product out of
// range is refused with its message and leaves the amount.
void quantityTimesPrice(const QDoubleSpinBox *srng, const QDoubleSpinBox *dnga, QDoubleSpinBox *amount);

// The save of an entry panel: insert in mode "입력", update in mode "수정", in one
// transaction, then the notice mode + " 되었습니다." (or the refusal or failure). True when
// written.
bool saveByMode(const TLineEditorBase &form, const std::function<void(TWriteTx &)> &insert, const std::function<void(TWriteTx &)> &update);
// "EXCEL": the grid through Excel_GridDown under title, or "먼저 조회 해 주세요." when empty.
void exportGrid(TGridView *grid, const QString &title);
// "종료": "TABCLEAR" to the main window when the screen sits in a tab, then close.
void connectClose(TMsgForm *form, QPushButton *button);

} // namespace PaymentEntry
