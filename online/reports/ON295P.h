#pragma once
// Keyword performance by re-agency, then division and team.

#include "online/reports/BannerReportForm.h"
#include "online/reports/KeywordReport.h"

class TON295F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON295F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON295F")), parent) {}
};
