// The grid view: table, footer, tick column, header clicks, focus and layouts.

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/grid/GridPicture.h"
#include "core/Db.h"
#include "core/PublicFuncMoney.h"

#include "core/Resource.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// ---------------------------------------------------------------- column factories

TGridColumn TGridColumn::text(const QString &field, const QString &caption, int width)
{
    TGridColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

// With the type Float, fillOf converts query values to double, or parses them when the driver
// hands over text.
TGridColumn TGridColumn::number(const QString &field, const QString &caption, const QString &format, int width)
{
    TGridColumn c;
    c.field = field;
    c.caption = caption;
    c.valueType = QStringLiteral("Float");
    c.displayFormat = format;
    c.width = width;
    return c;
}

// The field name doubles as the caption. The column still takes query values and can be read
// through value(); visible keeps it out of visibleColumns and hides its section.
TGridColumn TGridColumn::hidden(const QString &field, int width)
{
    TGridColumn c = text(field, field, width);
    c.visible = false;
    return c;
}

TGridColumn TGridColumn::tick(const QString &field, int width)
{
    TGridColumn c;
    c.field = field;
    c.caption = field;
    c.valueType = QStringLiteral("Boolean");
    c.width = width;
    // onHeaderClicked ticks the shown rows only for a Boolean column that is not read-only; with
    // readOnly on, a click on the header would sort by the column instead.
    c.readOnly = false;
    c.footer = TGridSummary::Sum;
    return c;
}

// ---------------------------------------------------------------- footer

class TGridFooter : public QWidget
{
public:
    explicit TGridFooter(TGridView *grid) : QWidget(grid), m_grid(grid)
    {
        setFixedHeight(QFontMetrics(font()).height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor back = TfrmRs::style(QStringLiteral("Background")).color;
        p.fillRect(rect(), back);
        QTableView *t = m_grid->tableView();
        QHeaderView *h = t->horizontalHeader();
        // The viewport's left edge in the footer's own coordinates. The header gives section
        // positions relative to that viewport, so adding x0 keeps each box under its column when
        // the table scrolls sideways or columns are moved.
        const int x0 = t->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        const int clipRight = x0 + t->viewport()->width();
        // A column scrolled partly out has a negative section position; the clip keeps its box
        // from painting left of the viewport or past its right edge.
        p.setClipRect(QRect(x0, 0, clipRight - x0, height()));
        for (int col : m_grid->visibleColumns()) {
            const TGridColumn &c = m_grid->column(col);
            const QRect cell(x0 + h->sectionViewportPosition(col), 1, h->sectionSize(col), height() - 2);
            if (c.footer == TGridSummary::None)
                continue;
            const QRect box = cell.adjusted(1, 1, -2, -2);
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            p.fillRect(box, Qt::white);
            p.drawRect(box);
            p.setPen(Qt::black);
            const Qt::Alignment a = c.valueType == u"String" ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(box.adjusted(3, 0, -3, 0), int(a | Qt::AlignVCenter), m_grid->footerText(col));
        }
    }

private:
    TGridView *m_grid;
};

// ---------------------------------------------------------------- tick cells

// The keys a screen may act on in a cell: on the table and in every editor it opens.
class TGridKeyFilter : public QObject
{
public:
    explicit TGridKeyFilter(TGridView *grid) : QObject(grid), m_grid(grid) {}
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(ev)->key();
        if (key != Qt::Key_F1 && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // True from cellKey stops the key here. False lets it go on to the table or the editor as
        // usual, which happens on a group row or with no current cell.
        return m_grid->cellKey(obj, key);
    }

private:
    TGridView *m_grid;
};

namespace {

class TGridDelegate : public QStyledItemDelegate
{
public:
    TGridDelegate(TGridModel *model, QObject *keys, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_keys(keys)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // An editor is a widget of its own that takes the focus, so the filter on the table does
        // not see the keys typed there; the same filter goes on each editor as it is made. The
        // base class may return null, hence the test.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->installEventFilter(m_keys);
        return editor;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A picture cell is painted in two layers: the style draws background and selection with
        // the text emptied, then the thumbnail goes on top. c.width is also the width the row
        // height is measured with, so the thumbnail fits its row.
        if (const TGridColumn &c = m_model->columns.at(index.column()); TGridPicture::isPicture(c)) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.text.clear();
            const QWidget *w = option.widget;
            (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
            TGridPicture::draw(painter, option.rect, index.data(Qt::EditRole), c.width);
            return;
        }
        if (!isTickCell(index)) {
            const QVariant back = index.data(TGridModel::SelectedBackRole);
            if (back.isValid() && (option.state & QStyle::State_Selected)) {
                // A styled cell keeps its own colours in the selected row.
                QStyleOptionViewItem opt = option;
                const QBrush fore = index.data(Qt::ForegroundRole).value<QBrush>();
                // Both groups are set because the style takes the Inactive colours once the window
                // is no longer active; with Active alone the cell would lose its own colours then.
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                    opt.palette.setColor(g, QPalette::Highlight, back.value<QColor>());
                    opt.palette.setColor(g, QPalette::HighlightedText, fore.color());
                }
                QStyledItemDelegate::paint(painter, opt, index);
                return;
            }
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // A centred box, as the tick column of the system shows it.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Left in, this feature would make the item control draw a check box of its own at its
        // usual place, next to the centred one drawn below.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        QStyleOptionViewItem box = option;
        const int bw = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w);
        const int bh = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, w);
        // Halves are taken in whole pixels around the cell's centre: in a cell from x 0 with width
        // 60 the centre is 29, so a box 16 wide starts at 21.
        box.rect = QRect(option.rect.center().x() - bw / 2, option.rect.center().y() - bh / 2, bw, bh);
        box.state = (box.state & ~QStyle::State_HasFocus) |
                    (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!isTickCell(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // A tick cell without ItemIsUserCheckable leaves the event unhandled, so neither the mouse
        // nor the space bar toggles it.
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            // The whole cell is the target, not just the drawn box. A release after dragging out
            // of the cell does nothing.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true; // the release already toggled
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        }
        if (!toggle)
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The opposite state goes to the model's setData, and its answer tells the view whether
        // the event was handled.
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    bool isTickCell(const QModelIndex &index) const
    {
        // A group row is excluded even in a Boolean column: it stands for no record, so it gets
        // the plain painting and no toggling.
        return index.isValid() && !m_model->isGroupRow(index.row()) &&
               m_model->columns.at(index.column()).valueType == u"Boolean";
    }
    TGridModel *m_model;
    QObject *m_keys;
};

// Gives a type to the column mapFields makes for a query field the grid does not have yet. Types
// not listed fall to String, bool and byte arrays among them, so a tick or picture column has to
// be designed beforehand to work as one.
QString typeOfField(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("Float");
    case QMetaType::Int:
    case QMetaType::Short:
        return QStringLiteral("Integer");
    case QMetaType::LongLong:
        return QStringLiteral("LargeInt");
    case QMetaType::QDate:
        return QStringLiteral("Date");
    case QMetaType::QDateTime:
        return QStringLiteral("DateTime");
    default:
        return QStringLiteral("String");
    }
}

} // namespace

// ---------------------------------------------------------------- view

TGridView::TGridView(QWidget *parent) : QWidget(parent)
{
    m_model = new TGridModel(this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    // The filter must exist before the delegate, which puts it on the editors it creates.
    m_keys = new TGridKeyFilter(this);
    m_table->installEventFilter(m_keys);
    m_table->setItemDelegate(new TGridDelegate(m_model, m_keys, m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Every row has the same height, so the view never measures rows.
    QHeaderView *vh = m_table->verticalHeader();
    vh->setVisible(false);
    vh->setSectionResizeMode(QHeaderView::Fixed);
    // TGridPicture::attach, called below, takes this height as the smallest row height, so it has
    // to be set first.
    vh->setDefaultSectionSize(QFontMetrics(m_table->font()).height() + 6);
    QHeaderView *hh = m_table->horizontalHeader();
    hh->setSectionsMovable(true);
    hh->setSectionsClickable(true);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    hh->setSortIndicatorShown(false);
    hh->setDefaultAlignment(Qt::AlignCenter);

    // The focused row in the shared focus colour, whether or not the grid has the focus.
    const TCellStyle focus = TfrmRs::style(QStringLiteral("MyGridFocus"));
    QPalette pal = m_table->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, focus.color);
        pal.setColor(g, QPalette::HighlightedText, focus.textColor);
    }
    m_table->setPalette(pal);

    m_footer = new TGridFooter(this);
    // Stays hidden until applyColumnsToView finds a column with a summary.
    m_footer->setVisible(false);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_table);
    lay->addWidget(m_footer);

    connect(m_table, &QTableView::clicked, this, &TGridView::onClicked);
    connect(m_table, &QTableView::doubleClicked, this, &TGridView::onDoubleClicked);
    // setModel gave the table its selection model, so this connection has to come after it.
    // Another setModel would bring a new selection model without this connection.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &TGridView::onCurrentChanged);
    connect(hh, &QHeaderView::sectionClicked, this, &TGridView::onHeaderClicked);
    // Writes the width the header now has back to the column, where storeLayout and the picture
    // code read it. The bound check skips a section the column list does not have.
    connect(hh, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical < m_model->columns.size())
            m_model->columns[logical].width = size;
        m_footer->update();
    });
    // Group captions sit in the leftmost shown column, so moving a section can change which column
    // carries them. The whole viewport repaints because group rows may be anywhere in it.
    connect(hh, &QHeaderView::sectionMoved, this, [this] {
        const QList<int> vis = visibleColumns();
        m_model->labelColumn = vis.isEmpty() ? 0 : vis.first();
        m_table->viewport()->update();
        m_footer->update();
    });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &TGridModel::summariesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &TGridModel::edited, this, [this](int record, int col, const QVariant &v) {
        emit cellEdited(record, col, v);
        if (m_model->columns.at(col).valueType == u"Boolean")
            emit tickChanged();
    });
    // Slots run in the order they were connected, so on sectionResized the handler above has
    // stored the new width in the column before the picture code measures with it.
    TGridPicture::attach(this);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TGridView::applyMerges);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TGridView::applyMerges);
    // A rebuild (load, sort, filter) keeps the focused record when it is still shown.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyMerges();
        const int keep = m_focused;
        // Cleared first so that onCurrentChanged sees a change and emits focusedRecordChanged even
        // when the same record is focused again; with the old number still set it would return
        // early.
        m_focused = -1;
        // The bound comes before viewRowOf, which indexes without a check, because a new load may
        // hold fewer records. The record number is what is kept, so after a load it can stand for
        // a different row than before.
        if (keep >= 0 && keep < m_model->recordTotal() && m_model->viewRowOf(keep) >= 0)
            setFocusedRecord(keep);
        else if (keep >= 0)
            emit focusedRecordChanged(-1, keep);
    });
}

