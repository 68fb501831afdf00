// The expense code screens driven as the user drives them: fields, clicks and the command
// messages, then rows, messages, printed pages and a picture of each screen.

#include "tests/expense/ExpenseFixture.h"

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "expense/AE361P.h"
#include "expense/AE362P.h"
#include "expense/AE363P.h"
#include "expense/AE364P.h"
#include "expense/AE365P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ExpenseFixture;
using namespace ExpenseFixture::Screen;

namespace {

// Gives the record index of the row whose field holds the value, or a negative number when there
// is none; the assignment test uses the negative result to show that an item is not listed.
int recordOf(const TGridView *g, const QString &field, const QString &value)
{
    return g->locate({field}, {value});
}

// The size is set before the window is shown, so each picture has the same dimensions. The picture
// is only saved, not compared with anything.
void grab(QWidget &w, const QString &file)
{
    w.resize(1100, 620);
    w.show();
    w.grab().save(TestSupport::grabFile(file));
}

class ExpenseScreens : public ExpenseDbTest
{
protected:
    // A code is three digits of account and two of item, and item 00 is the account itself: 10100
    // and 10200 are accounts, 10101 and 10102 items of 101. The third argument is the period, left
    // empty for 10102, and the \"N\" marks that item as out of use.
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        makeItem("10100", "여비교통비", QString());
        makeItem("10101", "시내교통비", "1");
        makeItem("10102", "출장비", QString(), "N");
        makeItem("10200", "접대비", QString());
        makeItem("10201", "식대", "0");
        makeHq("1000", "영업본부");
        makeTeam("1000", "1100", "영업1팀");
        makeTeam("1000", "1200", "영업2팀");
    }
};

TEST_F(ExpenseScreens, AccountScreenSavesRenamesAndDeletes)
{
    TAE361F f;
    // Five codes are stored but only the two ending in 00 are accounts, so the items must not show
    // up here.
    EXPECT_EQ(f.View1->recordCount(), 2);
    EXPECT_EQ(f.mode(), "입력");
    // Three digits are typed, and the screen stores the account as 10300, which the count further
    // down looks for.
    f.ac_accd->setText("103");
    f.ac_acnm->setText("소모품비");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[입력] 되었습니다."));
    ASSERT_EQ(f.View1->recordCount(), 3);
    EXPECT_EQ(f.View1->focusedValue("ACCD").toString(), "103");

    // Clicking a row loads it and switches to change mode, so the next save updates 103 rather
    // than adding an account. After that save the screen is back in input mode.
    f.View1CellClick(recordOf(f.View1, "ACCD", "103"));
    EXPECT_EQ(f.mode(), "수정");
    f.ac_acnm->setText("사무용품비");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd = '10300' AND kb_acnm = '사무용품비'"), 1);
    EXPECT_EQ(f.mode(), "입력");

    f.ac_search->setText("교통");
    // Qt emits textEdited only for typing, not for setText, so the test sends the signal itself to
    // make the list filter. Of the three account names only that of 101 contains the text.
    emit f.ac_search->textEdited("교통");
    EXPECT_EQ(f.View1->recordCount(), 1);
    grab(f, "ae361-screen.png");

    // The filtered list holds 101 alone, and account 103 has to be listed again to be ticked
    // further down.
    f.ShowAccounts();
    f.View1->setTicked(recordOf(f.View1, "ACCD", "101"), true);
    // The save messages from above would otherwise be in the list, which must hold the refusal and
    // nothing else.
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"계정에 딸린 하위코드가 있습니다. 삭제 할 수 없습니다."});
    // Account 101 is still ticked after the refusal and has items below it, so leaving the tick
    // would bring 101 into the next delete too.
    f.View1->tickAll(false);
    f.View1->setTicked(recordOf(f.View1, "ACCD", "103"), true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd STARTING WITH '103'"), 0);
    EXPECT_EQ(f.View1->recordCount(), 2);
}

