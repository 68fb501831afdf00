// Row model of the grid: storage, shown order (filter, sort, groups) and summaries.

#include "core/grid/GridModel.h"

#include "core/entry/TypedAmount.h"

#include "core/Resource.h"

#include <QBrush>
#include <QFont>
#include <algorithm>
#include <cmath>
#include <limits>

TGridModel::TGridModel(QObject *parent) : QAbstractTableModel(parent) {}

int TGridModel::rowCount(const QModelIndex &parent) const
{
    // Counts shown rows, group rows included, not records. A valid parent has no rows because the
    // table is flat.
    return parent.isValid() ? 0 : int(m_view.size());
}

int TGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

// Each entry of m_view is either a record number (0 or more) or the complement of an index into
// m_groups: group 0 is stored as -1, group 2 as -3. The complement is used because a plain minus
// could not tell group 0 from record 0. Returns -1 for a record row.
int TGridModel::groupLevel(int viewRow) const
{
    const int e = m_view[size_t(viewRow)];
    return e < 0 ? m_groups[size_t(~e)].level : -1;
}

// Splits on the sign of the view entry: group rows answer from the figures rebuild() stored in
// m_groups, record rows from the stored values and styles.
QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const TGridColumn &c = columns.at(col);
    const int e = m_view[size_t(index.row())];
    if (e < 0) {
        const GroupRow &g = m_groups[size_t(~e)];
        switch (role) {
        case Qt::DisplayRole:
            // The caption comes from the grouped column, not from the label column it is drawn in.
            // A column "City" with value "Seoul" and three records reads "City : Seoul (3건)".
            if (col == labelColumn) {
                const TGridColumn &gc = columns.at(g.col);
                return QStringLiteral("%1 : %2 (%3건)")
                    .arg(gc.caption, TGridFormat::displayText(g.value, gc))
                    .arg(g.count);
            }
            // A sum exists once a record that is not skipped has been added, so a group made up of
            // skipped records shows a blank here rather than 0.
            if (g.sums.contains(col))
                return TGridFormat::formatNumber(g.sums.value(col), summaryFormat(c));
            // A number column that counts ("건수") shows the group's record count.
            if (c.footer == TGridSummary::Count && TGridFormat::isNumericType(c.valueType) && col != labelColumn)
                return TGridFormat::formatNumber(g.count, summaryFormat(c));
            return {};
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::BackgroundRole:
            return QBrush(TfrmRs::style(QStringLiteral("Background")).color);
        case Qt::TextAlignmentRole:
            return col == labelColumn ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                                      : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return TGridFormat::shownText(TGridFormat::displayText(value(e, col), c));
    // Editors get the stored value, not the formatted text.
    case Qt::EditRole:
        return value(e, col);
    case Qt::CheckStateRole:
        if (c.valueType == u"Boolean")
            return value(e, col).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: {
        // The horizontal and vertical parts are filled in separately: a column that sets only a
        // vertical alignment keeps it and still gets the horizontal default of its type.
        Qt::Alignment a = c.alignment;
        if (!(a & Qt::AlignHorizontal_Mask))
            a |= TGridFormat::isNumericType(c.valueType) ? Qt::AlignRight
                 : c.valueType == u"Boolean"              ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return int(a);
    }
    case Qt::BackgroundRole: {
        // A cell style wins over the style of its row; the text colour below follows the same
        // order.
        if (const TCellStyleEntry *cs = cellStyle(e, col))
            return QBrush(TfrmRs::style(cs->style).color);
        auto it = m_rowStyle.constFind(e);
        if (it != m_rowStyle.constEnd())
            return QBrush(TfrmRs::style(*it).color);
        return {};
    }
    case Qt::ForegroundRole: {
        if (const TCellStyleEntry *cs = cellStyle(e, col))
            return QBrush(TfrmRs::style(cs->style).textColor);
        auto it = m_rowStyle.constFind(e);
        if (it != m_rowStyle.constEnd())
            return QBrush(TfrmRs::style(*it).textColor);
        return {};
    }
    case SelectedBackRole:
        if (const TCellStyleEntry *cs = cellStyle(e, col); cs && cs->selectedBack.isValid())
            return cs->selectedBack;
        return {};
    default:
        return {};
    }
}

