/*
 * Runs one search for jobs grouped by division, team, advertiser and brand, and shows it as a grid
 * that can be printed. ProBTNClick() turns the boxes into a TFilter, query() turns that into a
 * levelled statement over tr110t, and rows() runs it and fills in the rates. The column aliases
 * tie the parts together: those selected in query() must be the ones layout() names. The printed
 * headings are stored at search time, so they describe the rows shown and not what the boxes hold
 * later.
 */
#include "production/reports/TR1022P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1022F);

namespace {

// One alias for the rate in the layout, the select list, the money list and fillRates(); the four
// uses have to agree.
const QString kTr1022Rate = QStringLiteral("NSYL");

// Runs before the constructor body, while no box exists yet, so the first focus is given as an
// object name and not as a pointer.
ProdReport::TDesc tr1022Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("팀 광고주별실적(TR1022F)"), QStringLiteral("TR1022FR"), QStringLiteral("팀 광고주별 실적"),
                                               QStringLiteral("먼저 조회를 해 주세요"));
    d.layoutStamp = QStringLiteral("20151208");
    d.layout = TR1022::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    return d;
}

} // namespace

namespace TR1022 {

// Built once, on the first call, and shared afterwards.
const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // The alias doubles as the field name. The code columns get an empty caption and width 0:
        // they stay in the rows without taking up room in the grid.
        auto col = [](const char *alias, const char *caption, int width) { return output(alias, alias, caption, width); };
        l.columns = {col("BNCD", "", 0), col("BNNM", "본부명", 110), col("TMCD", "", 0), col("TMNM", "팀명", 110),
                     col("CLCD", "", 0), col("CLNM", "광고주명", 140), col("BRCD", "", 0), col("BRNM", "브랜드명", 120),
                     col("SRT", "", 0), col("JOBNO", "JOBNO", 100), col("NEYG", "건명", 200)};
        l.columns += ProdMeasures::jobAmountOutputs(kTr1022Rate);
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    // The team kind decides which division and team columns of tr110t are used. The same pair
    // serves the grouping and the conditions below, so a typed team code is compared with the
    // column the rows are grouped by.
    const ProdMeasures::TTeamColumns team = ProdMeasures::teamColumns(f.teamKind);
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("BNCD", team.division), column("TMCD", team.team), column("CLCD", QStringLiteral("ga_clcd")),
                 column("BRCD", QStringLiteral("ga_brcd")), column("KRNO", QStringLiteral("ga_krno")),
                 column("NEYG", QStringLiteral("TRIM(ga_desc)"))};
    q.columns += ProdMeasures::jobAmountColumns();
    const QString bn = QStringLiteral("BNCD"), tm = QStringLiteral("TMCD"), cl = QStringLiteral("CLCD"), br = QStringLiteral("BRCD");
    const QString ng = QStringLiteral("NEYG");
    // Each subtotal keeps the keys of its group and fills the dropped ones with z's, which places
    // it after the codes it sums. With brands 001 and 002 the order is 001 jobs, 001 subtotal, 002
    // jobs, 002 subtotal, then the advertiser's line under zzz. A brand subtotal keeps its brand
    // code, so there SRT "2" after "1" does the sorting. Levels 1 and 6 both have an empty key
    // list; the flag on level 1 sets the job lines apart from the grand total.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {bn, tm, cl, br}, {{ng, QStringLiteral("[브랜드계]")}}},
                TLevel{QStringLiteral("3"), {bn, tm, cl}, {{br, QStringLiteral("zzz")}, {ng, QStringLiteral("[광고주계]")}}},
                TLevel{QStringLiteral("4"), {bn, tm},
                       {{cl, QStringLiteral("zzzzz")}, {br, QStringLiteral("zzz")}, {ng, QStringLiteral("[팀    계]")}}},
                TLevel{QStringLiteral("5"), {bn},
                       {{tm, QStringLiteral("zzzz")}, {cl, QStringLiteral("zzzzz")}, {br, QStringLiteral("zzz")},
                        {ng, QStringLiteral("[본 부 계]")}}},
                TLevel{QStringLiteral("6"), {},
                       {{bn, QStringLiteral("zzzz")}, {tm, QStringLiteral("zzzz")}, {cl, QStringLiteral("zzzzz")},
                        {br, QStringLiteral("zzz")}, {ng, QStringLiteral("[전 체 계]")}}}};
    const QString basis = ProdMeasures::basisColumn(f.basis);
    ProdMeasures::addPeriodCondition(q.conditions, basis, f.from, f.to);
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    ProdMeasures::addEqual(q.conditions, team.division, QStringLiteral("bncd"), f.bncd);
    ProdMeasures::addEqual(q.conditions, team.team, QStringLiteral("tmcd"), f.tmcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_clcd"), QStringLiteral("clcd"), f.clcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_brcd"), QStringLiteral("brcd"), f.brcd);
    // A job without an order kind is neither a P/T job nor kept by "P/T 제외".
    if (f.ptOnly)
        q.conditions << TCondition{QStringLiteral("ga_jjak = '2'"), {}};
    else if (f.ptNot)
        q.conditions << TCondition{QStringLiteral("ga_jjak <> '2'"), {}};
    const TRule blank = constant(QStringLiteral(" "));
    // The prefix u stands for the levelled rows, and d, t, c and b for the tables joined below.
    q.select = {item(bn), item(QStringLiteral("BNNM"), QStringLiteral("d.pe_bnnm"), ProdMeasures::nameOrBlank({bn})), item(tm),
                item(QStringLiteral("TMNM"), QStringLiteral("t.pe_tmnm"), ProdMeasures::nameOrBlank({bn, tm})), item(cl),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), ProdMeasures::nameOrBlank({cl})), item(br),
                item(QStringLiteral("BRNM"), QStringLiteral("b.br_brnm"), ProdMeasures::nameOrBlank({cl, br})), item(QStringLiteral("SRT")),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), blank), item(ng)};
    q.select += ProdMeasures::jobAmountItems(kTr1022Rate);
    // These must stay LEFT joins: the z codes of the subtotals normally have no master record, and
    // an inner join would drop those lines. Teams are matched on division plus team and brands on
    // advertiser plus brand, as neither code is looked up by itself.
    q.joins = {QStringLiteral("LEFT JOIN pe200t d ON d.pe_bncd = u.BNCD"),
               QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD")};
    // Within a brand the jobs follow by number, so that printouts are stable.
    q.order = {QStringLiteral("u.BNCD"), QStringLiteral("u.TMCD"), QStringLiteral("u.CLCD"), QStringLiteral("u.BRCD"),
               QStringLiteral("u.SRT"), QStringLiteral("u.KRNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TTable t = LevelReport::build(query(f), ProdMeasures::jobAmountMoney(kTr1022Rate));
    // Rates are worked out after the sums are complete, from CGMT and WJMT. A subtotal's rate
    // therefore comes from its own totals and is not an average of the job rates.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), kTr1022Rate);
    return t;
}

} // namespace TR1022

// The order of the calls is the order on the bar. A parent box must be created before the pair
// that depends on it, as its pointer is passed by value: division before team, advertiser before
// brand. Boxes that come later are referred to by name.
TTR1022F::TTR1022F(QWidget *parent) : TProdReportForm(tr1022Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월"), QString()}, QStringLiteral("정산월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("본부"));
    addCodePair(TPairKind::Division, &ac_bncd, &ac_bnnm, "ac_bncd", "ac_bnnm", nullptr, "ac_tmcd");
    addLabel(QStringLiteral("팀코드"));
    addCodePair(TPairKind::Team, &ac_tmcd, &ac_tmnm, "ac_tmcd", "ac_tmnm", ac_bncd, "ac_clcd");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    addCodePair(TPairKind::Brand, &ac_brcd, &ac_brnm, "ac_brcd", "ac_brnm", ac_clcd, "ac_sltm");
    addLabel(QStringLiteral("팀구분"));
    ac_sltm = addChoice("ac_sltm", {QStringLiteral("기획팀"), QStringLiteral("제작팀"), QStringLiteral("PD팀")}, QStringLiteral("기획팀"));
    CB_pt = new QCheckBox(QStringLiteral("P/T 한정"), this);
    CB_pt->setObjectName(QStringLiteral("CB_pt"));
    CB_ptNot = new QCheckBox(QStringLiteral("P/T 제외"), this);
    CB_ptNot->setObjectName(QStringLiteral("CB_ptNot"));
    for (QCheckBox *cb : {CB_pt, CB_ptNot}) {
        cb->installEventFilter(this);
        bar()->addWidget(cb);
    }
    // Clearing the other box fires its toggled(false), which does nothing here, so the two
    // handlers cannot chase each other. Both boxes may be off, which leaves the order kind
    // unrestricted.
    connect(CB_pt, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_ptNot->setChecked(false);
    });
    connect(CB_ptNot, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_pt->setChecked(false);
    });
    finishSetup();
}

