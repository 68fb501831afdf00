// The approver lists: the title checks, the writes by mode, vanished rows, the rights of the
// toolbar messages, and a saved list on a printed approval block.

#include "core/PublicFunc.h"
#include "core/report/Report.h"
#include "system/AD408P.h"
#include "system/ApproverLists.h"
#include "tests/system/SystemFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace SystemFixture;

namespace {

// Drives the approver list form through its toolbar messages and checks the outcome in ae015t
// itself, not in what the form shows. Questions are answered yes by default, so a DELETE goes past
// its confirmation unless a test says otherwise. SetUp logs in a user whose writes go through; the
// test of rights logs in another one over it.
class ApproverListsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        TestSupport::loginAs("200001", "A");
    }
    // Gives an empty string when the row is gone, which is how the case tables below write a
    // deleted list.
    static QString list(const char *ilno)
    {
        return Db::scalar("SELECT cd_list FROM ae015t WHERE cd_ilno = :p_i", {{":p_i", QString::fromLatin1(ilno)}}).toString();
    }
    static void send(TMsgForm &f, const char *code)
    {
        TValueList p;
        f.ReceiveMsg(QString::fromLatin1(code), p);
    }
};

TEST(ApproverListRules, CommasQuotesAndBlanks)
{
    // 1E needs five commas, while 0H passes with two and also with five. A blank place still
    // counts, since only commas are counted: "국장, ,   " keeps the fourth and fifth. The list with
    // the quote has its five commas and the one without a number is well formed, so each can fail
    // for one reason only. Blanks alone are refused as a missing list, not for their commas.
    const struct {
        const char *ilno, *list, *refusal;
    } cases[] = {
        {"1E", "담당,차장,부장,국장,본부장,대표", ""},
        {"1E", "  담당,차장,부장,국장, ,   ", ""},            // blanks around the text, a blank place
        {"1E", "담당,차장,부장", "결재자 기록시는 콤마(,)가 5개 이어야 합니다."},
        {"0H", "담당,차장,부장", ""},
        {"0H", "담당,차장", "발주의뢰서는 콤마(,)가 2개 이어야 합니다."},
        {"0H", "담당,차장,부장,국장,본부장,대표", ""},
        {"1E", "담당,차'장,부장,국장,본부장,대표", "결재자 기록시는 쿼션마크(')는 사용 할 수 없습니다."},
        {"", "담당,차장,부장,국장,본부장,대표", "ilno가 없습니다."},
        {"1E", "   ", "결재 List 직위가 없습니다."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApproverLists::listRefusal(QString::fromLatin1(c.ilno), QString::fromUtf8(c.list)), QString::fromUtf8(c.refusal))
            << c.ilno << " " << c.list;
}

TEST_F(ApproverListsTest, InsertUpdateDeleteByModeAndVanishedRows)
{
    TAD408F f;
    f.ac_ilno->setText("08");
    f.ac_name->setText("지불내역서");
    f.ac_list->setText("담당,차장,부장,국장,본부장,대표");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    EXPECT_EQ(f.View1->rowCount(), 1);
    // The same code again as new.
    TestMessages::clear();
    // No row was clicked since the first SAVE, so the form still inserts, and a code already there
    // is refused instead of overwritten.
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"같은ILNO가  있습니다."});
    // Clicked: a change of the list clicked.
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    f.ac_list->setText("담당,과장,부장,국장,본부장,사장");
    send(f, "SAVE");
    EXPECT_EQ(list("08"), "담당,과장,부장,국장,본부장,사장");
    // A list another user deleted between load and SAVE or DELETE: refused, nothing else changed.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('0H', '발주의뢰서', '담당,팀장,국장')");
    // The click has to come before the row is deleted: the form then holds a list that the table
    // no longer has.
    f.View1CellClick(0);
    Db::exec("DELETE FROM ae015t WHERE cd_ilno = '08'");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정할 일련번호가 없습니다."});
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts().last(), "삭제할 일련번호가 없습니다.");
    // LIST joins whatever rows are left into one string, so this single comparison shows that 08
    // was not written again and that 0H kept its text.
    EXPECT_EQ(Db::scalar("SELECT LIST(cd_ilno || cd_list) FROM ae015t").toString(), "0H담당,팀장,국장");
    // A number typed without taking a list from the grid deletes nothing.
    send(f, "ADD");
    f.ac_ilno->setText("0H");
    TestMessages::clear();
    send(f, "DELETE");
    // The whole list of messages is compared: with no list taken, the refusal comes without a
    // confirmation question before it.
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 일련번호가 없습니다."});
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM ae015t").toInt(), 1);
}

