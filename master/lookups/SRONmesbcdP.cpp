/*
 * Lists the detail codes of one medium from me503t and narrows them by a typed name. The
 * constructor sets up the base pop-up, and runSearch hands the query's parts to searchNames, which
 * fills the list.
 */
#include "master/lookups/SRONmesbcdP.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "master/lookups/SRmecdP.h"

TOVANEL_REGISTER_FORM(TSRONmesbcdF);

TSRONmesbcdF::TSRONmesbcdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("SRONmesbcdF"));
    // The closing false means the list does not follow a confirmed code at once; runSearch reads
    // the box at its next run.
    addParentBox({QStringLiteral("매체명"), [](const QString &c) { return TMedia::Get_menm(c); }, formClassOf<TSRmecdF>(),
                  QStringLiteral("6"), QStringLiteral("VMECD0"), QStringLiteral("MECD"), QStringLiteral("MENM"), false});
    edMecd = parentCode();
    edMenm = parentName();
    setSearchLabel(QStringLiteral("매체상세"));
    setColumns({TGridColumn::text(QStringLiteral("in_mecd"), QStringLiteral("매체코드"), 70),
                TGridColumn::text(QStringLiteral("in_sbcd"), QStringLiteral("상세코드"), 90),
                TGridColumn::text(QStringLiteral("in_sbnm"), QStringLiteral("코드명"), 220)});
    setAnswerKey(QStringLiteral("SBCD"), 1);
    setAnswerFields({{QStringLiteral("SBCD"), QStringLiteral("in_sbcd")}, {QStringLiteral("SBNM"), QStringLiteral("in_sbnm")}});
    setEnterColumn(QStringLiteral("in_sbnm"));
    setSearchMode(SearchMode::NonEmpty);
    hideCloseButton();
    // Loads the unfiltered list, which NonEmpty mode would not do; edMecd must already be set.
    runSearch(QString());
}

void TSRONmesbcdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("in_mecd, in_sbcd, in_sbnm");
    s.from = QStringLiteral("me503t");
    s.where = QStringLiteral("in_mecd = :p_in_mecd");
    // Read afresh on each search, so a changed medium code counts from the next one.
    s.binds = {{QStringLiteral(":p_in_mecd"), edMecd->text().trimmed()}};
    s.nameExpr = QStringLiteral("in_sbnm");
    s.nameParam = QStringLiteral(":p_in_sbnm");
    s.order = QStringLiteral(" ORDER BY in_sbcd");
    s.tables = {QStringLiteral("me503t")};
    searchNames(s, text);
}
