// The production code screen and the order/execution class screen: every save refusal
// writes nothing, the edit mode keeps the key, usage tests before deletes, the fee item
// rule, the maintenance tools, and deletes of execution classes by their own order class.

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "production/jobs/TR101P.h"
#include "production/jobs/TR102P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ProdTest;

namespace {

// Fixture for the two code screens. The tests fill a form's widgets directly, run a command with
// send(), and then compare the captured messages and the stored rows. An exact comparison of the
// message list also proves that no second message or question followed a refusal.
class CodeScreensTest : public ProdDbTest
{
};

// Sums the rows of both code tables, so an insert or a delete in either shows up as a changed
// total. An update in place does not change it.
int codes() { return count("SELECT COUNT(*) FROM tr010t") + count("SELECT COUNT(*) FROM tr050t"); }

} // namespace

TEST_F(CodeScreensTest, EverySaveRefusalOfTheCodeScreenWritesNothing)
{
    // This stored fee item is what makes the 9100 case below collide, and it is the single row
    // that the count after each refusal expects.
    makeCode("3", "9000", U("수수료"), U("대행수수료"));
    // page is the tab index and also the index into the form's edit arrays; accd is used on page 1
    // alone.
    struct Case {
        int page;
        const char *code, *name1, *name2, *accd;
        const char *message;
    };
    // Each case breaks one rule and keeps the fields checked before it valid, so exactly one
    // message is expected. A single space counts as missing, like an empty text. In "A1:원가" the
    // first three characters are "A1:", which are not all digits, so the account class is refused.
    const Case cases[] = {
        {0, "", "x", "", "", "제작구분코드가 없습니다."},
        {0, "C", "", "", "", "제작구분이름이 없습니다."},
        {0, "T", "전체", "", "", "제작구분코드 [T] 는 [전체조회] 값으로 사용 중 입니다. 다른 코드를 사용 하세요."},
        {1, " ", "계정", "항목", "", "항목 코드가 없습니다. "},
        {1, "2100", " ", "항목", "", "계정명이 없습니다. "},
        {1, "2100", "계정", "", "", "항목명이 없습니다. "},
        {1, "9100", "수수료", "수수료2", "", "[9000] 이상의 수수료 항목코드[9000] 가 이미 있습니다. 입력 할 수 없습니다. !"},
        {1, "2100", "계정", "항목", "A1:원가", "계정구분코드[앞 세자리]는 숫자여야 합니다.!"},
        {2, "", "x", "", "", "종목코드가 없습니다. !"},
        {2, "G01", "", "", "", "종목명이 없습니다. !"},
        {3, "", "x", "y", "", "규격코드가 없습니다. !"},
        {3, "G10", "", "y", "", "매체구분이 없습니다. !"},
        {3, "G10", "x", "", "", "규격이 없습니다. !"},
        {4, "", "x", "", "", "종류코드가 없습니다. !"},
        {4, "C1", "", "", "", "종류명이 없습니다. !"},
        {5, "", "x", "", "", "계정코드가 없습니다. !"},
        {5, "100", "", "", "", "계정명이 없습니다. !"},
    };
    TTR101F f;
    for (const Case &c : cases) {
        f.CodeTab->setCurrentIndex(c.page);
        f.codeEdit[c.page]->setText(U(c.code));
        f.name1Edit[c.page]->setText(U(c.name1));
        // Pages without a second name have a null entry here.
        if (f.name2Edit[c.page])
            f.name2Edit[c.page]->setText(U(c.name2));
        if (c.page == 1)
            f.ac_accd_cb->setEditText(U(c.accd));
        // One form serves all cases, so messages of the previous save must go before the exact
        // comparison.
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)}) << c.page << " " << c.code;
        EXPECT_EQ(codes(), 1) << c.message;
    }
}

