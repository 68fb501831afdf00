/*
 * Lists reps from repsdb with the name each one has in client, and answers with the rep's code and
 * that name. The constructor loads the opening list and runSearch replaces it with name matches;
 * the two queries join client differently, so they can cover different reps.
 */
#include "master/SRrscdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

TOVANEL_REGISTER_FORM(TSRrscdF);

TSRrscdF::TSRrscdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("SRrscdF"));
    setSearchLabel(QStringLiteral("랩 사 명"));
    setColumns({TGridColumn::text(QStringLiteral("re_code"), QStringLiteral("코드"), 70),
                TGridColumn::text(QStringLiteral("re_mscd"), QStringLiteral("매체사"), 70),
                TGridColumn::text(QStringLiteral("ad_clnm"), QStringLiteral("Rep사명"), 240)});
    setAnswerKey(QStringLiteral("RSCD"), 0);
    setAnswerFields({{QStringLiteral("RSCD"), QStringLiteral("re_code")}, {QStringLiteral("RSNM"), QStringLiteral("ad_clnm")}});
    setEnterColumn(QStringLiteral("re_code"));
    setSearchMode(SearchMode::EveryChange);
    // Before the first keystroke every rep is listed, also one whose client row is missing.
    loadList(QStringLiteral("SELECT r.re_code, r.re_mscd, c.ad_clnm FROM repsdb r "
                            "LEFT JOIN client c ON c.ad_clcd = r.re_mscd"),
             {});
}

void TSRrscdF::runSearch(const QString &text)
{
    // The inner join drops a rep without a client row, as it has no name to compare. The text is
    // matched as typed, without a change of case.
    loadList(QStringLiteral("SELECT r.re_code, r.re_mscd, c.ad_clnm FROM repsdb r "
                            "JOIN client c ON c.ad_clcd = r.re_mscd WHERE c.ad_clnm LIKE :p_ad_clnm"),
             {{QStringLiteral(":p_ad_clnm"), containsPattern(text)}});
}
