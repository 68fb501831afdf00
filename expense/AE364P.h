#pragma once
// Expense items assigned to teams per year (kb020t).

#include "expense/AssignForm.h"

class TAE364F : public TAssignForm
{
    Q_OBJECT
public:
    explicit TAE364F(QWidget *parent = nullptr);
};
