/*
 * Turns clicks into changes of a grid's grouping: the area's buttons and the header menu's actions
 * call groupBy(), ungroup() or clear(), which hand a new column list to setGroupColumns(). The
 * area keeps no grouping of its own. When the model resets, it reads the list back from the grid,
 * remakes its buttons if the list differs, and then widens the captions of the group rows. The
 * grid carries a property that points to its area, which is how enable() and area() find an
 * existing one.
 */
#include "core/grid/GridGrouping.h"

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/grid/GridPicture.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

const char *const kGroupAreaProperty = "tovanelGroupArea";

// The grid stops repainting while its grouping changes, and starts again even when the
// change throws.
class TGroupingUpdate
{
public:
    explicit TGroupingUpdate(TGridView *grid) : m_grid(grid) { m_grid->beginUpdate(); }
    ~TGroupingUpdate() { m_grid->endUpdate(); }
    TGroupingUpdate(const TGroupingUpdate &) = delete;
    TGroupingUpdate &operator=(const TGroupingUpdate &) = delete;

private:
    // Not owned; the grid must outlive the guard, whose destructor calls it.
    TGridView *m_grid;
};

} // namespace

TGridGroupArea::TGridGroupArea(TGridView *grid) : QWidget(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("GroupArea"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xEC, 0xF4));
    setPalette(pal);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(4, 3, 4, 3);
    m_row->setSpacing(4);
    m_row->addWidget(new QLabel(QStringLiteral("그룹:"), this));
    m_hint = new QLabel(QStringLiteral("열 머리글을 오른쪽 단추로 눌러 그룹할 열을 고르십시오"), this);
    m_hint->setStyleSheet(QStringLiteral("color: #707070"));
    m_row->addWidget(m_hint);
    m_row->addStretch();
    // The captions are spanned on each reset, even when refresh() finds the same grouping, because
    // a sort or filter moves the group rows.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] {
        refresh();
        spanCaptions();
    });
    refresh();
}

QToolButton *TGridGroupArea::button(const QString &field) const
{
    for (QToolButton *b : m_buttons)
        if (b->objectName().compare(QStringLiteral("group_") + field, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

QStringList TGridGroupArea::captions() const
{
    QStringList out;
    for (int c : m_grid->groupColumns())
        out << m_grid->column(c).caption;
    return out;
}

void TGridGroupArea::refresh()
{
    const QList<int> groups = m_grid->groupColumns();
    QList<int> shown;
    // The column numbers stored on the buttons tell what is shown now. An unchanged list keeps its
    // buttons, so a plain reload does not rebuild them.
    for (QToolButton *b : m_buttons)
        shown << b->property("groupColumn").toInt();
    if (shown == groups)
        return;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_hint->setVisible(groups.isEmpty());
    // Counts the buttons made so far: it sets the layout slot (2, 3, ...) and leaves the arrow off
    // the outermost level.
    int at = 0;
    for (int c : groups) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("group_") + m_grid->column(c).field);
        b->setProperty("groupColumn", c);
        b->setText((at ? QStringLiteral("▸ ") : QString()) + m_grid->column(c).caption + QStringLiteral("  ✕"));
        b->setToolTip(QStringLiteral("누르면 이 열의 그룹을 풉니다"));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, c] { TGridGrouping::ungroup(m_grid, c); });
        // After the label and the hint, before the stretch.
        m_row->insertWidget(2 + at++, b);
        b->show();
        m_buttons << b;
    }
}

void TGridGroupArea::spanCaptions()
{
    // A group row's caption runs over the columns after it up to the first one that holds
    // a count or a sum, so that it is not cut to the width of its own column.
    QTableView *t = m_grid->tableView();
    // The table keeps spans by row position, and after a reset a record may stand where a group
    // row stood. Old spans therefore go back to single cells first; rows past the new end are left
    // out.
    for (const auto &[row, col] : m_spans)
        if (row < t->model()->rowCount())
            t->setSpan(row, col, 1, 1);
    m_spans.clear();
    TGridModel *m = m_grid->model();
    if (m_grid->groupColumns().isEmpty())
        return;
    const QList<int> order = m_grid->visibleColumns();
    const int label = m->labelColumn;
    // The span starts at the label column, so it is made only when that column is the first one
    // shown.
    if (order.isEmpty() || order.first() != label)
        return;
    // With label column 0, shown order 0, 1, 2, 4 and no footers, the width is 3: column 4 is not
    // 0 + 3. A footer on the label column itself gives 0.
    int width = 0;
    for (int i = 0; i < order.size(); ++i) {
        const TGridColumn &c = m_grid->column(order.at(i));
        // Spans run over logical columns: only as far as the shown order follows them.
        if (order.at(i) != label + i || c.footer != TGridSummary::None)
            break;
        ++width;
    }
    if (width < 2)
        return;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->isGroupRow(r)) {
            t->setSpan(r, label, 1, width);
            m_spans.append({r, label});
        }
}

