/*
 * Stores a job's bills as rows of tr121t, keeps the job's billing columns in tr110t in step with
 * them, and prints them as a statement. Entering, changing and deleting run in the caller's
 * transaction and write the bill rows first, because the job's amount is then summed afresh from
 * those rows. A bill whose cg_blhn is not blank can be neither changed nor deleted through
 * UpdateBill and DeleteBills. Reading falls back to one line made from the job's own row when it
 * has no bill rows. For printing, PrepareStatement takes a stored layout or builds one, fills it
 * with the lines, the company and the names, and prepares the report.
 */
#include "production/estimate/JobBilling.h"

#include "core/entry/TypedDate.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/report/Report.h"
#include "master/StaffCommon.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"

#include <QDate>
#include <QFileInfo>

namespace JobBilling {

namespace {

// SQL text that shows a job number in groups of 1, 4, 2 and 3 characters, so "A202401001" reads
// "A-2024-01-001". The column name replaces every %1 and becomes part of the statement, so pass
// only a fixed column name, not a value.
const QString kJobNoExpr = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1) || '-' || SUBSTRING(%1 FROM 2 FOR 4) || '-' || "
                                          "SUBSTRING(%1 FROM 6 FOR 2) || '-' || SUBSTRING(%1 FROM 8 FOR 3)");

// The job's billing columns after a bill was entered or changed: the date of this bill,
// the sum of every bill, the mark of billing through this screen and its user.
void writeJobAfterEntry(TWriteTx &tx, const QString &krno, const QString &cgdt, const QString &sabn)
{
    // BillSum reads through the same transaction, so the bill row must already be written here;
    // called earlier, this would store the old sum. The date is that of the bill just handled,
    // even when another bill is later.
    tx.exec(QStringLiteral("UPDATE tr110t SET ga_cgdt = :p_ga_cgdt, ga_cgmt = :p_ga_cgmt, ga_blhn = 'Cung', ga_cgsa = :p_ga_cgsa "
                           "WHERE ga_krno = :p_ga_krno"),
            {{":p_ga_cgdt", cgdt}, {":p_ga_cgmt", BillSum(tx, krno)}, {":p_ga_cgsa", sabn}, {":p_ga_krno", krno}});
}

// Throws when the bill carries a mark in cg_blhn; a value of blanks only counts as unmarked. It
// must run before the bill is written, in the same transaction.
void refuseStamped(TWriteTx &tx, const QString &krno, const QString &ilno)
{
    const QString blhn = tx.scalar(QStringLiteral("SELECT COALESCE(cg_blhn, '') FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_revn = '0' "
                                                  "AND cg_ilno = :p_cg_ilno"),
                                   {{":p_cg_krno", krno}, {":p_cg_ilno", ilno}})
                             .toString()
                             .trimmed();
    if (!blhn.isEmpty())
        throw TStaffRefusal(stampedText(ilno));
}

} // namespace

// Ten percent of the amount, rounded down: 12,345 gives 1,234.5 and so 1,234.
double Vat(double amount) { return TMoney::multiply(amount, 0.1, TRound::Floor); }

QString billingMonth(const QString &cgdt) { return TypedDate::lockMonth(cgdt); }

// The highest number in use plus one, padded to two digits: no bills give "01", a highest of 9
// gives "10". Gaps are not filled, but the number of a deleted last bill is given out again.
// Without a transaction the result is only a preview, as another entry may take the number first;
// InsertBill asks again inside its own.
QString NextBillNo(const QString &krno, TWriteTx *tx)
{
    // The maximum is taken over numbers because as text "99" would rank above "100". Each stored
    // cg_ilno must therefore be numeric, or the cast fails.
    const QString sql = QStringLiteral("SELECT MAX(CAST(cg_ilno AS INTEGER)) FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_revn = '0'");
    const TBinds b = {{":p_cg_krno", krno}};
    const QVariant top = tx ? tx->scalar(sql, b) : Db::scalar(sql, b);
    const QString no = top.isNull() ? QStringLiteral("01") : QString::number(top.toLongLong() + 1).rightJustified(2, QLatin1Char('0'));
    // Padding does not shorten anything: after 99 comes "100", so the number is checked against a
    // width of 4 before it is used.
    LineEditor::checkNumberWidth(no, 4, QStringLiteral("청구회차"));
    return no;
}