bool TGridModel::setData(const QModelIndex &index, const QVariant &v, int role)
{
    if (!index.isValid())
        return false;
    // A negative number means there is no record behind the row to write to.
    const int record = recordOfViewRow(index.row());
    if (record < 0)
        return false;
    const TGridColumn &c = columns.at(index.column());
    QVariant nv;
    if (role == Qt::CheckStateRole && c.valueType == u"Boolean")
        nv = v.toInt() == Qt::Checked;
    else if (role == Qt::EditRole && TGridFormat::isNumericType(c.valueType) && v.typeId() == QMetaType::QString) {
        // A typed figure reads through the amount reader: a cell that holds no number keeps
        // its value instead of becoming blank or 0.
        const std::optional<double> d = TypedAmount::read(v.toString(), TypedAmount::TKind::Decimal);
        if (!d)
            return false;
        // Blank text that the reader accepts clears the cell to null instead of storing a number.
        nv = TypedAmount::isBlank(v.toString()) ? QVariant() : QVariant(*d);
    } else if (role == Qt::EditRole)
        nv = toColumnType(v, c.valueType);
    else
        return false;
    setValue(record, index.column(), nv);
    // Sent after the value is stored, so a listener that reads the model sees the new one.
    // setValue() does not send it, which keeps writes made by code apart from edits made through
    // the view.
    emit edited(record, index.column(), nv);
    return true;
}

void TGridModel::setIndicatorRow(int viewRow)
{
    const int old = indicatorRow;
    // Kept even while the indicator is off, so the mark is in the right place if it is switched on
    // later.
    indicatorRow = viewRow;
    if (!rowIndicator || old == viewRow)
        return;
    // The old row may lie past the end once the rows have become fewer, so both rows are checked
    // before their headers are repainted.
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (viewRow >= 0 && viewRow < rowCount())
        emit headerDataChanged(Qt::Vertical, viewRow, viewRow);
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return rowIndicator && role == Qt::DisplayRole && section == indicatorRow ? QVariant(QStringLiteral("▶")) : QVariant();
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole && !columns.at(section).hint.isEmpty())
        return columns.at(section).hint;
    return {};
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Group rows can be selected but take no edit or check flag, because they have no stored cell
    // of their own.
    if (isGroupRow(index.row()))
        return f;
    const TGridColumn &c = columns.at(index.column());
    if (!c.readOnly)
        f |= c.valueType == u"Boolean" ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

// Column numbers change their meaning here, so whatever is keyed by column or record goes in the
// same reset: sort keys, grouping, rows, source, styles and shown order. The filter text and the
// filter predicate stay.
void TGridModel::resetColumns(const QList<TGridColumn> &cols)
{
    beginResetModel();
    columns = cols;
    sortKeys.clear();
    groupCols.clear();
    m_rows.clear();
    m_source.reset();
    m_sourceColumn.clear();
    m_sourceRows = 0;
    m_skip.clear();
    m_rowStyle.clear();
    m_cellStyle.clear();
    m_view.clear();
    m_positions.clear();
    m_posOf.clear();
    m_viewRowOf.clear();
    m_groups.clear();
    invalidateSummaries();
    endResetModel();
}

// Existing rows are not widened. A row may therefore be shorter than the column list; numeric()
// counts the missing cell as 0 and setValue() widens the row on the first write.
int TGridModel::addColumn(const TGridColumn &col)
{
    const int n = int(columns.size());
    beginInsertColumns(QModelIndex(), n, n);
    columns.append(col);
    endInsertColumns();
    invalidateSummaries();
    return n;
}

