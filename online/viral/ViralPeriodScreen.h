#pragma once
// What the viral payment and billing screens share: the project search over a period on the
// left ("조회년월", advertiser, kind) with its project grid, the edit group on the right whose
// caption is the mode and whose first row names the chosen project and line, the grid
// layouts under a stamp with "Grid초기화", and the advertiser look-up of the search.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"
#include "online/viral/ViralRecords.h"
#include "online/viral/ViralUi.h"

#include <QSqlQuery>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class TGridView;
struct TGridColumn;

class TViralPeriodScreen : public TMsgForm
{
    Q_OBJECT
public:
    ~TViralPeriodScreen() override;
    QString mode() const { return Group1->mode(); }

    ViralUi::TPeriodBar Search;
    TGridView *View2 = nullptr; // projects
    TBannerEntryGroup *Group1 = nullptr;
    // The chosen project's boxes (tag 3) stay while its lines are picked; the line's are tag 0.
    QLineEdit *ac_pryy = nullptr, *ac_prmm = nullptr, *ac_prno = nullptr, *ac_lino = nullptr;

    bool projectsOpen() const { return m_projectsOpen; }
    Viral::TKey project() const;
    void SearchBTNClick();

protected:
    TViralPeriodScreen(const QString &searchCaption, const QList<TGridColumn> &projectColumns, const QString &stamp,
                       QWidget *parent);
    // The projects of the period with the screen's own filters.
    virtual QSqlQuery searchProjects(const QString &from, const QString &to) = 0;
    // Called last by the screen's constructor: restores the layouts of the screen's grids.
    void finish(const QList<TGridView *> &views);
    // "VCLCD0" from the advertiser look-up of the search; false for any other message.
    bool searchAnswer(const QString &code, TValueList &params);
    void closeProjects();

    QHBoxLayout *searchBar = nullptr;  // the search's boxes; the screen adds its own and "조회"
    QVBoxLayout *editLayout = nullptr; // inside Group1, below nothing yet

private:
    QString m_stamp;
    QList<TGridView *> m_views;
    bool m_projectsOpen = false;
};
