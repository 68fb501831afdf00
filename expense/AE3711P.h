#pragma once
// The expense budget alone (general and additional, with the reason) per team and account.

#include "expense/BudgetViewForm.h"

class TAE3711F : public TBudgetViewForm
{
    Q_OBJECT
public:
    explicit TAE3711F(QWidget *parent = nullptr);
    void searchBtnClick();
};