int TGridModel::columnIndex(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// For changes made to the columns in place. It repaints and marks the totals stale but does not
// filter, sort or group again; that takes a rebuild().
void TGridModel::columnsChanged()
{
    invalidateSummaries();
    // The lower bound keeps the last section from becoming -1 when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(columns.size()) - 1));
    if (!m_view.empty())
        emit dataChanged(index(0, 0), index(int(m_view.size()) - 1, int(columns.size()) - 1));
}

void TGridModel::clearRows()
{
    setRows({});
}

void TGridModel::setRows(std::vector<TGridRow> rows)
{
    m_source.reset();
    m_rows = std::move(rows);
    // Skip flags and styles are keyed by record number and would land on the wrong records if they
    // outlived the old rows.
    m_skip.assign(m_rows.size(), 0);
    m_rowStyle.clear();
    m_cellStyle.clear();
    rebuild();
}

void TGridModel::setRows(std::vector<TGridRow> rows, const TSummaryPass &summary)
{
    setRows(std::move(rows));
    // No row is skipped yet; the pass holds when the filter let every row through.
    if (m_positions.size() == m_rows.size()) {
        // Saves the pass footerValue() would make later. It has to follow setRows(), whose
        // rebuild() marks the totals stale. The caller must have fed the pass these same rows
        // under the same column footers.
        m_summary = summary.result(int(columns.size()));
        m_summaryValid = true;
    }
}

void TGridModel::setRows(std::vector<TGridRow> rows, std::vector<uint8_t> summarySkip, QHash<int, QString> rowStyles)
{
    m_source.reset();
    m_rows = std::move(rows);
    m_skip = std::move(summarySkip);
    // Missing flags are filled with 0 and surplus ones cut off, since rebuild() and footerValue()
    // index this list by record without a check.
    m_skip.resize(m_rows.size(), 0);
    m_rowStyle = std::move(rowStyles);
    m_cellStyle.clear();
    rebuild();
}

// Shows rows straight from a shared source without copying them. The parameter "columns" hides the
// member of the same name inside this method.
void TGridModel::setSource(std::shared_ptr<const TGridSource> source, std::vector<int> columns, std::vector<uint8_t> summarySkip,
                           QHash<int, QString> rowStyles)
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    // The count is read before the pointer is moved on the next line. A null or empty source
    // leaves m_source null, which the other methods take to mean that the model holds its own
    // rows.
    m_sourceRows = source ? source->rowCount() : 0;
    m_source = source && m_sourceRows > 0 ? std::move(source) : nullptr;
    m_sourceColumn = std::move(columns);
    m_skip = std::move(summarySkip);
    m_skip.resize(size_t(m_sourceRows), 0);
    m_rowStyle = std::move(rowStyles);
    m_cellStyle.clear();
    rebuild();
}

// Called before a cell or row is written, because the source is shared and const. Copies its
// values into m_rows under the same record numbers, so the shown order, skip flags and styles stay
// valid and no rebuild is needed.
void TGridModel::ownRows() const
{
    if (!m_source)
        return;
    std::vector<TGridRow> rows(static_cast<size_t>(m_sourceRows));
    const int width = int(columns.size());
    for (int r = 0; r < m_sourceRows; ++r) {
        TGridRow &row = rows[size_t(r)];
        row.reserve(width);
        for (int c = 0; c < width; ++c)
            row << value(r, c);
    }
    // Dropped after the loop, since value() is called for each cell while the source is still set.
    m_source.reset();
    m_sourceColumn.clear();
    m_rows = std::move(rows);
}

int TGridModel::appendRow(const TGridRow &row)
{
    ownRows();
    m_rows.push_back(row);
    // Must grow together with m_rows, because the rebuild reads a flag for the new record.
    m_skip.push_back(0);
    rebuild();
    // This is the record number, not the shown row: sorting may place the record elsewhere and the
    // filter may hide it. Each call rebuilds the whole order, so setRows() suits many rows better.
    return int(m_rows.size()) - 1;
}

// The record number is not checked. The record keeps its place in the shown order, and the group
// rows their figures, until the next rebuild(); the footer totals are marked stale at once.
void TGridModel::setValue(int record, int col, const QVariant &v)
{
    ownRows();
    TGridRow &r = m_rows[size_t(record)];
    if (r.size() <= col)
        r.resize(col + 1);
    r[col] = v;
    invalidateSummaries();
    const int vr = m_viewRowOf[size_t(record)];
    // A record the filter hides has view row -1 and nothing to repaint.
    if (vr >= 0) {
        const QModelIndex i = index(vr, col);
        emit dataChanged(i, i);
    }
}

void TGridModel::setValues(const std::vector<int> &records, int col, const QVariant &v)
{
    ownRows();
    for (int record : records) {
        TGridRow &r = m_rows[size_t(record)];
        if (r.size() <= col)
            r.resize(col + 1);
        r[col] = v;
    }
    invalidateSummaries();
    // One signal for the whole column replaces one per record, so the shown rows that did not
    // change are repainted as well.
    if (!m_view.empty())
        emit dataChanged(index(0, col), index(int(m_view.size()) - 1, col));
}

void TGridModel::setSummarySkip(int record, bool skip)
{
    m_skip[size_t(record)] = skip ? 1 : 0;
    invalidateSummaries();
}

