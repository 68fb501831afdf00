#pragma once
// The frame of the production report screens: a bar of filters with the search button "조회"
// above one read-only grid, the grid's layout kept per screen, the toolbar's print and Excel
// answered through the user's rights, the year, month and type boxes that fill themselves as
// the user enters them, code and name pairs with their look-ups, and rows coloured by a level
// column and left out of the footer. A screen is a thin class that fills a descriptor, adds
// its filters and gives its rows(filter) and its printed objects.

#include "core/MsgForm.h"
#include "core/report/LevelReport.h"

#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSqlQuery;
class TGridView;
class TReport;

namespace ProdReport {

// When "EXCEL" exports the grid.
enum class TExcelWhen {
    Always,   // at any time, an empty sheet before a search
    Searched, // once a search has run
    HasRows,  // when the grid has rows
};

struct TDesc {
    QString caption;                 // window title
    QString layoutStamp;             // layout version stamp; empty: none
    QList<int> buttons;              // toolbar flags offered on "BTNREFRESH" (2 cancel, 4 print, 5 Excel)
    LevelReport::TLayout layout;     // grid columns, level column, colours, footer rule
    QString firstFocus;              // object name of the first filter control
    // Print.
    QString reportName;              // template "<name>.fr3"; empty: no printout
    QString noSearchMessage;         // "PRINT" before a search
    bool noSearchWarning = false;    // shown as a warning dialog instead of a plain message
    bool printNeedsRows = false;     // "출력 할 자료가 존재하지 않습니다." on an empty grid
    QString logoPicture = QStringLiteral("Flogo");
    // Excel.
    QString excelTitle;
    QString excelSum = QStringLiteral("No"); // Excel_GridDown's third argument
    TExcelWhen excelWhen = TExcelWhen::Always;
    QString excelRefusal;            // shown when excelWhen is not met
    // Boxes.
    bool sessionMonth = false;       // empty month boxes take the month the session started in
};

} // namespace ProdReport

class TProdReportForm : public TMsgForm
{
    Q_OBJECT
public:
    ~TProdReportForm() override;

    QPushButton *ProBTN = nullptr;
    TGridView *View1 = nullptr;
    // The period of the screens that have one (addPeriod).
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_year2 = nullptr, *ac_mnth2 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The search: the screen's checks, its rows into the grid.
    virtual void ProBTNClick() = 0;
    // "PRINT" and "EXCEL" as the frame gives them.
    virtual void PrintReport();
    virtual void ExcelDown();

protected:
    TProdReportForm(const ProdReport::TDesc &desc, QWidget *parent = nullptr);

    // The filter bar the screen adds its boxes to; the search button comes last.
    QHBoxLayout *bar() const { return m_bar; }
    void addLabel(const QString &caption);
    // Year (4 characters) and month (2) boxes; filled on entry.
    QComboBox *addYear(const char *name);
    QComboBox *addMonth(const char *name);
    // The first and last month after their caption ("년월", "정산월" ...).
    void addPeriod(const QString &caption);
    // The same boxes named as the screens with start and end boxes have them (ac_styy,
    // ac_stmm ~ ac_enyy, ac_enmm).
    void addStartEndPeriod(const QString &caption);
    // "yyyy-mm-01" and "yyyy-mm-31" of the period; false after "날짜가 부족 합니다.!" with the
    // focus in the first year box when either bound is not a whole date.
    bool period(QString *from, QString *to);
    // The screens that check no length: each empty period box takes the year (its first four
    // characters) or the month (characters 6 and 7) of the day the session started.
    void fillEmptyPeriod();
    // The bounds as typed, unchecked: "yyyymm" of the first and last month for the order
    // month (the month inside a job number), else "yyyy-mm-01" and "yyyy-mm-31".
    void typedBounds(bool orderMonth, QString *from, QString *to) const;
    // The type box: "T.전체" on entering it empty, then "T.전체" and code.name of each type.
    QComboBox *addType(const char *name = "ac_tpcd");
    // A list box of fixed items, the first focus of most screens.
    QComboBox *addChoice(const char *name, const QStringList &items, const QString &initial);
    // A code field and its name field as one pair: Enter looks the name up, or opens the
    // client look-up (kind "A" advertiser, "C" vendor) with the slot when the code is empty;
    // the answer "VCLCD<slot>" fills the pair; next (the search button when null) takes the
    // focus once the name is filled.
    void addClientPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int slot,
                       const QString &kind, QWidget *next);
    // The brand pair of an advertiser's pair: Enter looks the typed brand up for the advertiser
    // or opens the brand look-up (slot 0) when it is empty; the answer "VBRCD0" fills it; the
    // search button takes the focus once a code is there. With noClient set, Enter without an
    // advertiser code shows it and does nothing else.
    void addBrandPair(QLineEdit **code, QLineEdit **name, int maxLength, QLineEdit *client, const QString &noClient = {});
    // "1장" and "2장", the copies of each printed document: ticking one unticks the other,
    // "2장" ticked at first; copies() is 2 with "2장", else 1.
    void addCopyBoxes(QCheckBox **cb1, QCheckBox **cb2);
    int copies() const;
    // A further grid of the screen (View2 ...): its layout is kept with View1's; resetting
    // deletes its file too when resets is true.
    void addView(TGridView *view, bool resets);
    // The search button, the grids' stored layouts and their reset menu; call last in the
    // screen's constructor, where the screen's own class name is known.
    void finishSetup();

    // The screen's printed objects besides the frame's (title, subtitle, filter memo).
    virtual void fillReport(TReport &rep);

    // The table into the grid; the search has run from here on.
    void showTable(LevelReport::TTable table);
    // The result closed: an empty grid, and no search has run until the next one.
    void closeTable();
    // Rows of a screen whose grid is its own (a tick column, no level rows).
    void showQuery(QSqlQuery &query);
    // The preview of a template (none: an empty one) over a table as the data set of that
    // name, the screen's objects filled by fill; the grid is detached meanwhile and back on
    // its first row afterwards, also after a failure, which shows the system's message.
    void previewTable(const QString &reportName, const QString &dataSetName, const LevelReport::TTable &table,
                      const LevelReport::TLayout &layout, TGridView *view, const std::function<void(TReport &)> &fill);
    // A toolbar flag (4 print, 5 Excel) offered here and allowed to the user.
    bool allowed(int flag) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    const ProdReport::TDesc m_desc;

private:

    QHBoxLayout *m_bar = nullptr;
    QList<QComboBox *> m_years, m_months, m_types;
    struct TPair {
        QLineEdit *code, *name;
        int slot;
    };
    QList<TPair> m_pairs;
    TPair m_brand{nullptr, nullptr, 0};
    QList<TGridView *> m_layoutViews, m_resetViews;
    QCheckBox *m_twoCopies = nullptr;
    LevelReport::TTable m_table;
    bool m_open = false;
    bool m_layoutOwned = false;
};
