// The permission screen driven as an administrator or a module manager would: pick an
// employee, a screen and boxes, press a button, then read the permission rows back.

#include "tests/system/SystemFixture.h"

#include "core/grid/Grid.h"
#include "system/AD403P.h"
#include "system/StaffList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <memory>

namespace {

using namespace SystemFixture;

// Drives a real permission form against a seeded database and judges it by the messages it shows
// and the rows it leaves in ad102t (screen rights) and ad101t (menu rights). A test seeds the
// rights, logs in, opens the form, picks an employee and then a screen, ticks boxes and calls a
// button's handler. Refusals are proved by comparing table snapshots taken just before the handler
// with those after it, so a snapshot must follow the seeding. TestMessages holds notices and
// questions alike, in the order shown, and is cleared before the step under test.
void makeForm(const QString &kubn, const QString &fmnm, const QString &titl, const QString &skil = "1",
              const QString &fmid = "120", const QString &stat = {})
{
    // stat stays a null string unless given. The '*' that SetUp passes for TR999F is what keeps
    // that screen out of the lists.
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, ad_stat) VALUES (:p_k, :p_f, :p_t, :p_s, :p_i, :p_st)",
             {{":p_k", kubn}, {":p_f", fmnm}, {":p_t", titl}, {":p_s", skil}, {":p_i", fmid}, {":p_st", stat}});
}

// Every screen right, one text per row, for before/after comparisons.
QStringList rightsRows(const QString &table = "ad102t", const QString &key = "ad_sabn")
{
    QStringList out;
    // Sorting by key, module and screen makes two snapshots comparable whatever order the rows
    // were written in. The eight flags come last: in "1001|1|ME211F|211|1||*|||*|||" the five
    // leading cells are followed by an empty ad_powe, a set ad_inse, empty ad_mode and ad_dele, a
    // set ad_prin and three empty flags.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT %2, ad_kubn, ad_fmnm, ad_fmid, ad_skil, ad_powe, ad_inse, ad_mode, ad_dele, "
                                          "ad_prin, ad_exce, ad_appr, ad_canc FROM %1 ORDER BY 1, 2, 3")
                               .arg(table, key));
    while (q.next()) {
        QStringList cells;
        // The bound is the number of columns in the SELECT above; the two must change together, or
        // the expected strings in the tests no longer fit.
        for (int i = 0; i < 13; ++i)
            cells << q.value(i).toString(); // the writers bind an empty flag as null
        out << cells.join('|');
    }
    return out;
}
// Snapshot of the menu rights, meant for comparison with another snapshot and not with a literal,
// since SELECT * leaves the cell order to the table. The first 19 columns are compared, and a null
// reads the same as an empty flag.
QStringList menuRows()
{
    QStringList out;
    QSqlQuery q = Db::exec("SELECT * FROM ad101t ORDER BY ad_sabn");
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < 19; ++i)
            cells << q.value(i).toString();
        out << cells.join('|');
    }
    return out;
}
// The column name is put into the statement text because a placeholder cannot stand for a column;
// the employee number is bound as :p_key.
QString menuFlag(const QString &sabn, const QString &col)
{
    return column(QStringLiteral("SELECT %1 FROM ad101t WHERE ad_sabn = :p_key").arg(col), sabn);
}

