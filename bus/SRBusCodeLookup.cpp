/*
 * Builds a code and name list over whichever table the subclass passes in. The constructor sets up
 * the grid and answer keys and lists once; later searches come back through runSearch, which puts
 * the SQL together anew.
 */
#include "bus/SRBusCodeLookup.h"

#include "core/grid/Grid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TSRBusCodeLookup::TSRBusCodeLookup(QWidget *parent, const QString &caption, const QString &table, const QString &nameCaption,
                                   const QString &key, const QString &nameKey, bool withoutHeadings)
    : TSRLookupF(parent), m_table(table), m_withoutHeadings(withoutHeadings)
{
    setWindowTitle(caption);
    setSearchLabel(nameCaption);
    AllBtn = new QPushButton(QStringLiteral("전체조회"), this);
    searchRow()->addWidget(AllBtn);
    setColumns({TGridColumn::text("CODE", QStringLiteral("코드"), 60), TGridColumn::text("NAME", nameCaption, 220)});
    setAnswerKey(key, 1);
    setAnswerFields({{key, "CODE"}, {nameKey, "NAME"}});
    setEnterColumn("NAME");
    setSearchMode(SearchMode::EveryChange);
    // Clearing an already empty box signals no change, so the listing is asked for directly.
    connect(AllBtn, &QPushButton::clicked, this, [this] {
        searchBox()->clear();
        runSearch(QString());
    });
    runSearch(QString());
}

void TSRBusCodeLookup::runSearch(const QString &text)
{
    // The table comes from the fixed member list, never from typed text.
    QString sql = QStringLiteral("SELECT bs_code AS CODE, bs_name AS NAME FROM %1 WHERE 1 = 1").arg(m_table);
    TBinds b;
    // Drops codes with "00" as second and third characters: "100" goes, "101" stays.
    if (m_withoutHeadings)
        sql += QStringLiteral(" AND SUBSTRING(bs_code FROM 2 FOR 2) <> '00'");
    if (!text.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(bs_name) LIKE UPPER(:p_bs_name)");
        // The typed text travels as a bind value.
        b.push_back({":p_bs_name", containsPattern(text.trimmed())});
    }
    loadList(sql + QStringLiteral(" ORDER BY bs_name"), b);
}
