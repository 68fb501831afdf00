/*
 * Lists the accounts of one media company from me502t and narrows them by a typed name. The
 * constructor only configures the base pop-up; runSearch describes the query, and searchNames of
 * the base runs it and fills the list.
 */
#include "master/lookups/SRONgjcdP.h"

#include "core/ClassRegistry.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRclcdP.h"

TOVANEL_REGISTER_FORM(TSRONgjcdF);

TSRONgjcdF::TSRONgjcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("계정코드조회(SRONgjcdF)"));
    addParentBox({QStringLiteral("매체사"), [](const QString &c) { return TPublicFUNC::Get_clnm(c); }, formClassOf<TSRclcdF>(),
                  QStringLiteral("B"), QStringLiteral("VCLCD0"), QStringLiteral("CLCD"), QStringLiteral("CLNM"), true});
    // Must be set before the runSearch call below, which reads edMscd.
    edMscd = parentCode();
    edMsnm = parentName();
    setSearchLabel(QStringLiteral("광고주명"));
    setColumns({TGridColumn::text(QStringLiteral("in_gjcd"), QStringLiteral("계정코드"), 110),
                TGridColumn::text(QStringLiteral("in_clcd"), QStringLiteral("CLCD"), 60),
                TGridColumn::text(QStringLiteral("in_clnm"), QStringLiteral("광고주명"), 200),
                TGridColumn::text(QStringLiteral("in_jigb"), QStringLiteral("결제"), 50)});
    // Slots 0 and 1 answer "VGJCD0" and "VGJCD1"; another slot sends no code.
    setAnswerKey(QStringLiteral("GJCD"), 1);
    setAnswerFields({{QStringLiteral("GJCD"), QStringLiteral("in_gjcd")}, {QStringLiteral("GJNM"), QStringLiteral("in_clnm")}});
    setEnterColumn(QStringLiteral("in_clnm"));
    setSearchMode(SearchMode::NonEmpty);
    hideCloseButton();
    // NonEmpty mode does not search for an empty text, so the full list is loaded here.
    runSearch(QString());
}

void TSRONgjcdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("in_gjcd, in_clcd, in_clnm, in_jigb");
    s.from = QStringLiteral("me502t");
    s.where = QStringLiteral("in_mscd = :p_in_mscd");
    s.binds = {{QStringLiteral(":p_in_mscd"), edMscd->text().trimmed()}};
    // The plain column is compared, so the text is passed on as typed, without upper-casing.
    s.nameExpr = QStringLiteral("in_clnm");
    s.nameParam = QStringLiteral(":p_in_clnm");
    s.order = QStringLiteral(" ORDER BY in_gjcd");
    s.tables = {QStringLiteral("me502t")};
    searchNames(s, text);
}
