#pragma once
// The frame of the production report screens: a bar of filters with the search button "조회"
// above one read-only grid, the grid's layout kept per screen, the toolbar's print and Excel
// answered through the user's rights, the year, month and type boxes that fill themselves as
// the user enters them, code and name pairs with their look-ups, and rows coloured by a level
// column and left out of the footer. A screen is a thin class that fills a descriptor, adds
// its filters and gives its rows(filter) and its printed objects.

#include "core/MsgForm.h"
#include "core/report/LevelReport.h"
#include "core/report/TypedPeriod.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQuery;
class QSqlRecord;
class TCheckComboBox;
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
    QString dataSetName = QStringLiteral("FRDSTR"); // the data set the template prints
    bool printDetaches = true;       // the grid stops following the rows while the report runs
    // Excel.
    QString excelTitle;
    QString excelSum = QStringLiteral("No"); // Excel_GridDown's third argument
    TExcelWhen excelWhen = TExcelWhen::Always;
    QString excelRefusal;            // shown when excelWhen is not met
    // Boxes.
    bool sessionMonth = false;       // empty month boxes take the month the session started in
    // A search without detail rows shows "조회결과가 없습니다.".
    bool noRowsNotice = false;
};

// The descriptor of a listing screen that prints and exports what it shows: print and Excel
// offered, an empty grid refused with the frame's messages.
TDesc listDesc(const QString &caption, const QString &reportName, const QString &excelTitle, const QString &noSearchMessage);
// A grid and data-set column: its alias, data-set name, caption (empty: the name), width
// (0 hidden), display format and footer sum.
LevelReport::TOutput output(const char *alias, const char *name, const char *caption, int width, const char *format = nullptr,
                            bool footer = false);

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
    // The last search failed while reading: nothing is shown, printed or exported until a
    // search ends well.
    bool searchFailed() const { return m_failed; }
    const LevelReport::TTable &table() const { return m_table; }

    void ReceiveMsg(const QString &code, TValueList &params) override;
    // The search: the screen's checks, its rows into the grid.
    virtual void ProBTNClick() = 0;
    // What "조회" runs: ProBTNClick; a database error shows "처리실패." and, on screens whose
    // searches all fill View1, leaves nothing of the last search (clearSearch).
    void runSearch();
    // "PRINT" and "EXCEL" as the frame gives them.
    virtual void PrintReport();
    virtual void ExcelDown();

