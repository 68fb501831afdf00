// The user's grouping of a grid: the header menu groups and ungroups, the group-by area
// names the levels and a click on one takes it out, group rows carry counts and sums, the
// grouping follows the stored layout, and "그룹해제" leaves the grid painting.

#include "core/grid/Grid.h"
#include "core/grid/GridGrouping.h"
#include "core/grid/GridModel.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/MsgForm.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A screen whose one grid the user may group; its layout is stored as every screen's is.
class TGG901F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TGG901F(QWidget *p = nullptr) : TMsgForm(p)
    {
        View1 = new TGridView(this);
        View1->setObjectName("View1");
        TGridColumn cnt = TGridColumn::number("CNT", "건수");
        cnt.footer = TGridSummary::Count;
        TGridColumn amt = TGridColumn::number("AMT", "광고비");
        amt.footer = TGridSummary::Sum;
        View1->setColumns({TGridColumn::text("CLNM", "광고주명", 100), TGridColumn::text("MSNM", "매체사", 100), cnt, amt,
                           TGridColumn::hidden("CODE")});
        View1->setRows({{"한빛", "KBS", {}, 100.0, "1"},
                        {"가람", "MBC", {}, 20.0, "2"},
                        {"한빛", "MBC", {}, 300.0, "3"},
                        {"가람", "MBC", {}, 5.0, "4"}});
        (new QVBoxLayout(this))->addWidget(View1);
        area = TGridGrouping::enable(View1);
        TPublicFUNC::LoadGridLayouts(this, {View1});
    }
    ~TGG901F() override { TPublicFUNC::SaveGridLayouts(this, {View1}); }
    TGridView *View1;
    TGridGroupArea *area;
};

// Every shown model row as "caption|count|amount" for group rows and "name|amount" for data.
QStringList ggRows(TGridView *g)
{
    QStringList out;
    TGridModel *m = g->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->isGroupRow(r))
            out << m->index(r, 0).data().toString() + "|" + m->index(r, 2).data().toString() + "|" +
                       m->index(r, 3).data().toString();
        else
            out << m->index(r, 0).data().toString() + "|" + m->index(r, 3).data().toString();
    }
    return out;
}

QAction *ggAction(QMenu *menu, const char *name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

class GridGrouping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestMessages::clear();
        QDir(TPaths::gridFolder()).removeRecursively();
    }
    void TearDown() override { QDir(TPaths::gridFolder()).removeRecursively(); }
};

TEST_F(GridGrouping, HeaderMenuGroupsWithCountsAndSumsAndTheAreaUngroups)
{
    TGG901F f;
    EXPECT_TRUE(f.area->captions().isEmpty());
    std::unique_ptr<QMenu> menu(TGridGrouping::headerMenu(f.View1, 0));
    ASSERT_TRUE(ggAction(menu.get(), "groupColumn"));
    EXPECT_FALSE(ggAction(menu.get(), "ungroupAll")); // nothing grouped yet
    ggAction(menu.get(), "groupColumn")->trigger();

    EXPECT_EQ(f.View1->groupColumns(), QList<int>{0});
    EXPECT_EQ(f.area->captions(), QStringList{"광고주명"});
    EXPECT_EQ(ggRows(f.View1), (QStringList{"광고주명 : 가람 (2건)|2|25", "가람|20", "가람|5",
                                            "광고주명 : 한빛 (2건)|2|400", "한빛|100", "한빛|300"}));
    // The caption runs over the text columns up to the count.
    EXPECT_EQ(f.View1->tableView()->columnSpan(0, 0), 2);
    EXPECT_EQ(f.View1->tableView()->columnSpan(1, 0), 1);
    // The footer still counts and sums every record.
    EXPECT_EQ(f.View1->footerText(2), "4");
    EXPECT_EQ(f.View1->footerText(3), "425");

    // A second level from the menu of another header, then the first taken out in the area.
    std::unique_ptr<QMenu> second(TGridGrouping::headerMenu(f.View1, 1));
    ggAction(second.get(), "groupColumn")->trigger();
    EXPECT_EQ(f.View1->groupColumns(), (QList<int>{0, 1}));
    EXPECT_EQ(f.area->captions(), (QStringList{"광고주명", "매체사"}));
    ASSERT_TRUE(f.area->button("CLNM"));
    QTest::mouseClick(f.area->button("CLNM"), Qt::LeftButton);
    EXPECT_EQ(f.View1->groupColumns(), QList<int>{1});
    EXPECT_FALSE(f.area->button("CLNM"));
    EXPECT_EQ(ggRows(f.View1), (QStringList{"매체사 : KBS (1건)|1|100", "한빛|100", "매체사 : MBC (3건)|3|325", "가람|20",
                                            "한빛|300", "가람|5"}));
}

