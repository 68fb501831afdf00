/*
 * Keeps one banner project chosen for the screens built on it, with m_chosen holding its year,
 * month and serial apart from what the search fields show. A grid click, Enter in the serial field
 * or a search the user runs sets that key, and an edit of a watched field ends the choice through
 * projectDropped(). Commands therefore read the key, while finding a project reads the fields.
 * buildProjectSearch() has to run first, as it creates the fields and the grid the other methods
 * use.
 */
#include "online/banner/BannerProjectScreen.h"

#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "online/OnlineUi.h"

#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace OnlineUi;

TBannerProjectScreen::TBannerProjectScreen(Banner::TProjectListKind kind, QWidget *parent)
    : TMsgForm(parent), m_kind(kind), m_chosen(new TLoadedKey(this))
{
    connect(m_chosen, &TLoadedKey::dropped, this, [this] { projectDropped(); });
}

QGroupBox *TBannerProjectScreen::buildProjectSearch(QWidget *parent, const QString &countHint, const QList<QWidget *> &extra,
                                                    int serialChars)
{
    auto *search = new QGroupBox(QStringLiteral("조회"), parent);
    auto *sv = new QVBoxLayout(search);
    auto *sg = new QGridLayout;
    sv->addLayout(sg);
    ac_clcd = edit(search, "ac_clcd", 5, 1);
    ac_clnm = edit(search, "ac_clnm", 0, 1);
    ac_clnm->setReadOnly(true);
    ac_prku = edit(search, "ac_prku", 1, 1);
    ac_prku->setText(QStringLiteral("P"));
    ac_prku->setReadOnly(true);
    ac_pryy = combo(search, "ac_pryy", {}, 1);
    ac_prmm = combo(search, "ac_prmm", {}, 1);
    fillYear(ac_pryy);
    fillMonth(ac_prmm);
    PeriodBoxes::limit(ac_pryy, ac_prmm);
    ac_prno = edit(search, "ac_prno", serialChars, 1);
    // The order year, month, serial is the one chosenProject() reads back by index and
    // takeProject() loads.
    m_chosen->watch({ac_pryy, ac_prmm, ac_prno});
    QList<QWidget *> number{ac_prku, ac_pryy, ac_prmm, ac_prno};
    // The caller's widgets move into the search group, which owns them from here on.
    for (QWidget *w : extra) {
        w->setParent(search);
        number << w;
    }
    row(sg, 0, "광고주명", {ac_clcd, ac_clnm}, 0);
    row(sg, 0, "Pro-No", number, 2);
    View2 = new TGridView(search);
    View2->setObjectName("View2");
    View2->setColumns(Banner::projectColumns(m_kind, false));
    View2->setToolTip(QStringLiteral("CNT: ") + countHint);
    sv->addWidget(View2);
    m_projects = std::make_unique<Banner::TProjectGrid>(View2, m_kind);
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { Select_Project(rec); });
    // The typed project is chosen and the entry goes on; a missing one keeps the number.
    onEnter(ac_prno, [this] {
        // Select_Project() may have moved the focus itself, so it goes on only if it is still in
        // the serial field.
        if (!SelectTypedProject())
            typedProjectMissing();
        else if (ac_prno->hasFocus() && entryStart)
            entryStart->setFocus(Qt::TabFocusReason);
        else if (ac_prno->hasFocus())
            THelp::focusNext(ac_prno);
    });
    return search;
}

QString TBannerProjectScreen::projectNo() const { return m_chosen->joined(); }

bool TBannerProjectScreen::projectChosen() const { return m_chosen->isLoaded(); }

Banner::TPrnoParts TBannerProjectScreen::chosenProject() const
{
    return {m_chosen->value(0), m_chosen->value(1), m_chosen->value(2)};
}

void TBannerProjectScreen::endUpdate(TBannerEntryGroup *entry, const QList<int> &tags)
{
    // A new entry belongs to no row of the dropped project, so its typed text stays.
    if (entry->inserting())
        return;
    for (int tag : tags)
        TPublicFUNC::FormClear(className(), tag);
    entry->setMode(Banner::kModeInsert);
}

void TBannerProjectScreen::chooseTypedProject()
{
    // The typed number's month is taken as read ("3" is "03"), never as typed.
    if (const auto m = PeriodBoxes::read(ac_pryy, ac_prmm)) {
        // A key such as "202403" splits into year "2024" and month "03".
        const QString yymm = TypedPeriod::key(*m);
        ac_pryy->setCurrentText(yymm.left(4));
        ac_prmm->setCurrentText(yymm.mid(4));
    }
    // Comes last, so that the key is loaded from the rewritten fields.
    m_chosen->load();
}

QString TBannerProjectScreen::typedProjectNo() const
{
    // The month of the number is read as numbers ("3" is "03"); boxes that hold none give no number.
    const QString yymm = TypedPeriod::keyOf(PeriodBoxes::text(ac_pryy), PeriodBoxes::text(ac_prmm));
    // Year 2024, month 3 and serial 001 give "202403001".
    return yymm.isEmpty() ? QString() : yymm + ac_prno->text().trimmed();
}

void TBannerProjectScreen::Search_Project()
{
    Banner::TProjectFilter f;
    f.clcd = ac_clcd->text().trimmed();
    f.year = ac_pryy->currentText().trimmed();
    f.month = ac_prmm->currentText().trimmed();
    // A year or month typed that is none lists nothing and says so, never every project.
    if (!filterReads(f.year, f.month)) {
        // With the list closed, the next SelectTypedProject() searches anew.
        m_projects->close();
        refuseMonth({m_projects->view()}, ac_pryy, ac_prmm);
        return;
    }
    read([&] { m_projects->load(f); });
}

bool TBannerProjectScreen::SelectTypedProject()
{
    // A list already open is looked through as it stands; only a closed one is loaded first.
    if (!m_projects->isOpen())
        Search_Project();
    if (!m_projects->select(Banner::shownPrno(typedProjectNo())))
        return false;
    // select() has put the grid on the project found, so the focused record is the one to choose.
    Select_Project(View2->focusedRecord());
    return true;
}

Banner::TPrnoParts TBannerProjectScreen::takeProject(int record)
{
    const Banner::TPrnoParts p = m_projects->partsAt(record);
    ac_pryy->setCurrentText(p.year);
    ac_prmm->setCurrentText(p.month);
    ac_prno->setText(p.serial);
    // Loaded after the three fields are set, so the new project is the chosen one even if changing
    // them dropped the old.
    m_chosen->load({p.year, p.month, p.serial});
    return p;
}
