/*
 * Checks that a grid's column layout is kept in an ini file between two openings of a screen. A
 * small form stands for the screen: its constructor loads the layout and its destructor stores it,
 * so a test plays one session by letting a form go out of scope and then opening another. Where a
 * test must not store on the way out, it sets the form's GridInitTag property to 1 before the
 * destructor runs. The grid folder on disk is the shared state, and the fixture removes it before
 * and after each test.
 */
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A screen with one remembered grid, following the layout protocol.
class TGL901F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TGL901F(const QString &suffix = {}, QWidget *p = nullptr) : TMsgForm(p), m_suffix(suffix)
    {
        // The order matters: the object name becomes part of the ini file's name and the columns
        // are what a stored layout is applied to, so both stand before LoadGridLayouts.
        View1 = new TGridView(this);
        View1->setObjectName("View1");
        TGridColumn amt = TGridColumn::number("AMT", "금액");
        amt.footer = TGridSummary::Sum;
        View1->setColumns({TGridColumn::tick(), TGridColumn::text("CODE", "CODE", 60),
                           TGridColumn::text("NAME", "회사명", 120), amt, TGridColumn::text("KIND", "구분", 40)});
        View1->setRows({{false, "A1", "가", 1.0, "A"}, {false, "B1", "나", 2.0, "B"}, {false, "A2", "다", 3.0, "A"}});
        (new QVBoxLayout(this))->addWidget(View1);
        TPublicFUNC::LoadGridLayouts(this, {View1}, m_suffix);
    }
    // View1 is a child widget, deleted by the QWidget base destructor that runs after this body,
    // so the grid is still alive while its layout is read.
    ~TGL901F() override { TPublicFUNC::SaveGridLayouts(this, {View1}, m_suffix); }
    TGridView *View1;
    QString m_suffix;
};

class GridLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestMessages::clear();
        // A file left from an earlier run would be loaded by the next form and change the designed
        // widths the tests expect.
        QDir(TPaths::gridFolder()).removeRecursively();
    }
    void TearDown() override { QDir(TPaths::gridFolder()).removeRecursively(); }
    // The name joins form name, grid name and suffix: "20191021" gives TGL901FView120191021.ini.
    static QString file(const QString &suffix = {})
    {
        return QDir(TPaths::gridFolder()).filePath("TGL901FView1" + suffix + ".ini");
    }
};

