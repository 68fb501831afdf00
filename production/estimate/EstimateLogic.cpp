/*
 * Maintains a job's estimate lines in tr120t, the fee line derived from them, and the estimate
 * amounts and dates on the job row in tr110t. Inserting, updating or deleting lines changes the
 * rows first, then rebuilds or removes the fee line, and last stores the new sum on the job.
 * Confirming and the service switch read the job row inside the caller's transaction and refuse
 * when its state does not fit the request. A separate pass finds jobs whose stored amount differs
 * from the sum of their lines and overwrites it with that sum.
 */
#include "production/estimate/EstimateLogic.h"

#include "core/Db.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "master/StaffCommon.h"
#include "production/estimate/JobBilling.h"
#include "production/estimate/LineTable.h"
#include "production/LineEditorBase.h"
#include "production/settlement/SettlementLink.h"

#include <QLocale>
#include <QSqlQuery>
#include <stdexcept>

namespace Estimate {

namespace {

const char *const kClosedConfirmed = "해당 Job No 는 견적이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다.";
const char *const kClosedBilled = "해당 Job No 는 청구처리 되었습니다. 입력,수정,삭제 할 수 없습니다.";

using LineTable::feeCodeOrFail;
using LineTable::scalarOf;

void deleteFeeLines(TWriteTx &tx, const QString &krno) { LineTable::deleteFeeLines(tx, LineTable::estimate(), krno); }

void insertFeeLine(TWriteTx &tx, const QString &krno, double amount, const QString &date, double rate, const QString &desc)
{
    // Found while earning a fee; a job without a fee item code cannot have a fee line.
    const QString code = feeCodeOrFail(QStringLiteral("수수료를 입력하는 중 항목코드에 수수료 관련 코드[9000 이상]가 없습니다."));
    LineTable::insertFeeLine(tx, LineTable::estimate(), krno, code, amount, date, rate, desc);
}

// Both amounts get the same value, since ConfirmedAmount prefers ga_gjm3 and would otherwise
// return the old figure. The confirmation date ga_gjd3 is not touched.
void writeTotals(TWriteTx &tx, const QString &krno, double total, const QString &date)
{
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjm1 = :p_ga_gjm1, ga_gjd1 = :p_ga_gjd1, ga_gjm3 = :p_ga_gjm3 WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_gjm1", total}, {":p_ga_gjd1", date}, {":p_ga_gjm3", total}, {":p_ga_krno", krno}});
}

// Steps shared by insert and delete: the fee line from the settings, then the sums.
TEstimateTotals rewriteFee(TWriteTx &tx, const QString &krno, const TFeeSettings &fee, const QString &date)
{
    TEstimateTotals t;
    // The line change must already be written, because the base is summed from the table. When no
    // fee is earned the stored fee line is removed, so that an old fee does not outlive the
    // settings it came from.
    if (fee.earnsFee()) {
        t.fee = ComputeFee(FeeBase(krno, &tx), fee);
        deleteFeeLines(tx, krno);
        insertFeeLine(tx, krno, t.fee, date, fee.rate, FeeText(fee.rate));
    } else {
        deleteFeeLines(tx, krno);
    }
    // The fee band is left out of this sum, so the fee enters the total once: 1000000 in lines and
    // a fee of 100000 give 1100000.
    t.estimate = SumBelowFee(krno, &tx);
    t.total = TMoney::roundCents(t.estimate + t.fee);
    return t;
}

// The values of a line that an insert and an update both write.
TBinds lineBinds(const TEstimateLine &line, const TFeeSettings &fee)
{
    TBinds b = LineTable::lineBinds(LineTable::estimate(),
                                    {line.krno, line.hmcd, line.hmno, line.desc, line.date, line.srng, line.dnka, line.amnt, line.noFee},
                                    FeeMark(line.hmcd, fee));
    b.push_back({QStringLiteral(":p_gb_upcd"), line.service ? QStringLiteral("S") : QStringLiteral("")});
    return b;
}

} // namespace

// Ties go to the even neighbour: 1001 times 0.5 is 500.5 and gives 500, while 1003 times 0.5 is
// 501.5 and gives 502. Budget::LineAmount floors instead and takes its arguments in the opposite
// order, so the same input can differ by one between budget and estimate.
double LineAmount(double srng, double dnka) { return TMoney::multiply(srng, dnka, TRound::HalfEven); }

// The shortest form drops needless zeros, so 5.0 gives 수수료(5%) and 3.25 gives 수수료(3.25%); the C
// locale keeps the decimal point whatever the regional settings. Budget fee lines use this text
// too.
QString FeeText(double rate)
{
    if (rate > 0)
        return QStringLiteral("수수료(") + QLocale::c().toString(rate, 'g', QLocale::FloatingPointShortest) + QStringLiteral("%)");
    return QStringLiteral("수수료");
}

// noCut is negated because the last argument of EstimateFee has the opposite sense. A change to
// the rounding rule there changes the fees of this screen as well.
double ComputeFee(double base, const TFeeSettings &fee)
{
    if (!fee.earnsFee())
        return 0;
    return ExcelUpload::EstimateFee(fee.rate, base, !fee.noCut);
}

QPair<QString, double> FeeMark(const QString &hmcd, const TFeeSettings &fee) { return LineTable::feeMark(hmcd, fee.yes, fee.rate); }

// When no row is found the default job is returned. ConfirmOrCancel tests exists; RefuseClosed and
// SetService do not.
TEstimateJob ReadJob(const QString &krno, TWriteTx *tx)
{
    const QString sql = QStringLiteral("SELECT COALESCE(ga_gjd3, ''), COALESCE(ga_cgdt, ''), COALESCE(ga_serv, ''), COALESCE(ga_gagj, ''), "
                                       "COALESCE(ga_blhn, ''), COALESCE(ga_clcd, ''), COALESCE(ga_gjm1, 0), COALESCE(ga_gjm3, 0) "
                                       "FROM tr110t WHERE ga_krno = :p_ga_krno");
    const TBinds b = {{":p_ga_krno", krno}};
    QSqlQuery q = tx ? tx->exec(sql, b) : Db::exec(sql, b);
    TEstimateJob j;
    if (!Db::next(q))
        return j;
    j.exists = true;
    j.gjd3 = q.value(0).toString().trimmed();
    j.cgdt = q.value(1).toString().trimmed();
    j.serv = q.value(2).toString().trimmed();
    j.gagj = q.value(3).toString().trimmed();
    j.blhn = q.value(4).toString().trimmed();
    j.clcd = q.value(5).toString().trimmed();
    j.gjm1 = q.value(6).toDouble();
    j.gjm3 = q.value(7).toDouble();
    return j;
}

// Read outside a transaction, so the answer can be out of date by the time a write starts;
// RefuseClosed and ConfirmOrCancel read the job again through tx.
bool IsConfirmed(const QString &krno) { return ReadJob(krno).confirmed(); }
bool IsBilled(const QString &krno) { return ReadJob(krno).billed(); }

double FeeBase(const QString &krno, TWriteTx *tx) { return LineTable::feeBase(LineTable::estimate(), krno, tx); }

double SumBelowFee(const QString &krno, TWriteTx *tx) { return LineTable::sumBelowFee(LineTable::estimate(), krno, tx); }

TStoredFee ReadStoredFee(const QString &krno)
{
    TStoredFee s;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT gb_suyl FROM tr120t WHERE gb_krno = :p_gb_krno AND gb_revn = '0' AND gb_hmcd >= '9000' "
                                          "ORDER BY gb_hmcd"),
                           {{":p_gb_krno", krno}});
    if (Db::next(q)) {
        s.hasFeeLine = true;
        s.rateNull = q.value(0).isNull();
        s.rate = q.value(0).toDouble();
    }
    // The fee sum spans the codes from 9000 up, which can be more lines than the one the rate came
    // from. Codes below 1010 fall into neither sum.
    QSqlQuery sums = Db::exec(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN gb_hmcd >= '1010' AND gb_hmcd <= '8999' THEN gb_amnt END), 0), "
                                             "COALESCE(SUM(CASE WHEN gb_hmcd >= '9000' THEN gb_amnt END), 0) FROM tr120t "
                                             "WHERE gb_krno = :p_gb_krno AND gb_revn = '0'"),
                              {{":p_gb_krno", krno}});
    if (Db::next(sums)) {
        s.estimate = sums.value(0).toDouble();
        s.fee = sums.value(1).toDouble();
    }
    return s;
}

