#pragma once
// Keyword performance by media company, month by month.

#include "online/reports/BannerReportForm.h"
#include "online/reports/KeywordReport.h"

class TON294F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON294F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON294F")), parent) {}
};
