#pragma once
// Billing of one production job, opened modally by the estimate editor: the job's bills
// with their VAT and client billed, the job's billing columns kept in step, and the
// transaction statement of the bills.

#include "core/MsgForm.h"
#include "production/estimate/JobBilling.h"

#include <QStringList>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TGridView;

class TTR124F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR124F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr, *ac_ilno = nullptr;
    QLineEdit *ac_cgdt = nullptr, *ac_cgno = nullptr, *ac_desc = nullptr, *ac_cgcd = nullptr, *ac_cgnm = nullptr;
    QDoubleSpinBox *ac_cgmt = nullptr, *ac_cgvt = nullptr, *ac_cgtt = nullptr;
    QPushButton *CungBtn = nullptr, *ModBTN = nullptr, *CancleBtn = nullptr, *CloseBtn = nullptr, *ExcelBtn = nullptr, *PrintBTN = nullptr,
                *HelpBtn = nullptr;
    TGridView *View1 = nullptr;

    QString jobNo() const;
    void LoadBillingLines(double amount);
    void CungBtnClick();
    void ModBTNClick();
    void CancleBtnClick();
    void PrintBTNClick();
    void ExcelBtnClick();
    void View1CellClick(int record);
    void ac_cgmtExit();
    void ac_cgvtExit();
    void ac_cgcdEnter();
    // Line numbers a print covers: the ticked ones, or none for all.
    QStringList tickedNumbers() const;

    // The entry fields as a bill (its number: 청구회차).
    TBillInput entryInput() const;

private:
    bool checkEntry(const QString &lockAction, const QString &foreignQuestion, bool changing);
};
