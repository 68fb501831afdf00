#pragma once
// The pivot grid of the screens: field headers of the row, column and data areas above a
// table of the pivot (TPivotModel). Users open and close groups by clicking their headers
// ("+" closed, "-" open), move fields between areas by dragging their headers or through
// the header's menu, and show or hide fields through the field list. Code does the same
// through model() followed by refresh(), or the shortcuts below.

#include "core/pivot/PivotModel.h"

#include <QWidget>

class QSettings;
class QSqlQuery;
class QTableView;
class QLabel;
class TPivotTableModel;
class TPivotAreaBar;

class TPivotView : public QWidget
{
    Q_OBJECT
public:
    explicit TPivotView(QWidget *parent = nullptr);
    ~TPivotView() override;

    // The pivot itself; call refresh() after changing it.
    TPivotModel &model() { return m_model; }
    const TPivotModel &model() const { return m_model; }
    void refresh();

    void setFields(const QList<TPivotField> &fields);
    int fieldIndex(const QString &fieldName) const { return m_model.fieldIndex(fieldName); }
    bool moveField(int field, TPivotArea area, int index = -1);

    // Data: every row of an executed query, or rows built by code.
    void loadQuery(QSqlQuery &query);
    void setSource(TPivotSource source);
    void clear();

    // Every field opens (closes) all its groups.
    void expandAll();
    void collapseAll();
    // Repaint once after a series of changes; calls nest.
    void beginUpdate();
    void endUpdate();

    // The field headers of the filter area; the screens hide them.
    void setFilterAreaVisible(bool visible);

    // ---- layout (areas, order, visibility, sorting, widths) under group `storage` ----
    void storeLayout(QSettings &settings, const QString &storage) const;
    void restoreLayout(QSettings &settings, const QString &storage);

    QTableView *tableView() const { return m_table; }

signals:
    // The user moved, hid or sorted a field, or opened or closed a group.
    void pivotChanged();

private:
    void rebuildBars();
    void applySpansAndWidths();
    void onCellClicked(const QModelIndex &index);
    void onSectionResized(int logical, int oldSize, int newSize);
    void showFieldMenu(int field, const QPoint &globalPos);
    void showFieldList();
    void userChange();

    TPivotModel m_model;
    TPivotTableModel *m_tableModel = nullptr;
    QTableView *m_table = nullptr;
    TPivotAreaBar *m_rowBar = nullptr;
    TPivotAreaBar *m_colBar = nullptr;
    TPivotAreaBar *m_dataBar = nullptr;
    TPivotAreaBar *m_filterBar = nullptr;
    int m_updateDepth = 0;
    bool m_pending = false;
    bool m_applying = false;

    friend class TPivotAreaBar;
    friend class TPivotFieldChip;
};
