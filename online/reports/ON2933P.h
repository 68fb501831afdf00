/*
 * The shared viral form does the work, told by class name which report to show.
 */
#pragma once
// Viral performance by person.

#include "online/reports/ViralReportForm.h"

class TON2933F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2933F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2933F"), parent) {}
};
