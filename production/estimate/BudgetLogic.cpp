/*
 * Keeps a job's budget lines in tr130t in step with the fee line and the total stored on the job
 * row in tr110t. A line is written first, then the fee is worked out from the lines as they now
 * stand, the old fee line is replaced, and the new sum goes to the job row and back to the caller.
 * SQL common to budgets and estimates is reached through LineTable, with LineTable::budget()
 * choosing the table. The caller owns the transaction, so a throw halfway leaves the statements
 * already run for the caller to roll back.
 */
#include "production/estimate/BudgetLogic.h"

#include "core/Db.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "master/StaffCommon.h"
#include "production/estimate/EstimateLogic.h"
#include "production/estimate/LineTable.h"
#include "production/LineEditorBase.h"

#include <QSqlQuery>
#include <limits>
#include <stdexcept>

namespace Budget {

namespace {

const char *const kNoFeeCode = "수수료를 입력 하는 중 항목코드에 수수료 관련 코드[9000]가 없습니다.";

using LineTable::scalarOf;

// The screen's amounts were 32-bit whole numbers; a result beyond them is refused
// rather than wrapped.
double fitInt32(double v)
{
    // Both limits themselves pass: 2147483647 is returned unchanged, 2147483648 throws.
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        throw TStaffRefusal(QStringLiteral("금액이 너무 큽니다. (") + QString::number(v, 'f', 0) + QStringLiteral(")"));
    return v;
}

QString feeCodeOrFail() { return LineTable::feeCodeOrFail(QString::fromUtf8(kNoFeeCode)); }

void deleteFeeLines(TWriteTx &tx, const QString &krno) { LineTable::deleteFeeLines(tx, LineTable::budget(), krno); }

// rate null: the fee line re-made after a delete carries no rate.
void insertFeeLine(TWriteTx &tx, const QString &krno, double amount, const QString &date, const QVariant &rate, const QString &desc)
{
    LineTable::insertFeeLine(tx, LineTable::budget(), krno, feeCodeOrFail(), amount, date, rate, desc);
}

void writeTotals(TWriteTx &tx, const QString &krno, double total, const QString &date)
{
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_ysmt = :p_ga_ysmt, ga_ysdt = :p_ga_ysdt WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_ysmt", total}, {":p_ga_ysdt", date}, {":p_ga_krno", krno}});
}

// The fee is passed in and not read back, while the budget part is summed inside tx and so
// includes the rows just written.
TBudgetTotals sums(TWriteTx &tx, const QString &krno, double fee)
{
    TBudgetTotals t;
    t.fee = fee;
    t.budget = SumBelowFee(krno, &tx);
    t.total = TMoney::roundCents(t.budget + t.fee);
    return t;
}

// The inner list is positional, and quantity, unit price and amount are all doubles, so a changed
// order would compile and store them in the wrong columns. gs_sabn is left to InsertLine because
// the UPDATE has no placeholder for it.
TBinds lineBinds(const TBudgetLine &line, const TBudgetFee &fee)
{
    TBinds b = LineTable::lineBinds(LineTable::budget(),
                                    {line.krno, line.hmcd, line.hmno, line.desc, line.date, line.srng, line.dnka, line.amnt, line.noFee},
                                    FeeMark(line.hmcd, fee));
    b.push_back({QStringLiteral(":p_gs_wjcd"), line.wjcd});
    return b;
}

} // namespace

double LineAmount(double dnka, double srng) { return fitInt32(TMoney::multiply(dnka, srng, TRound::Floor)); }

// With a base of 1234567 and a rate of 10, the raw fee of 123456.7 is cut to 123000.
double ComputeFee(double base, double rate) { return fitInt32(TMoney::percent(base, rate, TRound::Floor, 1000)); }

QPair<QString, double> FeeMark(const QString &hmcd, const TBudgetFee &fee) { return LineTable::feeMark(hmcd, fee.yes, fee.rate); }

QString FeeCode() { return TTraffic::Get_susu_hmcd(QString()); }

// A job that is not found comes back with exists false and empty texts, so it looks open and
// unconfirmed; callers that must tell the difference have to test exists. NULL and blank columns
// both become empty text, which is what confirmed(), billed() and the other flags look at.
TBudgetJob ReadJob(const QString &krno, TWriteTx *tx)
{
    const QString sql = QStringLiteral("SELECT COALESCE(ga_ysst, ''), COALESCE(ga_gjd3, ''), COALESCE(ga_jsdt, ''), COALESCE(ga_cgdt, ''), "
                                       "COALESCE(ga_ysmt, 0), COALESCE(ga_yscg, 0) FROM tr110t WHERE ga_krno = :p_ga_krno");
    const TBinds b = {{":p_ga_krno", krno}};
    QSqlQuery q = tx ? tx->exec(sql, b) : Db::exec(sql, b);
    TBudgetJob j;
    if (!Db::next(q))
        return j;
    j.exists = true;
    j.ysst = q.value(0).toString().trimmed();
    j.gjd3 = q.value(1).toString().trimmed();
    j.jsdt = q.value(2).toString().trimmed();
    j.cgdt = q.value(3).toString().trimmed();
    j.ysmt = q.value(4).toDouble();
    j.yscg = q.value(5).toDouble();
    return j;
}

double FeeBase(const QString &krno, TWriteTx *tx) { return LineTable::feeBase(LineTable::budget(), krno, tx); }

double SumBelowFee(const QString &krno, TWriteTx *tx) { return LineTable::sumBelowFee(LineTable::budget(), krno, tx); }

// Fee lines count too, so a job with nothing but its fee line left still returns more than 0.
int LineCount(const QString &krno, TWriteTx *tx)
{
    return scalarOf(tx, QStringLiteral("SELECT COUNT(*) FROM tr130t WHERE gs_krno = :p_gs_krno AND gs_revn = '0'"), {{":p_gs_krno", krno}})
        .toInt();
}

TStoredFee ReadStoredFee(const QString &krno)
{
    TStoredFee s;
    const QVariant rate = Db::scalar(QStringLiteral("SELECT MAX(gs_suyl) FROM tr130t WHERE gs_krno = :p_gs_krno AND gs_revn = '0' AND gs_suym = 'Y'"),
                                     {{":p_gs_krno", krno}});
    // MAX over no matching rows yields NULL, so this test is what tells a missing rate from a
    // stored rate of 0.
    if (rate.isValid() && !rate.isNull()) {
        s.hasRate = true;
        s.rate = rate.toDouble();
    }
    // The CASE branches have no ELSE, so lines outside a band give NULL and SUM skips them;
    // COALESCE covers a job without lines. With 300000 under code 2000 and 15000 under the fee
    // code, budget is 300000 and fee is 15000.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN gs_hmcd >= '1010' AND gs_hmcd <= '8999' THEN gs_amnt END), 0), "
                                          "COALESCE(SUM(CASE WHEN gs_hmcd = :p_gs_hmcd THEN gs_amnt END), 0) FROM tr130t "
                                          "WHERE gs_krno = :p_gs_krno AND gs_revn = '0'"),
                           {{":p_gs_hmcd", FeeCode()}, {":p_gs_krno", krno}});
    if (Db::next(q)) {
        s.budget = q.value(0).toDouble();
        s.fee = q.value(1).toDouble();
    }
    return s;
}

