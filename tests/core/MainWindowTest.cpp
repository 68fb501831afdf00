// The main window as the user drives it: command buttons and their choice pop-ups, the
// tabs and their close menus, the messages the screens and the login send, the page-area
// geometry, the quick and personal menus, and a look at the whole window after a login.

#include "tests/core/LoginTestFixture.h"

#include "core/Load.h"
#include "core/Main.h"
#include "core/MenuTree.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Received {
    QString cls, code;
    // num is the "NUM" value and count the number of parameters, Code included, so a test can tell
    // that nothing extra was sent.
    int num;
    int count;
};
// Global because the window creates and owns the screens and a test holds no list of them. The
// fixtures clear it before each test, and tests clear it again after opening tabs, since opening
// sends messages too.
std::vector<Received> g_received;
// In button order: add, save, cancel, delete, print, Excel. A test sets an entry to 0 to see
// whether the window asked the screen again.
int g_answer[6] = {1, 1, 1, 1, 1, 1};

// Records every message it gets; answers "BTNREFRESH" with g_answer.
class TRecorder : public TMsgForm
{
    Q_OBJECT
public:
    using TMsgForm::TMsgForm;
    void ReceiveMsg(const QString &code, TValueList &params) override
    {
        // className() gives the concrete screen, not TRecorder, so the record shows which of
        // several open screens was addressed.
        g_received.push_back({className(), code, params.GetIntegers("NUM"), params.Count()});
        // This answer goes back to the window and decides which command buttons are enabled while
        // the screen is active.
        if (code == u"BTNREFRESH")
            Basic_Button(g_answer[0], g_answer[1], g_answer[2], g_answer[3], g_answer[4], g_answer[5]);
    }
};

// Screens named as the system names them, so the window's tables apply to them.
class TTr140F : public TRecorder
{
    Q_OBJECT
public:
    explicit TTr140F(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("실행정산관리(Tr140F)"); }
};
class TTr120F : public TRecorder
{
    Q_OBJECT
public:
    explicit TTr120F(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("견적서관리(Tr120F)"); }
};
class TTR1103F : public TRecorder
{
    Q_OBJECT
public:
    explicit TTR1103F(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("발주의뢰서항목관리(TR1103F)"); }
};
class TMainPlainF : public TRecorder
{
    Q_OBJECT
public:
    explicit TMainPlainF(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("일반화면(MainPlainF)"); }
};
class TMainOtherF : public TRecorder
{
    Q_OBJECT
public:
    explicit TMainOtherF(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("다른화면(MainOtherF)"); }
};
// Never registered: the window must say so.
class TMainUnknownF : public TRecorder
{
    Q_OBJECT
public:
    explicit TMainUnknownF(QWidget *p = nullptr) : TRecorder(p) { setWindowTitle("미등록(MainUnknownF)"); }
};

// The fixtures call this before each test, so the same name is registered many times in one run;
// the registry has to accept that.
template <class T>
void ensureRegistered()
{
    const TFormClass c = formClassOf<T>();
    TClassRegistry::instance().RegisterClass(c.name, c.make);
}

// Opens a screen the way the window does and returns it. T is registered first because the window
// sends commands only to registered classes. The refresh at the end makes the screen record a
// BTNREFRESH, so tests that count messages clear the record after this call.
template <class T>
TMsgForm *openTab(TfrmMain &main)
{
    ensureRegistered<T>();
    TMsgForm *f = TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, formClassOf<T>(), 0);
    main.refreshButtons(); // as the dispatch does after opening a screen
    return f;
}

// Picks out one code so that a count is not disturbed by other messages of the same action.
std::vector<Received> codesFor(const QString &code)
{
    std::vector<Received> out;
    for (const Received &r : g_received)
        if (r.code == code)
            out.push_back(r);
    return out;
}