TGridView::~TGridView() = default;

void TGridView::setRowIndicator(bool on)
{
    QHeaderView *vh = m_table->verticalHeader();
    m_model->rowIndicator = on;
    vh->setFixedWidth(16);
    vh->setDefaultAlignment(Qt::AlignCenter);
    vh->setSectionsClickable(false);
    vh->setVisible(on);
}

bool TGridView::hasRowIndicator() const { return m_model->rowIndicator; }

// Room for kMinimumRows rows plus what surrounds them. The row height is the current default
// section size, so tall picture rows raise the minimum. The horizontal scroll bar is counted
// whether or not it is shown at the moment.
QSize TGridView::minimumSizeHint() const
{
    const QHeaderView *hh = m_table->horizontalHeader();
    const int frame = 2 * m_table->frameWidth();
    const int rows = kMinimumRows * m_table->verticalHeader()->defaultSectionSize();
    const int header = hh->isVisible() ? hh->sizeHint().height() : 0;
    const int bar = m_table->horizontalScrollBar()->sizeHint().height();
    const int footer = m_footer->isVisibleTo(this) ? m_footer->height() : 0;
    return {QWidget::minimumSizeHint().width(), frame + header + rows + bar + footer};
}

void TGridView::setColumns(const QList<TGridColumn> &columns)
{
    // Forgotten before the columns are replaced, so that the modelReset handler finds no old
    // record to focus again. No focusedRecordChanged goes out for this assignment.
    m_focused = -1;
    m_model->resetColumns(columns);
    QHeaderView *hh = m_table->horizontalHeader();
    // Puts section v back at place v from left to right, so the columns start in their listed
    // order even when a user or a stored layout had moved the sections before.
    for (int v = 0; v < hh->count(); ++v)
        if (hh->logicalIndex(v) != v)
            hh->moveSection(hh->visualIndex(v), v);
    applyColumnsToView();
}

