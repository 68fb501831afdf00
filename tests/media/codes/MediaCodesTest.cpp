// The media code screens: the media master's refusals and its delete guarded by every
// media table, and the other codes with the rate kind "11" and a change of a missing code.

#include "tests/media/MediaFixture.h"

#include "core/grid/Grid.h"
#include "media/codes/ME251P.h"
#include "media/codes/ME253P.h"
#include "core/PublicFuncMedia.h"
#include "media/codes/MediaCodes.h"

#include <QComboBox>

#include <QLineEdit>
#include <QTabWidget>

using namespace MediaTest;

namespace {

// The tests send the forms toolbar commands such as ADD, SAVE and DELETE, then check both the
// message shown and the rows left in the tables. A form is either entering a new code or changing
// a loaded one, and mode() tells which; several tests depend on when that switches. Rows are also
// deleted straight through SQL behind an open form, to stand for another user working at the same
// time.
class MediaCodesTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, as the login and the client row follow on it. B0001 is the
        // company that the media codes refer to, and the default answer yes lets confirmed actions
        // proceed.
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        makeClient("B0001", "나래케이블");
        TestMessages::setDefaultAnswer(true);
    }
    static int codes() { return count("SELECT COUNT(*) FROM me010t"); }
};

} // namespace

TEST_F(MediaCodesTest, SaveRefusesWrongLengthMissingFieldsAndDuplicates)
{
    TME251F f;
    EXPECT_EQ(f.windowTitle(), "매체코드관리(ME251F)");
    struct Case {
        const char *code, *name, *company;
        QString message;
    };
    // Each case breaks one rule and keeps the other fields valid, so the message can be tied to
    // its cause: "3001" has four characters, the next has no name, the last no company.
    const Case cases[] = {
        {"3001", "나래채널", "B0001", "매체코드이 길이는 5자리 여야 합니다.!"},
        {"30001", "", "B0001", "매체명이 있어야 합니다"},
        {"30001", "나래채널", "", "매체사코드가 있어야 합니다"},
    };
    for (const Case &c : cases) {
        f.ac_mecd->setText(c.code);
        f.ac_menm->setText(c.name);
        f.ac_mscd->setText(c.company);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.code << " " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(codes(), 0);
    }
    // The field takes five characters; a longer code from elsewhere meets the same check.
    MediaCodes::TMediaCodeEntry six;
    // Calling the save function directly goes around the field's limit, so the length rule is
    // shown to hold in the function as well as on the form.
    six.mecd = "300001";
    six.menm = "나래채널";
    six.mscd = "B0001";
    EXPECT_EQ(MediaCodes::saveMediaCode(six).message, "매체코드이 길이는 5자리 여야 합니다.!");
    EXPECT_EQ(codes(), 0);
    f.ac_mecd->setText("30001");
    f.ac_menm->setText("나래채널");
    f.ac_mscd->setText("B0001");
    send(f, "SAVE");
    EXPECT_EQ(codes(), 1);
    EXPECT_EQ(f.ac_mecd->text(), "") << "only the code is emptied";
    EXPECT_EQ(f.ac_menm->text(), "나래채널");
    // Name and company are still on the form from the save before, so retyping the code is enough
    // to make a complete duplicate.
    f.ac_mecd->setText("30001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("이미 입력된 매체코드가 있습니다"));
    EXPECT_EQ(codes(), 1);

    // A change of a code someone else deleted.
    f.LoadRow(f.View1->locate({"MECD"}, {"30001"}));
    EXPECT_EQ(f.mode(), "수정");
    // The row goes away while the form is in change mode. The save must report it missing and must
    // not insert it again, which is why the count stays 0.
    Db::exec("DELETE FROM me010t");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 할  매체코드가 없습니다"));
    EXPECT_EQ(codes(), 0);
}

TEST_F(MediaCodesTest, DeleteIsRefusedWhileAnyMediaTableUsesTheCode)
{
    makeMediaCode("30001", "나래채널", "B0001");
    makeMediaCode("30002", "다온채널", "B0001");
    TME251F f;
    for (const ClientLogic::TTableUse &u : ClientLogic::mediaCodeUses()) {
        // Finds the table description whose name matches this use, ignoring case. The pointer
        // stays null when no kind matches, and the ASSERT stops the test before it is
        // dereferenced.
        const MediaRecord::TMediaTable *table = nullptr;
        for (MediaRecord::TMediaKind k : MediaRecord::allKinds())
            if (MediaRecord::mediaTable(k).table.compare(QString::fromLatin1(u.table), Qt::CaseInsensitive) == 0)
                table = &MediaRecord::mediaTable(k);
        ASSERT_NE(table, nullptr) << u.table;
        // Only 30002 is used, while both codes get ticked. The free code 30001 must survive too,
        // so one used code blocks the whole delete.
        makeRecord(*table, "202405", "0001", "30002");
        f.OpenList("CD");
        f.View1->tickAll(true);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(u.label) + "에 해당매체코드가 사용중 입니다. 삭제 불가"))
            << u.table << " " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(codes(), 2) << "neither ticked code is deleted";
        // Emptying the table leaves the next round with a single user of the code, so the label in
        // its message can only come from that table.
        Db::exec(QStringLiteral("DELETE FROM %1").arg(table->table));
    }
    // Pins the number of guarded tables, since the loop would pass just as well over a shorter
    // list.
    EXPECT_EQ(ClientLogic::mediaCodeUses().size(), 8);
    f.OpenList("CD");
    f.View1->tickAll(true);
    send(f, "DELETE");
    EXPECT_EQ(codes(), 0) << "free codes are deleted";
}

