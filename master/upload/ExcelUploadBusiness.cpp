/*
 * Turns two kinds of uploaded sheet into database rows: one job's estimate lines, with their fee
 * line and job totals, in tr120t and tr110t, and keyword deposits or payments in me630t. For each
 * kind a check reads the sheet and reports without writing, and a write then runs inside the
 * runRows transaction. The writes ask the decisive questions again, because the data can change
 * between check and write, and they refuse a row by throwing TUploadRefusal, which rolls the run
 * back. The same column order runs through headings, checks and writes, so a moved column must be
 * moved in all three. The example rows feed both the template writers and the predicates that
 * later recognise those rows.
 */
#include "master/upload/ExcelUploadBusiness.h"

#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/FormUtil.h"
#include "core/PublicFuncDate.h"
#include "core/PublicFuncLookup.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Rights.h"
#include "core/excel/Workbook.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace ExcelUpload {

namespace {

// The job number as stored: without blanks and dashes.
QString bareJob(const QString &cell)
{
    QString s = TPublicFUNC_Form::Set_Trim(QStringLiteral("2"), cell);
    s.remove(u' ');
    // Passing through text keeps a blank job cell an empty text when it is bound in a query.
    return text(s);
}

// Gives the shortest digits that read back as the same double, with a point whatever the user's
// locale: 16.75 becomes "16.75" in the fee line's description.
QString rateText(double rate) { return QLocale::c().toString(rate, 'g', QLocale::FloatingPointShortest); }

// Turns number's failure flag into a refusal that ends the whole run. An empty cell is no failure:
// it comes back as 0.
double numberOrRefuse(const QString &cell, const QString &caption)
{
    bool ok = false;
    const double v = number(cell, &ok);
    if (!ok)
        throw TUploadRefusal(caption + QStringLiteral("[") + cell + QStringLiteral("]이 숫자가 아닙니다."));
    return v;
}

// The first cell of an estimate row longer than its column holds, named by its heading;
// empty when every one fits. Checked before any look-up or write, so that the
// engine never sees a value its column cannot take.
QString estimateLengthFinding(const TUploadSheet &sheet, int i)
{
    // Columns are 1-based, as TUploadSheet::cell counts them, and lengths are characters, not
    // bytes. The number columns are absent because number bounds them by value.
    struct Limit {
        int col;
        const char *caption;
        int chars;
    };
    static const Limit limits[] = {{2, "항목코드", 5}, {3, "내용", 200}, {7, "견적일", 10}, {8, "견적담당", 10}};
    // The job is measured in its bare form, so a 13-character G-2017-01-001 fits the limit of 10
    // once its three dashes are gone. The message still quotes the cell as typed.
    const QString job = bareJob(sheet.cell(i, 1));
    if (len(job) > 10)
        return QStringLiteral("JOB No 값(") + sheet.cell(i, 1) + QStringLiteral(")이 너무 깁니다. 10자리까지 입니다.");
    for (const Limit &l : limits)
        if (len(sheet.cell(i, l.col)) > l.chars)
            return QString::fromUtf8(l.caption) + QStringLiteral(" 값이 너무 깁니다. %1자까지 입니다.").arg(l.chars);
    return {};
}

// The estimate is loaded only into a job that has none yet.
QString jobHasLines(const QString &job) { return QStringLiteral("해당 JOB No+[") + job + QStringLiteral("]에 데이터가 있습니다."); }

} // namespace

// At 16.75 percent a base of 1,234,567 gives 206,789.9725; with cut this goes down to 206,000,
// without it no rounding is asked for.
double EstimateFee(double rate, double base, bool cut)
{
    // Exact decimal percentage first, then down to whole thousands of won.
    return cut ? TMoney::percent(base, rate, TRound::Floor, 1000) : TMoney::percent(base, rate, TRound::None);
}

namespace {
// The sheet's one fee rate: the first rate other than 0 in sheet order, 0 when none.
double sheetRate(const TUploadSheet &sheet)
{
    // A rate that is no number is passed over here, since the write refuses that row when it
    // reaches it. With rates 0, 16.75 and 10 in sheet order the result is 16.75, and all lines use
    // it.
    for (int i = 0; i < sheet.count(); ++i) {
        bool ok = false;
        const double r = number(sheet.cell(i, 10), &ok);
        if (ok && r != 0)
            return r;
    }
    return 0;
}
} // namespace

