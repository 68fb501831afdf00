/*
 * Turns the outsourcing lines of a period into a payment statement per vendor, shown as single
 * lines, as one row per job or as one row per vendor. ProBTNClick checks the inputs, fills a
 * TFilter and calls TR1002::rows, which runs detailSql and folds the sorted lines into a table in
 * one pass. Money stays in integer cents from lineAmounts through the sums and becomes won when a
 * row is written. The form keeps the table in m_gun or m_hap with its open flag, basis, period and
 * type, and PrintStatement reads those, so a search has to come before a print. Ticking another
 * view discards both results.
 */
#include "production/reports/TR1002P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "master/StaffUi.h"
#include "production/reports/ProdMeasures.h"
#include "production/settlement/SettlementSheet.h"
#include "production/settlement/SettlementTax.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR1002F);

namespace {

const QString kTr1002Notice = QStringLiteral("안내메시지");
const QString kTr1002Stamp = QStringLiteral("20250408");
// A single space rather than an empty string: it fills the invoice cell of the sum rows and of an
// advance line without an issued invoice, while a line not paid in advance leaves that cell empty.
const QString kTr1002Blank = QStringLiteral(" ");

// Decodes a narrow literal as UTF-8, so the Korean labels and the "원" comparison depend on the
// source being compiled with UTF-8 literals.
QString tr1002S(const char *utf8) { return QString::fromUtf8(utf8); }

// Columns of the statement's lines as detailSql reads them.
namespace Tr1002C {
// The values are positions in the SELECT list of detailSql, read with q.value(). A column added,
// dropped or moved there must change here in the same place, or each later field reads its
// neighbour's data without an error.
enum : int {
    Code, Wjnm, Saup, Name, Jong, Bkno, Bknm, Bklm, Krno, Neyg, Jbcd, Jbnm, Clnm, Amnt, Vamt, Givt, Vtkb, Youl, Sngb, Segm, Jymd, Sndt, Jsdt, Mjdt,
};
} // namespace Tr1002C

// The way back from the integer cents of TLineAmounts to the won a cell holds: 11000000 cents give
// 110000.0. Sums are made before this step, so no floating point error builds up in them.
double tr1002Won(std::int64_t cents) { return double(cents) / 100.0; }

// Splits a ten character number into letter, year, month and serial: "A201603001" becomes
// "A-2016-03-001". A shorter number does not fail, because left() and mid() return what there is,
// but the dashes still appear.
QString tr1002JobNo(const QString &krno)
{
    return krno.left(1) + u'-' + krno.mid(1, 4) + u'-' + krno.mid(5, 2) + u'-' + krno.mid(7, 3);
}

// The tax column: the withholding rate with one decimal, otherwise the kind letter.
QString tr1002TaxKind(const QString &vtkb, double youl)
{
    // A withheld line with a rate of 3.3 shows "3.3" and a rate of 3 shows "3.0"; for another kind
    // the rate is ignored.
    return vtkb == tr1002S("원") ? QString::number(youl, 'f', 1) : vtkb;
}

// The advance-invoice column: "OK" on a line paid in advance whose invoice is issued.
QString tr1002Invoice(const QString &sngb, const QString &segm)
{
    if (sngb != QLatin1String("1"))
        return {};
    return segm == QLatin1String("1") ? QStringLiteral("OK") : kTr1002Blank;
}

// Adds the three parts separately and leaves the payment out, so toPay can be applied to a line, a
// job, a vendor or the grand total with the same formula.
void tr1002Add(TR1002::TLineAmounts &to, const TR1002::TLineAmounts &a)
{
    to.wjmt += a.wjmt;
    to.vamt += a.vamt;
    to.sjmt += a.sjmt;
}

// Keeps the greater of two texts by plain string order. That finds the latest date as long as
// dates are written year first with fixed widths, and an empty value never replaces one that is
// there.
void tr1002Greatest(QString &to, const QString &v)
{
    if (v > to)
        to = v;
}

// A column of the statement: its caption is also its data set name, the code's alias where
// it has none; amounts are summed in the footer.
LevelReport::TOutput tr1002Col(const char *alias, const char *caption, int width, bool money = false)
{
    const QString c = QString::fromUtf8(caption);
    return LevelReport::TOutput{QString::fromLatin1(alias), c.isEmpty() ? QString::fromLatin1(alias) : c, c, width, money, money, {}};
}

// Buttons 4 and 5 are the numbers ReceiveMsg passes to allowed() before printing and exporting, so
// the two places have to agree.
ProdReport::TDesc tr1002Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("거래처별 지불내역서(TR1002F)");
    d.layoutStamp = kTr1002Stamp;
    d.buttons = {4, 5};
    d.layout = TR1002::jobLayout();
    d.firstFocus = QStringLiteral("CB_gun");
    d.logoPicture = QStringLiteral("FR_logo");
    return d;
}

} // namespace

