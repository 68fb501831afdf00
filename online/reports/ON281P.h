#pragma once
// Banner performance by division, team and person.

#include "online/reports/BannerReportForm.h"

class TON281F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON281F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON281F")), parent) {}
};
