/*
 * The shared viral form does the work, told by class name which report to show.
 */
#pragma once
// Viral settlement status.

#include "online/reports/ViralReportForm.h"

class TON2931F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2931F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2931F"), parent) {}
};
