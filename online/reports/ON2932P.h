/*
 * The shared viral form does the work, told by class name which report to show.
 */
#pragma once
// Viral performance by advertiser.

#include "online/reports/ViralReportForm.h"

class TON2932F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2932F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2932F"), parent) {}
};