class AD403Test : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        // None of these employees has a menu rights row yet. Tests that need one add it with
        // makeMenuRights, and others rely on its absence.
        makeEmployee("0001", "관리자");
        makeEmployee("1001", "김철수");
        makeEmployee("1002", "이영희");
        makeEmployee("1003", "박민수");
        makeEmployee("1004", "최지우");
        // The screens are spread over modules so that filters show: module '0' has one screen in
        // use and one out of use, module '1' has an ordinary screen and an inquiry screen (ad_skil
        // '2'), and 'Z' holds the system screens.
        makeForm("0", "TR120F", "견적서 등록", "1", "120");
        makeForm("1", "ME211F", "매체 청약", "1", "211");
        makeForm("1", "ME230F", "매체 현황", "2", "230");
        makeForm("6", "ON261F", "배너 등록", "1", "261");
        makeForm("7", "BS451F", "버스 계약", "1", "451");
        makeForm("Z", "AD402F", "Form등록", "1", "402");
        makeForm("Z", "AD403F", "권한관리", "1", "403");
        makeForm("0", "TR999F", "쓰지 않는 화면", "1", "999", "*");
    }

    // The staff list is loaded before the form is handed out, because pickEmployee searches its
    // grid.
    std::unique_ptr<TAD403F> open()
    {
        auto f = std::make_unique<TAD403F>();
        f->staff->reload(false);
        return f;
    }
    // A failed ASSERT leaves this helper only, which is why it returns void: StaffClick is not
    // reached with -1, but the calling test runs on.
    static void pickEmployee(TAD403F &f, const QString &sabn)
    {
        const int rec = f.staff->grid->locate({"SABN"}, {sabn});
        ASSERT_GE(rec, 0) << sabn.toStdString();
        f.StaffClick(rec);
    }
    static void pickScreen(TAD403F &f, const QString &kubn, const QString &fmnm)
    {
        // Items begin with the module code, as in "0.제작", so a prefix is enough to find one. With
        // an empty module box, as in manager mode, the loop does nothing and the list is searched
        // as it stands.
        for (int i = 0; i < f.Sfmku->count(); ++i)
            if (f.Sfmku->itemText(i).startsWith(kubn))
                f.Sfmku->setCurrentIndex(i);
        // The list has to be refilled for the chosen module before the search, or the screen could
        // be missing from it.
        f.ReloadScreens();
        // Both keys are needed to name a screen, since rights are kept by module and name and the
        // tests use one name under two modules.
        const int rec = f.View1->locate({"KUBN", "FMNM"}, {kubn, fmnm});
        ASSERT_GE(rec, 0) << fmnm.toStdString();
        f.ScreenClick(rec);
    }
};

TEST_F(AD403Test, ScreenListLeavesOutUnusedScreensAndSystemScreensBelowLevelA)
{
    loginAs("0001", "A");
    {
        // The inner block destroys this form before the second login, so the two operators' forms
        // do not overlap.
        auto f = open();
        EXPECT_EQ(f->Sfmku->count(), 9);
        EXPECT_EQ(f->Sfmku->currentText(), "0.제작");
        EXPECT_EQ(f->View1->rowCount(), 1) << "TR999F is not in use";
        // pickScreen fails if the screen is not found, so this also shows that level "A" does see
        // module 'Z'.
        pickScreen(*f, "Z", "AD402F");
        EXPECT_EQ(f->View1->value(f->View1->locate({"FMNM"}, {"AD402F"}), "KUNM").toString(), "시스템");
    }
    // A manager who manages nothing: no module to choose, every screen in use but module 'Z'.
    makeMenuRights("1001", {"ad_tra"});
    loginAs("1001", "");
    auto f = open();
    EXPECT_TRUE(f->managerMode());
    EXPECT_EQ(f->Sfmku->count(), 0);
    QStringList forms;
    for (int r = 0; r < f->View1->rowCount(); ++r)
        forms << f->View1->value(r, "FMNM").toString();
    // Eight screens are seeded; without TR999F and the two of module 'Z' five remain, here in
    // order of name across the modules.
    EXPECT_EQ(forms, QStringList({"BS451F", "ME211F", "ME230F", "ON261F", "TR120F"}));
    EXPECT_FALSE(f->InsGRPBtn->isVisibleTo(f.get())) << "no group application in manager mode";
}

