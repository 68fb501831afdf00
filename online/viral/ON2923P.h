#pragma once
// Viral payments: the payment lines of a project chosen from a period, with the payment
// method, the tax invoice and the paid state set per line or for the ticked lines at once.
// The agency's bank data is shown for the person paying, never saved.

#include "online/viral/ViralPeriodScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TON2923F : public TViralPeriodScreen
{
    Q_OBJECT
public:
    explicit TON2923F(QWidget *parent = nullptr);
    void ReceiveMsg(const QString &code, TValueList &params) override;

    QCheckBox *ac_agency = nullptr; // "대행처 있는것만"
    QLineEdit *ac_kubn1 = nullptr, *ac_ygyk1 = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_dsdt = nullptr,
              *ac_desc = nullptr, *ac_dyyk = nullptr, *ac_dhmt = nullptr, *ac_dhvt = nullptr, *ac_dhtt = nullptr;
    QLineEdit *ac_bknm = nullptr, *ac_bklm = nullptr, *ac_bkno = nullptr, *ac_sgnm = nullptr, *ac_saup = nullptr,
              *ac_mail = nullptr;
    QComboBox *ac_jiku = nullptr, *ac_sgku = nullptr;
    QCheckBox *JIOK = nullptr, *JINO = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr; // payment lines

    void View2CellClick(int record);
    void LoadPaymentLines();
    void View1CellClick(int record);
    void SavePayment();
    void ExecBtnClick();

protected:
    QSqlQuery searchProjects(const QString &from, const QString &to) override;

private:
    void clearEdit();
    void refresh(const QString &lino);
    void tickChanged();

    bool m_linesOpen = false;
};
