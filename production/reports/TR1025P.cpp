/*
 * Sums tr110t per team and advertiser and shows the result with team subtotals and a grand total.
 * ProBTNClick settles the inputs into a TFilter; rows then has query describe the SQL,
 * LevelReport::build run it and ProdMeasures fill the derived columns. The column names in layout
 * and query have to agree, since the one shows what the other selects. The headings of the last
 * completed search are kept for fillReport.
 */
#include "production/reports/TR1025P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1025F);

namespace {

// Runs as an argument of the base constructor, before the form has any controls, so the first
// focus is given as an object name.
ProdReport::TDesc tr1025Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("팀별 광고주전파인쇄 실적(TR1025F)"), QStringLiteral("TR1025FR"), QStringLiteral("부서 광고주 전파 인쇄 실적"),
                                               QStringLiteral("먼저 조회를 해 주세요"));
    d.layout = TR1025::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    return d;
}

} // namespace

namespace TR1025 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("BNCD", "BNCD", "", 0), output("TMCD", "TMCD", "", 0), output("SRT", "SRT", "", 0),
                     output("TMNM", "TMNM", "팀명", 100), output("CLCD", "CLCD", "CLCD", 60), output("CLNM", "CLNM", "광고주명", 140)};
        l.columns += ProdMeasures::splitOutputs(QStringLiteral("전파내수율"), QStringLiteral("###.##;-"));
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
        return l;
    }();
    return l;
}

// Only describes the SQL; nothing runs until rows hands it to build. Names with g belong to the
// grouped source, names with u to the levelled rows used by the joins and the order.
LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    const ProdMeasures::TTeamColumns team = ProdMeasures::teamColumns(f.teamKind);
    const QString date = ProdMeasures::teamBasisColumn(ProdMeasures::teamBasis(f.kind));
    // One row per role team and advertiser with both sides summed; jobs without a team or
    // advertiser form their own group, so every side adds up to its row's totals.
    QString inner = QStringLiteral("SELECT ") + ProdMeasures::splitSums(team) + QStringLiteral(", ga_clcd AS CLCD FROM tr110t WHERE ") +
                    date + QStringLiteral(" BETWEEN :p_from AND :p_to");
    TQuery q;
    q.binds = {{":p_from", f.from}, {":p_to", f.to}};
    // A division or a team alone is ignored: division "1100" without a team still covers every
    // team. Each bind is added together with the text that holds its placeholder, so the two stay
    // matched.
    if (!f.bncd.isEmpty() && !f.tmcd.isEmpty()) {
        inner += QStringLiteral(" AND ") + team.division + QStringLiteral(" = :p_bncd AND ") + team.team + QStringLiteral(" = :p_tmcd");
        q.binds.push_back({":p_bncd", f.bncd});
        q.binds.push_back({":p_tmcd", f.tmcd});
    }
    if (!f.clcd.isEmpty()) {
        inner += QStringLiteral(" AND ga_clcd = :p_clcd");
        q.binds.push_back({":p_clcd", f.clcd});
    }
    if (!f.brcd.isEmpty()) {
        inner += QStringLiteral(" AND ga_brcd = :p_brcd");
        q.binds.push_back({":p_brcd", f.brcd});
    }
    inner += QStringLiteral(" GROUP BY ") + team.division + QStringLiteral(", ") + team.team + QStringLiteral(", ga_clcd");
    q.source = QLatin1Char('(') + inner + QStringLiteral(") g");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("BNCD", QStringLiteral("g.BNCD")), column("TMCD", QStringLiteral("g.TMCD")), column("CLCD", QStringLiteral("g.CLCD"))};
    q.columns += ProdMeasures::splitColumns();
    const QString bn = QStringLiteral("BNCD"), tm = QStringLiteral("TMCD"), cl = QStringLiteral("CLCD");
    // Two advertisers of one team give two rows with SRT "1" and one with SRT "2", whose
    // advertiser code is blank. The order puts SRT ahead of CLCD, so that blank code does not lift
    // the subtotal above its advertisers, and the "zzzz" codes take the grand total to the end.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true}, TLevel{QStringLiteral("2"), {bn, tm}, {{cl, QStringLiteral(" ")}}},
                TLevel{QStringLiteral("3"), {}, {{bn, QStringLiteral("zzzz")}, {tm, QStringLiteral("zzzz")}, {cl, QStringLiteral(" ")}}}};
    q.select = {item(bn), item(tm), item(QStringLiteral("SRT")),
                item(QStringLiteral("TMNM"), QStringLiteral("t.pe_tmnm"), ProdMeasures::nameOrBlank({bn, tm})), item(cl),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"),
                     byLevel({{QStringLiteral("2"), QStringLiteral("[소  계] ")}, {QStringLiteral("3"), QStringLiteral("[전체계]")}}))};
    q.select += ProdMeasures::splitItems();
    // Left joins keep a row whose team or advertiser has no master record; only its name is
    // missing.
    q.joins = {QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD")};
    // Within a team the advertisers follow by code, so that printouts are stable.
    q.order = {QStringLiteral("u.BNCD"), QStringLiteral("u.TMCD"), QStringLiteral("u.SRT"), QStringLiteral("u.CLCD")};
    return q;
}

