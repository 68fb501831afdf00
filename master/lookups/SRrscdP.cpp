/*
 * Lists rep companies by code, with the company name taken from the client table. The constructor
 * sets up columns and answer fields and loads the full list; after that runSearch describes a name
 * query in a TNameSearch and leaves running it to searchNames.
 */
#include "master/lookups/SRrscdP.h"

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
                            "LEFT JOIN client c ON c.ad_clcd = r.re_mscd ORDER BY r.re_code"),
             {});
}

// Unlike the opening list, this is an inner join: the name being matched lives in client, so a rep
// without a client row cannot be found by typing.
void TSRrscdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("r.re_code, r.re_mscd, c.ad_clnm");
    s.from = QStringLiteral("repsdb r JOIN client c ON c.ad_clcd = r.re_mscd");
    s.nameExpr = QStringLiteral("c.ad_clnm");
    s.nameParam = QStringLiteral(":p_ad_clnm");
    s.order = QStringLiteral(" ORDER BY r.re_code");
    s.tables = {QStringLiteral("repsdb"), QStringLiteral("client")};
    searchNames(s, text);
}
