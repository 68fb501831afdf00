// The screens around the permission rows: the own-rights view, the users of one screen, the
// my-menu editor, the system users and the copy of one employee's rights.

#include "tests/system/SystemFixture.h"

#include "core/PublicFunc.h"
#include "core/PublicFuncLookup.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "system/AD404P.h"
#include "system/AD412P.h"
#include "system/AD413P.h"
#include "system/AD415P.h"
#include "system/AD418P.h"
#include "system/RightsViews.h"
#include "system/StaffList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

namespace {

using namespace SystemFixture;

// The rows of a query as "a|b|c" texts of the named columns, trimmed.
QStringList rvRows(QSqlQuery q, const QStringList &cols)
{
    // Reads forward from wherever the query stands, so a query can be turned into rows only once.
    // A NULL cell becomes an empty text: an unset flag between two set ones reads "○||○".
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (const QString &c : cols)
            cells << q.value(c).toString().trimmed();
        out << cells.join('|');
    }
    return out;
}

// Works on its own copy of the list, for comparisons where the order of equal or neighbouring rows
// is not part of the expectation.
QStringList rvSorted(QStringList l)
{
    l.sort();
    return l;
}

// Lists the rows in the order and selection the grid shows. Position p is first turned into a
// record by recordAt, because a filter makes positions and record numbers differ; rows filtered
// out do not appear.
QStringList rvGrid(const TGridView *v, const QStringList &cols)
{
    QStringList out;
    for (int p = 0; p < v->recordCount(); ++p) {
        QStringList cells;
        for (const QString &c : cols)
            cells << v->value(v->recordAt(p), c).toString().trimmed();
        out << cells.join('|');
    }
    return out;
}

// Every permission row of one employee, without the employee number, for comparing holders.
QStringList rvRightsOf(const QString &sabn)
{
    // Starts with the menu row, when there is one, as "M" and seven flags in the order pow, tra,
    // trm, med, mem, onl, can. NULL becomes "-", so tra, med and mem set gives "M-*-**--". A flag
    // emptied to '' adds no character at all, which keeps "cleared" distinguishable from "never
    // set".
    QStringList out = rvRows(Db::exec("SELECT 'M' || COALESCE(ad_pow, '-') || COALESCE(ad_tra, '-') || COALESCE(ad_trm, '-') || "
                                      "COALESCE(ad_med, '-') || COALESCE(ad_mem, '-') || COALESCE(ad_onl, '-') || COALESCE(ad_can, '-') AS R "
                                      "FROM ad101t WHERE ad_sabn = :p",
                                      {{":p", sabn}}),
                             {"R"});
    // One text per screen right: module and screen, then menu code, kind and the flags powe, inse,
    // dele, prin, exce, appr, canc. "1ME230F|2302---*-n-" is module 1, code 230, kind 2, with only
    // printing set; a NULL ad_appr shows as "n". The ORDER BY keeps lists of two employees
    // comparable with ==.
    out << rvRows(Db::exec("SELECT ad_kubn || ad_fmnm || '|' || COALESCE(ad_fmid, '-') || COALESCE(ad_skil, '-') || "
                           "COALESCE(ad_powe, '-') || COALESCE(ad_inse, '-') || COALESCE(ad_dele, '-') || COALESCE(ad_prin, '-') || "
                           "COALESCE(ad_exce, '-') || COALESCE(ad_appr, 'n') || COALESCE(ad_canc, '-') AS R "
                           "FROM ad102t WHERE ad_sabn = :p ORDER BY ad_kubn, ad_fmnm",
                           {{":p", sabn}}),
                  {"R"});
    return out;
}

// A screen registered with unused = true gets "*" in ad_stat, otherwise an empty text. The screen
// list of TAD418F leaves such a screen out, while the own-rights and my-menu queries still return
// it.
void rvForm(const char *kubn, const char *fmnm, const char *titl, const char *skil, const char *fmid, bool unused = false)
{
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid, ad_stat) VALUES (:k, :f, :t, :s, :i, :u)",
             {{":k", kubn}, {":f", fmnm}, {":t", titl}, {":s", skil}, {":i", fmid}, {":u", unused ? "*" : ""}});
}

// Makes the next statement on table fail for one employee, so a run fails midway.
void rvFailOn(const QString &table, const QString &event, const QString &sabn)
{
    // The names are fixed, so this can be called once per database; a second call would fail on
    // CREATE.
    Db::exec("CREATE EXCEPTION rv_refused 'refused'");
    // The trigger looks at each row, so rows of other employees pass and the run breaks only when
    // it reaches this one. A delete trigger has no NEW row, hence OLD for "DELETE" and NEW for the
    // other events.
    Db::exec(QStringLiteral("CREATE TRIGGER rv_fail FOR %1 BEFORE %2 AS BEGIN IF (%3.ad_sabn = '%4') THEN EXCEPTION rv_refused; END")
                 .arg(table, event, event == "DELETE" ? "OLD" : "NEW", sabn));
}

