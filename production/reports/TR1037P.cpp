/*
 * Builds the list in two stages and shows it in a form. query() describes job rows and two
 * subtotal levels as data; rows() has LevelReport::build() carry out that description and then
 * fills the rate column, which the SQL leaves NULL. On the form, ProBTNClick() drives the path:
 * filter() turns the fields into a TFilter, rows() makes the table and showTable() displays it.
 * The team rule is taken once, in the constructor, into m_rule; it decides which fields are
 * enabled and, in filter(), whether division and team come from the session or from the fields.
 */
#include "production/reports/TR1037P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1037F);

namespace {

// The select item, the money list and fillRates() must name the same column, so its alias is held
// in one place.
const QString kTr1037Rate = QStringLiteral("YOUL");

ProdReport::TDesc tr1037Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("본인팀 광고주별실적(TR1037F)"), QStringLiteral("TR1037FR"),
                                               QStringLiteral("본인팀 광고주별 실적"), QStringLiteral("먼저 조회를 해 주세요"));
    d.layoutStamp = QStringLiteral("20220221");
    d.layout = TR1037::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.noRowsNotice = true;
    return d;
}

} // namespace

namespace TR1037 {

const LevelReport::TLayout &layout()
{
    // Built on the first call and kept in a static, so the returned reference stays valid after
    // the call.
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // The data set carries the result's own names, BNCD to CGDT.
        auto col = [](const char *alias, const char *caption, int width, const char *format = nullptr, bool footer = false) {
            return output(alias, alias, caption, width, format, footer);
        };
        const char *amount = "###,###";
        // CGMT, WJMT and NASU ask for a footer; YOUL does not, since adding up rates gives no
        // meaningful figure.
        l.columns = {col("BNCD", "", 0),        col("BNNM", " 본부명", 110),     col("TMCD", "", 0),
                     col("TMNM", "팀명", 110),   col("CLCD", "", 0),             col("CLNM", "광고주명", 140),
                     col("SRT", "", 0),          col("JOBNO", "JOBNO", 100),     col("NEYG", "건명", 200),
                     col("CNT", "CNT", 50, "###,###"),
                     col("CGMT", "청구금액", 100, amount, true), col("WJMT", "외주금액", 100, amount, true),
                     col("NASU", "내수", 100, amount, true),     col("YOUL", "내수율", 70, "###.##"),
                     col("CGDT", "청구일", 80)};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    // The role picks which job columns hold division and team. The same pair serves the output
    // columns and the conditions below, so grouping and filtering speak of the same role.
    const ProdMeasures::TTeamColumns team = ProdMeasures::teamColumns(f.teamKind);
    TQuery q;
    q.source = QStringLiteral("tr110t");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("BNCD", team.division), column("TMCD", team.team), column("CLCD", QStringLiteral("ga_clcd")),
                 column("KRNO", QStringLiteral("ga_krno")), column("NEYG", QStringLiteral("TRIM(ga_desc)")),
                 column("CGDT", QStringLiteral("ga_cgdt"))};
    q.columns += ProdMeasures::jobAmountColumns();
    const QString bn = QStringLiteral("BNCD"), tm = QStringLiteral("TMCD"), cl = QStringLiteral("CLCD");
    const QString ng = QStringLiteral("NEYG");
    // Level 2 groups by division, team and advertiser, level 3 by division and team only. A team
    // with two advertisers of three and one jobs gives 4 job rows, 2 advertiser rows and 1 team
    // row. The "zzzzz" in the team row's CLCD places it behind the team's advertisers in the sort
    // by u.CLCD.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {bn, tm, cl}, {{ng, QStringLiteral("[광고주계]")}}},
                TLevel{QStringLiteral("3"), {bn, tm}, {{cl, QStringLiteral("zzzzz")}, {ng, QStringLiteral("[팀    계]")}}}};
    ProdMeasures::addPeriodCondition(q.conditions, ProdMeasures::basisColumn(f.basis), f.from, f.to);
    ProdMeasures::addTypeCondition(q.conditions, f.types);
    // An empty code means "any" to the filter, so a missing own team would open up other teams'
    // jobs; the false condition keeps the result empty instead.
    if (f.noTeam)
        q.conditions << TCondition{QStringLiteral("1 = 0"), {}};
    ProdMeasures::addEqual(q.conditions, team.division, QStringLiteral("bncd"), f.bncd);
    ProdMeasures::addEqual(q.conditions, team.team, QStringLiteral("tmcd"), f.tmcd);
    ProdMeasures::addEqual(q.conditions, QStringLiteral("ga_clcd"), QStringLiteral("clcd"), f.clcd);
    // NULL and the empty string both count as not billed, so the two choices split the jobs
    // without overlap; "전체" adds no condition.
    if (f.billed == QStringLiteral("청구"))
        q.conditions << TCondition{QStringLiteral("(ga_cgdt IS NOT NULL AND ga_cgdt <> '')"), {}};
    else if (f.billed == QStringLiteral("미청구"))
        q.conditions << TCondition{QStringLiteral("(ga_cgdt IS NULL OR ga_cgdt = '')"), {}};
    // A job without an order kind is no P/T job: "P/T 제외" keeps it.
    if (f.ptOnly)
        q.conditions << TCondition{QStringLiteral("ga_jjak = '2'"), {}};
    else if (f.ptNot)
        q.conditions << TCondition{QStringLiteral("COALESCE(ga_jjak, '') <> '2'"), {}};
    const TRule blank = constant(QStringLiteral(" "));
    // NASU is the sum NSMT under another name, so its subtotal rule reads the NSMT cell. YOUL is
    // only a typed NULL here that reserves the column for rows() to fill.
    q.select = {item(bn), item(QStringLiteral("BNNM"), QStringLiteral("d.pe_bnnm"), ProdMeasures::nameOrBlank({bn})), item(tm),
                item(QStringLiteral("TMNM"), QStringLiteral("t.pe_tmnm"), ProdMeasures::nameOrBlank({bn, tm})), item(cl),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), ProdMeasures::nameOrBlank({cl})),
                item(QStringLiteral("SRT")),
                item(QStringLiteral("JOBNO"), ProdMeasures::dashedJobNo(QStringLiteral("u.KRNO")), blank), item(ng),
                item(QStringLiteral("CNT")), item(QStringLiteral("CGMT")), item(QStringLiteral("WJMT")),
                item(QStringLiteral("NASU"), QStringLiteral("u.NSMT"),
                     [](const TLevelRow &r) { return r.cell(QStringLiteral("NSMT")); }),
                item(kTr1037Rate, QStringLiteral("CAST(NULL AS DOUBLE PRECISION)"), constant({})),
                item(QStringLiteral("CGDT"), {}, constant(QString()))};
    // Left joins keep a row whose code has no master record, and also the team subtotals, whose
    // "zzzzz" is not meant to find a client.
    q.joins = {QStringLiteral("LEFT JOIN pe200t d ON d.pe_bncd = u.BNCD"),
               QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD")};
    // Within an advertiser the jobs follow by number, so that printouts are stable.
    q.order = {QStringLiteral("u.BNCD"), QStringLiteral("u.TMCD"), QStringLiteral("u.CLCD"), QStringLiteral("u.SRT"),
               QStringLiteral("u.KRNO")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    // NASU is added by hand because it is the renamed copy made in the select list.
    QStringList money = ProdMeasures::jobAmountMoney(kTr1037Rate);
    money << QStringLiteral("NASU");
    LevelReport::TTable t = LevelReport::build(query(f), money);
    // This has to follow build(): the rate is worked out from the CGMT and WJMT already in the
    // table, and for a subtotal these are the summed amounts.
    ProdMeasures::fillRates(t, ProdMeasures::TRateRule::Internal, QStringLiteral("CGMT"), QStringLiteral("WJMT"), kTr1037Rate);
    return t;
}

TTeamRule teamRule()
{
    const TPublicVar &pv = PublicVar();
    TTeamRule r;
    // Any one of the three exemptions lifts the restriction. The head test depends on fixed, so an
    // exempt user with the title "본부장" is not treated as a head.
    r.fixed = !Rights::isMaintenanceLogin() && pv.SessionLevel != QStringLiteral("A") &&
              pv.SessionTrm != QStringLiteral("trm");
    r.head = r.fixed && pv.SessionJobTitle.trimmed() == QStringLiteral("본부장");
    return r;
}

} // namespace TR1037

