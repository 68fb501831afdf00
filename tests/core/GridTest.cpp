/*
 * Exercises the grid from number formats up to loading database queries. Most cases run on one
 * fixture of five records, once with rows the grid holds itself and once with the same rows read
 * through a source whose columns stand reversed, so both ways of storage must behave alike. Two
 * numberings run through the tests: a record number is the load order and stays fixed, while a
 * position is the place in the view and changes with sorting and filtering; recordAt and
 * positionOf translate between them. Footers, ticks, focus and groups are then checked against
 * these two.
 */
#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- display formats

struct FormatCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char *name;
    double value;
    // Holds UTF-8 bytes, as does the expected text, because a format may carry Korean letters; the
    // test converts both with fromUtf8.
    const char *format;
    const char *shown;
};

// GoogleTest finds this overload through the namespace of FormatCase and prints the case name,
// where it would otherwise show the raw bytes of the struct.
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class GridDisplayFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(GridDisplayFormat, ShowsTheSystemsText)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(TGridFormat::formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
        << c.value << " with " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridDisplayFormat,
    ::testing::Values(
        FormatCase{"ThousandsPositive", 1234567, "#,##0", "1,234,567"},
        FormatCase{"ThousandsNegative", -1234567, "#,##0", "-1,234,567"},
        FormatCase{"ThousandsZeroShowsZero", 0, "#,##0", "0"},
        FormatCase{"ThousandsRoundsHalfAway", 1234.5, "#,##0", "1,235"},
        FormatCase{"ThousandsNegativeHalfAway", -2.5, "#,##0", "-3"},
        FormatCase{"HashesZeroIsBlank", 0, "###,###", ""},
        FormatCase{"CommaHashesZeroIsBlank", 0, ",###", ""},
        FormatCase{"CommaHashesPositive", 98765, ",###", "98,765"},
        FormatCase{"EmptyNegativeSectionBlanksNegatives", -5000, "###,###;", ""},
        FormatCase{"EmptyNegativeSectionKeepsPositives", 5000, "###,###;", "5,000"},
        FormatCase{"EmptyNegativeSectionZeroBlank", 0, "###,###;", ""},
        FormatCase{"BareMinusNegative", -5000, "###,###;-;", "-"},
        FormatCase{"BareMinusZeroBlank", 0, "###,###;-;", ""},
        FormatCase{"BareMinusPositive", 1200, "###,###;-;", "1,200"},
        FormatCase{"EmptyZeroSection", 0, "#,##0;-#,##0;", ""},
        FormatCase{"ZeroSectionText", 0, "#,##0;(#,##0);\"없음\"", "없음"},
        FormatCase{"NegativeSectionParentheses", -1500, "#,##0;(#,##0)", "(1,500)"},
        FormatCase{"TwoDecimals", 1234.5, "#,##0.00", "1,234.50"},
        FormatCase{"TwoDecimalsDecimalRounding", 2.675, "#,##0.00", "2.68"},
        FormatCase{"OptionalDecimalsTrimmed", 12.5, ",##0.##", "12.5"},
        FormatCase{"OptionalDecimalsWhole", 12, ",##0.##", "12"},
        FormatCase{"RateNegativeBareMinus", -3.25, ",###.##;-", "-"},
        FormatCase{"RateSmallRoundsToZeroUsesZeroRule", 0.001, ",##0.##", "0"},
        FormatCase{"NegativeRoundingToZeroHasNoSign", -0.4, "#,##0", "0"},
        FormatCase{"LeadingZeros", 7, "000", "007"},
        FormatCase{"Suffix", 13, "#,##0원", "13원"},
        FormatCase{"CarryIntoNewDigit", 999.995, "#,##0.00", "1,000.00"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GridDisplayText, ByValueType)
{
    TGridColumn f = TGridColumn::number("AMT", "금액", "#,##0");
    EXPECT_EQ(TGridFormat::displayText(QVariant(), f), "");
    EXPECT_EQ(TGridFormat::displayText(1234.0, f), "1,234");
    TGridColumn s = TGridColumn::text("CODE", "CODE");
    EXPECT_EQ(TGridFormat::displayText(QString("0012"), s), "0012");
    // A tick has no text, whether set or not.
    EXPECT_EQ(TGridFormat::displayText(true, TGridColumn::tick()), "");
    f.displayFormat.clear();
    // Without a format the number is shown with the digits it has, with neither grouping nor
    // rounding.
    EXPECT_EQ(TGridFormat::displayText(1234.5, f), "1234.5");
}

// ---------------------------------------------------------------- a grid with a footer

// Rows another holder keeps (a report's table), in columns of its own order: the grid reads
// them in place.
class TReversedSource : public TGridSource
{
public:
    // Copies the rows with their cells in reverse, so with a width of 6 the source's column 0
    // holds the grid's column 5. A row shorter than the width is filled with null values, which
    // leaves each copied row exactly width cells long.
    explicit TReversedSource(const std::vector<TGridRow> &rows, int width)
    {
        for (const TGridRow &r : rows) {
            TGridRow reversed;
            for (int c = width - 1; c >= 0; --c)
                reversed << (c < r.size() ? r.at(c) : QVariant());
            m_rows.push_back(reversed);
        }
    }
    int rowCount() const override { return int(m_rows.size()); }
    // QList::value gives a null QVariant for a column outside the row; the row number itself is
    // not checked and must lie below rowCount().
    QVariant cell(int row, int column) const override { return m_rows[size_t(row)].value(column); }

private:
    std::vector<TGridRow> m_rows;
};

// Clients with amounts; the last row is a total row the footer must not count. Every case
// runs over rows the grid holds and over the same rows read from a source.
class GridFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        TGridColumn code = TGridColumn::text("CODE", "CODE", 60);
        code.footer = TGridSummary::Count;
        TGridColumn amt = TGridColumn::number("AMT", "금액", "#,##0", 90);
        amt.footer = TGridSummary::Sum;
        TGridColumn avg = TGridColumn::number("RATE", "율", "#,##0.00", 60);
        avg.footer = TGridSummary::Average;
        grid.setColumns({TGridColumn::tick(), code, TGridColumn::text("NAME", "회사명", 120), amt, avg,
                         TGridColumn::text("KIND", "구분", 40)});
        // Values stand in the order of the columns set above. Record 3 has neither amount nor
        // rate, so that sums, averages and sorting meet an empty value.
        std::vector<TGridRow> rows = {
            {false, "A0003", "다온기획", 3000.0, 1.0, "A"},  {false, "A0001", "가람상사", 1000.0, 2.0, "A"},
            {false, "B0002", "나래방송", 2000.0, 3.0, "B"},  {false, "C0010", "라온제작", QVariant(), QVariant(), "C"},
            {false, "zzzzz", "합계", 6000.0, 6.0, "Z"},
        };
        // The parameter chooses the storage: true reads from a source, false hands the rows to the
        // grid.
        if (GetParam()) {
            // The source's columns stand reversed; the map puts them back.
            grid.setSource(std::make_shared<TReversedSource>(rows, 6), {5, 4, 3, 2, 1, 0}, {}, {});
            EXPECT_EQ(grid.value(1, NAME).toString(), "가람상사");
        } else {
            grid.setRows(rows);
        }
        // Record 4 already holds the sum of the others, so counting it would double the footer:
        // 6,000 would become 12,000.
        grid.setSummarySkip(4, true);
        grid.setRowStyle(4, "sumColor1");
    }
    TGridView grid;
    // Column numbers as set in SetUp; they stay the same when columns are moved or hidden in the
    // view.
    static constexpr int S = 0, CODE = 1, NAME = 2, AMT = 3, RATE = 4, KIND = 5;
};

