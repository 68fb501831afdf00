#pragma once
// One proposer's voucher lines of a month, with their codes in words; ticked lines not yet
// carried into an accounting voucher are deleted.

#include "core/MsgForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE375F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE375F(QWidget *parent = nullptr);
    ~TAE375F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_aenm = nullptr, *ac_sabn = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr;

    void ac_aenmEnter();
    void ExecBtnClick();
    void DeleteVoucherLines();
    bool isOpen() const { return m_open; }

private:
    void search();
    bool m_open = false;
    QString m_yymm, m_sabn; // the conditions of the open list
};
