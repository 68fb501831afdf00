/*
 * Lists divisions from pe200t with the name of their head and lets the user narrow them by part of
 * the name. The constructor sets up columns, answer fields and search mode, then runs a first
 * search with no text. runSearch describes the statement in a TNameSearch, reads ckStopped afresh
 * and hands the rest to searchNames.
 */
#include "master/lookups/SRbncdP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QHBoxLayout>

TOVANEL_REGISTER_FORM(TSRbncdF);

TSRbncdF::TSRbncdF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("본부조회(SRbncdF)"));
    setSearchLabel(QStringLiteral("본부명"));
    ckStopped = new QCheckBox(QStringLiteral("사용중지 포함"), this);
    searchRow()->addWidget(ckStopped);
    setColumns({TGridColumn::text(QStringLiteral("pe_bncd"), QStringLiteral("본부코드"), 70),
                TGridColumn::text(QStringLiteral("pe_bnnm"), QStringLiteral("본부명"), 170),
                TGridColumn::text(QStringLiteral("bnjg_name"), QStringLiteral("본부장"), 90),
                TGridColumn::text(QStringLiteral("sayong"), QStringLiteral("사용"), 50)});
    setAnswerKey(QStringLiteral("BNCD"), 1);
    setAnswerFields({{QStringLiteral("BNCD"), QStringLiteral("pe_bncd")}, {QStringLiteral("BNNM"), QStringLiteral("pe_bnnm")}});
    setEnterColumn(QStringLiteral("pe_bnnm"));
    setSearchMode(SearchMode::EveryChange);
    // Comes last because runSearch reads ckStopped, which must exist by then. Called from a
    // constructor, it reaches this class's own override.
    runSearch(QString());
}

void TSRbncdF::runSearch(const QString &text)
{
    TNameSearch s;
    s.fields = QStringLiteral("b.pe_bncd, b.pe_bnnm, h.pe_name AS bnjg_name, "
                              "TRIM(CASE WHEN b.pe_stat = '*' THEN '중지' ELSE '' END) AS sayong");
    s.from = QStringLiteral("pe200t b LEFT JOIN pe101t h ON h.pe_sabn = b.pe_bnjg");
    // A null pe_stat counts as empty, so it stays listed too.
    if (!ckStopped->isChecked())
        s.where = QStringLiteral("COALESCE(b.pe_stat, '') = ''");
    s.nameExpr = QStringLiteral("b.pe_bnnm");
    s.nameParam = QStringLiteral(":p_pe_bnnm");
    s.order = QStringLiteral(" ORDER BY b.pe_bncd");
    s.tables = {QStringLiteral("pe200t"), QStringLiteral("pe101t")};
    searchNames(s, text);
}
