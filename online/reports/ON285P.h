/*
 * The shared banner form does the work; this class hands it the TON285F member.
 */
#pragma once
// Banner performance by re-agency.

#include "online/reports/BannerReportForm.h"

class TON285F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON285F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON285F")), parent) {}
};