// Gathers findings over the whole sheet, so one row can add several lines to the memo. An empty
// sheet passes. Quantity, price and amount are not tested here; a bad one is refused by the write.
TUploadCheck CheckEstimateLines(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    // Later rows are compared with this job, in bare form on both sides, so the same job typed
    // with and without dashes counts as one.
    const QString firstJob = sheet.count() ? bareJob(sheet.cell(0, 1)) : QString();
    int rateRow = 0;
    QString rateCell;
    for (int i = 0; i < sheet.count(); ++i) {
        const int r = sheet.sheetRow(i);
        const QString n = QString::number(r);
        auto c = [&](int col) { return sheet.cell(i, col); };
        auto line = [&](const QString &t) { res.addLine(r, n + t); };

        const QString tooLong = estimateLengthFinding(sheet, i);
        if (!tooLong.isEmpty()) {
            line(QStringLiteral("번째 ") + tooLong);
            // An overlong row gets this single finding; skipping the rest keeps its values out of
            // the look-ups below.
            continue;
        }
        // The cell is measured as typed, so both the dashed 13-character form and the bare
        // 10-character form get through to the look-up.
        if (len(c(1)) < 10)
            line(QStringLiteral("번째 JOB No 값(") + c(1) + QStringLiteral(")이 불명확 합니다. 13자리여야 합니다."));
        const QString job = bareJob(c(1));
        if (!TTraffic::Get_Job_Exist_check(job))
            line(QStringLiteral("번째 JOB No+[") + job + QStringLiteral("]가 데이터베이스에 없습니다."));
        // Asking on the first row is enough, because a later row with another job is a finding of
        // its own. The write repeats the question under a lock.
        if (i == 0 && Db::exists(QStringLiteral("SELECT 1 FROM tr120t WHERE gb_krno = :p_gb_krno"), {{":p_gb_krno", job}}))
            line(QStringLiteral("번째 ") + jobHasLines(job));
        // The fee line and the totals belong to one job: a sheet carries one job's estimate.
        if (i > 0 && job != firstJob)
            line(QStringLiteral("번째 JOB No+[") + job + QStringLiteral("]가 첫 행의 JOB No+[") + firstJob +
                 QStringLiteral("]와 다릅니다. 한 시트에는 한 JOB의 견적만 올릴 수 있습니다."));

        const QString hmcd = c(2);
        if (hmcd.isEmpty())
            line(QStringLiteral("번째 항목코드가 불명확 합니다."));
        else if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), hmcd))
            line(QStringLiteral("번째 항목코드[") + hmcd + QStringLiteral("]가 데이터베이스에 없습니다."));

        const QString date = c(7);
        // The length is tested first, so Get_date is asked only about ten-character texts such as
        // 2017-01-01.
        if (len(date) != 10)
            line(QStringLiteral("번째 견적일자[") + date + QStringLiteral("]가 불명확 합니다."));
        else if (!TPublicFUNC_Date::Get_date(date))
            line(QStringLiteral("번째 견적일자[") + date + QStringLiteral("]가 맞지 않습니다."));

        const QString sabn = c(8);
        if (len(sabn) != 6)
            line(QStringLiteral("번째 사원번호[") + sabn + QStringLiteral("]가 불명확 합니다."));
        else if (!TPublicFUNC_Lookup::Get_sabn_stat(sabn))
            line(QStringLiteral("번째 사원번호[") + sabn + QStringLiteral("]가 테이터베이스에 없습니다."));

        bool ok = false;
        // An empty rate cell reads as 0 and is accepted as "no rate".
        const double rate = number(c(10), &ok);
        if (!ok)
            line(QStringLiteral("번째 수수료율[") + c(10) + QStringLiteral("]이 숫자가 아닙니다."));
        else if (rate != 0 && !rateRow) {
            // Keeps the first non-zero rate, the same one sheetRate picks for the write. The row
            // number also serves as the flag: data rows start at 2, so 0 means no rate was found
            // and the fee code is not asked for.
            rateRow = r;
            rateCell = c(10);
        }
    }
    // A fee needs its item code (the lowest production item code of 9000 or above).
    if (rateRow && TTraffic::Get_susu_hmcd(QString()).isEmpty())
        res.addLine(rateRow, QString::number(rateRow) + QStringLiteral("번째 수수료율[") + rateCell +
                                 QStringLiteral("]이 있으나 수수료 항목코드(9000 이상)가 데이터베이스에 없습니다."));
    return res;
}

