/*
 * Checks the pivot computation without a widget, from a handful of advertising rows to the
 * finished table of header and body cells. The helper functions flatten a table into label lists
 * and cell texts, so a test can compare a whole layout at once. One parameterized test builds a
 * fresh model for each arrangement of fields; the fixture tests start from a model with two row
 * levels and two column levels and then change it. After a change they ask the model for its table
 * again, because the layout follows the groups, options and field places set before.
 */
#include "core/pivot/PivotModel.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Media business rows: two advertisers, three brands, four media, one empty commission.
TPivotSource mediaRows()
{
    // Spend adds up to 1050 and commission to -10, the figures behind the expected grand totals.
    // An empty QVariant is a record without commission, which is not the same as 0: the average
    // leaves it out, and a cell made only of such records prints blank.
    TPivotSource s;
    s.fields = QStringList{"광고주명", "브랜드명", "년", "월", "매체", "광고비", "수수료"};
    s.rows = {
        {"가나상사", "b1", "2024", "01", "1 TV", 100.0, 10.0},
        {"가나상사", "b1", "2024", "02", "3 신문", 200.0, 20.0},
        {"가나상사", "b2", "2024", "01", "1 TV", 300.0, QVariant()},
        {"다라물산", "b3", "2024", "01", "A AOR", 400.0, -40.0},
        {"다라물산", "b3", "2025", "01", "9 디지털", 50.0, QVariant()},
    };
    return s;
}

// Each body row's labels: the header cells that start in that row, joined by "/".
QStringList rowLabels(const TPivotTable &t)
{
    QStringList out;
    for (int r = t.headerRows; r < t.rows; ++r) {
        // A spanning header counts only in the row where it starts, so 가나상사 with two brands gives
        // "가나상사/b1" and then just "b2".
        QStringList parts;
        for (int c = 0; c < t.headerCols; ++c)
            if (!t.at(r, c).covered)
                parts << t.at(r, c).text;
        out << parts.join('/');
    }
    return out;
}

// Each body column's labels: the header cells that start in that column, joined by "/".
QStringList colLabels(const TPivotTable &t)
{
    QStringList out;
    for (int c = t.headerCols; c < t.cols; ++c) {
        // Read from the top down: 2024 spans its months, so "2024/01" is followed by a bare "02".
        // With two data fields the first one carries the heading above it, as in "총합계/      광고비".
        QStringList parts;
        for (int r = 0; r < t.headerRows; ++r)
            if (!t.at(r, c).covered)
                parts << t.at(r, c).text;
        out << parts.join('/');
    }
    return out;
}

QList<QStringList> bodyTexts(const TPivotTable &t)
{
    // Body coordinates start at 0 behind the headers. A blank cell still adds an empty string, so
    // positions in each row line up with the entries of colLabels().
    QList<QStringList> out;
    for (int r = 0; r < t.bodyRows(); ++r) {
        QStringList row;
        for (int c = 0; c < t.bodyCols(); ++c)
            row << t.body(r, c).text;
        out << row;
    }
    return out;
}

// One bracketed line per table row, for the failure message when a body differs.
std::string dump(const QList<QStringList> &rows)
{
    std::string s;
    for (const QStringList &r : rows)
        s += "[" + r.join(" | ").toStdString() + "]\n";
    return s;
}

// One arrangement of fields with its complete expected result. The brace lists below fill the
// members by position, so reordering them here means reordering each case as well.
struct PivotCase {
    // Becomes the last part of the test's name, so gtest needs it unique and free of spaces and
    // punctuation.
    const char *name;
    QStringList rows, cols;
    QList<TPivotField> data;
    bool empty;
    QStringList rowLabels, colLabels;
    QList<QStringList> body;
};

// gtest finds this overload by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const PivotCase &c, std::ostream *os) { *os << c.name; }

TPivotModel modelOf(const PivotCase &c)
{
    TPivotModel m;
    QList<TPivotField> fields;
    // The position in the list becomes the place within the area, and the first field is the
    // outermost level: {광고주명, 브랜드명} nests brands under advertisers.
    for (int i = 0; i < c.rows.size(); ++i)
        fields << TPivotField::row(c.rows[i], i);
    for (int i = 0; i < c.cols.size(); ++i)
        fields << TPivotField::column(c.cols[i], i);
    fields << c.data;
    m.setFields(fields);
    TPivotSource s = mediaRows();
    // Only the records go; the field names stay in the source. The EmptyData case then expects a
    // lone grand total row with blank cells, and no media columns.
    if (c.empty)
        s.rows.clear();
    m.setSource(s);
    return m;
}

class PivotCases : public ::testing::TestWithParam<PivotCase>
{
};

