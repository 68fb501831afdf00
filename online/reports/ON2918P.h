#pragma once
// Receivables of all online media per advertiser.

#include "online/reports/ViralReportForm.h"

class TON2918F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2918F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2918F"), parent) {}
};
