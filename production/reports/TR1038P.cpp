/*
 * Lists billing lines with a subtotal per billed client and a grand total. ProBTNClick() reads the
 * month range and the client into a TFilter, rows() has LevelReport::build() carry out the
 * description from query(), and showTable() puts the result into the grid that layout() defines.
 * The level codes "A", "B" and "Z" tie query() and layout() together and also drive the sort, so
 * they have to be changed in both places. The period text is stored with each search for
 * fillReport() to print.
 */
#include "production/reports/TR1038P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TTR1038F);

namespace {

ProdReport::TDesc tr1038Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("매출조회(TR1038F)");
    d.layoutStamp = QStringLiteral("20180713");
    d.buttons = {4, 5};
    d.layout = TR1038::layout();
    d.firstFocus = QStringLiteral("ac_year");
    d.reportName = QStringLiteral("TR1038FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 하셔야 합니다.!!");
    d.excelTitle = QStringLiteral("청구현황 조회");
    d.excelWhen = ProdReport::TExcelWhen::Always;
    d.noRowsNotice = true;
    return d;
}

} // namespace

namespace TR1038 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        auto col = [](const char *alias, const char *caption, int width) { return output(alias, alias, caption, width); };
        // The three amounts share one format and width, and each asks for a footer.
        auto money = [](const char *alias, const char *caption) { return output(alias, alias, caption, 100, "###,##0", true); };
        l.columns = {col("TKEY", "", 0),        col("SRT", "", 0),         col("KRNO", "Job No", 100),
                     col("ILNO", "No", 40),      col("CLNM", "광고주명", 140), col("TDESC", "Job 건명", 200),
                     col("CGNM", "청구처명", 140), col("GNNM", "청구내용", 200), money("AMNT", "청구금액"),
                     money("VAMT", "부가세"),     money("CGTT", "합계"),       col("CGDT", "청구일자", 80),
                     col("CGCD", "", 0)};
        l.levelAlias = QStringLiteral("SRT");
        // The billing lines use "A" here, so the code is named explicitly; it must equal the first
        // level's code in query().
        l.detailCode = QStringLiteral("A");
        // Only the billed client's subtotal is shaded; the grand total stays white.
        l.colourCodes = {QStringLiteral("B")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    // The left join keeps a billing line whose job record is not found; its client and job title
    // then stay empty.
    q.source = QStringLiteral("tr121t LEFT JOIN tr110t ON ga_krno = cg_krno");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("CGCD", QStringLiteral("cg_cgcd")),
                 column("KRNO", QStringLiteral("cg_krno")),
                 column("ILNO", QStringLiteral("cg_ilno")),
                 column("CLCD", QStringLiteral("ga_clcd")),
                 column("TDESC", QStringLiteral("ga_desc")),
                 column("GNNM", QStringLiteral("cg_desc")),
                 column("CGDT", QStringLiteral("cg_cgdt")),
                 column("AMNT", QStringLiteral("cg_cgmt"), sum()),
                 column("VAMT", QStringLiteral("cg_cgvt"), sum()),
                 // A line without VAT still totals its supply amount.
                 column("CGTT", QStringLiteral("COALESCE(cg_cgmt, 0) + COALESCE(cg_cgvt, 0)"), sum())};
    const QString none;
    // Both totals start from the same empty texts. They are empty strings rather than NULL because
    // TKEY below joins KRNO and ILNO with ||, and in standard SQL one NULL part makes the whole
    // key NULL.
    const QMap<QString, QVariant> blankText = {{QStringLiteral("KRNO"), none}, {QStringLiteral("ILNO"), none},
                                               {QStringLiteral("CLCD"), none}, {QStringLiteral("TDESC"), none},
                                               {QStringLiteral("CGDT"), none}};
    QMap<QString, QVariant> client = blankText, all = blankText;
    client.insert(QStringLiteral("GNNM"), QStringLiteral("(청구처계)"));
    all.insert(QStringLiteral("GNNM"), QStringLiteral("(전 체 계)"));
    all.insert(QStringLiteral("CGCD"), QStringLiteral("zzzzz"));
    // "B" sums per CGCD, "Z" over everything. Two clients with three and two lines give 5 lines, 2
    // subtotals and 1 grand total, 8 rows in all.
    q.levels = {TLevel{QStringLiteral("A"), {}, {}, true}, TLevel{QStringLiteral("B"), {QStringLiteral("CGCD")}, client},
                TLevel{QStringLiteral("Z"), {}, all}};
    // The bounds are compared as text, so day 31 serves as the end of shorter months too:
    // "2024-02-29" sorts before "2024-02-31".
    q.conditions << TCondition{QStringLiteral("cg_cgdt BETWEEN :p_from%1 AND :p_to%1"), {{":p_from", f.from}, {":p_to", f.to}}};
    ProdMeasures::addEqual(q.conditions, QStringLiteral("cg_cgcd"), QStringLiteral("cgcd"), f.cgcd);
    const TRule empty = constant(none);
    // Job "P202401001" with line "01" gets the key "P20240100101A". Subtotals all carry plain "B"
    // and the grand total "Z", so TKEY alone does not tell two clients' subtotals apart.
    q.select = {item(QStringLiteral("TKEY"), QStringLiteral("u.KRNO || u.ILNO || u.SRT"),
                     byLevel({{QStringLiteral("B"), QStringLiteral("B")}, {QStringLiteral("Z"), QStringLiteral("Z")}})),
                item(QStringLiteral("SRT")),
                item(QStringLiteral("KRNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), empty),
                item(QStringLiteral("ILNO")),
                item(QStringLiteral("CLNM"), QStringLiteral("a.ad_clnm"), empty),
                item(QStringLiteral("TDESC")),
                // The subtotal names its client (one name per code); the grand total none.
                item(QStringLiteral("CGNM"), QStringLiteral("g.ad_clnm"),
                     [](const TLevelRow &r) { return r.groupedBy(QStringLiteral("CGCD")) ? r.first(QStringLiteral("CGNM")) : QVariant(QString()); }),
                item(QStringLiteral("GNNM")), item(QStringLiteral("AMNT")), item(QStringLiteral("VAMT")),
                item(QStringLiteral("CGTT")), item(QStringLiteral("CGDT")), item(QStringLiteral("CGCD"))};
    q.joins = {QStringLiteral("LEFT JOIN client a ON a.ad_clcd = u.CLCD"), QStringLiteral("LEFT JOIN client g ON g.ad_clcd = u.CGCD")};
    // The lines of one job follow by line number, so that printouts are stable.
    q.order = {QStringLiteral("u.CGCD"), QStringLiteral("u.SRT"), QStringLiteral("u.KRNO"), QStringLiteral("u.ILNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    // The money columns are the three that query() sums; a further amount has to be added in both
    // places.
    return LevelReport::build(query(f), {QStringLiteral("AMNT"), QStringLiteral("VAMT"), QStringLiteral("CGTT")});
}

} // namespace TR1038

TTR1038F::TTR1038F(QWidget *parent) : TProdReportForm(tr1038Desc(), parent)
{
    addPeriod(QStringLiteral("청구년월"));
    addLabel(QStringLiteral("청구처"));
    addClientPair(&ac_cgcd, &ac_cgnm, "ac_cgcd", "ac_cgnm", 0, QStringLiteral("A"), nullptr);
    finishSetup();
}

void TTR1038F::ProBTNClick()
{
    TR1038::TFilter f;
    // An incomplete period is refused with the message here. The early return leaves the previous
    // rows and subtitle as they were.
    if (!typedBounds(false, &f.from, &f.to, TEmptyPeriod::Refused, QStringLiteral("청구월이 부족 합니다.!")))
        return;
    f.cgcd = ac_cgcd->text().trimmed();
    showTable(TR1038::rows(f));
    // Stored after the table is shown, so the subtitle belongs to the rows on screen even if the
    // fields are edited before printing.
    m_period = periodTitle(QStringLiteral("청구기간"));
}

void TTR1038F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("매출 조회"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
}
