/*
 * Compares what jobs were billed with what their outside vendors cost, one row per vendor and job,
 * with a subtotal per vendor and a grand total. ProBTNClick collects the period, business type,
 * vendor, advertiser and brand into a TFilter; detailSql lets the database group the lines, and
 * rows adds the level rows and rates in one pass. That pass needs the groups in vendor order. The
 * period and business type texts are saved at the search, and fillReport prints those.
 */
#include "production/reports/TR1010P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1010F);

namespace {

// Shares the "code:name" shape of the database entries. Its code "000" is the value detailSql
// takes as no type filter, so the two must change together.
const QString kTr1010AnyType = QStringLiteral("000:구분없음");

ProdReport::TDesc tr1010Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("외주처업종별조회(TR1010F)");
    d.buttons = {4, 5};
    d.layout = TR1010::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.reportName = QStringLiteral("TR1010FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noSearchWarning = true;
    d.logoPicture = QStringLiteral("FR_logo");
    d.excelTitle = QStringLiteral("외주처업종별조회");
    return d;
}

} // namespace

namespace TR1010 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        l.columns = {
            {QStringLiteral("WJCD"), QStringLiteral("WJCD"), {}, 0},
            {QStringLiteral("WJNM"), QStringLiteral("WJNM"), QStringLiteral("외주처명"), 140},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 140},
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("NEYG"), QStringLiteral("NEYG"), QStringLiteral("내용"), 220},
            {QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("청구금액"), 110, true, true},
            {QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("외주금액"), 110, true, true},
            {QStringLiteral("WJYL"), QStringLiteral("외주율"), QStringLiteral("외주율"), 70, false, false, {}, QStringLiteral(",##0.##")},
            {QStringLiteral("CGDT"), QStringLiteral("청구일"), QStringLiteral("청구일"), 80},
        };
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

// Returns the choices as "code:name", with the unfiltered entry first because ProBTNClick falls
// back to index 0. ProBTNClick cuts the text at fixed positions, which fits codes of three
// characters.
QStringList businessTypes()
{
    QStringList out{kTr1010AnyType};
    QSqlQuery q = Db::exec(QStringLiteral("SELECT cd_code, cd_des1 FROM tr010t WHERE cd_iden = '4' ORDER BY cd_code"));
    while (Db::next(q))
        out << q.value(0).toString().trimmed() + QLatin1Char(':') + q.value(1).toString();
    return out;
}