TEST_P(PivotCases, SumsTotalsAndGrandTotals)
{
    const PivotCase &c = GetParam();
    const TPivotModel m = modelOf(c);
    const TPivotTable &t = m.table();
    // EXPECT lets the test go on after a mismatch, so wrong labels and wrong sums show up in the
    // same run.
    EXPECT_EQ(rowLabels(t), c.rowLabels);
    EXPECT_EQ(colLabels(t), c.colLabels);
    EXPECT_EQ(bodyTexts(t), c.body) << dump(bodyTexts(t));
}

// The leading spaces belong to the caption and come back unchanged in the expected column labels.
// The format prints 1050 as "1,050".
const TPivotField kAmnt = TPivotField::data("광고비", 0, "      광고비", ",###");
const TPivotField kSusu = TPivotField::data("수수료", 1, "      수수료", ",###");

// The averages show how totals are made: 가나상사 has commissions 10 and 20 and one empty, so 30 / 2 =
// 15.00, while its count of spend is 3. The grand average is -10 / 3 = -3.33, taken over the
// records and not over the two group averages, which would give -12.50. With no row or column
// fields the table shrinks to one cell, 1,050.
INSTANTIATE_TEST_SUITE_P(
    Pivot, PivotCases,
    ::testing::Values(
        PivotCase{"OneRowField", {"광고주명"}, {}, {kAmnt}, false,
                  {"가나상사", "다라물산", "총합계"}, {"총합계"},
                  {{"600"}, {"450"}, {"1,050"}}},
        // Two data fields side by side; a group of one brand has no total row; an empty
        // commission adds nothing and a cell with none at all stays blank.
        PivotCase{"TwoRowFields", {"광고주명", "브랜드명"}, {}, {kAmnt, kSusu}, false,
                  {"가나상사/b1", "b2", "가나상사 합계", "다라물산/b3", "총합계"},
                  {"총합계/      광고비", "      수수료"},
                  {{"300", "30"}, {"300", ""}, {"600", "30"}, {"450", "-40"}, {"1,050", "-10"}}},
        // Media in the ascending order of their labels (digits before letters).
        PivotCase{"RowAndColumnFields", {"광고주명"}, {"매체"}, {kAmnt}, false,
                  {"가나상사", "다라물산", "총합계"},
                  {"1 TV", "3 신문", "9 디지털", "A AOR", "총합계"},
                  {{"400", "200", "", "", "600"}, {"", "", "50", "400", "450"}, {"400", "200", "50", "400", "1,050"}}},
        // Two column levels: the year heads its months; 2025 has one month, so no total.
        PivotCase{"TwoColumnFields", {"광고주명"}, {"년", "월"}, {kAmnt}, false,
                  {"가나상사", "다라물산", "총합계"},
                  {"2024/01", "02", "2024 합계", "2025/01", "총합계"},
                  {{"400", "200", "600", "", "600"}, {"400", "", "400", "50", "450"}, {"800", "200", "1,000", "50", "1,050"}}},
        PivotCase{"CountAndAverage", {"광고주명"}, {}, {TPivotField::data("광고비", 0, "건수", "#,##0", TPivotSummary::Count),
                                                      TPivotField::data("수수료", 1, "평균", "#,##0.00", TPivotSummary::Average)},
                  false, {"가나상사", "다라물산", "총합계"}, {"총합계/건수", "평균"},
                  {{"3", "15.00"}, {"2", "-40.00"}, {"5", "-3.33"}}},
        PivotCase{"EmptyData", {"광고주명"}, {"매체"}, {kAmnt, kSusu}, true,
                  {"총합계"}, {"총합계/      광고비", "      수수료"}, {{"", ""}}},
        PivotCase{"NoFieldsAtAll", {}, {}, {kAmnt}, false, {"총합계"}, {"총합계"}, {{"1,050"}}}),
    [](const ::testing::TestParamInfo<PivotCase> &i) { return std::string(i.param.name); });

// Starts each test with advertisers over brands down the side, years over months across, and spend
// as the only data field. Fully open, that is five body rows and five body columns, the sizes
// several tests count on.
class Pivot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.setFields({TPivotField::row("광고주명", 0), TPivotField::row("브랜드명", 1), TPivotField::column("년", 0),
                     TPivotField::column("월", 1), kAmnt});
        m.setSource(mediaRows());
    }
    TPivotModel m;
};