namespace TR1002 {

// Computes one line in cents. An amount of 100,000 with shown withheld taxes of -3,000 and -300
// gives wjmt 100,000 won and vamt -3,300, so 96,700 is to be paid. With VAT of 10,000 and the
// advance flag set, sjmt becomes 110,000 and nothing remains. The two withheld taxes are added
// before rounding, so they are rounded once, as one figure.
TLineAmounts lineAmounts(const QString &vtkb, double amnt, double vamt, double givt, bool advance)
{
    // A line shows its parts in whole won, and every payment, subtotal and total is made of
    // what the lines show, so the vendor owes the same in every view.
    auto whole = [](double won) { return TMoney::toCents(TMoney::round(won, TRound::HalfUp)); };
    TLineAmounts a;
    a.wjmt = whole(amnt);
    // A withholding shows both withheld taxes as one negative tax; VAT shows as it is.
    double tax = TTaxCalc::shownTax(vtkb, vamt);
    if (vtkb == tr1002S("원"))
        tax += TTaxCalc::shownLocal(vtkb, givt);
    a.vamt = whole(tax);
    // A line paid in advance has already been paid what it would pay now: its amount with
    // the tax as shown (what TTaxCalc::payable gives, in the line's whole won).
    a.sjmt = advance ? a.wjmt + a.vamt : 0;
    return a;
}

// Amount plus tax less what was paid in advance, in won. Integer division cuts towards zero, so
// the negative branch adds 99 first to round down: 150 cents give 1, and -150 give -((150 + 99) /
// 100) = -2. Sums of whole won lines divide evenly, and the rounding then changes nothing.
std::int64_t toPay(const TLineAmounts &a)
{
    const std::int64_t c = a.wjmt + a.vamt - a.sjmt;
    return c >= 0 ? c / 100 : -((-c + 99) / 100);
}

// Picks the due date of a line by precedence: the payment date, then SNDT, then a date worked out
// from MJDT and the payment term. With less than one won to pay there is no due date, which covers
// lines paid in advance and negative amounts. Dates made of spaces count as missing.
QString dueDate(const QString &jymd, const QString &sndt, const QString &mjdt, int term, std::int64_t jbmt)
{
    if (jbmt < 1)
        return {};
    if (!jymd.trimmed().isEmpty())
        return jymd;
    if (!sndt.trimmed().isEmpty())
        return sndt;
    return Settlement::DueDate(mjdt, term);
}

// Builds the query text and replaces the contents of binds with the values its placeholders need.
// Conditions are added just for the filters that are set, and each one adds its own bind beside
// it, so text and values stay in step. User input travels as bound values and does not enter the
// text.
QString detailSql(const TFilter &f, TBinds *binds)
{
    // Only these three column names ever reach the statement's text.
    const QString basis = f.basis == QLatin1String("0")   ? QStringLiteral("ga_cgdt")
                          : f.basis == QLatin1String("2") ? QStringLiteral("gc_jymd")
                                                          : QStringLiteral("ga_jsdt");
    // Lines without a vendor code are left out, as they could not be assigned to a vendor. With a
    // ga_ column as basis, a line whose job is missing from tr110t drops out too, in spite of the
    // LEFT JOIN, because its date is NULL and BETWEEN does not hold.
    QString where = QStringLiteral("gc_clcd <> '' AND %1 BETWEEN :p_from AND :p_to").arg(basis);
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // "T" is the choice for all types, so it adds no condition; another letter is compared with
    // the first character of the job number.
    if (!f.type.isEmpty() && f.type != QLatin1String("T")) {
        where += QStringLiteral(" AND SUBSTRING(ga_krno FROM 1 FOR 1) = :p_type");
        binds->push_back({":p_type", f.type});
    }
    // The item filter applies to the line and job views. The vendor totals ignore a code left in
    // the item field.
    if (!f.jbcd.isEmpty() && f.view != TView::Vendor) {
        where += QStringLiteral(" AND ga_jbcd = :p_jbcd");
        binds->push_back({":p_jbcd", f.jbcd});
    }
    if (!f.wjcd.isEmpty()) {
        where += QStringLiteral(" AND gc_clcd = :p_wjcd");
        binds->push_back({":p_wjcd", f.wjcd});
    }
    // "0" from the choice list means everyone and adds nothing. With "1" or "2", a vendor code
    // without a client record drops out as well, since its ad_chek is NULL.
    if (f.chek == QLatin1String("1") || f.chek == QLatin1String("2")) {
        where += QStringLiteral(" AND w.ad_chek = :p_chek");
        binds->push_back({":p_chek", f.chek});
    }
    // The sort by vendor and then job number is what the row builders rely on: they close a group
    // as soon as the code changes, so unsorted lines would split a vendor into several subtotals.
    // The joins are LEFT joins so that a missing job, client or item record leaves names empty
    // instead of losing the amount.
    return QStringLiteral("SELECT gc_clcd AS CODE, w.ad_clnm AS WJNM, w.ad_saup AS SAUP, w.ad_name AS NAME, w.ad_jong AS JONG, "
                          "w.ad_bkno AS BKNO, w.ad_bknm AS BKNM, w.ad_bklm AS BKLM, gc_krno AS KRNO, ga_desc AS NEYG, "
                          "ga_jbcd AS JBCD, cd_des1 AS JBNM, a.ad_clnm AS CLNM, gc_amnt AS AMNT, gc_vamt AS VAMT, "
                          "gc_givt AS GIVT, gc_vtkb AS VTKB, gc_youl AS YOUL, gc_sngb AS SNGB, gc_segm AS SEGM, "
                          "gc_jymd AS JYMD, gc_sndt AS SNDT, gc_jsdt AS JSDT, ga_mjdt AS MJDT "
                          "FROM tr140t LEFT JOIN tr110t ON ga_krno = gc_krno LEFT JOIN client w ON w.ad_clcd = gc_clcd "
                          "LEFT JOIN client a ON a.ad_clcd = ga_clcd LEFT JOIN tr010t ON cd_iden = '1' AND cd_code = ga_jbcd "
                          "WHERE %1 ORDER BY gc_clcd, gc_krno, gc_hmcd, gc_hmno")
        .arg(where);
}

namespace {

// One pass over the lines for "건별" and "Job단위": a job closes with its subtotal (or its
// row), a vendor with its subtotal, and the grand total comes last.
LevelReport::TTable tr1002JobRows(const TFilter &f, QSqlQuery &q)
{
    // The cells of a row are matched to these names by position: five leading cells, four amounts,
    // then twelve more. The pieces assembled below must keep that count and order in the detail,
    // subtotal and total rows alike.
    LevelReport::TTable t;
    t.fields = {"CODE", "WJNM", "JOBNO", "NEYG", "JBNM", "WJMT", "VAMT", "SJMT", "JBMT", "JYMD", "JSDT",
                "JBDT", "CLNM", "JBCD", "SEGMKU", "SEGM", "BKNO", "BKNM", "BKLM", "KUBN", "SRT"};
    const bool lines = f.view == TView::Line;
    // Collects the open job. In the line view only its number, texts and sum are used; in the job
    // view it also gathers the greatest dates, codes and rate of its lines for the single row it
    // becomes.
    struct TJob {
        QString krno, neyg, clnm, jymd, jsdt, mjdt, jbcd, vtkb, sngb, segm;
        double youl = 0;
        TLineAmounts sum;
    } job;
    struct TVendor {
        QVariant code;
        QString wjnm, saup, bkno, bknm, bklm;
        TLineAmounts sum;
    } vendor;
    TLineAmounts total;
    // Tell whether a job or a vendor is open. They are needed beside the stored codes because the
    // first line has nothing to be compared with, and they keep a group from being closed twice.
    bool anyJob = false, anyVendor = false;
    auto amounts = [](const TLineAmounts &a, std::int64_t jbmt) {
        return QVariantList{tr1002Won(a.wjmt), tr1002Won(a.vamt), tr1002Won(a.sjmt), double(jbmt)};
    };
    // Ends the open job, if there is one: a subtotal row in the line view, the job's own row in
    // the job view. It reads the vendor's code and name, so it must run before vendor is
    // overwritten.
    auto closeJob = [&] {
        if (!anyJob)
            return;
        // The job's payment comes from its summed parts. A job with an advance line of 110,000 and
        // an open line of 55,000 has 165,000 in amount and tax, 110,000 in advance and 55,000 to
        // pay.
        const std::int64_t jbmt = toPay(job.sum);
        QVariantList r;
        if (lines) {
            r = {vendor.code, QString(), tr1002JobNo(job.krno), tr1002S("[Job No 소 계]"), QString()};
            r << amounts(job.sum, jbmt);
            r << QVariantList{QString(), QString(), QString(), QString(), QString(), kTr1002Blank, kTr1002Blank,
                              QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("1")};
        } else {
            // A job row takes the latest payment date among its lines, or else a date worked out
            // from their latest MJDT and the term. As for a line, nothing to pay means no due
            // date.
            const QString due = jbmt < 1 ? QString()
                                : !job.jymd.trimmed().isEmpty() ? job.jymd
                                                                : Settlement::DueDate(job.mjdt, f.term);
            r = {vendor.code, vendor.wjnm, tr1002JobNo(job.krno), job.neyg, QString()};
            r << amounts(job.sum, jbmt);
            r << QVariantList{job.jymd, job.jsdt, due, job.clnm, job.jbcd, tr1002TaxKind(job.vtkb, job.youl),
                              tr1002Invoice(job.sngb, job.segm), QString(), QString(), QString(), QStringLiteral("0"),
                              QStringLiteral("0")};
        }
        t.rows.push_back(std::move(r));
        anyJob = false;
    };
    // Closes the last job first, so its row stands above the vendor's subtotal and still carries
    // this vendor's code. The registration number goes into JBNM, the column that holds the item
    // name on detail lines, and the bank account appears on this row.
    auto closeVendor = [&] {
        closeJob();
        if (!anyVendor)
            return;
        QVariantList r{vendor.code, vendor.wjnm, QString(), tr1002S("[거래처 소 계]"), vendor.saup};
        r << amounts(vendor.sum, toPay(vendor.sum));
        r << QVariantList{QString(), QString(), QString(), QString(), QString(), QString(), kTr1002Blank,
                          vendor.bkno, vendor.bknm, vendor.bklm, QStringLiteral("2"), QStringLiteral("2")};
        t.rows.push_back(std::move(r));
        anyVendor = false;
    };
    // One vendor with a job of two lines and a job of one line gives seven rows in the line view:
    // two lines, a job subtotal, one line, a job subtotal, the vendor subtotal and the grand
    // total. The job view gives four: two jobs, the vendor subtotal and the grand total.
    while (Db::next(q)) {
        const QVariant code = q.value(Tr1002C::Code);
        // A new vendor also ends the open job through closeVendor, so when the same job number
        // goes on under the next vendor it starts a new group and the amounts do not mix.
        if (!anyVendor || !LevelReport::sameCode(code, vendor.code)) {
            closeVendor();
            vendor = TVendor{code, q.value(Tr1002C::Wjnm).toString(), q.value(Tr1002C::Saup).toString(), q.value(Tr1002C::Bkno).toString(),
                             q.value(Tr1002C::Bknm).toString(), q.value(Tr1002C::Bklm).toString(), {}};
            anyVendor = true;
        }
        const QString krno = q.value(Tr1002C::Krno).toString();
        if (!anyJob || !LevelReport::sameCode(krno, job.krno)) {
            closeJob();
            // A fresh TJob clears the sums and the greatest values of the previous job. The
            // description and advertiser are taken from the first line of the job.
            job = TJob{};
            job.krno = krno;
            job.neyg = q.value(Tr1002C::Neyg).toString();
            job.clnm = q.value(Tr1002C::Clnm).toString();
            anyJob = true;
        }
        const QString vtkb = q.value(Tr1002C::Vtkb).toString(), sngb = q.value(Tr1002C::Sngb).toString(), segm = q.value(Tr1002C::Segm).toString();
        const QString jymd = q.value(Tr1002C::Jymd).toString(), jsdt = q.value(Tr1002C::Jsdt).toString(), mjdt = q.value(Tr1002C::Mjdt).toString();
        const QString jbcd = q.value(Tr1002C::Jbcd).toString();
        const double youl = q.value(Tr1002C::Youl).toDouble();
        const TLineAmounts a = lineAmounts(vtkb, q.value(Tr1002C::Amnt).toDouble(), q.value(Tr1002C::Vamt).toDouble(), q.value(Tr1002C::Givt).toDouble(),
                                           sngb == QLatin1String("1"));
        // The line is added to the three levels at once, after any group change, so it counts in
        // its own job and vendor and the levels always agree.
        tr1002Add(job.sum, a);
        tr1002Add(vendor.sum, a);
        tr1002Add(total, a);
        // In the line view the row is written now, ahead of its subtotal. SRT "0" marks it as
        // detail, while KUBN "1" is shared with the job subtotal; the footer looks at KUBN "3" and
        // so counts neither.
        if (lines) {
            const std::int64_t jbmt = toPay(a);
            QVariantList r{code, vendor.wjnm, tr1002JobNo(krno), job.neyg, q.value(Tr1002C::Jbnm).toString(),
                           tr1002Won(a.wjmt), tr1002Won(a.vamt), tr1002Won(a.sjmt), double(jbmt), jymd, jsdt,
                           dueDate(jymd, q.value(Tr1002C::Sndt).toString(), mjdt, f.term, jbmt), job.clnm, jbcd,
                           tr1002TaxKind(vtkb, youl), tr1002Invoice(sngb, segm), QString(), QString(), QString(),
                           QStringLiteral("1"), QStringLiteral("0")};
            t.rows.push_back(std::move(r));
        } else {
            // The job view reduces its lines to one value per column by taking the greatest. "원"
            // sorts after Latin letters, so a job with one withheld line shows the withholding
            // rate, and one advance line is enough to fill the invoice column.
            tr1002Greatest(job.jymd, jymd);
            tr1002Greatest(job.jsdt, jsdt);
            tr1002Greatest(job.mjdt, mjdt);
            tr1002Greatest(job.jbcd, jbcd);
            tr1002Greatest(job.vtkb, vtkb);
            tr1002Greatest(job.sngb, sngb);
            tr1002Greatest(job.segm, segm);
            if (youl > job.youl)
                job.youl = youl;
        }
    }
    // Without lines there is no grand total either. ProBTNClick relies on this, because it takes
    // an empty table to mean that nothing was found. In the job view the first row is pushed only
    // when a group closes, so this test sees rows for earlier groups but not for one still open.
    if (t.rows.empty())
        return t;
    // The loop closes a group when the next one begins, so the last job and vendor are still open
    // here and must be written before the total.
    closeVendor();
    QVariantList r{QStringLiteral("ZZZZZ"), QString(), QString(), tr1002S("[전   체   계]"), QString()};
    r << amounts(total, toPay(total));
    r << QVariantList{QString(), QString(), QString(), QString(), QString(), kTr1002Blank, kTr1002Blank,
                      QString(), QString(), QString(), QStringLiteral("3"), QStringLiteral("3")};
    t.rows.push_back(std::move(r));
    return t;
}

// One pass for "합계": a row per vendor over its lines, each line in whole won first.
LevelReport::TTable tr1002VendorRows(QSqlQuery &q)
{
    LevelReport::TTable t;
    t.fields = {"CODE", "CLNM", "NAME", "SAUP", "JONG", "WJMT", "VAMT", "SJMT", "TTMT", "JBMT", "BKNO", "BKNM", "BKLM"};
    // Builds a vendor row and the total row alike, so both have the same cells in the order of
    // t.fields. TTMT is amount plus tax before the advance is taken off, JBMT what is left after
    // it: 110,000 billed and 110,000 paid in advance show as 110,000 and 0.
    auto row = [](const QVariant &code, const QStringList &texts, const TLineAmounts &s, const QStringList &account) {
        QVariantList r{code};
        for (const QString &x : texts)
            r << x;
        r << tr1002Won(s.wjmt) << tr1002Won(s.vamt) << tr1002Won(s.sjmt) << tr1002Won(s.wjmt + s.vamt) << double(toPay(s));
        for (const QString &x : account)
            r << x;
        return r;
    };
    QVariant code;
    QStringList texts, account;
    TLineAmounts sum, total;
    bool any = false;
    while (Db::next(q)) {
        const QVariant c = q.value(Tr1002C::Code);
        // A change of code writes the finished vendor and starts the next with an empty sum. Names
        // and account are read once, from the vendor's first line.
        if (!any || !LevelReport::sameCode(c, code)) {
            if (any)
                t.rows.push_back(row(code, texts, sum, account));
            code = c;
            texts = QStringList{q.value(Tr1002C::Wjnm).toString(), q.value(Tr1002C::Name).toString(), q.value(Tr1002C::Saup).toString(), q.value(Tr1002C::Jong).toString()};
            account = QStringList{q.value(Tr1002C::Bkno).toString(), q.value(Tr1002C::Bknm).toString(), q.value(Tr1002C::Bklm).toString()};
            sum = {};
            any = true;
        }
        const TLineAmounts a = lineAmounts(q.value(Tr1002C::Vtkb).toString(), q.value(Tr1002C::Amnt).toDouble(), q.value(Tr1002C::Vamt).toDouble(),
                                           q.value(Tr1002C::Givt).toDouble(), q.value(Tr1002C::Sngb).toString() == QLatin1String("1"));
        tr1002Add(sum, a);
        tr1002Add(total, a);
    }
    // No lines means an empty table without a total row, as in the other views. Otherwise the last
    // vendor, which no later line has closed, is written first and the total after it.
    if (!any)
        return t;
    t.rows.push_back(row(code, texts, sum, account));
    // "ZZZZZ" in CODE is how vendorLayout recognises the total row for its colour and leaves it
    // out of the footer, so the two must be changed together.
    t.rows.push_back(row(QStringLiteral("ZZZZZ"), {QString(), QString(), QString(), tr1002S("[전체계]")}, total,
                         {QString(), QString(), QString()}));
    return t;
}

} // namespace

// The vendor view has a row builder of its own; the line and job views share the other.
// TView::None would be handled there like the job view, which is why the form refuses it before
// calling.
LevelReport::TTable rows(const TFilter &f)
{
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(f, &binds), binds);
    q.setForwardOnly(true);
    return f.view == TView::Vendor ? tr1002VendorRows(q) : tr1002JobRows(f, q);
}

