/*
 * Checks the application's shared interface resources: message texts and the alert window, the
 * skin of a window, named cell styles and the single progress window. Message tests read back what
 * the handler behind TestMessages recorded. The alert test takes that handler out to reach the
 * real window and puts it back, since the handler is shared by the tests that follow.
 */
#include "core/Main.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

struct BreakCase {
    const char *subject;
    const char *shown;
};

void PrintTo(const BreakCase &c, std::ostream *os) { *os << c.subject; }

class DevMsgLineBreaks : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(DevMsgLineBreaks, DoubleHashBecomesLineBreak)
{
    // Messages of earlier tests would otherwise count in the size check below.
    TestMessages::clear();
    TfrmRs::DevMsg(GetParam().subject, "안내메시지");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(TestMessages::all()[0].kind, TMsgKind::Alert);
    EXPECT_EQ(TestMessages::all()[0].title, "안내메시지");
    EXPECT_EQ(TestMessages::all()[0].text, QString::fromUtf8(GetParam().shown));
}

// Empty text still yields one message, and a trailing pair becomes a break with nothing after it.
INSTANTIATE_TEST_SUITE_P(Cases, DevMsgLineBreaks,
                         ::testing::Values(BreakCase{"저장##되었습니다", "저장\r\n되었습니다"},
                                           BreakCase{"a##b##c", "a\r\nb\r\nc"}, BreakCase{"끝##", "끝\r\n"},
                                           BreakCase{"", ""}),
                         [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(Alert, DoesNotWaitForTheUser)
{
    // Without the seam the real alert window is shown; the call must return at once.
    TfrmRs::setMessageHandler(nullptr);
    TfrmRs::DevMsg("조회결과가 없습니다.", "안내메시지");
    bool visible = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "TdxMsg" && w->isVisible())
            visible = true;
    TestMessages::install();
    EXPECT_TRUE(visible);
}

TEST(Skins, MainWindowIsBlueprintOthersFoggy)
{
    TfrmMain main;
    EXPECT_EQ(main.property("skin").toString(), "Blueprint");
    QWidget other;
    other.setObjectName("frmOther");
    EXPECT_EQ(TfrmRs::dxSkinRcSkinForm(&other), "Foggy");
}

TEST(CellStyles, NamedColours)
{
    EXPECT_EQ(TfrmRs::style("Background").color, QColor("#E8F3DA"));
    EXPECT_EQ(TfrmRs::style("MyGridFocus").color, QColor("#E2F0D0"));
    EXPECT_EQ(TfrmRs::style("MyIndicate").textColor, QColor(Qt::white));
    // Despite the style's name the text colour is black.
    EXPECT_EQ(TfrmRs::style("cxFontRed").textColor, QColor(Qt::black));
    EXPECT_EQ(TfrmRs::style("SoSum").fontFamily, "굴림체");
}

TEST(ProgressWindow, OneAtMostAndClosingEmptiesTheVariable)
{
    EXPECT_EQ(TFmRuning::current(), nullptr);
    TFmRuning *w = TFmRuning::open();
    // A second open() hands back the first window instead of making another.
    EXPECT_EQ(TFmRuning::open(), w);
    EXPECT_EQ(w->stage(), "처리중입니다");
    w->setStage("엑셀 작업중");
    // Progress is capped, so 150 reads back as 100.
    w->setProgress(150);
    EXPECT_EQ(w->progress(), 100);
    EXPECT_EQ(w->size(), QSize(533, 138));
    w->close();
    EXPECT_EQ(TFmRuning::current(), nullptr);
}

} // namespace