TEST_F(GridGrouping, MenuOfAGroupedColumnAndUngroupAll)
{
    TGG901F f;
    TGridGrouping::groupBy(f.View1, 0);
    TGridGrouping::groupBy(f.View1, 1);
    TGridGrouping::groupBy(f.View1, 0); // already grouped: no second level
    TGridGrouping::groupBy(f.View1, 4); // hidden: not offered, not grouped
    TGridGrouping::groupBy(f.View1, 9); // unknown
    EXPECT_EQ(f.View1->groupColumns(), (QList<int>{0, 1}));

    std::unique_ptr<QMenu> menu(TGridGrouping::headerMenu(f.View1, 1));
    EXPECT_FALSE(ggAction(menu.get(), "groupColumn"));
    ASSERT_TRUE(ggAction(menu.get(), "ungroupColumn"));
    ggAction(menu.get(), "ungroupColumn")->trigger();
    EXPECT_EQ(f.View1->groupColumns(), QList<int>{0});

    std::unique_ptr<QMenu> all(TGridGrouping::headerMenu(f.View1, 3));
    ASSERT_TRUE(ggAction(all.get(), "ungroupAll"));
    EXPECT_EQ(ggAction(all.get(), "ungroupAll")->text(), "그룹해제");
    ggAction(all.get(), "ungroupAll")->trigger();
    EXPECT_TRUE(f.View1->groupColumns().isEmpty());
    EXPECT_TRUE(f.area->captions().isEmpty());
    EXPECT_EQ(f.View1->model()->rowCount(), 4);
    EXPECT_TRUE(f.View1->updatesEnabled());
}

TEST_F(GridGrouping, GroupingLeftOnComesBackWithTheStoredLayoutAndShowsInTheArea)
{
    {
        TGG901F f;
        TGridGrouping::groupBy(f.View1, 1);
    }
    TGG901F g;
    EXPECT_EQ(g.View1->groupColumns(), QList<int>{1});
    EXPECT_EQ(g.area->captions(), QStringList{"매체사"});
    ASSERT_TRUE(g.area->button("MSNM"));
    // Enabling twice gives the one area.
    EXPECT_EQ(TGridGrouping::enable(g.View1), g.area);
    EXPECT_EQ(TGridGrouping::area(g.View1), g.area);
}

TEST_F(GridGrouping, RightClickOnAHeaderOpensItsMenu)
{
    TGG901F f;
    f.resize(500, 300);
    f.show();
    QHeaderView *hh = f.View1->tableView()->horizontalHeader();
    EXPECT_EQ(hh->contextMenuPolicy(), Qt::CustomContextMenu);
    // The menu opens modally; close it from the event loop and see which one it was.
    QString seen;
    QTimer::singleShot(0, [&] {
        if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : m->actions())
                seen += a->objectName() + ";";
            m->close();
        }
    });
    emit hh->customContextMenuRequested(QPoint(hh->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(seen, "groupColumn;");
}

} // namespace

#include "GridGroupingTest.moc"
