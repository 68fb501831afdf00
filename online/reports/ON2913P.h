#pragma once
// Online-wide performance 청구처별: banner, keyword and viral rows together.

#include "online/reports/OnlineReportForm.h"

class TON2913F : public TOnlineReportForm
{
    Q_OBJECT
public:
    explicit TON2913F(QWidget *parent = nullptr) : TOnlineReportForm(QStringLiteral("TON2913F"), parent) {}
};
