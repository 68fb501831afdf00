/*
 * Checks the pivot widget and the shared functions around it: what its table view shows, how
 * groups react to clicks, when the screen is refreshed, how a layout is kept in a file, how the
 * pivot is written to a workbook and how it loads a query result. The fixture fills one view with
 * two data fields under each medium and puts column totals first, so grand totals stand in the
 * first body columns. Layout files live in a shared grid folder, which is emptied before and after
 * each fixture test so that no stored layout leaks into the next one.
 */
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/pivot/PivotExport.h"
#include "core/pivot/PivotView.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>
#include <tuple>

namespace {

TPivotSource viewMediaRows()
{
    // The seven-digit amount makes the thousands separators visible. Spend of b1 is 1234567 + 200
    // = 1234767, and all spend together is 1235467.
    TPivotSource s;
    s.fields = QStringList{"광고주명", "브랜드명", "매체", "광고비", "수수료"};
    s.rows = {
        {"가나상사", "b1", "1 TV", 1234567.0, 10.0},
        {"가나상사", "b1", "3 신문", 200.0, 20.0},
        {"가나상사", "b2", "1 TV", 300.0, QVariant()},
        {"다라물산", "b3", "A AOR", 400.0, -40.0},
    };
    return s;
}

// The pivot of the media total screens: medium across, advertiser and brand down.
QList<TPivotField> mediaFields()
{
    // The fields are listed in another order than they appear on screen; area and place within the
    // area decide the layout. The allowed areas keep the medium out of the rows and the advertiser
    // and brand out of the columns, with Filter open to all three.
    TPivotField medium = TPivotField::column("매체", 0);
    medium.allowedAreas = {TPivotArea::Column, TPivotArea::Filter};
    medium.alignment = Qt::AlignHCenter;
    TPivotField client = TPivotField::row("광고주명", 0);
    client.allowedAreas = {TPivotArea::Row, TPivotArea::Filter};
    client.totalsStyle = "Active";
    client.width = 120;
    TPivotField brand = TPivotField::row("브랜드명", 1);
    brand.allowedAreas = {TPivotArea::Row, TPivotArea::Filter};
    return {medium, client, brand, TPivotField::data("광고비", 0, "      광고비", ",###"),
            TPivotField::data("수수료", 1, "      수수료", ",###")};
}

class PivotView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The export test expects an empty message list, so messages from earlier tests have to go
        // first.
        TestMessages::clear();
        QDir(TPaths::gridFolder()).removeRecursively();
        // The object name becomes part of the layout file's name and the group inside it.
        view.setObjectName("View1");
        view.resize(900, 360);
        view.setFields(mediaFields());
        view.model().columnGrandTotalText = "                    총합계";
        view.model().rowGrandTotalText = "                      총      계";
        view.model().columnTotalsLocation = TPivotTotalsLocation::Near;
        view.model().showTotalsForSingleValues = true;
        // Called once after the option members are set, so that the model takes them into account.
        view.model().optionsChanged();
        view.setSource(viewMediaRows());
    }
    void TearDown() override { QDir(TPaths::gridFolder()).removeRecursively(); }
    ::TPivotView view;
};

TEST_F(PivotView, ShowsTheTableWithSpansAndOpensGroupsOnClick)
{
    QTableView *t = view.tableView();
    const TPivotTable &tb = view.model().table();
    ASSERT_EQ(t->model()->rowCount(), tb.rows);
    ASSERT_EQ(t->model()->columnCount(), tb.cols);
    // Header rows: medium values over the two data captions; the grand total first.
    EXPECT_EQ(t->model()->index(0, 2).data().toString(), "                    총합계");
    EXPECT_EQ(t->columnSpan(0, 2), 2);
    EXPECT_EQ(t->model()->index(1, 2).data().toString(), "      광고비");
    const int body = tb.headerRows;
    // The view puts "- " before an open group and "+ " before a closed one; the model's own text
    // has no such mark.
    EXPECT_EQ(t->model()->index(body, 0).data().toString(), "- 가나상사");
    EXPECT_EQ(t->rowSpan(body, 0), 2);
    // The first body column is the grand total of spend, here for b1: 1234567 on TV plus 200 in
    // newspapers.
    EXPECT_EQ(t->model()->index(body, 2).data().toString(), "1,234,767");
    // The width set on the advertiser field in mediaFields().
    EXPECT_EQ(t->columnWidth(0), 120);

    // Emitting the signal directly stands for a mouse click, without depending on pixel positions.
    emit t->clicked(t->model()->index(body, 0)); // closes 가나상사
    EXPECT_EQ(t->model()->index(body, 0).data().toString(), "+ 가나상사");
    // The closed header also covers the brand column, which has nothing to show for this group.
    EXPECT_EQ(t->columnSpan(body, 0), 2);
    EXPECT_EQ(t->model()->rowCount(), tb.headerRows + 4); // 가나, 다라/b3, 다라 합계, 총계

    ASSERT_TRUE(view.grab().save(TestSupport::grabFile("pivot.png")));
}