TEST_F(MediaCodesTest, RateKindFeedsTheRateListAndAChangeOfAMissingCodeSaysSo)
{
    TME253F f;
    EXPECT_EQ(f.windowTitle(), "기타코드관리(ME253F)");
    ASSERT_EQ(f.SelectPanel->count(), 11);
    f.SelectPanel->setCurrentIndex(10);
    EXPECT_EQ(f.SelectPanel->tabText(10), "매체수수료율");
    // The rates are deliberately out of order: the box must list 9, 15, 10 by code. Sorting by
    // number would put 15 last, and sorting as text would put 10 first.
    for (auto [code, rate] : {std::pair{"01", "9"}, std::pair{"02", "15"}, std::pair{"03", "10"}}) {
        send(f, "ADD");
        f.codeField(10)->setText(code);
        f.nameField(10)->setText(rate);
        send(f, "SAVE");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM me020t WHERE me_kubn = '11'"), 3);
    QComboBox box;
    TMedia::Get_ME_susuYoul("11", &box);
    EXPECT_EQ(box.itemText(0), "9");
    EXPECT_EQ(box.itemText(2), "10");

    // A second entry with the same code is a failed write, not a second row.
    send(f, "ADD");
    f.codeField(10)->setText("01");
    f.nameField(10)->setText("20");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me020t WHERE me_kubn = '11'"), 3);

    // A code typed over the loaded one, or another page, ends its change: no other code is
    // changed under the loaded one's "수정".
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    f.codeField(10)->setText("02");
    EXPECT_EQ(f.mode(), "입력");
    f.View1CellClick(0);
    f.SelectPanel->setCurrentIndex(9);
    EXPECT_EQ(f.mode(), "입력");
    // Back to the rate page, because the row loaded next has to be a rate code.
    f.SelectPanel->setCurrentIndex(10);

    // A change aimed at a code that is not there (deleted by another user meanwhile).
    f.View1CellClick(0);
    EXPECT_EQ(f.mode(), "수정");
    // The code is read from the form, not assumed, so the delete and the expected message both
    // refer to the row that was really loaded.
    const QString loaded = f.codeField(10)->text().trimmed();
    Db::exec("DELETE FROM me020t WHERE me_kubn = '11' AND me_code = :p_c", {{":p_c", loaded}});
    const auto rates = [] { return Db::scalar("SELECT LIST(me_code || '=' || me_name, ',') FROM me020t WHERE me_kubn = '11'").toString(); };
    // Taken after the delete, so an equal result later means the save neither brought the code
    // back nor altered the other two rates.
    const QString before = rates();
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[" + loaded + "] 수정 할 코드가 없습니다."));
    EXPECT_FALSE(TestMessages::contains("수정되었습니다."));
    EXPECT_EQ(rates(), before);

    // Empty fields name the tab, blanks included.
    f.SelectPanel->setCurrentIndex(0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(" 방송구분  코드값이 없습니다."));
}

TEST_F(MediaCodesTest, UploadAsksTheSaveRightItselfAndScreensShowTheirLists)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // The user gets a row for this program, yet the upload below is still refused for lack of the
    // right.
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES ('1001', 'ME251F', '1', '1', '')");
    makeMediaCode("30001", "나래채널", "B0001");
    makeMediaCode("40001", "한빛일보", "B0001");
    TME251F f;
    f.resize(1000, 600);
    f.show();
    TestMessages::clear();
    send(f, "MANY_EXCEL", 3);
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    // Listing still works for a user who was just refused the upload, and both codes appear.
    f.OpenList("CD");
    EXPECT_EQ(f.View1->recordCount(), 2);
    f.grab().save(TestSupport::grabFile("ME251F.png"));

    TME253F g;
    g.resize(800, 500);
    g.show();
    // The picture is only saved for viewing; nothing compares it, so a changed layout does not
    // fail the test.
    g.grab().save(TestSupport::grabFile("ME253F.png"));
}