// The same order as g_answer and the indexes of TMbtn, so the lists can be compared place by
// place.
std::array<bool, 6> enabled(const TfrmMain &m)
{
    return {m.BtnAdd->isEnabled(),    m.BtnSave->isEnabled(),  m.BtnCancel->isEnabled(),
            m.BtnDelete->isEnabled(), m.BtnPrint->isEnabled(), m.BtnExcel->isEnabled()};
}

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_received.clear();
        std::fill(std::begin(g_answer), std::end(g_answer), 1);
        TestMessages::clear();
        // PublicVar, the TMbtn flags and the messages are shared by the whole process; without
        // this reset a test would start from what the one before it left.
        PublicVar().reset();
        TMbtn::vClear();
        ensureRegistered<TMainPlainF>();
        ensureRegistered<TMainOtherF>();
    }
    // Closed screens are deleted by a posted event, which Qt does not handle in a plain
    // processEvents() call here. Sending it now keeps a closed screen from living on into the next
    // test.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(MainWindow, AccountingPanelIsHiddenBeforeTheLogin)
{
    TfrmMain main;
    main.show();
    QCoreApplication::processEvents();
    const auto headers = main.LeftBarMenu->findChildren<QToolButton *>(QStringLiteral("Menu_FIN"));
    // A count of zero has to stop the test, since the next line reads the first element.
    ASSERT_EQ(headers.size(), 1);
    EXPECT_FALSE(headers[0]->isVisible()); // no "회계관리" header until a login shows it
    EXPECT_FALSE(main.isPanelVisible(5));
    EXPECT_TRUE(main.isPanelVisible(0));
}

// Two screens are open, so a command sent to all of them would give twelve records instead of six.
// The screen opened last is the active one.
TEST_F(MainWindow, CommandButtonsSendTheirCodesToTheActiveTabOnly)
{
    TfrmMain main;
    main.BtnSave->click(); // no tab: nothing is sent
    EXPECT_TRUE(g_received.empty());
    openTab<TMainPlainF>(main);
    openTab<TMainOtherF>(main);
    // Drops the refresh messages from opening the tabs.
    g_received.clear();
    QPushButton *buttons[6] = {main.BtnAdd, main.BtnSave, main.BtnCancel, main.BtnDelete, main.BtnPrint, main.BtnExcel};
    for (QPushButton *b : buttons)
        b->click();
    ASSERT_EQ(g_received.size(), 6u);
    const char *codes[6] = {"ADD", "SAVE", "CANCEL", "DELETE", "PRINT", "EXCEL"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g_received[size_t(i)].cls, "TMainOtherF");
        EXPECT_EQ(g_received[size_t(i)].code, codes[i]);
        EXPECT_EQ(g_received[size_t(i)].count, 1) << "only Code is sent";
    }
    // Enter on the save button saves.
    g_received.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers straight to the button, without the keyboard focus or an active window
    // that a real key press needs.
    QApplication::sendEvent(main.BtnSave, &enter);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].code, "SAVE");
}

TEST_F(MainWindow, ActiveScreenOfUnregisteredClassIsReported)
{
    TfrmMain main;
    // openTab() would register the class, so the screen is opened directly here.
    TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, formClassOf<TMainUnknownF>(), 0);
    main.refreshButtons();
    g_received.clear();
    for (QPushButton *b : {main.BtnAdd, main.BtnPrint, main.BtnExcel})
        b->click();
    main.helpClicked();
    EXPECT_TRUE(g_received.empty());
    // Three buttons and the help call each report once. The exact count also shows that opening
    // the screen and refreshing it reported nothing.
    EXPECT_EQ(TestMessages::texts().count("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."), 4);
}

struct PopCase {
    const char *name;
    // Chooses the button in the test below: 0 is add, 4 is print, anything else Excel.
    int tag;
    int screen; // 0 TTr140F, 1 TTr120F, 2 TTR1103F
    QStringList captions; // "-" for a separator
    // One entry per menu place, so captions and numbers must have the same length.
    std::vector<int> numbers; // 0 for a separator
    // An index into all the entries of the menu, separators included; it is not the number that is
    // sent.
    int pick;
    const char *code;
    int num;
};