// The lambdas below share job, rate, insLine and lastNo by reference. runRows calls row for each
// sheet row and then after once, in one transaction, so the fee and totals are stored together
// with the lines or not at all.
TUploadResult UploadEstimateLines(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    const QString job = sheet.count() ? bareJob(sheet.cell(0, 1)) : QString();
    // Every line carries the rate the fee line is computed with, also the rows above the
    // one that gives it: a fee mark "Y" with rate 0 is what the editor refuses to save.
    const double rate = sheetRate(sheet);
    // Stays empty until the first insert, because a TUploadStatement must be made after the
    // transaction has started. It can outlive a restarted run, since it prepares itself anew.
    std::unique_ptr<TUploadStatement> insLine;
    // Each item code's highest line number is read once per run, through the run's
    // transaction, and counted on: one query per item code, not per line.
    QHash<QString, int> lastNo;
    auto row = [&](TWriteTx &tx, int i) {
        auto c = [&](int col) { return sheet.cell(i, col); };
        if (i == 0) {
            // Numbers counted in a rolled-back run belong to lines that no longer exist; keeping
            // them would leave gaps in the new run's numbering.
            lastNo.clear(); // a run begins (again)
            // The check before the upload is asked again here, the job's row locked first:
            // another user's upload to the same job waits for this one (or this one for it)
            // and then runs again, finds the lines and is refused.
            Db::next(tx.exec(QStringLiteral("SELECT ga_krno FROM tr110t WHERE ga_krno = :p_ga_krno WITH LOCK"), {{":p_ga_krno", job}}));
            // A valid value means that a row came back. This has to follow the lock above and
            // precede the first insert, or the run would find its own lines.
            if (tx.scalar(QStringLiteral("SELECT 1 FROM tr120t WHERE gb_krno = :p_gb_krno ROWS 1"), {{":p_gb_krno", job}}).isValid())
                throw TUploadRefusal(jobHasLines(job));
        }
        // The write does not rely on the check having run. The test stands before the line number
        // is looked up, so an overlong item code never reaches that query.
        if (const QString tooLong = estimateLengthFinding(sheet, i); !tooLong.isEmpty())
            throw TUploadRefusal(tooLong);
        if (bareJob(c(1)) != job)
            throw TUploadRefusal(QStringLiteral("한 시트에는 한 JOB의 견적만 올릴 수 있습니다. [") + bareJob(c(1)) +
                                 QStringLiteral("]"));
        const QString hmcd = c(2);
        // The first line of an item code takes the number Set_hmno_Create returns, and later ones
        // count on from it. If 1 is returned, three lines of code 1010 become 01, 02 and 03, while
        // another code has its own sequence.
        auto last = lastNo.find(hmcd);
        if (last == lastNo.end())
            last = lastNo.insert(hmcd, TTraffic::Set_hmno_Create(job, QStringLiteral("TR120T"), hmcd, QStringLiteral("GB_")).toInt());
        else
            ++*last;
        // Padded to two digits, so 7 is stored as "07"; a number of 100 or more keeps its own
        // length.
        const QString hmno = QString::number(*last).rightJustified(2, QLatin1Char('0'));
        const double srng = numberOrRefuse(c(4), QStringLiteral("수량"));
        const double dnka = numberOrRefuse(c(5), QStringLiteral("단가"));
        const double amnt = numberOrRefuse(c(6), QStringLiteral("금액"));
        // Called only for its refusal. The value is dropped because each line stores the sheet's
        // one rate, not its own cell.
        numberOrRefuse(c(10), QStringLiteral("수수료율"));
        QString suym = QStringLiteral("Y");
        double suyl = rate;
        // A line bears no fee when the sheet has no rate, its quantity is 0 or its item code
        // begins with 10. The template's code 1010 is therefore stored with "N" and 0 even at a
        // sheet rate of 16.75. The fee base in after is chosen by item code and gb_wjkb, not by
        // this mark.
        if (rate == 0 || srng == 0 || hmcd.startsWith(QLatin1String("10"))) {
            suym = QStringLiteral("N");
            suyl = 0;
        }
        if (!insLine)
            insLine = std::make_unique<TUploadStatement>(QStringLiteral(
                "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_date, "
                "gb_wjkb, gb_upcd, gb_sabn, gb_suym, gb_suyl) VALUES (:p_gb_krno, :p_gb_revn, :p_gb_hmcd, :p_gb_hmno, "
                ":p_gb_desc, :p_gb_srng, :p_gb_dnka, :p_gb_amnt, :p_gb_date, :p_gb_wjkb, :p_gb_upcd, :p_gb_sabn, "
                ":p_gb_suym, :p_gb_suyl)"));
        try {
            // The values must stand in the order of the parameters in the statement. Whatever
            // column 9 holds is reduced to "1", and an empty cell to NULL; lines with "1" are left
            // out of the fee base later.
            insLine->exec({job, QStringLiteral("0"), hmcd, hmno, c(3), srng, dnka, amnt, c(7),
                           c(9).isEmpty() ? nullText() : QVariant(QStringLiteral("1")), nullText(), c(8), suym, suyl});
        } catch (const TDbError &e) {
            // A line of this job written by anyone else since the question above (the
            // estimate editor takes no job lock) is the job having data, not an engine text.
            if (e.uniqueViolation())
                throw TUploadRefusal(jobHasLines(job));
            // Other database errors go on unchanged to runRows, which rolls back and reports them
            // with the row.
            throw;
        }
    };
    auto after = [&](TWriteTx &tx) {
        if (!sheet.count())
            return;
        // The last row's estimate date stands for the whole estimate: it goes into the fee line
        // and into the job's ga_gjd1.
        const QString date = sheet.cell(sheet.count() - 1, 7);
        const QString feeCode = TTraffic::Get_susu_hmcd(QString());
        double fee = 0;
        if (rate != 0) {
            if (feeCode.isEmpty())
                throw TUploadRefusal(QStringLiteral("수수료 항목코드(9000 이상)가 데이터베이스에 없습니다."));
            // Runs inside the transaction, so it sees the lines just inserted. With 2,000,000
            // under code 1010 and 1,000,000 under code 2000, the base is 1,000,000, because 1010
            // lies below the range. COALESCE gives 0 when no line qualifies.
            const double base = tx.scalar(QStringLiteral("SELECT COALESCE(SUM(gb_amnt), 0) FROM tr120t WHERE gb_krno = :p_gb_krno "
                                                         "AND gb_revn = '0' AND gb_hmcd >= '2000' AND gb_hmcd <= '8999' "
                                                         "AND (gb_wjkb IS NULL OR gb_wjkb = '')"),
                                          {{":p_gb_krno", job}})
                                    .toDouble();
            fee = EstimateFee(rate, base);
            // The fee is an ordinary tr120t line under the fee item code, with quantity and price
            // 0 and only the amount filled. It must come after the base is read.
            tx.exec(QStringLiteral("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, "
                                   "gb_amnt, gb_date, gb_suyl) VALUES (:p_gb_krno, '0', :p_gb_hmcd, '01', :p_gb_desc, 0, 0, "
                                   ":p_gb_amnt, :p_gb_date, :p_gb_suyl)"),
                    {{":p_gb_krno", job},
                     {":p_gb_hmcd", feeCode},
                     {":p_gb_desc", QStringLiteral("수수료(") + rateText(rate) + QStringLiteral("%)")},
                     {":p_gb_amnt", fee},
                     {":p_gb_date", date},
                     {":p_gb_suyl", rate}});
        }
        // The total is every line below the fee items, plus the fee. Without any fee item
        // code every line of the estimate is below it.
        const QString sumSql = QStringLiteral("SELECT COALESCE(SUM(gb_amnt), 0) FROM tr120t WHERE gb_krno = :p_gb_krno "
                                              "AND gb_revn = '0'");
        // The comparison leaves out the fee line just inserted, so adding fee below counts it
        // once. With lines of 3,000,000 and a fee of 167,000 the total is 3,167,000. If there is
        // no fee code, fee is surely 0, since a rate without a code was refused above.
        const double lines = feeCode.isEmpty()
                                 ? tx.scalar(sumSql, {{":p_gb_krno", job}}).toDouble()
                                 : tx.scalar(sumSql + QStringLiteral(" AND gb_hmcd < :p_gb_hmcd"),
                                             {{":p_gb_krno", job}, {":p_gb_hmcd", feeCode}})
                                       .toDouble();
        const double total = lines + fee;
        // Runs for a sheet without a rate too, so the job's totals follow its lines in either
        // case. Both amount columns receive the same total.
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_gjm1 = :p_ga_gjm1, ga_gjd1 = :p_ga_gjd1, ga_gjm3 = :p_ga_gjm3 "
                               "WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_gjm1", total}, {":p_ga_gjd1", date}, {":p_ga_gjm3", total}, {":p_ga_krno", job}});
    };
    return runRows(sheet, QStringLiteral("실패.\r\r"), progress, row, after);
}

