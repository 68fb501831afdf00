/*
 * Declares a payment form on top of TBannerPayScreen that keeps its inputs as public members,
 * takes commands as text codes in ReceiveMsg and shows m_chargesOpen to callers read-only.
 */
#pragma once
// Banner provisional payments (charges): entered per project, marked paid by "처리",
// printed as the expenditure resolution and exported.

#include "online/BannerPayScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON265F : public TBannerPayScreen
{
    Q_OBJECT
public:
    explicit TON265F(QWidget *parent = nullptr);
    ~TON265F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // Reads Group3 without a null check, so it may be called only once Group3 has been created.
    QString mode() const { return Group3->mode(); }

    // The widget pointers start as null and can be used only after the form has been built; a new
    // member needs the same initialiser.
    QCheckBox *JIOK = nullptr, *JINO = nullptr, *ac_vtsa = nullptr;
    QPushButton *cxButton1 = nullptr;
    TBannerEntryGroup *Group3 = nullptr;
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr, *ac_kubn = nullptr, *ac_sett = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_desc = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_bknm = nullptr,
              *ac_bklm = nullptr, *ac_bkno = nullptr, *ac_wjmt = nullptr, *ac_wjvt = nullptr, *ac_wjdt = nullptr,
              *ac_indt = nullptr;
    TGridView *View1 = nullptr;
    bool chargesOpen() const { return m_chargesOpen; }

    void Select_Project(int record) override;
    void ChargeSearch();
    void View1CellClick(int record);
    void AmountEnter();
    void DataSave();
    void DataDelete();
    void cxButton1Click();
    void DataPrint();
    static BannerPayment::TDocument document();

private:
    void reloadAfterWrite(const QString &ilno);
    bool m_chargesOpen = false;
};
