#pragma once
// The user's side of a grid's group rows: a group-by area above the table that names the
// grouped columns (a click on one takes it out of the grouping), and a menu on the column
// headers to group by the column under the mouse, take it out again or ungroup all. The
// grouping itself is the grid's (setGroupColumns, kept by storeLayout), so a grouping the
// user leaves on comes back with the stored layout.

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class TGridView;

class TGridGroupArea : public QWidget
{
    Q_OBJECT
public:
    // Put above the grid's table; follows every change of the grid's grouping.
    explicit TGridGroupArea(TGridView *grid);

    TGridView *grid() const { return m_grid; }
    // The button of a grouped column (object name "group_<field>"), nullptr when not grouped.
    QToolButton *button(const QString &field) const;
    // The captions the area shows, outermost first.
    QStringList captions() const;

    // Re-reads the grid's grouping.
    void refresh();

private:
    void spanCaptions();

    TGridView *m_grid;
    QHBoxLayout *m_row;
    QLabel *m_hint;
    QList<QToolButton *> m_buttons;
    QList<QPair<int, int>> m_spans; // (row, column) of the group captions spanned
};

namespace TGridGrouping {

// The group-by area and the header menu on the grid; once per grid (a second call gives
// the area of the first).
TGridGroupArea *enable(TGridView *grid);
// The area of a grid, nullptr when the user's grouping was never enabled on it.
TGridGroupArea *area(const TGridView *grid);

// Groups by the column as the innermost level; a hidden, unknown or already grouped column
// changes nothing.
void groupBy(TGridView *grid, int col);
// Takes the column out of the grouping; the other levels stay in their order.
void ungroup(TGridView *grid, int col);
// Ungroups the grid ("그룹해제"): the grid stops repainting while the grouping changes and
// starts again whatever happens.
void clear(TGridView *grid);

// The header menu of a column, as a right click on its header shows it: "<caption> 으로
// 그룹" or "<caption> 그룹 빼기", and "그룹해제" while anything is grouped. The caller owns it.
QMenu *headerMenu(TGridView *grid, int col, QWidget *parent = nullptr);

} // namespace TGridGrouping