TEST_F(CodeScreensTest, EditModeKeepsTheCodeAndAGoneRowIsNotReportedSaved)
{
    makeCode("3", "9000", U("수수료"), U("대행수수료"));
    // Account class 510 supplies the name that the item grid shows after the save below.
    makeCode("5", "510", U("원가"));
    TTR101F f;
    f.CodeTab->setCurrentIndex(1);
    ASSERT_EQ(f.View[1]->rowCount(), 1);
    f.ViewCellClick(1, 0);
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_TRUE(f.codeEdit[1]->isReadOnly());
    // The fee item itself can be edited; an account class is taken by its first three characters.
    f.name2Edit[1]->setText(U("수수료(변경)"));
    // Of "510:원가" the part before the colon is stored, so cd_accd becomes 510.
    f.ac_accd_cb->setEditText(U("510:원가"));
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT cd_des2 || '/' || cd_accd FROM tr010t WHERE cd_iden = '3' AND cd_code = '9000'").toString(), U("수수료(변경)/510"));
    // A successful save returns the form to entry mode and unlocks the code field.
    EXPECT_EQ(f.mode(), U("입력"));
    EXPECT_FALSE(f.codeEdit[1]->isReadOnly());
    // The save itself reloads the grid; the name comes from account class 510, not from the text
    // typed.
    EXPECT_EQ(f.View[1]->value(0, "GJNM").toString(), U("원가"));

    // Another user deletes the row meanwhile: the update touches nothing and says so.
    f.ViewCellClick(1, 0);
    // The row must go after the click has loaded it, otherwise there would be nothing to edit.
    Db::exec("DELETE FROM tr010t WHERE cd_iden = '3'");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{staffNoRowUpdated()});
    // Unlike after a successful save, the form stays in edit mode when no row was updated.
    EXPECT_EQ(f.mode(), U("수정"));
}

TEST_F(CodeScreensTest, UsageTestsBeforeDeletes)
{
    makeType("G");
    makeJob("G201601001");
    Db::exec("UPDATE tr110t SET ga_jbcd = 'G01', ga_szcd = 'G10' WHERE ga_krno = 'G201601001'");
    makeCode("1", "G01");
    makeCode("2", "G10");
    // The last argument ties item 2100 to account class 510, which is what blocks deleting 510
    // below.
    makeCode("3", "2100", "a", "b", "510");
    makeCode("3", "2200", "a", "b");
    makeCode("3", "9000", "a", "b");
    makeCode("4", "C1");
    makeCode("5", "510");
    // 2100 stands on a settlement line and 2200 on an estimate line; the first use blocks a
    // delete, the second does not.
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno) VALUES ('G201601001', '0', '2100', '01')");
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES ('G201601001', '0', '2200', '01')");
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_prod) VALUES ('C0001', 'v', 'C1')");
    struct Case {
        int page;
        QStringList ticked;
        const char *message;
    };
    // 2200 could be deleted alone, as the end of the test shows. Ticked together with 9000 it must
    // stay, so one refused code stops the whole deletion.
    const Case cases[] = {
        {0, {"G"}, "삭제 하고자 하는 제작구분코드 [G]는 Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {1, {"2200", "9000"}, "삭제 하고자 하는 항목코드 [9000]는 수수료 항목 입니다.\r\n삭제 할 수 없습니다."},
        {1, {"2100"}, "삭제 하고자 하는 항목코드 [2100]는 정산서 Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {2, {"G01"}, "삭제 하고자 하는 종목코드 [G01]는 Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {3, {"G10"}, "삭제 하고자 하는 규격코드 [G10]는 Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {4, {"C1"}, "삭제 하고자 하는 종류코드 [C1]는 거래처 Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {5, {"510"}, "삭제 하고자 하는 계정코드 [510]는 항목 Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."},
        {2, {}, "삭제할 Data를 Check 해 주세요"},
    };
    TTR101F f;
    const int before = codes();
    for (const Case &c : cases) {
        f.CodeTab->setCurrentIndex(c.page);
        for (const QString &code : c.ticked)
            f.View[c.page]->setTicked(f.View[c.page]->locate({"CODE"}, {code}), true);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)}) << c.message;
        EXPECT_EQ(codes(), before);
        // Pages 1 and 2 come up more than once. A tick left on G01 would keep the last case from
        // reaching the message for nothing ticked.
        f.View[c.page]->tickAll(false);
    }
    // A cost item used only on estimate lines can go.
    f.CodeTab->setCurrentIndex(1);
    f.View[1]->setTicked(f.View[1]->locate({"CODE"}, {"2200"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check된 항목코드데이터 1건을 삭제 하시겠습니까 ?")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr010t WHERE cd_iden = '3' AND cd_code = '2200'"), 0);
}

TEST_F(CodeScreensTest, UploadButtonsOnlyForTheMaintenanceLoginAndEmptyExportRefused)
{
    {
        TTR101F f;
        // isHidden() reports an explicit hide, so it works on a form that was never shown, where
        // isVisible() would be false for any button.
        EXPECT_TRUE(f.UPLOAD_hmcd->isHidden());
        TestMessages::clear();
        send(f, "EXCEL");
        EXPECT_EQ(TestMessages::texts(), QStringList{U("Excel 로 Down Load 할 자료가 존재하지 않습니다.")});
    }
    // The configured id, the login and the session kind are all set before the second form is
    // constructed.
    TConfigFile::setValue("install", "maintenanceuserid", "maint");
    loginOrdinary("maint");
    PublicVar().SessionLoginKind = TLoginKind::Maintenance;
    TTR101F f;
    f.resize(1000, 600);
    f.CodeTab->setCurrentIndex(1);
    for (QPushButton *b : {f.UPLOAD_hmcd, f.UPLOAD_jmcd, f.UPLOAD_szcd})
        EXPECT_FALSE(b->isHidden());
    makeCode("3", "2100", U("제작비"), U("촬영"));
    // The code was added after the form was built, so the page has to be loaded again to show it.
    f.LoadView(1);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR101F.png")));
}

