#pragma once
// The grid every screen shows its lists in: a table view over a compact row model with
// column descriptors, footer summaries, the tick column "S", sorting, filtering, group
// rows and the focused-row colour. The Excel export and the printout read a grid only
// through the "what is shown" part of TGridView below.
//
// Rows are addressed two ways:
//  - record: the index of a data row as it was loaded (stable while sorting/filtering);
//  - position: the place of a record among the records the view shows now, in view order
//    (after filter and sort; group rows are not records and have no position).

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
class QSqlQuery;
class QSqlRecord;
class QTableView;
class QModelIndex;
class TGridModel;
class TGridFooter;

// One data row: one value per column, in column order (shorter rows read as Null).
using TGridRow = QList<QVariant>;

// Rows that another holder keeps in its own compact cells (a report's table): the grid reads
// a cell when it shows, sorts or sums it, instead of holding a value list per row of its own.
// The rows do not change while a grid shows them; an edit of the grid copies them first.
class TGridSource
{
public:
    virtual ~TGridSource() = default;
    virtual int rowCount() const = 0;
    // The value of the source's own column on a row.
    virtual QVariant cell(int row, int column) const = 0;
};

enum class TGridSummary { None, Sum, Count, Average };

struct TGridColumn {
    QString field;                  // data field name; also the column's name in layout files
    QString caption;                // header text
    QString valueType = QStringLiteral("String"); // "String", "Float", "Boolean"; anything else is "other"
    QString displayFormat;          // "#,##0", "###,###;", "#,##0.00" ... empty = value as text
    int width = 80;                 // pixels
    bool visible = true;
    bool readOnly = true;           // false: the user may edit the cell (Boolean: click ticks)
    Qt::Alignment alignment = {};   // empty: Float right, Boolean centre, others left
    TGridSummary footer = TGridSummary::None;
    QString footerFormat;           // empty: displayFormat, or "#,##0" for counts
    // Header-click direction of a tick column: not 0 ticks every row, 0 unticks; each
    // click flips it.
    int tag = 1;
    // Set on the hidden columns that loadQuery adds for query fields no column names;
    // they are not part of the designed layout and are never stored in layout files.
    bool fromQuery = false;
    // Equal adjacent cells of this column (same shown text, consecutive in view order, no
    // group row between) show as one cell spanning their rows.
    bool merge = false;
    // Shown as the header's tool tip: what the column's figure means when its caption is short.
    QString hint;

    static TGridColumn text(const QString &field, const QString &caption, int width = 80);
    static TGridColumn number(const QString &field, const QString &caption,
                              const QString &format = QStringLiteral("#,##0"), int width = 90);
    // The tick column "S": Boolean, editable, footer counts ticked rows.
    static TGridColumn tick(const QString &field = QStringLiteral("S"), int width = 24);
    // A key or code the rows carry without showing it (its caption is the field).
    static TGridColumn hidden(const QString &field, int width = 40);
    // The bytes of a picture drawn as a thumbnail in the column's width; the rows grow to
    // fit it (core/grid/GridPicture.h).
    static TGridColumn picture(const QString &field, const QString &caption, int width = 64);
};

// Display formats of the system: up to three ';'-separated sections (positive; negative;
// zero). '#' and '0' digit places, ',' thousands, '.' decimals; other characters literal.
// An empty section shows nothing ("###,###;" shows negatives blank; "#,##0;;" shows zero
// blank). A missing negative section uses the positive one with a leading '-'; a missing
// zero section uses the positive one.
namespace TGridFormat {
QString formatNumber(double value, const QString &format);
// Text shown for a value of a column: Null -> "", Boolean -> "" (the cell shows a box),
// Float with a format -> formatNumber, others -> the value as text.
QString displayText(const QVariant &value, const TGridColumn &column);
bool isNumericType(const QString &valueType); // "Float" and integer/currency types
// What a cell lays out of a text: a long one (a memo, a blob read into a console's result) is
// cut after kShownChars characters or kShownLines lines and ends with a mark, so that no
// cell's layout, nor a column sized to its contents, measures a text of any length.
inline constexpr int kShownChars = 1000;
inline constexpr int kShownLines = 20;
QString shownText(const QString &text);
} // namespace TGridFormat

// A search's own check refusing what its boxes hold (a date that is no date, month "13"),
// thrown inside TGridView::search's read: the grids empty as for a failed read, then the
// refusal is shown as the screen's notice, so nothing of the search before stays shown,
// tickable or exported. alert: the notice with the title "안내메시지" (TfrmRs::DevMsg), else a
// plain message (TfrmRs::Info); focus, when given, takes the focus afterwards; warning: the
// message with the warning sign (TfrmRs::Warning), for the screens whose checks warn.
struct TSearchRefusal {
    QString message;
    bool alert = false;
    QWidget *focus = nullptr;
    bool warning = false;
};

class TGridView : public QWidget
{
    Q_OBJECT
public:
    explicit TGridView(QWidget *parent = nullptr);
    ~TGridView() override;

