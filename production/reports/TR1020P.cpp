/*
 * Shows how far each job of a period has come, with a subtotal per type letter and a grand total.
 * The search handler reads the boxes into a filter; rows() describes columns, levels and
 * conditions over tr110t, has the table built and then fills in the rate column. Job lines take
 * their values from SQL expressions, while the summary rows take theirs from sums, fixed texts and
 * small rules. The sort relies on the level codes and on the filler texts given to the summary
 * rows, so these must be changed together.
 */
#include "production/reports/TR1020P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1020F);

namespace {

ProdReport::TDesc tr1020Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("JOB NO진행상태조회(TR1020F)");
    d.buttons = {5};
    d.layout = TR1020::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelTitle = QStringLiteral("JOb No 진행상태 조회");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

} // namespace

namespace TR1020 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("SRT", "SRT", "", 0), output("KRNO", "KRNO", "", 0), output("JOBNO", "JOB NO", "", 100), output("CLNM", "광고주명", "", 120),
                     output("BRNM", "브랜드명", "", 100), output("NEYG", "건    명", "", 180), output("AENM", "기획담당", "", 70),
                     output("GJFL", "견적", "", 40), output("GJD1", "견적일", "", 80), output("GJM1", "견적금액", "", 95, ",##0", true),
                     output("HJFL", "확정", "", 40), output("GJD3", "확정일", "", 80), output("GJM3", "확정금액", "", 95, ",##0", true),
                     output("CGFL", "청구", "", 40), output("CGDT", "청구일", "", 80), output("CGMT", "청구금액", "", 95, ",##0", true),
                     output("JSFL", "정산", "", 40), output("WJMT", "정산금액", "", 95, ",##0", true),
                     output("WLFL", "완료", "", 40), output("JSDT", "완료일", "", 80), output("WLMT", "완료금액", "", 95, ",##0", true),
                     output("NSMT", "내수금액", "", 95, ",##0", true), output("NSYL", "내수율", "", 70, ",##0.##")};
        l.levelAlias = QStringLiteral("SRT");
        // Here the summary rows are the coloured ones: "2" is the type subtotal and "3" the grand
        // total.
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    using namespace LevelReport;
    // CASE over literals gives blank-padded text: the flags are cast to plain text.
    auto flag = [](const char *cases) { return QStringLiteral("CAST(TRIM(CASE %1 END) AS VARCHAR(2))").arg(QLatin1String(cases)); };
    // A missing amount becomes 0 before the cast to a whole number. Without that, NSMT would be
    // null for a job with one amount missing: 1000 billed and no settlement amount gives 1000 - 0
    // = 1000.
    auto whole = [](const char *c) { return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18, 0))").arg(QLatin1String(c)); };
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    // The estimate, billing and settlement flags follow the amounts, the confirmation and
    // completion flags the dates: a job with an estimate of 500000 and no confirmation date shows
    // "OK" under the first and blank under the second. GJFL has no branch for a null amount, so it
    // is null there rather than empty. NSMT on a summary row is the CGMT sum less the WJMT sum:
    // jobs of 1000 less 700 and 500 less 600 give 1500 - 1300 = 200, the same as 300 - 100. CNT is
    // 1 per job, so its sum is the number of jobs.
    q.columns = {column("TPCD", QStringLiteral("SUBSTRING(ga_krno FROM 1 FOR 1)")), column("KRNO", QStringLiteral("ga_krno")),
                 column("CLCD", QStringLiteral("ga_clcd")), column("BRCD", QStringLiteral("ga_brcd")),
                 column("AESB", QStringLiteral("ga_aesb")), column("NEYG", QStringLiteral("ga_desc")),
                 column("GJFL", flag("WHEN ga_gjm1 > 0 THEN 'OK' WHEN ga_gjm1 = 0 THEN ''")),
                 column("GJD1", QStringLiteral("ga_gjd1")), column("GJM1", whole("ga_gjm1"), sum()),
                 column("HJFL", flag("WHEN COALESCE(ga_gjd3, '') <> '' THEN 'OK' ELSE ''")),
                 column("GJD3", QStringLiteral("ga_gjd3")), column("GJM3", whole("ga_gjm3"), sum()),
                 column("CGFL", flag("WHEN ga_cgmt > 0 THEN 'OK' WHEN COALESCE(ga_cgmt, 0) = 0 THEN ''")),
                 column("CGDT", QStringLiteral("ga_cgdt")), column("CGMT", whole("ga_cgmt"), sum()),
                 column("JSFL", flag("WHEN COALESCE(ga_wjmt, 0) <> 0 THEN 'OK' ELSE ''")),
                 column("WJMT", whole("ga_wjmt"), sum()),
                 column("WLFL", flag("WHEN COALESCE(ga_jsdt, '') <> '' THEN 'OK' ELSE ''")),
                 column("JSDT", QStringLiteral("ga_jsdt")), column("WLMT", whole("ga_wjmt"), sum()),
                 column("NSMT", whole("ga_cgmt") + QStringLiteral(" - ") + whole("ga_wjmt"),
                        sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}})),
                 column("CNT", QStringLiteral("1"), sumOf({{QStringLiteral("CNT"), 1}}, true))};
    const QString tp = QStringLiteral("TPCD");
    // The subtotal keeps its type letter, and the grand total gets "ZZZZ" in TPCD so that it sorts
    // behind the one-letter types. The bracketed texts stand in the job title column, which has no
    // single value on a summary row.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {tp}, {{QStringLiteral("NEYG"), QStringLiteral("[구  분  계]")}}},
                TLevel{QStringLiteral("3"), {}, {{tp, QStringLiteral("ZZZZ")}, {QStringLiteral("NEYG"), QStringLiteral("[전  체  계]")}}}};
    // The period by billing or settlement date, or by the job month in the job number.
    if (f.basis == QStringLiteral("의뢰월")) {
        // Both months must have six characters. Otherwise the condition is one that no job meets;
        // leaving the condition out instead would list the jobs of all months.
        if (f.from.size() == 6 && f.to.size() == 6)
            q.conditions << TCondition{QStringLiteral("SUBSTRING(ga_krno FROM 2 FOR 6) BETWEEN :p_from%1 AND :p_to%1"),
                                       {{":p_from", f.from}, {":p_to", f.to}}};
        else
            q.conditions << TCondition{QStringLiteral("1 = 0"), {}};
    } else {
        ProdMeasures::addPeriodCondition(q.conditions, ProdMeasures::basisColumn(f.basis), f.from, f.to);
    }
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_clcd"), QStringLiteral("clcd"), f.clcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_brcd"), QStringLiteral("brcd"), f.brcd);
    auto blanks = [](int n) { return constant(QString(n, QLatin1Char(' '))); };
    // The third argument of an item supplies the value on summary rows, the second the SQL for job
    // lines. The KRNO rule therefore tells just two cases apart: the subtotal of type "A" gets
    // "A9999" and the grand total "ZZZZ". The JOBNO column, which has no single job there, shows
    // the job count instead, 12 jobs as "12건".
    q.select = {item(QStringLiteral("SRT")),
                item(QStringLiteral("KRNO"), QStringLiteral("u.KRNO"),
                     [](const TLevelRow &r) {
                         return r.level.code == QLatin1String("2") ? QVariant(r.cell(QStringLiteral("TPCD")).toString() + QStringLiteral("9999"))
                                                                   : QVariant(QStringLiteral("ZZZZ"));
                     }),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")),
                     [](const TLevelRow &r) { return QVariant(QString::number(r.cell(QStringLiteral("CNT")).toLongLong()) + QStringLiteral("건")); }),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), blanks(1)),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), blanks(2)), item(QStringLiteral("NEYG")),
                item(QStringLiteral("AENM"), QStringLiteral("p.pe_name"), blanks(2))};
    for (const char *a : {"GJFL", "GJD1", "GJM1", "HJFL", "GJD3", "GJM3", "CGFL", "CGDT", "CGMT", "JSFL", "WJMT", "WLFL", "JSDT", "WLMT", "NSMT"})
        q.select << item(QString::fromLatin1(a));
    // The rate is a typed null in the query and gets its value from fillRates after the build. It
    // can't be summed like the amounts, since adding up the rates of the jobs would not give the
    // rate of their total.
    q.select << item(QStringLiteral("NSYL"), QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), constant({}));
    // Outer joins keep jobs whose client, brand or staff code has no match. The brand is matched
    // on client and brand code together, because a brand code used by two clients would otherwise
    // list the job twice.
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN pe101t p ON p.pe_sabn = u.AESB")};
    // Within a type letter, SRT places the job lines "1" ahead of their subtotal "2", and the job
    // lines then follow by job number.
    q.order = {QStringLiteral("u.TPCD"), QStringLiteral("u.SRT"), QStringLiteral("u.KRNO")};
    LevelReport::TTable t =
        build(q, {QStringLiteral("GJM1"), QStringLiteral("GJM3"), QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("WLMT"),
                  QStringLiteral("NSMT"), QStringLiteral("NSYL")});
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::InternalSigned, QStringLiteral("CGMT"), QStringLiteral("WJMT"),
                            QStringLiteral("NSYL"));
    return t;
}

} // namespace TR1020