// The column also holds the running total stored by each line write, so the amount can be nonzero
// before confirmation.
double ConfirmedAmount(const QString &krno) { return ReadJob(krno).ysmt; }

QString ClosedText(const TBudgetJob &j)
{
    if (j.confirmed())
        return QStringLiteral("해당 Job No 는 예산이 확정처리 되었습니다. 입력,수정,삭제 할 수 없습니다.");
    if (j.estimateConfirmed())
        return QStringLiteral("해당 Job No 는 견적처리 되었습니다. 입력,수정,삭제 할 수 없습니다.");
    return {};
}

// The line writes below do not check this themselves, so the caller runs it first in the same tx.
// A missing job yields no text and passes.
void RefuseClosed(TWriteTx &tx, const QString &krno)
{
    const QString why = ClosedText(ReadJob(krno, &tx));
    if (!why.isEmpty())
        throw TStaffRefusal(why);
}

QString InsertLine(TWriteTx &tx, TBudgetLine line, const TBudgetFee &fee, TBudgetTotals *totals)
{
    if (fee.yes)
        feeCodeOrFail(); // before any row is written
    if (line.hmno.isEmpty())
        line.hmno = LineEditor::nextLineNo(line.krno, QStringLiteral("TR130T"), line.hmcd, QStringLiteral("GS_"));
    TBinds b = lineBinds(line, fee);
    b.push_back({QStringLiteral(":p_gs_sabn"), line.sabn});
    tx.exec(QStringLiteral("INSERT INTO tr130t (gs_krno, gs_revn, gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_date, gs_wjkb, "
                           "gs_suym, gs_suyl, gs_wjcd, gs_sabn) VALUES (:p_gs_krno, '0', :p_gs_hmcd, :p_gs_hmno, :p_gs_desc, :p_gs_srng, "
                           ":p_gs_dnka, :p_gs_amnt, :p_gs_date, :p_gs_wjkb, :p_gs_suym, :p_gs_suyl, :p_gs_wjcd, :p_gs_sabn)"),
            b);
    double f = 0;
    // Follows the INSERT so that an outsourcing line just added is part of the base. With 500000
    // stored and 730000 added at 5 percent, the base is 1230000, the raw fee 61500 and the stored
    // fee 61000.
    if (fee.earnsFee()) {
        f = ComputeFee(FeeBase(line.krno, &tx), fee.rate);
        deleteFeeLines(tx, line.krno);
        insertFeeLine(tx, line.krno, f, line.date, fee.rate, Estimate::FeeText(fee.rate));
    }
    const TBudgetTotals t = sums(tx, line.krno, f);
    writeTotals(tx, line.krno, t.total, line.date);
    if (totals)
        *totals = t;
    return line.hmno;
}

