#pragma once
// The row model behind TGridView: rows as compact value lists, and the shown order
// (filter, sort, group rows) kept as index vectors so that 100,000 rows stay smooth.

#include "core/grid/Grid.h"

#include <QAbstractTableModel>
#include <QHash>
#include <cstdint>

// QVariant::isNull looks the type up on every call, too slow for a footer over 100,000
// rows; the flag it starts from is enough here (Null values from the driver carry it).
inline bool gridIsNull(const QVariant &v)
{
    return v.data_ptr().is_null;
}

class TGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TGridModel(QObject *parent = nullptr);

    // QAbstractTableModel: one model row per shown entry (group rows included).
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Columns
    QList<TGridColumn> columns;
    void resetColumns(const QList<TGridColumn> &cols);
    int addColumn(const TGridColumn &col);
    int columnIndex(const QString &field) const;
    void columnsChanged(); // captions, formats, footers changed

    // Data
    void clearRows();
    void setRows(std::vector<TGridRow> rows);

    // The footer's sums, counts and averages gathered row by row in memory order. A load
    // feeds it while each row is still in the cache and hands it to setRows, which keeps
    // it when every row is shown; otherwise the footer walks the rows again.
    class TSummaryPass
    {
    public:
        explicit TSummaryPass(const QList<TGridColumn> &columns);
        void add(const TGridRow &row);
        // The same for a record of the model, its cells read through value().
        void add(const TGridModel &model, int record);
        QList<QVariant> result(int columnCount) const;

    private:
        struct Acc {
            int col;
            TGridSummary kind;
            double sum = 0;
            int valued = 0;
        };
        std::vector<Acc> m_acc;
        int m_count = 0;
    };
    void setRows(std::vector<TGridRow> rows, const TSummaryPass &summary);
    // Rows with the records the summaries leave out (one flag per row) and the styles of
    // whole records, set at once: a report's rows with its subtotal rows marked.
    void setRows(std::vector<TGridRow> rows, std::vector<uint8_t> summarySkip, QHash<int, QString> rowStyles);
    // Rows read from a source (TGridView::setSource).
    void setSource(std::shared_ptr<const TGridSource> source, std::vector<int> columns, std::vector<uint8_t> summarySkip,
                   QHash<int, QString> rowStyles);
    int appendRow(const TGridRow &row);
    int recordTotal() const { return m_source ? m_sourceRows : int(m_rows.size()); }
    QVariant value(int record, int col) const
    {
        if (m_source)
            return col < int(m_sourceColumn.size()) && m_sourceColumn[size_t(col)] >= 0 ? m_source->cell(record, m_sourceColumn[size_t(col)])
                                                                                      : QVariant();
        const TGridRow &r = m_rows[size_t(record)];
        return col < r.size() ? r.at(col) : QVariant();
    }
    const TGridRow &row(int record) const
    {
        ownRows();
        return m_rows[size_t(record)];
    }
    void setValue(int record, int col, const QVariant &v);
    // One value into a column of many records, with a single repaint.
    void setValues(const std::vector<int> &records, int col, const QVariant &v);
    void setSummarySkip(int record, bool skip);
    bool summarySkip(int record) const { return m_skip[size_t(record)] != 0; }
    void setRowStyle(int record, const QString &style);
    void setCellStyle(int record, int col, const QString &style, const QColor &selectedBack);
    // The background a styled cell keeps while selected (invalid: the view's highlight).
    static constexpr int SelectedBackRole = Qt::UserRole + 41;
    // Converts a value to a column's type (loading, editing).
    static QVariant toColumnType(const QVariant &v, const QString &valueType);

    // Shown order
    int shownCount() const { return int(m_positions.size()); }
    int recordAt(int position) const { return m_positions[size_t(position)]; }
    int positionOf(int record) const { return m_posOf[size_t(record)]; }
    int viewRowOf(int record) const { return m_viewRowOf[size_t(record)]; }
    // Record of a model row; -1 for a group row.
    int recordOfViewRow(int viewRow) const
    {
        const int e = m_view[size_t(viewRow)];
        return e >= 0 ? e : -1;
    }
    bool isGroupRow(int viewRow) const { return m_view[size_t(viewRow)] < 0; }
    int groupLevel(int viewRow) const;

    QList<QPair<int, Qt::SortOrder>> sortKeys;
    QList<int> groupCols;
    QString filterText;
    std::function<bool(int record)> filterPredicate;
    // The column that shows a group row's caption (the first one the user sees).
    int labelColumn = 0;
    // The row indicator: the view row that shows the focus mark, when the grid shows one.
    bool rowIndicator = false;
    int indicatorRow = -1;
    void setIndicatorRow(int viewRow);

    // Re-applies filter, sort and grouping; resets the model.
    void rebuild();

    // Footer: summaries over shown, not skipped records (cached until data changes).
    QVariant footerValue(int col) const;
    QString footerText(int col) const;
    static QString summaryFormat(const TGridColumn &c);

signals:
    void edited(int record, int col, const QVariant &value);
    void summariesChanged();

private:
    struct GroupRow {
        int level;
        int col;
        QVariant value;
        int count = 0;
        QHash<int, double> sums;
    };
    bool passesFilter(int record) const;
    void invalidateSummaries();
    double numeric(int record, int col) const;
    static double numericOf(const QVariant &v);

    // The rows as value lists, or (m_source set) read from the source through m_sourceColumn.
    mutable std::vector<TGridRow> m_rows;
    mutable std::shared_ptr<const TGridSource> m_source;
    mutable std::vector<int> m_sourceColumn;
    int m_sourceRows = 0;
    // An edit needs rows of the grid's own: the source's rows copied into value lists.
    void ownRows() const;
    std::vector<uint8_t> m_skip;
    QHash<int, QString> m_rowStyle;
    struct TCellStyleEntry {
        QString style;
        QColor selectedBack;
    };
    QHash<qint64, TCellStyleEntry> m_cellStyle; // key: record << 16 | column
    const TCellStyleEntry *cellStyle(int record, int col) const;
    // m_view: per model row a record (>= 0) or ~groupIndex (< 0)
    std::vector<int> m_view;
    std::vector<int> m_positions;
    std::vector<int> m_posOf;
    std::vector<int> m_viewRowOf;
    std::vector<GroupRow> m_groups;
    mutable bool m_summaryValid = false;
    mutable QList<QVariant> m_summary;
};