TEST_P(GridFixture, FooterSkipsMarkedRows)
{
    // 3000 + 1000 + 2000; the empty amount of record 3 adds nothing.
    EXPECT_EQ(grid.footerValue(AMT).toDouble(), 6000.0);
    EXPECT_EQ(grid.footerText(AMT), "6,000");
    // Count goes by rows, not by values: record 3 counts in spite of its empty amount, and just
    // the total row is left out.
    EXPECT_EQ(grid.footerValue(CODE).toInt(), 4);
    // Average over the rows that have a value: (1 + 2 + 3) / 3.
    EXPECT_EQ(grid.footerText(RATE), "2.00");
    // A column without a summary kind has a null footer value, not a zero.
    EXPECT_TRUE(grid.footerValue(NAME).isNull());

    grid.setSummarySkip(4, false);
    EXPECT_EQ(grid.footerValue(AMT).toDouble(), 12000.0);
    grid.setValue(0, AMT, 500.0);
    // 500 replaces the 3000 of record 0, and the footer follows the edit: 12000 - 2500 = 9500.
    EXPECT_EQ(grid.footerValue(AMT).toDouble(), 9500.0);
}

TEST_P(GridFixture, CellStyleStandsOverTheRowStyleAndKeepsItsColoursWhenSelected)
{
    // The model works with positions, so the record number is translated first. Both indexes can
    // be kept through the style changes because these neither move nor reload rows.
    const QModelIndex total = grid.model()->index(grid.positionOf(4), NAME);
    const QModelIndex other = grid.model()->index(grid.positionOf(4), CODE);
    grid.setCellStyle(4, NAME, "cxFontBlue", QColor("#E8F3DA"));
    EXPECT_EQ(total.data(Qt::ForegroundRole).value<QBrush>().color(), TfrmRs::style("cxFontBlue").textColor);
    EXPECT_EQ(total.data(Qt::BackgroundRole).value<QBrush>().color(), TfrmRs::style("cxFontBlue").color);
    EXPECT_EQ(total.data(TGridModel::SelectedBackRole).value<QColor>(), QColor("#E8F3DA"));
    // The rest of the row keeps the row style; an unstyled cell has no selected colour.
    EXPECT_EQ(other.data(Qt::BackgroundRole).value<QBrush>().color(), TfrmRs::style("sumColor1").color);
    EXPECT_FALSE(other.data(TGridModel::SelectedBackRole).isValid());
    // An empty style name takes the cell style away, and the style of the row shows again.
    grid.setCellStyle(4, NAME, QString());
    EXPECT_EQ(total.data(Qt::BackgroundRole).value<QBrush>().color(), TfrmRs::style("sumColor1").color);
    // New rows start without cell styles.
    grid.setCellStyle(0, NAME, "cxFontRed");
    grid.setRows({{false, "A0001", "가람상사", 1.0, 1.0, "A"}});
    EXPECT_FALSE(grid.model()->index(0, NAME).data(Qt::ForegroundRole).isValid());
}

