/*
 * Loads the open production categories that fit the type letter in m_str[0], then narrows them by
 * filtering cd_des1 in the grid. The type limits the query and the typed name does not, so
 * runSearch ignores its argument.
 */
#include "master/lookups/SRjbcdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

TOVANEL_REGISTER_FORM(TSRjbcdF);

TSRjbcdF::TSRjbcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("종목조회(SRjbcdF)"));
    setSearchLabel(QStringLiteral("종목명"));
    setColumns({TGridColumn::text(QStringLiteral("cd_code"), QStringLiteral("CODE"), 60),
                TGridColumn::text(QStringLiteral("cd_des1"), QStringLiteral("종목명"), 260)});
    setAnswerKey(QStringLiteral("JBCD"), 1);
    setAnswerFields({{QStringLiteral("JBCD"), QStringLiteral("cd_code")}, {QStringLiteral("JBNM"), QStringLiteral("cd_des1")}});
    setEnterColumn(QStringLiteral("cd_des1"));
    setSearchMode(SearchMode::GridFilter);
    setFilterField(QStringLiteral("cd_des1"));
    runSearch(QString());
}

void TSRjbcdF::runSearch(const QString &)
{
    QString sql = QStringLiteral("SELECT cd_code, cd_des1 FROM tr010t WHERE cd_iden = '1' AND COALESCE(cd_stat, '') = ''");
    TBinds binds;
    // "T" stands for every production type; any other letter keeps the categories of that
    // type, and an empty letter matches no category.
    if (m_str[0].isEmpty()) {
        // The condition is never true, so the usual load still runs and gives an empty list.
        sql += QStringLiteral(" AND 1 = 0");
    } else if (m_str[0] != u"T") {
        // With "G" passed, a code such as "G01" is kept and "P01" is not. One character is
        // compared, so a longer value would match nothing.
        sql += QStringLiteral(" AND SUBSTRING(cd_code FROM 1 FOR 1) = :p_cd_code");
        binds.push_back({QStringLiteral(":p_cd_code"), m_str[0]});
    }
    loadList(sql + QStringLiteral(" ORDER BY cd_code"), binds);
}