// Built on the first call and kept for the life of the program, so callers may hold the reference.
// The aliases have to match the field names set in tr1002JobRows, since that is how columns and
// cells are tied together.
const LevelReport::TLayout &jobLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.columns = {tr1002Col("CODE", "", 0),           tr1002Col("WJNM", "외주처명", 140),       tr1002Col("JOBNO", "JOBNO", 100),
                     tr1002Col("NEYG", "내용", 200),      tr1002Col("JBNM", "사업자번호", 100),     tr1002Col("WJMT", "외주금액", 100, true),
                     tr1002Col("VAMT", "외주부가세", 90, true), tr1002Col("SJMT", "선지급액", 90, true), tr1002Col("JBMT", "지급금액", 100, true),
                     tr1002Col("JYMD", "정산서지불일", 85), tr1002Col("JSDT", "정산(마감)일", 85),   tr1002Col("JBDT", "지급만기일", 85),
                     tr1002Col("CLNM", "광고주명", 120),   tr1002Col("JBCD", "", 0),                 tr1002Col("SEGMKU", "세금구분", 60),
                     tr1002Col("SEGM", "계산서", 50),      tr1002Col("BKNO", "계좌번호", 120),       tr1002Col("BKNM", "은행명", 80),
                     tr1002Col("BKLM", "예금주", 80),      tr1002Col("KUBN", "", 0),                 tr1002Col("SRT", "", 0)};
        // SRT separates detail ("0") from job subtotal, vendor subtotal and grand total ("1" to
        // "3"), each with its own colour.
        l.levelAlias = QStringLiteral("SRT");
        l.detailCode = QStringLiteral("0");
        l.colourCodes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        // The footer repeats the grand total row.
        l.footerAlias = QStringLiteral("KUBN");
        l.footerCodes = {QStringLiteral("3")};
        return l;
    }();
    return l;
}