void PrintTo(const PopCase &c, std::ostream *os) { *os << c.name; }

class MainChoicePopup : public MainWindow, public ::testing::WithParamInterface<PopCase>
{
};

TEST_P(MainChoicePopup, BuildsNumberedEntriesAndSendsTheChosenNumber)
{
    const PopCase &c = GetParam();
    TfrmMain main;
    main.show();
    // A second screen lies under the one in question, so the choice has to find its way to the
    // active tab and not just to the only one.
    openTab<TMainPlainF>(main);
    if (c.screen == 0)
        openTab<TTr140F>(main);
    else if (c.screen == 1)
        openTab<TTr120F>(main);
    else
        openTab<TTR1103F>(main);
    const QString cls = main.activeClassName();
    g_received.clear();
    (c.tag == 0 ? main.BtnAdd : c.tag == 4 ? main.BtnPrint : main.BtnExcel)->click();
    EXPECT_TRUE(g_received.empty()) << "nothing is sent before a choice";
    const QList<QAction *> actions = main.POP_MENU->actions();
    // Stops here if the sizes differ, because the loop indexes captions and numbers by the
    // position of the action.
    ASSERT_EQ(actions.size(), c.captions.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (c.captions[i] == u"-") {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i]->text(), c.captions[i]);
        // The action carries its number as the third value of the list in its data.
        EXPECT_EQ(actions[i]->data().toList().value(2).toInt(), c.numbers[size_t(i)]);
    }
    actions[c.pick]->trigger();
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].cls, cls);
    EXPECT_EQ(g_received[0].code, c.code);
    EXPECT_EQ(g_received[0].num, c.num);
    EXPECT_EQ(g_received[0].count, 2) << "Code and NUM only";
    main.POP_MENU->hide();
}

// Numbering follows no single rule. In the print menu it runs on after the separator: place 5
// sends 5, after 4 and a separator. In the Excel menu of the estimate a separator uses up a
// number: the entry at place 3 sends 4 and the last, at place 6, sends 7. Inserting a separator
// may therefore change what a screen receives.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainChoicePopup,
    ::testing::Values(
        PopCase{"PrintOfSettlementContinuesAfterItsSeparator", 4, 0,
                {"정산서 출력[원천세포함]", "정산서 출력[기존양식]", "정산서 화면상태출력", "정산서 정가,외주출력", "-",
                 "개인용역발주의뢰서"},
                {1, 2, 3, 4, 0, 5}, 5, "MANY_PRINT", 5},
        PopCase{"ExcelOfEstimateSkipsTheSeparatorsPlaces", 5, 1,
                {"ExcelDown[양식]", "ExcelDown[일반]", "-", "ExcelDown[양식2]", "-", "Excel UpLoad 양식 Down",
                 "Excel UpLoad"},
                {1, 2, 0, 4, 0, 6, 7}, 6, "MANY_EXCEL", 7},
        PopCase{"AddOfOrderItemsMatchesInCapitals", 0, 2, {"신규입력", "추가입력"}, {1, 2}, 1, "MANY_ADD", 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindow, ButtonWithoutChoicesOnTheScreenSendsThePlainCode)
{
    TfrmMain main;
    openTab<TTr140F>(main);
    g_received.clear();
    main.BtnAdd->click(); // TTr140F has print and Excel choices, but none for add
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].code, "ADD");
    EXPECT_EQ(g_received[0].count, 1);
}

struct ShowCase {
    const char *name;
    // Names may be in either case, and those left out count as zero.
    QStringList params; // name=value
    std::array<bool, 6> expected;
};

void PrintTo(const ShowCase &c, std::ostream *os) { *os << c.name; }

class MainBtnShow : public MainWindow, public ::testing::WithParamInterface<ShowCase>
{
};

