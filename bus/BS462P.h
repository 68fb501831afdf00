#pragma once
// Billing and posting status per contract: contracts with their billing and posting counts;
// a contract clicked shows its details, its billing lines and its postings.

#include "bus/BusStatusView.h"
#include "bus/BusUi.h"

class TBS462F : public TBusStatusView
{
    Q_OBJECT
public:
    explicit TBS462F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    BusUi::TContractSearch search;
    BusUi::TContractPanel panel;
    TGridView *View1 = nullptr, *View2 = nullptr, *View3 = nullptr; // contracts, postings, billing lines

    void SearchContracts();
    void View1CellClick(int record);
    void ExportExcel();
    bool billingsOpen() const { return m_billings; }
    bool postingsOpen() const { return m_postings; }

private:
    void closeLower();
    bool m_billings = false, m_postings = false;
};
