#pragma once
// The frame of the media performance reports; every media report screen builds on it. A
// screen fills a descriptor and gives its rows(filter); the frame holds the filters (the
// media kind list, the first and last month, "대상", the advertiser, brand, media company,
// medium, division and team codes with their look-ups and the Enter chain through them),
// the checks of a search, the union of the eight media tables under one set of role names,
// the read-only grid with its level colours and stored layout, the toolbar's print and
// Excel answered through the user's rights, and the printout from the screen's template or,
// when the template is missing, from the screen's built-in layout.

#include "core/MsgForm.h"
#include "core/report/LevelReport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TGridView;
class TMemoView;
class TReport;
class TReportBand;
class TYearMonthBoxes;
namespace MediaRecord {
struct TMediaTable;
}

namespace MediaReport {

// What a search asks of the eight media tables.
struct TFilter {
    QStringList kinds;             // 9 places: the item's text where ticked, else empty
    QString from, to;              // "yyyymm"; compared as text, so a from after the to finds nothing
    QString target;                // "대상": 'A', '1', '2'; empty on screens without it
    QString clcd, brcd, mscd, mecd, bncd, tmcd;
};

// One member per taking-part medium, in the order of the kind list, joined by "union all":
// the medium's index as MEKB and each role under its upper-case name (MSCD, AMNT ...), read
// from its own table with the period, "대상" (not on AOR) and every typed code as bound
// conditions. The AOR member filters the media company on bm_gucd and ignores a medium code.
QString unionSql(const TFilter &filter, const QStringList &roles, TBinds *binds);

// What a screen reads beyond the common roles: a role's expression on one table (empty: the
// table's own role) and a further condition of each member, whose parameters the caller binds.
struct TMemberRule {
    std::function<QString(const MediaRecord::TMediaTable &, const QString &role)> role = {};
    std::function<QString(const MediaRecord::TMediaTable &)> condition = {};
};
QString unionSql(const TFilter &filter, const QStringList &roles, TBinds *binds, const TMemberRule &rule);
// The same where a report only reads some roles its own way: roleOf gives a role's expression
// on a table (MediaRecord::TMediaTable::role where the report has nothing else).
using TRoleOf = std::function<QString(const MediaRecord::TMediaTable &table, const QString &role)>;
QString unionSql(const TFilter &filter, const QStringList &roles, TBinds *binds, const TRoleOf &roleOf);

// The roles every report reads unless it names its own.
const QStringList &commonRoles();

struct TDesc {
    QString caption;               // window title
    QString title;                 // FR_title and the Excel title
    QString layoutStamp;           // the layout file's stamp ("20191017"); empty: none
    bool excelOnly = false;        // "BTNREFRESH" offers Excel alone
    bool mainButtonsItem = false;  // the grid's pop-up item "메인버튼활성화" (the toolbar again as on "BTNREFRESH")
    bool target = true;            // the filter "대상"
    bool divisionTeam = false;     // the division and team codes
    LevelReport::TLayout layout;   // grid columns, level column, colours, footer rule
    QString firstFocus = QStringLiteral("ac_mekb");
    QString reportName;            // template "<name>.fr3"
    QString noSearchMessage;       // "PRINT" before a search
    LevelReport::TListDesign builtIn; // the printout when the template is missing
    QString excelSum = QStringLiteral("No"); // Excel_GridDown's third argument
    // Screens that offer fewer filters or say other things.
    // The media kind check list; false: every kind takes part unless the screen brings its own
    // kind choice, for which the first row of the filters is left (addFilterRow(0, ...)).
    bool kindList = true;
    bool advertiser = true;        // the advertiser code
    bool mediaCodes = true;        // the brand, media company and medium codes
    bool preset = false;           // the period presets S_select before the first month
    bool emptyNotice = true;       // "조회결과가 없습니다." after a search without rows
    bool brandNeedsAdvertiser = true; // a brand code is refused without an advertiser code
    QString excelTitle;            // the workbook's title; empty: title
    QString noRowsMessage = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."); // "EXCEL" without rows
    std::function<void(TReport &)> design = {}; // the printout without its template; empty: builtIn
    QString logoPicture = QStringLiteral("FR_logo"); // the picture the logo file goes into
    QString dataSetName = QStringLiteral("FRDSTR");  // the data set the template reads the rows as
    QString emptyPrintMessage = {}; // "PRINT" after a search without rows; empty: it prints
    QString emptyExcelMessage = {}; // "EXCEL" without rows, as a notice; empty: noRowsMessage
};

// A memo of a printout built in code: one line, centred vertically; [ ] in its text are
// expressions, other texts are plain.
TMemoView *printMemo(TReportBand *band, const QString &name, double left, double top, double width, double height,
                     const QString &text, Qt::Alignment align = Qt::AlignLeft, double size = 9, bool bold = false);

} // namespace MediaReport

