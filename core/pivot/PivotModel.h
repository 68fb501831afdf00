#pragma once
// The pivot of a result set, computed without any window: row, column and data fields,
// group trees of the row and column values, sums (count, average) per cell with group
// totals and grand totals, and the expand state of the groups. TPivotView shows it; the
// Excel export writes the same table.
//
// A group of the row (or column) fields is one distinct value of a field under one
// distinct path of the fields before it. Values group as they are (two advertisers of
// different codes but the same name form one group when the name is the row field).

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QSettings;
class QSqlQuery;

enum class TPivotArea { Row, Column, Data, Filter };
enum class TPivotSummary { Sum, Count, Average };
enum class TPivotTotalsLocation { Far, Near }; // totals after / before the groups they total

struct TPivotField {
    QString fieldName;                 // source field; also the field's name in layout files
    QString caption;                   // empty: the field name
    TPivotArea area = TPivotArea::Filter;
    int areaIndex = 0;                 // order inside the area
    bool visible = true;               // false: not in any area (the field list holds it)
    QList<TPivotArea> allowedAreas;    // empty: all areas
    bool allowMove = true;             // false: the user cannot move, hide or sort it
    bool allowSize = true;             // false: the user cannot change its width
    TPivotSummary summary = TPivotSummary::Sum;
    QString displayFormat;             // "#,##0", ",###" ... for data cells; empty: value as text
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    Qt::Alignment alignment = {};      // empty: data right, headers left
    int width = 100;                   // pixels
    QString totalsStyle;               // TfrmRs cell style of this field's total cells, empty: default

    QString shownCaption() const { return caption.isEmpty() ? fieldName : caption; }
    bool allows(TPivotArea a) const { return allowedAreas.isEmpty() || allowedAreas.contains(a); }

    static TPivotField row(const QString &field, int index, const QString &caption = {});
    static TPivotField column(const QString &field, int index, const QString &caption = {});
    static TPivotField data(const QString &field, int index, const QString &caption = {},
                            const QString &format = QStringLiteral("#,##0"),
                            TPivotSummary summary = TPivotSummary::Sum);
};

// The rows a pivot is computed over: a copy of a query result or rows built by code.
struct TPivotSource {
    QStringList fields;
    std::vector<QVariantList> rows;

    int fieldIndex(const QString &field) const; // case-insensitive; -1 when absent
    // Every row of an executed query from its first.
    static TPivotSource fromQuery(QSqlQuery &query);
};

// One cell of the pivot as a table: headers, totals and data cells, with spans.
struct TPivotCell {
    enum class Kind { Empty, Corner, FieldCaption, ColumnHeader, RowHeader, Data };
    Kind kind = Kind::Empty;
    QString text;          // as shown
    QVariant value;        // data cells: the number (Null when no record falls in the cell)
    int rowSpan = 1, colSpan = 1;
    bool covered = false;  // inside another cell's span
    bool total = false;    // a group total or grand total (header or data)
    bool grandTotal = false;
    // Headers of groups that have subgroups: the group and whether it is open.
    int node = -1;
    bool expandable = false;
    bool expanded = false;
    int field = -1;        // index into the model's fields (headers: the grouping field; data: the data field)
};

// The laid-out pivot: header rows first, row-header columns first.
struct TPivotTable {
    int headerRows = 0;
    int headerCols = 0;
    int rows = 0, cols = 0;
    std::vector<TPivotCell> cells; // rows x cols

    const TPivotCell &at(int r, int c) const { return cells[size_t(r) * size_t(cols) + size_t(c)]; }
    TPivotCell &at(int r, int c) { return cells[size_t(r) * size_t(cols) + size_t(c)]; }
    // The data cell at this row and column of the table body (0-based inside the body).
    const TPivotCell &body(int r, int c) const { return at(headerRows + r, headerCols + c); }
    int bodyRows() const { return rows - headerRows; }
    int bodyCols() const { return cols - headerCols; }
};

class TPivotModel
{
public:
    TPivotModel();
    ~TPivotModel();
    TPivotModel(const TPivotModel &other);
    TPivotModel &operator=(const TPivotModel &other);