// Belongs to the table of tr1002VendorRows and is shared like jobLayout.
const LevelReport::TLayout &vendorLayout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.columns = {tr1002Col("CODE", "", 60),              tr1002Col("CLNM", "외주처", 160),          tr1002Col("NAME", "대표자", 80),
                     tr1002Col("SAUP", "사업자번호", 110),    tr1002Col("JONG", "종목", 120),            tr1002Col("WJMT", "외주금액", 100, true),
                     tr1002Col("VAMT", "부가세", 90, true),   tr1002Col("SJMT", "선지급액", 90, true),   tr1002Col("TTMT", "외주금액계", 100, true),
                     tr1002Col("JBMT", "지급금액", 100, true), tr1002Col("BKNO", "계좌번호", 120),       tr1002Col("BKNM", "은행명", 80),
                     tr1002Col("BKLM", "예금주", 80)};
        // The total row takes the second sum colour and counts nothing in the footer.
        l.levelAlias = QStringLiteral("CODE");
        l.colourCodes = {QString(), QStringLiteral("ZZZZZ")};
        l.footerAlias = QStringLiteral("CODE");
        l.footerCodes = {QStringLiteral("ZZZZZ")};
        // Reverses the footer's choice: rows with the listed code are skipped and the others are
        // summed. Counting the total row as well would double the footer.
        l.footerExcept = true;
        return l;
    }();
    return l;
}

} // namespace TR1002

