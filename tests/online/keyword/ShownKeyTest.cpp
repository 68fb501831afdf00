// The keyword screens act on what they show: a document printed after the boxes were
// changed carries the heading of the search that listed its rows, and the expense screen's
// "처리" and a line added after another month was typed never reach the document of that
// month that happens to have the same number.

#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/keyword/ON2702P.h"
#include "online/keyword/ON272P.h"
#include "online/keyword/ON274P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <functional>

using namespace OnlineTest;

namespace {

// Both months hold a charge numbered 001 with identical contents, so only the month tells them
// apart. The tests list or save under one month, move the boxes to another and check which month
// the screen acted on.
class ShownKeyTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeClient("A0002", "다른광고주");
        makeClient("C0001", "바른인쇄");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('15', '키워드', '담당,팀장,본부장')");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('16', '키워드', '담당,팀장,국장')");
        for (const char *yymm : {"202601", "202602"})
            Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_cgcd, in_mscd, in_desc, in_aesb, in_aetm, "
                     "in_aebn, in_cgmt, in_cgvt, in_wjmt, in_wjvt, in_cgdt, in_wjdt) VALUES (:p_y, '001', 'B', '1', 'A0001', 'A0001', "
                     "'B0001', '충전', 'S0001', 'T1', 'B1', 1000000, 100000, 300000, 30000, '2026-01-31', '2026-01-15')",
                     {{":p_y", QString::fromLatin1(yymm)}});
    }
    // The expense line every case types: billing party, person, dates, payee and amount.
    static void fill(TON274F &f, const QString &month)
    {
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText(month);
        f.ac_cgcd->setText("A0001");
        f.ac_aenm->setText("김담당");
        // setText does not press Enter or leave a field, so the Enter and exit handlers are called
        // by hand, each after its box is filled.
        f.PersonEnter();
        f.ac_date->setText("2026-" + month + "-20");
        f.ac_desc->setText("키워드 대행 수수료");
        f.ac_wjcd->setText("C0001");
        f.PayeeEnter();
        f.ac_redt->setText("2026-" + month + "-25");
        // fill runs more than once on the same screen; clicking only when unchecked keeps a repeat
        // from switching the box off again.
        if (!f.CB_on1->isChecked())
            f.CB_on1->click();
        f.ac_blku->setCurrentIndex(0);
        f.ac_amnt->setText("1000");
        f.ac_amntExit();
        f.ac_vamtExit();
    }
    static void manyAdd(TON274F &f, int num)
    {
        TValueList p;
        p.setValues("NUM", QString::number(num));
        f.ReceiveMsg("MANY_ADD", p);
    }
    // Lists the whole of me638t in key order as "month-number-line=stamp", with "-" for a null
    // stamp. Since no month is filtered out, a line written to an unexpected document shows up as
    // well.
    static QString expenses()
    {
        return text("SELECT LIST(in_yymm || '-' || in_ilno || '-' || in_lino || '=' || COALESCE(in_wjst, '-'), ',') "
                    "FROM (SELECT * FROM me638t ORDER BY in_yymm, in_ilno, in_lino)");
    }
};