// Common ground for the tests below: four employees in one team and five screens over the modules
// 0, 1 and Z, with rights switched on. No permission rows are made here, so each test grants what
// its expectations count.
class RightsViewsTest : public SystemDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because everything after it writes rows into the test
        // database.
        SystemDbTest::SetUp();
        makeTeam("10", "100", "기획팀");
        makeEmployee("1001", "김매체", "10", "100");
        makeEmployee("1002", "이사원", "10", "100");
        makeEmployee("1003", "박사원", "10", "100");
        makeEmployee("9001", "최관리", "10", "100");
        rvForm("0", "TR120F", "견적서관리", "1", "120");
        rvForm("0", "TR101F", "제작의뢰", "1", "101");
        rvForm("1", "ME230F", "매체현황", "2", "230");
        rvForm("1", "ME240F", "매체정산", "1", "240", true);
        rvForm("Z", "AD403F", "권한관리", "1", "403");
        // Rights are applied by default; tests of the other branch set "No" themselves. As this is
        // set before every test, TearDown need not restore it.
        PublicVar().SessionPowerApply = "Yes";
    }
    void TearDown() override
    {
        // The name pop-up hook and the session texts are global and would outlive the test. The
        // hook in particular may hold references to local variables of a test that has returned.
        TPublicFUNC::resetNamePopup();
        TPublicVar &pv = PublicVar();
        for (QString *f : {&pv.SessionTrm, &pv.SessionMem, &pv.SessionCsm, &pv.SessionCom, &pv.SessionPem, &pv.SessionOnm,
                           &pv.SessionBum, &pv.SessionFim})
            f->clear();
        SystemDbTest::TearDown();
    }
};

// ---- own rights view

TEST_F(RightsViewsTest, OwnRightsListByLevelManagerAndPlainUser)
{
    // Employee 1001 holds a production screen and 1002 a media screen; 1003 holds nothing and is
    // the empty case.
    makeFormRight("1001", "TR120F", "0", "120", {"ad_inse", "ad_prin"});
    makeFormRight("1002", "ME230F", "1", "230", {"ad_exce"});
    const QStringList cols = {"FMNM", "KUNM", "FMID", "M_POWE", "M_INSE", "M_PRIN", "M_EXCE"};
    struct Case {
        const char *sabn, *level;
        bool managesProduction;
        QStringList rows;
    };
    // A row that comes from level "A" or from managing a module carries the mark in M_POWE alone,
    // whereas a held right shows its own flags. So 1001, managing production and holding TR120F,
    // gets two module rows plus "TR120F|제작|120||○|○|".
    const Case cases[] = {
        {"0001", "A", false,
         {"AD403F|시스템|403|○|||", "ME230F|매체|230|○|||", "ME240F|매체|240|○|||", "TR101F|제작|101|○|||", "TR120F|제작|120|○|||"}},
        // Held and managed: listed twice.
        {"1001", "", true, {"TR101F|제작|101|○|||", "TR120F|제작|120|○|||", "TR120F|제작|120||○|○|"}},
        {"1002", "", false, {"ME230F|매체|230||||○"}},
        {"1003", "", false, {}},
    };
    for (const Case &c : cases) {
        loginAs(c.sabn, c.level);
        // A non-empty SessionTrm is what makes the viewer a production manager here. It is set
        // after loginAs and before TViewer::current(), which takes the viewer from the session.
        PublicVar().SessionTrm = c.managesProduction ? "trm" : "";
        const QStringList got = rvRows(RightsViews::ownRightRows(RightsViews::TViewer::current()), cols);
        // Compared sorted because the two TR120F rows have no fixed order between them; the check
        // below covers the order of the query itself.
        EXPECT_EQ(rvSorted(got), rvSorted(c.rows)) << c.sabn;
        if (QString(c.sabn) == "1001")
            EXPECT_TRUE(got.first().startsWith("TR101F")) << "by module code and menu code";
    }
}

TEST_F(RightsViewsTest, OwnRightsScreenTicksTheBoxesAndRefusesWhenRightsAreOff)
{
    // Index 0 of the check boxes is production and index 1 media. ad_tra ticks CB_vis[0], ad_med
    // CB_vis[1] and ad_mem CB_man[1]; without ad_trm CB_man[0] stays empty.
    makeMenuRights("1001", {"ad_med", "ad_mem", "ad_tra"});
    makeFormRight("1001", "TR120F", "0", "120", {"ad_inse"});
    loginAs("1001", "", false, "김매체");
    // The managed modules are read from the session and not from the menu row, so the manager flag
    // has to be given here as well for the two media screens to be listed.
    PublicVar().SessionMem = "mem";
    {
        TAD404F f;
        f.show();
        EXPECT_TRUE(TestMessages::texts().isEmpty());
        EXPECT_EQ(f.ac_sabn->text(), "1001");
        EXPECT_TRUE(f.CB_vis[0]->isChecked());
        EXPECT_FALSE(f.CB_man[0]->isChecked());
        EXPECT_TRUE(f.CB_vis[1]->isChecked());
        EXPECT_TRUE(f.CB_man[1]->isChecked());
        EXPECT_FALSE(f.CB_all->isChecked());
        // ME230F and ME240F managed, TR120F held.
        EXPECT_EQ(f.View1->rowCount(), 3);
        f.resize(1100, 600);
        EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad404f.png")));
    }
    PublicVar().SessionPowerApply = "No";
    // Cleared before the second form is even constructed, so the comparison below catches exactly
    // what opening the screen with rights switched off reports.
    TestMessages::clear();
    TAD404F off;
    off.show();
    EXPECT_EQ(TestMessages::texts(), QStringList({"[권한사용안함]으로 Setting되었습니다. 보여줄 권한이 없습니다!"}));
    EXPECT_TRUE(off.ac_sabn->text().isEmpty());
    EXPECT_EQ(off.View1->rowCount(), 0);
    EXPECT_FALSE(off.CB_vis[1]->isChecked());
}

