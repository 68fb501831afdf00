// The screen registry: entry checks, insert and update through the mode, deletes of ticked
// rows, and the toolbar right asked inside the handlers.

#include "tests/system/SystemFixture.h"

#include "core/grid/Grid.h"
#include "tests/support/KeyCases.h"
#include "system/AD402P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

using namespace SystemFixture;

// Each test starts as user 0001 of level "A"; a test of an ordinary operator logs in again over
// it. The login follows the base set-up so that nothing there can undo it.
class AD402Test : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        loginAs("0001", "A");
    }
    // Hands the screen a command code with an empty value list, so SAVE, ADD and DELETE run
    // through the screen's own message handler and not by calling its methods.
    static void send(TAD402F &f, const char *code)
    {
        TValueList none;
        f.ReceiveMsg(code, none);
    }
    static QString formRow(const QString &kubn, const QString &fmnm)
    {
        // Joins five columns into one text to compare. COALESCE is needed because in SQL a NULL
        // joined with || makes the whole result NULL. A row without ad_mana and ad_stat ends in
        // two bars, as in "견적서|1|120||".
        return column("SELECT ad_titl || '|' || COALESCE(ad_skil, '') || '|' || ad_fmid || '|' || COALESCE(ad_mana, '') || '|' || "
                      "COALESCE(ad_stat, '') FROM adform WHERE ad_kubn = '" +
                          kubn + "' AND ad_fmnm = :p_key",
                      fmnm);
    }
};

TEST_F(AD402Test, SaveChecksInOrderAndInsertsAfterTheChecks)
{
    TAD402F f;
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_EQ(f.ac_kubn->currentText(), "0.제작");
    EXPECT_EQ(f.ac_skil->currentText(), "1.입력수정삭제");
    struct Step {
        const char *fmnm, *titl, *fmid, *message;
    };
    // Each step fills one field more than the last. The first leaves all three empty yet expects
    // only the class name message, so the save stops at its first failed check. The fourth is
    // complete and inserts; the fifth repeats its key and is refused.
    const Step steps[] = {
        {"", "", "", "폼 클래스 명이 없습니다.!!"},
        {"TR120F", "", "", "폼 타이틀이 없습니다.!!"},
        {"TR120F", "견적서", "", "폼 ID 명이 없습니다.!!"},
        {"TR120F", "견적서", "120", "입력 되었습니다"},
        {"TR120F", "견적서", "120", "이미 등록된 Form 이름입니다.!"},
    };
    for (const Step &s : steps) {
        // All three fields are set again at each step, so no step depends on what the save before
        // it left in them.
        f.ac_fmnm->setText(s.fmnm);
        f.ac_titl->setText(s.titl);
        f.ac_fmid->setText(s.fmid);
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList({s.message})) << s.message;
    }
    // Five saves leave one row, so neither the three incomplete ones nor the duplicate wrote
    // anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM adform"), 1);
    EXPECT_EQ(formRow("0", "TR120F"), "견적서|1|120||");
    // The form opened with kind 0 chosen, so the loop above never met the check for a missing
    // kind. After ADD the save is refused for it.
    send(f, "ADD");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList({"폼 구분이 없습니다.!!"}));
}

