// The bus entry screens typed with Enter alone, opened as tabs of the main window: from the
// first focus through every field of the chain to the main window's save button.

#include "BusFixture.h"

#include "core/Main.h"
#include "tests/support/KeyCases.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace BusTest;

namespace {

class BusEnterWalkTest : public BusDbTest
{
protected:
    void SetUp() override
    {
        BusDbTest::SetUp();
        makeClient("B0001", "한빛대행");
        Db::exec("INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('1', '001', :p_bs_name)", {{":p_bs_name", "식품"}});
    }
};

TEST_F(BusEnterWalkTest, ContractFromTheYearToTheSaveButton)
{
    KeyCases::walk("TBS451F",
                   {{"ac_year", "2015"},
                    {"ac_mnth", "01"},
                    {"ac_clcd", "A0001"},
                    {"ac_brcd", "001"},
                    {"ac_desc", "한빛제과 버스광고"},
                    {"ac_ctdt", "2015-01-10"},
                    {"ac_stdt", "2015-01-15"},
                    {"ac_endt", "2015-12-20"},
                    {"ac_mnsu"},
                    {"ac_hisu"},
                    {"ac_amnt", "1,000,000"},
                    {"ac_amvt"},
                    {"ac_hpmt"},
                    {"ac_ujcd", "001"},
                    {"ac_ctno", "C-1"},
                    {"ac_aenm", "김담당"},
                    {"ac_dhcd", "B0001"},
                    {"ac_dhmt", "10,000"}});
}

TEST_F(BusEnterWalkTest, PostingPeriodListsMoveOnToTheAdvertiser)
{
    KeyCases::walk("TBS454F", {{"ac_styy", "2015"}, {"ac_stmm", "01"}, {"ac_enyy", "2015"}, {"ac_enmm", "12"}},
                   "sr_clcd");
}

} // namespace

namespace {

// The contract amount reads like the tax and the total beside it, whether typed or picked.
TEST_F(BusEnterWalkTest, ContractAmountsShowThousandsSeparators)
{
    TfrmMain main;
    main.resize(1366, 728);
    main.show();
    TMsgForm *f = main.openScreen("TBS451F");
    auto *amnt = f->findChild<QLineEdit *>("ac_amnt");
    amnt->setFocus();
    QTest::keyClicks(amnt, "1000000");
    QTest::keyClick(amnt, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(amnt->text(), "1,000,000");
    EXPECT_EQ(f->findChild<QLineEdit *>("ac_amvt")->text(), "100,000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f->findChild<QLineEdit *>("ac_hpmt")->text(), "1,100,000");
}

} // namespace