int TGridView::addColumn(const TGridColumn &column)
{
    const int c = m_model->addColumn(column);
    applyColumnsToView();
    return c;
}

int TGridView::columnCount() const { return int(m_model->columns.size()); }
const TGridColumn &TGridView::column(int col) const { return m_model->columns.at(col); }
// A change made through this reference gives no notice: call columnsChanged() afterwards so that
// the table, the footer and the merged cells follow.
TGridColumn &TGridView::columnRef(int col) { return m_model->columns[col]; }

void TGridView::columnsChanged()
{
    m_model->columnsChanged();
    applyColumnsToView();
}

int TGridView::columnIndex(const QString &field) const { return m_model->columnIndex(field); }

void TGridView::setColumnVisible(int col, bool visible)
{
    m_model->columns[col].visible = visible;
    m_table->setColumnHidden(col, !visible);
    // Hiding the leftmost column would take the group captions with it, so the label moves to the
    // next shown column. With none shown it falls back to column 0.
    const QList<int> vis = visibleColumns();
    m_model->labelColumn = vis.isEmpty() ? 0 : vis.first();
    m_footer->update();
}

void TGridView::setColumnWidth(int col, int width)
{
    m_model->columns[col].width = width;
    m_table->setColumnWidth(col, width);
}

void TGridView::applyColumnsToView()
{
    bool footer = false;
    for (int c = 0; c < m_model->columns.size(); ++c) {
        const TGridColumn &col = m_model->columns.at(c);
        m_table->setColumnHidden(c, !col.visible);
        if (m_table->columnWidth(c) != col.width)
            m_table->setColumnWidth(c, col.width);
        footer = footer || col.footer != TGridSummary::None;
    }
    // isVisibleTo reads the footer's own state even before the window is shown, when isVisible
    // would still be false. minimumSizeHint includes the footer's height, so the layout has to be
    // told when it comes or goes.
    if (m_footer->isVisibleTo(this) != footer) {
        m_footer->setVisible(footer);
        updateGeometry();
    }
    const QList<int> vis = visibleColumns();
    m_model->labelColumn = vis.isEmpty() ? 0 : vis.first();
    m_footer->update();
    applyMerges();
}

// Joins runs of equal neighbouring cells in the merge columns. It compares the shown text, not the
// value, so two values that format alike are merged. Spans are tied to view rows, so they are
// rebuilt from nothing after a reset, a data change, an insert or a change of the columns.
void TGridView::applyMerges()
{
    QList<int> merged;
    for (int c = 0; c < m_model->columns.size(); ++c)
        if (m_model->columns.at(c).merge)
            merged.append(c);
    // A grid without merge columns leaves here cheaply. One whose last merge flag was just turned
    // off still goes on, so that its old spans are cleared.
    if (merged.isEmpty() && !m_spansSet)
        return;
    m_table->clearSpans();
    m_spansSet = false;
    const int rows = m_model->rowCount();
    for (int c : merged) {
        int start = -1;
        QString first;
        // The one step past the last row closes a run that reaches the end. With texts A, A, B in
        // rows 0 to 2, row 2 closes a span of two rows starting at 0, and step 3 ends the single B
        // without a span. A group row has record -1 and ends a run too.
        for (int vr = 0; vr <= rows; ++vr) {
            const int rec = vr < rows ? m_model->recordOfViewRow(vr) : -1;
            const QString text = rec >= 0 ? displayText(rec, c) : QString();
            if (start >= 0 && (rec < 0 || text != first)) {
                if (vr - start > 1) {
                    m_table->setSpan(start, c, vr - start, 1);
                    m_spansSet = true;
                }
                start = -1;
            }
            if (rec >= 0 && start < 0) {
                start = vr;
                first = text;
            }
        }
    }
}

// Column numbers from left to right as the header has them, hidden columns included.
// setColumnOrder takes a list of the same form.
QList<int> TGridView::columnOrder() const
{
    QList<int> out;
    const QHeaderView *hh = m_table->horizontalHeader();
    for (int v = 0; v < hh->count(); ++v)
        out.append(hh->logicalIndex(v));
    return out;
}

QList<int> TGridView::visibleColumns() const
{
    QList<int> out;
    for (int c : columnOrder())
        if (m_model->columns.at(c).visible)
            out.append(c);
    return out;
}

void TGridView::setColumnOrder(const QList<int> &order)
{
    QHeaderView *hh = m_table->horizontalHeader();
    // Places are filled from the left, so a move leaves those already filled alone. A short list
    // brings its columns to the front and the others follow: {2, 0} applied to 0, 1, 2 gives 2, 0,
    // 1.
    for (int i = 0; i < order.size() && i < hh->count(); ++i) {
        const int from = hh->visualIndex(order.at(i));
        if (from >= 0 && from != i)
            hh->moveSection(from, i);
    }
}

// ---------------------------------------------------------------- data

void TGridView::clear()
{
    m_model->clearRows();
}