namespace {
// The position in this list is the column number the check and write read, counted from 1. Item
// code and employee number are text columns so that a spreadsheet does not strip leading zeros, as
// in 0000001.
const QList<TTemplateColumn> &estimateColumns()
{
    static const QList<TTemplateColumn> cols = {
        {QStringLiteral("잡넘버"), 15, false}, {QStringLiteral("항목코드"), 8, true}, {QStringLiteral("내용"), 30, false},
        {QStringLiteral("수량"), 5, false},    {QStringLiteral("단가"), 12, false},   {QStringLiteral("금액"), 12, false},
        {QStringLiteral("견적일"), 12, false}, {QStringLiteral("견적담당"), 10, true}, {QStringLiteral("Fe"), 5, false},
        {QStringLiteral("수수료율"), 10, false}};
    return cols;
}
// The example row as the worksheet reader gives it back (numbers without separators).
const QStringList &estimateExample()
{
    // Changing a value here changes the row that IsEstimateTemplateRow looks for, so templates
    // already handed out would have their old example read as data.
    static const QStringList row = {QStringLiteral("G-2017-01-001"), QStringLiteral("1010"), QStringLiteral("기획료입니다"),
                                    QStringLiteral("2"), QStringLiteral("1000000"), QStringLiteral("2000000"),
                                    QStringLiteral("2017-01-01"), QStringLiteral("0000001"), QString(),
                                    QStringLiteral("16.75")};
    return row;
}
} // namespace

