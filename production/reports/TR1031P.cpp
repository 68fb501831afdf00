/*
 * Lists outsourcing cost lines for a period, where the user chooses which date the period applies
 * to. ProBTNClick turns the boxes into a TFilter, sql() builds the statement and its bind values
 * from it, rows() runs the pair, and the result goes to the grid. The basis text is read by its
 * first character twice, in monthBasis for the form of the bounds and in sql() for the column
 * compared, so a new or renumbered basis has to be changed in both. A search leaves m_period
 * behind for fillReport.
 */
#include "production/reports/TR1031P.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1031F);

namespace {

const QString kTr1031Entry = QStringLiteral("1.작성월");

ProdReport::TDesc tr1031Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("지급일별 외주비 현황(TR1031F)"), QStringLiteral("TR1031FR"),
                                               QStringLiteral("지급일별 외주비 현황"), QStringLiteral("먼저 조회를 해 주십시요."));
    d.noSearchWarning = true;
    d.layoutStamp = QStringLiteral("20160707");
    d.layout = TR1031::layout();
    // Given as a name, not a pointer: this description goes to the base constructor before the
    // form's own constructor body creates the box.
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.noRowsNotice = true;
    return d;
}

} // namespace

namespace TR1031 {

// Basis 3 compares six characters cut from the job number, so its bounds must be "yyyymm":
// "A201607001" yields "201607". Full dates as bounds would not line up with that.
bool monthBasis(const QString &basis) { return basis.startsWith(QLatin1Char('3')); }

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        // These names repeat the select aliases in sql(); rename them together.
        l.columns = {output("SRT", "SRT", "", 0),           output("KRNO", "KRNO", "", 0),
                     output("JOBNO", "JOB NO", "JOB NO", 100), output("CLCD", "CLCD", "", 0),
                     output("CLNM", "CLNM", "광고주명", 120),  output("TDESC", "TDESC", "Job No 내용", 200),
                     output("HMCD", "HMCD", "", 0),           output("HMNO", "HMNO", "", 0),
                     output("HMNM", "HMNM", "항목명", 100),    output("JYMD", "JYMD", "작성일", 80),
                     output("JSDT", "JSDT", "정산(마감)일", 85), output("CGDT", "CGDT", "청구일", 80),
                     output("WJCD", "WJCD", "", 0),           output("WJNM", "WJNM", "외주처", 130),
                     output("WJMT", "WJMT", "외주금액", 100, "###,###", true), output("JIKU", "JIKU", "정산구분", 70)};
        for (LevelReport::TOutput &o : l.columns) {
            if (o.alias == QLatin1String("JYMD"))
                o.hint = QStringLiteral("정산관리의 작성일");
            else if (o.alias == QLatin1String("JSDT"))
                o.hint = QStringLiteral("정산관리의 완료처리일");
        }
        l.levelAlias = QStringLiteral("SRT");
        return l;
    }();
    return l;
}

QString sql(const TFilter &f, TBinds *binds)
{
    // The left joins keep a line whose job, client or item is not found. A period on basis 2, 3 or
    // 4, or an advertiser, tests a column of j and so drops lines without a job. "WHERE 1 = 1"
    // lets every later condition start with AND.
    QString s = QStringLiteral(
        "SELECT CAST('1' AS VARCHAR(1)) AS SRT, l.gc_krno AS KRNO, %1 AS JOBNO, j.ga_clcd AS CLCD, c.ad_clnm AS CLNM, "
        "j.ga_desc AS TDESC, l.gc_hmcd AS HMCD, l.gc_hmno AS HMNO, h.cd_des2 AS HMNM, l.gc_jymd AS JYMD, j.ga_jsdt AS JSDT, "
        "j.ga_cgdt AS CGDT, l.gc_clcd AS WJCD, v.ad_clnm AS WJNM, CAST(COALESCE(l.gc_amnt, 0) AS NUMERIC(18, 0)) AS WJMT, "
        "CAST(TRIM(CASE l.gc_ckcd WHEN '*' THEN '가지급' WHEN '#' THEN '선지급' ELSE '정산' END) AS VARCHAR(10)) AS JIKU "
        "FROM tr140t l LEFT JOIN tr110t j ON j.ga_krno = l.gc_krno LEFT JOIN client c ON c.ad_clcd = j.ga_clcd "
        "LEFT JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = l.gc_hmcd LEFT JOIN client v ON v.ad_clcd = l.gc_clcd WHERE 1 = 1")
                    .arg(ProdMeasures::dashedJobNo(QStringLiteral("l.gc_krno")));
    // The basis column through a fixed map of its first character.
    const QChar first = f.basis.isEmpty() ? QChar() : f.basis.at(0);
    const QString column = first == QLatin1Char('1')   ? QStringLiteral("l.gc_jymd")
                           : first == QLatin1Char('2') ? QStringLiteral("j.ga_jsdt")
                           : first == QLatin1Char('3') ? QStringLiteral("SUBSTRING(j.ga_krno FROM 2 FOR 6)")
                           : first == QLatin1Char('4') ? QStringLiteral("j.ga_cgdt")
                                                       : QString();
    // An empty or unlisted basis gives no column, so neither the condition nor its two values are
    // added. Both ends are inclusive.
    if (!column.isEmpty()) {
        s += QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN :p_from AND :p_to");
        binds->push_back({":p_from", f.from});
        binds->push_back({":p_to", f.to});
    }
    if (!f.types.isEmpty())
        s += QStringLiteral(" AND ") + ProdMeasures::whereText({ProdMeasures::typeCondition(QStringLiteral("l.gc_krno"), f.types)}, QString(), binds);
    if (!f.clcd.isEmpty()) {
        s += QStringLiteral(" AND j.ga_clcd = :p_clcd");
        binds->push_back({":p_clcd", f.clcd});
    }
    return s + QStringLiteral(" ORDER BY j.ga_clcd, l.gc_krno, l.gc_hmcd, l.gc_hmno, l.gc_jymd");
}

LevelReport::TTable rows(const TFilter &f)
{
    TBinds b;
    // Kept as its own statement because sql() fills b. Nested inside the call below, b could be
    // read before it was filled, as C++ does not fix the order of arguments.
    const QString s = sql(f, &b);
    return LevelReport::run(s, b, {QStringLiteral("WJMT")});
}

} // namespace TR1031

TTR1031F::TTR1031F(QWidget *parent) : TProdReportForm(tr1031Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {kTr1031Entry, QStringLiteral("2.정산(마감)월"), QStringLiteral("3.Job No 월"), QStringLiteral("4.청구월")},
                        kTr1031Entry);
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    finishSetup();
}

void TTR1031F::ProBTNClick()
{
    if (ac_kubn->currentText().trimmed().isEmpty())
        ac_kubn->setCurrentText(kTr1031Entry);
    TR1031::TFilter f;
    f.basis = ac_kubn->currentText().trimmed();
    // The basis must be settled first, since it decides the form of the bounds.
    if (!typedBounds(TR1031::monthBasis(f.basis), &f.from, &f.to))
        return;
    f.types = types();
    f.clcd = ac_clcd->text().trimmed();
    showTable(TR1031::rows(f));
    // Cuts the number and dot, so "1.작성월" becomes "작성월". Set after the rows are shown, so the
    // printed subtitle describes the last completed search and not what the boxes hold now.
    m_period = periodTitle(f.basis.mid(2).trimmed());
}

void TTR1031F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("지급일별 외주비 현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
}