TEST_P(GridFixture, FooterFollowsTheFilter)
{
    // The text is matched without regard to case and finds A0003 and A0001, whose amounts make
    // 4000.
    grid.setFilterText("a000");
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(grid.footerValue(AMT).toDouble(), 4000.0);
    EXPECT_EQ(grid.footerValue(CODE).toInt(), 2);
    grid.clearFilter();
    EXPECT_EQ(grid.recordCount(), 5);
}

TEST_P(GridFixture, HeaderClickTicksAllThenUnticksAll)
{
    ASSERT_EQ(grid.tickColumn(), S);
    EXPECT_EQ(grid.tickCount(), 0);
    grid.headerTick(S);
    EXPECT_EQ(grid.tickCount(), 5);
    // The column's tag holds what the next header click will do: 1 ticks the shown rows, 0 unticks
    // them. It starts at 1 and turns over with each click that had rows to work on.
    EXPECT_EQ(grid.column(S).tag, 0);
    // The footer of the tick column counts ticked rows (the total row is not one of them).
    EXPECT_EQ(grid.footerText(S), "4");
    grid.headerTick(S);
    EXPECT_EQ(grid.tickCount(), 0);
    EXPECT_EQ(grid.column(S).tag, 1);

    // A real click on the header does the same.
    grid.tableView()->horizontalHeader()->sectionClicked(S);
    EXPECT_EQ(grid.tickCount(), 5);
}

TEST_P(GridFixture, HeaderTickWithoutRowsDoesNothing)
{
    grid.clear();
    grid.headerTick(S);
    // With no rows the tag does not turn over, so the first click after a later load will tick and
    // not untick.
    EXPECT_EQ(grid.column(S).tag, 1);
}

TEST_P(GridFixture, TickAllTouchesOnlyShownRowsAndTickedRowsComeInViewOrder)
{
    // The predicate receives the grid and a record number, not a position, so it can read values
    // directly. Records 0 and 1 pass.
    grid.setFilter([](const TGridView &g, int r) { return g.value(r, "KIND").toString() == "A"; });
    grid.tickAll(true);
    grid.clearFilter();
    EXPECT_EQ(grid.tickCount(), 2);
    grid.sortBy(CODE, Qt::AscendingOrder);
    // Sorted by code, A0001 (record 1) stands before A0003 (record 0). The list holds record
    // numbers in the order of the view.
    EXPECT_EQ(grid.tickedRecords(), (QList<int>{1, 0}));
    grid.setTicked(1, false);
    EXPECT_EQ(grid.tickedRecords(), (QList<int>{0}));
}