TEST_F(PivotView, UpdatesNestAndRepaintOnceAtTheEnd)
{
    view.beginUpdate();
    view.beginUpdate();
    view.collapseAll();
    view.endUpdate();
    const int rowsBefore = view.tableView()->model()->rowCount();
    // The inner endUpdate() only lowers the nesting. The model has already closed its groups and
    // has 2 header rows and 3 body rows, while the screen still shows 8 rows.
    EXPECT_GT(rowsBefore, view.model().table().rows); // still the old table on screen
    view.endUpdate();
    EXPECT_EQ(view.tableView()->model()->rowCount(), view.model().table().rows);
}

TEST_F(PivotView, LayoutFileRoundTripThroughTheSharedFunctions)
{
    // The file name is the form name followed by the view's object name.
    const QString file = QDir(TPaths::gridFolder()).filePath("TME226FView1.ini");
    TPublicFUNC::GetIniPivotGRid("TME226F", &view); // first opening: an empty file, design kept
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(view.model().areaFields(TPivotArea::Row).size(), 2);

    // Brand goes outside the advertiser and the medium sorts downwards, two changes that differ
    // from the design and so prove that the second view really read the file.
    view.moveField(view.fieldIndex("브랜드명"), TPivotArea::Row, 0);
    view.model().setSortOrder(view.fieldIndex("매체"), Qt::DescendingOrder);
    TPublicFUNC::SetIniPivotGRid("TME226F", &view);
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_TRUE(s.childGroups().contains("View1")); // stored under the pivot's own name
    }

    ::TPivotView again;
    // The same object name leads to the same file; another name would miss the stored layout.
    again.setObjectName("View1");
    again.setFields(mediaFields());
    again.setSource(viewMediaRows());
    TPublicFUNC::GetIniPivotGRid("TME226F", &again);
    EXPECT_EQ(again.model().areaFields(TPivotArea::Row),
              (QList<int>{again.fieldIndex("브랜드명"), again.fieldIndex("광고주명")}));
    EXPECT_EQ(again.model().field(again.fieldIndex("매체")).sortOrder, Qt::DescendingOrder);
    // With the brand outermost, the first body header is b1 and no longer 가나상사.
    EXPECT_EQ(again.tableView()->model()->index(again.model().table().headerRows, 0).data().toString(), "- b1");

    TPublicFUNC::InitIniPivotGRid("TME226F", &again);
    // Resetting the layout removes the stored file.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PivotView, ExportWritesTheExpandedPivotAsNumbersWithMergedHeaders)
{
    view.collapseAll(); // the screen shows closed groups; the export opens them all
    // Keeps the finished workbook from being opened on the desktop during the test;
    // lastOpenedFile() still gives its path.
    TExcelFiles::setDesktopOpenEnabled(false);
    TPublicFUNC::GridExportPivotExcel(&view, true);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("\n").toStdString();
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // The screen keeps its closed groups.
    EXPECT_EQ(view.model().table().bodyRows(), 3);

    const QJsonObject d = ExcelTestPython::dump(file);
    auto cell = [&](const char *a) { return ExcelTestPython::cell(d, "Sheet1", a); };
    // Row 1: the grand total column first, then the media; row 2 the data captions.
    EXPECT_EQ(cell("C1")["value"].toString(), "                    총합계");
    EXPECT_EQ(cell("E1")["value"].toString(), "1 TV");
    EXPECT_EQ(cell("G1")["value"].toString(), "3 신문");
    EXPECT_EQ(cell("I1")["value"].toString(), "A AOR");
    EXPECT_EQ(cell("C2")["value"].toString(), "      광고비");
    EXPECT_EQ(cell("A2")["value"].toString(), "광고주명");
    // Rows from 3: 가나상사 over b1 and b2, its total, 다라물산 over b3, its total, the grand total.
    EXPECT_EQ(cell("A3")["value"].toString(), "가나상사");
    EXPECT_EQ(cell("B3")["value"].toString(), "b1");
    EXPECT_EQ(cell("B4")["value"].toString(), "b2");
    EXPECT_EQ(cell("A5")["value"].toString(), "가나상사 합계");
    EXPECT_EQ(cell("A8")["value"].toString(), "                      총      계");
    // The type "n" shows that the amount was written as a number and not as its formatted text
    // "1,234,767".
    EXPECT_EQ(cell("C3")["type"].toString(), "n");
    EXPECT_EQ(cell("C3")["value"].toDouble(), 1234767);
    const QJsonValue f4 = cell("F4")["value"];
    // The reader may report a blank cell as null or leave it out, so both count as empty.
    EXPECT_TRUE(f4.isNull() || f4.isUndefined()); // b2 has no commission
    EXPECT_EQ(cell("C8")["value"].toDouble(), 1235467);
    // Commission over all rows: 10 + 20 - 40 = -10.
    EXPECT_EQ(cell("D8")["value"].toDouble(), -10);
    EXPECT_EQ(cell("C8")["format"].toString(), "#,##0");
    EXPECT_EQ(cell("A1")["format"].toString(), "#,##0"); // the whole used range
    const QJsonArray merges = d["merges"].toObject()["Sheet1"].toArray();
    QStringList m;
    for (const auto &v : merges)
        m << v.toString();
    EXPECT_TRUE(m.contains("A3:A4")) << m.join(',').toStdString();  // 가나상사 over its brands
    EXPECT_TRUE(m.contains("C1:D1")) << m.join(',').toStdString();  // the grand total over its two data columns
    EXPECT_TRUE(m.contains("A5:B5")) << m.join(',').toStdString();  // the total caption over both row columns
}

