#pragma once
// Keyword performance by advertiser, month by month.

#include "online/BannerReportForm.h"
#include "online/KeywordReport.h"

class TON292F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON292F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON292F")), parent) {}
};