TEST_F(AD402Test, UpdateKeepsTheLoadedKeyAndSaysWhenTheRowIsGone)
{
    // ME211F is the row to edit and later lose. ME999F, marked '*', stays to the end, together
    // with a right in ad102t that names it, for the delete part.
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME211F', '청약', '2', '211')");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, ad_stat) VALUES ('1', 'ME999F', '옛 화면', '1', '999', '*')");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn) VALUES ('1001', 'ME999F', '1')");
    TAD402F f;
    const int old = f.View1->locate({"FMNM"}, {"ME999F"});
    EXPECT_EQ(f.View1->value(old, "USE_").toString(), "N") << "a screen not in use stays in the registry's grid";
    f.RowClick(f.View1->locate({"FMNM"}, {"ME211F"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_kubn->currentText(), "1.매체");
    EXPECT_EQ(f.ac_skil->currentText(), "2.조회");
    // Kind and class name, by which the test finds the row again, are locked while updating; the
    // title stays open to change.
    EXPECT_FALSE(f.ac_kubn->isEnabled());
    EXPECT_TRUE(f.ac_fmnm->isReadOnly());
    f.ac_titl->setText("매체 청약");
    f.ac_mana->setChecked(true);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList({"수정 되었습니다"}));
    // Title and ad_mana carry the new values, while the access value 2 and the number 211 come
    // back as loaded.
    EXPECT_EQ(formRow("1", "ME211F"), "매체 청약|2|211|Y|");
    EXPECT_EQ(f.mode(), "입력");

    // Another user deletes the row between the click and the save.
    f.RowClick(f.View1->locate({"FMNM"}, {"ME211F"}));
    // The form still holds the loaded row, so the save below meets a key that is no longer in the
    // table.
    Db::exec("DELETE FROM adform WHERE ad_fmnm = 'ME211F'");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_FALSE(TestMessages::contains("수정 되었습니다"));
    EXPECT_EQ(TestMessages::texts().size(), 1);
    // The one row left is ME999F: the failed update did not insert the lost row again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM adform"), 1);

    // Deleting the ticked rows keeps the rights that name them.
    f.Reload(QString());
    TestMessages::clear();
    // With nothing ticked, the notice comes alone and no question is asked.
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 Form 이름을 Check 해 주세요"}));
    // After the reload the grid holds ME999F alone, hence the count of 1 in the question.
    f.View1->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    // The question is answered yes because TestMessages::clear() sets the default answer back to
    // true.
    EXPECT_EQ(TestMessages::texts(), QStringList({"선택된 Form 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM adform"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 1);
    EXPECT_EQ(f.View1->rowCount(), 0);
}

TEST_F(AD402Test, WritingMessagesAskTheOperatorsRight)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME211F', '청약', '2', '211')");
    makeMenuRights("1001", {"ad_med"});
    // The operator has a right row for this screen, but ad_prin is the only flag named in it, and
    // neither saving nor deleting may pass on that.
    makeFormRight("1001", "AD402F", "Z", "402", {"ad_prin"});
    // Replaces the level "A" login of SetUp before the form is built, so the screen works for an
    // ordinary user throughout.
    loginAs("1001", "");
    TAD402F f;
    f.RowClick(0);
    // The title is changed so that a save slipping through would show in the row compared at the
    // end.
    f.ac_titl->setText("바뀐 제목");
    TestMessages::clear();
    send(f, "SAVE");
    f.View1->tickAll(true);
    send(f, "DELETE");
    // One message for the save and one for the delete, as nothing is cleared between them. The
    // unchanged row then proves that both were stopped.
    EXPECT_EQ(TestMessages::texts().size(), 2);
    EXPECT_EQ(formRow("1", "ME211F"), "청약|2|211||");
}

TEST_F(AD402Test, KeysMoveThroughTheEntryFields)
{
    using KeyCases::TExpect;
    TAD402F f;
    EXPECT_EQ(KeyCases::shownFocus(&f), "ac_kubn");
    // The rows follow one another: Return moves the focus on, and the next row starts from the
    // field it reached. Keys that open a list or tick the box leave the focus in place, so the
    // same field appears again with Return.
    KeyCases::run(&f, {
                          {"ac_kubn", Qt::Key_PageDown, TExpect::List},
                          {"ac_kubn", Qt::Key_Return, TExpect::Focus, "ac_fmnm"},
                          {"ac_fmnm", Qt::Key_Return, TExpect::Focus, "ac_titl"},
                          {"ac_titl", Qt::Key_Return, TExpect::Focus, "ac_skil"},
                          {"ac_skil", Qt::Key_Down, TExpect::List},
                          {"ac_skil", Qt::Key_Return, TExpect::Focus, "ac_fmid"},
                          {"ac_fmid", Qt::Key_Return, TExpect::Focus, "ac_mana"},
                          {"ac_mana", Qt::Key_F1, TExpect::Ticked, "ac_mana"},
                          {"ac_mana", Qt::Key_Return, TExpect::Focus, "ac_stat"},
                      });
}

TEST_F(AD402Test, Grab)
{
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('0', 'TR120F', '견적서 등록', '1', '120')");
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, ad_mana, ad_stat) VALUES ('Z', 'AD403F', '권한관리', '1', '403', 'Y', '*')");
    TAD402F f;
    f.resize(1000, 420);
    // Rows count from 0, so this loads the second row of the grid.
    f.RowClick(1);
    f.show();
    // The picture is for looking at; the test itself fails only if it cannot be saved.
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad402f.png")));
}

} // namespace
