#pragma once
// Ad cost and commission per advertiser across the medium kinds: a pair of rows per
// advertiser (ad cost, commission) with a column per kind, the broadcast and print subtotals
// and the total across kinds, closed by the pair of all advertisers ("전체계"). The same
// cross-tab per division, team and advertiser stands on it (TME231F).

#include "media/reports/MediaReportForm.h"

class TME218F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME218F(QWidget *parent = nullptr);

    // The cross-tab of the period: per advertiser, or per division, team and advertiser
    // (perTeam: BNCD, TMCD and TMNM lead, the totals carry "ZZZZ"). Broadcast rows count
    // unless they are DMB rows, print to digital rows only when executed ("집행"), AOR fees
    // always; the kind columns are plain sums, the three total columns whole won to the
    // nearest. No placement in the period: no row at all.
    static LevelReport::TTable crossTab(const QString &from, const QString &to, bool perTeam);

    // The grid and printed columns of the kinds, from 합계 to AOR.
    static QList<LevelReport::TOutput> kindOutputs();
    static QList<std::pair<QString, QString>> kindCaptions(); // printed caption, data set field
    // Level colours and the highlighted kind columns of a shown cross-tab.
    static void styleRows(TGridView *view, const LevelReport::TTable &table, const QStringList &highlighted);
    // "(조회월 : 2024.01~2024.02)" from a searched period, with the screen's separator.
    static QString monthSpan(const QString &from, const QString &to, const QString &lead);

    static MediaReport::TDesc desc();
    static void design(TReport &rep);

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;
    void fillReport(TReport &rep) override;
};
