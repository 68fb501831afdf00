#pragma once
// Voucher lines moved in bulk to another team, or handed to another proposer of the same
// team under newly numbered vouchers.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE397F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE397F(QWidget *parent = nullptr);
    ~TAE397F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_dmdg = nullptr, *ac_sabn = nullptr;
    QLineEdit *ac_aebu = nullptr, *ac_aetm = nullptr, *ac_aebn = nullptr, *ac_dmdg2 = nullptr, *ac_sabn2 = nullptr;
    QPushButton *searchBtn = nullptr, *ProcessBTN = nullptr, *ProBTNsabn = nullptr;
    TGridView *View1 = nullptr;

    void searchBtnClick();
    // mode "Team" (부서변경) or "Sabn" (사원변경).
    void ProcessBTNClick(const QString &mode);
    bool isOpen() const { return m_open; }

private:
    void teamEnter(QLineEdit *code, QLineEdit *name, QLineEdit *division, int slot, QWidget *next);
    void personEnter(QLineEdit *name, QLineEdit *sabn, int slot);
    bool m_open = false;
};