TEST_P(GridFixture, ClickingATickCellTicksIt)
{
    int edits = 0;
    QObject::connect(&grid, &TGridView::cellEdited, [&](int record, int col, const QVariant &v) {
        ++edits;
        EXPECT_EQ(record, 2);
        EXPECT_EQ(col, S);
        EXPECT_TRUE(v.toBool());
    });
    QAbstractItemModel *m = grid.tableView()->model();
    // Sets the check state through the table's own model, the way a view's delegate does when a
    // box is clicked. Nothing is sorted or filtered, so row 2 is record 2.
    ASSERT_TRUE(m->setData(m->index(2, S), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(grid.isTicked(2));
    // One click must give one signal, since a screen may act on each of them.
    EXPECT_EQ(edits, 1);
    // Read-only columns cannot be edited.
    EXPECT_FALSE(m->flags(m->index(2, CODE)) & Qt::ItemIsEditable);
}

TEST_P(GridFixture, SortsByTypeWithEmptyFirstAndKeepsFocus)
{
    ASSERT_TRUE(grid.setFocusedRecord(2));
    grid.sortBy(AMT, Qt::AscendingOrder);
    // The empty amount first, then numerically (not as text).
    EXPECT_EQ(grid.recordAt(0), 3);
    EXPECT_EQ(grid.recordAt(1), 1);
    EXPECT_EQ(grid.recordAt(4), 4);
    // The focus belongs to the record and not to the row on screen. In rising order the amounts
    // are empty, 1000, 2000, 3000 and 6000, so record 2 also happens to stand at position 2.
    EXPECT_EQ(grid.focusedRecord(), 2);
    EXPECT_EQ(grid.positionOf(2), 2);

    grid.sortBy(NAME, Qt::DescendingOrder);
    EXPECT_EQ(grid.displayText(grid.recordAt(0), NAME), "합계");
    EXPECT_EQ(grid.displayText(grid.recordAt(4), NAME), "가람상사");

    // The first entry is the main key and the second decides between equals: both records of kind
    // A come first, the higher code leading.
    grid.setSortColumns({{KIND, Qt::AscendingOrder}, {CODE, Qt::DescendingOrder}});
    EXPECT_EQ(grid.recordAt(0), 0); // A0003 before A0001
    EXPECT_EQ(grid.recordAt(1), 1);

    // Without sort columns the view returns to load order, where position and record number are
    // equal.
    grid.clearSorting();
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(grid.recordAt(p), p);
}

TEST_P(GridFixture, HeaderClickSortsAndTogglesOrder)
{
    QHeaderView *h = grid.tableView()->horizontalHeader();
    h->sectionClicked(CODE);
    EXPECT_EQ(grid.sortColumns(), (QList<QPair<int, Qt::SortOrder>>{{CODE, Qt::AscendingOrder}}));
    EXPECT_EQ(grid.recordAt(0), 1);
    // A second click on the column that already sorts turns the order round; "zzzzz", record 4,
    // then comes first.
    h->sectionClicked(CODE);
    EXPECT_EQ(grid.sortColumns(), (QList<QPair<int, Qt::SortOrder>>{{CODE, Qt::DescendingOrder}}));
    EXPECT_EQ(grid.recordAt(0), 4);
}

TEST_P(GridFixture, FilterByPredicateAndText)
{
    grid.setFilterText("방송");
    EXPECT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.recordAt(0), 2);
    // A record hidden by the filter has no position, which is reported as -1.
    EXPECT_EQ(grid.positionOf(0), -1);
    EXPECT_TRUE(grid.isFiltered());
    // The shown text counts: "3,000" matches "3,0".
    grid.setFilterText("3,0");
    EXPECT_EQ(grid.recordCount(), 1);
    grid.clearFilter();
    grid.setFilter([](const TGridView &g, int r) { return g.value(r, "AMT").toDouble() >= 2000; });
    // Records 0, 2 and 4 pass. The empty amount of record 3 reads as 0 and fails the test.
    EXPECT_EQ(grid.recordCount(), 3);
    grid.clearFilter();
    EXPECT_FALSE(grid.isFiltered());
}

TEST_P(GridFixture, LocateByKeysExactAndPartial)
{
    EXPECT_EQ(grid.locate({"CODE"}, {"B0002"}), 2);
    // Field names are found whatever their case, but an exact search compares values with case:
    // "code" is accepted and "b0002" is not B0002.
    EXPECT_EQ(grid.locate({"code"}, {"b0002"}), -1);
    // The last argument turns on partial matching, which also ignores case.
    EXPECT_EQ(grid.locate({"code"}, {"b00"}, true), 2);
    EXPECT_EQ(grid.locate({"KIND", "NAME"}, {"A", "가람상사"}), 1);
    // The keys must match in the same record. Kind B and this name both occur, but in different
    // records.
    EXPECT_EQ(grid.locate({"KIND", "NAME"}, {"B", "가람상사"}), -1);
    // An unknown field gives -1, just like a value that is not found.
    EXPECT_EQ(grid.locate({"NOSUCH"}, {"x"}), -1);

    // A record the filter hides is found but cannot be focused until the filter goes.
    grid.setFilterText("다온");
    EXPECT_EQ(grid.locate({"CODE"}, {"A0001"}), 1);
    EXPECT_FALSE(grid.locateAndFocus({"CODE"}, {"A0001"}));
    grid.clearFilter();
    EXPECT_TRUE(grid.locateAndFocus({"CODE"}, {"A0001"}));
    EXPECT_EQ(grid.focusedRecord(), 1);
    EXPECT_EQ(grid.focusedValue("NAME").toString(), "가람상사");
}

TEST_P(GridFixture, FocusChangeSignalsRecords)
{
    QList<QPair<int, int>> seen;
    QObject::connect(&grid, &TGridView::focusedRecordChanged, [&](int r, int prev) { seen.append({r, prev}); });
    grid.setFocusedRecord(3);
    grid.setFocusedRecord(1);
    // Pairs of new and previous record; -1 as the previous one means that nothing was focused
    // before.
    EXPECT_EQ(seen, (QList<QPair<int, int>>{{3, -1}, {1, 3}}));
    // Filtering the focused record away loses the focus.
    grid.setFilterText("나래");
    // The focus does not jump to the record that remains in view.
    EXPECT_EQ(grid.focusedRecord(), -1);
}

TEST_P(GridFixture, GroupRowsCarryCountsAndSums)
{
    // Grouping puts a header row before the records of each kind, so model rows run A, 0, 1, B, 2,
    // C, 3, Z, 4. The positions used by recordAt leave the header rows out, which is why position
    // 0 is still record 0 while model row 0 is a header.
    grid.setGroupColumns({KIND});
    QAbstractItemModel *m = grid.tableView()->model();
    // A, two rows; B; C; Z: 4 group rows + 5 records.
    ASSERT_EQ(m->rowCount(), 9);
    EXPECT_EQ(m->index(0, CODE).data(), QVariant()); // label stands in the first visible column
    EXPECT_EQ(m->index(0, S).data().toString(), "구분 : A (2건)");
    // Group A adds 3000 and 1000, shown in the format of the amount column.
    EXPECT_EQ(m->index(0, AMT).data().toString(), "4,000");
    EXPECT_EQ(grid.recordAt(0), 0); // records keep their load order inside a group
    EXPECT_EQ(grid.recordAt(1), 1);
    // The total row's group has its record but no sum from it.
    EXPECT_EQ(m->index(7, S).data().toString(), "구분 : Z (1건)");
    // Record 4 is left out of sums, which leaves nothing to add up here, and the cell stays blank
    // instead of showing 0.
    EXPECT_EQ(m->index(7, AMT).data().toString(), "");
    EXPECT_EQ(grid.recordCount(), 5);
    EXPECT_EQ(grid.footerValue(AMT).toDouble(), 6000.0);
}

TEST_P(GridFixture, VisibleColumnsInViewOrder)
{
    grid.setColumnVisible(KIND, false);
    // Both arguments are visual positions, so the name column's present place is asked for first.
    grid.tableView()->horizontalHeader()->moveSection(grid.tableView()->horizontalHeader()->visualIndex(NAME), 1);
    EXPECT_EQ(grid.visibleColumns(), (QList<int>{S, NAME, CODE, AMT, RATE}));
    // The hidden column keeps its place in the full order, while visibleColumns leaves it out.
    EXPECT_EQ(grid.columnOrder(), (QList<int>{S, NAME, CODE, AMT, RATE, KIND}));
}

TEST_P(GridFixture, GrabbedWithFooter)
{
    // A ticked row, a focused row and the styled total row give the picture something to show; the
    // test itself checks just that the file could be saved.
    grid.setTicked(1, true);
    grid.setFocusedRecord(2);
    grid.resize(520, 220);
    grid.show();
    ASSERT_TRUE(grid.grab().save(TestSupport::grabFile("grid.png")));
}

// Runs each test of the fixture twice and names the runs Held for false and FromSource for true.
INSTANTIATE_TEST_SUITE_P(HeldOrFromSource, GridFixture, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "FromSource" : "Held"; });

