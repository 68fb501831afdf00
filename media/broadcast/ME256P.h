#pragma once
// Manual broadcast VAT and commission: a month's broadcast rows with a subtotal per
// advertiser and media company; a clicked row's cost VAT, commission and commission VAT
// are saved as typed.

#include "core/MsgForm.h"

class QLineEdit;
class QPushButton;
class TGridView;
class TYearMonthBoxes;

class TME256F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME256F(QWidget *parent = nullptr);
    ~TME256F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // search
    TYearMonthBoxes *period = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QPushButton *searchBtn = nullptr;
    // edit panel (always "수정")
    QLineEdit *ac_year = nullptr, *ac_mnth = nullptr, *ac_ilno = nullptr, *ac_amnt = nullptr, *ac_amvt = nullptr,
              *ac_susu = nullptr, *ac_suvt = nullptr;
    TGridView *View1 = nullptr;

    void DataSearch();
    void DataSave();
    void View1CellClick(int record);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareKeys();
    void clearEdit();
};