// A ga_gjm3 of 0 counts as not set: 0 with a ga_gjm1 of 500000 gives 500000, whereas 480000 with
// 500000 gives 480000.
double ConfirmedAmount(const QString &krno)
{
    const TEstimateJob j = ReadJob(krno);
    return j.gjm3 != 0 ? j.gjm3 : j.gjm1;
}

// The line writes do not call this, so the caller runs it first in the same tx. A job both
// confirmed and billed gets the confirmation text.
void RefuseClosed(TWriteTx &tx, const QString &krno)
{
    const TEstimateJob j = ReadJob(krno, &tx);
    if (j.confirmed())
        throw TStaffRefusal(QString::fromUtf8(kClosedConfirmed));
    if (j.billed())
        throw TStaffRefusal(QString::fromUtf8(kClosedBilled));
}

// The line is taken by value so that a missing number can be filled in and returned. The fee line
// is rebuilt from the settings at the end, so a fee entered by hand goes through SaveDirectFee
// instead.
QString InsertLine(TWriteTx &tx, TEstimateLine line, const TFeeSettings &fee, bool autoSettle, TEstimateTotals *totals)
{
    if (line.hmno.isEmpty())
        line.hmno = LineEditor::nextLineNo(line.krno, QStringLiteral("TR120T"), line.hmcd, QStringLiteral("GB_"));
    if (fee.yes)
        feeCodeOrFail(QStringLiteral("수수료를 입력하는 중 항목코드에 수수료 관련 코드[9000 이상]가 없습니다."));
    TBinds b = lineBinds(line, fee);
    b.push_back({QStringLiteral(":p_gb_sabn"), line.sabn});
    tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_date, gb_wjkb, "
                           "gb_upcd, gb_sabn, gb_suym, gb_suyl) VALUES (:p_gb_krno, '0', :p_gb_hmcd, :p_gb_hmno, :p_gb_desc, :p_gb_srng, "
                           ":p_gb_dnka, :p_gb_amnt, :p_gb_date, :p_gb_wjkb, :p_gb_upcd, :p_gb_sabn, :p_gb_suym, :p_gb_suyl)"),
            b);
    // The settlement line gets its number from SettlementLink, so it can differ from the
    // estimate's hmno. Both are written in one tx and are rolled back together.
    if (autoSettle) {
        TSettlementLine s;
        s.krno = line.krno;
        s.hmcd = line.hmcd;
        s.hmno = SettlementLink::NextNo(line.krno, line.hmcd);
        s.clcd = QStringLiteral("");
        s.desc = line.desc;
        s.srng = line.srng;
        s.dnka = line.dnka;
        s.amnt = line.amnt;
        s.sabn = line.sabn;
        SettlementLink::InsertLine(tx, s);
    }
    const TEstimateTotals t = rewriteFee(tx, line.krno, fee, line.date);
    writeTotals(tx, line.krno, t.total, line.date);
    if (totals)
        *totals = t;
    return line.hmno;
}

