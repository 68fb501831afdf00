#pragma once
// The frame that every production line editor stands on (estimate, budget, settlement,
// their inquiries and copies): the four job-number boxes with their lists and defaults,
// the job list of a month with its marks and amounts, the line grid with the tick
// column, footers, the position "No" and the fee-line style, the entry panel whose
// caption is the mode ("입력" / "수정"), the clear groups, the grid layouts under the
// screen's stamp, and the writing rights a routine asks before it writes.
//
// A screen derives from TLineEditorBase, builds the pieces it shows with the build*
// functions (in its own constructor, so that its class name is already its own) and
// reacts to the two Enter keys of the job boxes through onMonthEnter / onSerialEnter.

#include "core/Db.h"
#include "core/MsgForm.h"

#include <functional>
#include <utility>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QLineEdit;
class QMenu;
class QAction;
class TGridView;
class TLoadedKey;
struct TGridColumn;

// One column of a month's job list: its grid column and the SQL expression that gives it
// (fixed text of the screen, never user input). Marks read "*" or " ", amounts 0 for null.
struct TJobListColumn {
    QString field;   // ASCII alias
    QString caption;
    QString expr;    // SQL over tr110t a, client c, brand b, pe101t p
    enum Kind { Text, Mark, Amount, Count } kind = Text;
    QString hint;
    int width = 0;   // 0: the kind's default

    static TJobListColumn text(const QString &field, const QString &caption, const QString &expr, int width = 100);
    // "*" when cond holds, else " ".
    static TJobListColumn mark(const QString &field, const QString &caption, const QString &cond, const QString &hint = {});
    static TJobListColumn amount(const QString &field, const QString &caption, const QString &expr);
    static TJobListColumn count(const QString &field, const QString &caption, const QString &expr, const QString &hint = {});
};

namespace LineEditor {

// The job number from its boxes: type letter + yyyy + mm + serial.
QString joinJob(const QString &tpcd, const QString &year, const QString &month, const QString &serial);

// The condition of a month of jobs over tr110t a: "T" means every type (characters 2-7
// equal yyyymm), any other letter the jobs whose number starts with the seven characters.
QString monthCondition(const QString &prefix7, TBinds *binds);
// The columns every job list starts with: JOBNO (display form), CLNM, BRNM, SJNM, DESCR, AENM.
QList<TJobListColumn> standardJobColumns();
// The jobs of a month: the standard columns, then `extra`; type letter ascending, then
// the rest of the number descending (newest month and serial first).
// `condition` (fixed SQL over tr110t a, its values in binds) narrows the month further.
QString monthJobsSql(const QString &prefix7, const QList<TJobListColumn> &extra, TBinds *binds, const QString &condition = {});
QSqlQuery monthJobs(const QString &prefix7, const QList<TJobListColumn> &extra, const QString &condition = {}, const TBinds &conditionBinds = {});
// The marks and amounts the estimate screens list after the standard columns: "견", "확",
// "청", "횟수", "완", then the budget, estimate, billing, outsourcing and internal amounts.
QList<TJobListColumn> estimateJobColumns();
// The grid columns of such a list.
QList<TGridColumn> jobGridColumns(const QList<TJobListColumn> &extra);

// The columns every line grid starts with: "S", "No", "JOB NO", "CODE", "ILNO", "항목명".
QList<TGridColumn> lineGridColumns();
// After a load: "No" := the number of the job's lines whose item code joined with line
// number is not above the row's own (counted in code over the loaded rows); rows of the
// fee band ("9000" and above) take the blue fee style.
void finishLineGrid(TGridView *grid);
// The fee band begins at "9000" (four-digit codes compared as text).
inline bool isFeeCode(const QString &hmcd) { return hmcd >= QLatin1String("9000"); }

// The next line number of an item within a job ("01", "02", ... numerically), read in the
// writing transaction; refused (TStaffRefusal) when it no longer fits the column.
QString nextLineNo(const QString &krno, const QString &table, const QString &hmcd, const QString &prefix);
// Refuses a number wider than the key column holds.
void checkNumberWidth(const QString &number, int width, const QString &what);

// The user's save (flag 1) or delete (flag 3) right on the form, by the rule of the
// toolbar buttons; a refusal is shown. formName without the leading "T".
bool rightAllows(const QString &formName, int flag);

// The lists and defaults of a job-number box as it is entered: the type box (with "T" for
// every type when allTypes) defaults to "G", the year box to this year, the month box to
// this month.
enum class TJobBox { Type, Year, Month };
void fillJobBox(QComboBox *box, TJobBox which, bool allTypes);

// A date box's text: empty when it shows only its mask, "yyyy-mm-dd" for a date read
// ("2026-3-5" gives "2026-03-05"), the text as typed when it is no date.
QString dateText(const QLineEdit *e);
// A date box of the production screens (TDateBox: typed as before, its calendar on Page
// Down) with its name and clearing area.
QLineEdit *dateBox(QWidget *parent, const QString &name, int tag);

// An amount box of the editors: right-aligned, grouped, no arrows, in the won range.
QDoubleSpinBox *numberBox(QWidget *parent, const char *name, int decimals, int tag, bool readOnly = false);
// The amount boxes of a save with the names their refusals give.
using TAmountBoxes = QList<std::pair<QDoubleSpinBox *, QString>>;
// Reads a save's amount boxes through the amount reader before anything is checked or
// written: a box without decimals holds whole won, one with decimals a rate, quantity or
// price. Read-only boxes (totals the screen computes) are left out. A refusal is shown with
// the box's name and the focus on it.
bool amountsRead(const TAmountBoxes &boxes);
// The items of a carriage-return separated list, empty ones left out.
QStringList crList(const QString &list);

} // namespace LineEditor

