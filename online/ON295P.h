#pragma once
// Keyword performance by re-agency, then division and team.

#include "online/BannerReportForm.h"
#include "online/KeywordReport.h"

class TON295F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON295F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON295F")), parent) {}
};
