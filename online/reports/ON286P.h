#pragma once
// Banner billing and payment item by item, per advertiser, month and media company.

#include "online/reports/BannerReportForm.h"

class TON286F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON286F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON286F")), parent) {}
};
