#pragma once
// Builders the bus screens share: labelled fields with their clear tag, Enter moving on,
// money fields, the year and month combos that fill themselves when entered, the read-only
// contract panel of the billing and collection screens, look-up pop-ups by name, and the
// outcome of a write shown with the focus on the field it names.

#include <QList>
#include <QString>

class QComboBox;
class QObject;
class QSqlQuery;
class TReport;
class QPushButton;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;
class TGridView;
class TMsgForm;
class TValueList;
struct TBusContractPanel;
struct TBusOutcome;
struct TBusKey;
class TLoadedKey;

#include <functional>
#include <initializer_list>

struct TGridColumn;

namespace BusUi {

// Widgets side by side without margins, for one cell of a form's grid.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets);
// List columns: an amount "###,###" with (or without) a footer sum, and a hidden column.
TGridColumn moneyColumn(const char *field, const char *caption, bool footerSum = true);
TGridColumn hiddenColumn(TGridColumn column);

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, int tag, bool enterMovesOn = true);
// A date box (TDateBox: typed as before, its calendar on Page Down), ten characters.
QLineEdit *dateEdit(QWidget *parent, const QString &name, int tag, bool enterMovesOn = true);
// A right-aligned amount field shown "#,##0".
QLineEdit *moneyEdit(QWidget *parent, const QString &name, int tag);
// The figure the box shows, 0 for a text that is no amount: for the figures a screen
// proposes as the user types (VAT, totals). A save reads its boxes through
// TypedAmount::readAll first, so that it never takes that 0.
double money(const QLineEdit *e);
void setMoney(QLineEdit *e, double value);
// Year combo: entered empty, it takes this year and the items of Get_First_year(5).
QComboBox *yearCombo(QWidget *parent, const QString &name, int tag);
// Month combo "01".."12": entered empty, it takes monthOf() ("mm").
QComboBox *monthCombo(QWidget *parent, const QString &name, int tag, bool loginMonth);
// A contract is stored under "yyyy" and "mm": boxes that hold a month ("2015", "1") are
// written in that form before the contract is looked up, so a one-digit month finds it
// and the key the screen keeps is the stored one. Boxes that hold no month stay as typed.
void storedMonth(QComboBox *year, QComboBox *month);
// label in column col*2, widget in col*2+1.
void addRow(QGridLayout *grid, int row, int col, const QString &label, QWidget *w, int span = 1);
void hangulField(QWidget *field);
// Empties every line edit and combo box of area tag under form.
void clearTag(QWidget *form, int tag);
QString text(const TGridView *grid, int record, const QString &field);
void sendToMain(TMsgForm *from, const QString &code = QStringLiteral("BTNSAVEFOCUS"));
// Opens a registered look-up pop-up; one not built into this program opens nothing.
void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1 = {},
               const QString &str2 = {});
void showOutcome(QWidget *form, const TBusOutcome &outcome);
// A click on a row of grid outside its tick column.
void onRowClick(TGridView *grid, QObject *receiver, std::function<void(int record)> clicked);
// Prepares a report (a read failure counts as a failed prepare), runs prepared (the screen
// lets its list repaint again), then shows the preview; a failure says "출력 양식을 읽을 수
// 없습니다." with the error. True when the preview was shown.
bool preview(QWidget *form, const std::function<bool(TReport &, QString *)> &prepare,
             const std::function<void()> &prepared = {});

// Enter in a code field of a filter or entry: a typed code is named, an empty one opens its
// look-up (answering the form with slot); true when the name field then shows a name.
// A client code (look-up TSRclcdF of kind), named by Get_clnm.
bool enterClient(TMsgForm *form, QLineEdit *code, QLineEdit *name, int slot, const QString &kind);
// A brand of the advertiser in clcd; without an advertiser "광고주코드가 있어야 합니다." and false.
bool enterBrand(TMsgForm *form, const QLineEdit *clcd, QLineEdit *code, QLineEdit *name, int slot);
// A business type (TSRBSujcdF, slot 0), named by TBusLoad::Get_BSujnm.
bool enterBusinessType(TMsgForm *form, QLineEdit *code, QLineEdit *name);
// A region (TSRBSarcdF, slot 0), named by TBusLoad::Get_BSarnm.
bool enterRegion(TMsgForm *form, QLineEdit *code, QLineEdit *name);
// A person by part of a name: one match fills the fields (when no employee number is there
// yet), several open the employee look-up (slot 0), none typed opens it too. True when a
// name shows.
struct TPersonFields {
    QLineEdit *aenm, *sabn, *tmnm, *tmcd, *bncd;
};
bool enterPerson(TMsgForm *form, const TPersonFields &f);
// The screen's save right on formName (without "T"), as the toolbar filter decides it.
bool maySave(const QString &formName);