class TLineEditorBase : public TMsgForm
{
    Q_OBJECT
public:
    explicit TLineEditorBase(QWidget *parent = nullptr);
    ~TLineEditorBase() override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QGroupBox *Group4 = nullptr; // entry panel, caption = mode
    // The line panel of the editors (made by the build* functions of the screens that show it).
    QCheckBox *CB4 = nullptr, *CB5 = nullptr, *FE1 = nullptr; // fee "Yes" / "No", the line's "No Fee"
    QDoubleSpinBox *ac_youl = nullptr, *ac_srng = nullptr, *ac_dnga = nullptr, *ac_amnt = nullptr;
    QLineEdit *ac_hmcd = nullptr, *ac_hmno = nullptr, *ac_hmnm = nullptr, *ac_desc = nullptr;
    QDoubleSpinBox *ac_gjmu = nullptr, *ac_susu = nullptr, *ac_hap = nullptr, *ac_gjmt = nullptr; // totals
    QPushButton *CloseBtn = nullptr;
    TGridView *View2 = nullptr;  // jobs of the month
    TGridView *View1 = nullptr;  // lines of the job

    // The current job: the one whose lines are shown, else (for listing one) the boxes.
    // Editing a job box after the lines were shown closes them and ends "수정"; until the
    // typed job is entered (Enter in the month or serial) or set by the screen, there is no
    // current job, so a write finds none and says so.
    QString jobNo() const;
    // The lines of jobNo() are shown.
    bool jobLoaded() const;
    QString jobDisplay() const;
    void setJobBoxes(const QString &krno);

    QString mode() const;
    bool insertMode() const;
    void setMode(const QString &caption);

    bool jobListOpen() const { return m_jobsOpen; }
    bool linesOpen() const { return m_linesOpen; }
    void closeLines();
    void closeJobs();

    // Lists the jobs of type + year + month (prefix7 empty: from the boxes).
    void ListJobs(const QString &prefix7 = {});
    // The list again, a hiding filter cleared, the job located and focused.
    void relistAndLocate(const QString &krno);
    // In the list as it is: a hiding filter cleared, the job located and focused.
    void locateJob(const QString &krno);
    // Type, year and month of the boxes pass TTraffic::Get_JOB_check (which tells why not).
    bool jobMonthValid();
    // The boxes from a list row's "JOB NO" (X-YYYY-MM-NNN).
    void setJobBoxesFromList(int record);
    // The line grid from a query the screen runs; "No" and the fee style follow.
    void showLines(QSqlQuery &q);
    // The line located by "JOB NO;CODE;ILNO" after a hiding filter is cleared.
    void locateLine(const QString &krno, const QString &hmcd, const QString &hmno);

    // The screen's right to write (save) or delete, asked by its own writing controls.
    bool mayWrite() const;
    bool mayDelete() const;

protected:
    // The boxes in a row with the caption " Job No"; every box takes clear group 1.
    QWidget *buildJobBoxes();
    // The job list with the standard columns and the screen's own.
    TGridView *buildJobList(const QList<TJobListColumn> &extra);
    // The line grid with the standard columns and the screen's own; the footer sums
    // "금액" when the screen gives such a column.
    TGridView *buildLineGrid(const QList<TGridColumn> &extra);
    QGroupBox *buildEntryPanel();
    // The fee boxes "Yes" / "No" (one excludes the other; "No" empties the rate) and the rate.
    // clearRateOnYesOff: unticking "Yes" empties the rate too.
    void buildFeeFields(bool clearRateOnYesOff);
    // The item code (4 characters), its line number (shown only) and its name (shown only).
    void buildItemFields();
    // The line text (ansiBytes), quantity, unit price, amount and "No Fee".
    void buildAmountFields(int descBytes, int srngDecimals, int dngaDecimals);
    // The four totals under the lines: amountCaption, "수수료", "합계금액", "확인금액".
    QHBoxLayout *buildTotals(const QString &amountCaption, int amountDecimals, int otherDecimals);
    // "종료": the tab goes (TABCLEAR to the main window) and the form closes.
    QPushButton *buildCloseButton();
    // Restores both layouts now and stores them when the form goes; "Grid초기화" is the
    // last item of the grids' pop-up menu, after the screen's own actions.
    void useLayouts(const QString &stamp, const QList<QAction *> &popupActions);

    // The toolbar every line editor answers alike: all six buttons offered on "BTNREFRESH",
    // ADD, SAVE, CANCEL and DELETE to the screen's own steps. True when code was one of them.
    struct TToolbar {
        std::function<void()> add, save, cancel, remove;
    };
    bool receiveToolbar(const QString &code, const TToolbar &steps);

    virtual void onMonthEnter();
    virtual void onSerialEnter() {}
    // After every listing of the jobs, for columns a screen fills in code.
    virtual void onJobsListed() {}
    // A further condition of the month's jobs (a screen that lists only some jobs), with
    // its values bound; empty: every job of the month.
    virtual QString jobCondition(TBinds * /*binds*/) const { return {}; }

    bool eventFilter(QObject *obj, QEvent *ev) override;
    void fillBoxLists(QObject *box);

    QList<TJobListColumn> m_jobExtra;
    QString m_listedPrefix;
    QString m_stamp;
    bool m_layouts = false; // useLayouts ran: the layouts are stored when the form goes
    bool m_jobsOpen = false;
    bool m_linesOpen = false;

private:
    TLoadedKey *m_job = nullptr;
    bool m_leftJob = false; // a job box typed over the shown job; no job entered or listed since
};
