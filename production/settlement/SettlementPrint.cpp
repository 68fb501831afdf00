/*
 * Turns a job's tr140t lines and its tr110t header into rows in memory and fills three report
 * templates from them. Lines are read by readLines, given subtotal rows whose keys end in "ZZ",
 * and sorted as text so that each subtotal lands behind the lines it sums. The completion report
 * takes rows its caller has built with CompletionRows or CompletionRowsAsShown, while the
 * statement builds its own from its options. Each Prepare function loads its template first and
 * returns false if that fails, then sets data, memos, approval boxes and logo, and calls prepare()
 * last. Nothing here writes to the database.
 */
#include "production/settlement/SettlementPrint.h"

#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "production/JobRecord.h"
#include "core/report/ReportLogo.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <map>

// An unknown job leaves kindName empty, so the title then reads "제작() 완료 보고서".
QString TSettlementHeader::title() const { return QStringLiteral("제작(") + kindName + QStringLiteral(") 완료 보고서"); }

namespace SettlementPrint {

namespace {

// "###,##0"
QString grouped(double v)
{
    // The English locale is fixed so that the thousands separator is a comma whatever the system's
    // regional settings. llround rounds halves away from zero: 1234.5 prints "1,235" and -0.5
    // prints "-1".
    QLocale l(QLocale::English);
    return l.toString(static_cast<qlonglong>(std::llround(v)));
}
QString kubn(const QString &ckcd)
{
    // "*" is a line mirrored from a provisional payment, "#" one that has a tr170t row. Other
    // marks, an empty one included, give one space rather than an empty text.
    return ckcd == QLatin1String("*") ? QStringLiteral("가") : ckcd == QLatin1String("#") ? QStringLiteral("선") : QStringLiteral(" ");
}

// One settlement line with its item and vendor names already looked up; null columns arrive as
// empty text or 0, so the row builders need no null checks.
struct TLine {
    QString hmcd, hmno, hmnm, des1, clnm, clcd, desc, vtkb, ckcd;
    double srng = 0, dnka = 0, amnt = 0, vamt = 0, givt = 0;
};

// readLines takes the columns by position, so a column added or moved here must be changed there
// too. The text ends inside its WHERE clause, which lets callers append " AND ..." or " ORDER BY
// ...". As it stands it covers every revision of the job. The left joins keep a line whose item or
// vendor code has no master row, with an empty name.
const QString kLineSelect = QStringLiteral(
    "SELECT a.gc_hmcd, a.gc_hmno, COALESCE(t.cd_des2, ''), COALESCE(c.ad_clnm, ''), COALESCE(a.gc_clcd, ''), COALESCE(a.gc_desc, ''), "
    "COALESCE(a.gc_vtkb, ''), COALESCE(a.gc_ckcd, ''), COALESCE(a.gc_srng, 0), COALESCE(a.gc_dnka, 0), COALESCE(a.gc_amnt, 0), "
    "COALESCE(a.gc_vamt, 0), COALESCE(a.gc_givt, 0) FROM tr140t a LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = a.gc_hmcd "
    "LEFT JOIN client c ON c.ad_clcd = a.gc_clcd WHERE a.gc_krno = :p_gc_krno");

// The sql must select the columns of kLineSelect in the same order and use :p_gc_krno as its only
// placeholder.
std::vector<TLine> readLines(const QString &sql, const QString &krno)
{
    std::vector<TLine> out;
    QSqlQuery q = Db::exec(sql, {{":p_gc_krno", krno}});
    while (Db::next(q)) {
        TLine l;
        l.hmcd = q.value(0).toString();
        l.hmno = q.value(1).toString();
        l.hmnm = q.value(2).toString();
        l.clnm = q.value(3).toString();
        // Trimmed because StatementRows decides with isEmpty() whether a line has a vendor; a code
        // of blanks has to count as none.
        l.clcd = q.value(4).toString().trimmed();
        l.desc = q.value(5).toString();
        l.vtkb = q.value(6).toString();
        // kubn compares the mark exactly, so padding around "*" or "#" would make it print as
        // unmarked.
        l.ckcd = q.value(7).toString().trimmed();
        l.srng = q.value(8).toDouble();
        l.dnka = q.value(9).toDouble();
        l.amnt = q.value(10).toDouble();
        l.vamt = q.value(11).toDouble();
        l.givt = q.value(12).toDouble();
        out.push_back(l);
    }
    return out;
}

// Group names ("cd_des1" of the group's "xx00" item).
QString groupName(const QString &code)
{
    return Db::scalar(QStringLiteral("SELECT COALESCE(cd_des1, '') FROM tr010t WHERE cd_iden = '3' AND cd_code = :p_cd_code"), {{":p_cd_code", code}})
        .toString();
}

// Compares the named fields as text in the order given; the first one that differs decides. Digits
// sort before letters, so "1010" < "10ZZ" < "1100" puts the subtotal of group 10 after its last
// line and before group 11. Each key must be a field of the set, since its index is used
// unchecked.
void sortRows(TReportDataSet &d, const QStringList &keys)
{
    QList<int> idx;
    for (const QString &k : keys)
        idx << d.fieldIndex(k);
    // Stable, so rows equal in all keys keep the order in which they were read or added.
    std::stable_sort(d.rows.begin(), d.rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        for (int i : idx) {
            const QString x = a[i].toString(), y = b[i].toString();
            if (x != y)
                return x < y;
        }
        return false;
    });
}

// Sets the header memos that the completion report and the statement have in common; the title is
// left to the caller because the two differ there. A header that was not found prints empty texts
// and zeros.
void fillHeader(TReport &rep, const QString &krno, const TSettlementHeader &h)
{
    rep.setMemoText(QStringLiteral("F_jobno"), JobRecord::displayForm(krno));
    rep.setMemoText(QStringLiteral("F_jobnm"), h.desc);
    rep.setMemoText(QStringLiteral("F_clnm"), h.clnm);
    rep.setMemoText(QStringLiteral("F_brnm"), h.brnm);
    rep.setMemoText(QStringLiteral("F_aenm"), h.aenm);
    rep.setMemoText(QStringLiteral("F_crnm"), h.crnm);
    rep.setMemoText(QStringLiteral("F_pdnm"), h.pdnm);
    rep.setMemoText(QStringLiteral("F_jbnm"), h.jbnm);
    rep.setMemoText(QStringLiteral("F_sznm"), h.sznm);
    rep.setMemoText(QStringLiteral("F_jsdt"), h.jsdt);
    rep.setMemoText(QStringLiteral("F_esmt"), grouped(h.gjm3));
    rep.setMemoText(QStringLiteral("F_cgmt"), grouped(h.cgmt));
    rep.setMemoText(QStringLiteral("F_jsmt"), grouped(h.wjmt));
    // Billed minus outsourcing, with the rate below taken from the same two amounts: 1,000,000
    // billed and 700,000 outsourced print "300,000" and "30.00%".
    rep.setMemoText(QStringLiteral("F_nasu"), grouped(h.cgmt - h.wjmt));
    rep.setMemoText(QStringLiteral("F_youl"), QString::number(RevenueRate(h.cgmt, h.wjmt), 'f', 2) + QStringLiteral("%"));
}

} // namespace