// Reading through the transaction counts rows it has written but not yet committed. VAT is not
// part of the sum, and a job without bills gives 0 instead of null.
double BillSum(TWriteTx &tx, const QString &krno)
{
    return tx.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(cg_cgmt, 0)), 0) FROM tr121t WHERE cg_krno = :p_cg_krno"), {{":p_cg_krno", krno}})
        .toDouble();
}

// The number is fixed at 01 and not taken from NextBillNo, so the job should have no bill yet.
// With amounts of 0 the job's sum does not change and its row is left alone, but HasLines is true
// from then on, so Lines no longer falls back to the job.
void InsertServiceLine(TWriteTx &tx, const QString &krno, const QString &date, const QString &clcd)
{
    tx.exec(QStringLiteral("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd) "
                           "VALUES (:p_cg_krno, '0', '01', :p_cg_desc, 0, 0, :p_cg_cgdt, :p_cg_cgcd)"),
            {{":p_cg_krno", krno}, {":p_cg_desc", QStringLiteral("서비스")}, {":p_cg_cgdt", date}, {":p_cg_cgcd", clcd}});
}

// Finds the row by its number alone and looks at neither its text nor its amount, so the caller
// must know that bill 01 is the service line. The job's billing columns stay as they are.
void DeleteServiceLine(TWriteTx &tx, const QString &krno)
{
    tx.exec(QStringLiteral("DELETE FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_revn = '0' AND cg_ilno = '01'"), {{":p_cg_krno", krno}});
}

// The input is a copy because its number is filled in here; the caller learns the number from the
// return value.
QString InsertBill(TWriteTx &tx, TBillInput in, const QString &sabn)
{
    // Replaces whatever number the caller passed, with one read in the transaction that inserts
    // the row.
    in.ilno = NextBillNo(in.krno, &tx);
    tx.exec(QStringLiteral("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd) "
                           "VALUES (:p_cg_krno, '0', :p_cg_ilno, :p_cg_desc, :p_cg_cgmt, :p_cg_cgvt, :p_cg_cgdt, :p_cg_cgcd)"),
            {{":p_cg_krno", in.krno},
             {":p_cg_ilno", in.ilno},
             {":p_cg_desc", in.desc},
             {":p_cg_cgmt", in.cgmt},
             {":p_cg_cgvt", in.cgvt},
             {":p_cg_cgdt", in.cgdt},
             {":p_cg_cgcd", in.cgcd}});
    // Comes after the insert so that the sum includes the new bill: 100,000 already there and
    // 50,000 entered store 150,000 on the job.
    writeJobAfterEntry(tx, in.krno, in.cgdt, sabn);
    return in.ilno;
}

// The mark is checked first, then the row is changed, then the job is brought up to date. Either
// refusal is thrown before the job's row is touched.
void UpdateBill(TWriteTx &tx, const TBillInput &in, const QString &sabn)
{
    refuseStamped(tx, in.krno, in.ilno);
    const int n = tx.execCount(QStringLiteral("UPDATE tr121t SET cg_desc = :p_cg_desc, cg_cgmt = :p_cg_cgmt, cg_cgvt = :p_cg_cgvt, "
                                              "cg_cgdt = :p_cg_cgdt, cg_cgcd = :p_cg_cgcd WHERE cg_krno = :p_cg_krno AND cg_revn = '0' "
                                              "AND cg_ilno = :p_cg_ilno"),
                               {{":p_cg_desc", in.desc},
                                {":p_cg_cgmt", in.cgmt},
                                {":p_cg_cgvt", in.cgvt},
                                {":p_cg_cgdt", in.cgdt},
                                {":p_cg_cgcd", in.cgcd},
                                {":p_cg_krno", in.krno},
                                {":p_cg_ilno", in.ilno}});
    // No row matched, so there is no such bill; the user is told to enter it instead, and nothing
    // is inserted on their behalf.
    if (n == 0)
        throw TStaffRefusal(QStringLiteral("수정할 데이터가 없습니다. 입력 처리 하세요."));
    writeJobAfterEntry(tx, in.krno, in.cgdt, sabn);
}