    // ---- columns (designed state) ----
    void setColumns(const QList<TGridColumn> &columns);
    int addColumn(const TGridColumn &column);
    int columnCount() const;
    const TGridColumn &column(int col) const;
    TGridColumn &columnRef(int col);      // change, then call columnsChanged()
    void columnsChanged();
    int columnIndex(const QString &field) const; // case-insensitive; -1 when unknown
    void setColumnVisible(int col, bool visible);
    void setColumnWidth(int col, int width);
    // Columns in view order (the user may move them), visible ones only.
    QList<int> visibleColumns() const;
    // All columns in view order, hidden ones included.
    QList<int> columnOrder() const;
    void setColumnOrder(const QList<int> &order);

    // ---- data ----
    void clear();                             // rows only; columns stay
    // A search into grids: each is emptied before the read begins, so a refused or failed
    // search leaves no rows and no footer of the one before; read() then fills them. A read
    // that fails (an engine error met in a row, a dropped connection) shows "처리실패." with
    // the engine's or the connection's text and leaves every grid empty, whatever read() had
    // filled before it failed. True when read() ended well.
    // A TSearchRefusal thrown by read empties them the same way and shows the refusal.
    static bool search(const QList<TGridView *> &views, const std::function<void()> &read);
    // A search refused before its read (the screen's check of its boxes): the grids empty,
    // then the refusal is shown. Always false, the answer of a search that read nothing.
    static bool refuse(const QList<TGridView *> &views, const TSearchRefusal &refusal);
    // The footer sums of the loaded rows, added exactly in cents: TMoneyRangeError when an
    // amount or a sum is beyond what the arithmetic holds. Inside search's read that is a
    // failed search ("처리실패." and no rows), never a footer wrong in its last digits.
    void requireExactSums() const;
    // Loads every row of an executed query. Columns take the query field of the same name
    // (case-insensitive) converted to their value type; columns without a field (the tick
    // column) start Null/false. Query fields no column names are kept as hidden columns,
    // so a screen can read them from the focused row. With no columns designed, one
    // column per field is created.
    void loadQuery(QSqlQuery &query);
    // The same for rows read before (a look-up's names held in memory): fields describes
    // the query's fields, records holds one value per field, pick the records to show.
    void loadRecords(const QSqlRecord &fields, const std::vector<QList<QVariant>> &records,
                     const std::vector<int> &pick);
    void setRows(std::vector<TGridRow> rows);
    // Rows with the records the footer leaves out (one flag per row) and the styles of
    // whole records (record -> style name), set at once.
    void setRows(std::vector<TGridRow> rows, std::vector<uint8_t> summarySkip, QHash<int, QString> rowStyles);
    // Rows read from a source: grid column c shows the source's column columns[c] (-1 or
    // beyond: Null); the footer's skipped records and the row styles as with setRows.
    void setSource(std::shared_ptr<const TGridSource> source, std::vector<int> columns, std::vector<uint8_t> summarySkip,
                   QHash<int, QString> rowStyles);
    int appendRow(const TGridRow &row);
    int rowCount() const;                     // all records, filtered or not
    QVariant value(int record, int col) const;
    QVariant value(int record, const QString &field) const;
    void setValue(int record, int col, const QVariant &value);
    void setValue(int record, const QString &field, const QVariant &value);

    // Rows the footer and group summaries leave out (subtotal and total rows).
    void setSummarySkip(int record, bool skip);
    bool summarySkip(int record) const;
    // Cell style of a whole record (TfrmRs::style name, e.g. "sumColor1"); empty = none.
    void setRowStyle(int record, const QString &styleName);
    // Cell style of one cell, over the row style; selectedBack (when valid) is the cell's
    // background while its row is selected, and the style's text colour stays then too,
    // so a coloured mark is still readable in the focused row. Empty name = none.
    void setCellStyle(int record, int col, const QString &styleName, const QColor &selectedBack = {});

    // ---- what is shown (read by Excel export and printing) ----
    int recordCount() const;                  // records passing the filter
    int recordAt(int position) const;         // record shown at position, in view order
    int positionOf(int record) const;         // -1 when filtered out
    QString displayText(int record, int col) const;
    QVariant footerValue(int col) const;      // Null when the column has no footer summary
    QString footerText(int col) const;
    bool hasFooter() const;
    QString title() const { return m_title; } // caption for printouts; optional
    void setTitle(const QString &t) { m_title = t; }
    // Stop repainting during a long job; calls nest.
    void beginUpdate();
    void endUpdate();

    // ---- tick column ----
    int tickColumn() const;                   // first Boolean column, -1 when none
    bool isTicked(int record) const;
    void setTicked(int record, bool ticked);
    void tickAll(bool ticked);                // every shown record
    int tickCount() const;                    // ticked records among the shown ones
    QList<int> tickedRecords() const;         // in view order
    // What a header click on a tick column does: tag not 0 ticks all, else unticks all;
    // then the tag flips. No rows: nothing.
    void headerTick(int col);