QString detailSql(const TFilter &f, TBinds *binds)
{
    // The column name goes into the statement as text, since a bind can carry a value but not a
    // name.
    const QString basis = ProdMeasures::basisColumn(f.basis);
    // The join repeats a job for each of its vendor lines, so the billed amount is taken with MAX
    // and the line amounts with SUM. A job billed at 1000 with lines of 300 and 200 for one vendor
    // gives 1000 and 500; summing both would give 2000. The inner join leaves out jobs without
    // vendor lines.
    QString sql = QStringLiteral("SELECT l.gc_clcd AS WJCD, MAX(v.ad_clnm) AS WJNM, j.ga_clcd AS CLCD, MAX(a.ad_clnm) AS CLNM, "
                                 "j.ga_krno AS KRNO, MAX(j.ga_desc) AS NEYG, "
                                 "CAST(MAX(COALESCE(j.ga_cgmt, 0)) AS NUMERIC(18, 0)) AS CGMT, "
                                 "CAST(SUM(COALESCE(l.gc_amnt, 0)) AS NUMERIC(18, 0)) AS WJMT, MAX(j.ga_cgdt) AS CGDT "
                                 "FROM tr110t j JOIN tr140t l ON l.gc_krno = j.ga_krno "
                                 "LEFT JOIN client v ON v.ad_clcd = l.gc_clcd LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                                 "WHERE j.%1 BETWEEN :p_from AND :p_to AND l.gc_clcd IS NOT NULL AND l.gc_clcd <> ''")
                      .arg(basis);
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // Adds one equality test and its bind together, so the placeholders and the bind list stay in
    // step. An empty box adds neither and so does not narrow the search.
    auto equal = [&](const char *column, const char *name, const QString &value) {
        if (value.isEmpty())
            return;
        sql += QStringLiteral(" AND %1 = %2").arg(QLatin1String(column), QLatin1String(name));
        binds->push_back({QString::fromLatin1(name), value});
    };
    equal("l.gc_clcd", ":p_wjcd", f.wjcd);
    equal("j.ga_clcd", ":p_clcd", f.clcd);
    equal("j.ga_brcd", ":p_brcd", f.brcd);
    // A type such as "C01" asks for that type and for vendor codes starting with "C". Testing a
    // column of the left-joined vendor record also drops lines whose vendor has no such record;
    // without a type they stay, with an empty name.
    if (!f.type.isEmpty() && f.type != QLatin1String("000")) {
        // The type's first letter also begins every code of its vendors.
        sql += QStringLiteral(" AND v.ad_prod = :p_type AND SUBSTRING(l.gc_clcd FROM 1 FOR 1) = :p_lead");
        binds->push_back({":p_type", f.type});
        binds->push_back({":p_lead", f.type.left(1)});
    }
    // The positions 1 and 5 mean the vendor code and the job number in the select list. Inserting
    // a column before either one silently changes the order that rows relies on.
    return sql + QStringLiteral(" GROUP BY l.gc_clcd, j.ga_clcd, j.ga_krno ORDER BY 1, 5");
}

LevelReport::TTable rows(const TFilter &f)
{
    // The vendor-job groups come in vendor and job order; the vendor and total rows are
    // added in one pass over them, in whole won.
    TBinds binds;
    QSqlQuery q = Db::exec(detailSql(f, &binds), binds);

    LevelReport::TTable t;
    t.fields = {QStringLiteral("WJCD"), QStringLiteral("WJNM"), QStringLiteral("SRT"), QStringLiteral("CLCD"),
                QStringLiteral("CLNM"), QStringLiteral("JOBNO"), QStringLiteral("NEYG"), QStringLiteral("CGMT"),
                QStringLiteral("WJMT"), QStringLiteral("WJYL"), QStringLiteral("CGDT")};
    const QString blank = QStringLiteral(" ");
    // Where no rate can be given, the cell gets a null value instead of a zero that would read as
    // a real rate.
    auto rate = [](qint64 b, qint64 w) {
        const std::optional<double> r = ProdMeasures::rate(ProdMeasures::TRateRule::Outsourcing, b, w);
        return r ? QVariant(*r) : QVariant();
    };
    // Amounts and rate are passed as variants so that the total row can leave them empty; the
    // values follow the order of t.fields.
    auto level = [&](const QVariant &wjcd, const QString &wjnm, const char *srt, const QString &neyg, QVariant b, QVariant w,
                     QVariant r) { t.rows.push_back({wjcd, wjnm, QString::fromLatin1(srt), blank, blank, blank, neyg, b, w, r, blank}); };
    qint64 totalB = 0, totalW = 0, vendB = 0, vendW = 0;
    QVariant vendor;
    QString vendorName;
    bool any = false;
    // Closes the vendor just read, if there was one. The rate is worked out from the summed
    // amounts, not averaged from the job rates, so large jobs weigh more than small ones.
    auto closeVendor = [&] {
        if (any)
            level(vendor, vendorName, "2", QStringLiteral("[외  주  처  계]"), double(vendB), double(vendW), rate(vendB, vendW));
    };
    while (Db::next(q)) {
        const QVariant wjcd = q.value(0);
        // The first group always opens a vendor, as there is no earlier code to compare with. On a
        // change the subtotal must be written before the name and sums are replaced.
        if (!any || !LevelReport::sameCode(wjcd, vendor)) {
            closeVendor();
            vendor = wjcd;
            vendorName = q.value(1).toString();
            vendB = vendW = 0;
            any = true;
        }
        const qint64 b = q.value(6).toLongLong(), w = q.value(7).toLongLong();
        t.rows.push_back({wjcd, q.value(1), QStringLiteral("1"), blank, q.value(3), JobRecord::displayForm(q.value(4).toString()),
                          q.value(5), double(b), double(w), rate(b, w), q.value(8)});
        vendB += b;
        vendW += w;
        totalB += b;
        totalW += w;
    }
    // The last vendor has no following group to trigger its subtotal, so it is written here,
    // before the total row.
    closeVendor();
    // Over no rows the total row has no amounts at all.
    if (any)
        level(QStringLiteral("zzzzz"), blank, "3", QStringLiteral("[총          계]"), double(totalB), double(totalW), rate(totalB, totalW));
    else
        level(QStringLiteral("zzzzz"), blank, "3", QStringLiteral("[총          계]"), QVariant(), QVariant(), QVariant());
    return t;
}

} // namespace TR1010

TTR1010F::TTR1010F(QWidget *parent) : TProdReportForm(tr1010Desc(), parent)
{
    addLabel(QStringLiteral("구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("년월"));
    addLabel(QStringLiteral("업체구분"));
    ac_prod = addChoice("ac_prod", TR1010::businessTypes(), kTr1010AnyType);
    addLabel(QStringLiteral("외주처"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 0, QStringLiteral("C"), nullptr);
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 1, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    // The brand boxes are handed the advertiser box, so this call must come after the
    // addClientPair call that creates it.
    addBrandPair(&ac_brcd, &ac_brnm, ac_clcd, nullptr, 5, false);
    finishSetup();
}

// Nothing changes when the period is refused. Otherwise an empty basis or type is first set back
// to its default, so the query and the printed texts work from the same choice.
void TTR1010F::ProBTNClick()
{
    TR1010::TFilter f;
    if (!period(&f.from, &f.to))
        return;
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    if (ac_prod->currentText().isEmpty())
        ac_prod->setCurrentIndex(0);
    f.basis = ac_kubn->currentText();
    // Keeps the code in front of the colon: "000:구분없음" gives "000", which detailSql treats as no
    // filter.
    f.type = ac_prod->currentText().left(3);
    f.wjcd = ac_wjcd->text().trimmed();
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    showTable(TR1010::rows(f));
    m_period = QStringLiteral("(%1: %2)")
                   .arg(ac_kubn->currentText(), periodSpan());
    // Skips the three code characters and the colon, so "000:구분없음" prints as "업종:구분없음".
    m_upjong = ac_prod->currentText().isEmpty() ? QString() : QStringLiteral("업종:") + ac_prod->currentText().mid(4);
}

// Prints the texts saved by the last search, so boxes changed since then do not alter the header
// over the old rows.
void TTR1010F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("외주처 업종별 외주조회"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_upjong"), m_upjong);
}
