// The pivot grid widget: field header bars and the pivot table.

#include "core/pivot/PivotView.h"

#include "core/Resource.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lets users rearrange and fold a pivot on screen. Each refresh copies the model's laid-out table
// into the Qt table model, then sets spans and widths from that copy and rebuilds the field
// headers in the four area bars. Header drags, header menus, the field list and clicks on group
// cells change the pivot model first, then refresh and emit the change signal, while calls from
// code only refresh. A dragged header carries its field index as decimal text under this MIME
// type, which the area bars read back on drop.
const char *const kFieldMime = "application/x-tovanel-pivot-field";

QString areaCaption(TPivotArea a)
{
    switch (a) {
    case TPivotArea::Row:
        return QStringLiteral("행");
    case TPivotArea::Column:
        return QStringLiteral("열");
    case TPivotArea::Data:
        return QStringLiteral("데이터");
    case TPivotArea::Filter:
        break;
    }
    return QStringLiteral("필터");
}

} // namespace

// ---- the table model over the laid-out pivot ----

class TPivotTableModel : public QAbstractTableModel
{
public:
    // Keeps a pointer to the pivot without owning it, so the pivot must stay at the same address
    // while this model is in use.
    explicit TPivotTableModel(const TPivotModel *pivot, QObject *parent) : QAbstractTableModel(parent), m_pivot(pivot) {}

    void reload()
    {
        // The table is replaced between the two reset calls because attached views would otherwise
        // hold indexes and sizes of the old layout.
        beginResetModel();
        m_table = m_pivot->table(); // a copy: the pivot may change before the next refresh
        endResetModel();
    }
    // The layout now on screen, which can lag behind the pivot until the next reload. Span, width
    // and click handling read this one so that their row and column numbers match what the user
    // sees.
    const TPivotTable &table() const { return m_table; }

    // A flat table: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_table.rows; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_table.cols;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_table.rows || index.column() >= m_table.cols)
            return {};
        const TPivotCell &c = m_table.at(index.row(), index.column());
        // The cell comes from the copied layout but its field from the live pivot, whose fields
        // may have been replaced since, so the index is checked again before use.
        const TPivotField *f = c.field >= 0 && c.field < m_pivot->fieldCount() ? &m_pivot->field(c.field) : nullptr;
        switch (role) {
        case Qt::DisplayRole:
            // The open or closed mark is added for display only; the edit role returns the text
            // without it.
            if (c.expandable)
                return (c.expanded ? QStringLiteral("- ") : QStringLiteral("+ ")) + c.text;
            return c.text;
        case Qt::EditRole:
            // Data cells give the number itself here rather than its formatted text.
            return c.kind == TPivotCell::Kind::Data ? c.value : QVariant(c.text);
        case Qt::TextAlignmentRole: {
            // A field without an alignment of its own has an empty flag set, which tests false and
            // falls through to the defaults by cell kind. Field captions skip the field's
            // alignment and stay centred.
            if (f && f->alignment && c.kind != TPivotCell::Kind::FieldCaption)
                return int(f->alignment | Qt::AlignVCenter);
            if (c.kind == TPivotCell::Kind::Data)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (c.kind == TPivotCell::Kind::ColumnHeader || c.kind == TPivotCell::Kind::FieldCaption)
                return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Both colours come from one named style, so background and text always change together.
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            QString style = QStringLiteral("MyContent");
            if (c.kind == TPivotCell::Kind::RowHeader || c.kind == TPivotCell::Kind::ColumnHeader)
                style = QStringLiteral("MyFilter");
            else if (c.kind == TPivotCell::Kind::FieldCaption)
                style = QStringLiteral("cxFontBlue");
            else if (c.kind == TPivotCell::Kind::Corner || c.kind == TPivotCell::Kind::Empty)
                style = QStringLiteral("Background");
            // A total of a row group takes its field's total style (for its data cells too).
            if (c.total && !c.grandTotal) {
                // The style is looked up by row, so a column group's total in an ordinary row
                // finds no total header there and keeps the style of its kind.
                const QString ts = totalsStyleAt(index.row());
                if (!ts.isEmpty())
                    style = ts;
            }
            const TCellStyle s = TfrmRs::style(style);
            return role == Qt::BackgroundRole ? QVariant(s.color) : QVariant(s.textColor);
        }
        default:
            return {};
        }
    }

    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Cells can be selected but carry no editable flag.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // The total style of the row group whose total row this is ("" when none).
    QString totalsStyleAt(int row) const
    {
        // Scans the row's header cells from the left and stops at the first total header that is
        // not covered by another cell's span. Its field decides the style, even when that field
        // names none.
        for (int c = 0; c < m_table.headerCols; ++c) {
            const TPivotCell &h = m_table.at(row, c);
            if (h.kind == TPivotCell::Kind::RowHeader && !h.covered && h.total && h.field >= 0
                && h.field < m_pivot->fieldCount())
                return m_pivot->field(h.field).totalsStyle;
        }
        return {};
    }

    const TPivotModel *m_pivot;
    TPivotTable m_table;
};

