#pragma once
// Advertisers' business types of bus contracts.

#include "bus/BusCodeForm.h"

class TBS458F : public TBusCodeForm
{
    Q_OBJECT
public:
    explicit TBS458F(QWidget *parent = nullptr) : TBusCodeForm(TBusCodeKind::BusinessTypes, parent) {}
};
