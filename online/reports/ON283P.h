/*
 * The shared banner form does the work; this class hands it the TON283F member.
 */
#pragma once
// Banner performance by billing party.

#include "online/reports/BannerReportForm.h"

class TON283F : public TBannerReportForm
{
    Q_OBJECT
public:
    explicit TON283F(QWidget *parent = nullptr) : TBannerReportForm(BannerReport::member(QStringLiteral("TON283F")), parent) {}
};