// The checks come first and return early, leaving the former rows and their headings in place
// together.
void TTR1022F::ProBTNClick()
{
    TR1022::TFilter f;
    // Empty year or month boxes match no job.
    if (!typedBounds(false, &f.from, &f.to, TEmptyPeriod::MatchesNothing))
        return;
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    if (brandWithoutClient(ac_clcd, ac_brcd))
        return;
    // Has to run before typeText() and typeNames() read the type box, so that the filter and the
    // printed heading describe the same choice.
    typeDefault();
    // A typed team kind outside the three is the planning team.
    f.basis = placingMonth(ac_kubn);
    // The resolved kind is written back to the box first and then read from it, so box, filter and
    // heading agree.
    ac_sltm->setCurrentText(ProdMeasures::teamKind(ac_sltm->currentText()));
    f.teamKind = ac_sltm->currentText();
    f.types = ProdMeasures::typeLetters(typeText());
    f.bncd = ac_bncd->text().trimmed();
    f.tmcd = ac_tmcd->text().trimmed();
    f.ptOnly = CB_pt->isChecked();
    f.ptNot = CB_ptNot->isChecked();
    showTable(TR1022::rows(f));
    // Set only after the new rows are shown; fillReport() prints these strings without looking at
    // the boxes again.
    m_period = periodTitle(f.basis);
    m_kubn = QStringLiteral("제작구분: ") + typeNames() + QStringLiteral("            팀구분: ") + f.teamKind;
}

void TTR1022F::fillReport(TReport &rep)
{
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("%%"), 994, 0);
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("팀별 광고주별 실적현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_kubn);
}
