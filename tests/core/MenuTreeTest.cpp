// The menu trees and the dispatch: the tables as data, and the window opening, refusing
// and pruning by the user's rights.

#include "tests/core/LoginTestFixture.h"

#include "core/Load.h"
#include "core/Main.h"
#include "core/MenuTree.h"
#include "core/PublicVar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <set>

namespace {

// Bare form for code 120. Q_OBJECT gives it a meta-object class name of its own, and because the
// class is declared in a source file the moc output has to be included at the end.
class TTr120F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTr120F(QWidget *p = nullptr) : TMsgForm(p) { setWindowTitle("견적서관리(Tr120F)"); }
};
// Code 229 stands in both the production and the media tree, so this form serves the test that
// reaches one screen from two places.
class TME229F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME229F(QWidget *p = nullptr) : TMsgForm(p) { setWindowTitle("전자세금계산서조회삭제(ME229F)"); }
};
// Registered so that a refusal of code 417 cannot be put down to a missing class.
class TAD417F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD417F(QWidget *p = nullptr) : TMsgForm(p) { setWindowTitle("Table Data Delete(AD417F)"); }
};

// Passes the name and factory from formClassOf to the registry. SetUp calls this before each
// MenuWindow test, so RegisterClass has to accept a name it already holds.
template <class T>
void ensureRegistered()
{
    const TFormClass c = formClassOf<T>();
    TClassRegistry::instance().RegisterClass(c.name, c.make);
}

// Top-level items are groups and their children are entries, with the code in the UserRole data of
// column 0. Group items are not compared. Returns null when the tree has no such entry, which the
// tests use to see that one was removed.
QTreeWidgetItem *findEntry(QTreeWidget *t, int code)
{
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        for (int e = 0; e < t->topLevelItem(g)->childCount(); ++e)
            if (t->topLevelItem(g)->child(e)->data(0, Qt::UserRole).toInt() == code)
                return t->topLevelItem(g)->child(e);
    return nullptr;
}

// Counts the children of the groups; a group without entries adds nothing, so tests for a wholly
// empty tree ask topLevelItemCount instead.
int entryCount(QTreeWidget *t)
{
    int n = 0;
    for (int g = 0; g < t->topLevelItemCount(); ++g)
        n += t->topLevelItem(g)->childCount();
    return n;
}

// Closes the next modal form that opens, whatever class registered it.
void closeNextModal(QString *seen)
{
    // Has to be armed before the modal form opens, because the opening call blocks until the form
    // closes; the timer then fires inside the form's own event loop. It looks once, after 50 ms,
    // and leaves seen untouched if no modal TMsgForm is visible.
    QTimer::singleShot(50, [seen] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TMsgForm *>(w); f && f->isVisible() && f->isModal()) {
                *seen = f->className();
                // The class name is stored first, since a form may be deleted once it closes.
                f->close();
                return;
            }
    });
}

// ---- the tables

TEST(MenuTables, NinePanelsInTheirOrderWithTheirTrees)
{
    const auto &p = MenuTree::panels();
    // An assertion that stops the test, as the loop and the p[5] checks index the table directly.
    ASSERT_EQ(p.size(), 9u);
    const char *trees[9] = {"TreeTRA", "TreeMED", "TreeCST", "TreeCOD", "TreePER",
                            "TreeFIN", "TreeONL", "TreeBUS", "TreeSYS"};
    const char *captions[9] = {"제작관리", "매체관리", "경비관리", "코드관리", "인사관리",
                               "회계관리", "온라인관리", "버스관리", "시스템관리"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p[size_t(i)].tree, trees[i]);
        EXPECT_EQ(p[size_t(i)].caption, captions[i]);
    }
    // The finance panel holds one group without entries; the pruning test later relies on that
    // group disappearing.
    EXPECT_EQ(p[5].groups.size(), 1u);
    EXPECT_TRUE(p[5].groups[0].entries.empty()) << "테스트 has no entries";
}

TEST(MenuTables, EveryTreeEntryOpensSomethingAndGroupsHaveFiveDigits)
{
    std::map<int, int> occurrences;
    int entries = 0;
    for (const auto &panel : MenuTree::panels())
        for (const auto &g : panel.groups) {
            // Five digits mark a group; a number of that size, such as 15001, opens nothing in the
            // dispatch cases below.
            EXPECT_GE(g.code, 10000);
            EXPECT_LE(g.code, 99999);
            for (const auto &e : g.entries) {
                ++entries;
                ++occurrences[e.code];
                EXPECT_NE(MenuTree::dispatchTarget(e.code).kind, MenuTree::OpenKind::None) << e.code;
            }
        }
    // With two codes listed twice, 214 entries make 212 distinct codes.
    EXPECT_EQ(entries, 214);
    // 229 and 251 stand in two trees each and nothing else does.
    for (const auto &[code, n] : occurrences)
        EXPECT_EQ(n, (code == 229 || code == 251) ? 2 : 1) << code;
}

