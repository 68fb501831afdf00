/*
 * Finds employees whose name contains the typed text and, in the heads' variant, also lists
 * division and team heads under the units they head. Both constructors end in the one that fills
 * m_withHeads, and runSearch reads that flag and the ckLeft box to put its SQL together. The box
 * and the flag must therefore be set before the constructor's own search runs. Candidate rows are
 * collected first; an outer query then merges duplicates and adds the unit names.
 */
#include "master/lookups/SRnameP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>

TOVANEL_REGISTER_FORM(TSRnameF);

TSRnameF::TSRnameF(QWidget *parent) : TSRnameF(parent, false) {}

TSRnameF::TSRnameF(QWidget *parent, bool withHeads) : TSRLookupF(parent), m_withHeads(withHeads)
{
    setWindowTitle(withHeads ? QStringLiteral("직원조회(SRALnameF)") : QStringLiteral("직원조회(SRnameF)"));
    setSearchLabel(QStringLiteral("직원이름"));
    ckLeft = new QCheckBox(QStringLiteral("퇴직자포함"), this);
    searchRow()->addWidget(ckLeft);
    setColumns({TGridColumn::text(QStringLiteral("sabn"), QStringLiteral("사번"), 70),
                TGridColumn::text(QStringLiteral("name"), QStringLiteral("성명"), 90),
                TGridColumn::text(QStringLiteral("bncd"), QStringLiteral("본부"), 60),
                TGridColumn::text(QStringLiteral("bnnm"), QStringLiteral("본부명"), 120),
                TGridColumn::text(QStringLiteral("tmcd"), QStringLiteral("팀"), 60),
                TGridColumn::text(QStringLiteral("tmnm"), QStringLiteral("팀명"), 120)});
    setAnswerKey(QStringLiteral("SANM"), withHeads ? 2 : 5);
    setAnswerFields({{QStringLiteral("SABN"), QStringLiteral("sabn")},
                     {QStringLiteral("SANM"), QStringLiteral("name")},
                     {QStringLiteral("TMCD"), QStringLiteral("tmcd")},
                     {QStringLiteral("TMNM"), QStringLiteral("tmnm")},
                     {QStringLiteral("BNCD"), QStringLiteral("bncd")}});
    setEnterColumn(QStringLiteral("name"));
    setSearchMode(SearchMode::EveryChange);
    // The name part of the call is searched at once; the box itself stays empty.
    if (!m_str[0].isEmpty())
        runSearch(m_str[0]);
}

// Builds an inner SELECT of candidates and wraps it in a grouping query. The person condition is
// shared by the branches, so a filter added there applies to employees and heads alike.
void TSRnameF::runSearch(const QString &text)
{
    const bool all = ckLeft->isChecked();
    // A name matches when its capitals contain the text's; "left" means a leaving date.
    const auto person = [all](const char *alias) {
        const QString a = QString::fromLatin1(alias);
        QString c = QStringLiteral("UPPER(%1.pe_name) LIKE :p_pe_name").arg(a);
        if (!all)
            c += QStringLiteral(" AND COALESCE(%1.pe_endt, '') = ''").arg(a);
        return c;
    };
    QString candidates = QStringLiteral("SELECT s.pe_name AS name, s.pe_bncd AS bncd, s.pe_tmcd AS tmcd, s.pe_sabn AS sabn "
                                        "FROM pe101t s WHERE ") +
                         person("s");
    // A division head has no team code, so the division code fills tmcd as well: the head of
    // division 10 gives bncd 10 and tmcd 10. Units marked '*' contribute no head. UNION ALL may
    // repeat an employee who heads their own team; the outer GROUP BY folds the two rows into one.
    if (m_withHeads) {
        candidates = QStringLiteral("SELECT h.pe_name AS name, d.pe_bncd AS bncd, d.pe_bncd AS tmcd, h.pe_sabn AS sabn FROM pe200t d "
                                    "JOIN pe101t h ON h.pe_sabn = d.pe_bnjg WHERE COALESCE(d.pe_stat, '') <> '*' AND ") +
                     person("h") +
                     QStringLiteral(" UNION ALL SELECT h.pe_name, t.pe_bncd, t.pe_tmcd, h.pe_sabn FROM pe201t t "
                                    "JOIN pe101t h ON h.pe_sabn = t.pe_tmjg WHERE COALESCE(t.pe_stat, '') <> '*' AND ") +
                     person("h") + QStringLiteral(" UNION ALL ") + candidates;
    }
    // One row per division, team and employee; a unit without a team row shows the division.
    const QString sql = QStringLiteral("SELECT x.sabn, MAX(x.name) AS name, x.bncd, MAX(b.pe_bnnm) AS bnnm, x.tmcd, "
                                       "COALESCE(MAX(t.pe_tmnm), MAX(b.pe_bnnm)) AS tmnm FROM (") +
                        candidates +
                        QStringLiteral(") x LEFT JOIN pe200t b ON b.pe_bncd = x.bncd "
                                       "LEFT JOIN pe201t t ON t.pe_bncd = x.bncd AND t.pe_tmcd = x.tmcd "
                                       "GROUP BY x.bncd, x.tmcd, x.sabn ORDER BY 3, 5, 1");
    // The text is put in capitals here because the condition compares it with UPPER(pe_name). One
    // bind serves each place where the parameter's name occurs, up to three with the heads.
    loadList(sql, {{QStringLiteral(":p_pe_name"), containsPattern(text.toUpper())}});
}
