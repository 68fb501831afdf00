// Keys on a grid cell: F1 and Enter reach the screen with the cell they were pressed on,
// from the table and from inside an open editor, whose typed value is posted first.

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Pressed {
    int record, col, key;
    QVariant value; // the cell's value as the signal arrived
};

void press(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
}

TEST(GridKeys, F1AndEnterArriveWithTheirCellAndTheTypedValue)
{
    TGridView grid;
    TGridColumn m1 = TGridColumn::number("M1", "1월", ",###;", 60);
    m1.readOnly = false;
    TGridColumn m2 = m1;
    m2.field = "M2";
    grid.setColumns({TGridColumn::text("NAME", "항목", 80), m1, m2});
    grid.setRows({{"식대", 1.0, 0.0}, {"교통비", 2.0, 0.0}});
    grid.resize(400, 200);
    grid.show();
    std::vector<Pressed> got;
    QObject::connect(&grid, &TGridView::cellKeyPressed, [&](int rec, int col, int key) {
        got.push_back({rec, col, key, grid.value(rec, col)});
    });

    ASSERT_TRUE(grid.setFocusedCell(1, 1));
    EXPECT_EQ(grid.focusedRecord(), 1);
    EXPECT_EQ(grid.focusedColumn(), 1);
    press(grid.tableView(), Qt::Key_F1);
    press(grid.tableView(), Qt::Key_Shift); // other keys are the table's own
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].record, 1);
    EXPECT_EQ(got[0].col, 1);
    EXPECT_EQ(got[0].key, int(Qt::Key_F1));

    // In an editor: the typed 7 is in the row when Enter arrives.
    got.clear();
    QTableView *t = grid.tableView();
    grid.setFocusedCell(0, 2);
    t->edit(t->currentIndex());
    auto *editor = t->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("7");
    press(editor, Qt::Key_Return);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].record, 0);
    EXPECT_EQ(got[0].col, 2);
    EXPECT_EQ(got[0].key, int(Qt::Key_Return));
    EXPECT_DOUBLE_EQ(got[0].value.toDouble(), 7.0);
    QApplication::processEvents();

    // Hidden columns and unknown records cannot be focused.
    grid.setColumnVisible(2, false);
    EXPECT_FALSE(grid.setFocusedCell(0, 2));
    EXPECT_FALSE(grid.setFocusedCell(5, 1));
}

TEST(GridKeys, EnterMovesToTheNextEditableCellWhereAScreenTypesLinesWithEnter)
{
    TGridView grid;
    TGridColumn m = TGridColumn::number("M1", "1월", ",###;", 60);
    m.readOnly = false;
    TGridColumn m2 = m, m3 = m;
    m2.field = "M2";
    m3.field = "M3";
    m3.visible = false; // a hidden column is never entered
    grid.setColumns({TGridColumn::text("NAME", "항목", 80), m, m3, m2});
    grid.setRows({{"식대", 1.0, 0.0, 0.0}, {"교통비", 2.0, 0.0, 0.0}});
    grid.show();
    std::vector<std::pair<int, int>> signalled;
    QObject::connect(&grid, &TGridView::cellKeyPressed, [&](int rec, int col, int) { signalled.push_back({rec, col}); });
    // Without the mode Enter stays where it is pressed.
    grid.setFocusedCell(0, 1);
    press(grid.tableView(), Qt::Key_Return);
    EXPECT_EQ(grid.focusedColumn(), 1);

    grid.setEnterMoves();
    const struct {
        int record, col, toRecord, toCol;
    } cases[] = {{0, 0, 0, 1}, {0, 1, 0, 3}, {0, 3, 1, 1}, {1, 3, 1, 3}};
    for (const auto &c : cases) {
        grid.setFocusedCell(c.record, c.col);
        signalled.clear();
        press(grid.tableView(), Qt::Key_Enter);
        EXPECT_EQ(grid.focusedRecord(), c.toRecord) << c.record << "," << c.col;
        EXPECT_EQ(grid.focusedColumn(), c.toCol) << c.record << "," << c.col;
        ASSERT_EQ(signalled.size(), 1u);
        EXPECT_EQ(signalled[0], std::pair(c.record, c.col)) << "the signal names the cell the key was pressed in";
    }
    // A named column jumps to a named column of the next row.
    grid.setEnterMoves("M1", "NAME");
    grid.setFocusedCell(0, 1);
    press(grid.tableView(), Qt::Key_Return);
    EXPECT_EQ(grid.focusedRecord(), 1);
    EXPECT_EQ(grid.focusedColumn(), 0);
}

} // namespace
