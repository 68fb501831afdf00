#pragma once
// Keyword performance by advertiser, month by month.

#include "online/reports/BannerReportForm.h"
#include "online/reports/KeywordReport.h"

class TON292F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON292F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON292F")), parent) {}
};