// Bills are checked and deleted one by one, so a marked bill in the middle throws after earlier
// ones are already gone. The caller must then roll the transaction back to keep them. An empty
// list deletes nothing but still refreshes the job's columns.
void DeleteBills(TWriteTx &tx, const QString &krno, const QStringList &ilnos)
{
    for (const QString &ilno : ilnos) {
        refuseStamped(tx, krno, ilno);
        tx.execExpect(QStringLiteral("DELETE FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_revn = '0' AND cg_ilno = :p_cg_ilno"),
                {{":p_cg_krno", krno}, {":p_cg_ilno", ilno}}, Db::msgNoRowToDelete());
    }
    const double total = BillSum(tx, krno);
    // The sum decides, not the number of rows: if only a service line of 0 is left, the job's
    // billing columns are cleared as well.
    if (total != 0) {
        // The date on the job may have come from a bill just deleted, so the latest remaining one
        // is looked up. The user in ga_cgsa stays, since no user is passed in.
        const QString latest = tx.scalar(QStringLiteral("SELECT MAX(cg_cgdt) FROM tr121t WHERE cg_krno = :p_cg_krno"), {{":p_cg_krno", krno}}).toString();
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_cgdt = :p_ga_cgdt, ga_cgmt = :p_ga_cgmt, ga_blhn = 'Cung' WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_cgdt", latest}, {":p_ga_cgmt", total}, {":p_ga_krno", krno}});
    } else {
        tx.exec(QStringLiteral("UPDATE tr110t SET ga_cgdt = '', ga_cgmt = 0, ga_blhn = '', ga_cgsa = '' WHERE ga_krno = :p_ga_krno"),
                {{":p_ga_krno", krno}});
    }
}

// Reads outside any caller's transaction. The texts are trimmed so that a column holding only
// blanks compares as empty; exists is set only when the row was found.
TStoredBill ReadBill(const QString &krno, const QString &ilno)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT COALESCE(cg_cgdt, ''), COALESCE(cg_blhn, '') FROM tr121t WHERE cg_krno = :p_cg_krno "
                                          "AND cg_revn = '0' AND cg_ilno = :p_cg_ilno"),
                           {{":p_cg_krno", krno}, {":p_cg_ilno", ilno}});
    TStoredBill b;
    if (Db::next(q)) {
        b.exists = true;
        b.cgdt = q.value(0).toString().trimmed();
        b.blhn = q.value(1).toString().trimmed();
    }
    return b;
}

QString stampedText(const QString &ilno)
{
    return QStringLiteral("[") + ilno + QStringLiteral("] 회차는 세금계산서가 발행된 청구 건 입니다.\r\r수정,삭제 할 수 없습니다.");
}

// Chooses the source for Lines and StatementLines. A row with an amount of 0 counts too.
bool HasLines(const QString &krno)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_revn = '0'"), {{":p_cg_krno", krno}});
}

// Both queries must give the same eleven columns in the same order, because StatementLines copies
// them by position. The casts give the constants of the second query a definite type. That query
// returns no row when the job's amount is 0 or null.
QSqlQuery Lines(const QString &krno)
{
    if (HasLines(krno))
        return Db::exec(QStringLiteral("SELECT g.cg_krno AS KRNO, g.cg_revn AS REVN, ") + kJobNoExpr.arg(QStringLiteral("g.cg_krno")) +
                            QStringLiteral(" AS JOBNO, g.cg_ilno AS ILNO, g.cg_desc AS TDESC, COALESCE(g.cg_cgmt, 0) AS CGMT, "
                                           "COALESCE(g.cg_cgvt, 0) AS CGVT, COALESCE(g.cg_cgmt, 0) + COALESCE(g.cg_cgvt, 0) AS CGTT, "
                                           "g.cg_cgdt AS CGDT, g.cg_cgcd AS CGCD, c.ad_clnm AS CGNM FROM tr121t g "
                                           "LEFT JOIN client c ON c.ad_clcd = g.cg_cgcd WHERE g.cg_krno = :p_cg_krno AND g.cg_revn = '0' "
                                           "ORDER BY g.cg_ilno"),
                        {{":p_cg_krno", krno}});
    // Billing recorded on the job before billing lines existed: one line from the job.
    return Db::exec(QStringLiteral("SELECT a.ga_krno AS KRNO, CAST('0' AS VARCHAR(1)) AS REVN, ") + kJobNoExpr.arg(QStringLiteral("a.ga_krno")) +
                        QStringLiteral(" AS JOBNO, CAST('01' AS VARCHAR(4)) AS ILNO, a.ga_desc AS TDESC, a.ga_cgmt AS CGMT, "
                                       "CAST(0 AS DOUBLE PRECISION) AS CGVT, CAST(0 AS DOUBLE PRECISION) AS CGTT, a.ga_cgdt AS CGDT, "
                                       "CAST('' AS VARCHAR(6)) AS CGCD, CAST('' AS VARCHAR(100)) AS CGNM FROM tr110t a WHERE a.ga_krno = :p_ga_krno "
                                       "AND COALESCE(a.ga_cgmt, 0) <> 0"),
                    {{":p_ga_krno", krno}});
}