class TMediaReportForm : public TMsgForm
{
    Q_OBJECT
public:
    ~TMediaReportForm() override;

    TCheckComboBox *ac_mekb = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr, *ac_year2 = nullptr, *ac_mnth2 = nullptr;
    QComboBox *ac_dskb = nullptr;
    QComboBox *S_select = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLineEdit *ac_mscd = nullptr, *ac_msnm = nullptr, *ac_mecd = nullptr, *ac_menm = nullptr;
    QLineEdit *ac_bncd = nullptr, *ac_bnnm = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr;
    QPushButton *ProBTN = nullptr;
    TGridView *View1 = nullptr;

    bool isOpen() const { return m_open; }
    const LevelReport::TTable &table() const { return m_table; }
    // The filter of the last search.
    const MediaReport::TFilter &searched() const { return m_searched; }

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The search: the common checks in their order, then the screen's rows into the grid.
    void ProBTNClick();
    void PrintReport();
    virtual void ExcelDown();

protected:
    TMediaReportForm(const MediaReport::TDesc &desc, QWidget *parent = nullptr);

    // The screen's rows of a filter that passed the checks.
    virtual LevelReport::TTable rows(const MediaReport::TFilter &filter) = 0;
    // The screen's printed objects besides FR_title and FR_titleSub.
    virtual void fillReport(TReport &rep);
    // The stored layouts and the reset menu; call last in the screen's constructor, where
    // the screen's own class name is known.
    void finishSetup();
    // The pop-up item "메인버튼활성화" of the screen's grids.
    QAction *mainButtonsAction();
    // The filter as the boxes stand; false after the message of the first failed check. A
    // screen with other checks gives its own.
    virtual bool readFilter(MediaReport::TFilter *f);
    // The user may use the toolbar button of the flag (4 print, 5 Excel) on this screen.
    bool allowed(int flag) const;
    // The first and last month: an empty end takes the login date's month, and the boxes
    // show it; an end that holds no month ("13", "x", a year not of four digits) is refused
    // with "조회년월을 확인해 주세요."; false then.
    bool readPeriod(MediaReport::TFilter *f);
    // The advertiser, brand, media company, medium, division and team codes as typed.
    void readCodes(MediaReport::TFilter *f);

    // ---- for screens that add to the frame (call before finishSetup) ----
    // A row of the filter box: its caption and widgets; row 0 is the kind list's unless the
    // descriptor leaves it out; rows after the frame's own come at filterRows().
    void addFilterRow(int row, const QString &caption, const QList<QWidget *> &widgets);
    int filterRows() const;
    // A further grid under View1, its layout stored and reset with View1's.
    void addView(TGridView *view);
    // The screen's own checks after the frame's; false stops the search (after its message).
    virtual bool checkFilter(MediaReport::TFilter &filter);
    // The searched rows into the grid; by default View1 with the descriptor's layout.
    virtual void showRows(const LevelReport::TTable &table);
    // The rows the printout lists; by default the grid's.
    virtual LevelReport::TTable printTable() const;
    // "yyyy.mm~yyyy.mm" of the last search's months, for a printed header; empty before one.
    QString searchedSpan() const;
    // A filter changed: the grid empties and a printout waits for the next search.
    void closeQuery();

    const MediaReport::TDesc m_desc;

    // Enter in a code field: its name looked up (or its look-up opened), then the frame's move.
    void codeEnter(QLineEdit *code);
    // Work of a slot whose database error becomes the system's message.
    static void guarded(const std::function<void()> &fn);

private:
    // Focus on w, or on the first box after it in the code order that the screen shows.
    void focusFrom(QWidget *w);

    TYearMonthBoxes *m_from = nullptr, *m_to = nullptr;
    QGridLayout *m_filterGrid = nullptr;
    QList<TGridView *> m_views;
    LevelReport::TTable m_table;
    MediaReport::TFilter m_searched;
    QString m_period;
    bool m_open = false;
    bool m_layoutOwned = false;
};