TEST_F(Pivot, ValuesByPathAgreeWithTheTable)
{
    // A path lists values from the outermost level inwards, and an empty path means the total of
    // that axis. So {"가나상사"} with {} is 100 + 200 + 300 = 600, and {} with {"2024"} is 1050 - 50 =
    // 1000.
    EXPECT_EQ(m.value({"가나상사"}, {}).toDouble(), 600);
    EXPECT_EQ(m.value({"가나상사", "b1"}, {"2024", "02"}).toDouble(), 200);
    EXPECT_EQ(m.value({}, {"2024"}).toDouble(), 1000);
    EXPECT_EQ(m.grandTotal().toDouble(), 1050);
    EXPECT_TRUE(m.value({"다라물산"}, {"2024", "02"}).isNull()); // no record there
    EXPECT_TRUE(m.value({"없는회사"}, {}).isNull());
}

TEST_F(Pivot, CollapsedGroupsShowTheirTotalsOnOneLine)
{
    m.setExpanded(TPivotArea::Row, {"가나상사"}, false);
    EXPECT_FALSE(m.isExpanded(TPivotArea::Row, {"가나상사"}));
    const TPivotTable &t = m.table();
    EXPECT_EQ(rowLabels(t), (QStringList{"가나상사", "다라물산/b3", "총합계"}));
    // The first body row and first header column, where 가나상사 starts.
    const TPivotCell &h = t.at(t.headerRows, 0);
    EXPECT_TRUE(h.expandable);
    EXPECT_FALSE(h.expanded);
    EXPECT_EQ(h.colSpan, 2); // over the brand column it hides
    EXPECT_EQ(bodyTexts(t)[0], (QStringList{"400", "200", "600", "", "600"}));

    // Opening it again by its node, as a click on the header does.
    m.toggleNode(TPivotArea::Row, h.node);
    // The table is fetched anew, since opening the group brings back its brand rows and its total
    // row.
    EXPECT_EQ(rowLabels(m.table()), (QStringList{"가나상사/b1", "b2", "가나상사 합계", "다라물산/b3", "총합계"}));
    const TPivotCell &open = m.table().at(m.table().headerRows, 0);
    EXPECT_TRUE(open.expanded);
    EXPECT_EQ(open.rowSpan, 2); // over its two brands, not over its total
}

TEST_F(Pivot, CollapseAllAndExpandAllReachEveryFieldOfBothAxes)
{
    m.collapseAll();
    const TPivotTable &t = m.table();
    EXPECT_EQ(rowLabels(t), (QStringList{"가나상사", "다라물산", "총합계"}));
    EXPECT_EQ(colLabels(t), (QStringList{"2024", "2025", "총합계"}));
    // Closed groups show their full sums: 다라물산 has 400 in 2024 and 50 in 2025, and 가나상사 has
    // nothing in 2025, so that cell is blank.
    EXPECT_EQ(bodyTexts(t), (QList<QStringList>{{"600", "", "600"}, {"400", "50", "450"}, {"1,000", "50", "1,050"}}));
    // A column group opened alone.
    m.setExpanded(TPivotArea::Column, {"2024"}, true);
    // Opening 2024 also brings back its total column, while 2025 stays closed as a single column.
    EXPECT_EQ(colLabels(m.table()), (QStringList{"2024/01", "02", "2024 합계", "2025", "총합계"}));
    m.expandAll();
    EXPECT_EQ(rowLabels(m.table()).size(), 5);
    EXPECT_EQ(colLabels(m.table()).size(), 5);
    // One field closed: its groups only.
    m.expandAllField(m.fieldIndex("년"), false);
    // Closing 년 folds the columns to the two years and the grand total; the row axis keeps its
    // five lines.
    EXPECT_EQ(colLabels(m.table()), (QStringList{"2024", "2025", "총합계"}));
    EXPECT_EQ(rowLabels(m.table()).size(), 5);
}

TEST_F(Pivot, TotalsOptionsPlaceAndShowTotals)
{
    // Only the column side moves its totals to the front; the row totals below still follow their
    // groups.
    m.columnTotalsLocation = TPivotTotalsLocation::Near;
    m.showTotalsForSingleValues = true;
    m.rowGrandTotalText = "                      총      계";
    m.columnGrandTotalText = "                    총합계";
    // The options above are plain members, so this call tells the model that they were changed.
    m.optionsChanged();
    const TPivotTable &t = m.table();
    // Column totals (and the grand total) before the columns they total.
    EXPECT_EQ(colLabels(t), (QStringList{"                    총합계", "2024 합계", "2024/01", "02", "2025 합계", "2025/01"}));
    // A group of a single brand has its total too.
    EXPECT_EQ(rowLabels(t), (QStringList{"가나상사/b1", "b2", "가나상사 합계", "다라물산/b3", "다라물산 합계",
                                         "                      총      계"}));
    // The total row of 다라물산, in the new column order: grand total 450, then 2024 with 400, its
    // months 400 and blank, then 2025 with 50 and its one month.
    EXPECT_EQ(bodyTexts(t)[4], (QStringList{"450", "400", "400", "", "50", "50"}));
}