// Returns four texts in fixed order: description, client code, client name and amount. An unknown
// job gives three empty texts and "0", so callers may index all four without checking. The amount
// is written without decimals and does not depend on the user's locale.
QStringList Get_JOB_Data(const QString &krno)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.ga_desc, a.ga_clcd, c.ad_clnm, a.ga_cgmt FROM tr110t a LEFT JOIN client c "
                                          "ON c.ad_clcd = a.ga_clcd WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    if (!Db::next(q))
        return {QString(), QString(), QString(), QStringLiteral("0")};
    const QVariant cgmt = q.value(3);
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            cgmt.isNull() ? QStringLiteral("0") : QLocale::c().toString(cgmt.toDouble(), 'f', 0)};
}

// An empty list of numbers means every bill. Without bill rows the line is made here and not taken
// from Lines, whose fallback leaves the client empty and drops an amount of 0; this one names the
// job's client and is given whatever the amount or the chosen numbers.
TReportDataSet StatementLines(const QString &krno, const QStringList &ilnos)
{
    TReportDataSet out({QStringLiteral("KRNO"), QStringLiteral("REVN"), QStringLiteral("JOBNO"), QStringLiteral("ILNO"), QStringLiteral("TDESC"),
                        QStringLiteral("CGMT"), QStringLiteral("CGVT"), QStringLiteral("CGTT"), QStringLiteral("CGDT"), QStringLiteral("CGCD"),
                        QStringLiteral("CGNM")});
    if (HasLines(krno)) {
        QSqlQuery q = Lines(krno);
        while (Db::next(q)) {
            // Column 3 is ILNO. The texts must match exactly, so "1" does not select bill "01".
            if (!ilnos.isEmpty() && !ilnos.contains(q.value(3).toString()))
                continue;
            QVariantList row;
            for (int i = 0; i < 11; ++i)
                row << q.value(i);
            out.addRow(row);
        }
        return out;
    }
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.ga_desc, COALESCE(a.ga_cgmt, 0), a.ga_cgdt, a.ga_clcd, c.ad_clnm FROM tr110t a "
                                          "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    if (Db::next(q))
        out.addRow({krno, QStringLiteral("0"), JobRecord::displayForm(krno), QStringLiteral("01"), q.value(0), q.value(1), 0.0, 0.0,
                    q.value(2), q.value(3), q.value(4)});
    return out;
}

// The own company is the row with code '00000'. If it is missing, one blank row stands in, so the
// supplier fields of the layout still have a record to read. Its six values follow the order of
// the select.
TReportDataSet StatementCompany()
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm AS AD_CLNM, ad_saup AS AD_SAUP, ad_name AS AD_NAME, ad_addr AS AD_ADDR, "
                                          "ad_upte AS AD_UPTE, ad_jong AS AD_JONG FROM pe100t WHERE ad_clcd = '00000'"));
    TReportDataSet d = TReportDataSet::fromQuery(q);
    if (d.rowCount() == 0)
        d.addRow({QString(), QString(), QString(), QString(), QString(), QString()});
    return d;
}

namespace {

// Adds a vertically centred memo with a frame on all sides or none, and returns it so that the
// caller can set font, fill or number format.
TMemoView *memo(TReportBand *b, const QString &name, double l, double t, double w, double h, const QString &text, bool frame = false,
                Qt::Alignment align = Qt::AlignLeft)
{
    TMemoView *m = b->addMemo(name, l, t, w, h, text);
    m->vAlign = Qt::AlignVCenter;
    m->hAlign = align;
    m->frame.setAll(frame);
    return m;
}

} // namespace

