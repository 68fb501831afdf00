#pragma once
// Budget against cost per team and account item for one year, with team, division and
// company subtotal rows; printed and exported.

#include "core/MsgForm.h"
#include "expense/BudgetCost.h"
#include "expense/BudgetUi.h"

class QComboBox;
class QPushButton;
class TGridView;
class TReport;

class TAE373F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE373F(QWidget *parent = nullptr);
    ~TAE373F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    BudgetUi::TTeamFields team;
    QComboBox *ac_accd = nullptr, *ac_hmcd = nullptr;
    QPushButton *ExecBtn = nullptr;
    TGridView *View1 = nullptr;

    void ExecBtnClick();
    void SearchBudgetCost();
    bool isOpen() const { return m_open; }
    bool prepareReport(TReport &rep) const;
    void REC_Print();

private:
    TBudgetCostFilter filter() const;
    std::vector<TBudgetCostRow> m_rows;
    TBudgetCostFilter m_searched;
    bool m_open = false;
};