TEST_F(PivotView, ExportWithoutExpandKeepsTheShownGroups)
{
    view.collapseAll();
    const auto book = TPublicFUNC_Pivot::PivotWorkbook(view.model(), false);
    const TWorksheet *ws = book->activeSheet();
    // Two header rows and three body rows, so the sheet ends where the shown table does.
    EXPECT_EQ(ws->lastRow(), view.model().table().rows);
    // Worksheet cells count from 1, so row 3 is the first body row. The text has no "+ " mark,
    // which belongs to the screen alone.
    EXPECT_EQ(ws->cell(3, 1).text, "가나상사");
    EXPECT_EQ(ws->cell(4, 1).text, "다라물산");
}

class PivotQuery : public DbTest
{
};

// The column aliases serve as field names, which is how the pivot fields find their values. 가 adds
// up to 100 + 50 = 150, TV to 100 + 7 = 107, and everything to 157.
TEST_F(PivotQuery, TakesTheRowsOfAQueryResult)
{
    Db::exec("create table PVT_T (NM varchar(20), MD varchar(10), AMNT double precision)");
    const std::vector<std::tuple<QString, QString, double>> rows{
        {"가", "1 TV", 100}, {"가", "2 Radio", 50}, {"나", "1 TV", 7}};
    for (const auto &[nm, md, amnt] : rows)
        Db::exec("insert into PVT_T (NM, MD, AMNT) values (:p_nm, :p_md, :p_amnt)",
                 {{":p_nm", nm}, {":p_md", md}, {":p_amnt", amnt}});
    QSqlQuery q = Db::exec("select NM as \"광고주명\", MD as \"매체\", AMNT as \"광고비\" from PVT_T");
    ::TPivotView v;
    v.setFields({TPivotField::row("광고주명", 0), TPivotField::column("매체", 0), TPivotField::data("광고비", 0)});
    v.loadQuery(q);
    EXPECT_EQ(v.model().source().rows.size(), 3u);
    // Korean column names as the driver garbles them are still found by the fields.
    EXPECT_EQ(v.model().source().fieldIndex("광고주명"), 0);
    EXPECT_EQ(v.model().source().fieldIndex("광고비"), 2);
    // The amount arrives as a double, so it can be summed without converting text.
    EXPECT_EQ(v.model().source().rows[0], (QVariantList{"가", "1 TV", 100.0}));
    EXPECT_EQ(v.model().value({"가"}, {}).toDouble(), 150);
    EXPECT_EQ(v.model().value({}, {"1 TV"}).toDouble(), 107);
    EXPECT_EQ(v.model().grandTotal().toDouble(), 157);
}

} // namespace