TEST_F(Pivot, FieldsMoveBetweenAreasInOrderAndKeepTheirAllowedAreas)
{
    const int year = m.fieldIndex("년");
    ASSERT_TRUE(m.moveField(year, TPivotArea::Row, 0));
    EXPECT_EQ(m.areaFields(TPivotArea::Row), (QList<int>{year, m.fieldIndex("광고주명"), m.fieldIndex("브랜드명")}));
    EXPECT_EQ(m.areaFields(TPivotArea::Column), (QList<int>{m.fieldIndex("월")}));
    // The month was second in the column area; with the year gone the places close up and it
    // becomes first.
    EXPECT_EQ(m.field(m.fieldIndex("월")).areaIndex, 0);
    EXPECT_EQ(rowLabels(m.table()).first(), "2024/가나상사/b1");

    m.fieldRef(year).allowedAreas = {TPivotArea::Row, TPivotArea::Filter};
    // A refused move returns false and leaves the field where it was, here in the row area.
    EXPECT_FALSE(m.moveField(year, TPivotArea::Data));
    EXPECT_EQ(m.field(year).area, TPivotArea::Row);

    m.setSortOrder(m.fieldIndex("광고주명"), Qt::DescendingOrder);
    m.setFieldVisible(year, false);
    // A hidden field drops out of the row levels, so the advertiser is outermost again, and in
    // descending order 다라물산 comes before 가나상사.
    EXPECT_EQ(rowLabels(m.table()).first(), "다라물산/b3");
    EXPECT_EQ(m.areaFields(TPivotArea::Row).size(), 2);
}

TEST_F(Pivot, LayoutRoundTripKeepsAreasOrderSortAndWidthsButNotForeignEntries)
{
    QTemporaryDir dir;
    QSettings s(dir.filePath("l.ini"), QSettings::IniFormat);
    m.moveField(m.fieldIndex("월"), TPivotArea::Row, 0);
    m.setSortOrder(m.fieldIndex("브랜드명"), Qt::DescendingOrder);
    m.setFieldWidth(m.fieldIndex("광고비"), 140);
    m.storeLayout(s, "View1");
    s.setValue("View1/없는필드/Area", "Row");        // a field the view no longer has
    s.setValue("View1/광고비/Area", "Row");         // written by hand: not allowed for it below
    // Writes the entries out to the file, which a second QSettings object reads below.
    s.sync();

    TPivotModel fresh;
    TPivotField amnt = kAmnt;
    amnt.allowedAreas = {TPivotArea::Data, TPivotArea::Filter};
    fresh.setFields({TPivotField::row("광고주명", 0), TPivotField::row("브랜드명", 1), TPivotField::column("년", 0),
                     TPivotField::column("월", 1), amnt});
    fresh.setSource(mediaRows());
    QSettings r(dir.filePath("l.ini"), QSettings::IniFormat);
    fresh.restoreLayout(r, "View1");
    EXPECT_EQ(fresh.areaFields(TPivotArea::Row),
              (QList<int>{fresh.fieldIndex("월"), fresh.fieldIndex("광고주명"), fresh.fieldIndex("브랜드명")}));
    EXPECT_EQ(fresh.field(fresh.fieldIndex("브랜드명")).sortOrder, Qt::DescendingOrder);
    // The hand-written Row area is refused because this view allows only Data and Filter for the
    // field, yet the width stored beside it is still taken over.
    EXPECT_EQ(fresh.field(fresh.fieldIndex("광고비")).area, TPivotArea::Data);
    EXPECT_EQ(fresh.field(fresh.fieldIndex("광고비")).width, 140);
    // The unknown entry in the file adds no field.
    EXPECT_EQ(fresh.fieldCount(), 5);

    // Nothing stored under the name: the design stays.
    TPivotModel other(fresh);
    other.setFields({TPivotField::row("광고주명", 0), kAmnt});
    other.restoreLayout(r, "View2");
    EXPECT_EQ(other.areaFields(TPivotArea::Row), (QList<int>{0}));
}

TEST_F(Pivot, CopiesComputeOnTheirOwn)
{
    // Both ways of copying carry the closed groups along without sharing them: closing groups in
    // the copy leaves m at five rows, and assigning the copy back brings m to three.
    TPivotModel copy(m);
    copy.collapseAll();
    EXPECT_EQ(rowLabels(copy.table()).size(), 3);
    EXPECT_EQ(rowLabels(m.table()).size(), 5);
    m = copy;
    EXPECT_EQ(rowLabels(m.table()).size(), 3);
}

} // namespace
