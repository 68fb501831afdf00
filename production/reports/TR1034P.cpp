/*
 * Answers a job inquiry per production type by describing one SQL statement as data and handing it
 * to the shared LevelReport builder. ProBTNClick() settles the boxes into a TFilter, rows() passes
 * it through query() to the builder, and showTable() receives the finished table. Aliases tie the
 * parts together: layout() names the same aliases, in the same order, as the select list of
 * query(), and SRT carries the row level in both. The month basis goes through the same map in the
 * click and in query(), so the form of the bounds and the compared column agree.
 */
#include "production/reports/TR1034P.h"

#include "core/ClassRegistry.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TTR1034F);

namespace {

// Serves both as a choice of ac_kubn and as the key of the basis map; the two must stay the same
// text for the choice to find its column.
const QString kTr1034OrderMonth = QStringLiteral("의뢰월");

ProdReport::TDesc tr1034Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("제작구분별 조회(TR1034F)");
    d.layoutStamp = QStringLiteral("20170215");
    d.buttons = {5};
    d.layout = TR1034::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    d.excelTitle = QStringLiteral("Project Check Sheet");
    d.excelWhen = ProdReport::TExcelWhen::Searched;
    d.excelRefusal = QStringLiteral("처리할 데이터가 없습니다. 먼저 조회 해 주세요");
    d.sessionMonth = true;
    d.noRowsNotice = true;
    return d;
}

// The bases of the screen through a fixed map; the job-number month compares months.
ProdMeasures::TBasis tr1034Basis(const QString &typed)
{
    // Characters 2 to 7 of a job number are its year and month: "G202603012" gives "202603", which
    // is why this basis takes bounds without a day.
    return ProdMeasures::basis(typed, {{kTr1034OrderMonth, QStringLiteral("SUBSTRING(ga_krno FROM 2 FOR 6)"), true}});
}

} // namespace

