#pragma once
// The executed placements of the ticked kinds under their division, team, advertiser and
// brand, with a total per advertiser within a team, per team, per division and over all.
// A user who is neither the maintenance login, nor an administrator, nor a media manager
// sees his own team only.

#include "media/reports/MediaReportForm.h"

class TME2231F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME2231F(QWidget *parent = nullptr);

    // The rows of a filter: placements ('1'), advertiser ('2'), team ('3'), division ('8',
    // only without a team) and grand totals ('9'), each after what it sums; the team code
    // filters on the division box as it stands (empty: placements without a division).
    static LevelReport::TTable rows(const MediaReport::TFilter &filter, const QString &bncd, const QString &tmcd);

    // The user sees his own team only.
    static bool ownTeamOnly();

    static MediaReport::TDesc desc();
    static void design(TReport &rep);

    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;
    void fillReport(TReport &rep) override;

private:
    void ac_tmcdEnter();
    QString m_kinds, m_search; // FR_kbnm and FR_sesrch of the last search
};
