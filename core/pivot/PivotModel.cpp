// The pivot computation: group trees, cell summaries and the laid-out table.

#include "core/pivot/PivotModel.h"
#include "core/VariantNumber.h"

#include "core/Db.h"
#include "core/grid/Grid.h"

#include <QDate>
#include <QDateTime>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <unordered_map>

namespace {

// Groups source records into a row tree and a column tree, summarises the data fields for the node
// pairs that records fall in, and lays the result out as one table of cells. Setters only change
// fields, source or expand state and set m_dirty; compute then rebuilds everything at the next
// call of table, value or nodePath. Groups are identified by path keys, the value keys from the
// outermost level down joined by this separator, which also serve the expand state, so open and
// closed groups survive a new source. Field layout, but not expand state, can be stored in and
// restored from settings.
const QChar kSep(0x1f);

bool isNumber(const QVariant &v) { return isNumericVariant(v); }

// The key a value groups by: numbers by their value, everything else by its text, Null apart.
QString valueKey(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    // 17 significant digits tell any two different doubles apart, so close values do not fall into
    // one group.
    if (isNumber(v))
        return u'n' + QString::number(v.toDouble(), 'g', 17);
    if (v.typeId() == QMetaType::QDate)
        return u'd' + v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return u'd' + v.toDateTime().toString(Qt::ISODateWithMs);
    // The prefix letter keeps kinds apart: the text "5" becomes s5 and never meets the number 5,
    // which becomes n5.
    return u's' + v.toString();
}

// Ascending order of group values: Null first, numbers by value before texts, texts by
// their characters (so "1 TV" < "9 디지털" < "A AOR").
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const bool anum = isNumber(a), bnum = isNumber(b);
    if (anum && bnum) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (anum != bnum)
        return anum ? -1 : 1;
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

// These names are what storeLayout writes and areaFromName reads back, so changing one makes
// layouts already stored lose that area.
const char *areaName(TPivotArea a)
{
    switch (a) {
    case TPivotArea::Row:
        return "Row";
    case TPivotArea::Column:
        return "Column";
    case TPivotArea::Data:
        return "Data";
    case TPivotArea::Filter:
        break;
    }
    return "Filter";
}

// Leaves *out untouched when it returns false, so the caller may read it only after true.
bool areaFromName(const QString &s, TPivotArea *out)
{
    static const TPivotArea all[] = {TPivotArea::Row, TPivotArea::Column, TPivotArea::Data, TPivotArea::Filter};
    for (TPivotArea a : all)
        if (s.compare(QLatin1String(areaName(a)), Qt::CaseInsensitive) == 0) {
            *out = a;
            return true;
        }
    return false;
}

// Running totals of one data field in one cell. The count covers only values that converted to a
// number, so 10, Null, 20 give sum 30, count 2 and average 15.
struct Agg {
    double sum = 0;
    int count = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------

TPivotField TPivotField::row(const QString &field, int index, const QString &caption)
{
    TPivotField f;
    f.fieldName = field;
    f.caption = caption;
    f.area = TPivotArea::Row;
    f.areaIndex = index;
    return f;
}

TPivotField TPivotField::column(const QString &field, int index, const QString &caption)
{
    TPivotField f = row(field, index, caption);
    f.area = TPivotArea::Column;
    return f;
}

TPivotField TPivotField::data(const QString &field, int index, const QString &caption, const QString &format,
                              TPivotSummary summary)
{
    TPivotField f = row(field, index, caption);
    f.area = TPivotArea::Data;
    f.displayFormat = format;
    f.summary = summary;
    return f;
}

static QString driverName(const QString &name);

// Tries the name as given first, then the form the driver would deliver it in. The second pass
// finds columns whose names columnName could not turn back into proper text. Returns -1 when
// neither matches, which compute reads as a column of Nulls.
int TPivotSource::fieldIndex(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    const QString asDriven = driverName(field);
    if (asDriven != field)
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(asDriven, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// The Firebird driver hands column names over as Latin-1 and simplified: a Korean alias
// ("광고비") arrives as its UTF-8 bytes one character each, with the bytes that Latin-1
// counts as blanks (0x85, 0xA0) turned into spaces or dropped. This is the name a
// field's own name arrives as.
static QString driverName(const QString &name)
{
    return QString::fromLatin1(name.toUtf8()).simplified();
}

// A driver name read back as UTF-8 when that is what it was (nothing lost on the way).
static QString columnName(const QString &name)
{
    bool high = false;
    for (QChar ch : name) {
        // A character above 0xFF cannot stand for a single Latin-1 byte, so the name is proper
        // text already.
        if (ch.unicode() > 0xFF)
            return name;
        high = high || ch.unicode() >= 0x80;
    }
    if (!high)
        return name;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(name.toLatin1());
    // Decoding must succeed and lead back to the very same driver name. A name that lost bytes to
    // the blank handling fails one of these tests and stays as it arrived, for fieldIndex to match
    // by its driver form.
    return !utf8.hasError() && driverName(decoded) == name ? decoded : name;
}

TPivotSource TPivotSource::fromQuery(QSqlQuery &query)
{
    TPivotSource s;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i)
        s.fields << columnName(rec.fieldName(i));
    // Values are taken by position, so a row's index i belongs to fields[i].
    auto take = [&] {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        s.rows.push_back(std::move(row));
    };
    if (query.isForwardOnly()) {
        // A forward-only query cannot go back: its rows from where it stands.
        // One read to its end before cannot be read again (Db::first throws), never "no rows".
        if (query.isValid() || Db::first(query))
            do
                take();
            while (Db::next(query));
        return s;
    }
    // A query that can move both ways is read from its first record, wherever it stood.
    if (Db::first(query)) {
        do
            take();
        while (Db::next(query));
        // The query is moved back to its first record, so the caller does not find it standing
        // past the end.
        query.first();
    }
    return s;
}

// ---------------------------------------------------------------------------------------

struct TPivotModel::Computed {
    // One group of an axis. Nodes refer to each other by index into Tree::nodes, since the vector
    // may move its elements as it grows.
    struct Node {
        QVariant value;
        QString key;              // path key from the root
        int parent = -1;
        int level = -1;           // index of the grouping field; -1 for the root
        std::vector<int> children;
    };
    // Nodes are added in the order records first need them and are not removed or reordered; only
    // the children lists get sorted. That keeps node ids valid as keys into aggs.
    struct Tree {
        std::vector<Node> nodes;  // [0] is the root (all records)
        QHash<QString, int> byKey; // path key -> node
        QList<int> fields;        // model field indexes, outermost first
    };
    enum class ItemKind { Value, Total, Grand };
    // One line of the table body on an axis: a row, or a column block with one column per data
    // field. Total and Value items may carry the same node, as the subtotal of a group reads the
    // group's own summary.
    struct Item {
        int node;
        ItemKind kind;
    };
    // A header cell before placing. level is the depth it starts at, levelSpan the levels it
    // covers, and first and count the range of items it labels.
    struct Header {
        int level, first, count, node;
        ItemKind kind;
        int levelSpan;
        bool expandable, expanded;
    };

    Tree rows, cols;
    QList<int> data;
    // Keyed by row node in the high 32 bits and column node in the low 32. The vector holds one
    // Agg per data field, in the order of data.
    std::unordered_map<quint64, std::vector<Agg>> aggs;
    TPivotTable table;

    const std::vector<Agg> *cell(int rowNode, int colNode) const
    {
        // Row node 2 and column node 3 give 2 * 2^32 + 3 = 8589934595. A pair no record fell into
        // has no entry and yields nullptr.
        auto it = aggs.find((quint64(quint32(rowNode)) << 32) | quint32(colNode));
        return it == aggs.end() ? nullptr : &it->second;
    }
};

// Starts with an empty source rather than a null pointer, as compute and clear dereference
// m_source unchecked.
TPivotModel::TPivotModel() : m_source(std::make_shared<TPivotSource>()) {}
TPivotModel::~TPivotModel() = default;

// The source is shared, not duplicated, so a copy is cheap however many records there are. The
// computed table is not taken over; the copy builds its own when first asked. A new setting must
// be added both here and in operator=.
TPivotModel::TPivotModel(const TPivotModel &other)
    : rowGrandTotalText(other.rowGrandTotalText), columnGrandTotalText(other.columnGrandTotalText),
      totalFormat(other.totalFormat), showRowGrandTotals(other.showRowGrandTotals),
      showColumnGrandTotals(other.showColumnGrandTotals), showRowTotals(other.showRowTotals),
      showColumnTotals(other.showColumnTotals), showTotalsForSingleValues(other.showTotalsForSingleValues),
      rowTotalsLocation(other.rowTotalsLocation), columnTotalsLocation(other.columnTotalsLocation),
      m_fields(other.m_fields), m_source(other.m_source), m_rowExpand(other.m_rowExpand),
      m_colExpand(other.m_colExpand)
{
}

TPivotModel &TPivotModel::operator=(const TPivotModel &other)
{
    if (this == &other)
        return *this;
    rowGrandTotalText = other.rowGrandTotalText;
    columnGrandTotalText = other.columnGrandTotalText;
    totalFormat = other.totalFormat;
    showRowGrandTotals = other.showRowGrandTotals;
    showColumnGrandTotals = other.showColumnGrandTotals;
    showRowTotals = other.showRowTotals;
    showColumnTotals = other.showColumnTotals;
    showTotalsForSingleValues = other.showTotalsForSingleValues;
    rowTotalsLocation = other.rowTotalsLocation;
    columnTotalsLocation = other.columnTotalsLocation;
    m_fields = other.m_fields;
    m_source = other.m_source;
    m_rowExpand = other.m_rowExpand;
    m_colExpand = other.m_colExpand;
    // The old result belongs to the old fields and source, so it is dropped rather than kept until
    // the next compute.
    m_computed.reset();
    m_dirty = true;
    return *this;
}

// Renumbering closes gaps and settles ties by list order: shown fields of one area with indexes 2,
// 5, 5 end up as 0, 1, 2.
void TPivotModel::setFields(const QList<TPivotField> &fields)
{
    m_fields = fields;
    for (TPivotArea a : {TPivotArea::Row, TPivotArea::Column, TPivotArea::Data, TPivotArea::Filter})
        renumber(a);
    m_dirty = true;
}

// Returns the position in the field list, not in the area. On an equal areaIndex the new field
// goes after those already there: adding one with index 0 to shown fields 0 and 1 makes it 1 and
// moves the old 1 to 2.
int TPivotModel::addField(const TPivotField &field)
{
    m_fields << field;
    renumber(field.area);
    m_dirty = true;
    return int(m_fields.size()) - 1;
}

int TPivotModel::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns model field indexes of the shown fields in area order. Tree levels and data indexes are
// positions in this list, so hiding or moving a field shifts their meaning.
QList<int> TPivotModel::areaFields(TPivotArea area) const
{
    QList<int> out;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].visible && m_fields[i].area == area)
            out << i;
    std::stable_sort(out.begin(), out.end(),
                     [this](int a, int b) { return m_fields[a].areaIndex < m_fields[b].areaIndex; });
    return out;
}

// Hidden fields are not in the list and keep the areaIndex they had.
void TPivotModel::renumber(TPivotArea area)
{
    const QList<int> list = areaFields(area);
    for (int i = 0; i < list.size(); ++i)
        m_fields[list[i]].areaIndex = i;
}

// index counts positions in the target area without the moved field; out of range means the end.
// With A, B, C in one area, moving A to 2 gives B, C, A. A hidden field becomes visible by the
// move.
bool TPivotModel::moveField(int field, TPivotArea area, int index)
{
    if (field < 0 || field >= m_fields.size() || !m_fields[field].allows(area))
        return false;
    TPivotField &f = m_fields[field];
    const TPivotArea old = f.area;
    // Take it out, then put it in at its place.
    f.visible = false;
    // With the field hidden, areaFields leaves it out, so the old area closes its gap and a move
    // within one area does not meet the field twice.
    renumber(old);
    QList<int> list = areaFields(area);
    if (index < 0 || index > list.size())
        index = int(list.size());
    list.insert(index, field);
    f.area = area;
    f.visible = true;
    for (int i = 0; i < list.size(); ++i)
        m_fields[list[i]].areaIndex = i;
    m_dirty = true;
    return true;
}

void TPivotModel::setFieldVisible(int field, bool visible)
{
    if (field < 0 || field >= m_fields.size() || m_fields[field].visible == visible)
        return;
    if (visible) {
        // Back at the end of its area.
        m_fields[field].areaIndex = int(areaFields(m_fields[field].area).size());
        // Shown only after the count above, so the field does not count itself: behind two shown
        // fields it gets index 2.
        m_fields[field].visible = true;
    } else {
        m_fields[field].visible = false;
        renumber(m_fields[field].area);
    }
    m_dirty = true;
}

void TPivotModel::setSortOrder(int field, Qt::SortOrder order)
{
    if (field >= 0 && field < m_fields.size()) {
        m_fields[field].sortOrder = order;
        m_dirty = true;
    }
}

void TPivotModel::setFieldWidth(int field, int width)
{
    if (field >= 0 && field < m_fields.size() && width > 0)
        m_fields[field].width = width; // widths do not change the computed table
}

// Expand state stays, because it is kept by field name and group values and not by node. Copies of
// the model made earlier go on holding the previous source.
void TPivotModel::setSource(TPivotSource source)
{
    m_source = std::make_shared<const TPivotSource>(std::move(source));
    m_dirty = true;
}

void TPivotModel::setSource(QSqlQuery &query)
{
    setSource(TPivotSource::fromQuery(query));
}

// Keeps the column names and drops the records. The grouping fields and expand state are
// untouched.
void TPivotModel::clear()
{
    setSource(TPivotSource{m_source->fields, {}});
}

// ---- expand state ----

void TPivotModel::expandAll()
{
    // The entries of single groups must go too, as expandedByState prefers them to the field's
    // default.
    for (ExpandState *s : {&m_rowExpand, &m_colExpand}) {
        s->groups.clear();
        s->fieldDefault.clear(); // absent: expanded
    }
    m_dirty = true;
}

// Sets the default for fields of all areas on both axes, so a field moved to a row or column area
// later starts out collapsed as well. A field added afterwards has no entry and is expanded.
void TPivotModel::collapseAll()
{
    for (ExpandState *s : {&m_rowExpand, &m_colExpand}) {
        s->groups.clear();
        s->fieldDefault.clear();
        for (const TPivotField &f : m_fields)
            s->fieldDefault.insert(f.fieldName.toLower(), false);
    }
    m_dirty = true;
}

// Replaces the field's default and forgets what was set for its single groups, which would
// otherwise override it. Both axes are changed, so the setting holds when the field moves from
// rows to columns.
void TPivotModel::expandAllField(int field, bool expanded)
{
    if (field < 0 || field >= m_fields.size())
        return;
    const QString name = m_fields[field].fieldName.toLower();
    for (ExpandState *s : {&m_rowExpand, &m_colExpand}) {
        s->fieldDefault.insert(name, expanded);
        // The separator ends the name, so clearing "code" does not clear the groups of "code2".
        const QString prefix = name + kSep;
        for (auto it = s->groups.begin(); it != s->groups.end();)
            it = it.key().startsWith(prefix) ? s->groups.erase(it) : std::next(it);
    }
    m_dirty = true;
}

// Must build the same string as childOf does node by node, or value and the expand state would
// miss their groups. An empty path gives the empty key, which is the root's.
static QString pathKeyOf(const QVariantList &path)
{
    QString key;
    for (const QVariant &v : path)
        key += kSep + valueKey(v);
    return key;
}

// The entry of the single group wins, then the field's default, then expanded. The key starts with
// the field name, so a group's state does not pass to another field placed at the same level.
bool TPivotModel::expandedByState(TPivotArea axis, int field, const QString &pathKey) const
{
    const ExpandState &s = expandState(axis);
    const QString name = m_fields[field].fieldName.toLower();
    const auto it = s.groups.constFind(name + kSep + pathKey);
    if (it != s.groups.constEnd())
        return it.value();
    return s.fieldDefault.value(name, true);
}

// The path lists group values from the outermost level down, and its length picks the field: two
// values address a group of the second field. The root cannot be collapsed, so an empty path does
// nothing. The group need not exist in the current records.
void TPivotModel::setExpanded(TPivotArea axis, const QVariantList &path, bool expanded)
{
    const QList<int> fields = areaFields(axis);
    if (path.isEmpty() || path.size() > fields.size())
        return;
    const int field = fields[path.size() - 1];
    expandState(axis).groups.insert(m_fields[field].fieldName.toLower() + kSep + pathKeyOf(path), expanded);
    m_dirty = true;
}

// A path that is empty or deeper than the axis counts as expanded.
bool TPivotModel::isExpanded(TPivotArea axis, const QVariantList &path) const
{
    const QList<int> fields = areaFields(axis);
    if (path.isEmpty() || path.size() > fields.size())
        return true;
    return expandedByState(axis, fields[path.size() - 1], pathKeyOf(path));
}

QVariantList TPivotModel::nodePath(TPivotArea axis, int node) const
{
    // Node ids count only within the current trees, so a pending change is computed before the id
    // is looked up.
    compute();
    const Computed::Tree &t = axis == TPivotArea::Column ? m_computed->cols : m_computed->rows;
    QVariantList path;
    // Climbs to the root, which has id 0 and adds no value. Prepending turns the climb into
    // outermost-first order; the root or an unknown id gives an empty path.
    for (int n = node; n > 0 && n < int(t.nodes.size()); n = t.nodes[size_t(n)].parent)
        path.prepend(t.nodes[size_t(n)].value);
    return path;
}

// The grand total carries node 0, whose path is empty, so toggling it has no effect.
void TPivotModel::toggleNode(TPivotArea axis, int node)
{
    const QVariantList path = nodePath(axis, node);
    if (!path.isEmpty())
        setExpanded(axis, path, !isExpanded(axis, path));
}

// ---- results ----

QString TPivotModel::valueText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    // 15 digits hide binary rounding: 0.1 + 0.2 shows as 0.3 and not as 0.30000000000000004.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// dataIndex is the position among the shown data fields, not a model index. compute calls this
// while m_dirty may still be set, so it must read the field list directly and not go through table
// or value.
QString TPivotModel::formatValue(const QVariant &value, int dataIndex) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    QString fmt;
    const QList<int> data = areaFields(TPivotArea::Data);
    if (dataIndex >= 0 && dataIndex < data.size()) {
        const TPivotField &f = m_fields[data[dataIndex]];
        fmt = f.displayFormat;
        if (fmt.isEmpty() && f.summary == TPivotSummary::Count)
            fmt = QStringLiteral("#,##0");
    }
    if (fmt.isEmpty())
        return QString::number(value.toDouble(), 'g', 15);
    return TGridFormat::formatNumber(value.toDouble(), fmt);
}