TTR1037F::TTR1037F(QWidget *parent) : TProdReportForm(tr1037Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("팀구분"));
    ac_sltm = addChoice("ac_sltm", {QStringLiteral("기획팀"), QStringLiteral("제작팀"), QStringLiteral("PD팀")}, QStringLiteral("기획팀"));
    addLabel(QStringLiteral("팀코드"));
    addTeamFields(&ac_tmcd, &ac_tmnm, &ac_bncd, false, false);
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("청구구분"));
    ac_cgku = addChoice("ac_cgku", {QStringLiteral("전체"), QStringLiteral("청구"), QStringLiteral("미청구")}, QStringLiteral("전체"));
    addPtBoxes(&CB_pt, &CB_ptNot);

    // The team fields: a changed code empties its name and, but for a head of division whose
    // division stays fixed, the division.
    m_rule = TR1037::teamRule();
    connect(ac_tmcd, &QLineEdit::textChanged, this, [this] {
        ac_tmnm->clear();
        if (!m_rule.head)
            ac_bncd->clear();
    });
    // Whatever writes another division into the field, the session's own is put back. The
    // setText() fires the signal again, and the comparison ends that second pass.
    if (m_rule.head)
        connect(ac_bncd, &QLineEdit::textChanged, this, [this] {
            if (ac_bncd->text() != PublicVar().SessionBncd)
                ac_bncd->setText(PublicVar().SessionBncd);
        });
    if (m_rule.fixed) {
        const TPublicVar &pv = PublicVar();
        // The code goes in first: its change signal clears the name and, for a user who is not a
        // head, the division, so values set earlier would be lost.
        ac_tmcd->setText(m_rule.head ? QString() : pv.SessionTmcd);
        ac_tmnm->setText(m_rule.head ? QString() : pv.SessionTmnm);
        ac_bncd->setText(pv.SessionBncd);
        // A head may still choose a team within the division; other fixed users can change none of
        // the three fields.
        ac_tmcd->setEnabled(m_rule.head);
        ac_tmnm->setEnabled(false);
        ac_bncd->setEnabled(false);
    }
    finishSetup();
}

