#pragma once
// Bus billing entry: the billing lines of one contract at a time, entered one by one, their
// "OK" state switched, the contract's billing confirmed, printed and exported, and the
// contract handed to the bulk billing screen.

#include "bus/BusUi.h"
#include "core/MsgForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

// The contract search's fields (ac_styy .. View1) are the screen's own, from BusUi.
class TBS453F : public TMsgForm, public BusUi::TContractSearch
{
    Q_OBJECT
public:
    explicit TBS453F(QWidget *parent = nullptr);
    ~TBS453F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // search (tag 2): BusUi::TContractSearch
    QPushButton *BulkBtn = nullptr, *StateBtn = nullptr, *ConfirmBtn = nullptr;
    // contract (tag 0)
    BusUi::TContractPanel panel;
    QLineEdit *ac_cgok = nullptr;
    // line (tag 1)
    QGroupBox *LineGroup = nullptr;
    QLineEdit *cg_cgno = nullptr, *cg_desc = nullptr, *cg_cgdt = nullptr, *cg_amnt = nullptr, *cg_amvt = nullptr,
              *cg_hpmt = nullptr;
    TGridView *View2 = nullptr;

    QString mode() const;
    void SearchContracts();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void SaveBillingLine();
    void DeleteBillingLines();
    void LineStateClick();   // "청구확인"
    void ConfirmClick();     // "청구확정"
    void BulkClick();        // "일괄청구"
    void ExportBillingLines();
    void PrintBillingLines();
    // The printout as the preview would show it; false with *error.
    bool prepareReport(TReport &rep, QString *error);
    void LoadBillingLines();

private:
    void setMode(const QString &m);
    bool m_linesOpen = false;
};