// ---- a field header that can be clicked (menu) and dragged to another area ----

class TPivotFieldChip : public QToolButton
{
public:
    TPivotFieldChip(TPivotView *view, int field, QWidget *parent) : QToolButton(parent), m_view(view), m_field(field)
    {
        const TPivotField &f = view->model().field(field);
        QString text = f.shownCaption().trimmed();
        // The sort arrow appears only in the row and column areas, the same two for which the
        // header's menu offers sorting.
        if (f.area == TPivotArea::Row || f.area == TPivotArea::Column)
            text += f.sortOrder == Qt::DescendingOrder ? QStringLiteral(" ▼") : QStringLiteral(" ▲");
        setText(text);
        setObjectName(QStringLiteral("field_") + f.fieldName);
        setAutoRaise(false);
        setStyleSheet(QStringLiteral("QToolButton { color: #5555FF; background: white; border: 1px solid #A0B8A0; padding: 1px 6px; }"));
    }
    int field() const { return m_field; }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // The position is kept so that a move can measure how far the pointer has gone since the
        // press.
        if (e->button() == Qt::LeftButton)
            m_pressPos = e->position().toPoint();
        QToolButton::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // A drag starts only with the left button held, on a movable field, and once the
        // horizontal and vertical distances together reach the platform's drag distance. With a
        // distance of 10, a move of 6 right and 5 down gives 11 and starts it. Otherwise the event
        // stays an ordinary button move.
        if (!(e->buttons() & Qt::LeftButton) || !m_view->model().field(m_field).allowMove
            || (e->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            QToolButton::mouseMoveEvent(e);
            return;
        }
        // The drag takes over the mouse, so the button is released by hand or it would stay drawn
        // as pressed.
        setDown(false);
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(kFieldMime), QByteArray::number(m_field));
        // The drag object takes ownership of the MIME data.
        drag->setMimeData(mime);
        drag->setPixmap(grab());
        m_dragged = true;
        // Blocks until the drop or cancel; the receiving bar handles its drop event during this
        // call.
        drag->exec(Qt::MoveAction);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The button finishes its own release first, so it is no longer drawn pressed while the
        // menu is open and blocking.
        QToolButton::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && !m_dragged)
            m_view->showFieldMenu(m_field, mapToGlobal(QPoint(0, height())));
        m_dragged = false;
    }

private:
    TPivotView *m_view;
    // Index into the model's field list. It is used without a range check, so the bars have to be
    // rebuilt whenever the fields are replaced.
    int m_field;
    QPoint m_pressPos;
    bool m_dragged = false;
};

// One area's strip of field headers, laid out as a caption, the headers in area order and a
// stretch that pushes them to the left. It is also the drop target that turns a pointer position
// into a place within the area.
class TPivotAreaBar : public QFrame
{
public:
    TPivotAreaBar(TPivotView *view, TPivotArea area, QWidget *parent) : QFrame(parent), m_view(view), m_area(area)
    {
        setObjectName(QStringLiteral("area_") + areaCaption(area));
        setAcceptDrops(true);
        setFrameShape(QFrame::StyledPanel);
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(3, 2, 3, 2);
        m_layout->setSpacing(3);
        auto *label = new QLabel(areaCaption(area) + u':', this);
        label->setStyleSheet(QStringLiteral("color: #346B6B;"));
        m_layout->addWidget(label);
        m_layout->addStretch(1);
    }