namespace {

QVariant summaryOf(const Agg &a, TPivotSummary s)
{
    // Without a usable number the summary is Null, for Count too, so the cell stays blank instead
    // of showing 0. This also keeps Average from dividing by zero.
    if (a.count == 0)
        return QVariant();
    switch (s) {
    case TPivotSummary::Count:
        return double(a.count);
    case TPivotSummary::Average:
        return a.sum / a.count;
    case TPivotSummary::Sum:
        break;
    }
    return a.sum;
}

} // namespace

// An empty path stands for all records of its axis, so two empty paths give the grand total.
// Collapsed groups can be asked as well, since compute summarises all nodes regardless of what is
// open. Unknown groups, and pairs without records, give Null.
QVariant TPivotModel::value(const QVariantList &rowPath, const QVariantList &colPath, int dataIndex) const
{
    compute();
    const Computed &c = *m_computed;
    if (dataIndex < 0 || dataIndex >= c.data.size())
        return QVariant();
    const auto r = c.rows.byKey.constFind(pathKeyOf(rowPath));
    const auto k = c.cols.byKey.constFind(pathKeyOf(colPath));
    if (r == c.rows.byKey.constEnd() || k == c.cols.byKey.constEnd())
        return QVariant();
    const std::vector<Agg> *cell = c.cell(r.value(), k.value());
    return cell ? summaryOf((*cell)[size_t(dataIndex)], m_fields[c.data[dataIndex]].summary) : QVariant();
}

