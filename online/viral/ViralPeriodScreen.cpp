/*
 * Builds the period search with its project grid above the entry group. A search reads both months
 * first and then runs the derived screen's searchProjects through OnlineUi::list, which also keeps
 * the open flag; an unreadable month empties the grid instead. The read-only key boxes hold the
 * chosen project, and project() turns them into the key for the record functions. A derived
 * constructor has to end with finish(), because the layouts are restored and later saved for the
 * grids handed over there.
 */
#include "online/viral/ViralPeriodScreen.h"

#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TViralPeriodScreen::TViralPeriodScreen(const QString &searchCaption, const QList<TGridColumn> &projectColumns,
                                       const QString &stamp, QWidget *parent)
    : TMsgForm(parent), m_stamp(stamp)
{
    setWindowState(Qt::WindowMaximized);
    auto *outer = new QHBoxLayout(this);
    // The entry panel under the list: side by side they need more than the tab area's width.
    auto *split = new QSplitter(Qt::Vertical, this);
    outer->addWidget(split);

    auto *left = new QGroupBox(searchCaption, split);
    auto *ll = new QVBoxLayout(left);
    searchBar = new QHBoxLayout;
    Search = ViralUi::buildPeriodBar(left, searchBar);
    ll->addLayout(searchBar);
    View2 = new TGridView(left);
    View2->setObjectName("View2");
    View2->setColumns(projectColumns);
    ll->addWidget(View2, 1);

    Group1 = new TBannerEntryGroup(split);
    editLayout = new QVBoxLayout(Group1);
    auto shownOnly = [&](const char *name, int chars, int tag) {
        QLineEdit *e = OnlineUi::edit(Group1, name, chars, tag);
        e->setReadOnly(true);
        return e;
    };
    // The key boxes are read-only, so project() reads what the screen put there and never a key
    // typed by hand.
    ac_pryy = shownOnly("ac_pryy", 4, 3);
    ac_prmm = shownOnly("ac_prmm", 2, 3);
    ac_prno = shownOnly("ac_prno", 4, 3);
    ac_lino = shownOnly("ac_lino", 3, 0);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    ViralUi::hangulOnEntry(this, {Search.clcd});

    connect(Search.search, &QPushButton::clicked, this, [this] { SearchBTNClick(); });
    OnlineUi::onEnter(Search.clcd, [this] {
        OnlineUi::clientEnter(this, Search.clcd, Search.clnm, 0, QStringLiteral("A"));
        Search.kubn->setFocus();
    });
}

// Runs while the child grids still exist, since QWidget deletes its children only after this body.
// Without finish() m_views is empty and no grid is named for saving.
TViralPeriodScreen::~TViralPeriodScreen() { TPublicFUNC::SaveGridLayouts(this, m_views, m_stamp); }

void TViralPeriodScreen::finish(const QList<TGridView *> &views)
{
    m_views = views;
    TPublicFUNC::LoadGridLayouts(this, m_views, m_stamp);
    TPublicFUNC::AddGridInitMenu(this, m_views, m_stamp);
    Search.fryy->setFocus();
}

Viral::TKey TViralPeriodScreen::project() const
{
    // "2024" and "05" give the month key "202405"; with nothing chosen both parts are empty.
    return {ac_pryy->text().trimmed() + ac_prmm->text().trimmed(), ac_prno->text().trimmed()};
}

void TViralPeriodScreen::SearchBTNClick()
{
    // When both months are unreadable the first one is reported, as from is tested before to.
    const std::optional<QString> from = Search.from(), to = Search.to();
    if (!from || !to) {
        closeProjects();
        OnlineUi::refuseMonth({View2}, from ? Search.toyy : Search.fryy, from ? Search.tomm : Search.frmm);
        return;
    }
    OnlineUi::list(View2, [&] { return searchProjects(*from, *to); }, &m_projectsOpen);
}

void TViralPeriodScreen::closeProjects()
{
    View2->clear();
    m_projectsOpen = false;
}

bool TViralPeriodScreen::searchAnswer(const QString &code, TValueList &params)
{
    // False tells the caller that the message is still unhandled, so a derived ReceiveMsg can go
    // on to its own codes.
    if (code != QLatin1String("VCLCD0"))
        return false;
    Search.clcd->setText(params.Values("CLCD"));
    Search.clnm->setText(params.Values("CLNM"));
    return true;
}