TTR1020F::TTR1020F(QWidget *parent) : TProdReportForm(tr1020Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월"), QStringLiteral("의뢰월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    // The client pair must be added first: ac_clcd is handed over here and is still null until
    // addClientPair has set it.
    addCodePair(TPairKind::Brand, &ac_brcd, &ac_brnm, "ac_brcd", "ac_brnm", ac_clcd, nullptr);
    // The footer counts the job lines beside its sums.
    const int jobNo = View1->columnIndex(QStringLiteral("JOBNO"));
    // The column is looked up by its alias, so it may move within the layout. The change is made
    // directly on the column, and columnsChanged then tells the grid about it.
    View1->columnRef(jobNo).footer = TGridSummary::Count;
    View1->columnsChanged();
    finishSetup();
}

void TTR1020F::ProBTNClick()
{
    TR1020::TFilter f;
    // Bounds read from the boxes, "yyyymm" under "의뢰월"; empty boxes match no job.
    if (!typedBounds(ac_kubn->currentText() == QStringLiteral("의뢰월"), &f.from, &f.to, TEmptyPeriod::MatchesNothing))
        return;
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    // A brand entered without a client ends the search here, before the table on screen is
    // replaced.
    if (brandWithoutClient(ac_clcd, ac_brcd))
        return;
    // The default has to be in place before typeText is read for the filter further down.
    typeDefault();
    // The bounds were read before this fallback, and they still fit: an unknown text is read as
    // dates, and the billing month set here takes dates too. A fallback to "의뢰월" would need
    // "yyyymm" and so would have to come before typedBounds.
    const QString kind = ac_kubn->currentText();
    if (kind != QStringLiteral("정산월") && kind != QStringLiteral("의뢰월"))
        ac_kubn->setCurrentText(QStringLiteral("청구월"));
    f.basis = ac_kubn->currentText();
    f.types = ProdMeasures::typeLetters(typeText());
    showTable(TR1020::rows(f));
}
