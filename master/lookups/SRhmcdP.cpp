/*
 * Loads the open cost items from tr010t in the constructor and leaves narrowing to the grid filter
 * on cd_des2. runSearch therefore ignores its text and reads the same full list whenever it is
 * called.
 */
#include "master/lookups/SRhmcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

TOVANEL_REGISTER_FORM(TSRhmcdF);

TSRhmcdF::TSRhmcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("항목코드선택(SRhmcdF)"));
    setSearchLabel(QStringLiteral("항목명"));
    setColumns({TGridColumn::text(QStringLiteral("cd_code"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("cd_des1"), QStringLiteral("계정명"), 150),
                TGridColumn::text(QStringLiteral("cd_des2"), QStringLiteral("항목명"), 200)});
    setAnswerKey(QStringLiteral("HMCD"), 2);
    setAnswerFields({{QStringLiteral("HMCD"), QStringLiteral("cd_code")}, {QStringLiteral("HMNM"), QStringLiteral("cd_des2")}});
    setEnterColumn(QStringLiteral("cd_des1"));
    setSearchMode(SearchMode::GridFilter);
    setFilterField(QStringLiteral("cd_des2"));
    // Follows the column set-up, so the rows arrive in a grid that knows its fields.
    runSearch(QString());
}

void TSRhmcdF::runSearch(const QString &)
{
    // A null cd_stat counts as open, the same as an empty one.
    loadList(QStringLiteral("SELECT cd_code, cd_des1, cd_des2 FROM tr010t "
                            "WHERE cd_iden = '3' AND COALESCE(cd_stat, '') = '' ORDER BY cd_code"),
             {});
}
