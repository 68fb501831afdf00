#pragma once
// The settlement of a provisional payment line by line, with the tax options of the
// settlement sheet, the mirror of each vendor line on that sheet and the cash return of the
// unspent balance.

#include "production/settlement/PaymentEntry.h"

class QCheckBox;
class QDoubleSpinBox;
class TTaxPanel;

class TTR161F : public TPaymentEntryForm
{
    Q_OBJECT
public:
    explicit TTR161F(QWidget *parent = nullptr);
    ~TTR161F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TGridView *View3 = nullptr; // lines of the payment (View1: payments, View2: jobs)
    QLineEdit *ac_revn = nullptr, *ac_cldt = nullptr, *ac_hmcd = nullptr, *ac_hmno = nullptr, *ac_hmnm = nullptr, *ac_neyg = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_jsdt = nullptr;
    QDoubleSpinBox *ac_srng = nullptr, *ac_dnga = nullptr, *ac_jsmt = nullptr;
    QCheckBox *CB1 = nullptr, *CB_deposit = nullptr;
    TTaxPanel *tax = nullptr;

    void OpenPayments(const QString &krno);
    void OpenLines(const QString &krno, const QString &revn);
    bool CheckEntry();
    void SaveLine();
    void DeleteTickedLines();
    void PrintStatement();
    void SetDepositMode(bool on);
    void Grid_Click_List();
    void View1CellClick(int record);
    void View3CellClick(int record);
    void hmcdEnter();
    void wjcdEnter();
    void dngaExit();

protected:
    void clearBelowJobs() override;
    void onSerialEnter() override;

private:
    void finishLines();
    void relocate(const QString &krno, const QString &revn, const QString &hmcd, const QString &hmno);
    // A field of the payment whose settlement lines are shown (its row in the payment list),
    // wherever the list's focus has moved since.
    QString paymentValue(const QString &field) const;
    int shownPaymentRow() const;
    PaymentEntry::TLinePanel m_panel;
    QString m_shownRevn; // the payment whose lines the lower grid shows
};
