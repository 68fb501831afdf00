#pragma once
// Banner performance by media company (settlement party).

#include "online/reports/BannerReportForm.h"

class TON284F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON284F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON284F")), parent) {}
};