std::shared_ptr<TWorkbook> WriteEstimateTemplate()
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    writeTemplateHeader(ws, estimateColumns());
    const QStringList &ex = estimateExample();
    // The indexes are 0-based: 3, 4, 5 and 9 are quantity, price, amount and rate, written as
    // numbers. The date stays text, so it reads back as 2017-01-01.
    for (int c = 0; c < ex.size(); ++c)
        writeTemplateCell(ws, 2, c + 1, ex.at(c), c == 3 || c == 4 || c == 5 || c == 9);
    return book;
}

// The whole row has to match. Once the user changes a single cell of the example, it counts as
// data.
bool IsEstimateTemplateRow(const QStringList &cells) { return sameRow(cells, estimateExample()); }

// ---- keyword deposits and payments ----

QString DepositYearMonth(const QString &year, const QString &month)
{
    // A year-month is stored as six characters: four-digit year, two-digit month.
    static const QRegularExpression y(QStringLiteral("^[0-9]{4}$")), m(QStringLiteral("^[0-9]{1,2}$"));
    // This tests only the shape, so month 13 gets through to keyOf. Callers take an empty result
    // as a wrong year or month.
    if (!y.match(year).hasMatch() || !m.match(month).hasMatch())
        return {};
    // Read as numbers ("3" is March), never the texts joined.
    return TypedPeriod::keyOf(year, month);
}

