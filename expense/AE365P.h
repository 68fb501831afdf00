#pragma once
// Progress-cost items assigned to teams per year (kb021t).

#include "expense/AssignForm.h"

class TAE365F : public TAssignForm
{
    Q_OBJECT
public:
    explicit TAE365F(QWidget *parent = nullptr);
};
