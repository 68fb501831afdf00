#pragma once
// The budget print dialog: the shared print dialog over the execution budget lines.

#include "production/estimate/EstimatePrintDialog.h"

class TTR131F : public TEstimatePrintDialog
{
    Q_OBJECT
public:
    explicit TTR131F(QWidget *parent = nullptr) : TEstimatePrintDialog(TPrintKind::Budget, parent) {}
};
