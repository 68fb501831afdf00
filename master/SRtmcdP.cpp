/*
 * Lists teams by name with their headquarters, limited to the headquarters code in m_str[0] when
 * there is one. Every load, the first included, goes through runSearch, which builds the SQL from
 * the search text, that code and the check box for stopped teams.
 */
#include "master/SRtmcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>

TOVANEL_REGISTER_FORM(TSRtmcdF);

TSRtmcdF::TSRtmcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("부서조회(SRtmcdF)"));
    setSearchLabel(QStringLiteral("부서명"));
    // Has to exist before the first runSearch below, which reads its state.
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
    // Left joins keep a team whose headquarters or head has no row. pe_bncd is not a grid column
    // but is selected for the BNCD answer.
    QString sql = QStringLiteral(
        "SELECT t.pe_tmcd, b.pe_bnnm, t.pe_tmnm, TRIM(CASE WHEN t.pe_stat = '*' THEN '중지' ELSE '' END) AS sayong, "
        "t.pe_bncd, h.pe_name AS tmjg_name FROM pe201t t "
        "LEFT JOIN pe200t b ON b.pe_bncd = t.pe_bncd LEFT JOIN pe101t h ON h.pe_sabn = t.pe_tmjg "
        "WHERE t.pe_tmnm LIKE :p_pe_tmnm");
    TBinds binds{{QStringLiteral(":p_pe_tmnm"), containsPattern(text)}};
    if (m_str[0].isEmpty()) {
        sql += QStringLiteral(" AND COALESCE(t.pe_bncd, '') <> ''");
    } else {
        sql += QStringLiteral(" AND t.pe_bncd = :p_pe_bncd");
        // Bound only in the branch that adds its placeholder, so SQL and values stay in step.
        binds.push_back({QStringLiteral(":p_pe_bncd"), m_str[0]});
    }
    // COALESCE keeps teams whose state is null: a bare NULL <> '*' is not true and would drop
    // them.
    if (!ckStopped->isChecked())
        sql += QStringLiteral(" AND COALESCE(t.pe_stat, '') <> '*'");
    loadList(sql + QStringLiteral(" ORDER BY t.pe_tmnm"), binds);
}