bool TTR1037F::filter(TR1037::TFilter *out)
{
    TR1037::TFilter &f = *out;
    // Empty year or month boxes match no job.
    if (!typedBounds(false, &f.from, &f.to, TEmptyPeriod::MatchesNothing))
        return false;
    // The default has to be applied before typeText() is read on the next line.
    typeDefault();
    f.types = ProdMeasures::typeLetters(typeText());
    // A typed team kind outside the three is the planning team.
    f.basis = placingMonth(ac_kubn);
    // The normalised kind is written back to the box and read from there, so the field shows the
    // role that the query uses.
    ac_sltm->setCurrentText(ProdMeasures::teamKind(ac_sltm->currentText()));
    f.teamKind = ac_sltm->currentText();
    const QString billed = ac_cgku->currentText().trimmed();
    f.billed = billed == QStringLiteral("청구") || billed == QStringLiteral("미청구") ? billed : QStringLiteral("전체");
    f.clcd = ac_clcd->text().trimmed();
    // Should both boxes be ticked, query() tests ptOnly first and lists the P/T jobs.
    f.ptOnly = CB_pt->isChecked();
    f.ptNot = CB_ptNot->isChecked();
    // A fixed team comes from the user's record, never from what the disabled fields show.
    const TPublicVar &pv = PublicVar();
    if (m_rule.fixed) {
        f.bncd = pv.SessionBncd.trimmed();
        f.tmcd = m_rule.head ? ac_tmcd->text().trimmed() : pv.SessionTmcd.trimmed();
        // A head with an empty team field gets the whole division: with bncd "01" and tmcd empty,
        // noTeam stays false. For other fixed users an empty team on the record sets noTeam.
        f.noTeam = f.bncd.isEmpty() || (!m_rule.head && f.tmcd.isEmpty());
    } else {
        f.bncd = ac_bncd->text().trimmed();
        f.tmcd = ac_tmcd->text().trimmed();
    }
    return true;
}

void TTR1037F::ProBTNClick()
{
    TR1037::TFilter f;
    if (!filter(&f))
        return;
    showTable(TR1037::rows(f));
    // Taken together with the rows, so that later changes in the fields do not alter the printed
    // subtitle. A refused period returns earlier and leaves both the old table and the old
    // subtitle.
    m_period = periodTitle(ac_kubn->currentText().trimmed());
}

void TTR1037F::fillReport(TReport &rep)
{
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("0I"), 994, 0);
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("본인팀 광고주별 실적현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
}
