/*
 * The shared banner form does the work; this class hands it the TON282F member.
 */
#pragma once
// Banner performance by advertiser.

#include "online/reports/BannerReportForm.h"

class TON282F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON282F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON282F")), parent) {}
};