TEST_F(GridLayout, FirstOpeningCreatesAnEmptyFileAndKeepsTheDesign)
{
    auto *f = new TGL901F;
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_EQ(TPublicFUNC::GridIniFile("TGL901F", "View1"), file());
    EXPECT_EQ(f->View1->visibleColumns(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f->View1->column(2).width, 120);
    EXPECT_TRUE(f->View1->sortColumns().isEmpty());
    f->setProperty("GridInitTag", 1); // do not store on the way out
    delete f;
    // Opening made the file, and closing with the property set wrote nothing into it.
    EXPECT_EQ(QFile(file()).size(), 0);
}

TEST_F(GridLayout, ArrangementSurvivesReopeningButFiltersDoNot)
{
    {
        TGL901F f;
        QHeaderView *h = f.View1->tableView()->horizontalHeader();
        // moveSection takes visual positions, not column numbers, so the present position of
        // column 2 is looked up first. The order becomes 0, 2, 1, 3, 4.
        h->moveSection(h->visualIndex(2), 1); // 회사명 before CODE
        f.View1->setColumnWidth(1, 77);
        f.View1->setColumnVisible(4, false);
        f.View1->setSortColumns({{3, Qt::DescendingOrder}});
        f.View1->setGroupColumns({4});
        f.View1->setFilterText("가");
    }
    // The first form has left its block, so its destructor has already written the file this one
    // reads.
    TGL901F g;
    EXPECT_EQ(g.View1->columnOrder(), (QList<int>{0, 2, 1, 3, 4}));
    EXPECT_EQ(g.View1->visibleColumns(), (QList<int>{0, 2, 1, 3}));
    EXPECT_EQ(g.View1->column(1).width, 77);
    EXPECT_EQ(g.View1->sortColumns(), (QList<QPair<int, Qt::SortOrder>>{{3, Qt::DescendingOrder}}));
    EXPECT_EQ(g.View1->groupColumns(), (QList<int>{4}));
    EXPECT_FALSE(g.View1->isFiltered());
    EXPECT_EQ(g.View1->recordCount(), 3);
    EXPECT_EQ(g.View1->recordAt(0), 2); // sorted by amount, descending, within group A
}

TEST_F(GridLayout, UnknownColumnsIgnoredAndNewColumnsKeepTheirDesign)
{
    {
        // SetUp removed the folder, and QSettings needs it for the file. The block closes before
        // the form opens, so that the QSettings destructor has written the keys to disk.
        QDir().mkpath(TPaths::gridFolder());
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("TGL901FView1/GONE/Index", 0);
        s.setValue("TGL901FView1/GONE/Width", 300);
        s.setValue("TGL901FView1/NAME/Index", 0);
        s.setValue("TGL901FView1/NAME/Width", 55);
        s.setValue("TGL901FView1/CODE/Index", 1);
        s.setValue("TGL901FView1/CODE/Visible", false);
    }
    TGL901F f;
    // NAME and CODE come in their stored order after the tick column, which the file does not
    // name. The stored position of GONE moves nothing.
    EXPECT_EQ(f.View1->columnOrder(), (QList<int>{0, 2, 1, 3, 4}));
    EXPECT_EQ(f.View1->column(2).width, 55);
    EXPECT_FALSE(f.View1->column(1).visible);
    // The file says nothing of AMT, so it keeps the width that number() gives when none is passed.
    EXPECT_EQ(f.View1->column(3).width, 90);
    EXPECT_EQ(f.View1->columnIndex("GONE"), -1);
    f.setProperty("GridInitTag", 1);
}

TEST_F(GridLayout, StoringWritesOverTheFileWithoutEmptyingIt)
{
    {
        QDir().mkpath(TPaths::gridFolder());
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("Other/Key", "stays");
        s.setValue("TGL901FView1/CODE/Width", 44);
    }
    { TGL901F f; }
    QSettings s(file(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Other/Key").toString(), "stays");
    // The stored 44 went into the grid on opening and came back out on closing, while NAME, absent
    // from the file, was added with its designed 120.
    EXPECT_EQ(s.value("TGL901FView1/CODE/Width").toInt(), 44);
    EXPECT_EQ(s.value("TGL901FView1/NAME/Width").toInt(), 120);
}

TEST_F(GridLayout, ResetAnsweredYesDeletesClosesAndStoresNothing)
{
    {
        TGL901F f;
        f.View1->setColumnWidth(2, 200);
    }
    // Made on the heap so that the test chooses when the destructor runs and can look at the file
    // before and after it.
    auto *f = new TGL901F;
    EXPECT_EQ(f->View1->column(2).width, 200);
    f->show();
    // The answer is queued first because GridInitReset asks its question before it returns.
    TestMessages::answerNext({true});
    EXPECT_TRUE(TPublicFUNC::GridInitReset(f, {f->View1}));
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Question);
    EXPECT_EQ(TestMessages::all()[0].title, "초기화 안내");
    EXPECT_EQ(TestMessages::all()[0].text,
              "Grid의 설정값이 초기화 됩니다.\r\n현재 진행작업중인 화면은 종료됩니다.\r\n계속 진행하시겠습니까?");
    EXPECT_EQ(f->Params.Values("Code"), "INITGRID");
    EXPECT_EQ(f->Params.Count(), 1);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(TPublicFUNC::GridLayoutWasReset(f));
    EXPECT_FALSE(QFile::exists(file()));
    // The destructor still calls SaveGridLayouts; after a reset that call must not bring the file
    // back.
    delete f;
    EXPECT_FALSE(QFile::exists(file()));

    TGL901F g;
    EXPECT_EQ(g.View1->column(2).width, 120);
}

TEST_F(GridLayout, ResetAnsweredNoChangesNothing)
{
    TGL901F f;
    f.View1->setColumnWidth(2, 150);
    f.show();
    TestMessages::answerNext({false});
    EXPECT_FALSE(TPublicFUNC::GridInitReset(&f, {f.View1}));
    EXPECT_TRUE(f.isVisible());
    // The file is there because opening the form created it; answering No leaves it alone.
    EXPECT_TRUE(QFile::exists(file()));
    EXPECT_FALSE(TPublicFUNC::GridLayoutWasReset(&f));
}

TEST_F(GridLayout, ResetFromThePopupMenu)
{
    auto *f = new TGL901F;
    QAction *a = TPublicFUNC::AddGridInitMenu(f, {f->View1});
    EXPECT_EQ(a->text(), "Grid초기화");
    EXPECT_TRUE(f->View1->tableView()->actions().contains(a));
    TestMessages::answerNext({true});
    // The handler runs inside trigger(), so the queued answer is used up and the reset flag can be
    // read on the next line.
    a->trigger();
    EXPECT_TRUE(TPublicFUNC::GridLayoutWasReset(f));
    delete f;
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(GridLayout, SuffixMakesASeparateFile)
{
    {
        TGL901F f("20191021");
        f.View1->setColumnWidth(2, 99);
    }
    EXPECT_TRUE(QFile::exists(file("20191021")));
    EXPECT_FALSE(QFile::exists(file()));
    {
        // Opening the form without a suffix creates the plain file even though nothing is stored
        // on closing, which is why that file exists at the end of the test.
        TGL901F plain;
        EXPECT_EQ(plain.View1->column(2).width, 120);
        plain.setProperty("GridInitTag", 1);
    }
    TGL901F again("20191021");
    EXPECT_EQ(again.View1->column(2).width, 99);
    TPublicFUNC::InitIniGRidN("TGL901F", again.View1, "20191021");
    EXPECT_FALSE(QFile::exists(file("20191021")));
    EXPECT_TRUE(QFile::exists(file()));
    // Without this the destructor would write the suffixed file again after InitIniGRidN deleted
    // it.
    again.setProperty("GridInitTag", 1);
}

TEST_F(GridLayout, UnwritableFileIsAnErrorShownNotThrownOnClose)
{
    QDir().mkpath(file()); // a folder where the file belongs: it cannot be created or written
    TGridView v;
    v.setObjectName("View1");
    v.setColumns({TGridColumn::text("CODE", "CODE")});
    EXPECT_THROW(TPublicFUNC::SetIniGRid("TGL901F", &v), TGridLayoutError);
    // Reading is no error: what cannot be read leaves the designed layout.
    EXPECT_NO_THROW(TPublicFUNC::GetIniGRid("TGL901F", &v));
    // Drops what the direct calls may have left, so that the count below covers just the life of
    // the form.
    TestMessages::clear();
    {
        TGL901F f;
        EXPECT_EQ(f.View1->column(2).width, 120);
    }
    ASSERT_EQ(TestMessages::all().size(), 1u); // the store on closing fails, shown
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Error);
    QDir().rmdir(file());
}

} // namespace

#include "GridLayoutTest.moc"
