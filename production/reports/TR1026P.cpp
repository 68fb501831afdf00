/*
 * Shows each team's broadcast and print performance beside its head count. The work has two
 * sources: query sums the jobs of tr110t per team, and rows then counts the staff in pe101t and
 * joins both in memory by division and team code. INWON and INDB therefore leave the database
 * empty and get their values only in rows. ProBTNClick drives this and keeps the headings that
 * fillReport prints.
 */
#include "production/reports/TR1026P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1026F);

namespace {

ProdReport::TDesc tr1026Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("팀별 인원대비 실적(TR1026F)"), QStringLiteral("TR1026FR"), QStringLiteral("팀별 인원대비 실적"),
                                               QStringLiteral("먼저 조회를 해 주세요"));
    d.layout = TR1026::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    return d;
}

} // namespace

namespace TR1026 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("BNCD", "BNCD", "", 0), output("TMCD", "TMCD", "", 0), output("SRT", "SRT", "", 0),
                     output("TMNM", "TMNM", "팀명", 110)};
        l.columns += ProdMeasures::splitOutputs(QStringLiteral("전파내수욜"), QStringLiteral(",###.##;-"));
        l.columns += {output("INWON", "인원", "인원", 50, ",###", true), output("INDB", "인원대비", "인원대비", 90, ",###")};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2")};
        return l;
    }();
    return l;
}

// The source already holds one row per team, so level "1" passes it through and the only total is
// the grand total.
LevelReport::TQuery query(const TFilter &f)
{
    using namespace LevelReport;
    const ProdMeasures::TTeamColumns team = ProdMeasures::teamColumns(f.teamKind);
    const QString date = ProdMeasures::teamBasisColumn(ProdMeasures::teamBasis(f.kind));
    QString inner = QStringLiteral("SELECT ") + ProdMeasures::splitSums(team) + QStringLiteral(" FROM tr110t WHERE ") + date +
                    QStringLiteral(" BETWEEN :p_from AND :p_to");
    TQuery q;
    q.binds = {{":p_from", f.from}, {":p_to", f.to}};
    // Narrows only when both codes are given; rows repeats this test for the head count of the
    // total, so the two conditions must change together.
    if (!f.bncd.isEmpty() && !f.tmcd.isEmpty()) {
        inner += QStringLiteral(" AND ") + team.division + QStringLiteral(" = :p_bncd AND ") + team.team + QStringLiteral(" = :p_tmcd");
        q.binds.push_back({":p_bncd", f.bncd});
        q.binds.push_back({":p_tmcd", f.tmcd});
    }
    inner += QStringLiteral(" GROUP BY ") + team.division + QStringLiteral(", ") + team.team;
    q.source = QLatin1Char('(') + inner + QStringLiteral(") g");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("BNCD", QStringLiteral("g.BNCD")), column("TMCD", QStringLiteral("g.TMCD"))};
    q.columns += ProdMeasures::splitColumns();
    const QString bn = QStringLiteral("BNCD"), tm = QStringLiteral("TMCD");
    // The total has no group keys and carries "zzzz" in both codes, which sorts it behind teams
    // with numeric codes.
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true},
                TLevel{QStringLiteral("2"), {}, {{bn, QStringLiteral("zzzz")}, {tm, QStringLiteral("zzzz")}}}};
    // Reserves the two staff columns in the result. The cast gives the bare NULL a numeric type,
    // which the columns need to take numbers later.
    const QString none = QStringLiteral("CAST(NULL AS DOUBLE PRECISION)");
    q.select = {item(bn), item(tm), item(QStringLiteral("SRT")),
                item(QStringLiteral("TMNM"), QStringLiteral("t.pe_tmnm"), constant(QStringLiteral("[전체계]")))};
    q.select += ProdMeasures::splitItems();
    q.select += {item(QStringLiteral("INWON"), none, constant({})), item(QStringLiteral("INDB"), none, constant({}))};
    q.joins = {QStringLiteral("LEFT JOIN pe201t t ON t.pe_bncd = u.BNCD AND t.pe_tmcd = u.TMCD")};
    q.order = {QStringLiteral("u.BNCD"), QStringLiteral("u.TMCD"), QStringLiteral("u.SRT")};
    return q;
}