// An edit of a grid that reads a source changes the grid's own copy of the rows, never the
// source; a new load lets the source go.
TEST(GridSource, EditCopiesTheRowsAndLoadsLetTheSourceGo)
{
    TGridView grid;
    TGridColumn amount = TGridColumn::number("AMT", "금액");
    amount.footer = TGridSummary::Sum;
    grid.setColumns({TGridColumn::text("CODE", "CODE"), amount});
    const std::vector<TGridRow> rows = {{"A", 1.0}, {"B", 2.0}, {"C", QVariant()}};
    const auto source = std::make_shared<TReversedSource>(rows, 2);
    // A map shorter than the columns, or naming no column, shows Null.
    grid.setSource(source, {1}, {0, 0, 1}, {{2, "sumColor1"}});
    // The map's single entry sends grid column 0 to source column 1, which holds the codes because
    // the source is reversed. Grid column 1 has no entry and reads as null.
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.value(0, 0).toString(), "A");
    EXPECT_TRUE(grid.value(0, 1).isNull());
    // The third argument flags the rows to leave out of summaries, by record: {0, 0, 1} marks the
    // last.
    EXPECT_TRUE(grid.summarySkip(2));
    grid.setSource(source, {1, 0}, {0, 0, 1}, {});
    // One owner is this test and the other the grid. Setting the same source a second time has not
    // left an extra reference behind.
    EXPECT_EQ(source.use_count(), 2);
    EXPECT_EQ(grid.footerValue(1).toDouble(), 3.0);
    grid.setValue(1, 1, 5.0);
    EXPECT_EQ(grid.value(1, 1).toDouble(), 5.0);
    // The copy takes in the whole table, not just the edited row, so untouched rows still read as
    // before.
    EXPECT_EQ(grid.value(2, 0).toString(), "C");
    // 1 + 5; the skip flag of record 2 came through the copy or has nothing to add, since that
    // amount is null.
    EXPECT_EQ(grid.footerValue(1).toDouble(), 6.0);
    // The edit copied the rows: the source is as it was and no longer held.
    EXPECT_EQ(source->cell(1, 0).toDouble(), 2.0);
    EXPECT_EQ(source.use_count(), 1);
    // The grid is the sole owner of this source, so the rows must be copied out before it lets go.
    // Appending does that as an edit does, and returns the new record's number, here 3 after three
    // rows.
    grid.setSource(std::make_shared<TReversedSource>(rows, 2), {1, 0}, {}, {});
    EXPECT_EQ(grid.appendRow({"D", 4.0}), 3);
    EXPECT_EQ(grid.value(3, 0).toString(), "D");
    EXPECT_EQ(grid.value(0, 0).toString(), "A");
    grid.clear();
    EXPECT_EQ(grid.rowCount(), 0);
}