const TGridModel::TCellStyleEntry *TGridModel::cellStyle(int record, int col) const
{
    if (m_cellStyle.isEmpty())
        return nullptr;
    // The key packs the record above the low 16 bits and the column into them: record 2, column 5
    // gives 2 * 65536 + 5 = 131077. Column numbers must stay below 65536, and setCellStyle() must
    // build the key the same way.
    auto it = m_cellStyle.constFind((qint64(record) << 16) | col);
    return it == m_cellStyle.constEnd() ? nullptr : &*it;
}

void TGridModel::setCellStyle(int record, int col, const QString &style, const QColor &selectedBack)
{
    const qint64 key = (qint64(record) << 16) | col;
    // An empty style name removes the entry together with its selection colour.
    if (style.isEmpty())
        m_cellStyle.remove(key);
    else
        m_cellStyle.insert(key, {style, selectedBack});
    const int vr = m_viewRowOf[size_t(record)];
    if (vr >= 0)
        emit dataChanged(index(vr, col), index(vr, col));
}

// Keyed by record, so the style follows the record when the order changes. An empty name removes
// it.
void TGridModel::setRowStyle(int record, const QString &style)
{
    if (style.isEmpty())
        m_rowStyle.remove(record);
    else
        m_rowStyle.insert(record, style);
    const int vr = m_viewRowOf[size_t(record)];
    if (vr >= 0)
        emit dataChanged(index(vr, 0), index(vr, int(columns.size()) - 1));
}