// Both screens go through the same checks: after a January search and a move to February the
// heading must still read "(2026.01)".
TEST_F(ShownKeyTest, DocumentsCarryTheHeadingOfTheSearchThatListedTheirRows)
{
    QFile::remove(TPaths::reportFile("ON2702FR"));
    // Wrapping each screen in a function hides its type, so one loop can check both. The report
    // belongs to the loop and outlives the screen that filled it.
    struct Case {
        const char *screen;
        // Searches January, then moves the boxes to February and another advertiser; prepares.
        std::function<bool(TReport &)> searchMoveAndPrepare;
    };
    const std::vector<Case> cases = {
        {"charge request",
         [](TReport &rep) {
             TON272F f;
             f.ac_bmyy->setCurrentText("2026");
             f.ac_bmmm->setCurrentText("01");
             f.ac_clcd->setText("A0001");
             f.ac_clnm->setText("한빛전자");
             f.CB_613->click();
             f.CB_cg->setChecked(true);
             f.SearchBtnClick();
             // The lambdas use EXPECT because gtest's ASSERT macros do a bare return, which does
             // not compile in a function that returns bool.
             EXPECT_EQ(f.View1->rowCount(), 1);
             f.ac_bmmm->setCurrentText("02");
             f.ac_clcd->setText("A0002");
             f.ac_clnm->setText("다른광고주");
             // Charge data with CB_jg would give "충전 신청서" if the boxes were read again, so the
             // title checked below tells the two moments apart.
             f.CB_cg->setChecked(false);
             f.CB_jg->setChecked(true);
             QString refusal;
             const bool ok = f.prepareDocument(rep, &refusal);
             EXPECT_TRUE(ok) << refusal.toStdString();
             // The requests ticked at the search decide the document, not the box ticked since.
             const TPreparedObject *title = ok && rep.pageCount() > 0 ? rep.preparedPages()[0].find("FR_title") : nullptr;
             EXPECT_TRUE(title && title->text == "키워드충전액 청구의뢰서");
             return ok;
         }},
        {"charge resolution",
         [](TReport &rep) {
             TON2702F f;
             f.ac_bmyy->setCurrentText("2026");
             f.ac_bmmm->setCurrentText("01");
             f.LoadGrid();
             EXPECT_EQ(f.View1->rowCount(), 1);
             f.View1->tickAll(true);
             f.ac_bmmm->setCurrentText("02");
             return f.prepareResolution(rep);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        TReport rep;
        ASSERT_TRUE(c.searchMoveAndPrepare(rep)) << rep.lastError().toStdString();
        // Guards the index into the first page below.
        ASSERT_GE(rep.pageCount(), 1);
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedObject *sub = rep.preparedPages()[0].find("FR_titleSub");
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->text, "(2026.01)");
    }
}

// January's and February's expense documents both carry number 001. With January's open, typing
// February must cut the screen loose from it, so that no command reaches 202602-001 by its number.
TEST_F(ShownKeyTest, AnotherMonthTypedOverTheShownExpenseDocumentLeavesThatMonthsDocumentAlone)
{
    TON274F f;
    fill(f, "02");
    send(f, "SAVE"); // February's document 001, the one that must stay as it is
    manyAdd(f, 1);
    fill(f, "01");
    send(f, "SAVE"); // January's document 001, shown
    ASSERT_EQ(expenses(), "202601-001-001=1,202602-001-001=1");
    ASSERT_TRUE(f.linesOpen());
    struct Case {
        const char *command;
        std::function<void()> run;
        QString after;
    };
    // The cases run in order on the same data, so the expected text of the second includes what
    // the first left behind. "처리" changes nothing; the further line opens 202602-002 and does not
    // join 202602-001.
    const std::vector<Case> cases = {
        {"처리", [&f] { f.ExecBTNClick(); }, "202601-001-001=1,202602-001-001=1"},
        {"a further line", [&f] {
             manyAdd(f, 2);
             fill(f, "02");
             send(f, "SAVE");
         },
         "202601-001-001=1,202602-001-001=1,202602-002-001=1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Opens January's document by its key, so each case starts with lines open, whatever the
        // one before did.
        f.View2CellClick(f.View2->locate({"YY", "MM", "ILNO"}, {"2026", "01", "001"}));
        ASSERT_TRUE(f.linesOpen());
        f.ac_bmmm->setCurrentText("02");
        // Changing the month alone closes the lines and empties the number; without a number the
        // next command has no document to act on.
        EXPECT_FALSE(f.linesOpen());
        EXPECT_TRUE(f.ac_ilno->text().isEmpty());
        TestMessages::clear();
        c.run();
        EXPECT_EQ(expenses(), c.after) << TestMessages::texts().join('|').toStdString();
        // Puts the month box back and reloads January, so the next case finds its row in View2.
        f.ac_bmmm->setCurrentText("01");
        f.LoadDocuments("202601");
    }
}

} // namespace
