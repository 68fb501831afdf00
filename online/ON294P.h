#pragma once
// Keyword performance by media company, month by month.

#include "online/BannerReportForm.h"
#include "online/KeywordReport.h"

class TON294F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON294F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON294F")), parent) {}
};