// The job kind is looked up by the first character of the job number. The size name comes from the
// code table, except for size code 'QQQ' in either case, where the job's own ga_sznm is used. The
// left joins let a job with missing staff, brand or client rows still print.
TSettlementHeader Header(const QString &krno)
{
    TSettlementHeader h;
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT COALESCE(k.cd_cdnm, ''), COALESCE(a.ga_desc, ''), COALESCE(c.ad_clnm, ''), COALESCE(b.br_brnm, ''), "
                       "COALESCE(p1.pe_name, ''), COALESCE(p2.pe_name, ''), COALESCE(p3.pe_name, ''), COALESCE(j.cd_des1, ''), "
                       "COALESCE(CASE WHEN UPPER(a.ga_szcd) = 'QQQ' THEN a.ga_sznm ELSE z.cd_des2 END, ''), COALESCE(a.ga_jsdt, ''), "
                       "COALESCE(a.ga_gjm3, 0), COALESCE(a.ga_cgmt, 0), COALESCE(a.ga_wjmt, 0) FROM tr110t a "
                       "LEFT JOIN client c ON c.ad_clcd = a.ga_clcd LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                       "LEFT JOIN pe101t p1 ON p1.pe_sabn = a.ga_aesb LEFT JOIN pe101t p2 ON p2.pe_sabn = a.ga_crsb "
                       "LEFT JOIN pe101t p3 ON p3.pe_sabn = a.ga_pdsb LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                       "LEFT JOIN tr010t z ON z.cd_iden = '2' AND z.cd_code = a.ga_szcd "
                       "LEFT JOIN tr050t k ON k.cd_code = SUBSTRING(a.ga_krno FROM 1 FOR 1) WHERE a.ga_krno = :p_ga_krno"),
        {{":p_ga_krno", krno}});
    // An unknown job returns the default header with found still false; callers that need to tell
    // it from an empty job must test that flag.
    if (!Db::next(q))
        return h;
    h.found = true;
    // The pointers stand in the order of the first ten selected columns and the three amounts
    // follow as columns 10 to 12. Changing the SELECT means changing this list and the indexes
    // with it.
    QString *texts[] = {&h.kindName, &h.desc, &h.clnm, &h.brnm, &h.aenm, &h.crnm, &h.pdnm, &h.jbnm, &h.sznm, &h.jsdt};
    for (int i = 0; i < 10; ++i)
        *texts[i] = q.value(i).toString();
    h.gjm3 = q.value(10).toDouble();
    h.cgmt = q.value(11).toDouble();
    h.wjmt = q.value(12).toDouble();
    return h;
}