protected:
    TProdReportForm(const ProdReport::TDesc &desc, QWidget *parent = nullptr);

    // The filter bar the screen adds its boxes to; the search button comes last.
    QHBoxLayout *bar() const { return m_bar; }
    QLabel *addLabel(const QString &caption);
    // Year (4 characters) and month (2) boxes; filled on entry.
    QComboBox *addYear(const char *name);
    QComboBox *addMonth(const char *name);
    // The first and last month after their caption ("년월", "정산월" ...), which it returns.
    QLabel *addPeriod(const QString &caption);
    // The same boxes under other names (ac_styy, ac_stmm, ac_enyy, ac_enmm).
    void addPeriod(const QString &caption, const char *firstYear, const char *firstMonth, const char *lastYear,
                   const char *lastMonth);
    // "yyyy-mm-01" and "yyyy-mm-31" of the period; false after "날짜가 부족 합니다.!" with the
    // focus in the first year box when the boxes hold no months (typedBounds).
    bool period(QString *from, QString *to);
    // "(basis: yyyy.mm~yyyy.mm)" of the period the search read, for the printed subtitle.
    QString periodTitle(const QString &basis) const;
    // "yyyy.mm~yyyy.mm" of that period (the boxes as typed when they were left empty).
    QString periodSpan() const;
    // A brand without its advertiser: "광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!" with the
    // focus in the advertiser code; true when refused.
    bool brandWithoutClient(QLineEdit *clcd, QLineEdit *brcd);
    // Empty year boxes take the current year, empty month boxes the current month.
    void fillEmptyPeriod();
    // What a search does with empty period boxes: refuse them, or (where the screen's rule says
    // so) read a period that matches no job.
    enum class TEmptyPeriod { Refused, MatchesNothing };
    // The bounds of the period boxes read as numbers ("3" is March): "yyyymm" of the first and
    // last month for the order month (the month inside a job number), else "yyyy-mm-01" and
    // "yyyy-mm-31". Boxes that hold no month are refused before any read with message (empty:
    // "조회년월을 확인해 주세요."), the focus in the first year box and the shown rows let go of;
    // false then.
    bool typedBounds(bool orderMonth, QString *from, QString *to, TEmptyPeriod empty = TEmptyPeriod::Refused,
                     const QString &message = {});
    // The period the last typedBounds read; none when it refused or the boxes were left empty.
    const std::optional<TypedPeriod::TPeriod> &typedPeriod() const { return m_typed; }
    // The type box: "T.전체" on entering it empty, then "T.전체" and code.name of each type.
    QComboBox *addType(const char *name = "ac_tpcd");
    // The check box of production types: "전체" (short value "T"), then each type of tr050t
    // in code order; "전체" ticked at first. Ticking "전체" unticks and greys the types.
    TCheckComboBox *addTypeCheck(const char *name = "ac_tpcd");
    // What the box reads: the short values of the ticked items joined by "," ("A,C", "T"),
    // "선택" when nothing is ticked.
    QString typeText() const;
    // The descriptions of the ticked items joined by "," for the printed filter memo.
    QString typeNames() const;
    // A box that reads nothing or "선택" is set to "전체" before a search.
    void typeDefault();
    // The month a job is placed by, from the basis box before a search: "정산월" as chosen;
    // anything else (typed, empty, "의뢰월") is the billing month, and the box then shows it.
    static QString placingMonth(QComboBox *basis);
    // The type list: "전체" (short text "T") and one item per production type of tr050t in
    // the table's order, ticked through the media kind list's handlers ("전체" unticks and
    // greys the others; F1 toggles; Enter moves on).
    TCheckComboBox *addTypeList(const char *name = "ac_tpcd");
    // The ticked types on a search: with nothing ticked ("선택") "전체" is ticked first; empty
    // while "전체" stands (no type condition), else the short texts of the ticked types. The
    // printed caption follows the ticks.
    QStringList types();
    // "제작구분: " and the descriptions of every ticked item, joined by "," (as types() left them).
    QString typeCaption() const;
    // The type box as a check list: "전체" (short value "T") and each type of tr050t in the
    // table's order; "전체" ticked unticks and greys the others.
    TCheckComboBox *addTypeChecks(const char *name = "ac_tpcd");
    // The short values of the ticked types joined by ","; nothing ticked ticks "전체" first,
    // so the text is "T" or a list of type letters.
    static QString typeText(TCheckComboBox *box);
    // The names of the ticked types in list order, joined by separator.
    static QString typeNames(TCheckComboBox *box, const QString &separator);
    // The year and month boxes as numbers, an empty box taking this year or month; false
    // after a message, with the focus in the box and the shown rows let go of, when they hold
    // no month (a year not of four digits, a month outside 1 to 12, a text that is no number).
    bool yearMonth(QComboBox *year, QComboBox *month, int *y, int *m);
    // A list box of fixed items, the first focus of most screens.
    QComboBox *addChoice(const char *name, const QStringList &items, const QString &initial);
    // A code field and its name field as one pair: Enter looks the name up, or opens the
    // client look-up (kind "A" advertiser, "C" vendor) with the slot when the code is empty;
    // the answer "VCLCD<slot>" fills the pair; next (the search button when null) takes the
    // focus once the name is filled.
    void addClientPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int slot,
                       const QString &kind, QWidget *next);
    // A brand, division or team pair: Enter in the code looks the name up, or opens the
    // look-up when the code is empty (a brand needs the advertiser code of partner, a team
    // takes the division code of partner as its filter); the answer "VBRCD0", "VBNCD0" or
    // "VTMCD0" fills the pair. A division or team not on file empties the pair with its
    // message. Then the focus moves to the control named next (the search button when null):
    // a brand once its code is filled, a division or team always. A brand's advertiser pair
    // moves on to the brand once the advertiser's name is filled.
    // TeamWithDivision: a team whose look-up also fills the division box partner (emptied
    // with the pair when the team is not on file).
    enum class TPairKind { Brand, Division, Team, TeamWithDivision };
    void addCodePair(TPairKind kind, QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName,
                     QLineEdit *partner, const char *next);
    // The control the pair of code (or of its name) moves the focus to, when it is added after the pair.
    void setPairNext(QLineEdit *code, QWidget *next);
    // "광고주" and "브랜드": the advertiser pair (slot 0) whose filled name hands the focus to
    // the brand, and its brand pair (addBrandPair).
    void addClientBrand(QLineEdit **clcd, QLineEdit **clnm, QLineEdit **brcd, QLineEdit **brnm);
    // The item class of a type box: Enter needs a type ("JOB No의 구분값이 있어야 합니다."),
    // then looks the name up or opens the item-class look-up ("VJBCD<slot>"); type null: no
    // type needed, the look-up of kind "T".
    void addItemClassPair(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, QComboBox *type,
                          int slot);
    // The order kind box ("수주구분"): "9.전체" at first and when it is entered empty; on each
    // entry the order kinds as they stand now (an empty item, then code.name of each kind of
    // tr051t) followed by "9.전체".
    QComboBox *addOrderKind(const char *name = "ac_upkb");
    // The item class under the type check list: Enter needs exactly one ticked type ("JOB No의
    // 구분값이 한개 있어야 합니다."), then looks a typed code up or opens the item-class look-up
    // of that type (slot 0; the answer "VJBCD0" fills the pair); the focus moves on once a
    // code is there.
    // The printed filter memo of the ticked types and an order kind: "제작구분: " and the
    // ticked descriptions, twelve blanks, "수주구분: " and the kind's name ("9.전체" prints "전체").
    QString typeAndOrderCaption(const QString &upkb) const;
    void addItemClassOfTicked(QLineEdit **code, QLineEdit **name, const char *codeName = "ac_jbcd",
                              const char *nameName = "ac_jbnm");
    // A person by name and employee number: Enter on a typed name searches the staff (one
    // match fills both, several open the employee look-up, none gives the message); an
    // empty name opens the look-up ("VSANM<slot>"). next takes the focus once the number is
    // filled (the search button when null).
    void addPersonPair(QLineEdit **name, QLineEdit **sabn, const char *nameName, const char *sabnName, int slot, QWidget *next);
    // The team code, its name and its division: Enter on a typed code looks the team up with
    // the division ("팀코드가 없습니다." and the focus stays when there is none), an empty
    // code opens the team look-up with the division, which answers "VTMCD0"; clearOnEdit
    // empties the name and the division whenever the code changes. On a screen under the
    // own-team rule, the rule then fills them with the user's team and disables them, or
    // empties and enables them.
    void addTeamFields(QLineEdit **tmcd, QLineEdit **tmnm, QLineEdit **bncd, bool clearOnEdit, bool ownTeamRule);
    // The team condition of a search: the user's own team while the rule holds on a screen
    // under it, else the fields when both the team and its division are filled; an own team
    // that is empty gives a condition no job meets.
    QList<LevelReport::TCondition> teamConditions() const;
    // A brand code and its name under the advertiser code of client: Enter refuses without
    // an advertiser, looks a typed code up, or opens the brand look-up (slot 0) when empty;
    // the answer "VBRCD0" fills the pair; next takes the focus once a code is there.
    // maxLength: the brand code's length; needsClient false: no refusal without an advertiser.
    void addBrandPair(QLineEdit **code, QLineEdit **name, QLineEdit *client, QWidget *next, int maxLength = 3,
                      bool needsClient = true);
    // "1장" and "2장", the copies of each printed document: ticking one unticks the other,
    // "2장" ticked at first; copies() is 2 with "2장", else 1.
    void addCopyBoxes(QCheckBox **cb1, QCheckBox **cb2);
    int copies() const;
    // "P/T 한정" (CB_pt) and "P/T 제외" (CB_ptNot), both unticked; ticking one unticks the other.
    void addPtBoxes(QCheckBox **pt, QCheckBox **ptNot);
    // A further grid of the screen (View2 ...): its layout is kept with View1's; resetting
    // deletes its file too when resets is true.
    void addView(TGridView *view, bool resets);
    // The search button, the grids' stored layouts and their reset menu; call last in the
    // screen's constructor, where the screen's own class name is known.
    void finishSetup();

    // The screen's printed objects besides the frame's (title, subtitle, filter memo).
    virtual void fillReport(TReport &rep);
    // The title of the exported workbook; the descriptor's unless the search decides it.
    virtual QString excelTitle() const { return m_desc.excelTitle; }

    // The table into the grid; the search has run from here on.
    void showTable(LevelReport::TTable table);
    // The result is closed: the grid empties and printing needs a new search.
    void closeResult();
    // closeResult, and the further grids, the kept period and the type caption emptied.
    void clearSearch();
    // A search its own check refuses (a period that is no period, month "13"): a refused
    // search is a search, so nothing of the one before stays shown, tickable, printed or
    // exported (clearSearch, where the refusal closes View1), and "EXCEL" has nothing to
    // write until a search ends well; then the refusal as the notice "안내메시지" (alert) or a
    // plain message, and the focus to focus when given.
    void refuseSearch(const QString &message, QWidget *focus = nullptr, bool alert = true);
    // A read of the search failed with text: "처리실패." with it, nothing of the last search
    // kept (as runSearch), and nothing to print or export until a search ends well.
    void failSearch(const QString &text);
    // Rows of a screen whose grid is its own (a tick column, no level rows).
    void showQuery(QSqlQuery &query);
    // The preview of a template (none: an empty one) over a table as the data set of that
    // name, the screen's objects filled by fill; the grid is detached meanwhile and back on
    // its first row afterwards, also after a failure, which shows the system's message.
    void previewTable(const QString &reportName, const QString &dataSetName, const LevelReport::TTable &table,
                      const LevelReport::TLayout &layout, TGridView *view, const std::function<void(TReport &)> &fill);
    // Rows read and completed before they are shown (values the query cannot compute).
    void showRecords(const QSqlRecord &fields, const std::vector<QList<QVariant>> &records);
    // What "EXCEL" says when there is nothing to export: the screen's refusal, else
    // "Excel 로 Down Load 할 자료가 존재하지 않습니다.".
    QString noExcelRows() const;
    // A toolbar flag (4 print, 5 Excel) offered here and allowed to the user.
    bool allowed(int flag) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    const ProdReport::TDesc m_desc;
    // A refused period lets go of View1's rows; a screen with a grid per view clears the
    // ticked one itself and sets this false, so the other view keeps its result.
    bool m_refusalClosesView1 = true;

