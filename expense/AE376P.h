#pragma once
// Voucher lines over a range of months per division, team, proposer, account and item,
// with every column of the line; read only, exported to Excel.

#include "core/MsgForm.h"
#include "expense/BudgetUi.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE376F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE376F(QWidget *parent = nullptr);
    ~TAE376F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    BudgetUi::TTeamFields team; // its year is the start year ac_styy
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr, *ac_accd = nullptr,
              *ac_hmcd = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_tmcd2 = nullptr, *ac_bncd2 = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr;

    void ac_aenmEnter();
    void ExecBtnClick();
    bool isOpen() const { return m_open; }

private:
    bool m_open = false;
};