    void rebuild()
    {
        // A header may be the one whose click or drag led here: it goes once that is over.
        for (TPivotFieldChip *c : std::as_const(m_chips)) {
            c->hide();
            m_layout->removeWidget(c);
            c->deleteLater();
        }
        m_chips.clear();
        // The headers are made anew from the model's visible fields, so the bar keeps no order of
        // its own that could disagree with the model.
        const QList<int> fields = m_view->model().areaFields(m_area);
        for (int i = 0; i < fields.size(); ++i) {
            auto *chip = new TPivotFieldChip(m_view, fields[i], this);
            // The last layout item is the stretch, so inserting at count minus one puts the header
            // just before it. With caption and stretch alone the count is 2 and the first header
            // goes to 1, the next to 2.
            m_layout->insertWidget(m_layout->count() - 1, chip);
            m_chips << chip;
        }
    }
    const QList<TPivotFieldChip *> &chips() const { return m_chips; }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        // Without acceptance the bar refuses the drag, so a field cannot be dropped into an area
        // it does not allow.
        if (accepts(e->mimeData()))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (accepts(e->mimeData()))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        if (!accepts(e->mimeData()))
            return;
        const int field = e->mimeData()->data(QString::fromLatin1(kFieldMime)).toInt();
        // The place among the headers of this area: before the first header right of the drop.
        int index = 0;
        const int x = e->position().toPoint().x();
        for (TPivotFieldChip *c : std::as_const(m_chips)) {
            // The dragged header is left out, so the index is its place among the other headers.
            // With A, B, C in the bar and A dropped between the centres of B and C, only B counts
            // and the index is 1.
            if (c->field() == field)
                continue;
            // The centre decides: a drop on the left half of a header goes before it, on the right
            // half after it.
            if (x > c->geometry().center().x())
                ++index;
        }
        e->acceptProposedAction();
        // The signal is sent only when the model took the move; a refused one leaves the view as
        // it was.
        if (m_view->moveField(field, m_area, index))
            m_view->userChange();
    }

private:
    bool accepts(const QMimeData *mime) const
    {
        if (!mime || !mime->hasFormat(QString::fromLatin1(kFieldMime)))
            return false;
        const int field = mime->data(QString::fromLatin1(kFieldMime)).toInt();
        // The range is checked before the index is used to read the field.
        if (field < 0 || field >= m_view->model().fieldCount())
            return false;
        const TPivotField &f = m_view->model().field(field);
        return f.allowMove && f.allows(m_area);
    }

    TPivotView *m_view;
    TPivotArea m_area;
    QHBoxLayout *m_layout;
    QList<TPivotFieldChip *> m_chips;
};

// ---- the view ----

TPivotView::TPivotView(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);

    m_filterBar = new TPivotAreaBar(this, TPivotArea::Filter, this);
    lay->addWidget(m_filterBar);

    auto *top = new QHBoxLayout;
    auto *list = new QToolButton(this);
    list->setObjectName(QStringLiteral("fieldList"));
    list->setText(QStringLiteral("필드 목록"));
    connect(list, &QToolButton::clicked, this, &TPivotView::showFieldList);
    top->addWidget(list);
    m_dataBar = new TPivotAreaBar(this, TPivotArea::Data, this);
    m_colBar = new TPivotAreaBar(this, TPivotArea::Column, this);
    top->addWidget(m_dataBar, 1);
    top->addWidget(m_colBar, 2);
    lay->addLayout(top);
    m_rowBar = new TPivotAreaBar(this, TPivotArea::Row, this);
    lay->addWidget(m_rowBar);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("pivotTable"));
    // The table model reads the pivot through this pointer to the member, so changes to the pivot
    // need no new connection, only a refresh.
    m_tableModel = new TPivotTableModel(&m_model, this);
    m_table->setModel(m_tableModel);
    // A thin strip above the table whose section edges the user drags to size the fields.
    m_table->horizontalHeader()->setFixedHeight(6);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    {
        QPalette p = m_table->palette();
        p.setColor(QPalette::Base, TfrmRs::style(QStringLiteral("Background")).color);
        m_table->setPalette(p);
    }
    lay->addWidget(m_table, 1);
    connect(m_table, &QTableView::clicked, this, &TPivotView::onCellClicked);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &TPivotView::onSectionResized);

    setFilterAreaVisible(false);
    // Comes last because it uses the table, its model and all four bars.
    refresh();
}

TPivotView::~TPivotView() = default;