namespace TR1034 {

const LevelReport::TLayout &layout()
{
    // Built on the first call and kept from then on, so the returned reference stays valid for its
    // callers.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        auto col = [](const char *alias, const char *caption, int width) { return output(alias, alias, caption, width); };
        // A negative amount shows a bare "-", zero an empty cell.
        auto money = [](const char *alias, const char *caption) { return output(alias, alias, caption, 100, "###,###;-;", true); };
        // The codes and SRT have width 0 and no caption: they travel with the row without taking
        // room in the grid. An alias here must also be in the select list of query().
        l.columns = {col("JKKU", "", 0),         col("CDNM", "제작구분", 90), col("CLCD", "", 0),
                     col("CLNM", "광고주명", 140), col("SRT", "", 0),          col("BRCD", "", 0),
                     col("BRNM", "브랜드명", 120), col("JOBNO", "JOBNO", 100), col("NEYG", "내용", 200),
                     money("GJMT", "견적금액"),    col("GJDT", "견적일", 80),   money("CGMT", "청구금액"),
                     col("CGDT", "청구일", 80),    money("WJMT", "외주금액"),   col("JBDT", "지불일", 80),
                     col("JSDT", "정산일", 80),    money("NASU", "내수")};
        l.levelAlias = QStringLiteral("SRT");
        // These are values of SRT: "2" is the subtotal of a type and "3" the grand total.
        l.colourCodes = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    // A null amount counts as 0. Without this the subtraction for NASU would be null as soon as
    // one side is missing; a billing of 500 with no outsourcing gives 500 - 0 = 500.
    auto amount = [](const char *c) { return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18, 0))").arg(QLatin1String(c)); };
    // Each amount is summed on the total rows, while NASU is put together there from the finished
    // sums with the factors 1 and -1: CGMT 1000 and WJMT 300 give 700.
    q.columns = {column("JKKU", QStringLiteral("SUBSTRING(ga_krno FROM 1 FOR 1)")),
                 column("CLCD", QStringLiteral("ga_clcd"), max()),
                 column("BRCD", QStringLiteral("ga_brcd")),
                 column("KRNO", QStringLiteral("ga_krno")),
                 column("NEYG", QStringLiteral("ga_desc")),
                 column("GJMT", amount("ga_gjm3"), sum()),
                 // The confirmed estimate date, else the first one.
                 column("GJDT", QStringLiteral("CAST(CASE WHEN COALESCE(ga_gjd3, '') <> '' THEN ga_gjd3 ELSE ga_gjd1 END AS VARCHAR(10))")),
                 column("CGMT", amount("ga_cgmt"), sum()),
                 column("CGDT", QStringLiteral("ga_cgdt")),
                 column("WJMT", amount("ga_wjmt"), sum()),
                 column("JBDT", QStringLiteral("ga_jbdt")),
                 column("JSDT", QStringLiteral("ga_jsdt")),
                 column("NASU", amount("ga_cgmt") + QStringLiteral(" - ") + amount("ga_wjmt"),
                        sumOf({{QStringLiteral("CGMT"), 1}, {QStringLiteral("WJMT"), -1}}))};
    // Level "2" keeps JKKU as its key, level "3" has no key and gets fixed codes instead. The NEYG
    // texts are what labels a total row for the reader.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {QStringLiteral("JKKU")}, {{QStringLiteral("NEYG"), QStringLiteral("[제작구분계]")}}},
                TLevel{QStringLiteral("3"), {},
                       {{QStringLiteral("JKKU"), QStringLiteral("zz")}, {QStringLiteral("CLCD"), QStringLiteral("zzzzz")},
                        {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}}};
    // Mapped again from the filter's text, so a caller other than the form gets the same column.
    // The basis also decides the length of a whole bound: 6 for "202603", 10 for "2026-03-01".
    const ProdMeasures::TBasis basis = tr1034Basis(f.basis);
    // A bound of empty year or month boxes is not whole and selects nothing.
    const int whole = basis.months ? 6 : 10;
    if (f.from.size() != whole || f.to.size() != whole)
        q.conditions << TCondition{QStringLiteral("1 = 0"), {}};
    else
        q.conditions << TCondition{basis.column + QStringLiteral(" BETWEEN :p_from%1 AND :p_to%1"), {{":p_from", f.from}, {":p_to", f.to}}};
    // Only the first letter counts, so a box text of letter and name works too. A text beginning
    // with "T", such as "T 전체", adds no condition, like an empty one.
    if (!f.type.isEmpty() && !f.type.startsWith(QLatin1Char('T')))
        ProdMeasures::addTypeCondition(q.conditions, {f.type.left(1)});
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_clcd"), QStringLiteral("clcd"), f.clcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_brcd"), QStringLiteral("brcd"), f.brcd);
    ProdMeasures::addOrderKindCondition(q.conditions, f.upkb);
    const TRule blank = constant(QStringLiteral(" "));
    q.select = {item(QStringLiteral("JKKU")),
                item(QStringLiteral("CDNM"), QStringLiteral("t.cd_cdnm"), lookup({QStringLiteral("JKKU")})),
                item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), blank),
                item(QStringLiteral("SRT")),
                item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), blank),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), blank),
                item(QStringLiteral("NEYG")), item(QStringLiteral("GJMT")), item(QStringLiteral("GJDT")),
                item(QStringLiteral("CGMT")), item(QStringLiteral("CGDT")), item(QStringLiteral("WJMT")),
                item(QStringLiteral("JBDT")), item(QStringLiteral("JSDT")), item(QStringLiteral("NASU"))};
    // Left joins keep a row whose type, client or brand has no master record, and the grand total,
    // whose codes "zz" and "zzzzz" are made up. A brand is matched by client and brand code
    // together.
    q.joins = {QStringLiteral("LEFT JOIN tr050t t ON t.cd_code = u.JKKU"), QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD")};
    // The subtotal carries its type's greatest advertiser code, so it ties with that advertiser's
    // jobs on CLCD, and SRT "2" then puts it behind their "1". JKKU "zz" sorts the grand total
    // after the one-letter types.
    q.order = {QStringLiteral("u.JKKU"), QStringLiteral("u.CLCD"), QStringLiteral("u.SRT"), QStringLiteral("u.BRCD"),
               QStringLiteral("u.KRNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    return LevelReport::build(query(f), {QStringLiteral("GJMT"), QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NASU")});
}

} // namespace TR1034

TTR1034F::TTR1034F(QWidget *parent) : TProdReportForm(tr1034Desc(), parent)
{
    addLabel(QStringLiteral("기준월"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월"), kTr1034OrderMonth}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType();
    addLabel(QStringLiteral("수주구분"));
    ac_upkb = addOrderKind();
    addClientBrand(&ac_clcd, &ac_clnm, &ac_brcd, &ac_brnm);
    finishSetup();
}

// The steps depend on each other: the period is filled before typedBounds() reads it, and the
// basis is known before its months flag decides the form of the bounds. A refused brand or bound
// returns before the query runs.
void TTR1034F::ProBTNClick()
{
    fillEmptyPeriod();
    if (brandWithoutClient(ac_clcd, ac_brcd))
        return;
    // Written into the box so that the user sees what an empty type means; query() reads the
    // leading "T" as no type condition.
    if (ac_tpcd->currentText().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T 전체"));
    const ProdMeasures::TBasis basis = tr1034Basis(ac_kubn->currentText());
    // The box may hold typed text, so the basis actually used is written back.
    ac_kubn->setCurrentText(basis.text);
    TR1034::TFilter f;
    f.basis = basis.text;
    if (!typedBounds(basis.months, &f.from, &f.to))
        return;
    f.type = ac_tpcd->currentText();
    f.upkb = ac_upkb->currentText();
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    showTable(TR1034::rows(f));
}
