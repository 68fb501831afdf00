#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "tests/support/TestSupport.h"

#include <QBrush>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Positions with their row kinds, as the occupancy view shows them: the position column
// merges, the total column carries its own cell style over the row style.
class GridCellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TGridColumn posi = TGridColumn::text("POGI", "POGI", 60);
        posi.merge = true;
        grid.setColumns({posi, TGridColumn::text("KIND", "구분", 60), TGridColumn::number("CNT", "수", "#,##0", 60)});
        grid.setRows({{"앞면", "차량수", 10.0}, {"앞면", "부착수", 4.0}, {"앞면", "잔여수", 6.0},
                      {"뒷면", "차량수", 9.0}, {"뒷면", "부착수", 0.0}, {"옆면", "차량수", 3.0}});
    }
    QTableView *table() const { return grid.tableView(); }
    // Per view row of a column: the rows its cell spans, 0 for a row a span above covers.
    std::vector<int> spans(int col) const
    {
        std::vector<int> out;
        for (int r = 0; r < grid.model()->rowCount();) {
            const int n = table()->rowSpan(r, col);
            out.push_back(n);
            out.insert(out.end(), size_t(n - 1), 0);
            r += n;
        }
        return out;
    }
    TGridView grid;
    static constexpr int POGI = 0, KIND = 1, CNT = 2;
};

TEST_F(GridCellFixture, EqualAdjacentCellsOfAMergedColumnShowAsOne)
{
    EXPECT_EQ(spans(POGI), (std::vector<int>{3, 0, 0, 2, 0, 1}));
    EXPECT_EQ(spans(KIND), (std::vector<int>(6, 1))); // not merged: "차량수" repeats apart anyway

    // Spans follow the shown order.
    grid.sortBy(CNT, Qt::AscendingOrder); // 0 뒷면, 3 옆면, 4 앞면, 6 앞면, 9 뒷면, 10 앞면
    EXPECT_EQ(spans(POGI), (std::vector<int>{1, 1, 2, 0, 1, 1}));
    grid.clearSorting();
    EXPECT_EQ(spans(POGI)[0], 3);

    // A changed value splits its run.
    grid.setValue(1, POGI, "뒷면");
    EXPECT_EQ(spans(POGI), (std::vector<int>{1, 1, 1, 2, 0, 1}));

    // Filtered rows leave the run; a merge over shown rows only.
    grid.setValue(1, POGI, "앞면");
    grid.setFilter([](const TGridView &g, int record) { return g.value(record, 1).toString() != "부착수"; });
    EXPECT_EQ(spans(POGI), (std::vector<int>{2, 0, 1, 1}));
    grid.clearFilter();

    // Switching merging off removes every span.
    grid.columnRef(POGI).merge = false;
    grid.columnsChanged();
    EXPECT_EQ(spans(POGI), (std::vector<int>(6, 1)));
}

TEST_F(GridCellFixture, GroupRowsBreakAMergedRun)
{
    grid.setGroupColumns({POGI});
    // Each group: a header row, then its records; a run never crosses a header.
    std::vector<int> s = spans(POGI);
    int headers = 0;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        if (grid.model()->isGroupRow(r)) {
            ++headers;
            EXPECT_EQ(s[size_t(r)], 1);
            if (r + 1 < int(s.size())) {
                EXPECT_NE(s[size_t(r) + 1], 0);
            }
        }
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 3);
}

TEST_F(GridCellFixture, CellStyleOverridesTheRowStyleForOneCell)
{
    grid.setRowStyle(0, "sumColor1");
    grid.setCellStyle(0, CNT, "sumColor2");
    TGridModel *m = grid.model();
    const QColor row = TfrmRs::style("sumColor1").color, cell = TfrmRs::style("sumColor2").color;
    ASSERT_NE(row, cell);
    EXPECT_EQ(m->data(m->index(0, KIND), Qt::BackgroundRole).value<QBrush>().color(), row);
    EXPECT_EQ(m->data(m->index(0, CNT), Qt::BackgroundRole).value<QBrush>().color(), cell);
    EXPECT_EQ(m->data(m->index(0, CNT), Qt::ForegroundRole).value<QBrush>().color(), TfrmRs::style("sumColor2").textColor);
    EXPECT_FALSE(m->data(m->index(1, CNT), Qt::BackgroundRole).isValid());
    // No selected colour asked: the focused row keeps the view's highlight.
    EXPECT_FALSE(m->data(m->index(0, CNT), TGridModel::SelectedBackRole).isValid());
    grid.setCellStyle(1, CNT, "sumColor3", Qt::yellow);
    EXPECT_EQ(m->data(m->index(1, CNT), TGridModel::SelectedBackRole).value<QColor>(), QColor(Qt::yellow));

    // The style goes with the record when sorted, and an empty name removes it.
    grid.sortBy(CNT, Qt::DescendingOrder);
    const int vr = m->viewRowOf(0);
    EXPECT_EQ(m->data(m->index(vr, CNT), Qt::BackgroundRole).value<QBrush>().color(), cell);
    grid.setCellStyle(0, CNT, QString());
    EXPECT_EQ(m->data(m->index(vr, CNT), Qt::BackgroundRole).value<QBrush>().color(), row);
    // New rows start without cell styles.
    grid.setRows({{"앞면", "차량수", 1.0}});
    EXPECT_FALSE(m->data(m->index(0, CNT), Qt::BackgroundRole).isValid());
}

} // namespace
