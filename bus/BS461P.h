#pragma once
// Bus advertising contract status view: contracts with their parties, dates, amounts, billing count and ad state.

#include "bus/BusContractStatusForm.h"

class TBS461F : public TBusContractStatusForm
{
    Q_OBJECT
public:
    explicit TBS461F(QWidget *parent = nullptr);
    static TBusContractStatusKind kind();
};