    // ---- sorting, filtering, grouping ----
    void sortBy(int col, Qt::SortOrder order);           // replaces the sort order
    void setSortColumns(const QList<QPair<int, Qt::SortOrder>> &keys);
    QList<QPair<int, Qt::SortOrder>> sortColumns() const;
    void clearSorting();
    // Shows only records where some visible column's shown text contains text (any case).
    void setFilterText(const QString &text);
    void setFilter(std::function<bool(const TGridView &, int record)> predicate);
    void clearFilter();
    bool isFiltered() const;
    // Group rows by these columns (outermost first): a header row per group with the
    // group's value, its record count and the sums of the columns with a Sum footer.
    void setGroupColumns(const QList<int> &cols);
    QList<int> groupColumns() const;

    // ---- focus and locate ----
    int focusedRecord() const;                // -1 when none
    bool setFocusedRecord(int record);        // false when the record is not shown
    int focusedColumn() const;                // column of the current cell, -1 when none
    // Makes the cell current (its editor opens where the column is editable); false when
    // the record is not shown or the column is hidden.
    bool setFocusedCell(int record, int col);
    QVariant focusedValue(const QString &field) const;
    // First record whose values equal values in fields (text compare; partial: the
    // shown value starts with the value, any case); -1 when none. Hidden records count.
    int locate(const QStringList &fields, const QVariantList &values, bool partial = false) const;
    // locate + focus; false when not found or filtered out.
    bool locateAndFocus(const QStringList &fields, const QVariantList &values, bool partial = false);

    // ---- layout (column order, widths, visibility, sorting, grouping; no filters) ----
    // Writes under group `storage` of the settings; leaves other entries alone.
    void storeLayout(QSettings &settings, const QString &storage) const;
    // Restores what the settings hold under `storage`; unknown columns are ignored, columns
    // missing there keep their designed state. Nothing there: the designed layout stays.
    void restoreLayout(QSettings &settings, const QString &storage);

    // ---- row indicator ----
    // A narrow column left of the rows that marks the focused row, on the lists that ask for it.
    void setRowIndicator(bool on);
    bool hasRowIndicator() const;

    // Room for the header, a few rows and the footer: a screen of many lists scrolls in its
    // tab rather than squeezing a list to no visible row.
    QSize minimumSizeHint() const override;
    static constexpr int kMinimumRows = 3;

    QTableView *tableView() const { return m_table; }
    TGridModel *model() const { return m_model; }

    // ---- typing lines with Enter alone ----
    // Enter in a cell (also in its open editor, whose edit is posted) moves to the next
    // editable cell of the row, after the last one to the first of the next row; Enter in
    // column jumpFrom moves to column jumpTo of the next row instead. cellKeyPressed arrives
    // after the move, with the cell the key was pressed in.
    void setEnterMoves(const QString &jumpFrom = {}, const QString &jumpTo = {});

signals:
    void cellClicked(int record, int col);
    void cellDoubleClicked(int record, int col);
    void focusedRecordChanged(int record, int previous);
    void cellEdited(int record, int col, const QVariant &value);
    void tickChanged();                       // some tick changed (footer recount)
    // F1, Enter or Return on a cell, also inside its open editor (whose edit is posted
    // first, so the row holds the typed value when the signal arrives).
    void cellKeyPressed(int record, int col, int key);

private:
    void onClicked(const QModelIndex &index);
    void onDoubleClicked(const QModelIndex &index);
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void onHeaderClicked(int section);
    void applyColumnsToView();
    // Re-spans the merged columns over the rows as now shown.
    void applyMerges();
    // Query fields mapped to columns once per load: the column of each field, how its
    // values are converted, and the row every record starts from.
    struct TFieldMap {
        std::vector<int> column;
        std::vector<int> fill;
        std::vector<bool> boolean; // per column
        TGridRow blank;
    };
    TFieldMap mapFields(const QSqlRecord &rec);
    void fillCell(const TFieldMap &map, QVariant *cells, int field, QVariant &&value) const;

    friend class TGridKeyFilter;
    bool cellKey(QObject *source, int key);
    void enterMove(int record, int col);
    struct TEnterMoves {
        bool on = false;
        QString jumpFrom, jumpTo;
    } m_enterMoves;

    QTableView *m_table = nullptr;
    TGridModel *m_model = nullptr;
    QObject *m_keys = nullptr;
    TGridFooter *m_footer = nullptr;
    QString m_title;
    int m_updateDepth = 0;
    int m_focused = -1;
    bool m_spansSet = false;
};

// Repaints held off while a grid is filled, and given back however the filling ends (a read
// that fails part way included).
class TGridUpdate
{
public:
    explicit TGridUpdate(TGridView *view) : m_view(view) { m_view->beginUpdate(); }
    ~TGridUpdate() { m_view->endUpdate(); }
    TGridUpdate(const TGridUpdate &) = delete;
    TGridUpdate &operator=(const TGridUpdate &) = delete;

private:
    TGridView *m_view;
};
