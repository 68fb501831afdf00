// The keys of the media performance listings as the user presses them: the first focus of
// each screen, the preset and period chain to the search button, and the listings whose
// advertiser code is their last field.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "media/reports/ME217P.h"
#include "media/reports/ME218P.h"
#include "media/reports/ME2231P.h"
#include "media/reports/ME223P.h"
#include "media/reports/Me231P.h"
#include "tests/support/KeyCases.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace MediaPerformance;
using KeyCases::TExpect;

namespace {

using MediaPerformanceKeysTest = MediaPerformanceTest;

TEST_F(MediaPerformanceKeysTest, FirstFocusAndEnterChains)
{
    {
        TME218F f;
        EXPECT_EQ(KeyCases::shownFocus(&f), "S_select");
        KeyCases::run(&f, {{"S_select", Qt::Key_PageDown, TExpect::List},
                           {"S_select", Qt::Key_Return, TExpect::Focus, "ac_year"},
                           {"ac_mnth2", Qt::Key_Return, TExpect::Focus, "ProBTN"}});
    }
    {
        TME231F f;
        EXPECT_EQ(KeyCases::shownFocus(&f), "S_select");
    }
    {
        TME217F f;
        EXPECT_EQ(KeyCases::shownFocus(&f), "ac_mekb");
        KeyCases::run(&f, {{"ac_mnth2", Qt::Key_Return, TExpect::Focus, "ac_dskb"}});
    }
    {
        // A found advertiser moves on to the search button.
        TME223F f;
        EXPECT_EQ(KeyCases::shownFocus(&f), "ac_mekb");
        f.ac_clcd->setText("A0001");
        KeyCases::run(&f, {{"ac_mnth2", Qt::Key_Return, TExpect::Focus, "ac_clcd"},
                           {"ac_clcd", Qt::Key_Return, TExpect::Focus, "ProBTN"}});
        EXPECT_EQ(f.ac_clnm->text(), "한빛상사");
    }
    {
        TME2231F f;
        f.ac_tmcd->setText("11");
        KeyCases::run(&f, {{"ac_tmcd", Qt::Key_Return, TExpect::Focus, "ProBTN"}});
        EXPECT_EQ(f.ac_bncd->text(), "10");
    }
}

} // namespace
