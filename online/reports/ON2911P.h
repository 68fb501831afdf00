#pragma once
// Online-wide performance 부서, 팀, 개인별: banner, keyword and viral rows together.

#include "online/reports/OnlineReportForm.h"

class TON2911F : public TOnlineReportForm
{
    Q_OBJECT
public:
    explicit TON2911F(QWidget *parent = nullptr) : TOnlineReportForm(QStringLiteral("TON2911F"), parent) {}
};
