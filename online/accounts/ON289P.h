#pragma once
// Online re-agencies (me504t): the re-agencies, their rows per advertiser, medium and product
// with the re-agency rate, found by re-agency or by advertiser name.

#include "online/TwoListScreen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TON289F : public TONTwoListF
{
    Q_OBJECT
public:
    explicit TON289F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr, *sr_clnm = nullptr;
    QPushButton *searchBtn = nullptr;
    QLineEdit *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr,
              *ac_mecd = nullptr, *ac_menm = nullptr, *ac_sbcd = nullptr, *ac_sbnm = nullptr, *ac_youl = nullptr,
              *ac_mddt = nullptr, *ac_bigo = nullptr;
    QComboBox *ac_msku = nullptr;

    void AgencySearch();
    void DetailSearch();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void DataSave();
    void DataDelete();

private:
    void clearAll();
    void mediaEnter();
    void productEnter();
    void afterWrite();
};