// Empties the grids, runs read and turns three kinds of failure into a message and a false result;
// anything else thrown passes through to the caller. read may throw after some of the grids are
// filled, which is why each of these paths clears all of them again before its message.
bool TGridView::search(const QList<TGridView *> &views, const std::function<void()> &read)
{
    for (TGridView *v : views)
        v->clear();
    try {
        read();
        return true;
    } catch (const TDbError &e) {
        for (TGridView *v : views)
            v->clear();
        Db::showReadFailure(e);
        return false;
    } catch (const TSearchRefusal &r) {
        return refuse(views, r);
    } catch (const TMoneyRangeError &e) {
        for (TGridView *v : views)
            v->clear();
        Db::showReadFailure(TDbError(QString::fromUtf8(e.what())));
        return false;
    }
}

// Adds up each Sum column over all loaded records, filtered out or not, whereas the footer sums
// the shown ones. Null cells and records left out of the summaries are passed over. The totals are
// neither returned nor kept.
void TGridView::requireExactSums() const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (column(c).footer != TGridSummary::Sum)
            continue;
        std::int64_t cents = 0;
        for (int r = 0; r < rowCount(); ++r) {
            if (summarySkip(r))
                continue;
            const QVariant v = value(r, c);
            if (!v.isNull())
                cents = TMoney::addCents(cents, v.toDouble());
        }
    }
}

bool TGridView::refuse(const QList<TGridView *> &views, const TSearchRefusal &refusal)
{
    for (TGridView *v : views)
        v->clear();
    // alert wins over warning when both are set; with neither, the message is shown as plain
    // information. The focus moves after the message, so the field is ready for input once it is
    // closed.
    if (refusal.alert)
        TfrmRs::DevMsg(refusal.message, QStringLiteral("안내메시지"));
    else if (refusal.warning)
        TfrmRs::Warning(refusal.message);
    else
        TfrmRs::Info(refusal.message);
    if (refusal.focus)
        refusal.focus->setFocus();
    return false;
}

namespace {

// How a query value becomes a cell of its column, decided once per column and load (the
// same rules as TGridModel::toColumnType, which stays the rule for single values).
enum class TCellFill { Copy, ToString, ToBool, ToDouble, ParseNumber };

// Picks the cheapest conversion for the pair of types. A Float column copies a double, converts an
// int and parses a string. A numeric column other than Float copies whatever is not a string, so
// the driver's own number type stays in the cell.
TCellFill fillOf(const QString &valueType, int driverType)
{
    if (valueType == u"String")
        return driverType == QMetaType::QString ? TCellFill::Copy : TCellFill::ToString;
    if (valueType == u"Boolean")
        return driverType == QMetaType::Bool ? TCellFill::Copy : TCellFill::ToBool;
    if (TGridFormat::isNumericType(valueType)) {
        if (driverType == QMetaType::QString)
            return TCellFill::ParseNumber;
        if (valueType == u"Float")
            return driverType == QMetaType::Double ? TCellFill::Copy : TCellFill::ToDouble;
    }
    return TCellFill::Copy;
}

} // namespace

TGridView::TFieldMap TGridView::mapFields(const QSqlRecord &rec)
{
    // Taken before the loop, because the loop adds columns. A grid with columns gets unknown
    // fields as hidden extras marked fromQuery, which layouts leave out; a grid with none gets the
    // new columns shown. On its next load that grid has columns and counts as designed.
    const bool designed = !m_model->columns.isEmpty();
    TFieldMap map;
    map.column.assign(size_t(rec.count()), -1);
    for (int f = 0; f < rec.count(); ++f) {
        int c = m_model->columnIndex(rec.fieldName(f));
        if (c < 0) {
            TGridColumn col;
            col.field = rec.fieldName(f);
            col.caption = col.field;
            col.valueType = typeOfField(rec.field(f));
            col.visible = !designed;
            col.fromQuery = designed;
            c = m_model->addColumn(col);
        }
        map.column[size_t(f)] = c;
    }
    applyColumnsToView();
    const int ncol = int(m_model->columns.size());
    // Built after the loop, when the number of columns is final. Loaded rows start as copies of
    // this one, so a Boolean column the query does not fill reads false and not null.
    map.blank = TGridRow(ncol);
    map.boolean.assign(size_t(ncol), false);
    for (int c = 0; c < ncol; ++c)
        if (m_model->columns.at(c).valueType == u"Boolean") {
            map.blank[c] = false;
            map.boolean[size_t(c)] = true;
        }
    map.fill.resize(size_t(rec.count()));
    // Column type and driver type settle the conversion once per field, so fillCell just switches
    // on a number for each cell. The enum is kept as an int and cast back there.
    for (int f = 0; f < rec.count(); ++f)
        map.fill[size_t(f)] = int(fillOf(m_model->columns.at(map.column[size_t(f)]).valueType, rec.field(f).metaType().id()));
    return map;
}

void TGridView::fillCell(const TFieldMap &map, QVariant *cells, int f, QVariant &&v) const
{
    const int c = map.column[size_t(f)];
    // A null loses its driver type here and becomes an empty variant, or false in a Boolean
    // column, so that a loaded tick is either on or off.
    if (v.isNull()) {
        cells[c] = map.boolean[size_t(c)] ? QVariant(false) : QVariant();
        return;
    }
    switch (TCellFill(map.fill[size_t(f)])) {
    case TCellFill::Copy:
        cells[c] = std::move(v);
        break;
    case TCellFill::ToString:
        cells[c] = v.toString();
        break;
    case TCellFill::ToDouble:
        cells[c] = v.toDouble();
        break;
    // These two go through the model's rule for single values, so text or a flag from the database
    // is read the same way as anywhere else that rule is used.
    case TCellFill::ToBool:
    case TCellFill::ParseNumber:
        cells[c] = TGridModel::toColumnType(v, m_model->columns.at(c).valueType);
        break;
    }
}