// The message comes from a separate form, as from a real screen. Buttons and flags are two things:
// the buttons follow the message, and the flags are all zero afterwards.
TEST_P(MainBtnShow, EnablesTheButtonsWhoseNumberIsNotZero)
{
    TfrmMain main;
    // All flags start at 1, so a name that the message leaves out would keep its button enabled if
    // the window did not treat it as zero.
    TMbtn::vAll();
    TValueList p;
    p.setValues("Code", "btnshow");
    for (const QString &kv : GetParam().params)
        p.Add(kv);
    TMsgForm sender;
    sender.Params = p;
    sender.SendMsgTo("TfrmMain"); // delivered upper-cased
    EXPECT_EQ(enabled(main), GetParam().expected);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TMbtn::vGet(i), 0);
}

// Anything but zero enables: excel=2 works like excel=1. With no names at all, all six buttons go
// off.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainBtnShow,
    ::testing::Values(ShowCase{"OnlyAdd", {"ADD=1", "SAVE=0", "CANCEL=0", "DELETE=0", "PRINT=0", "EXCEL=0"},
                               {true, false, false, false, false, false}},
                      ShowCase{"MissingNamesCountAsZero", {"save=1", "excel=2"}, {false, true, false, false, false, true}},
                      ShowCase{"All", {"add=1", "save=1", "cancel=1", "delete=1", "print=1", "excel=1"},
                               {true, true, true, true, true, true}},
                      ShowCase{"None", {}, {false, false, false, false, false, false}}),
    [](const auto &info) { return std::string(info.param.name); });

// Number 9999 opens no screen. The active one is still asked once for its buttons, and no empty
// tab is added.
TEST_F(MainWindow, DispatchRefreshesTheActiveScreenEvenWhenNothingOpens)
{
    TfrmMain main;
    openTab<TMainPlainF>(main);
    g_received.clear();
    main.ProcFormLoad(9999);
    ASSERT_EQ(codesFor("BTNREFRESH").size(), 1u);
    EXPECT_EQ(codesFor("BTNREFRESH")[0].cls, "TMainPlainF");
    EXPECT_EQ(main.MainTab->count(), 1);
}

// Valid indexes are 0 to 5. Outside them vSet does nothing and vGet gives 0, so 6 and -1 cannot
// reach memory beyond the flags. Clearing index 3 must leave its neighbour 2 as it was.
TEST_F(MainWindow, TMbtnIgnoresIndexesOutsideItsSix)
{
    TMbtn::vAll();
    TMbtn::vSet(6, 5);
    TMbtn::vSet(-1, 5);
    EXPECT_EQ(TMbtn::vGet(6), 0);
    EXPECT_EQ(TMbtn::vGet(-1), 0);
    TMbtn::vSet(3, 0);
    EXPECT_EQ(TMbtn::vGet(3), 0);
    EXPECT_EQ(TMbtn::vGet(2), 1);
    TMbtn::vClear();
    EXPECT_EQ(TMbtn::vGet(2), 0);
}

TEST_F(MainWindow, TabClickRefreshesAndClosingTheLastTabSwitchesButtonsOff)
{
    TfrmMain main;
    openTab<TMainPlainF>(main);
    openTab<TMainOtherF>(main);
    g_received.clear();
    main.tabClicked(0);
    EXPECT_EQ(main.activeClassName(), "TMainPlainF");
    ASSERT_EQ(codesFor("BTNREFRESH").size(), 1u);
    EXPECT_EQ(codesFor("BTNREFRESH")[0].cls, "TMainPlainF");
    EXPECT_EQ(enabled(main), (std::array<bool, 6>{true, true, true, true, true, true}));

    g_received.clear();
    // The active tab is closed, so the other screen moves to index 0, becomes active and is asked
    // for its buttons; that is why the same index is closed again below.
    main.closeTab(0);
    EXPECT_EQ(main.MainTab->count(), 1);
    ASSERT_EQ(codesFor("BTNREFRESH").size(), 1u);
    EXPECT_EQ(codesFor("BTNREFRESH")[0].cls, "TMainOtherF");
    // The window was not shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the screen would show along with the panel.
    EXPECT_TRUE(TLoad::xGetForm("TMainOtherF")->isVisibleTo(main.MainPanel));

    main.closeTab(0);
    EXPECT_EQ(main.MainTab->count(), 0);
    // With no tab left there is no screen to ask, so the window switches the buttons off itself.
    EXPECT_EQ(enabled(main), (std::array<bool, 6>{false, false, false, false, false, false}));
}

