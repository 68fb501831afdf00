#pragma once
// Online-wide performance 매체사별: banner, keyword and viral rows together.

#include "online/reports/OnlineReportForm.h"

class TON2914F : public TOnlineReportForm
{
    Q_OBJECT
public:
    explicit TON2914F(QWidget *parent = nullptr) : TOnlineReportForm(QStringLiteral("TON2914F"), parent) {}
};