// Every refusal of a screen right, from the screen: the message and nothing written.
TEST_F(AD403Test, ScreenRightRefusalsWriteNothing)
{
    // One refusal per case. An empty flag list means that the person gets no menu rights row at
    // all, which differs from a row with empty flags.
    struct Case {
        const char *name;
        const char *opSabn;
        const char *opLevel;
        QStringList opFlags;
        QStringList receiverFlags;
        bool receiverSysUser;
        const char *kubn;
        const char *fmnm;
        QString message;
    };
    // The cases vary the operator, the receiver or the screen, so that each meets its own refusal.
    // In "online guard" the operator manages module '1' and the screen belongs to '6'. Messages
    // are compared whole: trailing blanks and the double blank in "receiver manages" are part of
    // the expected text.
    const std::vector<Case> cases = {
        {"suspended", "0001", "A", {}, {"ad_tra", "ad_can"}, false, "0", "TR120F", "프로그램 사용 불가자 입니다 입력 할 수 없습니다."},
        {"total admin", "0001", "A", {}, {"ad_pow"}, false, "0", "TR120F", "총 관리자는 폼권한을 입력하지 않습니다."},
        {"no menu row", "0001", "A", {}, {}, false, "1", "ME211F", "해당 사원은 매체관리메뉴 사용권한이 없습니다."},
        {"receiver manages", "0001", "A", {}, {"ad_tra", "ad_trm"}, false, "0", "TR120F",
         "해당 사원은 제작관리자 이므로 제작관리권한은 입력하지  않습니다."},
        {"other module's manager", "0001", "", {"ad_med", "ad_mem"}, {"ad_tra"}, false, "0", "TR120F",
         "관리자님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"online guard", "0001", "", {"ad_med", "ad_mem"}, {"ad_onl"}, false, "6", "ON261F",
         "관리자님은 온라인 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"bus guard", "0001", "", {"ad_med", "ad_mem"}, {"ad_bus"}, false, "7", "BS451F",
         "관리자님은 버스광고 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"system user below level A", "0001", "", {}, {"ad_tra"}, false, "0", "TR120F",
         "관리자님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"system screen to a manager", "0001", "A", {}, {"ad_tra", "ad_trm"}, false, "Z", "AD402F",
         "김철수님에게 시스템 관련 메뉴 중 [권한관리]외에는 줄 수 없습니다. "},
        {"system screen to a plain employee", "0001", "A", {}, {"ad_tra"}, false, "Z", "AD403F",
         "김철수님 에게는 시스템 관련 메뉴권한을 줄 수 없습니다. "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same two people, so rights left from the round before would decide
        // the next one.
        Db::exec("DELETE FROM ad101t");
        Db::exec("DELETE FROM ad106t");
        if (!c.opFlags.isEmpty())
            makeMenuRights(c.opSabn, c.opFlags);
        if (!c.receiverFlags.isEmpty())
            makeMenuRights("1001", c.receiverFlags);
        if (c.receiverSysUser)
            makeSystemUser("1001");
        // A registered system user gets the administrator's lists but below level "A" grants
        // only in the modules they manage.
        const bool sysUser = QString(c.name).startsWith("system user");
        // The login kind comes from the case's name: "system user below level A" matches the
        // prefix, while the "system screen ..." cases do not. Renaming a case can therefore change
        // who is logged in.
        loginAs(c.opSabn, c.opLevel, sysUser, "관리자");
        // Below level "A" the screen list holds only the operator's modules: the screen is
        // taken from a right the employee already holds.
        const bool fromRights = QString(c.opLevel) != "A";
        // The right seeded for an operator below level "A" must be there before pickEmployee,
        // which fills the list that RightClick takes its row from.
        Db::exec("DELETE FROM ad102t");
        if (fromRights)
            makeFormRight("1001", c.fmnm, c.kubn);
        // Taken after the seeding, so the borrowed right is part of the expected state and must
        // come through the refusal unchanged.
        const QStringList before = rightsRows();
        const QStringList menuBefore = menuRows();
        auto f = open();
        pickEmployee(*f, "1001");
        if (fromRights)
            f->RightClick(f->View2->locate({"FMNM"}, {c.fmnm}));
        else
            pickScreen(*f, c.kubn, c.fmnm);
        TestMessages::clear();
        f->ExecFormClick();
        // The whole list is compared, so a success notice or a question beside the refusal would
        // fail the case too.
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message}));
        EXPECT_EQ(rightsRows(), before);
        EXPECT_EQ(menuRows(), menuBefore);
    }
}