TEST(MenuTables, TwoHundredFiveTabCodesWithTheirSpelling)
{
    const std::vector<int> codes = MenuTree::tabCodes();
    EXPECT_EQ(codes.size(), 205u);
    // The set drops duplicates, so an equal size proves that no tab code is listed twice.
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), 205u);
    // These seven classes are spelled with a lower-case r, for example TTr120F, while 101 and 138
    // give TTR101F and TTR138F.
    for (int c : {110, 112, 120, 122, 140, 142, 160})
        EXPECT_EQ(MenuTree::dispatchTarget(c).className, QStringLiteral("TTr%1F").arg(c));
    // The 400 range is mixed: these open in a tab, while 401, 406 and 414 open modally.
    for (int c : {404, 412, 452, 460})
        EXPECT_EQ(MenuTree::dispatchTarget(c).kind, MenuTree::OpenKind::Tab) << c;
    // Code to class and back must return the same code, so two tab codes can never share a class
    // name.
    for (int c : MenuTree::tabCodes())
        EXPECT_EQ(MenuTree::codeOfClass(MenuTree::dispatchTarget(c).className), c);
}

// One row of the table test: a code, the way it should open, and the class name, which is an empty
// string when nothing opens.
struct DispatchCase {
    int code;
    MenuTree::OpenKind kind;
    const char *cls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DispatchCase. A failure then shows "229 TME229F" instead of raw bytes.
void PrintTo(const DispatchCase &c, std::ostream *os) { *os << c.code << ' ' << c.cls; }

class MenuDispatchTable : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(MenuDispatchTable, CodeOpensItsClassInTabOrModally)
{
    const MenuTree::Target t = MenuTree::dispatchTarget(GetParam().code);
    EXPECT_EQ(t.kind, GetParam().kind);
    // QString treats null and empty as equal, so a target without a class matches the empty string
    // of the None cases.
    EXPECT_EQ(t.className, QString::fromLatin1(GetParam().cls));
}

using K = MenuTree::OpenKind;
// The last four cases open nothing. The generator names each test after its code, for example
// Code1103, and GoogleTest requires unique names, so a code can be listed once.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuDispatchTable,
    ::testing::Values(DispatchCase{101, K::Tab, "TTR101F"}, DispatchCase{1103, K::Tab, "TTR1103F"},
                      DispatchCase{138, K::Tab, "TTR138F"}, DispatchCase{229, K::Tab, "TME229F"},
                      DispatchCase{2231, K::Tab, "TME2231F"}, DispatchCase{2702, K::Tab, "TON2702F"},
                      DispatchCase{2936, K::Tab, "TON2936F"}, DispatchCase{3641, K::Tab, "TAE3641F"},
                      DispatchCase{3711, K::Tab, "TAE3711F"}, DispatchCase{397, K::Tab, "TAE397F"},
                      DispatchCase{418, K::Tab, "TAD418F"}, DispatchCase{468, K::Tab, "TBS468F"},
                      DispatchCase{139, K::Modal, "TTR139F"}, DispatchCase{252, K::Modal, "TME252F"},
                      DispatchCase{367, K::Modal, "TAE367F"}, DispatchCase{401, K::Modal, "TSRConfigF"},
                      DispatchCase{406, K::Modal, "TAD406F"}, DispatchCase{407, K::Modal, "TAD407F"},
                      DispatchCase{409, K::Modal, "TAD409F"}, DispatchCase{410, K::Modal, "TAD410F"},
                      DispatchCase{414, K::Modal, "TAD414F"}, DispatchCase{419, K::Modal, "TAD419F"},
                      DispatchCase{1006, K::Modal, "TTR1006F"}, DispatchCase{234, K::None, ""},
                      DispatchCase{1039, K::None, ""}, DispatchCase{15001, K::None, ""}, DispatchCase{0, K::None, ""}),
    [](const auto &info) { return "Code" + std::to_string(info.param.code); });

// ---- the window

