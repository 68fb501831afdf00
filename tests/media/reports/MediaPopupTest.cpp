// The grid pop-ups of the media screens: the items of every grid and drop-down button, and
// "메인버튼활성화" giving the toolbar back to the screen after another screen took it; and the
// hints of the media screens' boxes.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class MediaPopupTest : public DbTest
{
};

// The items of the pop-up of the screen's first grid (or pivot), in order.
QList<QAction *> popupOf(TMsgForm *f)
{
    // The pivot screens show their pivot under the name; the frame's grid stays hidden.
    for (QWidget *grid : f->findChildren<QWidget *>("View1")) {
        if (!grid->isVisibleTo(f))
            continue;
        if (auto *g = qobject_cast<TGridView *>(grid))
            return g->tableView()->actions();
        return grid->actions();
    }
    return {};
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << a->text();
    return out;
}

TEST_F(MediaPopupTest, ReportScreensOfferMainButtonsAndItGivesTheToolbarBack)
{
    TestSupport::loginAs("100001", "A");
    struct TCase {
        const char *screen;
        bool print; // the screen offers print besides Excel
    };
    const TCase cases[] = {{"TME222F", true},  {"TME223F", true},  {"TME2231F", true}, {"TME225F", false},
                           {"TME224F", false}, {"TME226F", false}, {"TME227F", false}};
    TfrmMain main;
    ScreenFit::prepare(main);
    for (const TCase &c : cases) {
        delete TLoad::xGetForm(c.screen);
        TMsgForm *f = main.openScreen(c.screen);
        ASSERT_NE(f, nullptr) << c.screen;
        const QList<QAction *> items = popupOf(f);
        EXPECT_EQ(texts(items), (QStringList{"Grid초기화", "메인버튼활성화"})) << c.screen;
        // Another screen's buttons meanwhile: every one on.
        for (QPushButton *b : {main.BtnAdd, main.BtnSave, main.BtnCancel, main.BtnDelete, main.BtnPrint, main.BtnExcel})
            b->setEnabled(true);
        ASSERT_TRUE(main.BtnAdd->isEnabled());
        for (QAction *a : items)
            if (a->text() == "메인버튼활성화")
                a->trigger();
        EXPECT_FALSE(main.BtnAdd->isEnabled()) << c.screen;
        EXPECT_FALSE(main.BtnSave->isEnabled()) << c.screen;
        EXPECT_EQ(main.BtnPrint->isEnabled(), c.print) << c.screen;
        EXPECT_TRUE(main.BtnExcel->isEnabled()) << c.screen;
        main.closeTab(TLoad::tabOf(main.MainTab, c.screen));
    }
}

TEST_F(MediaPopupTest, ScreensOutsideThoseKeepTheResetAlone)
{
    TestSupport::loginAs("100001", "A");
    TfrmMain main;
    ScreenFit::prepare(main);
    EXPECT_EQ(texts(popupOf(main.openScreen("TME219F"))), QStringList{"Grid초기화"});
    // The AOR fee entry names its item as its other lists do.
    EXPECT_EQ(texts(popupOf(main.openScreen("TME237F"))), QStringList{"그리드초기화"});
}

// Every grid of every media screen offers its layout reset; the screens that offer more, or
// nothing, are listed.
TEST_F(MediaPopupTest, EveryGridOffersItsItems)
{
    TestSupport::loginAs("100001", "A");
    // Screen, grid or drop-down button, items ("-" a separator; none: no menu opens).
    const std::vector<ScreenFit::TPopupCase> cases = {
        {"TME210F", "View1", ""},
        {"TME211F", "View1", "Grid초기화|복사이동"},
        {"TME211F", "부가처리", "Grid초기화|복사이동"},
        {"TME212F", "View1", "Grid초기화|ExcelDown"},
        {"TME213F", "View1", ""},
        {"TME214F", "View1", "ExcelDown|Grid초기화"},
        {"TME215F", "View1", "ExcelDown|Grid초기화"},
        {"TME222F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME223F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME223F", "View2", "Grid초기화|메인버튼활성화", "CB2"},
        {"TME2231F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME224F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME225F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME226F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME227F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME228F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME229F", "View1", "Grid초기화|메인버튼활성화"},
        {"TME230F", "View1", "기본ExcelDown|UserPrint|-|Grid초기화|복사이동"},
        {"TME230F", "부가처리", "기본ExcelDown|UserPrint|-|Grid초기화|복사이동"},
        {"TME235F", "View1", "기본ExcelDown|UserPrint|-|Grid초기화|복사이동"},
        {"TME236F", "View1", "기본ExcelDown|-|Grid초기화|복사이동"},
        {"TME237F", "View1", "그리드초기화"},
        {"TME240F", "View1", "기본ExcelDown|UserPrint|-|Grid초기화|복사이동|수금,지급일 입력"},
        {"TME250F", "View1", "기본ExcelDown|UserPrint|-|Grid초기화|복사이동"},
        {"TME251F", "View1", ""},
        {"TME252F", "View1", ""},
        {"TME253F", "View1", ""},
    };
    ScreenFit::expectPopupsOfAll(QRegularExpression("^TME"), cases);
}

// The hints of boxes as the user sees them: the tool tip over them, or the greyed text of an
// empty box.
TEST_F(MediaPopupTest, FieldHintsShowOverTheirBoxes)
{
    TestSupport::loginAs("100001", "A");
    const std::vector<ScreenFit::TWidgetHintCase> cases = {
        {"TME216F", "ac_seqn", "전파는 시퀀스가 1로 되어 있습니다."},
        {"TME251F", "ac_meku", "선택"},
    };
    ScreenFit::expectWidgetHints(cases);
}

} // namespace