TEST_F(MainWindow, FloatingScreenLeavesItsTabButKeepsTheButtons)
{
    TfrmMain main;
    main.resize(1200, 800);
    main.show();
    openTab<TMainPlainF>(main);
    openTab<TMainOtherF>(main);
    main.refreshButtons();
    // From now on a screen asked for its buttons refuses delete. The button stays enabled after
    // floating, which proves that floating asks nobody; the click on the tab then brings the new
    // answer.
    g_answer[3] = 0;
    main.BtnForm->click();
    EXPECT_EQ(main.MainTab->count(), 1);
    EXPECT_TRUE(TLoad::xGetForm("TMainOtherF")->isWindow());
    EXPECT_TRUE(main.BtnDelete->isEnabled()) << "no refresh until another tab is clicked";
    main.tabClicked(0);
    EXPECT_FALSE(main.BtnDelete->isEnabled());
    // The floating screen is no longer among the tabs, so the test deletes it itself and leaves no
    // open window to the tests that follow.
    delete TLoad::xGetForm("TMainOtherF");
}

// With a single tab both choices would make no sense, so showCloseMenu returns false and opens
// nothing.
TEST_F(MainWindow, CloseMenuNeedsTwoTabsAndClosesAllOrAllButTheActive)
{
    TfrmMain main;
    main.show();
    openTab<TMainPlainF>(main);
    EXPECT_FALSE(main.showCloseMenu(QPoint(10, 10)));
    openTab<TMainOtherF>(main);
    ASSERT_TRUE(main.showCloseMenu(QPoint(10, 10)));
    const QList<QAction *> a = main.CloseMenu->actions();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0]->text(), "작업화면 제외한 탭종료");
    EXPECT_EQ(a[1]->text(), "모든 작업탭 종료");
    main.CloseMenu->hide();
    // The first tab is made active so that "all but the active one" has to keep TMainPlainF and
    // not simply the tab opened last.
    main.tabClicked(0);
    a[0]->trigger();
    ASSERT_EQ(main.MainTab->count(), 1);
    EXPECT_EQ(main.activeClassName(), "TMainPlainF");
    // The closed screens are still waiting for deletion. They are removed before the same classes
    // are opened again, so that a new screen is not confused with an old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openTab<TMainOtherF>(main);
    a[1]->trigger();
    EXPECT_EQ(main.MainTab->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openTab<TMainPlainF>(main);
    openTab<TMainOtherF>(main);
    // The button by the tabs closes them all at once, without a menu.
    main.TabListBtn->click();
    EXPECT_EQ(main.MainTab->count(), 0);
}

// The screen first announces itself with INITGRID and then closes. The order matters, since the
// message is sent by the form that is about to go. The remaining tab becomes active and is asked
// exactly once, not once for the message and again for the closing.
TEST_F(MainWindow, InitGridLeavesTheOtherTabAndRefreshesIt)
{
    TfrmMain main;
    openTab<TMainPlainF>(main);
    TMsgForm *other = openTab<TMainOtherF>(main);
    g_received.clear();
    other->Params.Clear();
    other->Params.setValues("Code", "INITGRID");
    other->SendMsgTo("TfrmMain");
    other->close();
    EXPECT_EQ(main.MainTab->count(), 1);
    EXPECT_EQ(main.activeClassName(), "TMainPlainF");
    ASSERT_EQ(codesFor("BTNREFRESH").size(), 1u);
    EXPECT_EQ(codesFor("BTNREFRESH")[0].cls, "TMainPlainF");
}

