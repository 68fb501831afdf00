#pragma once
// The execution budget of a job without its screen: the lines of TR130T, the fee line
// computed from the outsourcing lines, the budget totals of TR110T, the memo of TR131T,
// confirmation, the expected billing amount and the sending of a confirmed budget to the
// estimate lines of TR120T.
//
// Every write function runs inside the caller's transaction. A refusal the user reads as
// a plain message is thrown as TStaffRefusal; a failure shown after "처리실패." (a missing
// fee item code, a database error) as any other exception.
//
// Item-code bands (four-digit texts): below "2000" item lines, "2000" to "8999"
// outsourcing lines (the fee base unless marked No Fee), the fee item code ("9000" and
// above, TTraffic::Get_susu_hmcd) the fee line.

#include <QList>
#include <QPair>
#include <QString>

class TWriteTx;

// The fee row of the entry panel.
struct TBudgetFee {
    bool yes = false; // 수수료유무 "Yes"
    double rate = 0;  // percent, two decimals
    bool earnsFee() const { return yes && rate != 0; }
};

// One line as the entry panel holds it.
struct TBudgetLine {
    QString krno, hmcd, hmno, desc, date, sabn, wjcd;
    double srng = 0, dnka = 0, amnt = 0;
    bool noFee = false;
};

struct TBudgetTotals {
    double budget = 0; // 예산금액: the lines below the fee band
    double fee = 0;    // 수수료
    double total = 0;  // 합계금액
};

// The job columns the budget decides on.
struct TBudgetJob {
    bool exists = false;
    QString ysst, gjd3, jsdt, cgdt;
    double ysmt = 0, yscg = 0;
    bool confirmed() const { return !ysst.isEmpty(); }
    bool estimateConfirmed() const { return !gjd3.isEmpty(); }
    bool billed() const { return !cgdt.isEmpty(); }
    bool settled() const { return !jsdt.isEmpty(); }
};

namespace Budget {

// Floor(unit price x quantity) on the exact decimal product; refused beyond 32 bits.
double LineAmount(double dnka, double srng);
// Floor(rate % of the base) to whole thousands of won; refused beyond 32 bits.
double ComputeFee(double base, double rate);
// Fee option of a saved line: "Y" with the rate while "Yes" is ticked, except items
// beginning "10", which never carry it.
QPair<QString, double> FeeMark(const QString &hmcd, const TBudgetFee &fee);
// The fee item code; empty when the item master has none.
QString FeeCode();

TBudgetJob ReadJob(const QString &krno, TWriteTx *tx = nullptr);

// Sums over revision "0" (tx null: a read outside a write).
double FeeBase(const QString &krno, TWriteTx *tx = nullptr);
double SumBelowFee(const QString &krno, TWriteTx *tx = nullptr);
int LineCount(const QString &krno, TWriteTx *tx = nullptr);

// What the screen shows when a job is picked: the highest rate of the "Y" lines (none:
// hasRate false), 예산금액 over "1010".."8999" and 수수료 of the fee item code.
struct TStoredFee {
    bool hasRate = false;
    double rate = 0;
    double budget = 0, fee = 0;
};
TStoredFee ReadStoredFee(const QString &krno);
// 확인금액: ga_ysmt.
double ConfirmedAmount(const QString &krno);

// The refusal of a closed budget or estimate (skipped with "마감/견적 무시"); empty when open.
QString ClosedText(const TBudgetJob &j);
// The same, read in tx.
void RefuseClosed(TWriteTx &tx, const QString &krno);

// ---- writes of a save or delete; totals receive what the screen shows ----
// Inserts the line (numbered here unless hmno is given), then the fee line and totals.
QString InsertLine(TWriteTx &tx, TBudgetLine line, const TBudgetFee &fee, TBudgetTotals *totals);
// Updates the line; shownFee is the fee the screen showed (kept while "No" is ticked).
void UpdateLine(TWriteTx &tx, const TBudgetLine &line, const TBudgetFee &fee, double shownFee, TBudgetTotals *totals);
// Deletes lines (item code, line number), then the fee line and totals once.
void DeleteLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> &lines, const TBudgetFee &fee,
                 const QString &date, double shownFee, TBudgetTotals *totals);

// ---- job-level actions ----
// Confirms (every line marked "*" with the date) or cancels. The job row read in tx
// decides: a job no longer in the state the user answered for, a confirmation without
// lines and the cancel of a billed job are refused.
void ConfirmOrCancel(TWriteTx &tx, const QString &krno, bool confirm, const QString &date, double total);
// 청구저장: refused once the stored budget is confirmed.
void SaveExpectedBilling(TWriteTx &tx, const QString &krno, double yscg);
// 견적Move: every budget line becomes an estimate line (own numbers, or appended after
// the estimate's own when append), then the job's estimate amounts and date. The stored
// job must be budget-confirmed, its estimate unconfirmed and the job unsettled.
void SendToEstimate(TWriteTx &tx, const QString &krno, const QString &date, bool append, const QString &sabn);
int EstimateLineCount(const QString &krno);

// ---- memo ----
constexpr int kMemoMax = 4000;
QString ReadMemo(const QString &krno);
// Upserts revision "0"; refused beyond kMemoMax characters or when no row was written.
void SaveMemo(TWriteTx &tx, const QString &krno, const QString &text);

} // namespace Budget