void UpdateLine(TWriteTx &tx, const TEstimateLine &line, const TFeeSettings &fee, TEstimateTotals *totals)
{
    if (fee.yes)
        feeCodeOrFail(QStringLiteral("수수료를 입력 하는 중 항목코드에 수수료 관련 코드[9000]가 없습니다."));
    const int n = tx.execCount(QStringLiteral("UPDATE tr120t SET gb_desc = :p_gb_desc, gb_srng = :p_gb_srng, gb_dnka = :p_gb_dnka, "
                                              "gb_amnt = :p_gb_amnt, gb_date = :p_gb_date, gb_wjkb = :p_gb_wjkb, gb_upcd = :p_gb_upcd, "
                                              "gb_suym = :p_gb_suym, gb_suyl = :p_gb_suyl WHERE gb_krno = :p_gb_krno AND gb_revn = '0' "
                                              "AND gb_hmcd = :p_gb_hmcd AND gb_hmno = :p_gb_hmno"),
                               lineBinds(line, fee));
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
    TEstimateTotals t;
    // Differs from rewriteFee in one case: an edited fee line keeps its typed amount. If the lines
    // sum to 1000000 and the user types a fee of 90000, then 90000 is stored whatever the rate
    // would give, and the total is 1090000.
    if (fee.earnsFee()) {
        const bool feeLineEdited = LineEditor::isFeeCode(line.hmcd);
        t.fee = feeLineEdited ? line.amnt : ComputeFee(FeeBase(line.krno, &tx), fee);
        const QString desc = line.hmcd == QLatin1String("9000") ? line.desc : FeeText(fee.rate);
        deleteFeeLines(tx, line.krno);
        insertFeeLine(tx, line.krno, t.fee, line.date, fee.rate, desc);
    } else {
        deleteFeeLines(tx, line.krno);
    }
    t.estimate = SumBelowFee(line.krno, &tx);
    t.total = TMoney::roundCents(t.estimate + t.fee);
    writeTotals(tx, line.krno, t.total, line.date);
    if (totals)
        *totals = t;
}

