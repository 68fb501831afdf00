/*
 * Lists the brands of the one client whose code is in m_str[0]. The constructor loads them
 * directly, and runSearch repeats the client condition while adding a match on the name.
 */
#include "master/lookups/SRbrcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

TOVANEL_REGISTER_FORM(TSRbrcdF);

TSRbrcdF::TSRbrcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("브랜드조회(SRbrcdF)"));
    setSearchLabel(QStringLiteral("브랜드명"));
    setColumns({TGridColumn::text(QStringLiteral("br_brcd"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("br_brnm"), QStringLiteral("브랜드명"), 260)});
    setAnswerKey(QStringLiteral("BRCD"), 1);
    setAnswerFields({{QStringLiteral("BRCD"), QStringLiteral("br_brcd")}, {QStringLiteral("BRNM"), QStringLiteral("br_brnm")}});
    setEnterColumn(QStringLiteral("br_brnm"));
    setSearchMode(SearchMode::NonEmpty);
    // Uses the same columns and order as runSearch, so narrowing by name does not reshuffle the
    // rows. The code settles equal names.
    loadList(QStringLiteral("SELECT br_brcd, br_brnm FROM brand WHERE br_clcd = :p_br_clcd ORDER BY br_brnm, br_brcd"),
             {{QStringLiteral(":p_br_clcd"), m_str[0]}});
}

void TSRbrcdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("br_brcd, br_brnm");
    s.from = QStringLiteral("brand");
    s.where = QStringLiteral("br_clcd = :p_br_clcd");
    s.binds = {{QStringLiteral(":p_br_clcd"), m_str[0]}};
    s.nameExpr = QStringLiteral("UPPER(br_brnm)");
    s.nameParam = QStringLiteral(":p_br_brnm");
    s.order = QStringLiteral(" ORDER BY br_brnm, br_brcd");
    s.tables = {QStringLiteral("brand")};
    // Upper-cased to match UPPER(br_brnm) in the name expression; otherwise "nike" would miss
    // "Nike".
    searchNames(s, text.toUpper());
}