namespace TGridGrouping {

TGridGroupArea *area(const TGridView *grid)
{
    // A grid without the property yields a null object, and the cast passes that on as nullptr.
    return grid ? qobject_cast<TGridGroupArea *>(grid->property(kGroupAreaProperty).value<QObject *>()) : nullptr;
}

TGridGroupArea *enable(TGridView *grid)
{
    if (TGridGroupArea *have = area(grid))
        return have;
    auto *a = new TGridGroupArea(grid);
    grid->setProperty(kGroupAreaProperty, QVariant::fromValue(static_cast<QObject *>(a)));
    // A grid whose layout is not a box layout still gets the area as its child, but it is not
    // placed above the table.
    if (auto *box = qobject_cast<QBoxLayout *>(grid->layout()))
        box->insertWidget(0, a);
    QHeaderView *hh = grid->tableView()->horizontalHeader();
    hh->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is the context object, so the connection ends with it. The index is negative when
    // the click lands beside the last column.
    QObject::connect(hh, &QWidget::customContextMenuRequested, grid, [grid, hh](const QPoint &pos) {
        const int col = hh->logicalIndexAt(pos);
        if (col < 0)
            return;
        QMenu *menu = headerMenu(grid, col, grid);
        // exec() returns after the menu closes, so the menu can be released right after it. The
        // position comes in viewport coordinates, hence the mapping through the viewport.
        menu->exec(hh->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
    return a;
}

void groupBy(TGridView *grid, int col)
{
    if (col < 0 || col >= grid->columnCount() || !grid->column(col).visible)
        return;
    QList<int> groups = grid->groupColumns();
    if (groups.contains(col))
        return;
    groups << col;
    // Made after the early returns, so a call that changes nothing does not start an update.
    TGroupingUpdate update(grid);
    grid->setGroupColumns(groups);
}

void ungroup(TGridView *grid, int col)
{
    QList<int> groups = grid->groupColumns();
    if (!groups.removeOne(col))
        return;
    TGroupingUpdate update(grid);
    grid->setGroupColumns(groups);
}

void clear(TGridView *grid)
{
    TGroupingUpdate update(grid);
    grid->setGroupColumns({});
}

QMenu *headerMenu(TGridView *grid, int col, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const TGridColumn &c = grid->column(col);
    if (grid->groupColumns().contains(col)) {
        QAction *a = menu->addAction(QStringLiteral("'%1' 그룹 빼기").arg(c.caption));
        a->setObjectName(QStringLiteral("ungroupColumn"));
        // The actions capture the column number, not the reference to the column, which need not
        // outlive this call.
        QObject::connect(a, &QAction::triggered, grid, [grid, col] { ungroup(grid, col); });
    } else {
        QAction *a = menu->addAction(QStringLiteral("'%1' 으로 그룹").arg(c.caption));
        a->setObjectName(QStringLiteral("groupColumn"));
        // A hidden column, which groupBy() would ignore, and a picture column keep their entry but
        // cannot be chosen.
        a->setEnabled(c.visible && !TGridPicture::isPicture(c));
        QObject::connect(a, &QAction::triggered, grid, [grid, col] { groupBy(grid, col); });
    }
    if (!grid->groupColumns().isEmpty()) {
        menu->addSeparator();
        QAction *a = menu->addAction(QStringLiteral("그룹해제"));
        a->setObjectName(QStringLiteral("ungroupAll"));
        QObject::connect(a, &QAction::triggered, grid, [grid] { clear(grid); });
    }
    return menu;
}

} // namespace TGridGrouping