private:

    QHBoxLayout *m_bar = nullptr;
    QList<QComboBox *> m_years, m_months, m_types;
    TCheckComboBox *m_typeList = nullptr;
    QComboBox *m_orderKind = nullptr;
    QStringList m_typeCodes; // the short text of each item of the type list
    QString m_typeCaption;   // FR_kubn of the last search
    // A code and name pair that a look-up answers with "<message><slot>".
    struct TPair {
        QLineEdit *code, *name;
        int slot;
        QWidget *next;
        QString message = QStringLiteral("VCLCD"), codeKey = QStringLiteral("CLCD"), nameKey = QStringLiteral("CLNM");
    };
    // Where the focus goes after the pair's Enter: its next, else fallback (null: the next control).
    void moveAfter(int pair, QWidget *fallback);
    void addPairFields(QLineEdit **code, QLineEdit **name, const char *codeName, const char *nameName, int codeWidth);
    QList<TPair> m_pairs;
    struct TCodePair {
        TPairKind kind;
        QLineEdit *code, *name, *partner;
    };
    QList<TCodePair> m_codePairs;
    QLineEdit *m_brcd = nullptr, *m_brnm = nullptr;
    QList<TGridView *> m_layoutViews, m_resetViews;
    QCheckBox *m_twoCopies = nullptr;
    QLineEdit *m_tmcd = nullptr, *m_tmnm = nullptr, *m_bncd = nullptr;
    bool m_ownTeamRule = false;
    LevelReport::TTable m_table;
    bool m_open = false;
    bool m_failed = false;
    bool m_refused = false; // the last search was refused by its checks
    bool m_layoutOwned = false;
    // The period the last search read; none when its boxes were left empty.
    std::optional<TypedPeriod::TPeriod> m_typed;
};