// ---- users per screen

class ScreenUsersTest : public RightsViewsTest
{
protected:
    void SetUp() override
    {
        RightsViewsTest::SetUp();
        // Logs in as level "A" so that the deletions of these tests are not stopped by the toolbar
        // right; the one test about that right logs in again as an ordinary user.
        loginAs("0001", "A");
    }
    static void seed()
    {
        // Empties both permission tables first, so it can be called again for each case and undoes
        // whatever the previous case deleted. For ME230F it yields four role rows: 9001 as total
        // administrator, 1001 as media manager and as holder, 1002 as holder.
        Db::exec("DELETE FROM ad101t");
        Db::exec("DELETE FROM ad102t");
        makeMenuRights("9001", {"ad_pow"});
        makeMenuRights("1001", {"ad_med", "ad_mem", "ad_tra"});
        makeFormRight("1001", "ME230F", "1", "230", {"ad_prin"});
        makeMenuRights("1002", {"ad_med"});
        makeFormRight("1002", "ME230F", "1", "230", {"ad_exce", "ad_canc"});
        makeFormRight("1002", "TR120F", "0", "120", {"ad_inse"});
    }
    static void pick(TAD418F &f, const QString &fmnm)
    {
        // locate gives a record number, or -1 when the screen is not listed. The ASSERT leaves
        // only this helper, not the calling test, which then goes on with no screen picked.
        const int rec = f.View1->locate({"FMNM"}, {fmnm});
        ASSERT_GE(rec, 0);
        f.ScreenClick(rec);
    }
};

TEST_F(ScreenUsersTest, EveryRoleIsListedOncePerRole)
{
    seed();
    // KUBN tells the kind of role: the module code for a right on the screen itself, "Y" for a
    // module manager, "Z" for a total administrator. Employee 1001 therefore appears twice, and
    // only the rows of held rights carry flag marks.
    EXPECT_EQ(rvRows(RightsViews::screenUsers("1", "ME230F"), {"SABN", "SNAME", "KUBN", "KUNM", "FMNM", "TPRT", "TEXE", "TNOO"}),
              QStringList({"1001|김매체|1|매체관리|ME230F|○||", "1001|김매체|Y|매체관리자|ME230F|||", "1002|이사원|1|매체관리|ME230F||○|○",
                           "9001|최관리|Z|총관리자|ME230F|||"}));
    TAD418F f;
    pick(f, "ME230F");
    EXPECT_EQ(f.ac_titl->text(), "매체현황");
    EXPECT_EQ(f.View2->rowCount(), 4);
    EXPECT_EQ(f.View2->value(0, "TMNM").toString(), "기획팀");
    f.resize(1300, 500);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad418f.png")));
}

TEST_F(ScreenUsersTest, TheThreeKindsOfDeletion)
{
    struct Case {
        const char *sabn, *kubn;
        QStringList left1001, left1002, left9001;
    };
    // Menu row: pow, tra, trm, med, mem, onl, can; a screen right: module, form | menu code,
    // kind and flags.
    const QStringList all1001 = {"M-*-**--", "1ME230F|2302---*-n-"};
    const QStringList all1002 = {"M---*---", "0TR120F|1201-*---n-", "1ME230F|2302----*n*"};
    const QStringList all9001 = {"M*------"};
    // Each case lists what all three employees have left, so a deletion that reaches too far shows
    // up too. For the manager, "M-*-**--" becomes "M-*-*--": ad_mem is emptied, not set to NULL,
    // and adds no character, while the same employee's own right on ME230F stays.
    const Case cases[] = {
        // A total administrator's whole row goes.
        {"9001", "Z", all1001, all1002, {}},
        // A manager loses the module's manager flag only.
        {"1001", "Y", {"M-*-*--", "1ME230F|2302---*-n-"}, all1002, all9001},
        // A screen right goes; the menu row left without it stays.
        {"1002", "1", all1001, {"M---*---", "0TR120F|1201-*---n-"}, all9001},
    };
    for (const Case &c : cases) {
        seed();
        // Pins the two columns that the expected texts spell out: kind 2 gives the "2" after menu
        // code 230, and a NULL ad_appr gives the "n". It has to follow seed(), which writes the
        // rows anew for each case.
        Db::exec("UPDATE ad102t SET ad_skil = '2' WHERE ad_fmnm = 'ME230F'");
        Db::exec("UPDATE ad102t SET ad_appr = NULL");
        TAD418F f;
        pick(f, "ME230F");
        // The employee number alone is ambiguous, since 1001 has a "1" row and a "Y" row for this
        // screen; the pair names one role.
        const int rec = f.View2->locate({"SABN", "KUBN"}, {c.sabn, c.kubn});
        ASSERT_GE(rec, 0) << c.sabn;
        f.View2->setTicked(rec, true);
        TestMessages::clear();
        TValueList none;
        f.ReceiveMsg("DELETE", none);
        // The confirmation is recorded along with the result. It is answered with yes, otherwise
        // the second message would not follow.
        EXPECT_EQ(TestMessages::texts(), QStringList({"선택된 Form 권한 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."})) << c.sabn;
        EXPECT_EQ(rvRightsOf("1001"), c.left1001) << c.sabn;
        EXPECT_EQ(rvRightsOf("1002"), c.left1002) << c.sabn;
        EXPECT_EQ(rvRightsOf("9001"), c.left9001) << c.sabn;
        EXPECT_EQ(f.View2->locate({"SABN", "KUBN"}, {c.sabn, c.kubn}), -1) << "the list shows what remains";
    }
}