// The reference points into the computed result, which the next compute after a change replaces.
// Callers must not hold it across changes to the model.
const TPivotTable &TPivotModel::table() const
{
    compute();
    return m_computed->table;
}

namespace {

using C = TPivotModel::Computed;

// Finds or adds the child of `parent` holding `value`.
int childOf(C::Tree &t, int parent, const QVariant &value)
{
    const QString key = t.nodes[size_t(parent)].key + kSep + valueKey(value);
    const auto it = t.byKey.constFind(key);
    if (it != t.byKey.constEnd())
        return it.value();
    C::Node n;
    n.value = value;
    n.key = key;
    n.parent = parent;
    // The root has level -1, so its children get level 0, the index of the outermost field.
    n.level = t.nodes[size_t(parent)].level + 1;
    t.nodes.push_back(std::move(n));
    const int id = int(t.nodes.size()) - 1;
    // The parent is looked up again by index, because push_back may have moved the nodes.
    t.nodes[size_t(parent)].children.push_back(id);
    t.byKey.insert(key, id);
    return id;
}

} // namespace

// Works in four steps: build the trees and sum the records, sort the groups, turn each axis into
// items and headers, then fill the table. It is const and runs on demand, so setters only have to
// set m_dirty.
void TPivotModel::compute() const
{
    if (m_computed && !m_dirty)
        return;
    // Built aside and handed over at the end, so an exception on the way leaves the previous
    // result and m_dirty as they were.
    auto c = std::make_unique<Computed>();
    c->rows.fields = areaFields(TPivotArea::Row);
    c->cols.fields = areaFields(TPivotArea::Column);
    c->data = areaFields(TPivotArea::Data);
    for (C::Tree *t : {&c->rows, &c->cols}) {
        C::Node root;
        root.level = -1;
        t->nodes.push_back(root);
        // The root is seeded first so that it is node 0, which the loops and the grand totals rely
        // on.
        t->byKey.insert(QString(), 0);
    }

    // Source columns of the fields; a field the source lacks reads as Null.
    const TPivotSource &src = *m_source;
    auto columnsOf = [&](const QList<int> &fields) {
        std::vector<int> out;
        for (int f : fields)
            out.push_back(src.fieldIndex(m_fields[f].fieldName));
        return out;
    };
    const std::vector<int> rcols = columnsOf(c->rows.fields), ccols = columnsOf(c->cols.fields),
                           dcols = columnsOf(c->data);
    const size_t k = dcols.size();
    // A column of -1 and a record shorter than the field list both read as Null.
    auto at = [](const QVariantList &row, int col) { return col >= 0 && col < row.size() ? row[col] : QVariant(); };

    // The path of the current record on each axis: the root, then one node per level, hence one
    // more than there are fields.
    std::vector<int> rnodes(rcols.size() + 1), cnodes(ccols.size() + 1);
    std::vector<double> vals(k);
    std::vector<bool> has(k);
    for (const QVariantList &row : src.rows) {
        rnodes[0] = 0;
        for (size_t i = 0; i < rcols.size(); ++i)
            rnodes[i + 1] = childOf(c->rows, rnodes[i], at(row, rcols[i]));
        cnodes[0] = 0;
        for (size_t i = 0; i < ccols.size(); ++i)
            cnodes[i + 1] = childOf(c->cols, cnodes[i], at(row, ccols[i]));
        for (size_t d = 0; d < k; ++d) {
            const QVariant v = at(row, dcols[d]);
            bool ok = false;
            // Null and text that is no number leave ok false, so they add neither to the sum nor
            // to the count. Text such as "12" converts and is counted.
            vals[d] = v.isNull() ? 0 : v.toDouble(&ok);
            has[d] = ok;
        }
        // A record is added to all pairs of its row and column ancestors: two row fields and one
        // column field make 3 * 2 = 6 cells. Totals therefore need no later adding up, and an
        // average total is that of the records, not of the group averages.
        for (int rn : rnodes)
            for (int cn : cnodes) {
                std::vector<Agg> &cell = c->aggs[(quint64(quint32(rn)) << 32) | quint32(cn)];
                // The map creates a missing entry as an empty vector, which gets its Aggs here
                // before they are indexed.
                if (cell.empty())
                    cell.resize(k);
                for (size_t d = 0; d < k; ++d)
                    if (has[d]) {
                        cell[d].sum += vals[d];
                        ++cell[d].count;
                    }
            }
    }

    // Groups in the order of their field.
    for (C::Tree *t : {&c->rows, &c->cols})
        for (C::Node &n : t->nodes) {
            if (n.children.empty())
                continue;
            // The children of a node are values of the next field, so the root, at level -1, sorts
            // by field 0. Leaves are skipped above, as they have no next field.
            const bool desc = m_fields[t->fields[n.level + 1]].sortOrder == Qt::DescendingOrder;
            // Only the child ids are reordered. The nodes stay in place, so the keys of aggs
            // remain right.
            std::stable_sort(n.children.begin(), n.children.end(), [t, desc](int a, int b) {
                const int cmp = compareValues(t->nodes[size_t(a)].value, t->nodes[size_t(b)].value);
                return desc ? cmp > 0 : cmp < 0;
            });
        }

    // The items of an axis in order, with the headers that label them.
    auto layout = [this](TPivotArea axis, const C::Tree &t, bool showTotals, bool showGrand,
                         TPivotTotalsLocation loc, std::vector<C::Item> &items, std::vector<C::Header> &headers) {
        const int levels = int(t.fields.size());
        const bool near = loc == TPivotTotalsLocation::Near;
        // A subtotal takes one item, and its header reaches from the group's depth to the
        // innermost level.
        auto addTotal = [&](int node, int depth) {
            headers.push_back({depth, int(items.size()), 1, node, C::ItemKind::Total, levels - depth, false, false});
            items.push_back({node, C::ItemKind::Total});
        };
        // Walks the groups depth first in sorted order. With A open over x and y, B open over z,
        // totals at the far end and none for single values, the items are x, y, total of A, z,
        // then the grand total. The header of A covers items 0 to 1 and its total is item 2.
        std::function<void(int, int)> walk = [&](int node, int depth) {
            for (int ch : t.nodes[size_t(node)].children) {
                const C::Node &n = t.nodes[size_t(ch)];
                const bool hasKids = !n.children.empty() && depth + 1 < levels;
                const bool open = hasKids && expandedByState(axis, t.fields[depth], n.key);
                if (open) {
                    // A group with one child would only repeat that child in its total, so it gets
                    // one just when showTotalsForSingleValues asks for it.
                    const bool tot = showTotals && (n.children.size() > 1 || showTotalsForSingleValues);
                    if (tot && near)
                        addTotal(ch, depth);
                    // Taken after a near total was added, so the group's header spans its children
                    // but not the total.
                    const int first = int(items.size());
                    walk(ch, depth + 1);
                    // The count is known only after the children are walked, so an outer header
                    // follows its inner ones in the list. Placing goes by level and first, so that
                    // order does not matter.
                    headers.push_back({depth, first, int(items.size()) - first, ch, C::ItemKind::Value, 1, true, true});
                    if (tot && !near)
                        addTotal(ch, depth);
                } else {
                    // A collapsed or innermost group is a single item, and its header fills the
                    // levels below: at depth 1 of 3 levels it spans 2.
                    headers.push_back({depth, int(items.size()), 1, ch, C::ItemKind::Value, levels - depth, hasKids, false});
                    items.push_back({ch, C::ItemKind::Value});
                }
            }
        };
        auto addGrand = [&] {
            headers.push_back({0, int(items.size()), 1, 0, C::ItemKind::Grand, std::max(levels, 1), false, false});
            items.push_back({0, C::ItemKind::Grand});
        };
        // An axis without fields still needs one line to carry the data, so the grand item is
        // added even when grand totals are switched off.
        if (levels == 0) {
            addGrand();
            return;
        }
        if (showGrand && near)
            addGrand();
        walk(0, 0);
        if (showGrand && !near)
            addGrand();
    };

    std::vector<C::Item> ritems, citems;
    std::vector<C::Header> rheads, cheads;
    layout(TPivotArea::Row, c->rows, showRowTotals, showRowGrandTotals, rowTotalsLocation, ritems, rheads);
    layout(TPivotArea::Column, c->cols, showColumnTotals, showColumnGrandTotals, columnTotalsLocation, citems, cheads);

    // ---- the table ----
    TPivotTable &tb = c->table;
    const int n = int(c->rows.fields.size()), m = int(c->cols.fields.size());
    // At least one column per item, so a pivot without data fields still shows its headers over
    // blank cells.
    const int kk = std::max<int>(int(k), 1);
    const int colLevels = std::max(m, 1);
    // A single data field gets no caption row of its own.
    const bool dataCaptions = k > 1;
    tb.headerCols = std::max(n, 1);
    tb.headerRows = colLevels + (dataCaptions ? 1 : 0);
    tb.rows = tb.headerRows + int(ritems.size());
    tb.cols = tb.headerCols + int(citems.size()) * kk;
    // With 2 row fields, 1 column field, 2 data fields, 5 row items and 4 column items there are 2
    // header rows and 2 header columns, so 7 rows by 2 + 4 * 2 = 10 columns.
    tb.cells.assign(size_t(tb.rows) * size_t(tb.cols), TPivotCell());

    // Puts a cell at its top left corner and marks the rest of its span covered, which is how
    // readers such as PivotWorkbook know to skip those positions. Spans are cut at the table's
    // edge, so the marking cannot run outside the cells.
    auto place = [&tb](int r, int col, TPivotCell cell) {
        cell.rowSpan = std::max(1, std::min(cell.rowSpan, tb.rows - r));
        cell.colSpan = std::max(1, std::min(cell.colSpan, tb.cols - col));
        for (int i = r; i < r + cell.rowSpan; ++i)
            for (int j = col; j < col + cell.colSpan; ++j)
                if (i != r || j != col)
                    tb.at(i, j).covered = true;
        tb.at(r, col) = std::move(cell);
    };

    // Corner: an empty block above the row field captions.
    if (tb.headerRows > 1) {
        TPivotCell corner;
        corner.kind = TPivotCell::Kind::Corner;
        corner.rowSpan = tb.headerRows - 1;
        corner.colSpan = tb.headerCols;
        place(0, 0, corner);
    }
    for (int i = 0; i < tb.headerCols; ++i) {
        TPivotCell cap;
        // Without row fields the one header column has no caption and stays part of the corner.
        cap.kind = i < n ? TPivotCell::Kind::FieldCaption : TPivotCell::Kind::Corner;
        if (i < n) {
            cap.field = c->rows.fields[i];
            cap.text = m_fields[cap.field].shownCaption();
        }
        place(tb.headerRows - 1, i, cap);
    }

    auto headerText = [this](const C::Tree &t, const C::Header &h, const QString &grandText) {
        switch (h.kind) {
        case C::ItemKind::Grand:
            return grandText;
        case C::ItemKind::Total:
            // totalFormat needs a place marker such as %1 for the group's text to appear in it.
            return totalFormat.arg(valueText(t.nodes[size_t(h.node)].value));
        case C::ItemKind::Value:
            break;
        }
        return valueText(t.nodes[size_t(h.node)].value);
    };
    auto headerCell = [&](const C::Tree &t, const C::Header &h, TPivotCell::Kind kind, const QString &grandText) {
        TPivotCell cell;
        cell.kind = kind;
        cell.text = headerText(t, h, grandText);
        cell.total = h.kind != C::ItemKind::Value;
        cell.grandTotal = h.kind == C::ItemKind::Grand;
        cell.node = h.node;
        cell.expandable = h.expandable;
        cell.expanded = h.expanded;
        // Grand totals belong to no field. For the others the level is also the index into the
        // axis's fields.
        cell.field = h.kind == C::ItemKind::Grand || t.fields.isEmpty() ? -1 : t.fields[h.level];
        return cell;
    };
    for (const C::Header &h : cheads) {
        TPivotCell cell = headerCell(c->cols, h, TPivotCell::Kind::ColumnHeader, columnGrandTotalText);
        cell.rowSpan = h.kind == C::ItemKind::Grand ? colLevels : h.levelSpan;
        // Items become columns by the number of data fields: with 2 of them and 2 header columns,
        // a header with first 1 and count 3 starts at column 4 and spans 6.
        cell.colSpan = h.count * kk;
        place(h.level, tb.headerCols + h.first * kk, cell);
    }
    // Repeats the data captions under each column item in the last header row, totals included, so
    // a column can be told by its caption alone.
    if (dataCaptions)
        for (int i = 0; i < int(citems.size()); ++i)
            for (int d = 0; d < kk; ++d) {
                TPivotCell cap;
                cap.kind = TPivotCell::Kind::FieldCaption;
                cap.field = c->data[d];
                cap.text = m_fields[cap.field].shownCaption();
                cap.total = citems[size_t(i)].kind != C::ItemKind::Value;
                cap.grandTotal = citems[size_t(i)].kind == C::ItemKind::Grand;
                place(tb.headerRows - 1, tb.headerCols + i * kk + d, cap);
            }
    // The same headers turned round: level picks the column, and first and count the rows.
    for (const C::Header &h : rheads) {
        TPivotCell cell = headerCell(c->rows, h, TPivotCell::Kind::RowHeader, rowGrandTotalText);
        cell.rowSpan = h.count;
        cell.colSpan = h.kind == C::ItemKind::Grand ? tb.headerCols : h.levelSpan;
        place(tb.headerRows + h.first, h.level, cell);
    }
    for (int i = 0; i < int(ritems.size()); ++i)
        for (int j = 0; j < int(citems.size()); ++j) {
            const C::Item &ri = ritems[size_t(i)], &ci = citems[size_t(j)];
            const std::vector<Agg> *agg = c->cell(ri.node, ci.node);
            for (int d = 0; d < kk; ++d) {
                TPivotCell &cell = tb.at(tb.headerRows + i, tb.headerCols + j * kk + d);
                cell.kind = TPivotCell::Kind::Data;
                // A cell counts as a total when either its row or its column is one. Grand items
                // are not of kind Value, so grand total cells have both flags set.
                cell.total = ri.kind != C::ItemKind::Value || ci.kind != C::ItemKind::Value;
                cell.grandTotal = ri.kind == C::ItemKind::Grand || ci.kind == C::ItemKind::Grand;
                // Without data fields the one column per item keeps its kind and total flags but
                // gets no field, value or text.
                if (d < int(k)) {
                    cell.field = c->data[d];
                    // A pair without records leaves the value Null, which formatValue turns into
                    // empty text.
                    if (agg)
                        cell.value = summaryOf((*agg)[size_t(d)], m_fields[cell.field].summary);
                    cell.text = formatValue(cell.value, d);
                }
            }
        }

    m_computed = std::move(c);
    m_dirty = false;
}

