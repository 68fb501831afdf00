#pragma once
// Voucher entry: an employee's expense vouchers of a month, the lines of the picked
// voucher, the fields of one header and one line, and the budget panel of the voucher's
// account item. The line rules live in VoucherLine; this screen gathers the fields for
// them and refreshes the lists.

#include "core/MsgForm.h"
#include "expense/VoucherLine.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;
class TGridView;

class TAE370F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE370F(QWidget *parent = nullptr);
    ~TAE370F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // Kind and options.
    QCheckBox *CB_Kung = nullptr, *CB_jin = nullptr, *CB_pers = nullptr, *CheckBox1 = nullptr;
    QToolButton *ExtraBtn = nullptr; // "부가처리"
    QMenu *ExtraMenu = nullptr;
    QAction *MoveMonthAct = nullptr, *MoveDeptAct = nullptr;
    // Header.
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_accd = nullptr, *ac_hmcd = nullptr;
    QLineEdit *ac_bldt = nullptr, *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr,
              *ac_bncd = nullptr, *ac_ilno = nullptr, *ac_lino = nullptr, *ac_term = nullptr;
    QLineEdit *ac_tpcd = nullptr, *ac_tyer = nullptr, *ac_tmmm = nullptr, *ac_srno = nullptr;
    // Line (tag 1).
    QGroupBox *Group1 = nullptr;
    QComboBox *ac_jubn = nullptr, *ac_wjku = nullptr, *ac_vast = nullptr, *ac_sudn = nullptr;
    QLineEdit *ac_cwjcd = nullptr, *ac_cwjnm = nullptr, *ac_amnt = nullptr, *ac_vamt = nullptr, *ac_sgdt = nullptr,
              *ac_grcd = nullptr, *ac_grnm = nullptr, *ac_stdt = nullptr, *ac_titl = nullptr, *ac_jnso = nullptr,
              *ac_dnin = nullptr, *ac_tain = nullptr, *ac_stjs = nullptr, *ac_enjs = nullptr, *ac_time = nullptr,
              *ac_tim2 = nullptr, *ac_juhg = nullptr;
    QWidget *VatGroup1 = nullptr, *VatGroup2 = nullptr, *PlaceGroup = nullptr, *OwnGroup = nullptr, *OtherGroup = nullptr,
            *TransGroup = nullptr;
    // Budget panel.
    QLineEdit *h_yesn = nullptr, *h_kubi = nullptr, *h_jann = nullptr;
    TGridView *View2 = nullptr; // vouchers
    TGridView *View1 = nullptr; // lines of the picked voucher

    QString mode() const;
    // The line as the rules see it.
    TVoucherLine line() const;
    // Screen operations.
    void SetKindFields();
    void SetVatFields(bool on);
    void SearchVouchers();
    void SearchLines(const QString &yymm, const QString &sabn, const QString &ilno);
    void ShowContentFields(const QString &accd);
    void ShowBudget();
    void View2CellClick(int record);
    void View1CellClick(int record);
    void ac_aenmEnter();
    bool prepareList(bool accounts); // before the account (true) or item list opens
    void itemChosen();
    void jubnLeave();
    void vastLeave();
    void CheckBox1Click(bool ticked);
    void cwjcdEnter();
    void grcdEnter();
    void juhgLeave();
    bool SaveLine();
    bool DeleteLines();
    void ExportLines();
    void PrintSelected();
    // The month and department moves of the picked voucher (menu "부가처리").
    QFrame *MonthPanel = nullptr, *DeptPanel = nullptr;
    QComboBox *M_year = nullptr, *M_mnth = nullptr;
    QLineEdit *M_bldt = nullptr, *bc_tmcd = nullptr, *bc_tmnm = nullptr, *bc_bncd = nullptr;
    QPushButton *YM_Btn = nullptr, *tm_Btn = nullptr;
    void YM_BtnClick();
    void tm_BtnClick();
    void bc_tmcdEnter();
    bool prepareVoucherReport(class TReport &rep);

    // The figure a box shows, 0 for a text that is no amount; a save reads its boxes through
    // amountsRead() first, so that it never takes that 0.
    static double number(const QLineEdit *e);
    // The amount, VAT and distance boxes read before a save or a move; a refusal is shown.
    bool amountsRead();
    static void setNumber(QLineEdit *e, double v);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void contentEnter(QLineEdit *field);
    void setMode(const QString &m);
    void clearLine();
    void clearAll();
    void closeLists();
    void fillEmployee(const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm, const QString &bncd);
    QString accountItem() const;
    QString jobNumber() const;
    struct TVoucherToMove movedVoucher() const;
    void afterMove();
    void refreshAfterWrite(const QString &yymm, const QString &ilno, const QString &lino, bool clearFields);

    QString m_pickedYymm; // month of the voucher on the screen
    bool m_vouchersSearched = false;
    TContentFlags m_flags;
    bool m_loading = false;
    bool m_layoutReset = false;
};