// Unlike closeTab() on the last tab, which switches all six buttons off, this way out leaves them
// enabled and sends no refresh.
TEST_F(MainWindow, TabClearOnTheLastTabLeavesButtonsAsTheyWere)
{
    TfrmMain main;
    TMsgForm *plain = openTab<TMainPlainF>(main);
    main.refreshButtons();
    g_received.clear();
    plain->Params.Clear();
    plain->Params.setValues("Code", "TABCLEAR");
    plain->SendMsgTo("TfrmMain");
    plain->close();
    EXPECT_EQ(main.MainTab->count(), 0);
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(enabled(main), (std::array<bool, 6>{true, true, true, true, true, true}));
}

TEST_F(MainWindow, SaveFocusAndQuickMenuReset)
{
    TfrmMain main;
    main.show();
    openTab<TMainPlainF>(main);
    main.Params.Clear();
    main.Params.setValues("Code", "BTNSAVEFOCUS");
    main.SendMsgTo("TfrmMain");
    // focusWidget() names the child that would have the focus, so this holds even if the test
    // window is not the active one.
    EXPECT_EQ(main.focusWidget(), main.BtnSave);
    main.Quick2->setCurrentIndex(3);
    main.Params.setValues("Code", "RESET_QUICK2");
    main.SendMsgTo("TfrmMain");
    EXPECT_EQ(main.Quick2->currentText(), "도우미");
}

TEST_F(MainWindow, HelpWithoutTabAsksForTheMainPage)
{
    TfrmMain main;
    main.helpClicked(); // no manual address is set: the viewer reports the page as missing
    // The page name and number travel to the help viewer through the shared TLoad object. Without
    // a tab the window's own name is used.
    EXPECT_EQ(TLoad::GetObj().STRP1, "MainF");
    EXPECT_EQ(TLoad::GetObj().INTP1, 0);
    EXPECT_TRUE(TestMessages::contains("해당 부분의 Manual은 제공되지 않습니다.!"));
}

// Screens that float place themselves by these shared values, so they have to be right after each
// change of size, not just at the start. With the window's client area at y = 30 the top is 30 +
// 42 + 28 + 5 = 105.
TEST_F(MainWindow, PageAreaGeometryFollowsEveryResize)
{
    TfrmMain main;
    main.show();
    main.setGeometry(40, 30, 1400, 900);
    QCoreApplication::processEvents();
    const TPublicVar &pv = PublicVar();
    EXPECT_EQ(main.MainPanel->y(), 28);
    EXPECT_EQ(pv.WorkAreaTop, main.geometry().top() + 42 + 28 + 5);
    EXPECT_EQ(pv.WorkAreaLeft, main.geometry().left() + main.LeftPanel->width() + 12);
    EXPECT_EQ(pv.WorkAreaWidth, main.MainPanel->width());
    // The height counts 30 more than the panel, so it must not be used as the height of the panel
    // itself.
    EXPECT_EQ(pv.WorkAreaHeight, main.MainPanel->height() + 30);
    main.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(pv.WorkAreaWidth, main.MainPanel->width());
    EXPECT_EQ(pv.WorkAreaHeight, main.MainPanel->height() + 30);
    // The left side takes at least 190 of the 1000, so at most 810 remain for the pages.
    EXPECT_LT(pv.WorkAreaWidth, 1000 - 190 + 1);
}

TEST_F(MainWindow, StatusBarHasFivePanelsAndTheVersionNoticeBlinks)
{
    TfrmMain main;
    const QList<QLabel *> panels = main.StatusBar->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    const int widths[5] = {190, 120, 200, 95, 50};
    // The designed widths are the least; a longer text widens its panel (StatusBar tests).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panels[i]->minimumWidth(), widths[i]);
    main.setStatusText(3, "New Version( 2.0 )이 있습니다.업그레이드 하세요");
    main.startVersionBlink();
    QLabel *p3 = panels[3];
    const bool before = p3->isEnabled();
    // Fires the timer's signal by name and at once, so the blinking is tested without waiting for
    // the interval. Each tick turns the enabled state of the panel over.
    QMetaObject::invokeMethod(main.VerCheck, "timeout", Qt::DirectConnection);
    EXPECT_NE(p3->isEnabled(), before);
    // An empty notice ends the blinking: the next tick leaves the panel disabled and stops the
    // timer.
    main.setStatusText(3, QString());
    QMetaObject::invokeMethod(main.VerCheck, "timeout", Qt::DirectConnection);
    EXPECT_FALSE(p3->isEnabled());
    EXPECT_FALSE(main.VerCheck->isActive());
}

