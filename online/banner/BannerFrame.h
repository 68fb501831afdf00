#pragma once
// What every banner screen shares: the project number and how it is shown, the numbering
// of projects, lines, purchase rows, charges, settlements and advance payments, the
// month lock and the project's open/closed test with their refusals, the derived amounts
// (VAT and commission), the project list with its choosing, and the entry group whose
// caption carries the mode.
//
// Numbers are the highest existing serial + 1 within the parent key, read through the
// save's own TWriteTx, so a row the save has just written counts; a number that would
// outgrow its digits stops the save with a clear error instead of writing a wrong key.

#include <QGroupBox>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

class TGridView;
class TWriteTx;
struct TGridColumn;

namespace Banner {

inline const QString kModeInsert = QStringLiteral("입력");
inline const QString kModeUpdate = QStringLiteral("수정");
inline const QString kLockKind = QStringLiteral("41");

QString msgLocked();     // the month of lock kind "41" is closed
QString msgClosed();     // the project is closed
QString msgNoProject();  // the project is not in the database
QString msgNotListed();  // "EXCEL" before anything is listed

// ---- the project number: "yyyymm" + three-digit serial, shown "P-yyyy-mm-nnn" ----
struct TPrnoParts {
    QString year, month, serial;
    QString prno() const { return year + month + serial; }
    QString yymm() const { return year + month; }
};
QString shownPrno(const QString &prno);
// Characters 3-6, 8-9 and 11-13 of a shown number.
TPrnoParts partsOfShown(const QString &shown);
TPrnoParts partsOfPrno(const QString &prno);

// ---- numbering (inside the writing transaction) ----
QString nextProjectNo(TWriteTx &tx, const QString &yymm);                   // whole number
QString nextLineNo(TWriteTx &tx, const QString &prno);                      // me530t.in_ilno
QString nextPurchaseRowNo(TWriteTx &tx, const QString &prno, const QString &ilno); // me530t.in_dtno
QString nextChargeNo(TWriteTx &tx, const QString &prno);                    // me540t.in_ilno
QString nextSettlementNo(TWriteTx &tx, const QString &prno, const QString &ilno); // me540t.in_dtno
QString nextAdvanceNo(TWriteTx &tx, const QString &prno);                   // me550t.in_ilno
// highest + 1 written with `digits` digits; throws TDbError when it does not fit.
QString serialAfter(const QVariant &highest, int digits);

// The banner kind's name (me501t kind '1') of a code column, as a scalar subquery.
QString kindNameSql(const QString &column);

// Empty text is written as empty text, never null: readers tell the two apart.
QVariant textValue(const QString &s);

// ---- typed months and dates ----
// The applied year and month boxes read as a month (TypedPeriod: "3" is March) and written
// back in their stored form ("2026", "03"); false when they hold no month. A screen calls it
// before its lock check and before any read or write, so no key is made of texts.
bool readMonth(QString *year, QString *month);
// A date box's text read as a calendar date and put in its stored form "yyyy-mm-dd"; an
// empty box stays empty. False when it holds a text that is no date.
bool readDate(QString *date);
// A list's year filter or month filter alone, in its stored form ("3" is "03"); a text that
// is no year or month is kept, so it matches no row instead of widening the list.
QString storedYear(const QString &year);
QString storedMonth(const QString &month);

// ---- checks ----
bool monthOpen(const QString &yymm);
// Existence and open state read through the write, so a check and the write agree.
bool projectExists(TWriteTx &tx, const QString &prno);
bool projectOpen(TWriteTx &tx, const QString &prno);

// ---- derived amounts: whole won, Floor ----
double vat(double amount);
double commission(double amount, double ratePercent);

// ---- the outcome of a screen's save, delete or closing ----
enum class TOutcome { Done, Refused, Declined, Failed };
struct TResult {
    TOutcome outcome = TOutcome::Done;
    QString message; // Refused: the refusal to show
    QString focus;   // Refused: object name of the field that gets the focus
    bool done() const { return outcome == TOutcome::Done; }
    static TResult refused(const QString &message, const QString &focus = {})
    {
        return {TOutcome::Refused, message, focus};
    }
    static TResult declined() { return {TOutcome::Declined, {}, {}}; }
    static TResult failed() { return {TOutcome::Failed, {}, {}}; }
};
using TAsk = std::function<bool(const QString &question)>;

// The payment method of a row: none ("9") when amount is 0, else cash "1" or card "2".
TResult paymentMethodCheck(double amount, QString *sett);

// What a settlement delete checks before it writes, in the order the user meets it: rows
// ticked, the entry area's month (boxes that hold none give an empty key), that month open,
// the project there and not closed, then each ticked row's own state (rowState refuses a
// row that may not go); last the question. Done when the delete may run.
TResult settlementDeleteGuard(const QString &prno, const QString &yymm, const QStringList &dtnos,
                              const std::function<TResult(const QString &dtno)> &rowState, const TAsk &ask);

// ---- the project list ----
struct TProjectFilter {
    QString year, month, clcd, brcd, bncd, tmcd;
    QString prno; // one project by its number
};
enum class TProjectListKind {
    Sums,          // billing, settlement and net sums from BANNER_AD2
    BillingCount,  // "CNT": the number of billing lines
    AllCount,      // "CNT": every me530t row of the project
    PurchaseCount, // "CNT": the purchase rows
    ChargeCount,   // "CNT": the provisional payments (me540t rows "00")
    AdvanceCount,  // "CNT": the advance payments (me550t rows)
};
// Fields: PRO_NO (shown number), PRNO, CLCD, CLNM, BRCD, BRNM, IN_DESC, AESB, AENM, AETM,
// AEBN, TMNM, INDT, INSB, MAGM, and CGMT, JSMT, NASU (Sums) or CNT; number descending.
QString projectListSql(const TProjectFilter &filter, TProjectListKind kind);
QSqlQuery projectList(const TProjectFilter &filter, TProjectListKind kind);
QList<TGridColumn> projectColumns(TProjectListKind kind, bool tick);

// Actions outside the toolbar that mark money rows paid or settled need the user's save
// right on the screen (formName without the leading "T"), as the toolbar's save button does.
bool maySave(const QString &formName);

// The project grid of a screen: listing, choosing by click or typed number.
class TProjectGrid
{
public:
    TProjectGrid(TGridView *view, TProjectListKind kind) : m_view(view), m_kind(kind) {}
    void load(const TProjectFilter &filter);
    void close();
    bool isOpen() const { return m_open; }
    // Puts the cursor on the shown number (clearing a filter that hides it); false when absent.
    bool select(const QString &shown);
    TPrnoParts partsAt(int record) const;
    TGridView *view() const { return m_view; }

private:
    TGridView *m_view;
    TProjectListKind m_kind;
    bool m_open = false;
};

} // namespace Banner

// The entry group of a banner screen: its caption is the mode.
class TBannerEntryGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TBannerEntryGroup(QWidget *parent = nullptr);
    void setMode(const QString &mode) { setTitle(mode); }
    QString mode() const { return title(); }
    bool inserting() const { return title() == Banner::kModeInsert; }
};