namespace {
// Keyword rows of a month closed under lock kind "42" are not written, by screen or upload.
const QString kKeywordLock = QStringLiteral("42");
QString msgKeywordLocked() { return QStringLiteral("온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"); }
} // namespace

// Stops at the first failing row and reports one reason for it. The order of the else-if chain
// matters: the lock is asked only for a usable year-month, and a code is looked up only after its
// first letter is accepted.
TUploadCheck CheckKeywordDeposits(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    for (int i = 0; i < sheet.count(); ++i) {
        // The message counts data rows from 1, while stop receives the sheet row: sheet row 5 is
        // called 4 in the text.
        const QString n = QString::number(sheet.dataNo(i));
        auto c = [&](int col) { return sheet.cell(i, col); };
        QString msg;
        bool amountOk = false;
        // number accepts an empty cell as 0, so the chain tests for a missing amount before it
        // looks at amountOk.
        number(c(10), &amountOk);
        if (DepositYearMonth(c(1), c(2)).isEmpty())
            msg = n + QStringLiteral("번째 년,월이 잘못 되었습니다.");
        else if (!TPublicFUNC_Date::Get_DB_Lock(kKeywordLock, DepositYearMonth(c(1), c(2))))
            msg = n + QStringLiteral("번째 년월[") + DepositYearMonth(c(1), c(2)) + QStringLiteral("]은 ") + msgKeywordLocked();
        else if (c(3) != u"1" && c(3) != u"2")
            msg = n + QStringLiteral("입금 지금 값은 1 or 2 이어야햐 합니다.");
        else if (!TOnline::Get_KubnCode_stat(QStringLiteral("1"), c(4)))
            msg = n + QStringLiteral("해당 구분 코드값[") + c(4) + QStringLiteral("]이 데이터베이스에 없습니다.");
        else if (!c(6).isEmpty() && !startsWithCapital(c(6)))
            msg = n + QStringLiteral("번째 광고주 코드의 첫 문자는 [A..Z] 사이의 값이어야 합니다.");
        else if (!c(6).isEmpty() && !TPublicFUNC_Lookup::Get_clcd_stat(c(6)))
            msg = n + QStringLiteral("번째 광고주 코드 [") + c(6) + QStringLiteral("] 가 데이터베이스에 없습니다.");
        else if (!c(7).isEmpty() && !startsWithCapital(c(7)))
            msg = n + QStringLiteral("번째 치급처 코드의 첫 문자는 [A..Z] 사이의 값이어야 합니다.");
        else if (!c(7).isEmpty() && !TPublicFUNC_Lookup::Get_clcd_stat(c(7)))
            msg = n + QStringLiteral("번째 지급처 코드 [") + c(7) + QStringLiteral("] 가 데이터베이스에 없습니다.");
        else if (!c(9).isEmpty() && !TPublicFUNC_Lookup::Get_sabn_stat(c(9)))
            msg = n + QStringLiteral("번째 사원번호 [") + c(9) + QStringLiteral("] 가 데이터베이스에 없습니다.");
        else if (c(10).isEmpty())
            msg = n + QStringLiteral("번째 금액이 없습니다.");
        else if (!amountOk)
            msg = n + QStringLiteral("번째 금액 [") + c(10) + QStringLiteral("] 이 숫자가 아닙니다.");
        else if (!c(11).isEmpty() && !TPublicFUNC_Date::Get_date(c(11)))
            msg = n + QStringLiteral("번째 처리일자 [") + c(11) + QStringLiteral("] 가 맞지 않습니다.");
        if (!msg.isEmpty()) {
            res.stop(sheet.sheetRow(i), msg);
            return res;
        }
    }
    return res;
}