// List A taken from the grid, then the user moves toward list B: by typing B's number into
// the number box (read-only while A is taken), by clicking B, or by "ADD" and typing B's
// number. SAVE and DELETE act on the list taken, never on a number as typed.
TEST_F(ApproverListsTest, SaveAndDeleteActOnTheListTakenFromTheGrid)
{
    enum class TMove { TypeNumber, PickB, AddThenType, RemovedMeanwhile };
    struct TCase {
        const char *name;
        TMove move;
        const char *command;
        const char *listA, *listB; // afterwards; "" when gone
        const char *shown;         // the last message
    };
    // Three different texts, so the content of a row afterwards tells whether it was left alone or
    // received the typed list.
    const char *a = "담당,차장,부장,국장,본부장,대표", *b = "담당,과장,부장,국장,본부장,사장", *typed = "사원,대리,과장,차장,부장,이사";
    // In the first case 43 is typed while 08 is taken: 08 receives the typed list and 43 keeps its
    // own. With B clicked it is the other way round. A DELETE that succeeds adds no message after
    // its question, so the question is the last one shown, and the number in it names the list
    // acted on.
    const TCase cases[] = {
        {"number typed over A, SAVE", TMove::TypeNumber, "SAVE", typed, b, "수정 되었습니다."},
        {"number typed over A, DELETE", TMove::TypeNumber, "DELETE", "", b, "[08] 지불내역서 이 테이터를 삭제 하시겠습니까 ?"},
        {"B clicked, SAVE", TMove::PickB, "SAVE", a, typed, "수정 되었습니다."},
        {"B clicked, DELETE", TMove::PickB, "DELETE", a, "", "[43] 계약서 이 테이터를 삭제 하시겠습니까 ?"},
        {"ADD and B's number typed, SAVE", TMove::AddThenType, "SAVE", a, b, "같은ILNO가  있습니다."},
        {"ADD and B's number typed, DELETE", TMove::AddThenType, "DELETE", a, b, "삭제할 일련번호가 없습니다."},
        {"A removed meanwhile, SAVE", TMove::RemovedMeanwhile, "SAVE", "", b, "수정할 일련번호가 없습니다."},
        {"A removed meanwhile, DELETE", TMove::RemovedMeanwhile, "DELETE", "", b, "삭제할 일련번호가 없습니다."},
    };
    for (const TCase &c : cases) {
        // Every case starts from the same two rows, 08 in grid row 0 and 43 in grid row 1.
        Db::exec("DELETE FROM ae015t");
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('08', '지불내역서', :p_l)", {{":p_l", QString::fromUtf8(a)}});
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('43', '계약서', :p_l)", {{":p_l", QString::fromUtf8(b)}});
        TAD408F f;
        f.show();
        ASSERT_EQ(f.View1->rowCount(), 2);
        f.View1CellClick(0); // A, list 08
        switch (c.move) {
        case TMove::TypeNumber:
            // Real key events are needed here: setText would change even a read-only box, while
            // typed keys are ignored by it, so the text must still be 08 afterwards.
            f.ac_ilno->setFocus();
            QTest::keyClick(f.ac_ilno, Qt::Key_End);
            QTest::keyClick(f.ac_ilno, Qt::Key_Backspace);
            QTest::keyClick(f.ac_ilno, Qt::Key_Backspace);
            QTest::keyClicks(f.ac_ilno, "43");
            EXPECT_EQ(f.ac_ilno->text(), "08") << c.name;
            EXPECT_EQ(f.mode(), "수정") << c.name;
            break;
        case TMove::PickB:
            f.View1CellClick(1);
            break;
        case TMove::AddThenType:
            send(f, "ADD");
            // Keys reach the box again after ADD. The number is now 43, yet the mode is insert, so
            // SAVE meets an existing code and DELETE has no list taken.
            QTest::keyClicks(f.ac_ilno, "43");
            EXPECT_EQ(f.mode(), "입력") << c.name;
            break;
        case TMove::RemovedMeanwhile:
            Db::exec("DELETE FROM ae015t WHERE cd_ilno = '08'");
            break;
        }
        f.ac_list->setText(QString::fromUtf8(typed));
        TestMessages::clear();
        send(f, c.command);
        // Stops here when there is no message, because last() on an empty list is not allowed.
        ASSERT_FALSE(TestMessages::texts().isEmpty()) << c.name;
        EXPECT_EQ(TestMessages::texts().last(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(list("08"), QString::fromUtf8(c.listA)) << c.name;
        EXPECT_EQ(list("43"), QString::fromUtf8(c.listB)) << c.name;
    }
}

TEST_F(ApproverListsTest, WithoutTheSaveRightNothingIsWritten)
{
    // Rights are written before the login and before the form is built, so both find them in
    // place.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) VALUES ('200009', 'AD408F', 'Z', '', '', '', '')");
    TestSupport::loginAs("200009", "", "이조회");
    TAD408F f;
    f.ac_ilno->setText("08");
    // The same number and list are saved without complaint in the insert test, so the empty table
    // here comes from the missing right and not from the list rules.
    f.ac_list->setText("담당,차장,부장,국장,본부장,대표");
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM ae015t").toInt(), 0);
}

TEST_F(ApproverListsTest, ASavedListTitlesThePrintedApprovalBlock)
{
    // The fifth of the six places is left blank: the list still has its five commas and is
    // accepted, and the five titles looked for below are the ones that remain.
    ASSERT_TRUE(ApproverLists::save(true, "08", "지불내역서", "담당,차장,부장,국장, ,대표"));
    TReport rep;
    ASSERT_TRUE(rep.loadFromFile(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/BS451FR.fr3")));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, "08", 665.39, 0);
    // The report gets a data set without any columns, as only the approval block matters to this
    // test.
    rep.setDataSet("FRDSTR", TReportDataSet(QStringList{}));
    ASSERT_TRUE(rep.prepare()) << rep.lastError().toStdString();
    const QStringList texts = rep.preparedPages().front().texts();
    for (const char *title : {"담당", "차장", "부장", "국장", "대표"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("AD408F-approval.pdf")));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("AD408F-approval.png"), 70));
}

} // namespace