// Stores a fee given as an amount, without a rate: gb_suyl is not in the INSERT. Both checks come
// before the delete, so bad input leaves the old fee line in place. The number in line.hmno is
// used as given, and the totals on the job row are not written here.
void SaveDirectFee(TWriteTx &tx, const TEstimateLine &line)
{
    if (!LineEditor::isFeeCode(line.hmcd))
        throw std::runtime_error("수수료를 입력하는 중 항목코드에 수수료 관련 코드[9000 이상]가 없습니다.");
    if (line.amnt == 0)
        throw std::runtime_error("수수료를 입력하는 중 금액이 없습니다.");
    deleteFeeLines(tx, line.krno);
    tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_amnt, gb_date, gb_sabn) "
                           "VALUES (:p_gb_krno, '0', :p_gb_hmcd, :p_gb_hmno, :p_gb_desc, :p_gb_amnt, :p_gb_date, :p_gb_sabn)"),
            {{":p_gb_krno", line.krno},
             {":p_gb_hmcd", line.hmcd},
             {":p_gb_hmno", line.hmno},
             {":p_gb_desc", line.desc},
             {":p_gb_amnt", line.amnt},
             {":p_gb_date", line.date},
             {":p_gb_sabn", line.sabn}});
}

void DeleteLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> &lines, const TFeeSettings &fee,
                 const QString &date, TEstimateTotals *totals)
{
    for (const auto &[hmcd, hmno] : lines)
        tx.exec(QStringLiteral("DELETE FROM tr120t WHERE gb_krno = :p_gb_krno AND gb_revn = '0' AND gb_hmcd = :p_gb_hmcd AND gb_hmno = :p_gb_hmno"),
                {{":p_gb_krno", krno}, {":p_gb_hmcd", hmcd}, {":p_gb_hmno", hmno}});
    TEstimateTotals t;
    // Counted after the deletes and with fee lines included, so a job holding only its fee line
    // takes the second branch and ends in its zero-estimate case.
    const int left = tx.scalar(QStringLiteral("SELECT COUNT(*) FROM tr120t WHERE gb_krno = :p_gb_krno AND gb_revn = '0'"), {{":p_gb_krno", krno}})
                         .toInt();
    // With no line left the confirmation date goes too, whereas the zero-estimate case further
    // down leaves ga_gjd3 as it is.
    auto clearTotals = [&] {
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjd1 = '', ga_gjm1 = 0, ga_gjd3 = '', ga_gjm3 = 0 WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_krno", krno}});
    };
    if (left == 0) {
        clearTotals();
    } else {
        t = rewriteFee(tx, krno, fee, date);
        if (t.estimate != 0) {
            writeTotals(tx, krno, t.total, date);
        } else {
            // Only fee lines, or amounts that cancel out, are left: no estimate remains.
            deleteFeeLines(tx, krno);
            tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjd1 = '', ga_gjm1 = 0, ga_gjm3 = 0 WHERE ga_krno = :p_ga_krno"), {{":p_ga_krno", krno}});
            // Drops the fee computed above, so the caller does not show a fee whose line was just
            // deleted.
            t = {};
        }
    }
    if (totals)
        *totals = t;
}

// Budget::ConfirmOrCancel throws this text too, so a change of wording shows on both screens.
QString stateChangedText() { return QStringLiteral("다른 사용자가 해당 Job No 를 변경 했습니다. 다시 조회 한 후 처리 해 주세요."); }

// Billing is tested before the state comparison, so cancelling a billed job gets the billing
// message. The total goes to ga_gjm3 in both directions and ga_gjm1 stays, so ConfirmedAmount
// returns this total unless it is 0. Unlike a budget, an estimate needs no lines to be confirmed,
// and cancelling writes the given date to the lines instead of clearing it.
void ConfirmOrCancel(TWriteTx &tx, const QString &krno, bool confirm, const QString &date, double total, const QString &sabn)
{
    const TEstimateJob j = ReadJob(krno, &tx);
    if (!j.exists)
        throw TStaffRefusal(QStringLiteral("[") + TTraffic::Get_Job_Hyphen_add(krno) +
                            QStringLiteral("] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!"));
    if (!confirm && j.billed())
        throw TStaffRefusal(QStringLiteral("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다."));
    if (confirm == j.confirmed())
        throw TStaffRefusal(stateChangedText());
    const QString mark = confirm ? QStringLiteral("*") : QStringLiteral("");
    tx.exec(QStringLiteral("UPDATE tr120t SET gb_ckcd = :p_gb_ckcd, gb_date = :p_gb_date WHERE gb_krno = :p_gb_krno AND gb_revn = '0'"),
            {{":p_gb_ckcd", mark}, {":p_gb_date", date}, {":p_gb_krno", krno}});
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjd3 = :p_ga_gjd3, ga_gjm3 = :p_ga_gjm3, ga_gjsa = :p_ga_gjsa WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_gjd3", confirm ? date : QStringLiteral("")},
             {":p_ga_gjm3", total},
             {":p_ga_gjsa", confirm ? sabn : QStringLiteral("")},
             {":p_ga_krno", krno}});
}

