#pragma once
// Progress expenses of a job: the month's jobs with their marks and sums, the job's
// expense lines, their entry, the confirmation of the whole job and the printed sheet.

#include "production/settlement/PaymentEntry.h"

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

class TTR190F : public TPaymentEntryForm
{
    Q_OBJECT
public:
    explicit TTR190F(QWidget *parent = nullptr);
    ~TTR190F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_date = nullptr, *ac_srno = nullptr, *ac_wjnm = nullptr, *ac_desc = nullptr, *ac_cdno = nullptr, *ac_bigo = nullptr;
    QComboBox *ac_jigb = nullptr;
    QDoubleSpinBox *ac_amnt = nullptr;
    QPushButton *ExecBtn = nullptr, *CloseBtn = nullptr;
    QAction *Pop_1 = nullptr;

    void OpenLines(const QString &krno);
    void SaveLine();
    void DeleteTickedLines();
    void ExecBtnClick();
    void PrintSheet();
    void View2CellClick(int record);
    void View1CellClick(int record);
    void EnableJobFields();
    void DisableJobFields();

protected:
    void onSerialEnter() override;

private:
    void relocate(const QString &krno, const QString &ilno);
};
