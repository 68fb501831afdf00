#pragma once
// The estimate print dialog: the shared print dialog over the estimate lines.

#include "production/estimate/EstimatePrintDialog.h"

class TTR121F : public TEstimatePrintDialog
{
    Q_OBJECT
public:
    explicit TTR121F(QWidget *parent = nullptr) : TEstimatePrintDialog(TPrintKind::Estimate, parent) {}
};
