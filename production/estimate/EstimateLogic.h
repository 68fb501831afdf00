#pragma once
// The estimate of a job without its screen: the lines of TR120T, the fee line computed
// from the outsourcing lines, the estimate totals of TR110T, confirmation, the
// provisional mark, service billing and the bulk correction of the confirmed amounts.
//
// Every write function runs inside the caller's transaction. A refusal that the user must
// read as a plain message is thrown as TStaffRefusal; a failure that is shown after
// "처리실패." (a missing fee item code, a database error) as any other exception.
//
// Item-code bands (four-digit texts): below "2000" list-price items, "2000" to "8999"
// outsourcing items (the fee base unless marked No Fee), "9000" and above the fee line.

#include <QList>
#include <QPair>
#include <QString>

class TWriteTx;

// The fee row of the entry panel.
struct TFeeSettings {
    bool yes = false;   // 수수료유무 "Yes"
    double rate = 0;    // percent, two decimals
    bool noCut = false; // 수수료절사 안함
    bool earnsFee() const { return yes && rate != 0; }
};

// One line as the entry panel holds it.
struct TEstimateLine {
    QString krno, hmcd, hmno, desc, date, sabn;
    double srng = 0, dnka = 0, amnt = 0;
    bool noFee = false, service = false;
};

struct TEstimateTotals {
    double estimate = 0; // 견적금액: the lines below the fee band
    double fee = 0;      // 수수료
    double total = 0;    // 합계금액
};

// The job columns the editor decides on.
struct TEstimateJob {
    bool exists = false;
    QString gjd3, cgdt, serv, gagj, blhn, clcd;
    double gjm1 = 0, gjm3 = 0;
    bool confirmed() const { return !gjd3.isEmpty(); }
    bool billed() const { return !cgdt.isEmpty(); }
};

struct TCorrection {
    QString krno;
    double gbmt = 0;
};

namespace Estimate {

// Round(quantity x unit price), halves to even, on the exact decimal product.
double LineAmount(double srng, double dnka);
// "수수료(17.65%)" / "수수료".
QString FeeText(double rate);
// The fee from its base: rate % cut down to thousands of won, or to the cent with
// "수수료절사 안함"; 0 unless the job earns a fee. The upload computes the same.
double ComputeFee(double base, const TFeeSettings &fee);
// Line of a new estimate: an item beginning "10" never carries the fee mark.
QPair<QString, double> FeeMark(const QString &hmcd, const TFeeSettings &fee);

TEstimateJob ReadJob(const QString &krno, TWriteTx *tx = nullptr);
bool IsConfirmed(const QString &krno);
bool IsBilled(const QString &krno);

// Sums over revision "0" (tx may be null for a read outside a write).
double FeeBase(const QString &krno, TWriteTx *tx = nullptr);
double SumBelowFee(const QString &krno, TWriteTx *tx = nullptr);
// What the screen shows when a job's state is loaded: 견적금액 over "1010".."8999",
// 수수료 over the fee band, and the rate of the fee line (null rate: none).
struct TStoredFee {
    bool hasFeeLine = false;
    bool rateNull = true;
    double rate = 0;
    double estimate = 0, fee = 0;
};
TStoredFee ReadStoredFee(const QString &krno);
// 확인금액: ga_gjm3, or ga_gjm1 when ga_gjm3 is 0.
double ConfirmedAmount(const QString &krno);

// ---- writes of a save or delete ----
// Inserts the line (numbered here unless hmno is given), then the automatic settlement
// line when asked and the fee line with the totals. Returns the line number.
QString InsertLine(TWriteTx &tx, TEstimateLine line, const TFeeSettings &fee, bool autoSettle, TEstimateTotals *totals);
void UpdateLine(TWriteTx &tx, const TEstimateLine &line, const TFeeSettings &fee, TEstimateTotals *totals);
// "수수료직접 입력,수정": the panel's line becomes the job's one fee line; totals are left.
void SaveDirectFee(TWriteTx &tx, const TEstimateLine &line);
// Deletes lines (item code, line number) of the job, then the fee line and totals.
void DeleteLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> &lines, const TFeeSettings &fee,
                 const QString &date, TEstimateTotals *totals);
// The refusals of a closed estimate, read in tx.
void RefuseClosed(TWriteTx &tx, const QString &krno);

// ---- confirmation, provisional mark, service ----
// Confirms (date, amount and user) or cancels. The job row read in tx decides: a job
// that is no longer in the state the user answered for is refused, and so is cancelling a
// billed job.
void ConfirmOrCancel(TWriteTx &tx, const QString &krno, bool confirm, const QString &date, double total, const QString &sabn);
QString stateChangedText();
void SetProvisional(TWriteTx &tx, const QString &krno, bool set);
// Sets or lifts service; refused once invoiced, and when the stored mark read in tx no
// longer is what the user answered for.
void SetService(TWriteTx &tx, const QString &krno, bool set, const QString &date);

// ---- 확인금액정정 ----
// One aggregate query: every job whose lines' sum differs from ga_gjm3.
QString correctionSql();
QList<TCorrection> CorrectionCandidates(TWriteTx &tx);
// The same, read outside a write: how many to name in the question asked before it.
QList<TCorrection> CorrectionCandidates();
void ApplyCorrection(TWriteTx &tx, const QList<TCorrection> &jobs);

} // namespace Estimate