// ---- layout ----

void TPivotModel::storeLayout(QSettings &settings, const QString &storage) const
{
    settings.beginGroup(storage);
    // Hidden fields are stored too, so their area and width are there when they are shown again.
    for (const TPivotField &f : m_fields) {
        settings.beginGroup(f.fieldName);
        settings.setValue(QStringLiteral("Area"), QString::fromLatin1(areaName(f.area)));
        settings.setValue(QStringLiteral("AreaIndex"), f.areaIndex);
        settings.setValue(QStringLiteral("Visible"), f.visible);
        settings.setValue(QStringLiteral("Width"), f.width);
        settings.setValue(QStringLiteral("SortOrder"),
                          f.sortOrder == Qt::DescendingOrder ? QStringLiteral("Desc") : QStringLiteral("Asc"));
        settings.endGroup();
    }
    settings.endGroup();
}

void TPivotModel::restoreLayout(QSettings &settings, const QString &storage)
{
    settings.beginGroup(storage);
    const QStringList stored = settings.childGroups();
    bool any = false;
    for (TPivotField &f : m_fields) {
        QString name;
        // The stored spelling is kept in name, because beginGroup below must use the group's name
        // as it was written.
        for (const QString &g : stored)
            if (g.compare(f.fieldName, Qt::CaseInsensitive) == 0)
                name = g;
        // A field without stored settings keeps what it has, so fields added to a program later do
        // not upset an older layout.
        if (name.isEmpty())
            continue;
        settings.beginGroup(name);
        TPivotArea area;
        // Position and visibility belong to an area, so they are taken over only when the stored
        // area is known and allowed for the field. Width and sort order below are read in either
        // case.
        if (areaFromName(settings.value(QStringLiteral("Area")).toString(), &area) && f.allows(area)) {
            f.area = area;
            bool ok = false;
            const int idx = settings.value(QStringLiteral("AreaIndex")).toInt(&ok);
            if (ok)
                f.areaIndex = idx;
            if (settings.contains(QStringLiteral("Visible")))
                f.visible = settings.value(QStringLiteral("Visible")).toBool();
        }
        // A missing or unreadable width reads as 0 and leaves the current one.
        const int w = settings.value(QStringLiteral("Width")).toInt();
        if (w > 0)
            f.width = w;
        const QString so = settings.value(QStringLiteral("SortOrder")).toString();
        if (so == u"Desc")
            f.sortOrder = Qt::DescendingOrder;
        else if (so == u"Asc")
            f.sortOrder = Qt::AscendingOrder;
        settings.endGroup();
        any = true;
    }
    settings.endGroup();
    if (any) {
        // Renumbered only after all fields are read, as stored and kept indexes may clash or leave
        // gaps. Doing it within the loop would sort restored fields against ones not yet restored.
        for (TPivotArea a : {TPivotArea::Row, TPivotArea::Column, TPivotArea::Data, TPivotArea::Filter})
            renumber(a);
        m_dirty = true;
    }
}