    // ---- fields (designed state) ----
    void setFields(const QList<TPivotField> &fields);
    int addField(const TPivotField &field);
    int fieldCount() const { return int(m_fields.size()); }
    const TPivotField &field(int i) const { return m_fields[i]; }
    int fieldIndex(const QString &fieldName) const; // case-insensitive; -1 when unknown
    // Fields of an area in their order (visible ones only).
    QList<int> areaFields(TPivotArea area) const;
    // Puts a field into an area at a place (-1: at the end); false when the area is not
    // allowed for it. The other fields of both areas close up.
    bool moveField(int field, TPivotArea area, int index = -1);
    void setFieldVisible(int field, bool visible);
    void setSortOrder(int field, Qt::SortOrder order);
    void setFieldWidth(int field, int width);
    // Change a field in place (caption, format, allowed areas ...).
    TPivotField &fieldRef(int i)
    {
        m_dirty = true;
        return m_fields[i];
    }

    // ---- options ----
    QString rowGrandTotalText = QStringLiteral("총합계");    // caption of the grand total row
    QString columnGrandTotalText = QStringLiteral("총합계"); // caption of the grand total column
    QString totalFormat = QStringLiteral("%1 합계");         // caption of a group total; %1 the value
    bool showRowGrandTotals = true;
    bool showColumnGrandTotals = true;
    bool showRowTotals = true;
    bool showColumnTotals = true;
    bool showTotalsForSingleValues = false; // totals also for groups with one subgroup
    TPivotTotalsLocation rowTotalsLocation = TPivotTotalsLocation::Far;
    TPivotTotalsLocation columnTotalsLocation = TPivotTotalsLocation::Far;
    void optionsChanged() { m_dirty = true; }

    // ---- data ----
    void setSource(TPivotSource source);
    void setSource(QSqlQuery &query);
    void clear();
    const TPivotSource &source() const { return *m_source; }

    // ---- expand and collapse (groups of row/column fields that have subgroups) ----
    void expandAll();
    void collapseAll();
    void expandAllField(int field, bool expanded); // every group of that field
    // A group by its path of values from the outermost field (path.size() = its level + 1).
    void setExpanded(TPivotArea axis, const QVariantList &path, bool expanded);
    bool isExpanded(TPivotArea axis, const QVariantList &path) const;
    // A group by its node in the laid-out table (TPivotCell::node of a header cell).
    void toggleNode(TPivotArea axis, int node);
    QVariantList nodePath(TPivotArea axis, int node) const;

    // ---- results ----
    // The summary of a data field over the records of a row group and a column group
    // (empty paths: all records). Null when no record with a value falls there.
    QVariant value(const QVariantList &rowPath, const QVariantList &colPath, int dataIndex = 0) const;
    QVariant grandTotal(int dataIndex = 0) const { return value({}, {}, dataIndex); }
    // The whole pivot laid out as a table, as the view shows it.
    const TPivotTable &table() const;
    // Text of a data value in the format of its data field.
    QString formatValue(const QVariant &value, int dataIndex) const;
    // Text of a group value.
    static QString valueText(const QVariant &value);

    // ---- layout (areas, order, visibility, sorting, widths; not the expand state) ----
    void storeLayout(QSettings &settings, const QString &storage) const;
    // Unknown fields are ignored, fields missing there keep their designed state, and a
    // stored area the field does not allow is ignored.
    void restoreLayout(QSettings &settings, const QString &storage);

    struct Computed;

private:
    // Expand state per axis: the default per field and the groups that differ from it.
    struct ExpandState {
        QHash<QString, bool> fieldDefault; // by field name (lower case); absent: expanded
        QHash<QString, bool> groups;       // by field name (lower case) + '\x1f' + path key
    };
    void compute() const;
    void renumber(TPivotArea area);
    ExpandState &expandState(TPivotArea axis) { return axis == TPivotArea::Column ? m_colExpand : m_rowExpand; }
    const ExpandState &expandState(TPivotArea axis) const
    {
        return axis == TPivotArea::Column ? m_colExpand : m_rowExpand;
    }
    bool expandedByState(TPivotArea axis, int field, const QString &pathKey) const;

    QList<TPivotField> m_fields;
    std::shared_ptr<const TPivotSource> m_source; // shared by copies (the export's)
    ExpandState m_rowExpand, m_colExpand;
    mutable std::unique_ptr<Computed> m_computed;
    mutable bool m_dirty = true;
};