// The read-only contract panel of the billing and collection screens (tag 0).
struct TContractPanel {
    QWidget *box = nullptr;
    QLineEdit *ac_year = nullptr, *ac_mnth = nullptr, *ac_ilno = nullptr, *ac_clnm = nullptr, *ac_brnm = nullptr,
              *ac_desc = nullptr, *ac_ujnm = nullptr, *ac_ctno = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr,
              *ac_ctdt = nullptr, *ac_mnsu = nullptr, *ac_hisu = nullptr, *ac_amnt = nullptr, *ac_amvt = nullptr,
              *ac_hpmt = nullptr, *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_aetm = nullptr, *ac_aebu = nullptr,
              *ac_aebn = nullptr;
    void fill(const TBusContractPanel &p);
    // What the panel shows, as printed.
    TBusContractPanel values() const;
    // The year, month and serial the panel shows.
    TBusKey key() const;
};
TContractPanel contractPanel(QWidget *parent, const QString &title);

// The contract search of the billing, posting and collection screens (tag 2): period from/to,
// advertiser (Enter resolves the code or opens the advertiser look-up, slot 0), content (unless
// withContent is false), the button "조회" and the contract list.
struct TContractSearch {
    QWidget *box = nullptr;
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *sr_clcd = nullptr, *sr_clnm = nullptr, *sr_desc = nullptr;
    QPushButton *SearchBtn = nullptr;
    TGridView *View1 = nullptr;
    QString from() const;
    QString to() const;
    QString clcd() const;
    QString desc() const;
    // The list read by contracts (from, to, advertiser, content); a failed read is shown.
    using TContractsQuery = QSqlQuery (*)(const QString &, const QString &, const QString &, const QString &);
    void loadContracts(TContractsQuery contracts) const;
    // The advertiser look-up's answer "VCLCD0" into the search; true when it was that.
    bool advertiserAnswer(const QString &code, const TValueList &params) const;
};
// A screen of this search holds its fields as its own (f.ac_styy, f.View1 ...).
TContractSearch contractSearch(TMsgForm *form, const QList<TGridColumn> &columns, bool withContent = true);
// What a screen shows of its picked contract besides the panel: the entry group whose
// caption is the mode, the lists of the contract's lines and the flag that they are open.
struct TContractLines {
    QGroupBox *entry = nullptr;
    QList<TGridView *> lists;
    bool *open = nullptr;
};
// A contract picked in the list: whatever belonged to the old contract goes first (the
// lists, the tag-0 panel and, with an entry group, the tag-1 line fields and the mode
// back to "입력"), so no command can write the old contract's line into the new one; then the key
// is taken from the row and the panel read. False (the error shown, the panel empty) when
// the read fails.
bool pickContract(QWidget *form, TContractPanel &panel, const TGridView *list, int record, const TContractLines &lines = {});

// The contract a screen loaded through its year, month and serial boxes, for a command: the
// loaded key; boxes still empty as they stand (the command refuses the missing part). A
// serial in the boxes that is not the loaded contract (typed without Enter, or not found) is
// refused here, the focus on the serial: nothing is written to a contract the screen does
// not show.
bool loadedContract(const TLoadedKey &loaded, const TBusKey &shown, QLineEdit *serial, TBusKey *out);

} // namespace BusUi

struct TBusKey;
namespace BusUi {
// Hands a contract to the bulk billing screen: the key into CodeRet1-3, the screen opened
// as a tab (or brought to the front and told "REACTIVE"), the toolbar refreshed.
void openBulkBilling(TMsgForm *from, const TBusKey &key);
} // namespace BusUi
