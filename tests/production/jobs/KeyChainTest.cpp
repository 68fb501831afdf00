// The production entry screens' keys as pressed: the line editors' job boxes, the job
// register's order class and the code screen's stop boxes.

#include "production/jobs/TR101P.h"
#include "production/jobs/Tr110P.h"
#include "production/estimate/Tr120P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/KeyCases.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace ProdTest;
using KeyCases::TExpect;

namespace {

class ProductionKeysTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeOrderClass("1", U("실행수주"));
        makeExecClass("1", "1", U("일반"));
    }
};

TEST_F(ProductionKeysTest, LineEditorJobBoxesMoveOnAndOpenTheirLists)
{
    TTr120F f;
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_year"},
                          {"ac_year", Qt::Key_Enter, TExpect::Focus, "ac_mnth"},
                          {"ac_tpcd", Qt::Key_PageDown, TExpect::List},
                          {"ac_year", Qt::Key_Down, TExpect::List},
                          {"ac_mnth", Qt::Key_PageDown, TExpect::List},
                          {"ac_desc", Qt::Key_Return, TExpect::Focus, "ac_srng"},
                      });
}

TEST_F(ProductionKeysTest, JobRegisterOrderClassOpensTheExecutionClassList)
{
    TTr110F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_tpcd");
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_year"},
                          {"ac_year", Qt::Key_Return, TExpect::Focus, "ac_mnth"},
                          {"ac_tpcd", Qt::Key_Down, TExpect::List},
                          {"ac_jjak", Qt::Key_PageDown, TExpect::List},
                          {"ac_jjak", Qt::Key_Return, TExpect::Focus, "ac_jskb"},
                      });
    EXPECT_TRUE(f.ac_jskb->view()->isVisible()) << "Enter in the order class opens the execution classes";
    EXPECT_GT(f.ac_jskb->count(), 0);
}

TEST_F(ProductionKeysTest, CodeScreenStopBoxToggleWithF1AndNamesMoveOn)
{
    TTR101F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_tpcd");
    KeyCases::run(&f, {
                          {"ac_tpcd", Qt::Key_Return, TExpect::Focus, "ac_tpnm"},
                          {"ac_tpnm", Qt::Key_Return, TExpect::Focus, "ac_sort"},
                          {"ac_stat", Qt::Key_F1, TExpect::Ticked, "ac_stat"},
                          {"ac_stat", Qt::Key_F1, TExpect::Unticked, "ac_stat", true},
                      });
}

} // namespace
