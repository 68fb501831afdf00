// Client contacts: serial numbering, dashes refused, individuals never listed, deletes.

#include "ClientTestFixture.h"

#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "master/AE303P.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace ClientTest;

namespace {

// Drives the contact screen TAE303F by the messages a tool bar would send and checks both what its
// grids show and what reaches tr095t. The fixture seeds two clients; a test picks one through the
// client grid, fills the edit boxes and sends a code such as SAVE with an empty value list.
// Picking the client has to come before a save that is meant to succeed, because a save without
// one is answered with a message.
void sendContact(TMsgForm &f, const QString &code)
{
    TValueList p;
    f.ReceiveMsg(code, p);
}

class ContactMasterTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        makeClient("A0001", "한빛");
        makeClient("D0001", "홍개인");
    }
    void open(TAE303F &f)
    {
        f.CB_code->setChecked(true);
        const int rec = f.View1->locate({"AD_CLCD"}, {"A0001"});
        // A failed ASSERT leaves this helper and not the calling test, so the click is skipped but
        // the test body runs on.
        ASSERT_GE(rec, 0);
        f.ClickClient(rec);
    }
};

TEST_F(ContactMasterTest, SerialsCountOnAndTheTenthIsTen)
{
    TAE303F f;
    EXPECT_EQ(f.windowTitle(), "거래처담당자관리(AE303F)");
    open(f);
    f.ac_jnam->setText("담당");
    for (int k = 0; k < 10; ++k)
        sendContact(f, "SAVE"); // the fields stay: each save is a new contact
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr095t WHERE jg_clcd = 'A0001'"), 10);
    // Serials compare as text, so the padded "01" is the smallest; unpadded, "10" would sort
    // before "2".
    EXPECT_EQ(Db::scalar("SELECT MIN(jg_ilno) FROM tr095t").toString(), "01");
    ASSERT_EQ(f.View2->rowCount(), 10);
    EXPECT_EQ(f.View2->value(0, "JG_ILNO").toString(), "10"); // newest first
    EXPECT_EQ(f.View1->value(f.View1->locate({"AD_CLCD"}, {"A0001"}), "JG_CNT").toInt(), 10);
}

TEST_F(ContactMasterTest, DashedNumberRefusedAndBareDigitsSaved)
{
    TAE303F f;
    open(f);
    f.ac_jhnd->setText("010-1234-5678");
    sendContact(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("전화,핸드폰,팩스등 해당번호에 \"-\"  값은 입력 될 수 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr095t"), 0);
    f.ac_jhnd->setText("01012345678");
    sendContact(f, "SAVE");
    // The serial is still 01, so the refused attempt used up no number.
    EXPECT_EQ(Db::scalar("SELECT jg_hand FROM tr095t WHERE jg_ilno = '01'").toString(), "01012345678");
}

TEST_F(ContactMasterTest, IndividualsAreNeverListed)
{
    TAE303F f;
    f.CB_clnm->setChecked(true);
    EXPECT_EQ(f.View1->locate({"AD_CLCD"}, {"D0001"}), -1);
    // The name and the lower-case code prefix both fit the individual D0001, so an empty list
    // shows the exclusion and not a filter that misses.
    f.ac_search->setText("홍");
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_sercd->setText("d0");
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_ssaup->setText("");
    f.ac_ssaup->setText("1");
    f.ac_ssaup->clear();
    EXPECT_EQ(f.View1->locate({"AD_CLCD"}, {"D0001"}), -1);
}

TEST_F(ContactMasterTest, AddClearsClientSoSaveAsksForIt)
{
    TAE303F f;
    open(f);
    sendContact(f, "ADD");
    EXPECT_TRUE(f.ac_clcd->text().isEmpty());
    sendContact(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("거래처 코드가 없습니다 기록해 주세요. "));
}

TEST_F(ContactMasterTest, UpdateDeleteAndExcel)
{
    TAE303F f;
    sendContact(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("먼저 담당자 데이터를 조회를 해 주세요."));
    open(f);
    f.ac_jnam->setText("첫째");
    sendContact(f, "SAVE");
    f.ac_jnam->setText("둘째");
    sendContact(f, "SAVE");
    // Clicking a contact switches to edit mode, so the next save rewrites 01 and the count stays
    // at 2.
    f.ClickContact(f.View2->locate({"JG_ILNO"}, {"01"}));
    EXPECT_EQ(f.mode(), "수정");
    f.ac_jnam->setText("첫째수정");
    sendContact(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT jg_name FROM tr095t WHERE jg_ilno = '01'").toString(), "첫째수정");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr095t"), 2);

    sendContact(f, "EXCEL");
    EXPECT_TRUE(QFileInfo::exists(TExcelFiles::lastOpenedFile()));

    // The tick marks the row to delete, not the row clicked before. The question is recorded like
    // a message and counts one row.
    f.View2->setTicked(f.View2->locate({"JG_ILNO"}, {"02"}), true);
    sendContact(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 거래처담당자 데이터 1건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr095t"), 1);
    EXPECT_EQ(f.View2->rowCount(), 1);
    EXPECT_EQ(f.mode(), "입력");
}

} // namespace
