/*
 * Lists the buses of bs302t with the company name joined from client, and answers with the fields
 * of the chosen row. The constructor builds the search row and the grid, then fills the list once.
 * After that the button and the search text both lead to listBuses, whose word decides which
 * filters apply.
 */
#include "bus/SRBSnsnoP.h"

#include "core/ClassRegistry.h"
#include "core/grid/Grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TSRBSnsnoF);

TSRBSnsnoF::TSRBSnsnoF(QWidget *parent) : TSRLookupF(parent)
{
    setWindowTitle(QStringLiteral("버스노선조회(SRBSnsnoF)"));
    ac_mscd = new QLineEdit(this);
    ac_mscd->setObjectName("ac_mscd");
    ac_mscd->setMaxLength(5);
    // Must be set before the listing at the constructor's end, which filters by it.
    ac_mscd->setText(m_str[0]);
    searchRow()->insertWidget(0, new QLabel(QStringLiteral("운수회사"), this));
    searchRow()->insertWidget(1, ac_mscd);
    setSearchLabel(QStringLiteral("회사명"));
    AllBtn = new QPushButton(QStringLiteral("전체조회"), this);
    searchRow()->addWidget(AllBtn);
    TGridColumn key = TGridColumn::text("TKEY", "TKEY");
    key.visible = false;
    setColumns({key, TGridColumn::text("MSCD", QStringLiteral("코드"), 55),
                TGridColumn::text("MSNM", QStringLiteral("운수회사"), 120), TGridColumn::text("NSNO", QStringLiteral("노선"), 60),
                TGridColumn::text("SBNO", "SBNO", 40), TGridColumn::text("BSNO", QStringLiteral("버스번호"), 60),
                TGridColumn::text("BS02", QStringLiteral("버스지역"), 80)});
    setAnswerKey("NSNO", 1);
    setAnswerFields({{"MSCD", "MSCD"}, {"MSNM", "MSNM"}, {"NSNO", "NSNO"}, {"BSNO", "BSNO"}, {"BS02", "BS02"}, {"SBNO", "SBNO"}});
    setEnterColumn("MSNM");
    setSearchMode(SearchMode::EveryChange);
    connect(AllBtn, &QPushButton::clicked, this, [this] { listBuses(QStringLiteral("All")); });
    listBuses(QStringLiteral("Mscd"));
}

void TSRBSnsnoF::runSearch(const QString &) { listBuses(QStringLiteral("Change")); }

void TSRBSnsnoF::listBuses(const QString &kind)
{
    QString sql = QStringLiteral("SELECT b.bs_mscd || b.bs_nsno || b.bs_sbno || b.bs_bs01 AS TKEY, b.bs_mscd AS MSCD, "
                                 "c.ad_clnm AS MSNM, b.bs_nsno AS NSNO, b.bs_sbno AS SBNO, b.bs_bs01 AS BSNO, "
                                 "b.bs_bs02 AS BS02 FROM bs302t b LEFT OUTER JOIN client c ON c.ad_clcd = b.bs_mscd "
                                 "WHERE 1 = 1");
    TBinds binds;
    // "All" leaves both boxes as they are and ignores their text.
    if (kind != u"All") {
        const QString code = ac_mscd->text().trimmed();
        if (!code.isEmpty()) {
            sql += QStringLiteral(" AND b.bs_mscd = :p_bs_mscd");
            binds.push_back({":p_bs_mscd", code});
        }
        const QString name = searchBox()->text().trimmed();
        // "Mscd" skips the name. A bus without a client row has a NULL name, so a name filter
        // drops it in spite of the outer join.
        if (kind == u"Change" && !name.isEmpty()) {
            sql += QStringLiteral(" AND UPPER(c.ad_clnm) LIKE UPPER(:p_ad_clnm)");
            binds.push_back({":p_ad_clnm", containsPattern(name)});
        }
    }
    // The numbers are places in the SELECT list: company code, route, SBNO, bus number. A column
    // put in before them changes the order.
    loadList(sql + QStringLiteral(" ORDER BY 2, 4, 5, 6"), binds);
}