// The layout used when no stored one can be loaded. PrepareStatement finds FR_title, FR_clnm,
// FR_tmnm and Flogo by name, and the expressions refer to the data sets FRDSTR_A and FRDSTR_B, so
// these names must stay the same in both places.
void BuildStatement(TReport &rep)
{
    rep.clear();
    rep.name = QStringLiteral("TR124FR");
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    const double width = page->printableWidth();

    TReportBand *title = page->addBand(TBandType::Title, 250, QStringLiteral("ReportTitle1"));
    TMemoView *t = memo(title, QStringLiteral("FR_title"), 0, 90, width, 34, QStringLiteral("거래명세서"), false, Qt::AlignHCenter);
    t->fontSize = 20;
    t->bold = true;
    // PrepareStatement passes the same 665.39 and 26.46 when it sets the approval boxes, so change
    // the positions in both methods together.
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("R"), 665.39);
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("L"), 26.46 + 5 * TPublicFUNC::BoxWidth);
    // Supplier block: the own company.
    const double sx = width / 2 + 10, sw = width / 2 - 10;
    // The label is 108 high to span the six supplier rows of 18. The client block's four rows of
    // 27 also make 108, so both blocks run from 132 to 240 within the band of 250.
    memo(title, QStringLiteral("FR_supp"), sx, 132, 24, 108, QStringLiteral("공\n급\n자"), true, Qt::AlignHCenter);
    const char *caps[6] = {"사업자등록번호", "상 호", "성 명", "주 소", "업 태", "종 목"};
    const char *fields[6] = {"AD_SAUP", "AD_CLNM", "AD_NAME", "AD_ADDR", "AD_UPTE", "AD_JONG"};
    for (int i = 0; i < 6; ++i) {
        memo(title, QStringLiteral("FR_sc%1").arg(i), sx + 24, 132 + i * 18, 86, 18, QString::fromUtf8(caps[i]), true, Qt::AlignHCenter);
        memo(title, QStringLiteral("FR_sv%1").arg(i), sx + 110, 132 + i * 18, sw - 110, 18,
             QStringLiteral("[FRDSTR_B.\"%1\"]").arg(QLatin1String(fields[i])), true);
    }
    // Client block.
    const char *left[4] = {"광  고  주", "청  구  처", "청  구  일", "담  당  팀"};
    // The empty first and last values are filled in by PrepareStatement, because the advertiser
    // and the team are not columns of the line data.
    const QString values[4] = {QString(), QStringLiteral("[FRDSTR_A.\"CGNM\"]"), QStringLiteral("[FRDSTR_A.\"CGDT\"]"), QString()};
    const QString names[4] = {QStringLiteral("FR_clnm"), QStringLiteral("FR_cgnm"), QStringLiteral("FR_cgdt"), QStringLiteral("FR_tmnm")};
    for (int i = 0; i < 4; ++i) {
        memo(title, QStringLiteral("FR_lc%1").arg(i), 0, 132 + i * 27, 80, 27, QString::fromUtf8(left[i]), true, Qt::AlignHCenter);
        memo(title, names[i], 80, 132 + i * 27, width / 2 - 80, 27, values[i], true);
    }
    // Under the left approval boxes, which a company with that approval prints from the margin.
    memo(title, QStringLiteral("FR_date"), 0, 110, 200, 18, QStringLiteral("출력일: [Date]"));

    TReportBand *head = page->addBand(TBandType::PageHeader, 24, QStringLiteral("PageHeader1"));
    // The description column takes what the others leave: with a width of 700 it gets 270, and 100
    // + 270 + 300 plus the 30 of the number column make 700 again. The data and summary bands rely
    // on the same widths to line up.
    const double cw[5] = {100, width - 100 - 3 * 100 - 30, 100, 100, 100};
    const char *heads[5] = {"JOB NO", "거래내역", "금   액", "부가세", "합   계"};
    double x = 0;
    for (int i = 0; i < 5; ++i) {
        TMemoView *h = memo(head, QStringLiteral("FR_h%1").arg(i), x, 0, cw[i], 24, QString::fromUtf8(heads[i]), true, Qt::AlignHCenter);
        h->bold = true;
        h->fill = QColor(0xE8, 0xE8, 0xE8);
        x += cw[i];
    }
    memo(head, QStringLiteral("FR_h5"), x, 0, 30, 24, QStringLiteral("No"), true, Qt::AlignHCenter)->fill = QColor(0xE8, 0xE8, 0xE8);

    TReportBand *data = page->addBand(TBandType::MasterData, 22, QStringLiteral("MasterData1"));
    // Ties the band to the bill lines, so it is printed once for each row of FRDSTR_A.
    data->dataSet = QStringLiteral("FRDSTR_A");
    const QString exprs[5] = {QStringLiteral("[FRDSTR_A.\"JOBNO\"]"), QStringLiteral("[FRDSTR_A.\"TDESC\"]"), QStringLiteral("[FRDSTR_A.\"CGMT\"]"),
                              QStringLiteral("[FRDSTR_A.\"CGVT\"]"), QStringLiteral("[FRDSTR_A.\"CGTT\"]")};
    x = 0;
    for (int i = 0; i < 5; ++i) {
        TMemoView *m = memo(data, QStringLiteral("FR_d%1").arg(i), x, 0, cw[i], 22, exprs[i], true, i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
        // Columns 2 to 4 are the amounts: right-aligned and shown with thousands separators, so
        // 1100000 appears as 1,100,000.
        if (i >= 2)
            m->displayFormat = QStringLiteral("#,##0");
        x += cw[i];
    }
    memo(data, QStringLiteral("FR_d5"), x, 0, 30, 22, QStringLiteral("[FRDSTR_A.\"ILNO\"]"), true, Qt::AlignHCenter);

    TReportBand *sum = page->addBand(TBandType::Summary, 24, QStringLiteral("ReportSummary1"));
    memo(sum, QStringLiteral("FR_s0"), 0, 0, cw[0] + cw[1], 24, QStringLiteral("합   계"), true, Qt::AlignHCenter)->bold = true;
    // The label covers the first two columns, so the sums start under the first amount column;
    // their width of 100 must equal that of the amount columns.
    x = cw[0] + cw[1];
    const char *sums[3] = {"CGMT", "CGVT", "CGTT"};
    for (int i = 0; i < 3; ++i) {
        TMemoView *m = memo(sum, QStringLiteral("FR_s%1").arg(i + 1), x, 0, 100, 24,
                            QStringLiteral("[SUM(FRDSTR_A.\"%1\")]").arg(QLatin1String(sums[i])), true, Qt::AlignRight);
        m->displayFormat = QStringLiteral("#,##0");
        m->bold = true;
        x += 100;
    }
    memo(sum, QStringLiteral("FR_s4"), x, 0, 30, 24, QString(), true);

    TReportBand *foot = page->addBand(TBandType::PageFooter, 40, QStringLiteral("PageFooter1"));
    // Only the place for the logo; PrepareStatement loads the picture.
    foot->addPicture(QStringLiteral("Flogo"), 0, 4, 120, 32);
}