void TPivotView::refresh()
{
    // Inside an update nothing is redrawn; the screen keeps the old layout although the pivot has
    // already changed.
    if (m_updateDepth > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    // The reload goes first, since spans and widths are set by the row and column numbers of the
    // new copy.
    m_tableModel->reload();
    applySpansAndWidths();
    rebuildBars();
}

void TPivotView::beginUpdate()
{
    ++m_updateDepth;
}

void TPivotView::endUpdate()
{
    // Only the outermost call refreshes: after two begins, the first end lowers the depth to 1 and
    // the second to 0. It then refreshes even if nothing changed. An end without a begin is
    // ignored, so the depth never goes negative.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        refresh();
}

void TPivotView::rebuildBars()
{
    for (TPivotAreaBar *b : {m_rowBar, m_colBar, m_dataBar, m_filterBar})
        b->rebuild();
}

void TPivotView::applySpansAndWidths()
{
    // Setting a width emits the same signal as a user's drag; this flag keeps those widths from
    // being written back into the fields.
    m_applying = true;
    const TPivotTable &t = m_tableModel->table();
    // Spans belong to the table view, not to the model, so those of the previous layout are
    // removed before the new ones are set.
    m_table->clearSpans();
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const TPivotCell &cell = t.at(r, c);
            // Covered cells lie within another cell's span and get none themselves, and a one by
            // one span would be pointless to set.
            if (!cell.covered && (cell.rowSpan > 1 || cell.colSpan > 1))
                m_table->setSpan(r, c, cell.rowSpan, cell.colSpan);
        }
    const QList<int> rows = m_model.areaFields(TPivotArea::Row);
    const QList<int> data = m_model.areaFields(TPivotArea::Data);
    QHeaderView *header = m_table->horizontalHeader();
    for (int c = 0; c < t.cols; ++c) {
        const TPivotField *f = nullptr;
        if (c < t.headerCols) {
            if (c < rows.size())
                f = &m_model.field(rows[c]);
        } else if (!data.isEmpty()) {
            // Body columns repeat the data fields in order, so the remainder picks the field. With
            // 2 header columns and 3 data fields, column 6 gives (6 - 2) % 3 = 1, the second data
            // field. The empty check also prevents a division by zero.
            f = &m_model.field(data[(c - t.headerCols) % data.size()]);
        }
        header->setSectionResizeMode(c, f && !f->allowSize ? QHeaderView::Fixed : QHeaderView::Interactive);
        // A column that matches no field, such as a header column when the row area is empty, gets
        // 100 pixels.
        m_table->setColumnWidth(c, f ? f->width : 100);
    }
    m_applying = false;
}

void TPivotView::onSectionResized(int logical, int, int newSize)
{
    // Only widths dragged by the user go on from here.
    if (m_applying)
        return;
    const TPivotTable &t = m_tableModel->table();
    const QList<int> rows = m_model.areaFields(TPivotArea::Row);
    const QList<int> data = m_model.areaFields(TPivotArea::Data);
    if (logical < t.headerCols) {
        if (logical < rows.size())
            m_model.setFieldWidth(rows[logical], newSize);
    } else if (!data.isEmpty()) {
        // The same mapping as when widths are applied, so the two must change together. The width
        // belongs to the data field: its other columns take it at the next refresh.
        m_model.setFieldWidth(data[(logical - t.headerCols) % data.size()], newSize);
    }
}

void TPivotView::onCellClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const TPivotCell &c = m_tableModel->table().at(index.row(), index.column());
    if (!c.expandable)
        return;
    // Node numbers belong to one axis, so the kind of the clicked cell has to choose the axis as
    // well.
    m_model.toggleNode(c.kind == TPivotCell::Kind::ColumnHeader ? TPivotArea::Column : TPivotArea::Row, c.node);
    userChange();
}

void TPivotView::userChange()
{
    // The refresh comes before the signal, so that receivers find the view already showing the
    // change, unless an update is open.
    refresh();
    emit pivotChanged();
}

void TPivotView::setFields(const QList<TPivotField> &fields)
{
    m_model.setFields(fields);
    refresh();
}

bool TPivotView::moveField(int field, TPivotArea area, int index)
{
    // Sends no change signal itself; the drop handler adds it for moves made by the user.
    if (!m_model.moveField(field, area, index))
        return false;
    refresh();
    return true;
}

void TPivotView::loadQuery(QSqlQuery &query)
{
    m_model.setSource(query);
    refresh();
}

void TPivotView::setSource(TPivotSource source)
{
    // The source arrives by value and is moved on, which spares a second copy of its rows.
    m_model.setSource(std::move(source));
    refresh();
}

void TPivotView::clear()
{
    m_model.clear();
    refresh();
}

