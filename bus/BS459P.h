/*
 * Fixes the shared bus code form to the Regions kind and adds nothing else.
 */
#pragma once
// Regions of bus postings.

#include "bus/BusCodeForm.h"

class TBS459F : public TBusCodeForm
{
    Q_OBJECT
public:
    explicit TBS459F(QWidget *parent = nullptr) : TBusCodeForm(TBusCodeKind::Regions, parent) {}
};
