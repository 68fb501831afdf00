#pragma once
// The client list print: every client of one kind (or all) with every column, printed
// through the template AE3011FR or exported to a workbook. It changes no data.

#include "core/MsgForm.h"

class QComboBox;
class QPushButton;
class TGridView;
class TReport;

class TAE3011F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE3011F(QWidget *parent = nullptr);
    ~TAE3011F() override;

    QComboBox *ac_kubn = nullptr;
    TGridView *View1 = nullptr;
    QPushButton *btnQuery = nullptr, *btnCancel = nullptr, *btnPrint = nullptr, *btnExcel = nullptr,
                *btnInit = nullptr, *btnClose = nullptr;

    void QueryClientList();
    void CloseList();
    void PrintClientList();
    void ExcelDown();
    // The kind word and the title text of the listed query (empty when nothing is listed).
    QString listedKindWord() const;

    // The report as PrintClientList fills it from the listed rows; false with the reason.
    bool prepareReport(TReport &rep, QString *error) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_open = false;
    QString m_listedLetter; // the kind the list was read for
    QString m_listedItem;   // the kind box's text at that time
    bool m_layoutSaved = false;
};