class MenuWindow : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LoginFixture::ensureTables();
        ensureRegistered<TTr120F>();
        ensureRegistered<TME229F>();
        ensureRegistered<TAD417F>();
    }
    void TearDown() override
    {
        // No event loop runs between tests, so pending deleteLater calls are carried out here,
        // while the database fixture is still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }
    // An ordinary user under applying rights, with menu rights for the given codes.
    static void ordinaryUser(const std::vector<std::pair<const char *, const char *>> &forms)
    {
        // Form names are written without the leading T of the class: Tr120F is the right for
        // TTr120F. An empty list leaves a user with no menu rights from this call.
        LoginFixture::setOptions("Y");
        TestSupport::loginAs("2001", "", "홍길동");
        PublicVar().SessionPowerApply = "Yes";
        for (const auto &[form, code] : forms)
            LoginFixture::makeFormRight("2001", form, "0", code, "1", {});
    }
    static void loginStart(TfrmMain &main)
    {
        // Deleting first lets a test call this twice, as the administrator test does, and still
        // have one row for 00000.
        Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
        Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm) VALUES ('00000', '토바넬광고')");
        // Cleared so that the message carries nothing but the code LOGINSTART. After it the
        // production tree is pruned; the other trees wait until their panel becomes active.
        main.Params.Clear();
        main.Params.setValues("Code", "LOGINSTART");
        main.SendMsgTo("TfrmMain");
    }
};

TEST_F(MenuWindow, LeafClickOpensItsScreenOnceAndRefreshesTheButtons)
{
    TfrmMain main;
    QTreeWidget *tra = main.tree("TreeTRA");
    QTreeWidgetItem *estimate = findEntry(tra, 120);
    ASSERT_NE(estimate, nullptr);
    EXPECT_EQ(estimate->text(0), "견적서관리");
    main.treeNodePressed(estimate, Qt::RightButton);
    EXPECT_EQ(main.MainTab->count(), 0) << "right clicks open nothing";
    main.treeNodePressed(estimate->parent(), Qt::LeftButton);
    EXPECT_EQ(main.MainTab->count(), 0) << "groups open nothing";
    // Pressed twice on purpose: the second press must return to the open screen, leaving one tab.
    main.treeNodePressed(estimate, Qt::LeftButton);
    main.treeNodePressed(estimate, Qt::LeftButton);
    EXPECT_EQ(main.MainTab->count(), 1);
    EXPECT_EQ(main.activeClassName(), "TTr120F");
}

TEST_F(MenuWindow, MousePressOnATreeRowReachesTheDispatch)
{
    TfrmMain main;
    main.resize(1200, 800);
    main.show();
    // visualItemRect gives a usable rectangle only for an item that is laid out, so the panel must
    // be active and its groups expanded before the position is taken.
    main.setActivePanel(1);
    QTreeWidget *med = main.tree("TreeMED");
    med->expandAll();
    QTreeWidgetItem *item = findEntry(med, 229);
    const QPoint at = med->visualItemRect(item).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, med->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the press synchronously, so the result can be checked on the next line.
    QApplication::sendEvent(med->viewport(), &press);
    EXPECT_EQ(main.activeClassName(), "TME229F");
    // The production tree's entry of the same code brings the same screen forward.
    main.treeNodePressed(findEntry(main.tree("TreeTRA"), 229), Qt::LeftButton);
    EXPECT_EQ(main.MainTab->count(), 1);
}

TEST_F(MenuWindow, SettingsOpenModallyAndTheTabSetStays)
{
    TfrmMain main;
    QString seen;
    closeNextModal(&seen);
    main.ProcFormLoad(401);
    // Whether TSRConfigF is registered depends on what is linked into the test program. Both
    // outcomes are accepted, and neither may add a tab.
    if (TClassRegistry::instance().IsRegistered("TSRConfigF")) {
        EXPECT_EQ(seen, "TSRConfigF");
    } else {
        EXPECT_TRUE(TestMessages::contains("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."));
    }
    EXPECT_EQ(main.MainTab->count(), 0);
}

