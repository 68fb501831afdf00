#pragma once
// Budget against cost per account item of one division or of the whole company.

#include "expense/BudgetViewForm.h"

class TAE374F : public TBudgetViewForm
{
    Q_OBJECT
public:
    explicit TAE374F(QWidget *parent = nullptr);
    void ExecBtnClick();
};
