#pragma once
// Online-wide performance 광고주별: banner, keyword and viral rows together.

#include "online/reports/OnlineReportForm.h"

class TON2912F : public TOnlineReportForm
{
    Q_OBJECT
public:
    explicit TON2912F(QWidget *parent = nullptr) : TOnlineReportForm(QStringLiteral("TON2912F"), parent) {}
};