TEST_F(CodeScreensTest, OrderClassSaveRefusalsAndRenames)
{
    TTR102F f;
    struct Case {
        const char *sjcd, *sjnm, *shcd, *shnm, *message;
    };
    // The third case has a valid order class but an unnamed execution class; both tables staying
    // empty shows that neither half is saved.
    const Case cases[] = {
        {"", "x", "", "", "수주구분코드가 없습니다."},
        {"1", "", "", "", "수주구분명이 없습니다."},
        {"1", "실행수주", "1", "", "실행구분명이 없습니다."},
    };
    for (const Case &c : cases) {
        f.ac_sjcd->setText(U(c.sjcd));
        f.ac_sjnm->setText(U(c.sjnm));
        f.ac_shcd->setText(U(c.shcd));
        f.ac_shnm->setText(U(c.shnm));
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{U(c.message)});
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr051t") + count("SELECT COUNT(*) FROM tr052t"), 0);
    }
    // With code 1 already stored, the save below renames the row.
    makeOrderClass("1", U("옛이름"));
    f.ac_sjcd->setText("1");
    f.ac_sjnm->setText(U("실행수주"));
    // An empty execution code means no execution class is saved, whatever its name field holds.
    f.ac_shcd->clear();
    f.ac_shnm->setText(U("무시되는 이름"));
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("처리되었습니다.")});
    EXPECT_EQ(Db::scalar("SELECT cd_cdnm FROM tr051t WHERE cd_code = '1'").toString(), U("실행수주"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t"), 0);
}

TEST_F(CodeScreensTest, ExecutionClassesAreDeletedUnderTheirOwnOrderClass)
{
    makeOrderClass("1", U("실행수주"));
    makeOrderClass("2", U("추가수주"));
    makeExecClass("1", "1", U("일반"));
    makeExecClass("1", "2", U("특별"));
    makeExecClass("2", "1", U("일반"));
    makeExecClass("2", "2", U("특별"));
    // The last two values put the job under order class 2 with execution class 2, which later
    // blocks deleting that pair.
    makeJob(TJobSpec{"G201601001", "1000", "1100", "1000", "1100", "", "", "2", "2"});
    TTR102F f;
    f.View1CellClick(f.View1->locate({"CODE"}, {"1"}));
    ASSERT_EQ(f.View2->rowCount(), 2);
    // Another order class typed into the entry line does not redirect the delete.
    f.ac_sjcd->setText("2");
    f.View2->setTicked(f.View2->locate({"CODE"}, {"2"}), true);
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t WHERE cd_kubn = '1' AND cd_code = '2'"), 0);
    // Both order classes own a code 2, so this count shows that the delete followed the clicked
    // class 1 and not the typed 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t WHERE cd_kubn = '2' AND cd_code = '2'"), 1);

    // An execution class a job of its order class uses stays; ticks on the left wait.
    f.View1CellClick(f.View1->locate({"CODE"}, {"2"}));
    f.View1->setTicked(f.View1->locate({"CODE"}, {"1"}), true);
    // With ticks in both lists the right one is handled first, so the single message is about the
    // execution class.
    f.View2->setTicked(f.View2->locate({"CODE"}, {"2"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(),
              QStringList{U("삭제 하고자 하는 실행구분코드 [2 특별] 는(은) Job No Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다.")});
    // Four execution classes were made and one was deleted above, which leaves three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr051t"), 2);

    // An order class with execution classes left cannot go.
    f.View2->tickAll(false);
    // The tick on order class 1 is still set on the left, and its execution class 1 still exists,
    // hence the refusal.
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{U("삭제 하고자 하는 수주구분코드 [1 실행수주] 에 실행구분 데이터가 있습니다.\r\n삭제 할 수 없습니다.")});

    // The alert follows the commit.
    f.View1->tickAll(false);
    // The click loads the execution classes of order class 1 again, where code 1 is the last one
    // left.
    f.View1CellClick(f.View1->locate({"CODE"}, {"1"}));
    f.View2->setTicked(f.View2->locate({"CODE"}, {"1"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts().last(), U("삭제 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr052t WHERE cd_kubn = '1'"), 0);
    f.resize(800, 400);
    f.show();
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("TR102F.png")));
}
