/*
 * Builds the employee search as one SQL statement and shows its result in a widget with a name
 * box, two order boxes and a grid. Each refresh goes through reload(), which reads the controls
 * afresh into a TQuery, passes it to rows() and loads the returned query into the grid. The extra
 * kind given to the constructor decides both the selected SQL columns and the grid columns, so the
 * two lists have to keep matching aliases. A row click is passed on as a record number, which the
 * owner turns into a number or name with sabnAt() and nameAt().
 */
#include "system/StaffList.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "master/StaffUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace StaffList {

// Appends the clauses in SQL order, so the extra kind is tested twice: once for its columns and
// once for its join. Each optional condition adds its placeholder and its bind together, which
// keeps the two in step.
QSqlQuery rows(const TQuery &query)
{
    QString sql = QStringLiteral("SELECT p.pe_sabn AS sabn, p.pe_name AS name, t.pe_tmnm AS tmnm, p.pe_tmcd AS tmcd");
    switch (query.extra) {
    case TExtra::None:
        break;
    case TExtra::Pass:
        // Selects only a marker, not the stored value. With no ELSE branch the column is NULL when
        // ga_npas is empty or the employee has no bimil row.
        sql += QStringLiteral(", CASE WHEN COALESCE(b.ga_npas, '') <> '' THEN CAST('OK' AS VARCHAR(2)) END AS pass");
        break;
    case TExtra::Rights:
        sql += QStringLiteral(", CASE WHEN EXISTS (SELECT 1 FROM ad101t a WHERE a.ad_sabn = p.pe_sabn) "
                              "THEN CAST('OK' AS VARCHAR(2)) END AS menu, (SELECT COUNT(*) FROM ad102t r WHERE r.ad_sabn = p.pe_sabn) AS cnt");
        break;
    }
    sql += QStringLiteral(" FROM pe101t p LEFT JOIN pe201t t ON t.pe_bncd = p.pe_bncd AND t.pe_tmcd = p.pe_tmcd");
    // The alias b is used by the Pass column alone. The outer join keeps employees without a bimil
    // row in the list.
    if (query.extra == TExtra::Pass)
        sql += QStringLiteral(" LEFT JOIN bimil b ON b.ga_sabn = p.pe_sabn");
    sql += QStringLiteral(" WHERE (p.pe_endt IS NULL OR p.pe_endt = '')");
    TBinds binds;
    if (!query.nameContains.isEmpty()) {
        // Plain containment: a typed "%" or "_" is a character, not a pattern.
        sql += QStringLiteral(" AND POSITION(CAST(:p_pe_name AS VARCHAR(100)) IN p.pe_name) > 0");
        binds.push_back({":p_pe_name", query.nameContains});
    }
    // Combines with the name condition by AND, so a name that does not match this employee gives
    // an empty list.
    if (!query.onlySabn.isEmpty()) {
        sql += QStringLiteral(" AND p.pe_sabn = :p_pe_sabn");
        binds.push_back({":p_pe_sabn", query.onlySabn});
    }
    // The employee number breaks ties between equal names, so namesakes keep a fixed order.
    sql += query.bySabn ? QStringLiteral(" ORDER BY p.pe_sabn") : QStringLiteral(" ORDER BY p.pe_name, p.pe_sabn");
    return Db::exec(sql, binds);
}

} // namespace StaffList

// Only builds the controls and does not query; the grid stays empty until reload() runs. Neither
// order box starts ticked, which reads as name order.
TStaffList::TStaffList(StaffList::TExtra extra, QWidget *parent) : QWidget(parent), m_extra(extra)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QGridLayout;
    Sname = new QLineEdit(this);
    Sname->setObjectName(QStringLiteral("Sname"));
    Sname->setMaxLength(20);
    StaffUi::hangulField(Sname);
    S_sabn = new QCheckBox(QStringLiteral("사번순"), this);
    S_name = new QCheckBox(QStringLiteral("성명순"), this);
    bar->addWidget(new QLabel(QStringLiteral("성명"), this), 0, 0);
    bar->addWidget(Sname, 0, 1);
    bar->addWidget(S_sabn, 0, 2);
    bar->addWidget(S_name, 0, 3);
    lay->addLayout(bar);

    grid = new TGridView(this);
    QList<TGridColumn> cols = {TGridColumn::text(QStringLiteral("SABN"), QStringLiteral("사번"), 60),
                               TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("성명"), 70),
                               TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 100),
                               TGridColumn::hidden(QStringLiteral("TMCD"))};
    if (extra == StaffList::TExtra::Pass) {
        TGridColumn pass = TGridColumn::text(QStringLiteral("PASS"), QStringLiteral("Pass"), 40);
        pass.alignment = Qt::AlignCenter;
        cols << pass;
    } else if (extra == StaffList::TExtra::Rights) {
        TGridColumn menu = TGridColumn::text(QStringLiteral("MENU"), QStringLiteral("메뉴"), 40);
        menu.alignment = Qt::AlignCenter;
        cols << menu << TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("권한"), QStringLiteral(",###"), 50);
    }
    grid->setColumns(cols);
    lay->addWidget(grid, 1);

    connect(Sname, &QLineEdit::textChanged, this, [this] { reload(true); });
    connect(Sname, &QLineEdit::returnPressed, this, [this] { reload(false); });
    // The two order boxes exclude each other; either click lists everybody in its order.
    connect(S_sabn, &QCheckBox::clicked, this, [this](bool on) {
        S_name->setChecked(!on);
        reload(false);
    });
    connect(S_name, &QCheckBox::clicked, this, [this](bool on) {
        S_sabn->setChecked(!on);
        reload(false);
    });
    connect(grid, &TGridView::cellClicked, this, [this](int record, int) { emit employeeClicked(record); });
}

void TStaffList::reload(bool withNameFilter)
{
    TGridView::search({grid}, [&] {
        StaffList::TQuery q;
        q.nameContains = withNameFilter ? Sname->text().trimmed() : QString();
        q.bySabn = S_sabn->isChecked();
        // Applied whatever withNameFilter says, so a list limited to one employee stays limited.
        q.onlySabn = m_onlySabn;
        q.extra = m_extra;
        QSqlQuery rows = StaffList::rows(q);
        const TGridUpdate held(grid);
        grid->loadQuery(rows);
    });
}

bool TStaffList::reloadAndLocate(const QString &sabn)
{
    reload(false);
    const QStringList fields = {QStringLiteral("SABN")};
    const QVariantList values = {sabn};
    if (grid->locateAndFocus(fields, values))
        return true;
    // Tells a missing employee from a hidden one: the user's grid filter is cleared only when the
    // record is loaded but could not be focused.
    if (grid->locate(fields, values) < 0)
        return false;
    grid->clearFilter();
    return grid->locateAndFocus(fields, values);
}

// A negative record means no row and gives an empty string, so callers can pass on a failed
// lookup.
QString TStaffList::sabnAt(int record) const
{
    return record < 0 ? QString() : grid->value(record, QStringLiteral("SABN")).toString().trimmed();
}

QString TStaffList::nameAt(int record) const
{
    return record < 0 ? QString() : grid->value(record, QStringLiteral("NAME")).toString().trimmed();
}
