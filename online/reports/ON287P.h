#pragma once
// Banner lines not yet paid (or paid), per media company.

#include "online/reports/BannerReportForm.h"

class TON287F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON287F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON287F")), parent) {}
};
