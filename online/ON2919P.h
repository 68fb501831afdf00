#pragma once
// Moving online records to another person in charge, division and team: banner projects,
// keyword billing, charge and settlement rows and viral projects of a period are listed,
// ticked and rewritten together.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON2919F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2919F(QWidget *parent = nullptr);
    ~TON2919F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_dmdg = nullptr, *ac_sabn = nullptr;
    QCheckBox *CB_vann = nullptr, *CB_keyw = nullptr, *CB_vira = nullptr;
    QPushButton *searchBtn = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_aebu = nullptr, *ac_aetm = nullptr, *ac_aebn = nullptr;
    QPushButton *ProcessBTN = nullptr;
    TGridView *View1 = nullptr;
    bool resultOpen() const { return m_open; }

    void searchBtnClick();
    void ProcessBTNClick();
    void ExcelDown();

private:
    void clientEnter();
    void brandEnter();
    void teamEnter(QLineEdit *code, QLineEdit *name, QLineEdit *bncd, int slot, QWidget *next);
    void personEnter(QLineEdit *name, QLineEdit *sabn, int slot, QWidget *next);
    bool m_open = false;
};
