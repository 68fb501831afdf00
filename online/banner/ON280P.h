#pragma once
// Provisional settlement statement: a project's charges with their settlement rows, the
// settlement stamp set or cleared on the listed rows, printed and exported. Opened from the
// settlement screen with "REACTIVE" on the project it leaves in CodeRet1-3.

#include "online/banner/BannerPayScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON280F : public TBannerPayScreen
{
    Q_OBJECT
public:
    explicit TON280F(QWidget *parent = nullptr);
    ~TON280F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *JSOK = nullptr, *JSNO = nullptr;
    QPushButton *cxButton1 = nullptr, *SearchBtn = nullptr;
    QComboBox *ac_sryy = nullptr, *ac_srmm = nullptr, *ac_srkb = nullptr;
    QLineEdit *ac_jsdt = nullptr, *ac_frno = nullptr, *ac_tono = nullptr;
    TGridView *View1 = nullptr;
    bool rowsOpen() const { return m_rowsOpen; }

    void Select_Project(int record) override;
    void projectDropped() override;
    void SettleSearch();
    void Reactive();
    void cxButton1Click();
    void DataPrint();
    static BannerPayment::TDocument document();

private:
    bool m_rowsOpen = false;
};
