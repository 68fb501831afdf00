/*
 * Registers a form that splits each advertiser's billing over overlapping job groups and adds a
 * total row. One group list drives the work: its aliases name the SQL sums, the table fields and
 * the grid columns, and each alias picks its condition from a rule map. A search turns the
 * controls into a filter, has the level builder run the query, floors the finished sums in memory
 * and hands the table to the grid. The period text is stored last, for the subtitle of the printed
 * report.
 */
#include "production/reports/TR1029P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

TOVANEL_REGISTER_FORM(TTR1029F);

namespace {

ProdReport::TDesc tr1029Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("광고주별 종목별 분석표(TR1029F)"), QStringLiteral("TR1029FR"),
                                               QStringLiteral("광고주별 종목별 분석표"), QStringLiteral("먼저 건별 조회를 해 주십시요."));
    d.noSearchWarning = true;
    d.layout = TR1029::layout();
    d.firstFocus = QStringLiteral("ac_kubn");
    return d;
}

// Which jobs a column adds up, by the job's type letter T and item class J.
QString tr1029Rule(const char *alias)
{
    // The conditions overlap, so columns must not be added across a row: a job of type G and class
    // G09 counts in POP, ISGY and JJBG. The NOT IN lists repeat the classes named above them; a
    // class given its own column has to join that list, or it also stays in the remainder column.
    static const QMap<QString, QString> rules = {
        {"TV", "T = 'C' AND J = 'C01'"},
        {"RD", "T = 'C' AND J = 'C02'"},
        {"GUKJ", "T = 'C' AND J = 'C04'"},
        {"JPGT", "T = 'C' AND J NOT IN ('C01', 'C02', 'C04')"},
        {"JPGY", "T = 'C'"},
        {"SINM", "T = 'G' AND J = 'G01'"},
        {"JAPJ", "T = 'G' AND J = 'G02'"},
        {"POP", "T = 'G' AND J IN ('G04', 'G05', 'G09')"},
        {"ISGT", "T = 'G' AND J NOT IN ('G01', 'G02', 'G04', 'G05', 'G09')"},
        {"ISGY", "T = 'G'"},
        {"PROM", "T = 'P'"},
        {"OKOE", "T = 'O'"},
        {"JOSA", "T = 'R'"},
        {"GITA", "T NOT IN ('C', 'G', 'P', 'O', 'R')"},
        {"GTGY", "T NOT IN ('C', 'G')"},
        {"JJBG", "1 = 1"},
    };
    // An alias without a rule yields an empty string and so a CASE with no condition, which is
    // invalid SQL; a new group column needs its entry above.
    return rules.value(QString::fromLatin1(alias));
}

} // namespace

