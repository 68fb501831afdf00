#pragma once
// Viral payments: the payment lines of a project chosen from a period, with the payment
// method, the tax invoice and the paid state set per line or for the ticked lines at once.
// The agency's bank data is shown for the person paying, never saved.

#include "core/MsgForm.h"
#include "online/BannerFrame.h"
#include "online/ViralRecords.h"
#include "online/ViralUi.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON2923F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON2923F(QWidget *parent = nullptr);
    ~TON2923F() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group1->mode(); }

    ViralUi::TPeriodBar Search;
    QCheckBox *ac_agency = nullptr; // "대행처 있는것만"
    TGridView *View2 = nullptr;     // projects
    TBannerEntryGroup *Group1 = nullptr;
    QLineEdit *ac_pryy = nullptr, *ac_prmm = nullptr, *ac_prno = nullptr, *ac_lino = nullptr, *ac_kubn1 = nullptr,
              *ac_ygyk1 = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_dsdt = nullptr, *ac_desc = nullptr,
              *ac_dyyk = nullptr, *ac_dhmt = nullptr, *ac_dhvt = nullptr, *ac_dhtt = nullptr;
    QLineEdit *ac_bknm = nullptr, *ac_bklm = nullptr, *ac_bkno = nullptr, *ac_sgnm = nullptr, *ac_saup = nullptr,
              *ac_mail = nullptr;
    QComboBox *ac_jiku = nullptr, *ac_sgku = nullptr;
    QCheckBox *JIOK = nullptr, *JINO = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr; // payment lines

    bool projectsOpen() const { return m_projectsOpen; }
    Viral::TKey project() const;

    void SearchBTNClick();
    void View2CellClick(int record);
    void LoadPaymentLines();
    void View1CellClick(int record);
    void SavePayment();
    void ExecBtnClick();

private:
    void clearEdit();
    void refresh(const QString &lino);
    void tickChanged();

    bool m_projectsOpen = false;
    bool m_linesOpen = false;
};
