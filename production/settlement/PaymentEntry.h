#pragma once
// What the three payment screens (provisional payments, their settlement, advance
// payments) share around their entry panels: the failure text of a read or write, the
// amount boxes and money columns, the month's job list, the item and vendor code fields
// with their look-ups and the tax panel's vendor preset, quantity x unit price, the shown
// taxes of a listed line, the total field's hand-off to the save button and the close
// button. TPaymentEntryForm is the frame the payment screens stand on: the month's job
// list from the screen's own query and the date boxes that take today's date.

#include "core/Db.h"
#include "production/LineEditorBase.h"

#include <QString>
#include <QList>

#include <exception>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TGridView;
class TLineEditorBase;
class TReport;
class TWriteTx;
class TMsgForm;
class TTaxPanel;
class TValueList;
struct TGridColumn;

namespace PaymentEntry {

// "처리실패.\r\r" and the database's (or the refusal's) text.
QString failText(const std::exception &e);

// A right-aligned number box without buttons, thousands separated, in clear group 0.
QDoubleSpinBox *amountBox(QWidget *parent, const char *name, int decimals);
// A money column ",##0" whose footer sums as ",###".
TGridColumn moneyColumn(const char *field, const QString &caption);

// Loads a list (the jobs, the payments, the lines) from its query; a failed read is shown
// and gives false.
bool loadList(TGridView *grid, const QString &sql, const TBinds &binds);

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
// The job exists (Get_Job_Exist_check tells why not); a failed read is shown.
bool jobExists(const QString &krno);
// Before a line is written: the job exists, the screen's own entry check passes (when
// given), its month is open and its settlement is not closed ("JS"). Each check tells why
// not; a failed read is shown. True when the line may be written.
bool jobWritable(const QString &krno, const std::function<bool()> &entryOk = {});
// "Check한 " + what + " 데이터 N건을 삭제 하시겠습니까 ?", then the delete in one
// transaction with the notice "삭제 되었습니다." (or the refusal or failure). True when
// deleted.
bool confirmDelete(const QString &what, int count, const std::function<void(TWriteTx &)> &remove);
// The ticked item lines of a job ("HMCD", "HMNO" of grid) after the job is checked to exist
// and its settlement to be open, each through remove, under confirmDelete. True when deleted.
bool deleteTickedItemLines(TGridView *grid, const QString &krno, const QString &what,
                           const std::function<void(TWriteTx &, const QString &hmcd, const QString &hmno)> &remove);
// The job's line again at "JOBNO", "HMCD", "HMNO" when an item or number is given.
void locateItemLine(TGridView *grid, const QString &krno, const QString &hmcd, const QString &hmno);
// The client name and job title of a job into the header boxes (both empty first).
void showJobHeader(const QString &krno, QLineEdit *clnm, QLineEdit *desc);
// A printout from prepare in the preview, or "출력 양식을 읽을 수 없습니다." with the reason.
void preview(QWidget *form, const std::function<bool(TReport &)> &prepare);
// Hidden columns of the given fields after the shown ones.
void addHidden(QList<TGridColumn> &columns, std::initializer_list<const char *> fields);

// The item, vendor and amount boxes of a payment line.
struct TLinePanel {
    QLineEdit *hmcd = nullptr, *hmno = nullptr, *hmnm = nullptr, *neyg = nullptr, *wjcd = nullptr, *wjnm = nullptr;
    QDoubleSpinBox *srng = nullptr, *dnga = nullptr, *amount = nullptr;
    QCheckBox *received = nullptr; // "계산서수령"
    TTaxPanel *tax = nullptr;
};
// Enter in the item and vendor codes to the screen's steps, the vendor code in capitals,
// the unit price's end to quantity x unit price, the tax boxes handing on to the tax, the
// total ending on the save button, the receipt box toggling with F1 and moving on, and the
// vendor code, text and item name taking Hangul.
void wireLinePanel(TMsgForm *form, const TLinePanel &p, const std::function<void()> &itemEnter, const std::function<void()> &vendorEnter,
                   const std::function<void()> &priceDone);
// A listed line into the panel: item, number, name, text ("GNNM"), vendor ("CODE", "CLNM"),
// quantity, unit price and the amount field, the tax options when restoreTax and the
// receipt mark ("SEGM"); the item stays as loaded (an update writes the loaded line).
void showLine(TGridView *grid, int record, const TLinePanel &p, const QString &amountField, bool restoreTax);

// The item and vendor look-ups' answers ("VHMCD0", "VCLCD0") into the panel. True when
// code was one of them.
bool receivePick(const QString &code, TValueList &params, const TLinePanel &p);

// The line editor's frame in a form: the item code, its number (shown only) and name, the
// line text of textBytes, the vendor code and its name (shown only, of nameBytes), each in
// clear group 0.
void buildLineFields(QWidget *form, TLinePanel &p, int textBytes, int nameBytes);

// "EXCEL": the grid through Excel_GridDown under title, or "먼저 조회 해 주세요." when empty.
void exportGrid(TGridView *grid, const QString &title);
// "종료": "TABCLEAR" to the main window when the screen sits in a tab, then close.
void connectClose(TMsgForm *form, QPushButton *button);

} // namespace PaymentEntry

class TPaymentEntryForm : public TLineEditorBase
{
    Q_OBJECT
public:
    using TJobsSql = QString (*)(const QString &prefix7, TBinds *binds);
    explicit TPaymentEntryForm(QWidget *parent, TJobsSql jobsSql = nullptr);

    // Lists the jobs of the month prefix7 from the screen's query.
    void OpenJobList(const QString &prefix7);

protected:
    // Enter in the month: the month's jobs from the screen's query, clearBelowJobs, the
    // focus on (a screen without its own query lists as every line editor does).
    void onMonthEnter() override;
    // What goes when another month is listed.
    virtual void clearBelowJobs() {}
    // The box takes today's date when it gets the focus empty.
    void todayOnFocus(QLineEdit *box);

    // The toolbar of a payment screen: all six buttons offered on "BTNREFRESH", then each
    // code the screen answers to its step ("MANY_ADD" and "MANY_PRINT" with their "NUM"),
    // "EXCEL" the grid under its title. True when code was one of them.
    struct TEntryToolbar {
        std::function<void()> add;          // "ADD"
        std::function<void(int)> manyAdd;   // "MANY_ADD"
        std::function<void()> save, cancel, remove;
        std::function<void()> print;        // "PRINT"
        std::function<void(int)> manyPrint; // "MANY_PRINT"
        TGridView *excel = nullptr;
        QString excelTitle;
    };
    bool receiveEntryToolbar(const QString &code, TValueList &params, const TEntryToolbar &steps);

private:
    TJobsSql m_jobsSql = nullptr;
};