TEST_F(ScreenUsersTest, AFailingRunChangesNothingAndNoTickChangesNothing)
{
    seed();
    // All three employees are taken together, because the run below touches menu rows as well as
    // screen rights.
    const QStringList before = rvRightsOf("1001") + rvRightsOf("1002") + rvRightsOf("9001");
    TAD418F f;
    pick(f, "ME230F");
    TValueList none;
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 User 이름에 Check 해 주세요"}));

    rvFailOn("ad102t", "DELETE", "1002");
    // Ticks all four roles, so the run has valid deletions for 9001 and 1001 besides the one for
    // 1002 that the trigger refuses. Whatever was already written by then has to be rolled back.
    f.View2->headerTick(0);
    EXPECT_EQ(f.View2->tickCount(), 4);
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    ASSERT_EQ(TestMessages::texts().size(), 2);
    EXPECT_TRUE(TestMessages::texts().at(1).startsWith("처리실패.")) << TestMessages::texts().at(1).toStdString();
    EXPECT_EQ(rvRightsOf("1001") + rvRightsOf("1002") + rvRightsOf("9001"), before);
    EXPECT_EQ(f.View2->rowCount(), 4);
}

// A ticked right of any kind removed meanwhile by another user fails the whole delete with
// the message for a missing record: nothing is written and nothing reported deleted.
TEST_F(ScreenUsersTest, ARightRemovedMeanwhileIsNotReportedDeleted)
{
    // One removal for each kind of role. For "Z" and "Y" the other user only empties the flag and
    // the menu row remains, so finding the employee's row is not enough; the delete must notice
    // that the flag itself is gone.
    const struct {
        const char *kubn, *removed;
    } cases[] = {
        {"Z", "UPDATE ad101t SET ad_pow = '' WHERE ad_sabn = '9001'"},
        {"Y", "UPDATE ad101t SET ad_mem = '' WHERE ad_sabn = '1001'"},
        {"1", "DELETE FROM ad102t WHERE ad_sabn = '1002' AND ad_fmnm = 'ME230F'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kubn);
        seed();
        TAD418F f;
        pick(f, "ME230F");
        ASSERT_EQ(f.View2->rowCount(), 4);
        f.View2->headerTick(0);
        // The order matters: the grid is loaded and ticked first so that it is out of date, and
        // the snapshot is taken after the other user's change so that it measures only what this
        // form writes.
        TestSupport::asOtherUser(QString::fromLatin1(c.removed));
        const QString before = TestSupport::snapshot({"ad101t", "ad102t"});
        TestMessages::clear();
        TValueList none;
        f.ReceiveMsg("DELETE", none);
        ASSERT_FALSE(TestMessages::texts().isEmpty());
        // The confirmation question comes first, so the outcome is the last message.
        EXPECT_EQ(TestMessages::texts().last(), Db::msgNoRowToDelete());
        EXPECT_FALSE(TestMessages::contains("삭제 되었습니다."));
        EXPECT_EQ(TestSupport::snapshot({"ad101t", "ad102t"}), before);
    }
}

TEST_F(ScreenUsersTest, ScreenListFollowsModuleAndTitleAndAnOrdinaryUsersToolbarRight)
{
    TAD418F f;
    // The unused ME240F and AD403F of module Z are missing; choosing module Z further down gives
    // an empty list for the same reason.
    EXPECT_EQ(rvGrid(f.View1, {"KUBN", "FMNM"}), QStringList({"0|TR101F", "0|TR120F", "1|ME230F"})) << "in use, no system screens";
    f.Sfmku->setCurrentText("1.매체");
    EXPECT_EQ(rvGrid(f.View1, {"FMNM", "KUNM"}), QStringList({"ME230F|매체"}));
    f.Sfmku->setCurrentText("Z.시스템");
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.Sfmku->setCurrentText("0.제작");
    // The title narrows within the chosen module: of the two production screens only TR120F
    // contains the text. Clearing it brings both back while the module choice stays.
    f.Sfmnm->setText("견적");
    EXPECT_EQ(rvGrid(f.View1, {"FMNM"}), QStringList({"TR120F"}));
    f.Sfmnm->clear();
    EXPECT_EQ(f.View1->recordCount(), 2);

    // A delete message from no enabled button changes nothing.
    seed();
    // Sets the flag whether or not the row exists: the UPDATE does nothing on an empty table, and
    // the INSERT below then supplies the row.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    if (count("SELECT COUNT(*) FROM trcont WHERE tr_kubn = '01'") == 0)
        Db::exec("INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y')");
    // Gives 1003 a right on the screen AD418F itself, with export but without deletion.
    makeFormRight("1003", "AD418F", "Z", "418", {"ad_exce"});
    f.Sfmku->setCurrentText("1.매체");
    pick(f, "ME230F");
    // The login changes only after the list is loaded, so the rows are there and tickable and the
    // refusal can come only from the user's right. It comes before any question is asked, and both
    // rights on ME230F remain.
    loginAs("1003", "");
    f.View2->tickAll(true);
    TestMessages::clear();
    TValueList none;
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({::Rights::msgNoProgramRight()}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad102t WHERE ad_fmnm = 'ME230F'"), 2);
}

// ---- my-menu editor

TEST_F(RightsViewsTest, MyMenuCandidatesByLevelManagementAndRightsApplied)
{
    makeFormRight("1002", "ME230F", "1", "230", {"ad_prin"});
    rvForm("2", "AE370F", "경비입력", "1", "370");
    struct Case {
        const char *sabn, *level;
        bool applies, managesMedia;
        QStringList rows;
    };
    // Compared without sorting, so the order counts too. With rights applied the rows follow the
    // screen name; with rights off they follow the module, 0, 1, 2, the system screen is left out
    // and module 2 bears another name. Employee 1003, who holds nothing, gets no candidates in the
    // first case and five in the second.
    const Case cases[] = {
        {"0001", "A", true, false,
         {"AD403F|시스템", "AE370F|경비", "ME230F|매체", "ME240F|매체", "TR101F|제작", "TR120F|제작"}},
        // A held screen of a managed module is listed twice.
        {"1002", "", true, true, {"ME230F|매체", "ME230F|매체", "ME240F|매체"}},
        {"1002", "", true, false, {"ME230F|매체"}},
        {"1003", "", true, false, {}},
        {"1003", "", false, false, {"TR101F|제작", "TR120F|제작", "ME230F|매체", "ME240F|매체", "AE370F|경비관리"}},
    };
    for (const Case &c : cases) {
        loginAs(c.sabn, c.level);
        PublicVar().SessionPowerApply = c.applies ? "Yes" : "No";
        PublicVar().SessionMem = c.managesMedia ? "mem" : "";
        EXPECT_EQ(rvRows(RightsViews::myMenuCandidates(RightsViews::TViewer::current()), {"FMNM", "KUNM"}), c.rows)
            << c.sabn << c.applies << c.managesMedia;
    }
}

TEST_F(RightsViewsTest, MyMenuSavesRenamesAndDeletesTheLoggedInEmployeesEntries)
{
    loginAs("1003", "", false, "박사원");
    // 1003 holds no rights, so with rights applied there would be no candidate to click.
    PublicVar().SessionPowerApply = "No";
    TAD412F f;
    f.show();
    EXPECT_EQ(f.ac_name->text(), "박사원");
    TValueList none;
    // CANCEL empties the employee boxes too; the entry is still the logged-in employee's.
    f.ReceiveMsg("CANCEL", none);
    // Clicking a candidate starts a new entry and proposes the screen's title, selected, so that
    // typing replaces it.
    f.ScreenClick(f.View1->locate({"FMNM"}, {"TR120F"}));
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_EQ(f.ac_titl->text(), "견적서관리");
    EXPECT_TRUE(f.ac_titl->hasSelectedText());
    f.ac_titl->setText("견적");
    TestMessages::clear();
    f.ReceiveMsg("SAVE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"입력 되었습니다"}));
    // The text is employee 1003, module 0, screen TR120F and the new title run together; it shows
    // that the saved row belongs to the login although CANCEL had emptied the boxes.
    EXPECT_EQ(rvRows(Db::exec("SELECT ad_sabn || ad_kubn || ad_fmnm || ad_titl AS R FROM ad105t"), {"R"}), QStringList({"10030TR120F견적"}));
    EXPECT_TRUE(f.ac_fmnm->text().isEmpty());

    struct Case {
        const char *fmnm, *titl, *message;
    };
    const Case refusals[] = {{"", "x", "폼 이름이 없습니다.!!"}, {"TR120F", "", "타이틀이 없습니다.!!"}, {"TR120F", "다시", "이미 등록된 프로그램 입니다.!"}};
    // Every case starts from a filled form and then spoils one value. In the third the title is
    // new but the screen is already in the menu, so it is the screen that decides about
    // duplicates.
    for (const Case &c : refusals) {
        f.ScreenClick(f.View1->locate({"FMNM"}, {"TR120F"}));
        if (!*c.fmnm)
            f.ac_fmnm->clear();
        f.ac_titl->setText(c.titl);
        TestMessages::clear();
        f.ReceiveMsg("SAVE", none);
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.message;
    }
    // Clicking an existing entry switches to changing it; the same SAVE message now updates the
    // row that a new entry would have been refused for.
    f.EntryClick(0);
    EXPECT_EQ(f.mode(), "수정");
    f.ac_titl->setText("견적서");
    TestMessages::clear();
    f.ReceiveMsg("SAVE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"수정 되었습니다"}));
    EXPECT_EQ(column("SELECT ad_titl FROM ad105t WHERE ad_sabn = :p_key", "1003"), "견적서");
    f.resize(1100, 500);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad412f.png")));

    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 Form 이름을 Check 해 주세요"}));
    f.View2->tickAll(true);
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"선택된 Form 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad105t"), 0);
    EXPECT_EQ(f.View2->rowCount(), 0);
}

// A ticked my-menu entry or system user that another session removed meanwhile: the delete
// says so and deletes nothing, the other ticked rows included.
TEST_F(RightsViewsTest, TickedRowsRemovedMeanwhileAreNotReportedDeleted)
{
    loginAs("1003", "", false, "박사원");
    PublicVar().SessionPowerApply = "No";
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_kubn, ad_fmnm, ad_titl) VALUES ('1003', '0', 'TR120F', '견적')");
    Db::exec("INSERT INTO ad105t (ad_sabn, ad_kubn, ad_fmnm, ad_titl) VALUES ('1003', '0', 'TR101F', '의뢰')");
    makeSystemUser("1001");
    makeSystemUser("1002");
    TAD412F menu;
    menu.show(); // the entries are read when the screen is shown
    TAD413F users;
    // Both forms stay open across the cases and share the DELETE message, so one loop can drive
    // them through their common base.
    const struct {
        const char *name;
        TMsgForm *form;
        TGridView *grid;
        const char *table, *removed;
    } cases[] = {
        {"my-menu entry", &menu, menu.View2, "ad105t", "DELETE FROM ad105t WHERE ad_fmnm = 'TR101F'"},
        {"system user", &users, users.View2, "ad106t", "DELETE FROM ad106t WHERE ad_sabn = '1002'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.grid->rowCount(), 2);
        c.grid->tickAll(true);
        // Comes after ticking, so the grid still offers the row that is already gone from the
        // table.
        TestSupport::asOtherUser(QString::fromLatin1(c.removed));
        TestMessages::clear();
        TValueList none;
        c.form->ReceiveMsg("DELETE", none);
        ASSERT_FALSE(TestMessages::texts().isEmpty());
        EXPECT_EQ(TestMessages::texts().last(), Db::msgNoRowToDelete());
        EXPECT_FALSE(TestMessages::contains("삭제 되었습니다."));
        // Of two rows the other session removed one; the remaining one was ticked as well and must
        // survive, so 1 is right and 0 would mean a partial delete.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + c.table), 1);
    }
}

// ---- system users

TEST_F(RightsViewsTest, SystemUsersFilterRegisterAndRemoveAll)
{
    loginAs("0001", "A");
    makeSystemUser("1002");
    makeSystemUser("7777"); // a number without employee
    TAD413F f;
    // A system user without an employee record is still listed, with an empty name.
    EXPECT_EQ(rvGrid(f.View2, {"SABN", "NAME"}), QStringList({"1002|이사원", "7777|"}));
    // The filter works on the names read at opening.
    Db::exec("DELETE FROM pe101t WHERE pe_sabn = '1003'");
    f.Sname->setText("사원");
    EXPECT_EQ(rvGrid(f.View1, {"SABN"}), QStringList({"1002", "1003"}));
    f.Sname->clear();
    EXPECT_EQ(f.View1->recordCount(), 4);

    TValueList none;
    struct Case {
        const char *sabn, *message;
    };
    const Case cases[] = {{"", "사번이 없습니다."}, {"1002", "이미 등록된 시스템 사용자 입니다."}, {"1001", "입력 되었습니다"}};
    for (const Case &c : cases) {
        // The empty number matches no employee, so that case takes the else branch and saves with
        // an empty box.
        const int rec = f.View1->locate({"SABN"}, {c.sabn});
        if (rec >= 0)
            f.RowClick(f.View1, rec);
        else
            f.ac_sabn->clear();
        TestMessages::clear();
        f.ReceiveMsg("SAVE", none);
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.sabn;
    }
    // The two users made at the start plus 1001; the refused saves added nothing. The focus then
    // stands on the row just added.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad106t"), 3);
    EXPECT_EQ(f.View2->focusedValue("SABN").toString(), "1001");
    f.resize(900, 500);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad413f.png")));

    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 직원 이름에 Check 해 주세요"}));
    f.View2->headerTick(0);
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"선택된 시스템 권한자 데이터 3건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad106t"), 0);
}