// The state of the job is not checked and the row count is not looked at, so an unknown job number
// is not reported here.
void SetProvisional(TWriteTx &tx, const QString &krno, bool set)
{
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_gagj = :p_ga_gagj WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_gagj", set ? QStringLiteral("*") : QStringLiteral("")}, {":p_ga_krno", krno}});
}

void SetService(TWriteTx &tx, const QString &krno, bool set, const QString &date)
{
    const TEstimateJob j = ReadJob(krno, &tx);
    if (!j.blhn.isEmpty())
        throw TStaffRefusal(QStringLiteral("해당 Job No 데이터는 [청구처리]된 건 입니다. 서비스관련 처리를 할 수 없습니다 "));
    // Equal sides mean the flag already is as requested, so both a repeated setting and a repeated
    // clearing are refused before the billing line is touched.
    if (set == (j.serv == QLatin1String("S")))
        throw TStaffRefusal(stateChangedText());
    if (set)
        JobBilling::InsertServiceLine(tx, krno, date, j.clcd);
    else
        JobBilling::DeleteServiceLine(tx, krno);
    // Both dates follow the flag, so clearing the service state also drops the date in ga_gjd3.
    // ga_cgmt becomes 0 in both directions.
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjd3 = :p_ga_gjd3, ga_cgdt = :p_ga_cgdt, ga_serv = :p_ga_serv, ga_cgmt = 0 "
                           "WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_gjd3", set ? date : QStringLiteral("")},
             {":p_ga_cgdt", set ? date : QStringLiteral("")},
             {":p_ga_serv", set ? QStringLiteral("S") : QStringLiteral("")},
             {":p_ga_krno", krno}});
    // There is no revision in the WHERE, unlike the other updates of tr120t here, so the lines of
    // every revision take the flag and the mark.
    tx.exec(QStringLiteral("UPDATE tr120t SET gb_upcd = :p_gb_upcd, gb_ckcd = :p_gb_ckcd WHERE gb_krno = :p_gb_krno"),
            {{":p_gb_upcd", set ? QStringLiteral("S") : QStringLiteral("")}, {":p_gb_ckcd", set ? QStringLiteral("*") : QStringLiteral("")}, {":p_gb_krno", krno}});
}

// Lines of 300000 plus a fee line of 30000 against a ga_gjm3 of 300000 return the job with 330000,
// the amount ApplyCorrection then stores.
QString correctionSql()
{
    // Every revision and item code counts; jobs without lines or without a stored amount
    // fall out of the inner join and the comparison.
    return QStringLiteral("SELECT a.ga_krno, s.gbmt FROM tr110t a JOIN (SELECT gb_krno, SUM(gb_amnt) AS gbmt FROM tr120t GROUP BY gb_krno) s "
                          "ON s.gb_krno = a.ga_krno WHERE s.gbmt - a.ga_gjm3 <> 0");
}

// Reads the result to its end, so the updates of ApplyCorrection work from a finished list and not
// from an open query.
static QList<TCorrection> correctionsOf(QSqlQuery q)
{
    QList<TCorrection> out;
    while (Db::next(q))
        out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

QList<TCorrection> CorrectionCandidates(TWriteTx &tx) { return correctionsOf(tx.exec(correctionSql())); }

QList<TCorrection> CorrectionCandidates() { return correctionsOf(Db::exec(correctionSql())); }

// Stores gbmt as handed over without summing again, so a list read outside this tx can carry
// outdated amounts. Only ga_gjm3 changes; ga_gjm1 keeps its value.
void ApplyCorrection(TWriteTx &tx, const QList<TCorrection> &jobs)
{
    QSqlQuery q(Db::conn());
    // One statement is prepared for all jobs and only its values change on each pass; a failed
    // prepare throws before any row is changed.
    if (!q.prepare(QStringLiteral("UPDATE tr110t SET ga_gjm3 = :p_ga_gjm3 WHERE ga_krno = :p_ga_krno")))
        throw TDbError(Db::errorText(q));
    // The prepared statement runs in the caller's transaction on the one connection.
    for (const TCorrection &c : jobs) {
        q.bindValue(QStringLiteral(":p_ga_gjm3"), c.gbmt);
        q.bindValue(QStringLiteral(":p_ga_krno"), c.krno);
        tx.execExpect(q);
    }
}

} // namespace Estimate