class MainHooks : public MainWindow
{
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        m_saved = TfrmMain::hooks();
        // Replaces starting a program and ending the application, which would otherwise start a
        // process or end the test run. Both lambdas hold this fixture, so TearDown must put the
        // saved functions back.
        TfrmMain::hooks().startDetached = [this](const QString &p, const QStringList &a) {
            started.push_back(p);
            Q_UNUSED(a);
            return startResult;
        };
        TfrmMain::hooks().quit = [this] { ++quits; };
        // The mark is removed from the settings file, so a test can tell "not written" from
        // "written as 0".
        QSettings(TPaths::configFile(), QSettings::IniFormat).remove("srconfigf/privateupdate");
    }
    void TearDown() override
    {
        TfrmMain::hooks() = m_saved;
        // The presence of this file decides which way an update goes, so one left behind would
        // change the next test.
        QFile::remove(TPaths::programFolder() + "/TovanelStart");
        MainWindow::TearDown();
    }
    QStringList started;
    // Read when the function is called, so a test can still change it after SetUp.
    bool startResult = true;
    int quits = 0;

private:
    TfrmMain::Hooks m_saved;
};

// Without the launcher file nothing may change: no program starts, the application stays open and
// the mark is not even written. The list goes back to its first entry, so the same choice can be
// made again.
TEST_F(MainHooks, UpdateWithoutLauncherOnlyTellsTheUser)
{
    TfrmMain main;
    main.Quick2->setCurrentIndex(2);
    main.chooseQuick(2);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(TConfigFile::value("srconfigf", "privateupdate").isValid());
    EXPECT_TRUE(TestMessages::contains("TovanelStart"));
    EXPECT_EQ(main.Quick2->currentIndex(), 0);
}

// An empty file is enough, because the replaced start function does not run it. The mark has to be
// set by the time the launcher takes over, and the application then ends.
TEST_F(MainHooks, UpdateMarksThePrivateVersionAndStartsTheLauncher)
{
    QFile f(TPaths::programFolder() + "/TovanelStart");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TfrmMain main;
    main.chooseQuick(2);
    EXPECT_EQ(started, QStringList{TPaths::programFolder() + "/TovanelStart"});
    EXPECT_EQ(TConfigFile::value("srconfigf", "privateupdate").toInt(), 1);
    EXPECT_EQ(quits, 1);
}

// If the start fails the application stays open and the mark goes back to 0; left at 1 it would
// announce an update that did not begin.
TEST_F(MainHooks, FailedLauncherStartTakesTheMarkBack)
{
    QFile f(TPaths::programFolder() + "/TovanelStart");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    startResult = false;
    TfrmMain main;
    main.chooseQuick(2);
    EXPECT_EQ(TConfigFile::value("srconfigf", "privateupdate").toInt(), 0);
    EXPECT_EQ(quits, 0);
}

