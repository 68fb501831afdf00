/*
 * Turns the fields of the form into a filter, the filter into one grouped query over tr110t, and
 * the result into the grid, the Excel title and the printed header. The query adds a subtotal per
 * advertiser and a grand total to the job rows, told apart by SRT, so the layout, the query's
 * columns and its selected items have to agree on their names. Each search stores the kind, period
 * and client it ran with; the printed header and the Excel title read these stored values, as the
 * fields can be edited after the search.
 */
#include "production/reports/TR1016P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1016F);

using LevelReport::column;
using LevelReport::item;
using LevelReport::TLevel;

namespace {

// Both texts are offered as choices and later compared as values. The comparisons test for the
// billed text, so an entry that is neither of the two works as unbilled.
const QString kTr1016Billed = QStringLiteral("청구");
const QString kTr1016Unbilled = QStringLiteral("미청구");

// Passed to the base constructor, so it is made before the form's own fields exist. That is why
// the first field to focus is given by name, the same text addType() receives.
ProdReport::TDesc tr1016Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("청구미청구 조회(TR1016F)");
    d.buttons = {4, 5};
    d.layout = TR1016::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("TR1016FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 하셔야 합니다.!!");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

} // namespace

namespace TR1016 {

const LevelReport::TLayout &layout()
{
    // Built on the first call and shared by reference afterwards, so a returned layout stays valid
    // for the life of the program.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString money = QStringLiteral(",###");
        l.columns = {
            {QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100},
            {QStringLiteral("CLCD"), QStringLiteral("CLCD"), {}, 0},
            {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 130},
            {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
            {QStringLiteral("BRCD"), QStringLiteral("BRCD"), {}, 0},
            {QStringLiteral("BRNM"), QStringLiteral("BRNM"), QStringLiteral("브랜드명"), 100},
            {QStringLiteral("NEYG"), QStringLiteral("NEYG"), QStringLiteral("건명"), 180},
            {QStringLiteral("GAGJ"), QStringLiteral("가견적"), QStringLiteral("가견적"), 45},
            {QStringLiteral("GJMT"), QStringLiteral("견적금액"), QStringLiteral("견적금액"), 95, true, true, {}, money},
            {QStringLiteral("GJDT"), QStringLiteral("견적일"), QStringLiteral("견적일"), 80},
            {QStringLiteral("CGMT"), QStringLiteral("청구금액"), QStringLiteral("청구금액"), 95, true, true, {}, money},
            {QStringLiteral("CGDT"), QStringLiteral("청구일"), QStringLiteral("청구일"), 80},
            {QStringLiteral("WJMT"), QStringLiteral("외주금액"), QStringLiteral("외주금액"), 95, true, true, {}, money},
            {QStringLiteral("JSDT"), QStringLiteral("정산일"), QStringLiteral("정산일"), 80},
            {QStringLiteral("NSMT"), QStringLiteral("내수금액"), QStringLiteral("내수금액"), 95, true, true, {}, money},
        };
        l.levelAlias = QStringLiteral("SRT");
        // "2" and "3" are the codes of the advertiser subtotal and the grand total in rows(); a
        // code changed there has to change here too.
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    const QString blank = QStringLiteral(" ");
    // A missing amount counts as 0, which also keeps NSMT from turning null: 1,000,000 billed
    // without an outsourcing amount gives 1,000,000. On the total rows NSMT is derived from the
    // summed CGMT and WJMT with the weights 1 and -1, so sums of 5,000,000 and 3,000,000 give
    // 2,000,000. GJDT takes ga_gjd3 when it is filled and falls back to ga_gjd1 when it is null or
    // empty.
    q.columns = {column("JOBNO", ProdMeasures::dashedJobNo(QStringLiteral("ga_krno"))), column("CLCD", "ga_clcd"),
                 column("BRCD", "ga_brcd"), column("NEYG", "ga_desc"), column("GAGJ", "ga_gagj"),
                 column("GJMT", "CAST(COALESCE(ga_gjm3, 0) AS NUMERIC(18, 0))", LevelReport::sum()),
                 column("GJDT", "CASE WHEN COALESCE(ga_gjd3, '') <> '' THEN ga_gjd3 ELSE ga_gjd1 END"),
                 column("CGMT", "CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0))", LevelReport::sum()),
                 column("CGDT", "ga_cgdt"),
                 column("WJMT", "CAST(COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))", LevelReport::sum()),
                 column("JSDT", "ga_jsdt"),
                 column("NSMT", "CAST(COALESCE(ga_cgmt, 0) - COALESCE(ga_wjmt, 0) AS NUMERIC(18, 0))",
                        LevelReport::sumOf({{"CGMT", 1}, {"WJMT", -1}}, true))};
    TLevel detail;
    detail.code = QStringLiteral("1");
    detail.detail = true;
    TLevel advertiser{QStringLiteral("2"), {QStringLiteral("CLCD")}, {{QStringLiteral("NEYG"), QStringLiteral("[광고주계]")}}};
    // The grand total belongs to no advertiser, so it gets the made-up code "zzzzz". As the rows
    // are ordered by CLCD first, this puts it last, provided no real client code sorts after it.
    TLevel total{QStringLiteral("3"), {}, {{QStringLiteral("CLCD"), QStringLiteral("zzzzz")}, {QStringLiteral("NEYG"), QStringLiteral("[전 체 계]")}}};
    // ProBTNClick() recognises an empty result by a row count of 0. A grand total row over no jobs
    // would make that count 1 and suppress its message.
    total.rowWhenEmpty = false;
    q.levels = {detail, advertiser, total};
    q.conditions = ProdMeasures::jobConditions(f.jobs);
    // The team condition belongs in the query and not in a later pass over the table: rows dropped
    // afterwards would still be contained in the subtotals.
    q.conditions << f.team;
    q.select = {item(QStringLiteral("JOBNO")), item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), LevelReport::lookup({QStringLiteral("CLCD")})),
                item(QStringLiteral("SRT")), item(QStringLiteral("BRCD")),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), LevelReport::constant(blank)),
                item(QStringLiteral("NEYG")), item(QStringLiteral("GAGJ")), item(QStringLiteral("GJMT")),
                item(QStringLiteral("GJDT")), item(QStringLiteral("CGMT")), item(QStringLiteral("CGDT")),
                item(QStringLiteral("WJMT")), item(QStringLiteral("JSDT")), item(QStringLiteral("NSMT"))};
    // Left joins keep a job whose client or brand is not registered, just without the name. A
    // brand is matched by client code and brand code together, so the same brand code may exist
    // under two clients.
    q.joins = {QStringLiteral("LEFT OUTER JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT OUTER JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD")};
    // Within one client SRT puts the jobs ("1") above their subtotal ("2"): C1 with two jobs comes
    // out as 1, 1, 2, then the next client follows, and "zzzzz" with "3" closes the list.
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.SRT"), QStringLiteral("u.JOBNO")};
    return LevelReport::build(q, {QStringLiteral("GJMT"), QStringLiteral("CGMT"), QStringLiteral("WJMT"), QStringLiteral("NSMT")});
}

} // namespace TR1016

