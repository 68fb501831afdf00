#pragma once
// Keyword performance by billing party, month by month.

#include "online/BannerReportForm.h"
#include "online/KeywordReport.h"

class TON293F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON293F(QWidget *parent = nullptr) : TBannerReportForm(KeywordReport::member(QStringLiteral("TON293F")), parent) {}
};