TEST_F(AD403Test, ScreenRightNeedsEmployeeAndScreenAndIsReportedAfterCommit)
{
    loginAs("0001", "A");
    // Without this visibility flag the save further down would be refused, as the "no menu row"
    // case shows.
    makeMenuRights("1001", {"ad_med"});
    auto f = open();
    TestMessages::clear();
    f->ExecFormClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"사원번호가 없습니다. 왼편 인사조회 Grid에서 클릭 해 주세요 !!"}));
    // The employee is tested before the screen: with neither chosen the first message appears, and
    // with the employee alone the second.
    pickEmployee(*f, "1001");
    TestMessages::clear();
    f->ExecFormClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"폼 이름이 없습니다. 왼편 폼조회 Grid에서 클릭 해 주세요 !!"}));

    // An inquiry screen offers print and Excel only.
    pickScreen(*f, "1", "ME230F");
    // ME230F was seeded with ad_skil '2', and picking it is what switches the boxes.
    EXPECT_FALSE(f->CB_Fall->isEnabled());
    EXPECT_FALSE(f->CB_Fint->isEnabled());
    EXPECT_TRUE(f->CB_Fprt->isEnabled());
    EXPECT_TRUE(f->CB_Fcan->isEnabled());
    // The move to an ordinary screen enables the boxes again; click() on a disabled box would do
    // nothing and the save would store no insert right.
    pickScreen(*f, "1", "ME211F");
    f->CB_Fint->click();
    f->CB_Fprt->click();
    TestMessages::clear();
    f->ExecFormClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"폼권한이 입력 되었습니다."}));
    // Insert and print were ticked, so the sixth cell (ad_powe) is empty and the seventh and tenth
    // hold '*'.
    EXPECT_EQ(rightsRows(), QStringList({"1001|1|ME211F|211|1||*|||*|||"}));
    EXPECT_EQ(f->View2->rowCount(), 1);
    EXPECT_EQ(f->View2->value(0, "M_INSE").toString(), "○");

    // Ticking "All" clears the others; a single right beside it is refused.
    f->RightClick(0);
    // RightClick loads the stored right back into the boxes, which gives "All" something to clear.
    EXPECT_TRUE(f->CB_Fint->isChecked());
    f->CB_Fall->click();
    EXPECT_FALSE(f->CB_Fint->isChecked());
    EXPECT_FALSE(f->CB_Fprt->isChecked());
    TestMessages::clear();
    // The click does tick the box, and the form then takes the tick back, so both the final state
    // and the message are checked.
    f->CB_Fdel->click();
    EXPECT_FALSE(f->CB_Fdel->isChecked());
    EXPECT_EQ(TestMessages::texts(), QStringList({"All과 같이 체크 할 수 없습니다."}));

    // Declining the overwrite question writes nothing.
    const QStringList before = rightsRows();
    // One refusal is queued for the next question. Without a queued answer a question is accepted,
    // which is how the second save below goes through.
    TestMessages::answerNext({false});
    f->ExecFormClick();
    EXPECT_EQ(rightsRows(), before);
    TestMessages::clear();
    f->ExecFormClick();
    EXPECT_EQ(TestMessages::texts(),
              QStringList({"[김철수] 님의ME211F 폼에 대한 권한이 있습니다. 계속 하시겠습니까? ", "폼 권한이 수정 되었습니다."}));
    // The three flags are joined into one text: "*" means that ad_powe is set and the former
    // insert and print flags are gone, where leftovers would give "***". COALESCE is needed
    // because joining a null makes the whole text null.
    EXPECT_EQ(column("SELECT COALESCE(ad_powe, '') || COALESCE(ad_inse, '') || COALESCE(ad_prin, '') FROM ad102t "
                     "WHERE ad_sabn = :p_key",
                     "1001"),
              "*");
}