// The team kind picks the jobs' team columns in query but plays no part in the head count, which
// goes by the employee's own division and team.
LevelReport::TTable rows(const TFilter &f)
{
    LevelReport::TTable t = LevelReport::build(query(f), ProdMeasures::splitMoney() + QStringList{"INWON", "INDB"});
    ProdMeasures::fillSplit(t);
    // The staff employed now, per division and team: neither the period nor any team
    // history counts. The total is the whole company's unless one team was asked for.
    QHash<QString, qint64> heads;
    qint64 company = 0;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT pe_bncd, pe_tmcd, COUNT(pe_sabn) FROM pe101t WHERE COALESCE(pe_endt, '') = '' "
                                          "GROUP BY pe_bncd, pe_tmcd"));
    // A group without a usable key counts for the company but for no team: groups of 4 and 6
    // people with keys and 2 people without give company 12, while the teams together hold 10.
    // Adding to heads, rather than assigning, joins groups whose codes differ only in a way
    // codesKey ignores.
    while (Db::next(q)) {
        const qint64 n = q.value(2).toLongLong();
        company += n;
        // Codes meet as the database compares them: "1100 " is the team "1100".
        const QString key = LevelReport::codesKey({q.value(0), q.value(1)});
        if (!key.isEmpty())
            heads[key] += n;
    }
    const bool oneTeam = !f.bncd.isEmpty() && !f.tmcd.isEmpty();
    const int bn = t.field("BNCD"), tm = t.field("TMCD"), srt = t.field("SRT"), inwon = t.field("INWON"),
              indb = t.field("INDB"), nsmt = t.field("NSMT");
    // Any selected job yields at least one team row besides the total, so a single row means that
    // the total stands alone.
    const bool noJobs = t.rowCount() == 1;
    for (QVariantList &row : t.rows) {
        QVariant n;
        // A team with jobs but no current staff is absent from heads, and value returns 0 for it.
        if (row.at(srt).toString() == QLatin1String("1"))
            n = double(heads.value(LevelReport::codesKey({row.at(bn), row.at(tm)})));
        else if (!noJobs)
            n = double(oneTeam ? heads.value(LevelReport::codesKey({f.bncd, f.tmcd})) : company);
        row[inwon] = n;
        // The revenue is NSMT of the same row, so the total's figure comes from the total revenue
        // and total heads, not from adding the teams' figures.
        row[indb] = double(ProdMeasures::perHead(std::llround(row.at(nsmt).toDouble()), std::llround(n.toDouble())));
    }
    return t;
}

} // namespace TR1026

TTR1026F::TTR1026F(QWidget *parent) : TProdReportForm(tr1026Desc(), parent)
{
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("팀구분"));
    ac_sltm = addChoice("ac_sltm", {QStringLiteral("기획팀"), QStringLiteral("제작팀"), QStringLiteral("PD팀")}, QStringLiteral("기획팀"));
    addLabel(QStringLiteral("본부"));
    addCodePair(TPairKind::Division, &ac_bncd, &ac_bnnm, "ac_bncd", "ac_bnnm", nullptr, "ac_tmcd");
    addLabel(QStringLiteral("팀코드"));
    // Needs ac_bncd, which the division pair above has just set.
    addCodePair(TPairKind::Team, &ac_tmcd, &ac_tmnm, "ac_tmcd", "ac_tmnm", ac_bncd, nullptr);
    addLabel(QStringLiteral("전파외는 모두 인쇄에 포함  입니다"));
    finishSetup();
}

void TTR1026F::ProBTNClick()
{
    TR1026::TFilter f;
    ac_kubn->setCurrentText(ProdMeasures::teamBasis(ac_kubn->currentText()));
    fillEmptyPeriod();
    // A refused period ends the search here, before the table or the kept headings change.
    if (!typedBounds(false, &f.from, &f.to))
        return;
    ac_sltm->setCurrentText(ProdMeasures::teamKind(ac_sltm->currentText()));
    f.kind = ac_kubn->currentText();
    f.teamKind = ac_sltm->currentText();
    f.bncd = ac_bncd->text().trimmed();
    f.tmcd = ac_tmcd->text().trimmed();
    showTable(TR1026::rows(f));
    m_period = periodTitle(f.kind.trimmed());
    m_kubn = QStringLiteral("팀구분: ") + f.teamKind;
}

// The period and team kind are those of the rows shown, even if the boxes were changed afterwards.
void TTR1026F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("팀별 인원대비 실적"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), m_kubn);
}