// ---------------------------------------------------------------- loading a query

class GridQuery : public DbTest
{
};

TEST_F(GridQuery, LoadsByFieldNameWithColumnTypes)
{
    Db::exec("CREATE TABLE gridt (g_code VARCHAR(5), g_name VARCHAR(20), g_amt DOUBLE PRECISION, g_flag VARCHAR(1), "
             "g_hide VARCHAR(5))");
    Db::exec("INSERT INTO gridt VALUES (:p_g_code, :p_g_name, :p_g_amt, :p_g_flag, :p_g_hide)",
             {{":p_g_code", "A0001"}, {":p_g_name", "가람"}, {":p_g_amt", 1500.0}, {":p_g_flag", "Y"}, {":p_g_hide", "x1"}});
    Db::exec("INSERT INTO gridt VALUES (:p_g_code, :p_g_name, :p_g_amt, :p_g_flag, :p_g_hide)",
             {{":p_g_code", "0012"}, {":p_g_name", "나래"}, {":p_g_amt", QVariant()}, {":p_g_flag", "N"}, {":p_g_hide", "x2"}});

    TGridView grid;
    TGridColumn flag;
    flag.field = "G_FLAG";
    // A Boolean column turns the stored letters into a truth value: the checks below expect true
    // for "Y" and false for "N".
    flag.valueType = "Boolean";
    grid.setColumns({TGridColumn::tick(), TGridColumn::text("G_CODE", "CODE"), TGridColumn::text("G_NAME", "이름"),
                     TGridColumn::number("G_AMT", "금액"), flag});
    // Ordering by name fixes which row is record 0, as a query without an order promises none.
    QSqlQuery q = Db::exec("SELECT g_code, g_name, g_amt, g_flag, g_hide FROM gridt ORDER BY g_name");
    grid.loadQuery(q);

    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.value(0, "G_CODE").toString(), "A0001");
    // The code stays text, so its leading zeros are kept.
    EXPECT_EQ(grid.value(1, "G_CODE").toString(), "0012");
    EXPECT_EQ(grid.value(0, "G_AMT").typeId(), QMetaType::Double);
    EXPECT_TRUE(grid.value(1, "G_AMT").isNull());
    EXPECT_EQ(grid.value(0, "G_FLAG"), QVariant(true));
    EXPECT_EQ(grid.value(1, "G_FLAG"), QVariant(false));
    // No field of the query feeds the tick column; its cells start as false and not as null, so a
    // row is simply unticked.
    EXPECT_EQ(grid.value(0, "S"), QVariant(false));
    // The field no column names is kept hidden, for the screen to read.
    const int hide = grid.columnIndex("G_HIDE");
    ASSERT_GE(hide, 0);
    EXPECT_FALSE(grid.column(hide).visible);
    EXPECT_TRUE(grid.column(hide).fromQuery);
    EXPECT_FALSE(grid.visibleColumns().contains(hide));
    EXPECT_EQ(grid.value(1, "g_hide").toString(), "x2");

    // Loading again reuses that column.
    QSqlQuery again = Db::exec("SELECT g_code, g_hide FROM gridt");
    grid.loadQuery(again);
    // The five columns set above and the hidden one added by the first load. The second query
    // lacks three of the fields, yet their columns stay.
    EXPECT_EQ(grid.columnCount(), 6);
}