// Sets up the second grid and the search bar in the order the fields stand on screen. The view
// boxes are created before the vendor fields because CB_gun is handed to addClientPair.
TTR1002F::TTR1002F(QWidget *parent) : TProdReportForm(tr1002Desc(), parent)
{
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(LevelReport::gridColumns(TR1002::vendorLayout()));
    View2->hide();
    layout()->addWidget(View2);
    addView(View2, true);

    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType();
    // The loop works on the addresses of the three members, so it can both create a box and tell
    // which one it is making.
    for (QCheckBox **box : {&CB_gun, &CB_job, &CB_hap}) {
        const bool gun = box == &CB_gun, job = box == &CB_job;
        *box = new QCheckBox(gun ? QStringLiteral("건별") : job ? QStringLiteral("Job단위") : QStringLiteral("합계"), this);
        (*box)->setObjectName(gun ? QStringLiteral("CB_gun") : job ? QStringLiteral("CB_job") : QStringLiteral("CB_hap"));
        bar()->addWidget(*box);
        QCheckBox *b = *box;
        // Reacts to ticking only. viewTicked unticks the other boxes, which fires this signal
        // again with false, and ignoring that keeps the calls from chasing each other.
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
            if (on)
                viewTicked(b);
        });
    }
    addLabel(QStringLiteral("기준월"));
    ac_selt = new QComboBox(this);
    ac_selt->setObjectName(QStringLiteral("ac_selt"));
    // The item data, not the caption or position, goes to detailSql as the basis: "0" selects
    // ga_cgdt, "1" ga_jsdt and "2" gc_jymd.
    ac_selt->addItem(QStringLiteral("청구기준월"), QStringLiteral("0"));
    ac_selt->addItem(QStringLiteral("정산기준월"), QStringLiteral("1"));
    ac_selt->addItem(QStringLiteral("업체청구기준"), QStringLiteral("2"));
    ac_selt->setCurrentIndex(1);
    ac_selt->setToolTip(QStringLiteral("3번은 정산서의 작성일 기준입니다"));
    Keys::list(ac_selt);
    bar()->addWidget(ac_selt);
    addPeriod(QStringLiteral("년월"));
    addLabel(QStringLiteral("거래처명"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 0, QStringLiteral("C"), CB_gun);
    addLabel(QStringLiteral(" 종     목"));
    ac_jbcd = StaffUi::lineEdit(this, QStringLiteral("ac_jbcd"), 3, 0, false);
    ac_jbcd->setFixedWidth(50);
    ac_jbnm = StaffUi::lineEdit(this, QStringLiteral("ac_jbnm"), 0, 0, false);
    ac_jbnm->setReadOnly(true);
    bar()->addWidget(ac_jbcd);
    bar()->addWidget(ac_jbnm);
    connect(ac_jbcd, &QLineEdit::returnPressed, this, [this] {
        // The name lookup can fail with a database error. It is caught here because Qt does not
        // support exceptions leaving a slot.
        try {
            jbcdEnter();
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    });
    addLabel(QStringLiteral("사업자"));
    CB_saup = addChoice("CB_saup", {QStringLiteral("0.전체"), QStringLiteral("1.사업자"), QStringLiteral("2.개인")}, QStringLiteral("0.전체"));
    CB_kulje = new QCheckBox(QStringLiteral("결재란 View"), this);
    CB_kulje->setObjectName(QStringLiteral("CB_kulje"));
    CB_kulje->setToolTip(QStringLiteral("체크하고 출력하면 결재란이 표시됩니다"));
    bar()->addWidget(CB_kulje);
    // A ticked view goes on to its basis; F1 that ticks one goes there too.
    for (QCheckBox *b : {CB_gun, CB_job, CB_hap})
        Keys::tick(b, ac_selt, {}, Keys::TF1::WhenTicked);
    Keys::field(CB_kulje);
    finishSetup();
}

// Reads the view from the boxes, which viewTicked keeps to one at most. Unticking the last one
// gives None, and searching, printing and exporting each test for it.
TR1002::TView TTR1002F::view() const
{
    return CB_gun->isChecked()   ? TR1002::TView::Line
           : CB_job->isChecked() ? TR1002::TView::Job
           : CB_hap->isChecked() ? TR1002::TView::Vendor
                                 : TR1002::TView::None;
}

void TTR1002F::viewTicked(QCheckBox *box)
{
    for (QCheckBox *b : {CB_gun, CB_job, CB_hap})
        if (b != box)
            b->setChecked(false);
    // Another view: both results are closed, and the grid of the view is shown.
    View1->clear();
    View2->clear();
    m_gun = {};
    m_hap = {};
    m_gunOpen = m_hapOpen = false;
    View1->setVisible(box != CB_hap);
    View2->setVisible(box == CB_hap);
}

// Enter in the item field: a typed code gets its name looked up, an empty field opens the item
// popup for the chosen type. A choice delivered as "VJBCD0" fills the same two fields in
// ReceiveMsg.
void TTR1002F::jbcdEnter()
{
    const QString type = ac_tpcd->currentText().left(1);
    if (type.isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("제작구분의 값이 있어야 합니다."), kTr1002Notice);
        return;
    }
    const QString typed = ac_jbcd->text().trimmed();
    if (typed.isEmpty()) {
        ac_jbnm->clear();
        StaffUi::openPopup(QStringLiteral("TSRjbcdF"), className(), 0, type);
    } else {
        ac_jbnm->setText(TTraffic::Get_jbnm(typed));
    }
    // Focus moves on only when a code is present, so an empty field keeps it while the popup is
    // used.
    if (!ac_jbcd->text().trimmed().isEmpty())
        CB_saup->setFocus();
}

