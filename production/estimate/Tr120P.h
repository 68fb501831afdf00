#pragma once
// The estimate editor: the lines of a job's estimate with the fee line the screen keeps,
// the job's estimate totals, confirmation, the provisional and service marks, billing,
// sending lines to the settlement, the bulk correction of confirmed amounts and the
// estimate's Excel files.

#include "production/estimate/EstimateLogic.h"
#include "production/LineEditorBase.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
struct TStaffOutcome;

class TTr120F : public TLineEditorBase
{
    Q_OBJECT
public:
    explicit TTr120F(QWidget *parent = nullptr);
    ~TTr120F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QPushButton *ExecBtn = nullptr, *CungBtn = nullptr, *cxButton1 = nullptr;
    QLineEdit *ac_mddt = nullptr, *ac_cgdt = nullptr;
    QCheckBox *Excel_calcu = nullptr, *CB_autoIn = nullptr;
    QCheckBox *CB_susuNo = nullptr, *CB_only = nullptr, *CB3 = nullptr, *CB7 = nullptr;
    QAction *Pop_1 = nullptr, *Pop_2 = nullptr, *Pop_3 = nullptr, *Pop_5 = nullptr;

    TFeeSettings feeSettings() const;
    TEstimateLine panelLine() const;

    void LoadLines(const QString &krno);
    void LoadJobState(const QString &krno);
    void SaveLine();
    void DeleteTickedLines();
    void ExecBtnClick();
    void CungBtnClick();
    void CB3Click();
    void CB7Click();
    void Pop_2Click();
    void Pop_5Click();
    void View2CellClick(int record);
    void View1CellClick(int record);
    void View2DblClick(int record, int col);
    void AddMode();
    void CancelAll();
    void ManyPrint(int num);
    void ManyExcel(int num);
    void LockKeys();
    void UnlockKeys();
    void hmcdEnter();
    void dngaEnter();

protected:
    void onSerialEnter() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

    // (item code, line number) of the ticked rows, in grid order.
    QList<QPair<QString, QString>> tickedLines() const;

private:
    void markWritten(const QString &krno, const TStaffOutcome &r);
    void clearLineRow();
    void afterWrite(const QString &krno, const QString &hmcd, const QString &hmno);
    void setFeeRowQuiet(bool yes, double rate);
    void showTotals(double estimate, double fee);
    QString focusedJobMark(const QString &field) const;
};