TEST_F(AD403Test, MenuRightsSaveChecksPairsAndReportsAfterCommit)
{
    loginAs("0001", "A");
    auto f = open();
    pickEmployee(*f, "1002");
    // Every box empty for an employee without a row: inserted and deleted in one write.
    TestMessages::clear();
    f->ExecMenuClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"메뉴권한이 등록 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad101t"), 0);

    // A manager box without the visibility box of the same module, CB_vis[1], is the pair that the
    // save refuses.
    f->CB_man[1]->click();
    TestMessages::clear();
    f->ExecMenuClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"매체관리자에 Check하면 매체에도 체크 해야 합니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad101t"), 0);
    // The online pair is not tested.
    f->CB_man[1]->click();
    // The line above unticks the media manager box again, so the online manager box is the only
    // one set for this save.
    f->CB_man[6]->click();
    TestMessages::clear();
    f->ExecMenuClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"메뉴권한이 등록 되었습니다."}));
    EXPECT_EQ(menuFlag("1002", "ad_onm"), "*");
    EXPECT_EQ(menuFlag("1002", "ad_onl"), "");

    // "총관리자" clears the module boxes and refuses them beside it.
    f->CB_all->click();
    // The online manager tick stored by the last save is cleared by "총관리자", which is why ad_onm is
    // empty after the next save.
    EXPECT_FALSE(f->CB_man[6]->isChecked());
    TestMessages::clear();
    f->CB_vis[0]->click();
    EXPECT_FALSE(f->CB_vis[0]->isChecked());
    EXPECT_EQ(TestMessages::texts(), QStringList({"총관리자와 같이 체크 할 수 없습니다."}));
    TestMessages::clear();
    f->ExecMenuClick();
    // The online save left a row, so this save asks before it overwrites; the earlier ones found
    // none and did not ask.
    EXPECT_EQ(TestMessages::texts(), QStringList({"[이영희] 님의 메뉴권한이 있습니다. 계속 하시겠습니까? ", "메뉴권한이 수정 되었습니다."}));
    EXPECT_EQ(menuFlag("1002", "ad_pow"), "*");
    EXPECT_EQ(menuFlag("1002", "ad_onm"), "");
    // The staff list must still stand on the same employee after the save, so that the operator
    // can go on with them.
    EXPECT_EQ(f->staff->grid->value(f->staff->grid->focusedRecord(), "SABN").toString(), "1002");
}

// A manager's save keeps what they may not change as stored, even when code set the boxes.
TEST_F(AD403Test, ManagerCannotMakeTotalAdministratorOrSuspendOrChangeOtherModules)
{
    // The operator manages module 1 alone, while the receiver can see modules 0 and 1. One save
    // can thus show both a kept flag and a changed one.
    makeMenuRights("0001", {"ad_med", "ad_mem"});
    makeMenuRights("1001", {"ad_tra", "ad_med"});
    loginAs("0001", "", false, "관리자");
    auto f = open();
    pickEmployee(*f, "1001");
    // Clicks on refused boxes are undone with the manager's message.
    TestMessages::clear();
    f->CB_all->click();
    // The box was ticked from the stored ad_tra. The click unticks it and the form ticks it again,
    // hence the expected true.
    f->CB_vis[0]->click();
    EXPECT_FALSE(f->CB_all->isChecked());
    EXPECT_TRUE(f->CB_vis[0]->isChecked());
    EXPECT_EQ(TestMessages::texts(), QStringList({"관리자님은 총관리자를 컨트롤 할 수 없습니다 !!",
                                                  "관리자님은 제작관리자가 아니므로 컨트롤 할 수 없습니다 !!"}));
    // Code sets the boxes past the click rules.
    f->CB_all->setChecked(true);
    // setChecked emits no clicked signal, so these states stand until the save, which has to apply
    // the manager's limits by itself.
    f->CB_can->setChecked(true);
    f->CB_man[0]->setChecked(true);
    f->CB_vis[0]->setChecked(false); // module 0 is not theirs
    f->CB_vis[1]->setChecked(false); // module 1 is
    f->CB_vis[2]->setChecked(true);
    f->ExecMenuClick();
    // Of the six changes one gets through: ad_med is cleared, because module 1 is the operator's.
    // ad_tra stays '*' although its box was emptied, and ad_cst stays empty although its box was
    // ticked.
    EXPECT_EQ(menuFlag("1001", "ad_pow"), "");
    EXPECT_EQ(menuFlag("1001", "ad_can"), "");
    EXPECT_EQ(menuFlag("1001", "ad_trm"), "");
    EXPECT_EQ(menuFlag("1001", "ad_tra"), "*");
    EXPECT_EQ(menuFlag("1001", "ad_med"), "");
    EXPECT_EQ(menuFlag("1001", "ad_cst"), "");
    // A suspended or total-administrator row stays so.
    Db::exec("UPDATE ad101t SET ad_can = '*', ad_pow = '*' WHERE ad_sabn = '1001'");
    // The row was changed behind the form's back, so the employee is picked again to load it
    // before the boxes are emptied.
    pickEmployee(*f, "1001");
    f->CB_all->setChecked(false);
    f->CB_can->setChecked(false);
    f->ExecMenuClick();
    EXPECT_EQ(menuFlag("1001", "ad_pow") + menuFlag("1001", "ad_can"), "**");
}

