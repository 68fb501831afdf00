#pragma once
// Expense items: the items of one account in kb010t with their state and budget period
// unit, their printout and the export of the whole table.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class TGridView;
class TLoadedKey;
class TReport;
class TReportDataSet;
class TWorkbook;

class TAE362F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE362F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_accd = nullptr, *ac_acnm = nullptr, *ac_hmcd = nullptr, *ac_hmnm = nullptr;
    QComboBox *ac_term = nullptr;
    QCheckBox *ac_stat = nullptr;

    QString mode() const;
    void ShowAccounts(const QString &search = QString());
    void ShowItems();
    bool itemsOpen() const { return m_itemsOpen; }
    void View1CellClick(int record);
    void View2CellClick(int record);
    void SaveItem();
    void DeleteItems();
    void PrintItems();
    bool prepareReport(TReport &rep) const;
    TReportDataSet printRows() const;
    // The export as written: headings in row 3, "경비계정코드" in A2; empty when declined
    // or failed (the message has been shown).
    std::shared_ptr<TWorkbook> ExportItems();

private:
    void setMode(const QString &m);
    // The row loaded for "수정": a code typed over it ends the change.
    TLoadedKey *m_row = nullptr;
    bool m_itemsOpen = false;
};
