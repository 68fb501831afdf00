/*
 * The shared viral form does the work, told by class name which report to show.
 */
#pragma once
// Viral receivables.

#include "online/reports/ViralReportForm.h"

class TON2935F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2935F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2935F"), parent) {}
};