TEST_F(AD403Test, MenuApplyReachesTheModulesVisibleEmployeesButTotalAdministrators)
{
    // 1001 to 1003 can see module 1 as a plain, a suspended and a managing employee, and all three
    // are to be reached. 1004 is left out as total administrator, and 0001 because module 1 is not
    // visible to them.
    makeMenuRights("1001", {"ad_med"});
    makeMenuRights("1002", {"ad_med", "ad_can"});
    makeMenuRights("1003", {"ad_med", "ad_mem"});
    makeMenuRights("1004", {"ad_med", "ad_pow"});
    makeMenuRights("0001", {"ad_tra"});
    makeFormRight("1001", "ME211F", "1", "211", {"ad_powe"});
    makeFormRight("1002", "ME211F", "0", "120", {"ad_powe"}); // the same name under another module
    loginAs("0001", "A");
    auto f = open();
    pickEmployee(*f, "1001");
    pickScreen(*f, "1", "ME211F");
    f->CB_Fprt->click();
    TestMessages::clear();
    f->MenuExecClick();
    EXPECT_TRUE(TestMessages::contains("폼 권한이 추가 되었습니다."));
    // The right of 1001 is replaced, not merged: its former ad_powe is gone and ad_prin is set.
    // 1002 gains a second row beside the one under module 0, which keeps its '*'.
    EXPECT_EQ(rightsRows(), QStringList({"1001|1|ME211F|211|1|||||*|||", "1002|0|ME211F|120|1|*|||||||",
                                         "1002|1|ME211F|211|1|||||*|||", "1003|1|ME211F|211|1|||||*|||"}));
    // "모두적용" changes the module's holders only.
    f->CB_Fexc->click();
    f->AllExecClick();
    // The value bound as :p_key is the module here, not an employee. The three rows are those of
    // 1001, 1002 and 1003.
    EXPECT_EQ(column("SELECT COUNT(*) FROM ad102t WHERE ad_exce = '*' AND ad_kubn = :p_key", "1"), "3");
    EXPECT_EQ(column("SELECT ad_powe FROM ad102t WHERE ad_sabn = :p_key AND ad_kubn = '0'", "1002"), "*");
    // "모두삭제" keeps the menu rights.
    TestMessages::clear();
    f->DeleteAllClick();
    EXPECT_TRUE(TestMessages::contains("삭제 되었습니다."));
    // Four rights were stored and the three under module 1 are gone; the one left is 1002's row of
    // the same name under module 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad101t"), 5);
    // A system screen has no visibility flag to select employees by.
    pickScreen(*f, "Z", "AD402F");
    const QStringList before = rightsRows();
    TestMessages::clear();
    f->MenuExecClick();
    // A single message means that the refusal came without a question before it.
    EXPECT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().value(0).contains("메뉴적용 할 수 없습니다"));
    EXPECT_EQ(rightsRows(), before);
}

TEST_F(AD403Test, BulkButtonsApplyTheOperatorGuard)
{
    makeMenuRights("0001", {"ad_med", "ad_mem"});
    makeMenuRights("1001", {"ad_tra"});
    makeFormRight("1001", "TR120F", "0");
    loginAs("0001", "", false, "관리자");
    auto f = open();
    pickEmployee(*f, "1001");
    // TR120F is outside the modules this manager can choose from, so it is brought in through the
    // right the employee already holds.
    f->RightClick(0);
    const QStringList before = rightsRows();
    // The three handlers share one signature, so they can run as member pointers through the same
    // checks. A refused run must leave the rows intact, or the next handler would start from other
    // data.
    for (auto run : {&TAD403F::AllExecClick, &TAD403F::MenuExecClick, &TAD403F::DeleteAllClick}) {
        TestMessages::clear();
        ((*f).*run)();
        EXPECT_EQ(TestMessages::texts(), QStringList({"관리자님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "}));
        EXPECT_EQ(rightsRows(), before);
    }
    // The toolbar's delete is level "A"'s alone, whatever sent the message.
    f->View2->setTicked(0, true);
    TValueList none;
    TestMessages::clear();
    // A row is ticked, so there is something to delete, and unchanged rows show a refusal.
    f->ReceiveMsg("DELETE", none);
    EXPECT_EQ(rightsRows(), before);
    EXPECT_EQ(TestMessages::texts().size(), 1);
}

