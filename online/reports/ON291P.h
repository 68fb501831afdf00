#pragma once
// Keyword performance by division, team and person.

#include "online/reports/BannerReportForm.h"
#include "online/reports/KeywordReport.h"

class TON291F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON291F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON291F")), parent) {}
};