// The sign of the billed amount picks the case, which also avoids a division by zero. Billed 1000
// with outsourcing 700 gives 30, and with outsourcing 1500 gives -50. A negative bill gives 0
// whatever the outsourcing.
double RevenueRate(double c, double w)
{
    if (c < 0)
        return 0;
    if (c > 0)
        return (c - w) * 100 / c;
    // Nothing billed: outsourcing cost counts as a full loss (-100), negative outsourcing as a
    // full gain (100), and neither as 0.
    return w < 0 ? 100 : w > 0 ? -100 : 0;
}

namespace {
// AMCD and HMCD both start as the line's item code. They part only in subtotal rows, where AMCD
// carries the sort key and HMCD the group code. The tax columns hold the values TTaxCalc derives
// from the line's tax kind, not the stored ones.
TReportDataSet completionSet(const std::vector<TLine> &lines)
{
    TReportDataSet d({QStringLiteral("AMCD"), QStringLiteral("HMCD"), QStringLiteral("HMNM"), QStringLiteral("CLNM"), QStringLiteral("AMNT"),
                      QStringLiteral("VAMT"), QStringLiteral("jumt"), QStringLiteral("gimt"), QStringLiteral("KUBN")});
    for (const TLine &l : lines)
        d.addRow({l.hmcd, l.hmcd, l.hmnm, l.clnm, l.amnt, TTaxCalc::shownTax(l.vtkb, l.vamt), TTaxCalc::shownLocal(l.vtkb, l.givt),
                  TTaxCalc::payable(l.vtkb, l.amnt, l.vamt, l.givt), kubn(l.ckcd)});
    return d;
}
} // namespace

// Lines of all revisions are included here, unlike in CompletionRowsAsShown.
TReportDataSet CompletionRows(const QString &krno)
{
    const std::vector<TLine> lines = readLines(kLineSelect + QStringLiteral(" ORDER BY a.gc_hmcd, a.gc_hmno"), krno);
    TReportDataSet d = completionSet(lines);
    // Keyed by the first two characters of the item code; the four sums are AMNT, VAMT, jumt and
    // gimt.
    std::map<QString, std::array<double, 4>> groups;
    for (const QVariantList &r : d.rows) {
        auto &g = groups[r[0].toString().left(2)];
        // Columns 4 to 7 of completionSet. Summing the finished rows rather than the stored values
        // makes the subtotals follow the taxes as shown, so the column order there and this offset
        // belong together.
        for (int i = 0; i < 4; ++i)
            g[size_t(i)] += r[4 + i].toDouble();
    }
    for (const auto &[grp, s] : groups)
        d.addRow({grp + QStringLiteral("ZZ"), grp + QStringLiteral("00"), QStringLiteral("<항 목 계>"), QStringLiteral(" "),
                  static_cast<qlonglong>(std::llround(s[0])), s[1], s[2], s[3], QStringLiteral(" ")});
    // The subtotals were appended at the end; this moves each one behind its own group.
    sortRows(d, {QStringLiteral("AMCD"), QStringLiteral("HMCD")});
    return d;
}

