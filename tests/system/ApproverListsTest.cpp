// The approver lists: the title checks, the writes by mode, vanished rows, the rights of the
// toolbar messages, and a saved list on a printed approval block.

#include "core/PublicFunc.h"
#include "core/report/Report.h"
#include "system/AD408P.h"
#include "system/ApproverLists.h"
#include "tests/system/SystemFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace SystemFixture;

namespace {

class ApproverListsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        TestSupport::loginAs("200001", "A");
    }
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
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"같은ILNO가  있습니다."});
    // Clicked: a change; a code typed over it that names no list is refused.
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    f.ac_list->setText("담당,과장,부장,국장,본부장,사장");
    send(f, "SAVE");
    EXPECT_EQ(list("08"), "담당,과장,부장,국장,본부장,사장");
    f.View1CellClick(0);
    f.ac_ilno->setText("09");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정할 일련번호가 없습니다."});
    // A list another user deleted between load and delete: refused, nothing else changed.
    Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('0H', '발주의뢰서', '담당,팀장,국장')");
    f.ac_ilno->setText("07");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts().last(), "삭제할 일련번호가 없습니다.");
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM ae015t").toInt(), 2);
    f.ac_ilno->setText("08");
    send(f, "DELETE");
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM ae015t").toInt(), 1);
}

TEST_F(ApproverListsTest, WithoutTheSaveRightNothingIsWritten)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) VALUES ('200009', 'AD408F', 'Z', '', '', '', '')");
    TestSupport::loginAs("200009", "", "이조회");
    TAD408F f;
    f.ac_ilno->setText("08");
    f.ac_list->setText("담당,차장,부장,국장,본부장,대표");
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM ae015t").toInt(), 0);
}

TEST_F(ApproverListsTest, ASavedListTitlesThePrintedApprovalBlock)
{
    ASSERT_TRUE(ApproverLists::save(true, "08", "지불내역서", "담당,차장,부장,국장, ,대표"));
    TReport rep;
    ASSERT_TRUE(rep.loadFromFile(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/BS451FR.fr3")));
    TPublicFUNC::Set_FRFm_ApprovalR(rep, "08", 665.39, 0);
    rep.setDataSet("FRDSTR", TReportDataSet(QStringList{}));
    ASSERT_TRUE(rep.prepare()) << rep.lastError().toStdString();
    const QStringList texts = rep.preparedPages().front().texts();
    for (const char *title : {"담당", "차장", "부장", "국장", "대표"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("AD408F-approval.pdf")));
    EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("AD408F-approval.png"), 70));
}

} // namespace
