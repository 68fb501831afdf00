#pragma once
// TTR1036F, subcontract documents: the settlement lines of a range of months per job and
// vendor with their payment split; for the ticked rows the printed document set or one
// workbook each in a chosen folder; a double-click records the settlement-contract changes.

#include "production/contracts/Subcontract.h"
#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TTR1036F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1036F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_save = nullptr;
    QCheckBox *CB_cont = nullptr, *CB_prt1 = nullptr, *CB_prt2 = nullptr;
    QPushButton *cxButton1 = nullptr;
    TGridView *View3 = nullptr;

    void ProBTNClick() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The lines of a row into the detail grid.
    void View1CellClick(int record);
    void OpenChangeEntry(int record);
    // mode "Print" (the default printer, no dialog) or "View" (the preview).
    void PrintContracts(const QString &mode);
    void ExcelDownSet();

    // A grid row as the documents read it.
    Subcontract::TRowFields rowFields(int record) const;

private:
    QString m_from, m_to;
    Subcontract::TParty m_own; // read by every search
    // The type and months of the search that made the rows, handed to the change pop-up.
    QString m_searchedType;
    std::optional<TypedPeriod::TPeriod> m_searchedPeriod;
};