// The layout has to be in place before data sets, texts and logo are set, since loading or
// building it afterwards would replace them. Preparing comes last, and its result is returned.
bool PrepareStatement(TReport &rep, const QString &krno, const QStringList &ilnos)
{
    const QString file = TPaths::reportFile(QStringLiteral("TR124FR"));
    // A missing file and one that fails to load both lead to the built layout, which first clears
    // the report.
    if (!QFileInfo::exists(file) || !rep.loadFromFile(file))
        BuildStatement(rep);
    TReportDataSet lines = StatementLines(krno, ilnos);
    rep.setDataSet(QStringLiteral("FRDSTR_B"), StatementCompany());

    // The advertiser and the planner's department as the document names them.
    QString clnm, dept;
    // Left joins keep the job's row when its client, team or planner is not found, so the
    // remaining names are still printed. A team is identified by ga_aebn and ga_aetm together.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT c.ad_clnm, t.pe_tmnm, p.pe_name FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                                          "LEFT JOIN pe201t t ON t.pe_bncd = a.ga_aebn AND t.pe_tmcd = a.ga_aetm "
                                          "LEFT JOIN pe101t p ON p.pe_sabn = a.ga_aesb WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    if (Db::next(q)) {
        clnm = q.value(0).toString();
        dept = q.value(1).toString() + QStringLiteral("   ") + q.value(2).toString();
    }
    rep.setDataSet(QStringLiteral("FRDSTR_A"), std::move(lines));
    // A loaded layout may hold another title, so the text is set here for both kinds.
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("거래명세서"));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("07"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, TPublicFUNC::Get_sub_gulje(QStringLiteral("0G")) ? QStringLiteral("0G") : QStringLiteral("%%"), 26.46, 0);
    rep.setMemoText(QStringLiteral("FR_clnm"), clnm);
    rep.setMemoText(QStringLiteral("FR_tmnm"), dept);
    // A layout without this picture is accepted. With no logo file, or one that cannot be loaded,
    // the picture is cleared so that none stored in the layout is printed instead.
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        const QString logoFile = PublicVar().LogoFile;
        if (logoFile.isEmpty() || !logo->loadFromFile(logoFile))
            logo->clear();
    }
    return rep.prepare();
}

} // namespace JobBilling