// ---- copying rights

class CopyRightsTest : public RightsViewsTest
{
protected:
    void SetUp() override
    {
        RightsViewsTest::SetUp();
        loginAs("0001", "A");
        // The existing holder gets a menu row and two screen rights that share nothing with those
        // of the new holder, so a copy that merged instead of replacing would leave visible
        // remains.
        makeMenuRights("1001", {"ad_med", "ad_mem", "ad_tra"});
        makeFormRight("1001", "TR120F", "0", "120", {"ad_inse", "ad_prin"});
        makeFormRight("1001", "AD403F", "Z", "403", {"ad_powe"});
        // The new holder's own rights, all to be replaced.
        makeMenuRights("1002", {"ad_onl", "ad_can"});
        makeFormRight("1002", "ME230F", "1", "230", {"ad_exce"});
    }
    // The employee look-up's answer for one employee of team 100.
    static TValueList nameAnswer(const QString &sanm, const QString &sabn)
    {
        TValueList v;
        v.setValues("SANM", sanm);
        v.setValues("SABN", sabn);
        v.setValues("TMCD", "100");
        v.setValues("TMNM", "기획팀");
        v.setValues("BNCD", "10");
        return v;
    }
    static void pickHolders(TAD415F &f, const QString &from, const QString &to)
    {
        // The existing holder is picked by number in the staff list, the new one by name as a user
        // would enter it. The full name matches one employee, so Enter fills the holder without
        // opening the look-up.
        f.staff->reload(false);
        f.StaffClick(f.staff->grid->locate({"SABN"}, {from}));
        f.ac_nname->setText(column("SELECT pe_name FROM pe101t WHERE pe_sabn = :p_key", to));
        f.NewHolderEnter();
    }
};

