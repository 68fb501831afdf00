#pragma once
// Keyword performance by billing party, month by month.

#include "online/reports/BannerReportForm.h"
#include "online/reports/KeywordReport.h"

class TON293F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON293F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON293F")), parent) {}
};
