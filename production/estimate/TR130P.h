#pragma once
// The execution budget editor: the planned cost lines of a job per item and vendor, the
// fee line the screen keeps, the job's budget totals, the memo, confirmation, the
// expected billing amount and the sending of a confirmed budget to the estimate.

#include "production/estimate/BudgetLogic.h"
#include "production/LineEditorBase.h"

class QCheckBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;

class TTR130F : public TLineEditorBase
{
    Q_OBJECT
public:
    explicit TTR130F(QWidget *parent = nullptr);
    ~TTR130F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QPushButton *ExecBtn = nullptr, *cxButton1 = nullptr, *ExecYSCG = nullptr, *MemoINS = nullptr;
    QLineEdit *ac_mddt = nullptr;
    QDoubleSpinBox *ac_yscg = nullptr;
    QCheckBox *Mana_Check = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QAction *Pop_1 = nullptr, *Pop_2 = nullptr;

    TBudgetFee feeSettings() const;
    TBudgetLine panelLine() const;

    void LoadBudgetLines(const QString &krno);
    void LoadFeeSettings(const QString &krno);
    void SaveBudgetLine();
    void DeleteTickedLines();
    void ExecBtnClick();
    void ExecYSCGClick();
    void Pop_2Click();
    void MemoINSClick();
    void View2CellClick(int record);
    void View1CellClick(int record);
    void AddMode();
    void CancelAll();
    void Print();
    void ManyExcel(int num);
    void hmcdEnter();
    void wjcdEnter();
    void dngaEnter();

protected:
    void onSerialEnter() override;
    QList<QPair<QString, QString>> tickedLines() const;

private:
    void LockKeys(bool lock);
    void clearLineRow();
    void afterWrite(const QString &krno, const QString &hmcd, const QString &hmno);
    void showTotals(double budget, double fee);
    void loadJobExtras(const QString &krno);
    bool checkJobExists(const QString &krno);
};