LevelReport::TTable rows(const TFilter &f)
{
    // The split is filled after build, when the subtotals and the grand total are already rows of
    // the table.
    LevelReport::TTable t = LevelReport::build(query(f), ProdMeasures::splitMoney());
    ProdMeasures::fillSplit(t);
    return t;
}

} // namespace TR1025

TTR1025F::TTR1025F(QWidget *parent) : TProdReportForm(tr1025Desc(), parent)
{
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("팀구분"));
    ac_sltm = addChoice("ac_sltm", {QStringLiteral("기획팀"), QStringLiteral("제작팀"), QStringLiteral("PD팀")}, QStringLiteral("기획팀"));
    addLabel(QStringLiteral("본부"));
    // The order of these pairs matters: the team pair takes ac_bncd and the brand pair ac_clcd,
    // which are null until their own pairs are built.
    addCodePair(TPairKind::Division, &ac_bncd, &ac_bnnm, "ac_bncd", "ac_bnnm", nullptr, "ac_tmcd");
    addLabel(QStringLiteral("팀코드"));
    addCodePair(TPairKind::Team, &ac_tmcd, &ac_tmnm, "ac_tmcd", "ac_tmnm", ac_bncd, "ac_clcd");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("브랜드"));
    addCodePair(TPairKind::Brand, &ac_brcd, &ac_brnm, "ac_brcd", "ac_brnm", ac_clcd, nullptr);
    addLabel(QStringLiteral("전파외는 모두 인쇄에 포함  입니다"));
    finishSetup();
}

// Every early return comes before showTable, so m_period and m_kubn change only together with a
// new table.
void TTR1025F::ProBTNClick()
{
    TR1025::TFilter f;
    f.clcd = ac_clcd->text().trimmed();
    f.brcd = ac_brcd->text().trimmed();
    if (brandWithoutClient(ac_clcd, ac_brcd))
        return;
    // The settled text goes back into the box and the filter reads it from there, so box, query
    // and heading agree.
    ac_kubn->setCurrentText(ProdMeasures::teamBasis(ac_kubn->currentText()));
    fillEmptyPeriod();
    if (!typedBounds(false, &f.from, &f.to))
        return;
    ac_sltm->setCurrentText(ProdMeasures::teamKind(ac_sltm->currentText()));
    f.kind = ac_kubn->currentText();
    f.teamKind = ac_sltm->currentText();
    f.bncd = ac_bncd->text().trimmed();
    f.tmcd = ac_tmcd->text().trimmed();
    showTable(TR1025::rows(f));
    m_period = periodTitle(f.kind.trimmed());
    m_kubn = QStringLiteral("팀구분: ") + f.teamKind;
}

void TTR1025F::fillReport(TReport &rep)
{
    // Uses the texts kept by the search, not the controls, which may have changed since the rows
    // were made.
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("부서 광고주 전파 인쇄 실적"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_kubn);
}