void UpdateLine(TWriteTx &tx, const TBudgetLine &line, const TBudgetFee &fee, double shownFee, TBudgetTotals *totals)
{
    if (fee.yes)
        feeCodeOrFail();
    const int n = tx.execCount(QStringLiteral("UPDATE tr130t SET gs_desc = :p_gs_desc, gs_srng = :p_gs_srng, gs_dnka = :p_gs_dnka, "
                                              "gs_amnt = :p_gs_amnt, gs_date = :p_gs_date, gs_wjkb = :p_gs_wjkb, gs_suym = :p_gs_suym, "
                                              "gs_suyl = :p_gs_suyl, gs_wjcd = :p_gs_wjcd WHERE gs_krno = :p_gs_krno AND gs_revn = '0' "
                                              "AND gs_hmcd = :p_gs_hmcd AND gs_hmno = :p_gs_hmno"),
                               lineBinds(line, fee));
    if (n == 0)
        throw TStaffRefusal(staffNoRowUpdated());
    // Stands when no fee is earned: the fee line is then not rebuilt, and the total counts the fee
    // the screen showed.
    double f = shownFee;
    if (fee.earnsFee()) {
        QString desc;
        // A typed fee line keeps its own amount: at 5 percent of 1000000, an entered 45000 stays
        // 45000 and does not become 50000. Its row is deleted and inserted again below, so the
        // typed text is carried over as well.
        if (!LineEditor::isFeeCode(line.hmcd)) {
            f = ComputeFee(FeeBase(line.krno, &tx), fee.rate);
            desc = Estimate::FeeText(fee.rate);
        } else { // the fee line itself, as typed
            f = line.amnt;
            desc = line.desc;
        }
        deleteFeeLines(tx, line.krno);
        insertFeeLine(tx, line.krno, f, line.date, fee.rate, desc);
    }
    const TBudgetTotals t = sums(tx, line.krno, f);
    writeTotals(tx, line.krno, t.total, line.date);
    if (totals)
        *totals = t;
}

void DeleteLines(TWriteTx &tx, const QString &krno, const QList<QPair<QString, QString>> &lines, const TBudgetFee &fee,
                 const QString &date, double shownFee, TBudgetTotals *totals)
{
    // All lines go before the fee is worked out, so the base is read once from what remains. A
    // pair that matches no row is passed over without an error.
    for (const auto &[hmcd, hmno] : lines)
        tx.exec(QStringLiteral("DELETE FROM tr130t WHERE gs_krno = :p_gs_krno AND gs_revn = '0' AND gs_hmcd = :p_gs_hmcd AND gs_hmno = :p_gs_hmno"),
                {{":p_gs_krno", krno}, {":p_gs_hmcd", hmcd}, {":p_gs_hmno", hmno}});
    TBudgetTotals t;
    if (LineCount(krno, &tx) > 0) {
        double f = shownFee;
        if (fee.earnsFee()) {
            f = ComputeFee(FeeBase(krno, &tx), fee.rate);
            deleteFeeLines(tx, krno);
            // The null double leaves the line without a rate although its text still names the
            // percentage.
            insertFeeLine(tx, krno, f, date, QVariant(QMetaType::fromType<double>()), Estimate::FeeText(fee.rate));
        }
        t = sums(tx, krno, f);
        // The sum is zero when only fee lines remain or when amounts cancel out, such as 100000
        // and -100000. The fee line and the stored total and date are then cleared, but other
        // remaining lines stay.
        if (t.budget != 0) {
            writeTotals(tx, krno, t.total, date);
        } else {
            deleteFeeLines(tx, krno);
            writeTotals(tx, krno, 0, QString());
            t = {};
        }
    } else {
        writeTotals(tx, krno, 0, QString());
    }
    if (totals)
        *totals = t;
}