TEST_F(CopyRightsTest, TheNewHolderEndsWithExactlyTheExistingHoldersRows)
{
    const QStringList existing = rvRightsOf("1001");
    TAD415F f;
    pickHolders(f, "1001", "1002");
    EXPECT_EQ(f.ac_nsabn->text(), "1002");
    EXPECT_EQ(f.ac_ntmnm->text(), "기획팀");
    EXPECT_EQ(f.View2->rowCount(), 2);
    TestMessages::clear();
    f.ExecBtn->click();
    // The count in the question covers screen rights only: rvRightsOf returns three texts for
    // 1001, but the menu row is not counted, which leaves 2.
    EXPECT_EQ(TestMessages::texts(), QStringList({"김매체님의 권한 2 건과 같은 권한을  \r\n이사원님에게 부여 하시겠습니까? ", "처리 되었습니다."}));
    EXPECT_EQ(rvRightsOf("1002"), existing);
    EXPECT_EQ(rvRightsOf("1001"), existing);
    EXPECT_EQ(rvGrid(f.View2, {"SABN", "FMNM", "M_POWE", "M_INSE"}), QStringList({"1002|TR120F||○", "1002|AD403F|○|"}));
    f.resize(1300, 600);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad415f.png")));

    // Without a menu row the copy has none either.
    Db::exec("DELETE FROM ad101t WHERE ad_sabn = '1001'");
    // Employee 1003 starts without rights. mid(1) drops the "M" text, which rvRightsOf puts first,
    // and leaves the two screen rights.
    pickHolders(f, "1001", "1003");
    f.ExecBtn->click();
    EXPECT_EQ(rvRightsOf("1003"), existing.mid(1));
}