void TGridView::loadQuery(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    const TFieldMap map = mapFields(rec);
    const int nf = rec.count();
    std::vector<TGridRow> rows;
    // Created after mapFields, so the column list it is given includes the columns the query
    // added.
    TGridModel::TSummaryPass summary(m_model->columns);
    // An inactive query, or one that is not a SELECT, reads nothing but still reaches setRows
    // below, so the grid ends up empty and does not keep its old rows.
    if (query.isActive() && query.isSelect()) {
        rows.reserve(4096);
        try {
            while (Db::next(query)) {
                TGridRow r = map.blank;
                QVariant *cells = r.data(); // detached once here, not per cell
                for (int f = 0; f < nf; ++f)
                    fillCell(map, cells, f, query.value(f));
                // Has to come before the move in the next line, after which r can no longer be
                // relied on to hold its cells.
                summary.add(r);
                rows.push_back(std::move(r));
            }
        } catch (...) {
            // A read that failed part-way shows nothing: neither the rows before the failure
            // nor those of the search before, whatever the caller does with the error.
            m_model->setRows(std::vector<TGridRow>{});
            throw;
        }
    }
    m_model->setRows(std::move(rows), summary);
}

// fields gives the names and types, records the values, and pick says which records to load and in
// what order: {5, 2} gives two rows, from records[5] and then records[2]. The numbers in pick are
// not checked, so they must be valid indexes of records.
void TGridView::loadRecords(const QSqlRecord &fields, const std::vector<QList<QVariant>> &records,
                            const std::vector<int> &pick)
{
    const TFieldMap map = mapFields(fields);
    const int nf = fields.count();
    std::vector<TGridRow> rows;
    rows.reserve(pick.size());
    for (const int i : pick) {
        const QList<QVariant> &rec = records[size_t(i)];
        TGridRow r = map.blank;
        QVariant *cells = r.data();
        // A record shorter than the field list leaves its remaining cells as they are in the blank
        // row.
        const int n = std::min(nf, int(rec.size()));
        for (int f = 0; f < n; ++f)
            fillCell(map, cells, f, QVariant(rec.at(f)));
        rows.push_back(std::move(r));
    }
    m_model->setRows(std::move(rows));
}

void TGridView::setRows(std::vector<TGridRow> rows) { m_model->setRows(std::move(rows)); }

void TGridView::setRows(std::vector<TGridRow> rows, std::vector<uint8_t> summarySkip, QHash<int, QString> rowStyles)
{
    m_model->setRows(std::move(rows), std::move(summarySkip), std::move(rowStyles));
}
int TGridView::appendRow(const TGridRow &row) { return m_model->appendRow(row); }
void TGridView::setSource(std::shared_ptr<const TGridSource> source, std::vector<int> columns, std::vector<uint8_t> summarySkip,
                          QHash<int, QString> rowStyles)
{
    m_model->setSource(std::move(source), std::move(columns), std::move(summarySkip), std::move(rowStyles));
}

// Counts all loaded records, whereas recordCount counts those the filter lets through. Loops up to
// rowCount use record numbers directly; loops up to recordCount run over shown positions and need
// recordAt to get the record.
int TGridView::rowCount() const { return m_model->recordTotal(); }
QVariant TGridView::value(int record, int col) const { return m_model->value(record, col); }

QVariant TGridView::value(int record, const QString &field) const
{
    // A field the grid does not have gives an empty value, which looks the same as an empty cell;
    // columnIndex tells the two apart.
    const int c = m_model->columnIndex(field);
    return c < 0 ? QVariant() : m_model->value(record, c);
}

void TGridView::setValue(int record, int col, const QVariant &value)
{
    // For a Boolean column tickChanged goes out on each call. To tick many rows use tickAll, which
    // sends it once.
    m_model->setValue(record, col, value);
    if (m_model->columns.at(col).valueType == u"Boolean")
        emit tickChanged();
}

void TGridView::setValue(int record, const QString &field, const QVariant &value)
{
    const int c = m_model->columnIndex(field);
    if (c >= 0)
        setValue(record, c, value);
}

void TGridView::setSummarySkip(int record, bool skip) { m_model->setSummarySkip(record, skip); }
bool TGridView::summarySkip(int record) const { return m_model->summarySkip(record); }
void TGridView::setRowStyle(int record, const QString &styleName) { m_model->setRowStyle(record, styleName); }
void TGridView::setCellStyle(int record, int col, const QString &styleName, const QColor &selectedBack)
{
    m_model->setCellStyle(record, col, styleName, selectedBack);
}

// ---------------------------------------------------------------- what is shown

int TGridView::recordCount() const { return m_model->shownCount(); }
int TGridView::recordAt(int position) const { return m_model->recordAt(position); }
int TGridView::positionOf(int record) const { return m_model->positionOf(record); }

QString TGridView::displayText(int record, int col) const
{
    return TGridFormat::displayText(m_model->value(record, col), m_model->columns.at(col));
}

QVariant TGridView::footerValue(int col) const { return m_model->footerValue(col); }
QString TGridView::footerText(int col) const { return m_model->footerText(col); }

bool TGridView::hasFooter() const
{
    for (const TGridColumn &c : m_model->columns)
        if (c.footer != TGridSummary::None)
            return true;
    return false;
}

