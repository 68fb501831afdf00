#pragma once
// Provisional payments of production jobs: cash handed to an employee ahead of a job's
// costs, listed per job, printed as the payment statement and exported.

#include "production/settlement/PaymentEntry.h"

class QDoubleSpinBox;

class TTr160F : public TPaymentEntryForm
{
    Q_OBJECT
public:
    explicit TTr160F(QWidget *parent = nullptr);
    ~TTr160F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_clnm = nullptr, *ac_desc = nullptr;
    QLineEdit *ac_wjnm = nullptr, *ac_wjcd = nullptr, *ac_cldt = nullptr, *ac_neyg = nullptr, *ac_revn = nullptr;
    QDoubleSpinBox *ac_clmt = nullptr;

    void OpenPayments(const QString &krno);
    void ShowJobHeader(const QString &krno);
    void SavePayment();
    void DeleteTickedPayments();
    void PrintStatement(int choice);
    void Grid_Click_List();
    void View1CellClick(int record);
    void wjnmEnter();

protected:
    void clearBelowJobs() override;
    void onSerialEnter() override;

private:
    void relocate(const QString &krno, const QString &revn);
    bool m_paymentsOpen = false;
};
