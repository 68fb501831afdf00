#pragma once
// Online media product codes (me503t): the media with products, the products of the chosen
// medium with their commission rates and their entry.

#include "online/TwoListScreen.h"

class QLineEdit;
class QPushButton;

class TON279F : public TONTwoListF
{
    Q_OBJECT
public:
    explicit TON279F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr;
    QPushButton *SeaechMECD = nullptr;
    QLineEdit *ac_mecd = nullptr, *ac_menm = nullptr, *ac_sbcd = nullptr, *ac_sbnm = nullptr, *ac_youl = nullptr,
              *ac_mddt = nullptr, *ac_bigo = nullptr;

    void MediaSearch();
    void ProductSearch();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void DataSave();
    void DataDelete();
    // Leaving the rate: a non-zero rate becomes whole percent.
    void RateExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearTag0();
    void mediaEnter();
};