// Logging out starts the same executable afresh and ends this one, instead of clearing the state
// of the session by hand. The item text is checked first, so a reordered list fails here and not
// through some other action.
TEST_F(MainHooks, LogoutStartsTheProgramAgainAndEnds)
{
    TfrmMain main;
    ASSERT_EQ(main.MyMenu->itemText(1), "Log out");
    main.chooseMyMenu(1);
    EXPECT_EQ(started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(main.MyMenu->currentIndex(), 0);
}

// ---- with a database

class MainDb : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LoginFixture::ensureTables();
        g_received.clear();
        std::fill(std::begin(g_answer), std::end(g_answer), 1);
        ensureRegistered<TMainPlainF>();
        ensureRegistered<TTr120F>();
    }
    void TearDown() override
    {
        // Screens waiting for deletion go first, while the database they may use is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }
    // The old row is deleted before the insert, so a company left by an earlier run cannot clash
    // with the new one or hide it.
    static void company(const QString &code, const QString &name, const QString &rep)
    {
        Db::exec("DELETE FROM pe100t WHERE ad_clcd = :p_ad_clcd", {{":p_ad_clcd", code}});
        Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_rpnm) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_rpnm)",
                 {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_rpnm", rep}});
    }
    // Sends the message that tells the window a login is complete. The tests set the session
    // values beforehand, because the window reads them while it handles this.
    static void loginStart(TfrmMain &main)
    {
        main.Params.Clear();
        main.Params.setValues("Code", "LOGINSTART");
        main.SendMsgTo("TfrmMain");
    }
};

TEST_F(MainDb, LoginStartNamesTheOwnCompanyNotTheSealRow)
{
    company("01001", "seal", "직인");  // sorts first: the seal row is not the company
    company("00000", "토바넬광고", "김대표");
    TestSupport::loginAs("2001", "A", "홍길동");
    PublicVar().SessionJobTitle = "과장";
    TfrmMain main;
    loginStart(main);
    EXPECT_EQ(main.windowTitle(), "Tovanel 토바넬광고 홍길동 과장");
    EXPECT_EQ(PublicVar().SessionRepName, "김대표");
    // Tag is 1 after a complete start and stays 0 when the company is not registered, as the next
    // test shows.
    EXPECT_EQ(main.Tag, 1);
    EXPECT_FALSE(main.BtnSave->isHidden());
}

// The options and SessionPowerApply would allow menu entries to be taken away. Without a company
// the start stops before that, so the number of groups must stay the same. isHidden() is used
// because the window is not shown: it is true just for a widget hidden on purpose.
TEST_F(MainDb, LoginStartWithoutCompanyHidesSaveAndPrunesNothing)
{
    LoginFixture::setOptions("Y");
    TestSupport::loginAs("2001", "", "홍길동");
    PublicVar().SessionPowerApply = "Yes";
    TfrmMain main;
    const int groups = main.tree("TreeTRA")->topLevelItemCount();
    loginStart(main);
    EXPECT_TRUE(main.BtnSave->isHidden());
    EXPECT_TRUE(TestMessages::contains("[사용회사등록]에서 회사명을 등록 한 후 사용 하세요!"));
    EXPECT_EQ(main.tree("TreeTRA")->topLevelItemCount(), groups);
    EXPECT_EQ(main.Tag, 0);
}

// Builds a full window and saves a picture of it for a person to look at. What is checked is
// small: that the picture could be written and that two tabs are open.
TEST_F(MainDb, LookOfTheWindowAfterALogin)
{
    company("00000", "토바넬광고", "김대표");
    TestSupport::loginAs("2001", "A", "홍길동");
    PublicVar().SessionJobTitle = "과장";
    TfrmMain main;
    main.resize(1280, 800);
    main.show();
    main.setStatusText(0, "Version : 1.0.0.0");
    main.setStatusText(1, "localhost");
    main.setStatusText(3, "New Version( 1.0.1 )이 있습니다.업그레이드 하세요");
    main.setStatusText(4, "2026-01-02");
    main.addPersonalMenuEntry("견적서관리", "Tr120F/0", 0);
    loginStart(main);
    main.panelTree(0)->expandAll();
    openTab<TMainPlainF>(main);
    // This opens TTr120F through the window's own dispatch, which is why SetUp registers that
    // class; it is the second of the two tabs counted below.
    main.ProcFormLoad(120);
    QCoreApplication::processEvents();
    const QString file = TestSupport::grabFile(QStringLiteral("main-after-login.png"));
    ASSERT_TRUE(main.grab().save(file));
    EXPECT_EQ(main.MainTab->count(), 2);
}

} // namespace

#include "MainWindowTest.moc"
