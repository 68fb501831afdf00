#pragma once
// Bus advertising collection status view: contracts with their total, billed and collected sums and the two differences.

#include "bus/BusContractStatusForm.h"

class TBS464F : public TBusContractStatusForm
{
    Q_OBJECT
public:
    explicit TBS464F(QWidget *parent = nullptr);
    static TBusContractStatusKind kind();
};
