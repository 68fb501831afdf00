/*
 * Loads the production sizes once, when the form is built, and leaves narrowing by cd_des2 to the
 * grid filter. Setup comes first, then the constructor calls runSearch itself.
 */
#include "master/lookups/SRszcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

TOVANEL_REGISTER_FORM(TSRszcdF);

TSRszcdF::TSRszcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("규격조회(SRszcdF)"));
    setSearchLabel(QStringLiteral("규격명"));
    setColumns({TGridColumn::text(QStringLiteral("cd_code"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("cd_des2"), QStringLiteral("규격명"), 260)});
    setAnswerKey(QStringLiteral("SZCD"), 1);
    setAnswerFields({{QStringLiteral("SZCD"), QStringLiteral("cd_code")}, {QStringLiteral("SZNM"), QStringLiteral("cd_des2")}});
    setEnterColumn(QStringLiteral("cd_des2"));
    setSearchMode(SearchMode::GridFilter);
    setFilterField(QStringLiteral("cd_des2"));
    setHangulSearch(false);
    runSearch(QString());
}

// The typed text is ignored, since the filter works on loaded rows. Only the call's first string
// limits the query, as a code prefix: "A" keeps A01 and drops B01.
void TSRszcdF::runSearch(const QString &)
{
    loadList(QStringLiteral("SELECT cd_code, cd_des2 FROM tr010t WHERE cd_iden = '2' AND COALESCE(cd_stat, '') = '' "
                            "AND cd_code STARTING WITH :p_cd_code ORDER BY cd_code"),
             {{QStringLiteral(":p_cd_code"), m_str[0]}});
}