QString ShownOrder(const TGridView *lines)
{
    // Grid field -> fixed sort expression; nothing typed reaches the SQL.
    static const std::pair<const char *, const char *> table[] = {
        {"CODE", "a.gc_hmcd"},   {"HMNM", "t.cd_des2"},          {"JYMD", "a.gc_jymd"},
        {"DESCR", "a.gc_desc"},  {"AMNT", "a.gc_amnt"},          {"VAMT", "a.gc_vamt"},
        {"VTKB", "a.gc_vtkb"},   {"JUMT", "a.gc_givt * -1"},     {"GIMT", "a.gc_amnt + a.gc_vamt"},
        {"CLNM", "c.ad_clnm"},   {"SNDT", "a.gc_sndt"}};
    // Each result starts with a blank so that it can be appended directly to a WHERE clause.
    const QString fallback = QStringLiteral(" ORDER BY a.gc_hmcd, a.gc_hmno");
    if (!lines)
        return fallback;
    // Pairs of column index and sort direction; a grid without sorting gets the item and line
    // order.
    auto keys = lines->sortColumns();
    if (keys.isEmpty())
        return fallback;
    // The first sorted column in column order decides.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const QString field = lines->column(keys.first().first).field;
    // The field name is only compared with the table and the matching fixed expression is used, so
    // a new sortable grid column needs an entry here to affect the print. Until then it falls
    // through to the default order.
    for (const auto &[f, expr] : table)
        if (field == QLatin1String(f))
            return QStringLiteral(" ORDER BY ") + QString::fromLatin1(expr) +
                   (keys.first().second == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    return fallback;
}

// Adds no subtotals and does not sort again: the rows must stay in the order the database returned
// them, which follows the grid rather than the item groups.
TReportDataSet CompletionRowsAsShown(const QString &krno, const TGridView *lines)
{
    return completionSet(readLines(kLineSelect + QStringLiteral(" AND a.gc_revn = '0'") + ShownOrder(lines), krno));
}

TReportDataSet StatementRows(const QString &krno, const QString &kind, bool vendorsOnly)
{
    // The regular-price form covers vendor lines only, so kind "4" overrides the caller's
    // vendorsOnly.
    const bool regular = kind == QLatin1String("4");
    if (regular)
        vendorsOnly = true;
    TReportDataSet d({QStringLiteral("AMCD"), QStringLiteral("HMCD"), QStringLiteral("HMNM"), QStringLiteral("HMNO"), QStringLiteral("NEYG"),
                      QStringLiteral("CLNM"), QStringLiteral("SRNG"), QStringLiteral("DNKA"), QStringLiteral("AMNT"), QStringLiteral("KUBN")});
    std::map<QString, double> sums;
    // Read without an ORDER BY, since the sort at the end fixes the order of lines and subtotals
    // together.
    for (const TLine &l : readLines(kLineSelect, krno)) {
        if (vendorsOnly && l.clcd.isEmpty())
            continue;
        // Quantities are rounded to one decimal (1.25 becomes 1.3) and money to whole units. The
        // sums below add the unrounded amounts and are rounded once, when their row is made.
        d.addRow({l.hmcd, l.hmcd, l.hmnm, l.hmno, l.desc, l.clnm, std::round(l.srng * 10) / 10, static_cast<qlonglong>(std::llround(l.dnka)),
                  static_cast<qlonglong>(std::llround(l.amnt)), kubn(l.ckcd)});
        // Codes are compared as text. In the regular form a code below "2000" counts as regular
        // price and one from "2000" up to below "9000" as outsourcing. Codes from "9000" on are
        // listed but enter neither subtotal.
        if (!regular)
            sums[l.hmcd.left(2)] += l.amnt;
        else if (l.hmcd < QLatin1String("2000"))
            sums[QStringLiteral("1A")] += l.amnt;
        else if (l.hmcd < QLatin1String("9000"))
            sums[QStringLiteral("8A")] += l.amnt;
    }
    if (regular) {
        // Both subtotals print, zero included, so the page always shows the split.
        for (const char *g : {"1A", "8A"}) {
            // The keys are chosen for the sort: "1999" < "1AZZ" < "2000" and "8999" < "8AZZ" <
            // "9000", so each subtotal closes its own range of codes. sums[grp] creates a 0 for a
            // range without lines.
            const QString grp = QString::fromLatin1(g);
            d.addRow({grp + QStringLiteral("ZZ"), grp + QStringLiteral("ZZ"),
                      grp == QLatin1String("1A") ? QStringLiteral("[정가항목소계]") : QStringLiteral("[외주항목소계]"), QStringLiteral("00"),
                      QStringLiteral(" "), QStringLiteral(" "), 0.0, 0LL, static_cast<qlonglong>(std::llround(sums[grp])), QStringLiteral(" ")});
        }
    } else {
        // Only groups with at least one listed line have an entry, so no empty group prints. The
        // label takes the name of the group's "xx00" code.
        for (const auto &[grp, s] : sums)
            d.addRow({grp + QStringLiteral("ZZ"), grp + QStringLiteral("00"), QStringLiteral("[") + groupName(grp + QStringLiteral("00")) + QStringLiteral("소계]"),
                      QStringLiteral("00"), QStringLiteral(" "), QStringLiteral(" "), 0.0, 0LL, static_cast<qlonglong>(std::llround(s)), QStringLiteral(" ")});
    }
    // HMNO is the third key because several lines can share one item code; it too is compared as
    // text.
    sortRows(d, {QStringLiteral("AMCD"), QStringLiteral("HMCD"), QStringLiteral("HMNO")});
    return d;
}

namespace {
// The subtotal rows sort by their keys ("10ZZ", "1AZZ") and carry no quantity or price; on
// the page they print their label and sum, their codes and zeros blank.
TReportDataSet printedTotals(TReportDataSet d, std::initializer_list<const char *> blanks)
{
    // The set is passed by value, so blanking leaves the caller's rows intact. It must come after
    // sorting, as the codes cleared here are sort keys.
    const int amcd = d.fieldIndex(QStringLiteral("AMCD"));
    for (QVariantList &r : d.rows)
        if (r[amcd].toString().endsWith(QLatin1String("ZZ")))
            for (const char *f : blanks)
                r[d.fieldIndex(QLatin1String(f))] = QVariant();
    return d;
}
} // namespace

// The rows are printed in the order given, with or without subtotals. The memo and data set names
// must match those in the template.
bool PrepareCompletion(TReport &rep, const QString &krno, const TReportDataSet &rows)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR140AFR"))))
        return false;
    const TSettlementHeader h = Header(krno);
    rep.setDataSet(QStringLiteral("frxDBDataset0"), printedTotals(rows, {"HMCD"}));
    rep.setMemoText(QStringLiteral("F_title"), h.title());
    fillHeader(rep, krno, h);
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("07"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("%%"), 26.46, 0);
    ReportLogo::fill(rep);
    return rep.prepare();
}

