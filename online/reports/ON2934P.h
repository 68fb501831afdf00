/*
 * The shared viral form does the work, told by class name which report to show.
 */
#pragma once
// Viral performance by agency.

#include "online/reports/ViralReportForm.h"

class TON2934F : public TViralReportForm
{
    Q_OBJECT
public:
    explicit TON2934F(QWidget *parent = nullptr) : TViralReportForm(QStringLiteral("TON2934F"), parent) {}
};