TEST_F(AD403Test, DeletingTheLastRightCleansUpAVisibilityOnlyRow)
{
    // Both employees lose their last screen right below. They differ in that 1002 also manages a
    // module, and that decides whether the menu row stays.
    makeMenuRights("1001", {"ad_tra"});
    makeMenuRights("1002", {"ad_tra", "ad_bum", "ad_bus"});
    makeFormRight("1001", "TR120F", "0");
    makeFormRight("1002", "TR120F", "0");
    loginAs("0001", "A");
    auto f = open();
    TValueList none;
    for (const char *sabn : {"1001", "1002"}) {
        pickEmployee(*f, sabn);
        f->View2->setTicked(0, true);
        TestMessages::clear();
        f->ReceiveMsg("DELETE", none);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t"), 0);
    EXPECT_EQ(menuRows().size(), 1) << "the bus manager keeps the row";
    EXPECT_EQ(menuFlag("1002", "ad_bum"), "*");
}

TEST_F(AD403Test, GroupApplicationTwiceGivesTheRowsOfOnce)
{
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('001', '영업')");
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('002', '시스템')");
    // Group 001 spans modules 0 and 1, while 002 holds a system screen alone, which has no
    // visibility flag to set.
    makeGroupRight("001", "TR120F", "0", "120", {"ad_powe"});
    makeGroupRight("001", "ME211F", "1", "211", {"ad_prin"});
    makeGroupRight("002", "AD403F", "Z", "403", {"ad_powe"});
    makeMenuRights("1001", {"ad_cst", "ad_can"});
    makeFormRight("1001", "TR120F", "2", "120", {"ad_dele"}); // the same name under module '2'
    loginAs("0001", "A");
    auto f = open();
    pickEmployee(*f, "1001");
    f->FillGroups();
    // The entry is code, blank and name. Further down such texts are typed in with setEditText
    // instead of being chosen.
    EXPECT_EQ(f->ac_grop->currentText(), "001 영업");
    TestMessages::clear();
    f->InsGRPBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"그룹별 권한은 기존 권한과 겹치면 구룹별권한으로 수정 합니다. 계속 하시겠습니까? ",
                                                  "프로그램 사용 불가자 입니다 입력 할 수 없습니다."}))
        << "the question comes before the receiver checks";
    // The employee is not picked again after this update, so the receiver check has to read the
    // stored flag at the click.
    Db::exec("UPDATE ad101t SET ad_can = '' WHERE ad_sabn = '1001'");
    f->InsGRPBtnClick();
    // The first successful application is the reference; the second must neither add rows nor
    // alter flags.
    const QStringList once = rightsRows(), menuOnce = menuRows();
    f->InsGRPBtnClick();
    EXPECT_EQ(rightsRows(), once);
    EXPECT_EQ(menuRows(), menuOnce);
    // Two rights come from the group, and the third is the old TR120F under module 2, which does
    // not count as an overlap.
    EXPECT_EQ(once.size(), 3);
    EXPECT_EQ(column("SELECT ad_dele FROM ad102t WHERE ad_sabn = :p_key AND ad_kubn = '2'", "1001"), "*");
    // Applying the group also made its modules visible: ad_tra and ad_med are new, ad_cst was
    // there before.
    EXPECT_EQ(menuFlag("1001", "ad_tra") + menuFlag("1001", "ad_med") + menuFlag("1001", "ad_cst"), "***");
    EXPECT_EQ(f->View2->rowCount(), 3);

    // A group of system screens alone gives an employee without a row a flagless one.
    pickEmployee(*f, "1003");
    f->ac_grop->setEditText("002 시스템");
    f->InsGRPBtnClick();
    // The row's presence is checked by itself, because the flags looked at next are expected to be
    // empty.
    EXPECT_TRUE(Db::exec("SELECT 1 FROM ad101t WHERE ad_sabn = '1003'").next());
    EXPECT_EQ(menuFlag("1003", "ad_tra") + menuFlag("1003", "ad_pow"), "");
    // A group without rights.
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('003', '빈그룹')");
    f->ac_grop->setEditText("003 빈그룹");
    TestMessages::clear();
    f->InsGRPBtnClick();
    // An empty group is reported without the overwrite question, unlike the applications above.
    EXPECT_EQ(TestMessages::texts(), QStringList({"그룹코드 [003]에 등록된 권한이 없습니다"}));
}