void TTR1002F::ProBTNClick()
{
    // The search begins: both results go, so a refused or failed search leaves none to show,
    // print or export under boxes that now say something else.
    View1->clear();
    View2->clear();
    m_gun = {};
    m_hap = {};
    m_gunOpen = m_hapOpen = false;
    TR1002::TFilter f;
    f.view = view();
    if (f.view == TR1002::TView::None) {
        TfrmRs::DevMsg(QStringLiteral("건별,Job단위,합계 중 한개는 Check 하셔야 합니다 !!!"), kTr1002Notice);
        return;
    }
    f.basis = ac_selt->currentData().toString();
    if (f.basis != QLatin1String("0") && f.basis != QLatin1String("1") && f.basis != QLatin1String("2")) {
        TfrmRs::DevMsg(QStringLiteral("기준월을 선택 하셔야 합니다 !!!"), kTr1002Notice);
        ac_selt->setFocus();
        return;
    }
    // The period runs from the first day of the start month to the last day of the end month, both
    // included by BETWEEN. An incomplete year or month is caught by the wholeDate tests below,
    // before the query is built.
    f.from = ProdMeasures::firstDay(ac_year->currentText(), ac_mnth->currentText());
    f.to = ProdMeasures::lastDay(ac_year2->currentText(), ac_mnth2->currentText());
    if (!ProdMeasures::wholeDate(f.from)) {
        TfrmRs::DevMsg(QStringLiteral("시작년월이 부족 합니다 !!!"), kTr1002Notice);
        ac_year->setFocus();
        return;
    }
    if (!ProdMeasures::wholeDate(f.to)) {
        TfrmRs::DevMsg(QStringLiteral("종료년월이 부족 합니다 !!!"), kTr1002Notice);
        ac_year2->setFocus();
        return;
    }
    if (ac_tpcd->currentText().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T. 전체"));
    // The leading character of the choice is its code: "T. 전체" gives "T", and "1.사업자" below gives
    // "1".
    f.type = ac_tpcd->currentText().left(1);
    f.jbcd = ac_jbcd->text().trimmed();
    f.wjcd = ac_wjcd->text().trimmed();
    f.chek = CB_saup->currentText().left(1);
    f.term = Settlement::PaymentTerm();
    // A database error here leaves the method with both results already cleared and the open flags
    // still false.
    LevelReport::TTable t = TR1002::rows(f);
    // Taken before the table is moved into its member, because t must not be relied on afterwards.
    const bool empty = t.rows.empty();
    if (f.view == TR1002::TView::Vendor) {
        m_hap = std::move(t);
        LevelReport::showInGrid(View2, m_hap, TR1002::vendorLayout());
        // Set even when no rows came back: the flag says that a search was made, so printing does
        // not ask for one again.
        m_hapOpen = true;
    } else {
        m_gun = std::move(t);
        LevelReport::showInGrid(View1, m_gun, TR1002::jobLayout());
        m_gunOpen = true;
    }
    // Basis, period and type are stored with the result, so the printed heading describes the
    // search that was made even if the fields are changed afterwards.
    m_basis = f.basis;
    // The months the bounds were read as ("2016-03-01" prints "2016.03").
    m_period = QStringLiteral("%1~%2)").arg(QString(f.from.left(7)).replace(QLatin1Char('-'), QLatin1Char('.')),
                                            QString(f.to.left(7)).replace(QLatin1Char('-'), QLatin1Char('.')));
    // Skips the letter and the dot in front of the type's name.
    m_typeName = ac_tpcd->currentText().mid(2);
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), kTr1002Notice);
}

