#pragma once
// Advance payments of a job: lines paid to a vendor ahead of the settlement, each with its
// mirror on the settlement sheet, the tax options of the sheet and the payment kind that
// decides the due date.

#include "production/settlement/PaymentEntry.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class TTaxPanel;

class TTR170F : public TPaymentEntryForm
{
    Q_OBJECT
public:
    explicit TTR170F(QWidget *parent = nullptr);
    ~TTR170F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TGridView *View3 = nullptr; // lines of the job (View2: jobs)
    QLineEdit *ac_cldt = nullptr, *ac_gidt = nullptr, *ac_clnm = nullptr, *ac_desc = nullptr;
    QComboBox *ac_gibn = nullptr;
    QLabel *D_gidt = nullptr;
    QLineEdit *ac_hmcd = nullptr, *ac_hmno = nullptr, *ac_hmnm = nullptr, *ac_neyg = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr,
              *ac_sgdt = nullptr;
    QDoubleSpinBox *ac_srng = nullptr, *ac_dnga = nullptr, *ac_amnt = nullptr;
    QCheckBox *CB1 = nullptr;
    TTaxPanel *tax = nullptr;

    void OpenLines(const QString &krno);
    bool CheckEntry();
    void SaveLine();
    void DeleteTickedLines();
    void PrintRequest(int choice);
    void Grid_Click_List();
    void View3CellClick(int record);
    void gibnExit();
    void hmcdEnter();
    void wjcdEnter();
    void dngaEnter();

protected:
    void clearBelowJobs() override;
    void onSerialEnter() override;

private:
    void ShowJobHeader(const QString &krno);
    void setKind(const QString &gibn);
    void clearEntry();
    void relocate(const QString &krno, const QString &hmcd, const QString &hmno);
    PaymentEntry::TLinePanel m_panel;
};