QVariant TGridModel::toColumnType(const QVariant &v, const QString &valueType)
{
    // A Boolean column turns a missing value into false; other types keep it null.
    if (v.isNull() || !v.isValid())
        return valueType == u"Boolean" ? QVariant(false) : QVariant();
    if (valueType == u"String")
        return v.toString();
    if (valueType == u"Boolean") {
        if (v.typeId() == QMetaType::Bool)
            return v;
        // " y " and "true" give true; text outside the four forms, such as "2", gives false.
        const QString t = v.toString().trimmed().toUpper();
        return t == u"1" || t == u"Y" || t == u"T" || t == u"TRUE";
    }
    if (TGridFormat::isNumericType(valueType)) {
        if (v.typeId() == QMetaType::QString) {
            // "1,234.5" becomes 1234.5. Blank text and text that is no number both become null,
            // not 0.
            QString t = v.toString().trimmed();
            t.remove(u',');
            if (t.isEmpty())
                return {};
            bool ok = false;
            const double d = t.toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        // Float values are always stored as double; other numeric types keep the type they came
        // with.
        if (valueType == u"Float")
            return v.toDouble();
        return v;
    }
    return v;
}

// A record must pass both the predicate and the text. The text is looked for, ignoring case, in
// the formatted text of visible columns, so "1,2" finds a number displayed as 1,234.
bool TGridModel::passesFilter(int record) const
{
    if (filterPredicate && !filterPredicate(record))
        return false;
    if (filterText.isEmpty())
        return true;
    for (int c = 0; c < columns.size(); ++c) {
        const TGridColumn &col = columns.at(c);
        if (!col.visible)
            continue;
        if (TGridFormat::displayText(value(record, c), col).contains(filterText, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

double TGridModel::numeric(int record, int col) const
{
    if (m_source)
        return numericOf(value(record, col));
    // A row may be shorter than the column list; the missing cell counts as 0.
    const TGridRow &r = m_rows[size_t(record)];
    if (col >= r.size())
        return 0;
    return numericOf(r.at(col));
}

double TGridModel::numericOf(const QVariant &v)
{
    // Reads the stored double or bool directly, which spares the general conversion in loops over
    // many cells. The type test must come before the cast. Values that cannot be converted count
    // as 0.
    if (v.typeId() == QMetaType::Double)
        return *static_cast<const double *>(v.constData());
    if (v.typeId() == QMetaType::Bool)
        return *static_cast<const bool *>(v.constData()) ? 1 : 0;
    return v.toDouble();
}

// Works out the shown order in one model reset: filter the records, sort the rest, then lay out
// group rows between them. The maps from record to position and to view row are made along the
// way. m_skip must already hold a flag for each record.
void TGridModel::rebuild()
{
    beginResetModel();
    const int n = recordTotal();
    m_positions.clear();
    m_positions.reserve(size_t(n));
    for (int r = 0; r < n; ++r)
        if (passesFilter(r))
            m_positions.push_back(r);

    // Grouped columns sort first (ascending unless the user sorted that column), then the
    // sort keys. Keys are taken out of the rows once, so the comparisons stay cheap.
    QList<QPair<int, Qt::SortOrder>> keys;
    for (int g : groupCols) {
        Qt::SortOrder o = Qt::AscendingOrder;
        for (const auto &k : sortKeys)
            if (k.first == g)
                o = k.second;
        keys.append({g, o});
    }
    // With grouping on column 2 and sort keys 5 descending, 2 descending, the list becomes 2
    // descending, 5 descending. A grouped column keeps the user's direction but is not compared
    // twice.
    for (const auto &k : sortKeys)
        if (!groupCols.contains(k.first))
            keys.append(k);

    if (!keys.isEmpty() && !m_positions.empty()) {
        struct Key {
            bool numeric;
            bool descending;
            std::vector<double> nums;
            std::vector<QString> texts;
        };
        std::vector<Key> ks;
        for (const auto &k : keys) {
            Key key;
            const TGridColumn &c = columns.at(k.first);
            key.numeric = TGridFormat::isNumericType(c.valueType) || c.valueType == u"Boolean";
            key.descending = k.second == Qt::DescendingOrder;
            if (key.numeric) {
                // Sized for all records and indexed by record number, because the comparison below
                // receives record numbers; slots of filtered records stay unused.
                key.nums.resize(size_t(n));
                for (int r : m_positions) {
                    // Empty values sort before every number, as they do in the database.
                    bool empty;
                    if (m_source) {
                        empty = gridIsNull(value(r, k.first));
                    } else {
                        const TGridRow &row = m_rows[size_t(r)];
                        empty = k.first >= row.size() || gridIsNull(row.at(k.first));
                    }
                    key.nums[size_t(r)] = empty ? -std::numeric_limits<double>::infinity() : numeric(r, k.first);
                }
            } else {
                key.texts.resize(size_t(n));
                for (int r : m_positions)
                    key.texts[size_t(r)] = value(r, k.first).toString();
            }
            ks.push_back(std::move(key));
        }
        // The sort is stable, so records equal in all keys stay in record order.
        std::stable_sort(m_positions.begin(), m_positions.end(), [&ks](int a, int b) {
            for (const Key &k : ks) {
                int c;
                if (k.numeric) {
                    const double x = k.nums[size_t(a)], y = k.nums[size_t(b)];
                    c = x < y ? -1 : (x > y ? 1 : 0);
                } else {
                    c = k.texts[size_t(a)].compare(k.texts[size_t(b)]);
                }
                // A descending key turns the comparison round instead of reversing the list, so
                // ties keep record order there too, and empty numbers come last.
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }

    // Position of each record in the sorted list, -1 when the filter hides it. footerValue() uses
    // it as the test for a shown record.
    m_posOf.assign(size_t(n), -1);
    for (size_t p = 0; p < m_positions.size(); ++p)
        m_posOf[size_t(m_positions[p])] = int(p);

    m_groups.clear();
    m_view.clear();
    m_viewRowOf.assign(size_t(n), -1);
    if (groupCols.isEmpty()) {
        m_view = m_positions;
    } else {
        QList<int> sumCols;
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).footer == TGridSummary::Sum)
                sumCols.append(c);
        // For each level, the index in m_groups of the group now being filled. Indexes are kept
        // rather than pointers because push_back() may move the groups.
        std::vector<int> open(size_t(groupCols.size()), -1);
        int prev = -1;
        m_view.reserve(m_positions.size() + 16);
        for (int r : m_positions) {
            // The outermost level whose value differs from the previous record, or -1 for none;
            // the first record opens all levels. This relies on the sort having put the grouped
            // columns first.
            int changedFrom = prev >= 0 ? -1 : 0;
            for (int l = 0; prev >= 0 && l < groupCols.size(); ++l) {
                const int gc = groupCols.at(l);
                if (value(prev, gc) != value(r, gc)) {
                    changedFrom = l;
                    break;
                }
            }
            if (changedFrom >= 0) {
                // A change closes the deeper levels too. Going from (A, x) to (B, x) opens new
                // groups at levels 0 and 1 although x is the same; going from (A, x) to (A, y)
                // opens one at level 1.
                for (int l = changedFrom; l < groupCols.size(); ++l) {
                    GroupRow g;
                    g.level = l;
                    g.col = groupCols.at(l);
                    g.value = value(r, g.col);
                    m_groups.push_back(g);
                    open[size_t(l)] = int(m_groups.size()) - 1;
                    m_view.push_back(~open[size_t(l)]);
                }
            }
            for (int gi : open) {
                GroupRow &g = m_groups[size_t(gi)];
                // A skipped record still counts here; its flag keeps it out of the sums alone.
                ++g.count;
                if (!m_skip[size_t(r)])
                    for (int c : sumCols)
                        g.sums[c] += numeric(r, c);
            }
            m_view.push_back(r);
            prev = r;
        }
    }
    // Group rows push records down, so view rows differ from positions: with one group over two
    // records, the view positions are 1 and 2, not 0 and 1.
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i] >= 0)
            m_viewRowOf[size_t(m_view[i])] = int(i);
    invalidateSummaries();
    endResetModel();
}

// Marks the totals stale without computing them; the next footerValue() does that, so a run of
// changes costs one pass when the footer is read.
void TGridModel::invalidateSummaries()
{
    m_summaryValid = false;
    emit summariesChanged();
}

QString TGridModel::summaryFormat(const TGridColumn &c)
{
    // A count is not an amount, so the column's display format is not used for it. The sum of a
    // Boolean column is a number of ticks and is treated the same way.
    if (c.footer == TGridSummary::Count || c.valueType == u"Boolean")
        return c.footerFormat.isEmpty() ? QStringLiteral("#,##0") : c.footerFormat;
    if (!c.footerFormat.isEmpty())
        return c.footerFormat;
    return c.displayFormat.isEmpty() ? QStringLiteral("#,##0") : c.displayFormat;
}

TGridModel::TSummaryPass::TSummaryPass(const QList<TGridColumn> &columns)
{
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).footer != TGridSummary::None)
            m_acc.push_back({c, columns.at(c).footer});
}

void TGridModel::TSummaryPass::add(const TGridRow &row)
{
    // Counts rows whatever they hold, while empty cells stay out of both the sum and the number of
    // values.
    ++m_count;
    for (Acc &a : m_acc) {
        if (a.kind == TGridSummary::Count || a.col >= row.size() || gridIsNull(row.at(a.col)))
            continue;
        a.sum += numericOf(row.at(a.col));
        ++a.valued;
    }
}

// The same rules for a record read through value(), as a source needs. Both overloads must stay in
// step, or totals would change once ownRows() has copied the source.
void TGridModel::TSummaryPass::add(const TGridModel &model, int record)
{
    ++m_count;
    for (Acc &a : m_acc) {
        if (a.kind == TGridSummary::Count)
            continue;
        const QVariant v = model.value(record, a.col);
        if (gridIsNull(v))
            continue;
        a.sum += numericOf(v);
        ++a.valued;
    }
}

QList<QVariant> TGridModel::TSummaryPass::result(int columnCount) const
{
    // Columns without a footer keep an invalid value, which footerText() shows as blank.
    QList<QVariant> out(columnCount);
    for (const Acc &a : m_acc) {
        switch (a.kind) {
        case TGridSummary::Sum:
            out[a.col] = a.sum;
            break;
        case TGridSummary::Count:
            out[a.col] = m_count;
            break;
        case TGridSummary::Average:
            // Divides by the cells that hold a value, not by the rows: 10, empty and 20 give 30 /
            // 2 = 15 while the count is 3. No values at all give null, which also avoids a
            // division by zero.
            out[a.col] = a.valued ? QVariant(a.sum / a.valued) : QVariant();
            break;
        case TGridSummary::None:
            break;
        }
    }
    return out;
}

QVariant TGridModel::footerValue(int col) const
{
    if (!m_summaryValid) {
        // One pass over the rows for all columns: walking them once per column would cost
        // a cache miss per cell. Sums do not depend on the order, so the rows are walked
        // as they lie in memory.
        TSummaryPass pass(columns);
        // Hidden and skipped records are left out entirely, so a footer count omits them as well.
        const int n = recordTotal();
        for (int r = 0; r < n; ++r)
            if (m_posOf[size_t(r)] >= 0 && !m_skip[size_t(r)]) {
                if (m_source)
                    pass.add(*this, r);
                else
                    pass.add(m_rows[size_t(r)]);
            }
        m_summary = pass.result(int(columns.size()));
        m_summaryValid = true;
    }
    return col >= 0 && col < m_summary.size() ? m_summary.at(col) : QVariant();
}

QString TGridModel::footerText(int col) const
{
    const QVariant v = footerValue(col);
    // An average over no values is blank, while a sum over no rows is a real 0 and is formatted.
    if (v.isNull())
        return QString();
    return TGridFormat::formatNumber(v.toDouble(), summaryFormat(columns.at(col)));
}
