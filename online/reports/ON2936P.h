#pragma once
// Viral projects with their keyword lines.

#include "online/reports/ViralReportForm.h"

class TON2936F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2936F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2936F"), parent) {}
};