void TGridView::beginUpdate()
{
    // Calls nest: painting stops at the first beginUpdate and resumes when the last one is
    // matched. Two begins and one end leave the depth at 1 and painting off.
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TGridView::endUpdate()
{
    // The test for a positive depth makes a surplus endUpdate do nothing. A count of -1 would keep
    // the next beginUpdate from switching painting off.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- tick column

int TGridView::tickColumn() const
{
    // With several Boolean columns the first one is the tick column. isTicked, setTicked, tickAll,
    // tickCount and tickedRecords work on it, whereas headerTick works on the column that was
    // clicked.
    for (int c = 0; c < m_model->columns.size(); ++c)
        if (m_model->columns.at(c).valueType == u"Boolean")
            return c;
    return -1;
}

bool TGridView::isTicked(int record) const
{
    const int c = tickColumn();
    return c >= 0 && m_model->value(record, c).toBool();
}

void TGridView::setTicked(int record, bool ticked)
{
    const int c = tickColumn();
    if (c >= 0)
        setValue(record, c, ticked);
}

void TGridView::tickAll(bool ticked)
{
    const int c = tickColumn();
    if (c < 0)
        return;
    // Only shown records are written, so those the filter hides keep their ticks. Gathering them
    // first lets setValues write the column in one go.
    std::vector<int> shown;
    shown.reserve(size_t(recordCount()));
    for (int p = 0; p < recordCount(); ++p)
        shown.push_back(recordAt(p));
    m_model->setValues(shown, c, ticked);
    emit tickChanged();
}

// A ticked record that the filter hides is left out here and in tickedRecords, though isTicked
// still reports it.
int TGridView::tickCount() const
{
    const int c = tickColumn();
    if (c < 0)
        return 0;
    int n = 0;
    for (int p = 0; p < recordCount(); ++p)
        if (m_model->value(recordAt(p), c).toBool())
            ++n;
    return n;
}

QList<int> TGridView::tickedRecords() const
{
    QList<int> out;
    const int c = tickColumn();
    if (c < 0)
        return out;
    // Walks the shown positions, so the records come out in the current sort order and not by
    // record number.
    for (int p = 0; p < recordCount(); ++p)
        if (m_model->value(recordAt(p), c).toBool())
            out.append(recordAt(p));
    return out;
}

void TGridView::headerTick(int col)
{
    if (recordCount() == 0)
        return;
    TGridColumn &c = m_model->columns[col];
    std::vector<int> shown;
    shown.reserve(size_t(recordCount()));
    for (int p = 0; p < recordCount(); ++p)
        shown.push_back(recordAt(p));
    // tag holds what this click writes: non-zero ticks the shown rows and turns tag to 0, so the
    // next click clears them and sets it to 1. With no rows shown the method has already left and
    // tag is unchanged.
    m_model->setValues(shown, col, c.tag != 0);
    c.tag = c.tag != 0 ? 0 : 1;
    emit tickChanged();
}

// ---------------------------------------------------------------- sort, filter, group

void TGridView::sortBy(int col, Qt::SortOrder order) { setSortColumns({{col, order}}); }

void TGridView::setSortColumns(const QList<QPair<int, Qt::SortOrder>> &keys)
{
    m_model->sortKeys = keys;
    QHeaderView *hh = m_table->horizontalHeader();
    hh->setSortIndicatorShown(!keys.isEmpty());
    // The header marks one column, so with several keys it shows the first. The arrow is display
    // only; rebuild does the sorting.
    if (!keys.isEmpty())
        hh->setSortIndicator(keys.first().first, keys.first().second);
    m_model->rebuild();
}

QList<QPair<int, Qt::SortOrder>> TGridView::sortColumns() const { return m_model->sortKeys; }

void TGridView::clearSorting() { setSortColumns({}); }

void TGridView::setFilterText(const QString &text)
{
    m_model->filterText = text;
    m_model->rebuild();
}

void TGridView::setFilter(std::function<bool(const TGridView &, int record)> predicate)
{
    // An empty predicate must not be wrapped: the lambda around it would count as a filter in
    // isFiltered and throw when called.
    if (predicate)
        m_model->filterPredicate = [this, predicate](int r) { return predicate(*this, r); };
    else
        m_model->filterPredicate = nullptr;
    m_model->rebuild();
}

void TGridView::clearFilter()
{
    // Both filters are dropped before the single rebuild, so the rows are not filtered and sorted
    // twice.
    m_model->filterText.clear();
    m_model->filterPredicate = nullptr;
    m_model->rebuild();
}

bool TGridView::isFiltered() const
{
    return !m_model->filterText.isEmpty() || bool(m_model->filterPredicate);
}

void TGridView::setGroupColumns(const QList<int> &cols)
{
    m_model->groupCols = cols;
    m_model->rebuild();
}

QList<int> TGridView::groupColumns() const { return m_model->groupCols; }

// ---------------------------------------------------------------- focus and locate

int TGridView::focusedRecord() const { return m_focused; }

bool TGridView::setFocusedRecord(int record)
{
    if (record < 0 || record >= m_model->recordTotal())
        return false;
    // A record the filter hides has no view row and cannot take the focus; the result is false and
    // the focus stays where it was.
    const int vr = m_model->viewRowOf(record);
    if (vr < 0)
        return false;
    const QList<int> vis = visibleColumns();
    const QModelIndex idx = m_model->index(vr, vis.isEmpty() ? 0 : vis.first());
    m_table->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(idx);
    m_focused = record; // also set by onCurrentChanged; set here when the index did not move
    return true;
}

QVariant TGridView::focusedValue(const QString &field) const
{
    return m_focused < 0 ? QVariant() : value(m_focused, field);
}

// Returns the first record, by record number and whether shown or not, whose cells match all the
// values as text. A full match is exact; a partial one compares the start without regard to case,
// so an empty wanted text fits any cell. An unknown field, an empty field list or lists of
// different length give -1.
int TGridView::locate(const QStringList &fields, const QVariantList &values, bool partial) const
{
    QList<int> cols;
    for (const QString &f : fields) {
        const int c = m_model->columnIndex(f);
        if (c < 0)
            return -1;
        cols.append(c);
    }
    if (cols.isEmpty() || cols.size() != values.size())
        return -1;
    QStringList wanted;
    for (const QVariant &v : values)
        wanted.append(v.toString());
    for (int r = 0; r < m_model->recordTotal(); ++r) {
        bool match = true;
        for (int i = 0; i < cols.size() && match; ++i) {
            const QString have = m_model->value(r, cols.at(i)).toString();
            match = partial ? have.startsWith(wanted.at(i), Qt::CaseInsensitive) : have == wanted.at(i);
        }
        if (match)
            return r;
    }
    return -1;
}

bool TGridView::locateAndFocus(const QStringList &fields, const QVariantList &values, bool partial)
{
    const int r = locate(fields, values, partial);
    // locate also finds records the filter hides. Such a match ends in false here, and no later
    // match is tried.
    return r >= 0 && setFocusedRecord(r);
}

// ---------------------------------------------------------------- layout

void TGridView::storeLayout(QSettings &settings, const QString &storage) const
{
    settings.beginGroup(storage);
    const QList<int> order = columnOrder();
    int index = 0;
    for (int c : order) {
        const TGridColumn &col = m_model->columns.at(c);
        // Query extras are left out and do not use up an index: with A, an extra and B from left
        // to right, A gets 0 and B gets 1.
        if (col.fromQuery)
            continue;
        settings.beginGroup(col.field);
        settings.setValue(QStringLiteral("Index"), index++);
        settings.setValue(QStringLiteral("Width"), col.width);
        settings.setValue(QStringLiteral("Visible"), col.visible);
        int sortIndex = -1;
        QString sortOrder = QStringLiteral("none");
        // The place in sortKeys is stored, so a sort by several columns comes back with the same
        // priority. A column that is not a key keeps -1 and none, which restoreLayout reads as
        // unsorted.
        for (int k = 0; k < m_model->sortKeys.size(); ++k)
            if (m_model->sortKeys.at(k).first == c) {
                sortIndex = k;
                sortOrder = m_model->sortKeys.at(k).second == Qt::AscendingOrder ? QStringLiteral("asc")
                                                                                : QStringLiteral("desc");
            }
        settings.setValue(QStringLiteral("SortIndex"), sortIndex);
        settings.setValue(QStringLiteral("SortOrder"), sortOrder);
        settings.setValue(QStringLiteral("GroupIndex"), int(m_model->groupCols.indexOf(c)));
        settings.endGroup();
    }
    settings.endGroup();
}

// Widths and visibility are applied while reading, then the column order, then grouping and
// sorting with one rebuild at the end. The columns must exist beforehand, because stored entries
// are matched to them by field name.
void TGridView::restoreLayout(QSettings &settings, const QString &storage)
{
    settings.beginGroup(storage);
    const QStringList stored = settings.childGroups();
    struct Entry {
        int col;
        int index;
        int sortIndex;
        Qt::SortOrder order;
        bool sorted;
        int groupIndex;
    };
    QList<Entry> found;
    for (int c = 0; c < m_model->columns.size(); ++c) {
        const TGridColumn &col = m_model->columns.at(c);
        if (col.fromQuery || !stored.contains(col.field))
            continue;
        settings.beginGroup(col.field);
        Entry e;
        e.col = c;
        e.index = settings.value(QStringLiteral("Index"), -1).toInt();
        const int width = settings.value(QStringLiteral("Width"), col.width).toInt();
        const bool visible = settings.value(QStringLiteral("Visible"), col.visible).toBool();
        e.sortIndex = settings.value(QStringLiteral("SortIndex"), -1).toInt();
        const QString so = settings.value(QStringLiteral("SortOrder")).toString();
        // Both parts have to be there: a position without asc or desc counts as unsorted, and so
        // does a direction without a position. A missing entry reads as -1.
        e.sorted = e.sortIndex >= 0 && (so == u"asc" || so == u"desc");
        e.order = so == u"desc" ? Qt::DescendingOrder : Qt::AscendingOrder;
        e.groupIndex = settings.value(QStringLiteral("GroupIndex"), -1).toInt();
        settings.endGroup();
        // A stored width of 0 or less is passed over and the column keeps its present width.
        if (width > 0)
            setColumnWidth(c, width);
        setColumnVisible(c, visible);
        found.append(e);
    }
    settings.endGroup();
    // Nothing stored matches a column, so the present order, sorting and grouping stay untouched.
    if (found.isEmpty())
        return;

    // Stored columns take the places the stored columns hold now, in their stored order;
    // columns the file does not know stay where they were designed.
    QList<int> order = columnOrder();
    QList<int> places;
    QList<Entry> byIndex = found;
    std::stable_sort(byIndex.begin(), byIndex.end(), [](const Entry &a, const Entry &b) { return a.index < b.index; });
    // places lists where the stored columns stand now. With A, B, X, C in the grid, X unknown to
    // the file and B, C, A stored, places are 0, 1 and 3 and the result is B, C, X, A. Each found
    // column stands once in order, so places and byIndex have the same length.
    for (int i = 0; i < order.size(); ++i)
        for (const Entry &e : found)
            if (e.col == order.at(i))
                places.append(i);
    for (int i = 0; i < places.size(); ++i)
        order[places.at(i)] = byIndex.at(i).col;
    setColumnOrder(order);

    auto isStored = [&found](int col) {
        for (const Entry &e : found)
            if (e.col == col)
                return true;
        return false;
    };
    QList<Entry> sorted, grouped;
    for (const Entry &e : found) {
        if (e.sorted)
            sorted.append(e);
        if (e.groupIndex >= 0)
            grouped.append(e);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry &a, const Entry &b) { return a.sortIndex < b.sortIndex; });
    std::stable_sort(grouped.begin(), grouped.end(), [](const Entry &a, const Entry &b) { return a.groupIndex < b.groupIndex; });
    QList<QPair<int, Qt::SortOrder>> keys;
    for (const Entry &e : sorted)
        keys.append({e.col, e.order});
    // Keys of columns the file does not know follow the stored ones. A stored column saved as
    // unsorted loses the key it had, because keys of stored columns are not carried over. The
    // grouping below follows the same rule.
    for (const auto &k : m_model->sortKeys)
        if (!isStored(k.first))
            keys.append(k);
    QList<int> groups;
    for (const Entry &e : grouped)
        groups.append(e.col);
    for (int g : m_model->groupCols)
        if (!isStored(g))
            groups.append(g);
    // Assigned directly because setSortColumns ends in a rebuild, which then applies both changes.
    // Going through setGroupColumns would rebuild twice.
    m_model->groupCols = groups;
    setSortColumns(keys);
}

// ---------------------------------------------------------------- signals

void TGridView::onClicked(const QModelIndex &index)
{
    // A group row has no record, so a click on it sends no signal.
    const int record = m_model->recordOfViewRow(index.row());
    if (record >= 0)
        emit cellClicked(record, index.column());
}

void TGridView::onDoubleClicked(const QModelIndex &index)
{
    const int record = m_model->recordOfViewRow(index.row());
    if (record >= 0)
        emit cellDoubleClicked(record, index.column());
}

bool TGridView::cellKey(QObject *source, int key)
{
    // A copy of the index, so the signal at the end still names the cell where the key was
    // pressed, even after enterMove has changed the current one.
    const QModelIndex cur = m_table->currentIndex();
    const int record = cur.isValid() ? m_model->recordOfViewRow(cur.row()) : -1;
    if (record < 0)
        return false;
    if (source != m_table) {
        // The editor is the viewport's child the key arrived in (or under).
        QObject *editor = source;
        while (editor && editor->parent() != m_table->viewport())
            editor = editor->parent();
        if (!editor)
            return false;
        // A number editor takes its typed text as its value only when asked.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
            spin->interpretText();
        // Makes the view write the editor's content to the model now, so that the slots of
        // cellKeyPressed find the new value there and not the one from before the edit.
        emit m_table->itemDelegate()->commitData(static_cast<QWidget *>(editor));
    }
    if (m_enterMoves.on && (key == Qt::Key_Return || key == Qt::Key_Enter))
        enterMove(record, cur.column());
    emit cellKeyPressed(record, cur.column(), key);
    // The key counts as used up, so the table or the editor does not act on it as well.
    return true;
}

void TGridView::setEnterMoves(const QString &jumpFrom, const QString &jumpTo)
{
    m_enterMoves = {true, jumpFrom, jumpTo};
}

void TGridView::enterMove(int record, int col)
{
    const int row = m_model->viewRowOf(record);
    const int rows = m_model->rowCount();
    // Compares names without regard to case. An unknown field gives -1, which no valid current
    // column equals, so with an unknown jumpFrom the ordinary move below applies.
    auto fieldColumn = [this](const QString &field) {
        for (int c = 0; c < columnCount(); ++c)
            if (m_model->columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    QModelIndex to;
    if (!m_enterMoves.jumpFrom.isEmpty() && col == fieldColumn(m_enterMoves.jumpFrom)) {
        const int target = fieldColumn(m_enterMoves.jumpTo);
        // The jump has no fallback: on the last row, or with an unknown jumpTo, the current cell
        // stays where it is.
        if (row + 1 < rows && target >= 0)
            to = m_model->index(row + 1, target);
    } else {
        // The next editable cell in the order the columns are shown, wrapping to the next row.
        const QHeaderView *hh = m_table->horizontalHeader();
        auto editable = [this, hh](int visual) {
            const int c = hh->logicalIndex(visual);
            const TGridColumn &gc = m_model->columns.at(c);
            // The tick column is passed over although it may be editable, so Enter goes from one
            // typed field to the next.
            return gc.visible && !gc.readOnly && !hh->isSectionHidden(c) && c != tickColumn() ? c : -1;
        };
        // Starts one place to the right of the current column; later rows start at 0. With Code
        // and Qty editable and a read-only Name between them, Enter in Code goes to Qty, and Enter
        // in Qty goes to Code one row down. After the last editable cell of the last row nothing
        // is found and the current cell stays.
        for (int r = row, v = hh->visualIndex(col) + 1; r < rows && !to.isValid(); ++r, v = 0)
            for (; v < hh->count(); ++v)
                if (const int c = editable(v); c >= 0) {
                    to = m_model->index(r, c);
                    break;
                }
    }
    if (!to.isValid())
        return;
    // Moving the current cell closes the editor the key came from, its edit already posted.
    m_table->setCurrentIndex(to);
    m_table->setFocus(Qt::OtherFocusReason);
}

int TGridView::focusedColumn() const
{
    const QModelIndex cur = m_table->currentIndex();
    return cur.isValid() ? cur.column() : -1;
}

bool TGridView::setFocusedCell(int record, int col)
{
    // A hidden column or a record the filter hides is refused and the current cell stays.
    // m_focused is not set here: the change of the current index reaches onCurrentChanged, which
    // sets it.
    if (col < 0 || col >= columnCount() || !m_model->columns.at(col).visible)
        return false;
    if (record < 0 || record >= m_model->recordTotal())
        return false;
    const int row = m_model->viewRowOf(record);
    if (row < 0)
        return false;
    m_table->setCurrentIndex(m_model->index(row, col));
    return true;
}

void TGridView::onCurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    // Done before the early return below, because moving from one group row to another changes the
    // view row while the record stays -1.
    m_model->setIndicatorRow(current.isValid() ? current.row() : -1);
    const int record = current.isValid() ? m_model->recordOfViewRow(current.row()) : -1;
    // Moving sideways within a row keeps the record, so listeners hear nothing. Moving from a
    // record to a group row reports -1 as the new record.
    if (record == m_focused)
        return;
    const int previous = m_focused;
    m_focused = record;
    emit focusedRecordChanged(record, previous);
}

void TGridView::onHeaderClicked(int section)
{
    const TGridColumn &c = m_model->columns.at(section);
    // A writable Boolean column uses its header for ticking, so a click there does not sort.
    if (c.valueType == u"Boolean" && !c.readOnly) {
        headerTick(section);
        return;
    }
    QList<QPair<int, Qt::SortOrder>> keys = m_model->sortKeys;
    // Shift adds the column as a further key; a plain click sorts by it alone.
    const bool add = QApplication::keyboardModifiers() & Qt::ShiftModifier;
    int at = -1;
    for (int i = 0; i < keys.size(); ++i)
        if (keys.at(i).first == section)
            at = i;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Just an ascending key turns to descending, so repeated clicks alternate. With A and B both
    // ascending, a plain click on B leaves B descending as the one key, while Shift keeps A first
    // and turns B to descending in its place.
    if (at >= 0 && keys.at(at).second == Qt::AscendingOrder)
        order = Qt::DescendingOrder;
    if (add) {
        if (at >= 0)
            keys[at].second = order;
        else
            keys.append({section, order});
    } else {
        keys = {{section, order}};
    }
    setSortColumns(keys);
}