bool PrepareStatement(TReport &rep, const QString &krno, const TStatementOptions &o)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR140BFR"))))
        return false;
    // Read once and used for both the title and the shared memos.
    const TSettlementHeader h = Header(krno);
    rep.setDataSet(QStringLiteral("frxDBDataset1"), printedTotals(StatementRows(krno, o.kind, o.vendorsOnly), {"HMCD", "HMNO", "SRNG", "DNKA"}));
    rep.setMemoText(QStringLiteral("F_title"), o.kind == QLatin1String("4") ? QStringLiteral("제작 완료 보고서") : h.title());
    // Hiding the date sets an empty text instead of skipping the memo, so nothing from the
    // template shows in its place.
    rep.setMemoText(QStringLiteral("F_printdt"), o.hideDate ? QString() : QStringLiteral("출력일:") + o.printDate);
    fillHeader(rep, krno, h);
    // Summed separately because the listed rows may include lines without a vendor, and the
    // regular form's two subtotals leave out codes from "9000" on. It covers every revision, as
    // the listed rows do.
    const double withVendor =
        Db::scalar(QStringLiteral("SELECT COALESCE(SUM(gc_amnt), 0) FROM tr140t WHERE gc_krno = :p_gc_krno AND COALESCE(gc_clcd, '') <> ''"),
                   {{":p_gc_krno", krno}})
            .toDouble();
    rep.setMemoText(QStringLiteral("F_hamnt"), grouped(withVendor));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, o.hideApproval ? QStringLiteral("%%") : QStringLiteral("07"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("0B"), 26.46, 0);
    ReportLogo::fill(rep);
    return rep.prepare();
}