TEST_F(CopyRightsTest, RefusalsAndAFailureKeepTheFormerRights)
{
    const QStringList former = rvRightsOf("1002");
    TAD415F f;
    struct Case {
        const char *from, *to, *message;
    };
    // The second case matters most: copying from someone without rights would otherwise wipe the
    // new holder's rows and put nothing in their place.
    const Case cases[] = {
        {"1002", "1002", "기존 권한자와 신규 권한자가 같습니다. 다른 직원을 선택 해 주세요 !!"},
        {"1003", "1002", "기존 권한자에 등록된 권한이 없습니다"},
    };
    for (const Case &c : cases) {
        pickHolders(f, c.from, c.to);
        TestMessages::clear();
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.from;
        EXPECT_EQ(rvRightsOf("1002"), former);
    }
    // Inside the run the same rules hold.
    EXPECT_FALSE(runWrite([](TWriteTx &tx) { RightsViews::copyRights(tx, "1002", "1002"); }, false));

    // Refuses the first screen right written for 1002, so the replacement breaks partway and the
    // former rows must come back with the rollback.
    rvFailOn("ad102t", "INSERT", "1002");
    pickHolders(f, "1001", "1002");
    TestMessages::clear();
    f.ExecBtnClick();
    ASSERT_EQ(TestMessages::texts().size(), 2);
    EXPECT_TRUE(TestMessages::texts().at(1).startsWith("처리실패."));
    EXPECT_EQ(rvRightsOf("1002"), former);

    TValueList none;
    f.ReceiveMsg("CANCEL", none);
    EXPECT_TRUE(f.ac_sabn->text().isEmpty());
    EXPECT_EQ(f.View2->rowCount(), 0);
}

