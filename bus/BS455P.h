#pragma once
// Bus collections: money collected against the billing lines of a contract, with billed,
// collected and difference per contract and per line, and the collection sheet.

#include "bus/BusUi.h"
#include "core/MsgForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TReport;

// The contract search's fields (ac_styy .. View1) are the screen's own, from BusUi.
class TBS455F : public TMsgForm, public BusUi::TContractSearch
{
    Q_OBJECT
public:
    explicit TBS455F(QWidget *parent = nullptr);
    ~TBS455F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // search (tag 2): BusUi::TContractSearch
    // contract panel (tag 0)
    BusUi::TContractPanel panel;
    QLineEdit *cg_cgno = nullptr;
    TGridView *View3 = nullptr; // billing lines
    // collection entry (tag 1)
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *sg_sgno = nullptr, *sg_sgil = nullptr, *sg_name = nullptr, *sg_sgsa = nullptr, *sg_desc = nullptr,
              *sg_sgdt = nullptr, *sg_amnt = nullptr, *sg_amvt = nullptr, *sg_amtt = nullptr;
    TGridView *View2 = nullptr; // collections

    QString mode() const;
    void ShowContracts();
    void View1CellClick(int record);
    void View3CellClick(int record);
    void View2CellClick(int record);
    void ShowBillingLines();
    void ShowCollections();
    void SaveCollection();
    void DeleteCollections();
    void PrintCollections();
    bool prepareReport(TReport &rep, QString *error);
    void ExportCollections();
    void sg_nameEnter();

private:
    void setMode(const QString &m);
    bool m_collectionsOpen = false;
};
