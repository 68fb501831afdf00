/*
 * Fixes the shared bus code form to the Positions kind and adds nothing else.
 */
#pragma once
// Bus advertising positions.

#include "bus/BusCodeForm.h"

class TBS457F : public TBusCodeForm
{
    Q_OBJECT
public:
    explicit TBS457F(QWidget *parent = nullptr) : TBusCodeForm(TBusCodeKind::Positions, parent) {}
};