// The three options W44, W66 and W88 share one income kind. None yields an empty text, which
// PrepareServiceOrder takes as a sign to leave its memo alone.
QString IncomeKind(TTaxOption o)
{
    switch (o) {
    case TTaxOption::Vat:
        return QStringLiteral("부가세");
    case TTaxOption::W33:
        return QStringLiteral("사업소득");
    case TTaxOption::W44:
    case TTaxOption::W66:
    case TTaxOption::W88:
        return QStringLiteral("기타소득");
    case TTaxOption::Free:
        return QStringLiteral("비과세");
    case TTaxOption::None:
        break;
    }
    return {};
}

// Title, advertiser and vendor name are printed as passed in; only the vendor's contact and bank
// details and the amount are read here, by vendor code.
bool PrepareServiceOrder(TReport &rep, const QString &krno, const QString &jobTitle, const QString &advertiser, const QString &vendor,
                         const QString &vendorName, TTaxOption option)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR140CFR"))))
        return false;
    rep.setMemoText(QStringLiteral("FR_jobno"), JobRecord::displayForm(krno));
    rep.setMemoText(QStringLiteral("FR_jobnm"), jobTitle);
    rep.setMemoText(QStringLiteral("FR_clnm"), advertiser);
    rep.setMemoText(QStringLiteral("F_name"), vendorName);
    rep.setMemoText(QStringLiteral("F_nm2"), vendorName);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT COALESCE(ad_saup, ''), COALESCE(ad_juso1, ''), COALESCE(ad_juso2, ''), COALESCE(ad_phon, ''), "
                                          "COALESCE(ad_bknm, ''), COALESCE(ad_bkno, '') FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", vendor}});
    // Without a client row these five memos keep whatever the template holds.
    if (Db::next(q)) {
        rep.setMemoText(QStringLiteral("F_juminno"), q.value(0).toString());
        rep.setMemoText(QStringLiteral("F_addr"), q.value(1).toString() + QStringLiteral(" ") + q.value(2).toString());
        rep.setMemoText(QStringLiteral("F_pone"), q.value(3).toString());
        rep.setMemoText(QStringLiteral("F_banknm"), q.value(4).toString());
        rep.setMemoText(QStringLiteral("F_bankno"), q.value(5).toString());
    }
    // All of the vendor's lines in this job are added up, whatever their revision, so one request
    // covers them together.
    const double amount = Db::scalar(QStringLiteral("SELECT COALESCE(SUM(gc_amnt), 0) FROM tr140t WHERE gc_krno = :p_gc_krno AND gc_clcd = :p_gc_clcd"),
                                     {{":p_gc_krno", krno}, {":p_gc_clcd", vendor}})
                             .toDouble();
    // A zero sum prints the currency word alone, without a figure.
    rep.setMemoText(QStringLiteral("F_amnt"), amount == 0 ? QStringLiteral("원") : grouped(amount) + QStringLiteral("원"));
    const QString segm = IncomeKind(option);
    if (!segm.isEmpty())
        rep.setMemoText(QStringLiteral("F_segm"), segm);
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("07"), 665.39, 0);
    TPublicFUNC::Set_FRFm_ApprovalL(rep, QStringLiteral("3A"), 26.46, 0);
    ReportLogo::fill(rep);
    return rep.prepare();
}

} // namespace SettlementPrint
