// The grid pop-ups of the media report screens and of the AOR fee entry: their items, and
// "메인버튼활성화" giving the toolbar back to the screen after another screen took it.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QPushButton>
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

} // namespace
