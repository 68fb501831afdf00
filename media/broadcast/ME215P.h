#pragma once
// Broadcast commission per item: a month's broadcast records with amount, VATs, commission
// and the commission rate, a total per advertiser and the grand total.

#include "core/MsgForm.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TGridView;
class TYearMonthBoxes;

class TME215F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME215F(QWidget *parent = nullptr);
    ~TME215F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TYearMonthBoxes *period = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QPushButton *ProcessBTN = nullptr;
    TGridView *View1 = nullptr;
    QMenu *APop = nullptr;

    void ProcessBTNClick();
    void excelDown();

protected:
    void showEvent(QShowEvent *event) override;
};