TEST_F(AD403Test, GroupApplicationByASystemUserBelowAIsHeldToTheModulesHeManages)
{
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('001', '영업')");
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('002', '시스템')");
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('004', '매체')");
    makeGroupRight("001", "TR120F", "0", "120", {"ad_powe"});
    makeGroupRight("001", "ME211F", "1", "211", {"ad_prin"});
    makeGroupRight("002", "AD403F", "Z", "403", {"ad_powe"});
    makeGroupRight("004", "ME211F", "1", "211", {"ad_prin"});
    // Being a registered system user keeps this operator out of manager mode, where group
    // application is not offered, but adds no module to the one they manage.
    makeMenuRights("2000", {"ad_med", "ad_mem"}); // the operator: media manager only
    makeSystemUser("2000");
    makeMenuRights("1001", {"ad_med"});
    struct Case {
        const char *group;
        QString message; // empty: applied
    };
    // One right outside the operator's modules refuses the whole group: 001 also holds ME211F of
    // module 1, yet nothing of it is written. 004 holds that same right alone and goes through.
    const Case cases[] = {
        {"001 영업", "관리자님은 제작 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"002 시스템", "관리자님은 시스템 관리자가 아니기 때문 해당 권한을 줄 수 없습니다. "},
        {"004 매체", ""},
    };
    loginAs("2000", "", true, "관리자");
    auto f = open();
    pickEmployee(*f, "1001");
    for (const Case &c : cases) {
        const QStringList before = rightsRows(), menuBefore = menuRows();
        f->ac_grop->setEditText(c.group);
        TestMessages::clear();
        f->InsGRPBtnClick();
        const QString question = "그룹별 권한은 기존 권한과 겹치면 구룹별권한으로 수정 합니다. 계속 하시겠습니까? ";
        if (c.message.isEmpty()) {
            // Only the question is fixed here; what follows a successful application is judged by
            // the one added row.
            EXPECT_EQ(TestMessages::texts().value(0), question) << c.group;
            EXPECT_EQ(rightsRows().size(), before.size() + 1) << c.group;
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList({question, c.message})) << c.group;
            EXPECT_EQ(rightsRows(), before) << c.group;
            EXPECT_EQ(menuRows(), menuBefore) << c.group;
        }
    }
    EXPECT_EQ(column("SELECT ad_prin FROM ad102t WHERE ad_sabn = :p_key AND ad_fmnm = 'ME211F'", "1001"), "*");
    // Level "A" applies any group, as before.
    loginAs("0001", "A");
    // The form opened under the former login is still in use, so the module check must go by who
    // is logged in at the click.
    f->ac_grop->setEditText("001 영업");
    f->InsGRPBtnClick();
    // TR120F is added and ME211F, already granted through group 004, is overwritten, so the count
    // is two and not three.
    EXPECT_EQ(column("SELECT COUNT(*) FROM ad102t WHERE ad_sabn = :p_key", "1001"), "2");
}

// Renders the filled form to an image. The test checks that the file is saved, not what the
// picture shows.
TEST_F(AD403Test, Grab)
{
    makeMenuRights("1001", {"ad_tra", "ad_med"});
    makeFormRight("1001", "TR120F", "0", "120", {"ad_powe"});
    makeFormRight("1001", "ME211F", "1", "211", {"ad_inse", "ad_prin"});
    loginAs("0001", "A");
    auto f = open();
    f->resize(1400, 760);
    pickEmployee(*f, "1001");
    pickScreen(*f, "1", "ME211F");
    f->show();
    EXPECT_TRUE(f->grab().save(TestSupport::grabFile("ad403f.png")));
}

} // namespace
