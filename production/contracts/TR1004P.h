#pragma once
// TTR1004F, service contracts: the settlement lines of a range of months per job and vendor;
// for the ticked rows the printed contract (with its receipt certificate) or the contract
// workbook, each with its own payment schedule.

#include "production/contracts/ServiceContract.h"
#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TTR1004F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1004F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB5 = nullptr;

    void ProBTNClick() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    // mode "Print" (the default printer, no dialog) or "View" (the preview).
    void PrintContracts(const QString &mode);
    void BuildContractWorkbooks();

    // The grid row of a record, as the documents read it.
    ServiceContract::TRow row(int record) const;

private:
    // The period of the search that made the rows: the schedules read it, not the boxes.
    QString m_from, m_to;
};