void TPivotView::expandAll()
{
    m_model.expandAll();
    refresh();
}

void TPivotView::collapseAll()
{
    m_model.collapseAll();
    refresh();
}

void TPivotView::setFilterAreaVisible(bool visible)
{
    m_filterBar->setVisible(visible);
}

void TPivotView::storeLayout(QSettings &settings, const QString &storage) const
{
    m_model.storeLayout(settings, storage);
}

void TPivotView::restoreLayout(QSettings &settings, const QString &storage)
{
    m_model.restoreLayout(settings, storage);
    refresh();
}

void TPivotView::showFieldMenu(int field, const QPoint &globalPos)
{
    // A copy, so the entries keep working with the area and place the field had when the menu
    // opened.
    const TPivotField f = m_model.field(field);
    QMenu menu(this);
    auto add = [&](const QString &text, bool enabled, auto fn) {
        QAction *a = menu.addAction(text);
        a->setEnabled(enabled);
        // The action is captured by value because it runs after this helper has returned. Every
        // entry ends with the same refresh and signal.
        connect(a, &QAction::triggered, this, [this, fn] {
            fn();
            userChange();
        });
    };
    for (TPivotArea a : {TPivotArea::Row, TPivotArea::Column, TPivotArea::Data, TPivotArea::Filter}) {
        // The field's own area is no target, and the filter area is offered only while its bar is
        // shown. The test is for explicit hiding, which does not depend on whether the window
        // itself is visible.
        if (a == f.area || (a == TPivotArea::Filter && m_filterBar->isHidden()))
            continue;
        // Calls the model directly, since the helper already refreshes once the action is done.
        add(areaCaption(a) + QStringLiteral(" 영역으로 이동"), f.allowMove && f.allows(a),
            [this, field, a] { m_model.moveField(field, a); });
    }
    const int count = int(m_model.areaFields(f.area).size());
    add(QStringLiteral("앞으로 이동"), f.allowMove && f.areaIndex > 0,
        [this, field, f] { m_model.moveField(field, f.area, f.areaIndex - 1); });
    // Relies on places running from 0 without gaps: of 3 fields the last has place 2, which is not
    // below 3 - 1, so the entry is disabled.
    add(QStringLiteral("뒤로 이동"), f.allowMove && f.areaIndex < count - 1,
        [this, field, f] { m_model.moveField(field, f.area, f.areaIndex + 1); });
    // A hidden field has no header to click; the field list can show it again.
    add(QStringLiteral("필드 숨기기"), f.allowMove, [this, field] { m_model.setFieldVisible(field, false); });
    if (f.area == TPivotArea::Row || f.area == TPivotArea::Column) {
        menu.addSeparator();
        add(QStringLiteral("오름차순 정렬"), f.allowMove && f.sortOrder != Qt::AscendingOrder,
            [this, field] { m_model.setSortOrder(field, Qt::AscendingOrder); });
        add(QStringLiteral("내림차순 정렬"), f.allowMove && f.sortOrder != Qt::DescendingOrder,
            [this, field] { m_model.setSortOrder(field, Qt::DescendingOrder); });
        menu.addSeparator();
        add(QStringLiteral("모두 펼치기"), true, [this, field] { m_model.expandAllField(field, true); });
        add(QStringLiteral("모두 접기"), true, [this, field] { m_model.expandAllField(field, false); });
    }
    menu.exec(globalPos);
}

void TPivotView::showFieldList()
{
    QMenu menu(this);
    // Hidden fields are listed too, unchecked, with the area they are assigned to.
    for (int i = 0; i < m_model.fieldCount(); ++i) {
        const TPivotField &f = m_model.field(i);
        QAction *a = menu.addAction(f.shownCaption().trimmed() + QStringLiteral(" (") + areaCaption(f.area) + u')');
        a->setCheckable(true);
        a->setChecked(f.visible);
        a->setEnabled(f.allowMove);
        // Connected after the initial check state is set, so filling the menu does not count as a
        // change by the user.
        connect(a, &QAction::toggled, this, [this, i](bool on) {
            m_model.setFieldVisible(i, on);
            userChange();
        });
    }
    // Finds the button by the object name given in the constructor, so both must stay equal. Field
    // headers are tool buttons as well, but their names start with "field_" and cannot match.
    if (auto *b = findChild<QToolButton *>(QStringLiteral("fieldList")))
        menu.exec(b->mapToGlobal(QPoint(0, b->height())));
}
