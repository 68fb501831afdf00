#pragma once
// The settlement sheet of a production job: the lines of what the job cost and to whom it
// is paid, each with its tax option; the job's outsourcing amount follows every write. The
// screen also completes (closes) and reopens a settlement and keeps the job's
// object-receipt and service-contract dates with the payment due date they give.

#include "production/LineEditorBase.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TTaxPanel;

class TTr140F : public TLineEditorBase
{
    Q_OBJECT
public:
    explicit TTr140F(QWidget *parent = nullptr);
    ~TTr140F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QPushButton *ExecBtn = nullptr, *mjdtBTN = nullptr, *CloseBtn = nullptr;
    QLineEdit *ac_jsdt = nullptr, *ga_mjdt = nullptr, *ga_yydt = nullptr;
    QLineEdit *ac_hmcd = nullptr, *ac_hmnm = nullptr, *ac_hmno = nullptr, *ac_desc = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QDoubleSpinBox *ac_srng = nullptr, *ac_dnga = nullptr, *ac_amnt = nullptr;
    QCheckBox *CB_jbcd = nullptr;
    QLineEdit *ac_jbdt = nullptr;
    QLabel *Info_Label = nullptr;
    TTaxPanel *tax = nullptr;

    void OpenJobList(const QString &prefix7);
    void OpenLines(const QString &krno, const QString &revn = QStringLiteral("0"));
    void LoadJobDates(const QString &krno);
    void SaveLine();
    void DeleteTickedLines();
    void ExecBtnClick();
    void mjdtBTNClick();
    void View1CellClick(int record);
    void View2CellClick(int record);
    void View2DblClick(int record, int col);
    void EnableJobFields();
    void DisableJobFields();
    void SetItemFromLookup(const QString &hmcd, const QString &hmnm);
    void AddMode();
    void CancelAll();
    void hmcdEnter();
    void wjcdEnter();
    void dngaEnter();
    void CB_jbcdClick();
    // The printed documents (choices of "MANY_PRINT") and the completion workbook
    // ("MANY_EXCEL" 1); the job and its listed lines are checked before.
    void PrintCompletionReport(const QString &krno);
    void PrintCompletionReportAsShown(const QString &krno);
    void PrintStatement(const QString &krno, const QString &kind);
    void PrintServiceOrderRequest();
    void ExportSettlementSheet();
    // The receipt date is only a proposal (drawn red) until it is saved.
    bool receiptProposed() const { return m_receiptProposed; }

protected:
    void onMonthEnter() override;
    void onSerialEnter() override;
    void onJobsListed() override;

private:
    void finishLines();
    void clearEntry();
    void setReceiptProposed(bool proposed);
    // A field of the shown job's row in the job list (empty when the list lacks it).
    QString focusedJob(const QString &field) const;
    bool manyPrecondition(bool excel);
    void afterWrite(const QString &krno, const QString &hmcd, const QString &hmno);

    bool m_receiptProposed = false;
};