TUploadResult UploadKeywordDeposits(const TUploadSheet &sheet, const TUploadContext &ctx, const TUploadProgress &progress)
{
    // The rows are the deposit screen's: its add and save right is needed to write them.
    int flags[6] = {1, 1, 0, 0, 0, 0};
    // The first two flags go in as 1 and count as granted only if they are still 1 afterwards.
    Rights::filterButtons(QStringLiteral("ON273F"), flags);
    if (flags[0] != 1 || flags[1] != 1) {
        // Returns before runRows, so no transaction is started; ok stays false and no row is
        // named.
        TUploadResult refused;
        refused.error = QStringLiteral("서버적용 권한이 없습니다. 입력/저장 권한이 있어야 합니다.");
        refused.message = refused.error;
        return refused;
    }
    // Both are made in the first row that gets that far, since they need the run's transaction to
    // be open.
    std::unique_ptr<TUploadStatement> serial, ins;
    return runRows(sheet, QStringLiteral("실패.\r\r"), progress, [&](TWriteTx &, int i) {
        auto c = [&](int col) { return sheet.cell(i, col); };
        const QString yymm = DepositYearMonth(c(1), c(2));
        if (yymm.isEmpty())
            throw TUploadRefusal(QStringLiteral("년,월이 잘못 되었습니다."));
        // Asked again for each row, because the month may have been closed after the check. A
        // false answer means closed.
        if (!TPublicFUNC_Date::Get_DB_Lock(kKeywordLock, yymm))
            throw TUploadRefusal(msgKeywordLocked());
        const QString ijku = c(3);
        if (ijku != u"1" && ijku != u"2")
            throw TUploadRefusal(QStringLiteral("입금 지금 값은 1 or 2 이어야햐 합니다."));
        // The answer arrives in the program-wide EmpRet, so it must be copied before another
        // look-up can overwrite it. Slots 3 and 4 fill in_aebn and in_aetm.
        TPublicFUNC_Lookup::Get_sabn_aenm(c(9));
        const QString bncd = text(PublicVar().EmpRet[3]), tmcd = text(PublicVar().EmpRet[4]);
        const double amount = numberOrRefuse(c(10), QStringLiteral("금액"));
        if (!serial) {
            // The cast makes the maximum numeric: compared as text, "999" would stand above
            // "1000".
            serial = std::make_unique<TUploadStatement>(
                QStringLiteral("SELECT MAX(CAST(in_ilno AS INTEGER)) FROM me630t WHERE in_yymm = :p_in_yymm"));
            ins = std::make_unique<TUploadStatement>(QStringLiteral(
                "INSERT INTO me630t (in_yymm, in_ilno, in_ijku, in_kubn, in_clcd, in_mscd, in_gjcd, in_desc, in_aebn, "
                "in_aetm, in_aesb, in_inmt, in_jimt, in_exdt, in_bknm, in_bkno, in_bklm, in_insb) VALUES (:p_in_yymm, "
                ":p_in_ilno, :p_in_ijku, :p_in_kubn, :p_in_clcd, :p_in_mscd, :p_in_gjcd, :p_in_desc, :p_in_aebn, "
                ":p_in_aetm, :p_in_aesb, :p_in_inmt, :p_in_jimt, :p_in_exdt, :p_in_bknm, :p_in_bkno, :p_in_bklm, :p_in_insb)"));
        }
        // Rows of this run count: the transaction sees them.
        QSqlQuery &q = serial->exec({yymm});
        // The maximum is NULL for a month without rows, which gives "001"; a maximum of 41 gives
        // "042". The serial is asked anew for each row, because a sheet may mix months.
        const QVariant top = Db::next(q) ? q.value(0) : QVariant();
        const QString ilno = QString::number(top.isNull() ? 1 : top.toLongLong() + 1).rightJustified(3, u'0');
        // Decides which half of the row is filled. A deposit has the client code and its amount in
        // in_inmt; a payment has the payee code, the bank fields and its amount in in_jimt. A
        // payment of 3,000,000 thus stores in_inmt 0, in_jimt 3,000,000 and no client.
        const bool deposit = ijku == u"1";
        const QVariant none = nullText();
        // The order follows the parameter list. Column 8, the person's name, is not stored; column
        // 9 identifies the employee. A date that cannot be normalized, an empty one for instance,
        // is stored as the cell's text.
        ins->exec({yymm, ilno, ijku, c(4), deposit ? QVariant(c(6)) : none, deposit ? none : QVariant(c(7)),
                   deposit ? none : QVariant(QStringLiteral("")), c(5), bncd, tmcd, c(9), deposit ? amount : 0.0,
                   deposit ? 0.0 : amount, TypedDate::normalized(c(11)).value_or(c(11)), deposit ? none : QVariant(c(12)), deposit ? none : QVariant(c(13)),
                   deposit ? none : QVariant(c(14)), text(ctx.userSabn)});
    });
}

