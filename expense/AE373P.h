#pragma once
// Budget against cost per team and account item for one year, with team, division and
// company subtotal rows; printed and exported.

#include "expense/BudgetViewForm.h"

class TAE373F : public TBudgetViewForm
{
    Q_OBJECT
public:
    explicit TAE373F(QWidget *parent = nullptr);

    void ExecBtnClick();
    void SearchBudgetCost();
    void REC_Print() { printRows(); }

private:
    TBudgetCostFilter filter() const;
};
