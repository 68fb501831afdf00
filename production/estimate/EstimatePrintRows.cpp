/*
 * Reads one job's estimate lines and turns them into a sorted list of print rows with subtotals,
 * outsourcing total, grand total, VAT and total with VAT. showPrintout runs the whole path:
 * loadHeader, printRows with the tax class from that header, preparePrintout, preview. The
 * two-letter kind in hmcd3 tells readers of the rows what a row is, from AA for items to GG for
 * the total with VAT. The sort key hmcd2 alone puts the computed rows in their places, so the two
 * have to be changed together.
 */
#include "production/estimate/EstimatePrintRows.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>

namespace EstimateRows {

TEstimateHeader loadHeader(const QString &krno)
{
    TEstimateHeader h;
    h.krno = krno;
    h.display = JobRecord::displayForm(krno);
    // The left joins keep the job's row when client, brand, size or staff entries are missing;
    // those texts then come back empty. Size code QQQ, in either case, takes the size text from
    // the job itself instead of the code table.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT a.ga_clcd, c.ad_clnm, a.ga_desc, "
                       "CASE WHEN UPPER(COALESCE(a.ga_szcd, '')) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des2 END AS sznm, "
                       "j.cd_des1 AS jbnm, b.br_brnm, p.pe_name, a.ga_gjd1, "
                       "COALESCE(a.ga_big1, '') || ' ' || COALESCE(a.ga_big2, '') AS big12, "
                       "COALESCE(a.ga_big3, '') || ' ' || COALESCE(a.ga_big4, '') AS big34, t.cd_cdnm "
                       "FROM tr110t a LEFT JOIN client c ON c.ad_clcd = a.ga_clcd "
                       "LEFT JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd "
                       "LEFT JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                       "LEFT JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                       "LEFT JOIN pe101t p ON p.pe_sabn = a.ga_aesb "
                       "LEFT JOIN tr050t t ON t.cd_code = SUBSTRING(a.ga_krno FROM 1 FOR 1) "
                       "WHERE a.ga_krno = :p_ga_krno"),
        {{":p_ga_krno", krno}});
    // Without a row the header keeps just the number and its display form, and found stays false;
    // the tax class is not looked up.
    if (!Db::next(q))
        return h;
    h.found = true;
    h.clcd = q.value(0).toString();
    h.clnm = q.value(1).toString();
    h.desc = q.value(2).toString();
    h.size = q.value(3).toString();
    h.category = q.value(4).toString();
    h.brand = q.value(5).toString();
    h.aenm = q.value(6).toString();
    h.gjd1 = q.value(7).toString();
    h.media = q.value(8).toString();
    h.reference = q.value(9).toString();
    h.typeName = q.value(10).toString();
    h.taxFree = TPublicFUNC::Get_Foreign_Co(h.clcd);
    return h;
}