namespace {
const QList<TTemplateColumn> &depositColumns()
{
    // Year, month, kind and employee number are text columns, so a month typed as 03 keeps its
    // zero.
    static const QList<TTemplateColumn> cols = {
        {QStringLiteral("년"), 6, true},          {QStringLiteral("월"), 4, true},         {QStringLiteral("입금지급"), 10, true},
        {QStringLiteral("구분"), 6, false},       {QStringLiteral("내용"), 30, false},     {QStringLiteral("광고주코드"), 10, false},
        {QStringLiteral("지급처코드"), 10, false}, {QStringLiteral("담당자"), 15, false},   {QStringLiteral("담당사번"), 8, true},
        {QStringLiteral("입금액"), 15, false},    {QStringLiteral("처리일"), 13, false},   {QStringLiteral("은행명"), 20, false},
        {QStringLiteral("계좌번호"), 20, false},  {QStringLiteral("예금주"), 12, false}};
    return cols;
}
const QStringList &depositExample()
{
    static const QStringList row = {QStringLiteral("2016"),       QStringLiteral("03"),       QStringLiteral("1"),
                                    QStringLiteral("A"),          QStringLiteral("내용을 기록 합니다"),
                                    QStringLiteral("A0000"),      QStringLiteral("B0000"),    QStringLiteral("홍길동"),
                                    QStringLiteral("123456"),     QStringLiteral("3000000"),  QStringLiteral("2016-01-01"),
                                    QStringLiteral("한국은행"),   QStringLiteral("123-456-7890"), QStringLiteral("홍길동")};
    return row;
}
const QStringList &depositNotes()
{
    // Each text is both written into the template and compared on upload, so a reworded note no
    // longer matches the one in templates already handed out.
    static const QStringList notes = {
        QStringLiteral("C 셀의 입금지급에서 입금금액이면 1, 지급금액이면 2 를 기록 합니다"),
        QStringLiteral("D 셀의 구분값은 온라인/코드관리/구분발행코드의 [3 키워드정산구분관리]의 값 중 A,B,C등 영문 한자리를 기록 합니다."),
        QStringLiteral("C 셀의 입금 값이 1(입금)이면 지급처코드, 은행명,계좌번호,예금주는 필요 없습니다."),
        QStringLiteral("I 셀의 담당 사번을 기록하면 현재 그 직원의 부서코드,본부코드가 자동으로 입력 됩니다")};
    return notes;
}
} // namespace

std::shared_ptr<TWorkbook> WriteKeywordDepositTemplate()
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    writeTemplateHeader(ws, depositColumns());
    const QStringList &ex = depositExample();
    for (int c = 0; c < ex.size(); ++c)
        writeTemplateCell(ws, 2, c + 1, ex.at(c), c == 9);
    TCellFormat amount;
    amount.numberFormat = QStringLiteral("#,##0");
    // Changes only how the example amount is displayed; the cell still holds a number, so the
    // comparison with 3000000 is meant to hold.
    ws->format(TCellRange{2, 10, 2, 10}, amount);
    // The notes start at row 4, one per row in column A, leaving row 3 blank below the example.
    for (int k = 0; k < depositNotes().size(); ++k)
        ws->setText(4 + k, 1, depositNotes().at(k));
    return book;
}

bool IsKeywordDepositTemplateRow(const QStringList &cells)
{
    if (sameRow(cells, depositExample()))
        return true;
    // A note is compared as a one-cell row; sameRow allows empty cells after it, so the sheet's
    // other columns do not spoil the match. Text added beside a note makes the row data.
    for (const QString &note : depositNotes())
        if (sameRow(cells, {note}))
            return true;
    return false;
}

} // namespace ExcelUpload