TEST_F(MenuWindow, UnregisteredClassAndUnknownCodeOpenNothing)
{
    TfrmMain main;
    // A code of the dispatch that no unit registers in this executable.
    int unregistered = 0;
    // Searched at run time rather than fixed, so that the test keeps working when more forms are
    // linked in; it stops at the assertion below if all are registered.
    for (int c : MenuTree::tabCodes())
        if (!TClassRegistry::instance().IsRegistered(MenuTree::dispatchTarget(c).className)) {
            unregistered = c;
            break;
        }
    ASSERT_NE(unregistered, 0);
    main.ProcFormLoad(unregistered);
    EXPECT_EQ(TestMessages::texts(), QStringList{"RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."});
    // Emptied so that the next check sees the messages of 9999 alone: an unknown code is ignored
    // silently, unlike a known one without a class.
    TestMessages::clear();
    main.ProcFormLoad(9999);
    EXPECT_TRUE(TestMessages::all().empty());
    EXPECT_EQ(main.MainTab->count(), 0);
}

TEST_F(MenuWindow, OrdinaryUserWithoutProductionRightsSeesAnEmptyProductionTree)
{
    ordinaryUser({{"ME217F", "217"}});
    TfrmMain main;
    loginStart(main);
    EXPECT_EQ(main.tree("TreeTRA")->topLevelItemCount(), 0) << "groups included";
    // The other trees are pruned when their panel is opened.
    EXPECT_EQ(entryCount(main.tree("TreeMED")), 37);
    // Activating the panel prunes its tree from 37 entries to the one with a right, 217.
    main.setActivePanel(1);
    EXPECT_EQ(entryCount(main.tree("TreeMED")), 1);
    main.setActivePanel(5);
    EXPECT_EQ(main.tree("TreeFIN")->topLevelItemCount(), 0) << "the empty group 테스트 goes";
}

TEST_F(MenuWindow, PruningKeepsTheEntriesWithARightAndTheirGroups)
{
    ordinaryUser({{"Tr120F", "120"}, {"TR101F", "101"}});
    TfrmMain main;
    loginStart(main);
    QTreeWidget *tra = main.tree("TreeTRA");
    // Stops here if the count is wrong, because the next lines dereference groups 0 and 1. Two
    // entries in two surviving groups means one in each.
    ASSERT_EQ(tra->topLevelItemCount(), 2);
    EXPECT_EQ(tra->topLevelItem(0)->text(0), "Data Base");
    EXPECT_EQ(tra->topLevelItem(1)->text(0), "CODE 관리");
    EXPECT_EQ(entryCount(tra), 2);
}

TEST_F(MenuWindow, AdministratorAndModuleManagerKeepWholeTrees)
{
    ordinaryUser({});
    // No rights were granted, so level A alone keeps the trees whole.
    PublicVar().SessionLevel = "A";
    {
        // Scoped so that the first window is gone before the session changes from administrator to
        // module manager.
        TfrmMain main;
        loginStart(main);
        main.setActivePanel(8);
        EXPECT_EQ(entryCount(main.tree("TreeTRA")), 62);
        EXPECT_EQ(entryCount(main.tree("TreeSYS")), 16);
    }
    Db::exec("DELETE FROM pe100t");
    PublicVar().SessionLevel = "";
    // With the level cleared, SessionTrm is what keeps the 62 production entries.
    PublicVar().SessionTrm = "trm";
    TfrmMain main;
    loginStart(main);
    EXPECT_EQ(entryCount(main.tree("TreeTRA")), 62);
    // The system tree has no manager exemption.
    main.setActivePanel(8);
    EXPECT_EQ(main.tree("TreeSYS")->topLevelItemCount(), 0);
}

TEST_F(MenuWindow, NoPruningWhileRightsDoNotApply)
{
    TestSupport::loginAs("2001", "", "홍길동");
    // The user has no level and is granted no rights here, so the full counts come from this
    // switch being off.
    PublicVar().SessionPowerApply = "No";
    TfrmMain main;
    loginStart(main);
    main.setActivePanel(1);
    EXPECT_EQ(entryCount(main.tree("TreeTRA")), 62);
    EXPECT_EQ(entryCount(main.tree("TreeMED")), 37);
}

TEST_F(MenuWindow, DispatchRefusesACodeTheTreesWouldHavePruned)
{
    ordinaryUser({{"Tr120F", "120"}});
    TfrmMain main;
    // loginStart was not called, so the refusal comes from the check in ProcFormLoad and not from
    // a pruned tree.
    main.ProcFormLoad(229);
    EXPECT_EQ(main.MainTab->count(), 0);
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    main.ProcFormLoad(120);
    EXPECT_EQ(main.activeClassName(), "TTr120F");
    // A media manager may open every media screen.
    PublicVar().SessionMem = "mem";
    // The window existed before SessionMem was set, so the rights are read from the session at
    // each call.
    main.ProcFormLoad(229);
    EXPECT_EQ(main.activeClassName(), "TME229F");
}

