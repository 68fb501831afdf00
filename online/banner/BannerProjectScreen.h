#pragma once
// The screens that work on one chosen banner project (billing, requests, purchase
// settlement) share its choosing: the search group with the advertiser filter and the
// number fields "P", year, month and serial, the project grid, and choosing a project by a
// click in the grid or by its typed number.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class TGridView;
class TLoadedKey;

class TBannerProjectScreen : public TMsgForm
{
    Q_OBJECT
public:
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_prku = nullptr, *ac_prno = nullptr;
    QComboBox *ac_pryy = nullptr, *ac_prmm = nullptr;
    TGridView *View2 = nullptr;
    Banner::TProjectGrid &projects() { return *m_projects; }

    // Year + month + serial of the chosen project: the one whose lists the screen shows and
    // that every command works on. Empty while none is chosen, also once a number field
    // is edited after the choice (the screen then dropped the old project's lists).
    QString projectNo() const;
    bool projectChosen() const;
    Banner::TPrnoParts chosenProject() const;
    // Year + month + serial as the number fields show them, for finding a typed project.
    QString typedProjectNo() const;
    // The list by advertiser, year and month.
    void Search_Project();
    // Puts the grid on the typed number and chooses it; false when it is not listed.
    bool SelectTypedProject();
    // A search the user runs on the number fields as they stand ("조회"): that number is
    // the chosen project from now on, the list it gives being that project's.
    void chooseTypedProject();
    // A project chosen in the grid: the number fields take it, then the screen's own work.
    virtual void Select_Project(int record) = 0;
    // Enter in the serial field found no such project in the list.
    virtual void typedProjectMissing() {}
    // A number field left the chosen project: the screen ends "수정" and empties the lists
    // and entry fields of the old project.
    virtual void projectDropped() {}

protected:
    TBannerProjectScreen(Banner::TProjectListKind kind, QWidget *parent);
    // The search group: advertiser, "P", year, month and serial, then `extra`, then the grid
    // with the count's hint; serialChars is how many characters the serial field takes.
    QGroupBox *buildProjectSearch(QWidget *parent, const QString &countHint, const QList<QWidget *> &extra = {},
                                  int serialChars = 3);
    // After the project was dropped: an entry showing one of its rows ("수정") is emptied
    // (the given tags) and back to "입력"; a new entry being typed stays.
    void endUpdate(TBannerEntryGroup *entry, const QList<int> &tags);
    // The number fields from the grid's record; that project is the chosen one.
    Banner::TPrnoParts takeProject(int record);
    // Where Enter in the serial goes once the typed project is chosen (the next control when none).
    QWidget *entryStart = nullptr;

private:
    Banner::TProjectListKind m_kind;
    std::unique_ptr<Banner::TProjectGrid> m_projects;
    TLoadedKey *m_chosen = nullptr;
};
