// The media entry screens' keys as pressed: the record frame's chain and the AOR screen's
// kind boxes, as tables of a key in a field and where the focus lands, and the frame's chain
// walked with Enter alone in the main window.

#include "tests/media/MediaFixture.h"

#include "core/PublicVar.h"
#include "media/entry/ME235P.h"
#include "media/entry/ME237P.h"
#include "tests/support/KeyCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace MediaTest;
using KeyCases::TExpect;

namespace {

class MediaKeysTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
    }
};

TEST_F(MediaKeysTest, RecordFrameMovesAlongItsChainOpensListsAndFlipsBoxesOnAnyKey)
{
    TME235F f;
    f.resize(1280, 760);
    KeyCases::run(&f, {
                          {"ac_year", Qt::Key_Return, TExpect::Focus, "ac_mnth"},
                          {"ac_year", Qt::Key_PageDown, TExpect::List},
                          {"ac_mnth", Qt::Key_Down, TExpect::List},
                          {"ac_mnth", Qt::Key_Return, TExpect::Focus, "ac_clcd"}, // searches, then moves on
                          {"ac_sjnm", Qt::Key_Return, TExpect::Focus, "ac_cgcd"},
                          // A tick box flips on any key but Enter, and every key moves on.
                          {"ac_invo", Qt::Key_Space, TExpect::Ticked, "ac_seqn"},
                          {"ac_invo", Qt::Key_F1, TExpect::Unticked, "ac_seqn", true},
                          {"ac_invo", Qt::Key_Return, TExpect::Unticked, "ac_seqn"},
                          // The rate of this screen is confirmed with Enter: its list stays shut.
                          {"ac_youl", Qt::Key_PageDown, TExpect::Focus, "ac_youl"},
                      });
}

TEST_F(MediaKeysTest, AorKindBoxesLeadToTheYearAndTheFirstFocusIsTheFirstKind)
{
    TME237F f;
    f.resize(1400, 760);
    EXPECT_EQ(KeyCases::shownFocus(&f), "CB_jk");
    KeyCases::run(&f, {
                          // Enter: a ticked kind goes to the year, an unticked one to the next kind.
                          {"CB_jk", Qt::Key_Return, TExpect::Unticked, "CB_me"},
                          {"CB_me", Qt::Key_Return, TExpect::Unticked, "CB_ki"},
                          {"CB_ki", Qt::Key_Return, TExpect::Unticked, "ac_year"},
                          {"CB_me", Qt::Key_Return, TExpect::Ticked, "ac_year", true},
                          // F1 flips the box; unticking goes to the next kind, ticking to the year.
                          {"CB_jk", Qt::Key_F1, TExpect::Ticked, "ac_year"},
                          {"CB_jk", Qt::Key_F1, TExpect::Unticked, "CB_me", true},
                          {"CB_me", Qt::Key_F1, TExpect::Unticked, "CB_ki", true},
                          {"CB_ki", Qt::Key_F1, TExpect::Ticked, "ac_year"},
                          // The other fields keep the conventions.
                          {"ac_year", Qt::Key_PageDown, TExpect::List},
                          {"ac_mekb", Qt::Key_Down, TExpect::List},
                          {"ac_neyg", Qt::Key_Return, TExpect::Focus, "ac_amnt"},
                      });
    // A kind ticked by F1 unticks the other two, as its click does.
    f.CB_me->setChecked(true);
    f.CB_jk->setChecked(false);
    f.CB_jk->setFocus();
    QTest::keyClick(f.CB_jk, Qt::Key_F1);
    EXPECT_TRUE(f.CB_jk->isChecked());
    EXPECT_FALSE(f.CB_me->isChecked());
    // "부가세처리안함" ticked by F1 takes the fee VAT away.
    f.ac_susu->setText("10,000");
    f.ac_suvt->setText("1,000");
    f.CB_novat->setChecked(false);
    f.CB_novat->setFocus();
    QTest::keyClick(f.CB_novat, Qt::Key_F1);
    EXPECT_TRUE(f.CB_novat->isChecked());
    EXPECT_EQ(f.ac_suvt->text(), "0");
}

// Opened as a tab of the main window, a CATV placement typed with Enter alone from the year
// to the main window's save button.
TEST_F(MediaKeysTest, RecordFrameWalksFromTheYearToTheSaveButton)
{
    KeyCases::walk("TME235F", {{"ac_year", "2024"},
                               {"ac_mnth", "05"},
                               {"ac_clcd", "A0001"},
                               {"ac_brcd", "001"},
                               {"ac_sjnm", "봄 캠페인"},
                               {"ac_cgcd", "A0001"},
                               {"ac_mecd", "30001"},
                               {"ac_mscd", "B0001"},
                               {"ac_prog", "봄 특집"},
                               {"ac_dhcd", "B0002"},
                               {"ac_aenm", "홍길동"},
                               {"ac_stdt", "2024-05-03"},
                               {"ac_endt", "2024-05-20"},
                               {"ac_cgdt", "2024-05-31"},
                               {"ac_exec"},
                               {"ac_invo"},
                               {"ac_seqn", "1"},
                               {"ac_amnt", "7000"},
                               {"ac_amvt"},
                               {"ac_youl"},
                               {"ac_susu"},
                               {"ac_suvt"}});
}

} // namespace