void TTR1002F::ReceiveMsg(const QString &code, TValueList &params)
{
    // Printing and exporting need both the button's permission and a ticked view; otherwise the
    // message is dropped silently. Codes not handled here go to the base form.
    if (code == QLatin1String("PRINT")) {
        if (allowed(4) && view() != TR1002::TView::None)
            PrintStatement();
    } else if (code == QLatin1String("EXCEL")) {
        if (allowed(5) && view() != TR1002::TView::None)
            excel();
    } else if (code == QLatin1String("VJBCD0")) {
        ac_jbcd->setText(params.Values(QStringLiteral("JBCD")));
        ac_jbnm->setText(params.Values(QStringLiteral("JBNM")));
        if (!ac_jbcd->text().trimmed().isEmpty())
            CB_saup->setFocus();
    } else {
        TProdReportForm::ReceiveMsg(code, params);
    }
}

void TTR1002F::excel()
{
    const TR1002::TView v = view();
    // The line and job views share View1. Ticking another view clears both grids, so the title
    // chosen below cannot end up over rows of a different view.
    TGridView *grid = v == TR1002::TView::Vendor ? View2 : View1;
    if (grid->rowCount() == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."), kTr1002Notice);
        return;
    }
    const QString title = v == TR1002::TView::Line  ? QStringLiteral("거래처별 건별 지불내역")
                          : v == TR1002::TView::Job ? QStringLiteral("거래처별 Job단위 지불내역")
                                                    : QStringLiteral("거래처별 합계 지불내역");
    TPublicFUNC::Excel_GridDown(grid, title, QStringLiteral("No"));
}