TEST_F(ExpenseScreens, ItemScreenKeepsItemsAndPrintsThem)
{
    installTemplate("AE362FR");
    TAE362F f;
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요.!"));
    // Without an account chosen an item cannot be saved.
    f.ac_hmcd->setText("03");
    f.ac_term->setEditText("0.월단위");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("항목을 저장 할 계정을 먼저 선택 해 주세요."));

    // Both items of 101 are listed, the one out of use included, since this is the screen where it
    // can be put back into use.
    f.View1CellClick(recordOf(f.View1, "ACCD", "101"));
    ASSERT_EQ(f.View2->recordCount(), 2);
    f.View2CellClick(recordOf(f.View2, "HMCD", "01"));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_term->currentText(), "1.분기단위");
    EXPECT_FALSE(f.ac_stat->isChecked());
    f.View2CellClick(recordOf(f.View2, "HMCD", "02"));
    EXPECT_EQ(f.ac_term->currentText(), "0.월단위"); // stored empty
    EXPECT_TRUE(f.ac_stat->isChecked());
    // A ticked box means out of use. Unticking it stores NULL in kb_stat, and the period that was
    // empty is saved as the '0' the box was showing.
    f.ac_stat->setChecked(false);
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd = '10102' AND kb_stat IS NULL AND kb_term = '0'"), 1);
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다"));

    // Item 02 is still loaded from the click, so ADD has to leave change mode first; the save then
    // adds 10103 beside 10102. Only the digit before the dot of the period is stored.
    send(f, "ADD");
    f.ac_hmcd->setText("03");
    f.ac_hmnm->setText("택시비");
    f.ac_term->setEditText("3.년단위");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd = '10103' AND kb_term = '3'"), 1);
    EXPECT_EQ(f.View2->recordCount(), 3);
    EXPECT_TRUE(f.ac_hmcd->text().isEmpty());
    grab(f, "ae362-screen.png");

    TReport rep;
    // These are ASSERT checks because the lines below read the first page, which exists only if
    // the report was prepared.
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    ASSERT_GE(rep.pageCount(), 1);
    const QStringList texts = rep.preparedPages().at(0).texts();
    // The total of 3 counts items 01, 02 and the new 03, so the report follows the list as it
    // stands after the save.
    for (const char *t : {"경비계정코드", "101", "여비교통비", "택시비", "년단위", "분기단위", "합계: 3 건"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ae362-report.png")));
}

TEST_F(ExpenseScreens, ContentScreenAddsOnlyInInputMode)
{
    TAE363F f;
    EXPECT_EQ(f.mode(), "항목내용");
    f.View1CellClick(recordOf(f.View1, "ACCD", "101"));
    ASSERT_EQ(f.View2->recordCount(), 2);
    // A save right after opening, with an item typed and a content chosen, writes nothing.
    f.ac_hmcd->setText("01");
    f.ac_innm->setEditText("1.장소");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb011t"), 0);
    EXPECT_TRUE(TestMessages::texts().isEmpty());

    // Clicking an item is what moves the screen into input mode; from here on the same save writes
    // rows.
    f.View2CellClick(recordOf(f.View2, "HMCD", "01"));
    EXPECT_EQ(f.mode(), "입력");
    // The digit before the dot becomes the content code, so these two saves give the rows found as
    // INCD 1 and 4.
    for (const char *c : {"1.장소", "4.교통비"}) {
        f.ac_innm->setEditText(QString::fromUtf8(c));
        send(f, "SAVE");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb011t WHERE kb_accd = '10101'"), 2);
    ASSERT_EQ(f.View3->recordCount(), 2);
    // The count beside the item must follow the saves by itself, as nothing here reloads that
    // list.
    EXPECT_EQ(f.View2->value(recordOf(f.View2, "HMCD", "01"), "CNT").toInt(), 2);
    f.View3CellClick(recordOf(f.View3, "INCD", "4"));
    EXPECT_EQ(f.ac_innm->currentText(), "4.교통비");
    grab(f, "ae363-screen.png");

    // Only content 1 is ticked, so content 4 has to survive, both in the table and in the list.
    f.View3->setTicked(recordOf(f.View3, "INCD", "1"), true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb011t WHERE kb_accd = '10101'"), 1);
    EXPECT_EQ(f.View3->recordCount(), 1);
}

TEST_F(ExpenseScreens, AssignmentScreenAssignsCopiesAndPrints)
{
    installTemplate("AE364FR");
    TAE364F f;
    EXPECT_EQ(f.windowTitle(), "팀별경비계정배정(AE364F)");
    // Items out of use are not offered.
    EXPECT_EQ(f.View2->recordCount(), 2);
    EXPECT_LT(recordOf(f.View2, "HMNM", "출장비"), 0);
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요."));

    // Assignments belong to a year and a team, so the year is set before the click that lists the
    // team's rows.
    f.ac_year->setEditText("2025");
    f.View1CellClick(recordOf(f.View1, "TMCD", "1100"));
    EXPECT_EQ(f.ac_tmnm->text(), "영업1팀");
    // Each save assigns the item clicked just before it to the chosen team, so the two rounds
    // leave two rows.
    for (const char *hm : {"시내교통비", "식대"}) {
        f.View2CellClick(recordOf(f.View2, "HMNM", QString::fromUtf8(hm)));
        send(f, "SAVE");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2025' AND kb_bncd = '1000' AND kb_tmcd = '1100'"), 2);
    EXPECT_EQ(f.View3->recordCount(), 2);
    f.ShowTeams();
    EXPECT_EQ(f.View1->value(recordOf(f.View1, "TMCD", "1100"), "CNT").toInt(), 2);

    // The year copy of the chosen team.
    f.MoveBtnClick();
    // The form has not been shown yet, so isVisible would be false for any panel. isHidden tells
    // the panel's own state.
    EXPECT_FALSE(f.Move_panel->isHidden());
    f.Move_from->setEditText("2025");
    f.Move_to->setEditText("2026");
    f.CopyYear();
    // The copy adds the two rows of 2025 under 2026 and closes the panel; the originals stay, as
    // the report and the delete below still work on 2025.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2026'"), 2);
    EXPECT_TRUE(f.Move_panel->isHidden());
    grab(f, "ae364-screen.png");

    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    const QStringList texts = rep.preparedPages().at(0).texts();
    // Four rows are stored by now, two for each year, and the total of 2 shows that only the
    // chosen year is printed.
    for (const char *t : {"부서 경비계정 배정현황", "시내교통비", "식대", "영업1팀", "영업본부", "합계: 2 건"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ae364-report.png")));

    // The delete empties 2025 and also brings the team's count back to 0 without another
    // ShowTeams.
    f.View3->tickAll(true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2025'"), 0);
    EXPECT_EQ(f.View1->value(recordOf(f.View1, "TMCD", "1100"), "CNT").toInt(), 0);
}

TEST_F(ExpenseScreens, ProgressCostScreenKeepsItsOwnTable)
{
    installTemplate("AE365FR");
    // This row goes into kb020t, while the progress-cost screen keeps its rows in kb021t. The same
    // team and year therefore start with an empty list.
    assign("2025", "1000", "1200", "10201");
    TAE365F f;
    // The form is not shown here, so the test asks whether the box would appear if the form did.
    EXPECT_FALSE(f.Serch_acnm->isVisibleTo(&f));
    f.ac_year->setEditText("2025");
    f.View1CellClick(recordOf(f.View1, "TMCD", "1200"));
    EXPECT_EQ(f.View3->recordCount(), 0); // the expense assignment is not a progress-cost one
    // The list has been read but is empty, so both outputs must answer with their message instead
    // of writing an empty page or sheet.
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains("출력할 내용이 없습니다."));
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("Excel 로 Down Load 할 자료가 없습니다."));
    f.View2CellClick(recordOf(f.View2, "HMNM", "식대"));
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb021t WHERE kb_tmcd = '1200' AND kb_accd = '10201'"), 1);
    TReport rep;
    ASSERT_TRUE(f.prepareReport(rep)) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    EXPECT_TRUE(rep.preparedPages().at(0).texts().contains("부서 진행비 배정현황"));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ae365-report.png")));
    grab(f, "ae365-screen.png");
}

TEST_F(ExpenseScreens, YearCopyNeedsTheSaveRight)
{
    // Rights apply; the user may look at the screen but not save on it.
    Db::exec("DELETE FROM trcont");
    Db::exec("INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret4) VALUES ('01', '1', 'Y')");
    // The right to save is the '*' in ad_inse, which is left empty here; the update further down
    // fills only that column and the copy then works.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_inse, ad_prin) "
             "VALUES ('100001', 'AE364F', '6', '364', '1', '', '*')");
    assign("2025", "1000", "1100", "10101");
    TAE364F f;
    EXPECT_FALSE(f.MoveBtn->isEnabled());
    f.Move_from->setEditText("2025");
    f.Move_to->setEditText("2026");
    f.CopyYear(); // the handler asks again, whatever the button shows
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2026'"), 0);

    Db::exec("UPDATE ad102t SET ad_inse = '*'");
    // A new form is opened after the right is granted, and its button is checked afresh. No team
    // is clicked, and the single row of 2025 is still copied.
    TAE364F g;
    EXPECT_TRUE(g.MoveBtn->isEnabled());
    g.Move_from->setEditText("2025");
    g.Move_to->setEditText("2026");
    g.CopyYear();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2026'"), 1);
}

} // namespace
