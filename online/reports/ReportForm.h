#pragma once
// What every online level-report screen has alike: the period combos and how they take their
// defaults, the division, team and person boxes and their look-ups, the search button, the
// read-only grid, the keys of the filter bar, the wait cursor of a search, the printout's
// common steps and the toolbar answers (cancel, Excel without a search). The banner and
// keyword, online-wide and viral screens build their own filters and queries over it.

#include "core/MsgForm.h"
#include "core/report/LevelReport.h"
#include "core/report/TypedPeriod.h"

#include <QLineEdit>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPushButton;
class TGridView;
class TReport;

class TReportForm : public TMsgForm
{
    Q_OBJECT
public:
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    // By division, team and person (ac_aenm and ac_aesb also on the viral screens).
    QLineEdit *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr, *ac_aenm = nullptr, *ac_aesb = nullptr;
    // The counterpart's code and name boxes of the screens that filter by one.
    QLineEdit *keyCode = nullptr, *keyName = nullptr;
    QCheckBox *CB1 = nullptr;
    QPushButton *searchBTN = nullptr;
    TGridView *View1 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }

    virtual void searchBTNClick() = 0;
    // The report loaded and filled for "PRINT"; false with rep.lastError(). A screen without
    // a printout offers no print button and keeps this default.
    virtual bool prepareReport(TReport &rep);
    // "PRINT" over a search: the prepared report shown, its error shown.
    void PrintReport();

protected:
    // How a year combo takes its list on entry.
    enum class TYearEntry {
        Refill,           // next year, this year and the four before; an empty box takes this year
        RefillUnselected, // the same with no item selected under the text
        FillWhenEmpty,    // only an empty box: the list once, and this year
    };

    explicit TReportForm(TYearEntry yearEntry, QWidget *parent = nullptr);

    // The four period combos after their caption in bar (labels under labelParent).
    void addPeriod(QBoxLayout *bar, const QString &caption, QWidget *labelParent);
    // The division, team and person boxes with their captions and look-ups. clearUnknownTeam:
    // a team code that names no team nor division is emptied; else only one that names no
    // team is refused and kept. After the person, CB1 takes the focus.
    void addTeamPerson(QBoxLayout *bar, bool clearUnknownTeam);
    // The counterpart boxes after their caption; enter runs in the code box.
    void addKeyBox(QBoxLayout *bar, const QString &codeName, const QString &nameName, const QString &caption,
                   std::function<void()> enter);
    QPushButton *addSearchButton(QWidget *parent);
    // View1 with the layout's columns and the Excel title, into outer.
    void addGrid(QBoxLayout *outer, const LevelReport::TLayout &layout, const QString &title);
    // The search button runs the search; the grid takes its stored layout and its reset menu.
    // The layout is stored under the screen's own class name ("TON283F"), which the form has
    // only once it is built, so it is read when the event loop first runs after that.
    void finishSetup(const QString &layoutStamp);
    // Stores the grid's layout under the name it was read with (screen bases' destructors).
    void saveLayout();

    // Filter-bar keys and the period and person boxes' entry, for every box the form watches.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The period boxes read as months ("3" is March), each end as "yyyymm" or, with dates, as
    // "yyyy-mm-01" and "yyyy-mm-31". The rows shown and their period go first, whatever the
    // boxes hold. An end that holds no month: "시작년월이 맞지 않습니다." / "종료년월이 맞지
    // 않습니다." (focus: the end's year box takes the focus) and false; otherwise the period
    // read is the one the next rows print under. With required false a period not complete
    // is dropped silently (both ends empty).
    bool readPeriod(bool dates, QString *start, QString *end, bool focus, bool required = true);
    // The division, team and person the boxes give into a filter (a screen without them
    // leaves it as it is).
    template <class TFilter>
    void takeTeamPerson(TFilter *f) const
    {
        if (!ac_tmcd)
            return;
        f->bncd = ac_bncd->text().trimmed();
        f->tmcd = ac_tmcd->text().trimmed();
        f->sabn = ac_aesb->text().trimmed();
    }
    // Enter in the team box: the team look-up (empty) or the team's name and division.
    void teamLookup(bool clearUnknown);
    // Enter in the person box: the person look-up (empty) or the one person of the name
    // (needsNumber: only a match with an employee number fills). True when a name stands.
    bool personLookup(bool needsNumber);

    // The wait cursor while the database builds the rows; restored on a failure too.
    struct TWait {
        TWait();
        ~TWait();
    };

    // The subtitle of the period the shown rows were searched over; empty without one.
    QString periodSubtitle() const;
    // The logo, the rows under the layout's names as "FRDSTR", and the report prepared.
    bool finishReport(TReport &rep, const LevelReport::TLayout &layout);
    // "EXCEL": false (message shown) before a search.
    bool excelReady();

    // The toolbar's flags (2 cancel, 4 print, 5 Excel) through the user's rights.
    void offerButtons(const QList<int> &buttons);
    // The answers every screen takes alike: "VSANM0" (the person), "VTMCD1" (the team, without
    // the focus), "VCLCD0" into the counterpart boxes and "CANCEL". True when code was one.
    bool receiveShared(const QString &code, TValueList &params);
    // The toolbar of a printed list: cancel, print and Excel offered; "PRINT" and "EXCEL"
    // (the grid under excelTitle). True when code was one of them.
    bool receiveList(const QString &code, const QString &excelTitle);

    LevelReport::TTable m_table;
    bool m_open = false;

private:
    TYearEntry m_yearEntry;
    std::optional<TypedPeriod::TPeriod> m_period; // of the last search's rows
    QString m_layoutOwner, m_layoutStamp;
};
