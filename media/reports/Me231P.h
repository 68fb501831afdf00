#pragma once
// The advertiser cross-tab of ad cost and commission per division, team and advertiser: each
// placement counts for the team stored on it, so an advertiser served by two teams is listed
// under each; the closing pair of rows counts everything.

#include "media/reports/MediaReportForm.h"

class TME231F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME231F(QWidget *parent = nullptr);

    static MediaReport::TDesc desc();
    static void design(TReport &rep);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;
    void fillReport(TReport &rep) override;
};