// Existence is tested first because a missing job would otherwise pass for an unconfirmed one. The
// total is stored as given, on cancelling too, without summing the lines again. When confirming,
// date must not be empty: ga_ysst carries the state, and an empty text there reads as unconfirmed.
void ConfirmOrCancel(TWriteTx &tx, const QString &krno, bool confirm, const QString &date, double total)
{
    const TBudgetJob j = ReadJob(krno, &tx);
    if (!j.exists)
        throw TStaffRefusal(QStringLiteral("[") + TTraffic::Get_Job_Hyphen_add(krno) +
                            QStringLiteral("] 처리하고자 하는 Job No가\n\n데이터베이스에 없습니다.!!"));
    if (confirm == j.confirmed())
        throw TStaffRefusal(Estimate::stateChangedText());
    if (confirm && LineCount(krno, &tx) == 0)
        throw TStaffRefusal(QStringLiteral("확정처리할 예산 데이터가 없습니다 .!!"));
    if (!confirm && j.billed())
        throw TStaffRefusal(QStringLiteral("청구처리가 되어 있습니다. 확정취소를 할 수 없습니다."));
    const QString d = confirm ? date : QString();
    tx.exec(QStringLiteral("UPDATE tr130t SET gs_ckcd = :p_gs_ckcd, gs_date = :p_gs_date WHERE gs_krno = :p_gs_krno AND gs_revn = '0'"),
            {{":p_gs_ckcd", confirm ? QStringLiteral("*") : QStringLiteral("")}, {":p_gs_date", d}, {":p_gs_krno", krno}});
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_ysst = :p_ga_ysst, ga_ysmt = :p_ga_ysmt WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_ysst", d}, {":p_ga_ysmt", total}, {":p_ga_krno", krno}});
}

void SaveExpectedBilling(TWriteTx &tx, const QString &krno, double yscg)
{
    const TBudgetJob j = ReadJob(krno, &tx);
    // Billing only chooses the wording here; the refusal depends on the confirmation. A job that
    // does not exist passes this test and is caught by the row count below.
    if (j.confirmed())
        throw TStaffRefusal(j.billed() ? QStringLiteral("청구처리가 되어 있습니다. 예상청구금액을 처리 할 수 없습니다.")
                                       : QStringLiteral("실행예산의 확정처리가 되어 있습니다. 예상청구금액을 처리 할 수 없습니다."));
    if (tx.execCount(QStringLiteral("UPDATE tr110t SET ga_yscg = :p_ga_yscg WHERE ga_krno = :p_ga_krno"), {{":p_ga_yscg", yscg}, {":p_ga_krno", krno}}) != 1)
        throw TStaffRefusal(staffNoRowUpdated());
}

int EstimateLineCount(const QString &krno)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM tr120t WHERE gb_krno = :p_gb_krno"), {{":p_gb_krno", krno}}).toInt();
}

