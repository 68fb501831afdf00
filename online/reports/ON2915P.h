#pragma once
// Online-wide performance 재대행처별: banner, keyword and viral rows together.

#include "online/reports/OnlineReportForm.h"

class TON2915F : public TOnlineReportForm
{
    Q_OBJECT
public:
    explicit TON2915F(QWidget *parent = nullptr) : TOnlineReportForm(QStringLiteral("TON2915F"), parent) {}
};
