/*
 * The shared banner form does the work; this class hands it the TON288F member.
 */
#pragma once
// Banner performance by settlement kind.

#include "online/reports/BannerReportForm.h"

class TON288F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON288F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON288F")), parent) {}
};