void SendToEstimate(TWriteTx &tx, const QString &krno, const QString &date, bool append, const QString &sabn)
{
    const TBudgetJob j = ReadJob(krno, &tx);
    if (!j.confirmed())
        throw TStaffRefusal(QStringLiteral("실행예산을 확정하지 않은 상태에서 견적서로 보낼 수 없습니다."));
    if (j.estimateConfirmed())
        throw TStaffRefusal(QStringLiteral("해당 Job No 는 견적이 확정처리 되었습니다. 견적서로 보낼 수 없습니다."));
    if (j.settled())
        throw TStaffRefusal(QStringLiteral("이 JOB NO는 [정산완료]된 건 이므로 변경 할 수 없습니다.!!"));
    QSqlQuery q = tx.exec(QStringLiteral("SELECT gs_hmcd, gs_hmno, gs_desc, gs_srng, gs_dnka, gs_amnt, gs_suym, gs_suyl, gs_wjcd FROM tr130t "
                                         "WHERE gs_krno = :p_gs_krno AND gs_revn = '0' ORDER BY gs_hmcd, gs_hmno"),
                          {{":p_gs_krno", krno}});
    // The slots follow the column order of the SELECT and the INSERT picks them by index, so a
    // change to the column list must also reach the array size, the loop bound and those indexes.
    struct Row {
        QVariant v[9];
    };
    QList<Row> rows;
    while (Db::next(q)) {
        Row r;
        for (int i = 0; i < 9; ++i)
            r.v[i] = q.value(i);
        rows << r;
    }
    if (rows.isEmpty())
        throw TStaffRefusal(QStringLiteral("보내고자 하는 데이터가 없습니다."));
    for (const Row &r : rows) {
        const QString hmcd = r.v[0].toString();
        // Without append the budget's own number is reused, and estimate lines already present are
        // not removed here. With append the next number is asked for again on each pass, since
        // several rows can share an item code.
        const QString hmno = append ? LineEditor::nextLineNo(krno, QStringLiteral("TR120T"), hmcd, QStringLiteral("GB_")) : r.v[1].toString();
        tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_date, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_suym, "
                               "gb_suyl, gb_sabn, gb_wjcd) VALUES (:p_gb_krno, '0', :p_gb_hmcd, :p_gb_hmno, :p_gb_date, :p_gb_desc, :p_gb_srng, "
                               ":p_gb_dnka, :p_gb_amnt, :p_gb_suym, :p_gb_suyl, :p_gb_sabn, :p_gb_wjcd)"),
                {{":p_gb_krno", krno},
                 {":p_gb_hmcd", hmcd},
                 {":p_gb_hmno", hmno},
                 {":p_gb_date", date},
                 {":p_gb_desc", r.v[2]},
                 {":p_gb_srng", r.v[3]},
                 {":p_gb_dnka", r.v[4]},
                 {":p_gb_amnt", r.v[5]},
                 {":p_gb_suym", r.v[6]},
                 {":p_gb_suyl", r.v[7]},
                 {":p_gb_sabn", sabn},
                 {":p_gb_wjcd", r.v[8]}});
    }
    // Takes in the whole estimate and not just the rows sent: 300000 already there plus 500000
    // sent gives 800000. Fee lines are copied and summed like the others.
    const double sum = tx.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(gb_amnt, 0)), 0) FROM tr120t WHERE gb_krno = :p_gb_krno "
                                                "AND gb_revn = '0'"),
                                 {{":p_gb_krno", krno}})
                           .toDouble();
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjm1 = :p_ga_gjm1, ga_gjm3 = :p_ga_gjm3, ga_gjd1 = :p_ga_gjd1 WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_gjm1", TMoney::roundCents(sum)}, {":p_ga_gjm3", TMoney::roundCents(sum)}, {":p_ga_gjd1", date}, {":p_ga_krno", krno}});
}

QString ReadMemo(const QString &krno)
{
    return Db::scalar(QStringLiteral("SELECT gs_kita FROM tr131t WHERE gs_krno = :p_gs_krno AND gs_revn = '0'"), {{":p_gs_krno", krno}}).toString();
}

void SaveMemo(TWriteTx &tx, const QString &krno, const QString &text)
{
    // size() counts UTF-16 units, so a character outside the basic plane uses up two of the limit.
    if (text.size() > kMemoMax)
        throw TStaffRefusal(QStringLiteral("기타입력은 ") + QString::number(kMemoMax) + QStringLiteral("자까지 입력 할 수 있습니다."));
    int n = tx.execCount(QStringLiteral("UPDATE tr131t SET gs_kita = :p_gs_kita WHERE gs_krno = :p_gs_krno AND gs_revn = '0'"),
                         {{":p_gs_kita", text}, {":p_gs_krno", krno}});
    if (n == 0)
        n = tx.execCount(QStringLiteral("INSERT INTO tr131t (gs_krno, gs_revn, gs_kita) VALUES (:p_gs_krno, '0', :p_gs_kita)"),
                         {{":p_gs_krno", krno}, {":p_gs_kita", text}});
    // Catches an UPDATE that hit several rows as well as an INSERT that wrote none; the UPDATE has
    // run by then, so the caller must roll back.
    if (n != 1)
        throw TStaffRefusal(QStringLiteral("메모내용을 저장하지 못했습니다."));
}

} // namespace Budget