TEST_F(GridQuery, WithoutColumnsOneColumnPerField)
{
    Db::exec("CREATE TABLE gridu (u_code VARCHAR(5), u_amt DOUBLE PRECISION)");
    Db::exec("INSERT INTO gridu VALUES (:p_u_code, :p_u_amt)", {{":p_u_code", "X"}, {":p_u_amt", 2.5}});
    TGridView grid;
    QSqlQuery q = Db::exec("SELECT u_code, u_amt FROM gridu");
    grid.loadQuery(q);
    ASSERT_EQ(grid.columnCount(), 2);
    // The column's type comes from the field's: DOUBLE PRECISION becomes Float, which is then
    // shown without a fixed format as 2.5.
    EXPECT_EQ(grid.column(1).valueType, "Float");
    EXPECT_TRUE(grid.column(1).visible);
    EXPECT_EQ(grid.displayText(0, 1), "2.5");
}

// A read the engine fails part-way (a division by zero met at the fifth row) leaves the grid
// empty: neither the four rows before it nor those of the load before stay to be exported.
TEST_F(GridQuery, AReadThatFailsPartWayLeavesNoRows)
{
    TGridView grid;
    grid.setColumns({TGridColumn::number("N", "N")});
    QSqlQuery good = Db::exec("SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE");
    // This load succeeds first, so rows left over from it would be noticed after the failure.
    grid.loadQuery(good);
    ASSERT_EQ(grid.rowCount(), 2);
    // The recursion counts i from 1 to 9 and the divisor i - 5 reaches zero at the fifth row. The
    // statement itself starts without error, so the failure appears while loadQuery fetches, after
    // rows such as 100 / -4 = -25 have been read.
    QSqlQuery bad = Db::exec("WITH RECURSIVE n (i) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT i + 1 FROM n WHERE i < 9) "
                             "SELECT 100 / (i - 5) AS N FROM n");
    EXPECT_THROW(grid.loadQuery(bad), TDbError);
    EXPECT_EQ(grid.rowCount(), 0);
}

} // namespace
