/*
 * Declares the charge entry screen as a thin layer over the shared payment entry screen: the
 * protected overrides let the base list, save, delete and print through the public methods of this
 * class, and the list state stays in the base, with chargesOpen() passing it on.
 */
#pragma once
// Banner provisional payments (charges): entered per project, marked paid by "처리",
// printed as the expenditure resolution and exported.

#include "online/banner/BannerPayScreen.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TON265F : public TBannerPaymentEntryScreen
{
    Q_OBJECT
public:
    explicit TON265F(QWidget *parent = nullptr);
    ~TON265F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *JIOK = nullptr, *JINO = nullptr;
    QPushButton *cxButton1 = nullptr;
    QLineEdit *ac_wjdt = nullptr, *ac_indt = nullptr;
    bool chargesOpen() const { return listOpen(); }

    void ChargeSearch();
    void View1CellClick(int record) override;
    void DataSave();
    void DataDelete();
    void cxButton1Click();
    void DataPrint();
    // Static, because it uses no member of a screen.
    static BannerPayment::TDocument document();

protected:
    void listPayments() override { ChargeSearch(); }
    void saveEntry() override { DataSave(); }
    void deleteEntry() override { DataDelete(); }
    void printList() override { DataPrint(); }
    QString excelTitle() const override { return QStringLiteral("배너 충전(가지급)현황"); }
};