void TTR1002F::PrintStatement()
{
    const TR1002::TView v = view();
    if (v == TR1002::TView::None)
        return;
    const bool vendors = v == TR1002::TView::Vendor;
    // Checks the flag of the ticked view rather than its row count, so the prompt to search first
    // appears only when no search has been completed for it.
    if (!(vendors ? m_hapOpen : m_gunOpen)) {
        TfrmRs::DevMsg(QStringLiteral("먼저 조회를 하셔야 합니다.!!"), kTr1002Notice);
        return;
    }
    const QString name = vendors ? QStringLiteral("TR1002BFR") : QStringLiteral("TR1002AFR");
    const bool approval = CB_kulje->isChecked();
    const QString title = v == TR1002::TView::Line  ? QStringLiteral("거래처별 건별 지불내역서")
                          : v == TR1002::TView::Job ? QStringLiteral("거래처별 JobNo별 지불내역서")
                                                    : QStringLiteral("거래처별 합계 지불내역서");
    // Opens the bracket that m_period closes: "정산기간: (" and "2016.03~2016.05)" print as "정산기간:
    // (2016.03~2016.05)".
    const QString prefix = m_basis == QLatin1String("0")   ? QStringLiteral("청구기간: (")
                           : m_basis == QLatin1String("1") ? QStringLiteral("정산기간: (")
                                                           : QStringLiteral("지불기간: (");
    const QString sub = prefix + m_period, type = QStringLiteral("※제작구분: ") + m_typeName;
    // The stored table is printed with the same layout as the grid. The callback adjusts the
    // report's bands and headings and captures local variables by reference, so it must not be
    // kept beyond this call.
    previewTable(name, vendors ? QStringLiteral("FRDSTRB") : QStringLiteral("FRDSTRA"), vendors ? m_hap : m_gun,
                 vendors ? TR1002::vendorLayout() : TR1002::jobLayout(), vendors ? View2 : View1, [&](TReport &rep) {
                     if (approval) {
                         TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("08"), 994, 0);
                     } else {
                         // Without the boxes the title band closes up under the heading.
                         TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("%%"), 994, 0);
                         if (TReportBand *b = rep.findBand(name + QStringLiteral("_rpt")))
                             b->height = 76;
                         if (TMemoView *m = rep.findMemo(QStringLiteral("FR_Date")))
                             m->top = 10;
                     }
                     rep.setMemoText(QStringLiteral("FR_title"), title);
                     rep.setMemoText(QStringLiteral("FR_titleSub"), sub);
                     rep.setMemoText(QStringLiteral("FR_jgku"), type);
                 });
}