namespace TR1029 {

const QList<TGroupColumn> &groupColumns()
{
    static const QList<TGroupColumn> c = {{"TV", "TV"},         {"RD", "RD"},         {"GUKJ", "극장"},     {"JPGT", "전파기타"},
                                          {"JPGY", "전파계"},   {"SINM", "신문"},     {"JAPJ", "잡지"},     {"POP", "POP"},
                                          {"ISGT", "인쇄기타"}, {"ISGY", "인쇄계"},   {"PROM", "프로모션"}, {"OKOE", "옥외광고"},
                                          {"JOSA", "조사"},     {"GITA", "기타"},     {"GTGY", "기타계"},   {"JJBG", "제작비계"}};
    return c;
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("CLCD", "CLCD", "", 0), output("CLNM", "광고주명", "광고주명", 150)};
        for (const TGroupColumn &g : groupColumns())
            l.columns << output(g.alias, g.name, g.name, 75, ",###", true);
        // The total row is told by its placeholder code; the footer repeats it.
        l.levelAlias = QStringLiteral("CLCD");
        l.colourCodes = {QString(), QStringLiteral("zzzzz")};
        l.footerAlias = QStringLiteral("CLCD");
        l.footerCodes = {QStringLiteral("zzzzz")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    using namespace LevelReport;
    // A job's type letter and class, its billing in whole won: the columns are sums over
    // them, exact in won until the one floor to thousands at the end.
    const QString jobs = QStringLiteral("(SELECT ga_clcd AS CLCD, SUBSTRING(ga_krno FROM 1 FOR 1) AS T, COALESCE(ga_jbcd, '') AS J, "
                                        "CAST(COALESCE(ga_cgmt, 0) AS NUMERIC(18, 0)) AS B FROM tr110t WHERE %1 BETWEEN :p_fromj AND :p_toj%2)");
    QString clientCondition;
    TQuery q;
    q.binds = {{":p_fromj", f.from}, {":p_toj", f.to}};
    if (!f.clcd.isEmpty()) {
        clientCondition = QStringLiteral(" AND ga_clcd = :p_clcdj");
        q.binds.push_back({":p_clcdj", f.clcd});
    }
    // Without an ELSE branch a group no job falls into sums to null, not 0. The class is coalesced
    // to '' in the job select because NOT IN over a null is not true: a job without a class would
    // drop out of JPGT while JPGY still counted it.
    QStringList sums;
    for (const TGroupColumn &g : groupColumns())
        sums << QStringLiteral("SUM(CASE WHEN %1 THEN B END) AS %2").arg(tr1029Rule(g.alias), QLatin1String(g.alias));
    // The date column goes in as text because a column name cannot be bound; the dates and the
    // client code stay parameters.
    q.source = QStringLiteral("(SELECT CLCD, ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
               jobs.arg(ProdMeasures::basisColumn(f.basis), clientCondition) + QStringLiteral(" j GROUP BY CLCD) g");
    q.levelAlias = QStringLiteral("SRT");
    q.columns = {column("CLCD", QStringLiteral("g.CLCD"))};
    for (const TGroupColumn &g : groupColumns())
        q.columns << column(g.alias, QStringLiteral("g.") + QLatin1String(g.alias), sum());
    q.levels = {TLevel{QStringLiteral("1"), {}, {}, true}, TLevel{QStringLiteral("2"), {}, {{QStringLiteral("CLCD"), QStringLiteral("zzzzz")}}}};
    q.select = {item(QStringLiteral("SRT")), item(QStringLiteral("CLCD")),
                item(QStringLiteral("CLNM"), QStringLiteral("c.ad_clnm"), constant(QStringLiteral("[전 체 계]")))};
    QStringList money;
    for (const TGroupColumn &g : groupColumns()) {
        q.select << item(QString::fromLatin1(g.alias));
        money << QString::fromLatin1(g.alias);
    }
    q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD")};
    // The placeholder code puts the total last only as long as client codes sort below "zzzzz".
    q.order = {QStringLiteral("u.CLCD"), QStringLiteral("u.SRT")};
    TTable t = build(q, money);
    // The total row is floored from its own exact sum, so it can exceed the rows above it: two
    // advertisers with 1,500 won each show one thousand each, the total three thousand. Rounding
    // to whole won first keeps a double such as 2999.9999 from losing a thousand.
    for (QVariantList &row : t.rows)
        for (const QString &m : money) {
            QVariant &v = row[t.field(m)];
            if (!v.isNull())
                v = double(ProdMeasures::floorThousands(std::llround(v.toDouble())));
        }
    return t;
}

} // namespace TR1029

TTR1029F::TTR1029F(QWidget *parent) : TProdReportForm(tr1029Desc(), parent)
{
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("청구월"));
    addPeriod(QStringLiteral("조회년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    addLabel(QStringLiteral("청구금액 : 단위:천원"));
    finishSetup();
}

void TTR1029F::ProBTNClick()
{
    fillEmptyPeriod();
    TR1029::TFilter f;
    f.basis = placingMonth(ac_kubn);
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.clcd = ac_clcd->text().trimmed();
    showTable(TR1029::rows(f));
    // Stored after the search, so the printout names the period of the rows shown even if the
    // fields are edited later; refused bounds return earlier and leave the old text.
    m_period = periodTitle(f.basis);
}

void TTR1029F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("광고주별 종목별 분석표"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
    rep.setMemoText(QStringLiteral("FR_kubn"), QString());
}
