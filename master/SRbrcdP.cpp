/*
 * Offers the brands of one client, whose code the caller leaves in m_str[0]. The constructor loads
 * the client's whole list in name order, and runSearch replaces it with the names that contain the
 * typed text. Both queries keep the client condition, so a search cannot bring in another client's
 * brands.
 */
#include "master/SRbrcdP.h"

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
    loadList(QStringLiteral("SELECT br_brcd, br_brnm FROM brand WHERE br_clcd = :p_br_clcd ORDER BY br_brnm"),
             {{QStringLiteral(":p_br_clcd"), m_str[0]}});
}

void TSRbrcdF::runSearch(const QString &text)
{
    // Both sides are put in upper case, so typing "abc" also finds "Abc".
    loadList(QStringLiteral("SELECT br_brcd, br_brnm FROM brand WHERE br_clcd = :p_br_clcd "
                            "AND UPPER(br_brnm) LIKE :p_br_brnm ORDER BY br_brnm"),
             {{QStringLiteral(":p_br_clcd"), m_str[0]}, {QStringLiteral(":p_br_brnm"), containsPattern(text.toUpper())}});
}