std::vector<TPrintRow> printRows(const QString &krno, const TPrintRowOptions &o)
{
    // The query sets no order, as the sort at the end decides it. Codes are compared as text from
    // here on, which works as numeric order only while they have four digits.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT g.gb_hmcd, g.gb_hmno, i.cd_des1, i.cd_des2, g.gb_desc, g.gb_srng, g.gb_dnka, g.gb_amnt, g.gb_wjkb "
                                          "FROM tr120t g LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.gb_hmcd "
                                          "WHERE g.gb_krno = :p_gb_krno"),
                           {{":p_gb_krno", krno}});
    std::vector<TPrintRow> rows;
    struct Group { QString kunm; double sum = 0; };
    std::map<QString, Group> groups; // by the first two digits of the item code
    // Kept optional so that a total over no line stays empty instead of printing 0. The total, VAT
    // and outsourcing rows are still added in that case.
    std::optional<double> total, outsourcing;
    while (Db::next(q)) {
        const QString hmcd = q.value(0).toString().trimmed();
        const double amnt = q.value(7).toDouble();
        total = total.value_or(0) + amnt;
        if (hmcd < QLatin1String("1000"))
            continue; // below the item bands: counted in the total only
        TPrintRow r;
        r.hmcd = r.hmcd2 = hmcd;
        r.hmno = q.value(1).toString();
        r.kunm = q.value(2).toString();
        r.hmnm = q.value(3).toString();
        r.tdesc = q.value(4).toString();
        r.sura = q.value(5).toDouble();
        r.dnga = q.value(6).toDouble();
        r.amnt = amnt;
        // Codes from 9000 are fee lines: they count in the total but belong to no group, so they
        // get no subtotal and stay out of the outsourcing sum.
        if (hmcd >= QLatin1String("9000")) {
            r.hmcd3 = QStringLiteral("DD");
        } else {
            r.hmcd3 = QStringLiteral("AA");
            if (o.withNoFee && q.value(8).toString().trimmed() == QLatin1String("1"))
                r.nofee = QStringLiteral("N/C");
            Group &g = groups[hmcd.left(2)];
            // The lines of a group may carry different names or none; the greatest text wins, so
            // an empty name does not displace a filled one.
            g.kunm = std::max(g.kunm, r.kunm);
            g.sum += amnt;
            // Example: 1010 with 300,000, 2010 with 500,000, 2110 with 200,000 and 9000 with
            // 105,000 give three subtotals of 300,000, 500,000 and 200,000, outsourcing 700,000,
            // total 1,105,000, VAT 110,500 and 1,215,500 with VAT.
            if (hmcd >= QLatin1String("2000"))
                outsourcing = outsourcing.value_or(0) + amnt;
        }
        rows.push_back(std::move(r));
    }
    auto computed = [&](const QString &hmcd, const QString &hmcd2, const char *kind, const QString &hmnm, const QString &tdesc,
                        std::optional<double> amnt) {
        TPrintRow r;
        r.hmcd = hmcd;
        r.hmcd2 = hmcd2;
        r.hmcd3 = QString::fromLatin1(kind);
        r.hmno = QStringLiteral("01");
        r.hmnm = hmnm;
        r.tdesc = tdesc;
        r.amnt = amnt;
        rows.push_back(std::move(r));
    };
    // The key of group 20 is 20AA, which sorts after 2010 or 2099 and before 2110, so the subtotal
    // closes its own group.
    for (const auto &[g, v] : groups)
        computed(g + QStringLiteral("00"), g + QStringLiteral("AA"), "BB", v.kunm + QStringLiteral("소계"), QStringLiteral("(항목별 소계)"), v.sum);
    // 89AB falls behind a subtotal 89AA and before the fee lines from 9000. The small letters of
    // aaAA, aaAB and aaAC put the last three rows after every numeric code.
    computed(QStringLiteral("8900"), QStringLiteral("89AB"), "CC", QStringLiteral("외주항목계"), QStringLiteral("(정가,수수료제외 합)"), outsourcing);
    computed(QStringLiteral("aa00"), QStringLiteral("aaAA"), "EE", QStringLiteral("합계"), QStringLiteral("(정가+외주+수수료)"), total);
    std::optional<double> vat, withVat;
    if (total) {
        // The VAT row of a tax-free client carries the total itself, as the documents print it.
        vat = o.taxFree ? *total : *total / 10;
        withVat = o.taxFree ? *total : *total / 10 + *total;
    }
    computed(QStringLiteral("aa00"), QStringLiteral("aaAB"), "FF", QStringLiteral("VAT"),
             o.taxFree ? QStringLiteral("(면세  )") : QStringLiteral("(합계의 10%)"), vat);
    computed(QStringLiteral("aa00"), QStringLiteral("aaAC"), "GG", o.taxFree ? QStringLiteral("Total(면세)") : QStringLiteral("Total(vat포함)"),
             o.taxFree ? (o.sheetTexts ? QStringLiteral("(합계+면세)") : QStringLiteral("(합계)")) : QStringLiteral("(합계+vat)"), withVat);
    // Binary text order: digits before capitals before small letters.
    std::stable_sort(rows.begin(), rows.end(), [](const TPrintRow &a, const TPrintRow &b) {
        // Lines with the same code follow their number, compared as text; rows equal in both keep
        // the order in which they were added.
        return a.hmcd2 != b.hmcd2 ? a.hmcd2 < b.hmcd2 : a.hmno < b.hmno;
    });
    return rows;
}

namespace {
TReportDataSet dataSet(const std::vector<TPrintRow> &rows)
{
    TReportDataSet d({QStringLiteral("HMCD"), QStringLiteral("HMCD2"), QStringLiteral("HMCD3"), QStringLiteral("HMNO"), QStringLiteral("KUNM"),
                      QStringLiteral("HMNM"), QStringLiteral("TDESC"), QStringLiteral("SURA"), QStringLiteral("DNGA"), QStringLiteral("AMNT"),
                      QStringLiteral("NOFEE")});
    // An empty amount becomes a null value, so the template can tell it from an amount of 0.
    for (const TPrintRow &r : rows)
        d.addRow({r.hmcd, r.hmcd2, r.hmcd3, r.hmno, r.kunm, r.hmnm, r.tdesc, r.sura, r.dnga, r.amnt ? QVariant(*r.amnt) : QVariant(),
                  r.nofee});
    return d;
}
} // namespace

bool preparePrintout(TReport &rep, const TEstimateHeader &h, const std::vector<TPrintRow> &rows, const QString &logoFile)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR120BFR"))))
        return false;
    rep.setDataSet(QStringLiteral("Fdata"), dataSet(rows));
    const std::pair<const char *, QString> memos[] = {{"P_jobno", h.display}, {"P_clnm", h.clnm}, {"P_desc", h.desc},
                                                      {"P_size", h.size},     {"P_aenm", h.aenm}, {"P_date", h.gjd1}};
    for (const auto &[name, text] : memos)
        rep.setMemoText(QString::fromLatin1(name), text);
    // A template without this picture object is accepted. When the logo file is unset, missing or
    // unreadable, the picture is cleared and the printout goes ahead without it.
    if (TPictureView *logo = rep.findPicture(QStringLiteral("Flogo"))) {
        if (logoFile.isEmpty() || !QFileInfo::exists(logoFile) || !logo->loadFromFile(logoFile))
            logo->clear();
    }
    // Comes last, because preparing lays out the pages from the data set, memos and picture
    // assigned above.
    return rep.prepare();
}

void showPrintout(const QString &krno, bool withNoFee)
{
    try {
        // The header is needed first: its tax class decides the texts and amounts of the VAT rows.
        // sheetTexts keeps its default, since that wording is for the Excel sheet.
        const TEstimateHeader h = loadHeader(krno);
        TPrintRowOptions o;
        o.taxFree = h.taxFree;
        o.withNoFee = withNoFee;
        TReport rep;
        if (!preparePrintout(rep, h, printRows(krno, o), PublicVar().LogoFile)) {
            TfrmRs::Warning(rep.lastError());
            return;
        }
        rep.showPreview();
    } catch (const TDbError &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    }
}

} // namespace EstimateRows