TEST_F(MenuWindow, WithdrawnMaintenanceEntryIsClosedToEveryOtherWayIn)
{
    // Level A would otherwise keep the whole system tree, so the refusals below follow from the
    // removal of the entry.
    TestSupport::loginAs("2001", "A", "홍길동");
    TfrmMain main;
    main.removeTreeEntry("TreeSYS", 417);
    EXPECT_EQ(findEntry(main.tree("TreeSYS"), 417), nullptr);
    main.ProcFormLoad(417);
    EXPECT_EQ(main.MainTab->count(), 0);
    main.addPersonalMenuEntry("Table Data Delete", "AD417F/Z", 99);
    // The added entry is the last one, hence count() - 1. Its choice must be refused just as the
    // direct load was, which makes the two messages counted below.
    main.chooseMyMenu(main.MyMenu->count() - 1);
    EXPECT_EQ(main.MainTab->count(), 0);
    EXPECT_EQ(TestMessages::texts().count("해당 프로그램에 대한 사용 권한이 없습니다."), 2);
}

TEST_F(MenuWindow, PersonalMenuAsksTheRightsOfItsModule)
{
    ordinaryUser({});
    LoginFixture::makeFormRight("2001", "Tr120F", "0", "120", "1", {});
    TfrmMain main;
    main.addPersonalMenuEntry("전자세금계산서조회삭제", "ME229F/1", 1);
    main.addPersonalMenuEntry("견적서관리", "Tr120F/0", 0);
    // Entries are appended in order: count() - 2 is ME229F, for which no right was given, and
    // count() - 1 is Tr120F, which has one.
    main.chooseMyMenu(main.MyMenu->count() - 2);
    EXPECT_EQ(main.MainTab->count(), 0);
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    // A refused choice puts the list back on its first item.
    EXPECT_EQ(main.MyMenu->currentIndex(), 0);
    main.chooseMyMenu(main.MyMenu->count() - 1);
    EXPECT_EQ(main.activeClassName(), "TTr120F");
}

TEST_F(MenuWindow, FoldButtonExpandsThenCollapsesAndOnlineHidesTheSystemPanel)
{
    TfrmMain main;
    main.setActivePanel(0);
    QTreeWidget *tra = main.tree("TreeTRA");
    main.foldPressed();
    EXPECT_TRUE(tra->topLevelItem(0)->isExpanded());
    main.foldPressed();
    EXPECT_FALSE(tra->topLevelItem(0)->isExpanded());
    // Shows that the two presses on panel 0 left the system panel alone, before the same button is
    // tried on panel 6, the online panel.
    EXPECT_TRUE(main.isPanelVisible(8));
    main.setActivePanel(6);
    main.foldPressed();
    EXPECT_FALSE(main.isPanelVisible(8));
}

TEST_F(MenuWindow, LoginSurfaceShowsHidesAndActivatesPanels)
{
    TfrmMain main;
    main.hideAllPanels();
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(main.isPanelVisible(i));
    main.setPanelVisible(3, true);
    main.setPanelVisible(7, true);
    // Panels 3 and 7 are both visible, and the lower index wins.
    main.activateFirstVisiblePanel();
    EXPECT_EQ(main.activePanel(), 3);
}

// The Excel button's choices of the screens that export the grid or the query, by class
// name in any case; a screen without choices has none.
TEST(MenuChoices, GridAndQueryExportsOfTheMediaReports)
{
    for (const char *cls : {"TME219F", "TME221F", "TME224F", "tme224f"}) {
        const std::vector<MenuTree::Choice> c = MenuTree::choiceMenu(5, QString::fromLatin1(cls));
        ASSERT_EQ(c.size(), 2u) << cls;
        EXPECT_EQ(c[0].caption, "ExcelDown[Grid 상태]");
        EXPECT_EQ(c[0].number, 1);
        EXPECT_EQ(c[1].caption, "ExcelDown[Query 상태]");
        EXPECT_EQ(c[1].number, 2);
    }
    // The choices depend on both arguments: TME224F has two under 5 and none under 4, and 5 gives
    // none for TME226F.
    EXPECT_TRUE(MenuTree::choiceMenu(4, "TME224F").empty());
    EXPECT_TRUE(MenuTree::choiceMenu(5, "TME226F").empty());
}

} // namespace

#include "MenuTreeTest.moc"
