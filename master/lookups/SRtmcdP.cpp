/*
 * Lists teams with their division, narrowed by name, by the division the caller passed and by
 * whether stopped teams are wanted. The constructor creates the check box before its first
 * runSearch, which reads it; each search then builds a fresh TNameSearch for searchNames.
 */
#include "master/lookups/SRtmcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>

TOVANEL_REGISTER_FORM(TSRtmcdF);

TSRtmcdF::TSRtmcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("부서조회(SRtmcdF)"));
    setSearchLabel(QStringLiteral("부서명"));
    ckStopped = new QCheckBox(QStringLiteral("중지팀 포함"), this);
    searchRow()->addWidget(ckStopped);
    setColumns({TGridColumn::text(QStringLiteral("pe_tmcd"), QStringLiteral("팀코드"), 60),
                TGridColumn::text(QStringLiteral("pe_bnnm"), QStringLiteral("본부명"), 140),
                TGridColumn::text(QStringLiteral("pe_tmnm"), QStringLiteral("팀명"), 160),
                TGridColumn::text(QStringLiteral("sayong"), QStringLiteral("사용"), 50)});
    setAnswerKey(QStringLiteral("TMCD"), 1);
    setAnswerFields({{QStringLiteral("TMCD"), QStringLiteral("pe_tmcd")},
                     {QStringLiteral("TMNM"), QStringLiteral("pe_tmnm")},
                     {QStringLiteral("BNCD"), QStringLiteral("pe_bncd")}});
    setEnterColumn(QStringLiteral("pe_tmnm"));
    setSearchMode(SearchMode::EveryChange);
    runSearch(QString());
}

void TSRtmcdF::runSearch(const QString &text)
{
    TNameSearch s;
    // pe_bncd has no grid column but must stay selected, because the BNCD answer field is taken
    // from it. A team marked '*' shows 중지 in the sayong column.
    s.fields = QStringLiteral("t.pe_tmcd, b.pe_bnnm, t.pe_tmnm, TRIM(CASE WHEN t.pe_stat = '*' THEN '중지' ELSE '' END) "
                              "AS sayong, t.pe_bncd, h.pe_name AS tmjg_name");
    s.from = QStringLiteral("pe201t t LEFT JOIN pe200t b ON b.pe_bncd = t.pe_bncd "
                            "LEFT JOIN pe101t h ON h.pe_sabn = t.pe_tmjg");
    // Without a division from the caller every division is searched, except that teams with no
    // division code are left out. With one, the bind is added only here, together with the
    // condition that uses it.
    if (m_str[0].isEmpty()) {
        s.where = QStringLiteral("COALESCE(t.pe_bncd, '') <> ''");
    } else {
        s.where = QStringLiteral("t.pe_bncd = :p_pe_bncd");
        s.binds.push_back({QStringLiteral(":p_pe_bncd"), m_str[0]});
    }
    if (!ckStopped->isChecked())
        s.where += QStringLiteral(" AND COALESCE(t.pe_stat, '') <> '*'");
    s.nameExpr = QStringLiteral("t.pe_tmnm");
    s.nameParam = QStringLiteral(":p_pe_tmnm");
    s.order = QStringLiteral(" ORDER BY t.pe_tmnm, t.pe_tmcd, t.pe_bncd");
    s.tables = {QStringLiteral("pe201t"), QStringLiteral("pe200t"), QStringLiteral("pe101t")};
    searchNames(s, text);
}