TTR1016F::TTR1016F(QWidget *parent) : TProdReportForm(tr1016Desc(), parent)
{
    addLabel(QStringLiteral("청구구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1016Billed, kTr1016Unbilled}, kTr1016Unbilled);
    periodLabel = addPeriod(QStringLiteral("의뢰년월"));
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType("ac_tpcd");
    addLabel(QStringLiteral("팀"));
    addTeamFields(&ac_tmcd, &ac_tmnm, &ac_bncd, true, true);
    addClientBrand(&ac_clcd, &ac_clnm, &ac_brcd, &ac_brnm);
    // Needs the box made by addChoice() above. The filter on the kind and year boxes drives the
    // period caption, which starts with the unbilled wording to match the default choice.
    ac_kubn->installEventFilter(this);
    for (QComboBox *y : {ac_year, ac_year2})
        y->installEventFilter(this);
    finishSetup();
}

void TTR1016F::setPeriodCaption()
{
    periodLabel->setText(ac_kubn->currentText() == kTr1016Billed ? QStringLiteral("청구년월") : QStringLiteral("의뢰년월"));
}

// The caption is brought up to date at two moments: when the focus leaves the kind, and when it
// enters either year, just before a period is typed. The event still goes on to the base class, so
// the boxes behave as usual.
bool TTR1016F::eventFilter(QObject *watched, QEvent *event)
{
    const bool kindLeft = watched == ac_kubn && event->type() == QEvent::FocusOut;
    const bool yearEntered = (watched == ac_year || watched == ac_year2) && event->type() == QEvent::FocusIn;
    if (kindLeft || yearEntered)
        setPeriodCaption();
    return TProdReportForm::eventFilter(watched, event);
}

// Fills the defaults and builds the whole filter first, and drops the stored header values once
// the period has been accepted. A refused period therefore returns with m_kind, m_period and
// m_client unchanged.
void TTR1016F::ProBTNClick()
{
    fillEmptyPeriod();
    if (ac_kubn->currentText().isEmpty())
        ac_kubn->setCurrentText(kTr1016Unbilled);
    if (ac_tpcd->currentText().trimmed().isEmpty())
        ac_tpcd->setEditText(QStringLiteral("T.전체"));
    TR1016::TFilter f;
    f.jobs.unbilled = ac_kubn->currentText() != kTr1016Billed;
    f.jobs.basis = QStringLiteral("청구월");
    if (!typedBounds(f.jobs.unbilled, &f.jobs.from, &f.jobs.to))
        return;
    // The choice counts by its first character: "T.전체" passes "T". value(0) gives an empty type
    // when typeLetters() returns an empty list, where at(0) would fail.
    f.jobs.type = ProdMeasures::typeLetters(ac_tpcd->currentText().trimmed().left(1)).value(0);
    f.jobs.clcd = ac_clcd->text().trimmed();
    f.jobs.brcd = ac_brcd->text().trimmed();
    f.team = teamConditions();
    // The read begins: the last search's rows and header go, so a failed read keeps none of them.
    m_kind.clear();
    m_period.clear();
    m_client.clear();
    closeResult();
    LevelReport::TTable t = TR1016::rows(f);
    // Read before the table is moved into showTable(); afterwards t no longer reliably holds its
    // rows.
    const bool empty = t.rowCount() == 0;
    showTable(std::move(t));
    // Set after the read and the display have succeeded, so the titles describe the rows in the
    // grid. An exception from rows() leaves all three texts empty.
    m_kind = ac_kubn->currentText();
    m_period = (m_kind == kTr1016Billed ? QStringLiteral("(청구기간: ") : QStringLiteral("(의뢰기간: ")) +
               QStringLiteral("%1)")
                   .arg(periodSpan());
    m_client = ac_clnm->text().trimmed();
    if (empty)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

QString TTR1016F::excelTitle() const { return m_kind + QStringLiteral(" 현황"); }

// Prints the values stored by the last search. An empty client name prints as "전체광고주".
void TTR1016F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), m_kind + QStringLiteral("현황 조회"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), QStringLiteral("청구구분: ") + m_kind + QString(6, QLatin1Char(' ')) +
                                                   QStringLiteral("조회광고주: ") +
                                                   (m_client.isEmpty() ? QStringLiteral("전체광고주") : m_client));
}