TEST_F(CopyRightsTest, SeveralMatchesOpenTheLookupWhoseAnswerFillsTheNewHolder)
{
    QString opened;
    // Stands in for the look-up window. It notes what was asked for, then finds the calling form
    // by its class name among the open forms and sends it the answer at once, so the fields are
    // already filled when NewHolderEnter returns.
    TPublicFUNC::setNamePopup([&](const QString &popup, const QString &caller, int slot, const QStringList &texts) {
        opened = popup + "/" + caller + "/" + QString::number(slot) + "/" + texts.value(0);
        TValueList v = nameAnswer("박사원", "1003");
        TMsgFormList &forms = TMsgFormList::GetObject();
        for (int i = 0; i < forms.Count(); ++i)
            if (forms.Items(i)->className() == caller)
                forms.Items(i)->ReceiveMsg("VSANM0", v);
    });
    TAD415F f;
    // Part of two names, those of 1002 and 1003, so the search cannot settle on one employee.
    f.ac_nname->setText("사원");
    f.NewHolderEnter();
    EXPECT_EQ(opened, "TSRnameF/TAD415F/0/사원");
    EXPECT_EQ(f.ac_nsabn->text(), "1003");
    EXPECT_EQ(f.ac_nname->text(), "박사원");
    EXPECT_EQ(f.ac_nbncd->text(), "10");
}

// The new holder looked up by name, then another name typed over it: only a name looked up
// (Enter or the look-up's answer) names a holder; typing forgets the one before, so the
// question and the copy always name the same, looked-up employee.
TEST_F(CopyRightsTest, ANameTypedOverTheLookedUpHolderNamesNobodyUntilLookedUp)
{
    // own1003 is an empty list, as 1003 has no rights in this fixture.
    const QStringList existing = rvRightsOf("1001"), own1002 = rvRightsOf("1002"), own1003 = rvRightsOf("1003");
    enum class TMove { None, TypedWithoutEnter, TypedWithEnter, AnsweredThenTyped };
    const struct {
        const char *name;
        TMove move;
        const char *shown;       // the first message after "등록"
        const char *receiver;    // who has the existing holder's rights afterwards; "" nobody
    } cases[] = {
        {"the looked-up holder", TMove::None, "김매체님의 권한 2 건과 같은 권한을  \r\n이사원님에게 부여 하시겠습니까? ", "1002"},
        {"a name typed without Enter", TMove::TypedWithoutEnter, "신규 권한자 사원번호가 없습니다. 선택 해 주세요 !!", ""},
        {"a name typed and Enter", TMove::TypedWithEnter, "김매체님의 권한 2 건과 같은 권한을  \r\n박사원님에게 부여 하시겠습니까? ", "1003"},
        {"the look-up's answer, then typed over", TMove::AnsweredThenTyped, "신규 권한자 사원번호가 없습니다. 선택 해 주세요 !!", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TAD415F f;
        f.show();
        pickHolders(f, "1001", "1002");
        ASSERT_EQ(f.ac_nsabn->text(), "1002");
        if (c.move == TMove::AnsweredThenTyped) {
            TValueList v = nameAnswer("이사원", "1002");
            // Same holder as before, but set through the look-up's answer, so that typing is shown
            // to forget a holder from either source.
            f.ReceiveMsg("VSANM0", v);
            ASSERT_EQ(f.ac_nsabn->text(), "1002");
        }
        if (c.move != TMove::None) {
            f.ac_nname->setFocus();
            // With everything selected the first syllable replaces the old name; otherwise the new
            // one would be added to it. Key events are used because this case is about typing, not
            // about setText.
            f.ac_nname->selectAll();
            // Hangul has no key code of its own: one key event per syllable, with its text.
            for (const QChar ch : QStringLiteral("박사원"))
                QTest::sendKeyEvent(QTest::Click, f.ac_nname, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            EXPECT_EQ(f.ac_nname->text(), "박사원");
            EXPECT_EQ(f.ac_nsabn->text(), "");
            EXPECT_EQ(f.ac_ntmnm->text(), "");
        }
        if (c.move == TMove::TypedWithEnter) {
            QTest::keyClick(f.ac_nname, Qt::Key_Return);
            EXPECT_EQ(f.ac_nsabn->text(), "1003");
        }
        TestMessages::clear();
        f.ExecBtn->click();
        ASSERT_FALSE(TestMessages::texts().isEmpty());
        EXPECT_EQ(TestMessages::texts().first(), QString::fromUtf8(c.shown));
        // The QString on one side makes this a comparison of contents; two const char pointers
        // would be compared by address. With an empty receiver both employees must keep their own
        // rights.
        EXPECT_EQ(rvRightsOf("1002"), c.receiver == QString("1002") ? existing : own1002);
        EXPECT_EQ(rvRightsOf("1003"), c.receiver == QString("1003") ? existing : own1003);
        EXPECT_EQ(rvRightsOf("1001"), existing);
        // Back to the rights each had, for the next case.
        for (const char *t : {"ad101t", "ad102t"})
            Db::exec(QStringLiteral("DELETE FROM %1 WHERE ad_sabn IN ('1002', '1003')").arg(QLatin1String(t)));
        // Repeats what SetUp grants 1002. 1003 needs nothing, since it had no rights to begin
        // with.
        makeMenuRights("1002", {"ad_onl", "ad_can"});
        makeFormRight("1002", "ME230F", "1", "230", {"ad_exce"});
    }
}

} // namespace
