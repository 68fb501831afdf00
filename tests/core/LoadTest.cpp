/*
 * Checks how the loader brings screens up: as tabs of the main window, as floating windows, as
 * modal dialogs and as the login form. Small form classes stand in for real screens, and those
 * opened by name are registered first, so that a string is enough to create them. TLoad is one
 * shared object whose parameter slots outlive a call and a test, so tests set the values they rely
 * on. An open form is found again by its class name, so the tests close or delete what they
 * opened.
 */
#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Q_OBJECT classes defined in a .cpp file need the moc include at the end of the file, or the
// build fails at linking.
class TTestScreenF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTestScreenF(QWidget *p = nullptr) : TMsgForm(p) { setWindowTitle("시험화면(TestScreenF)"); }
};

class TOtherScreenF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TOtherScreenF(QWidget *p = nullptr) : TMsgForm(p) { setWindowTitle("다른화면(OtherScreenF)"); }
};

// A screen with a field to type into.
class TKeyScreenF : public TMsgForm
{
    Q_OBJECT
public:
    QLineEdit *ac_name = nullptr;
    explicit TKeyScreenF(QWidget *p = nullptr) : TMsgForm(p)
    {
        setWindowTitle("입력화면(KeyScreenF)");
        ac_name = new QLineEdit(this);
        ac_name->setObjectName("ac_name");
    }
};

// Closes itself as soon as it is shown, after copying the loader's slots.
class TProbeDialogF : public TMsgForm
{
    Q_OBJECT
public:
    // Static, because the loader creates and frees the dialog itself and the test never holds a
    // pointer to it.
    static inline int shown = 0;
    static inline QString returnForm;
    explicit TProbeDialogF(QWidget *p = nullptr) : TMsgForm(p)
    {
        // Read in the constructor, which shows that the loader fills its slots before it creates
        // the form.
        returnForm = TLoad::GetObj().ReturnForm;
        ++shown;
        // The timer fires once the modal loop runs. Without it the modal call would wait for a
        // user and never return.
        QTimer::singleShot(0, this, &QWidget::close);
    }
};

TOVANEL_REGISTER_FORM(TTestScreenF);
TOVANEL_REGISTER_FORM(TOtherScreenF);
TOVANEL_REGISTER_FORM(TKeyScreenF);

TEST(FormLoader, OneTabPerClassAndSecondRequestActivatesIt)
{
    TfrmMain main;
    main.resize(1200, 800);
    main.openScreen("TTestScreenF");
    main.openScreen("TOtherScreenF");
    EXPECT_EQ(main.MainTab->count(), 2);
    EXPECT_EQ(main.activeClassName(), "TOtherScreenF");
    TMsgForm *again = main.openScreen("TTestScreenF");
    EXPECT_EQ(main.MainTab->count(), 2);
    EXPECT_EQ(main.activeClassName(), "TTestScreenF");
    EXPECT_EQ(again, TLoad::xGetForm("TTestScreenF"));
    EXPECT_EQ(main.MainTab->tabText(0), "시험화면(TestScreenF)");
    EXPECT_EQ(main.MainTab->tabData(0).toString(), "TTestScreenF");
    // The higher index goes first; closing tab 0 first would move the other one down to 0.
    main.closeTab(1);
    main.closeTab(0);
}

TEST(FormLoader, FloatingScreenLosesItsTabAndActiveScreenShowsAgain)
{
    TfrmMain main;
    main.MainPanel->setFixedSize(1000, 700);
    main.show();
    main.openScreen("TTestScreenF");
    main.openScreen("TOtherScreenF");
    // The last argument 1 asks for a floating window. The screen already open as a tab is taken
    // out of the tab bar, and the remaining one becomes active.
    TMsgForm *floated = TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, registeredClass("TOtherScreenF"), 1);
    EXPECT_EQ(main.MainTab->count(), 1);
    EXPECT_EQ(main.activeClassName(), "TTestScreenF");
    EXPECT_TRUE(floated->isWindow());
    EXPECT_EQ(floated->size(), QSize(700, 560));
    EXPECT_TRUE(TLoad::xGetForm("TTestScreenF")->isVisible());
    delete floated;
    main.closeTab(0);
}

// A floated screen chosen again, from the menu (a tab asked for) or floated again, comes to
// the front with the keys: it is the active window and the next key lands in its field.
TEST(FormLoader, AFloatedScreenChosenAgainTakesTheKeys)
{
    for (const int inSide : {0, 1}) {
        SCOPED_TRACE(inSide);
        TfrmMain main;
        main.MainPanel->setFixedSize(1000, 700);
        main.show();
        QApplication::setActiveWindow(&main);
        // Activation arrives through the event loop, so the test waits for it before relying on
        // focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        auto *floated = static_cast<TKeyScreenF *>(TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, registeredClass("TKeyScreenF"), 1));
        ASSERT_TRUE(floated->isWindow());
        // The user goes back to the main window and picks the screen from the menu.
        main.activateWindow();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // The same pointer must come back for 0 and for 1: an existing floating screen is neither
        // created twice nor put back into a tab.
        EXPECT_EQ(TLoad::GetObj().ShowForm(main.MainPanel, main.MainTab, registeredClass("TKeyScreenF"), inSide), floated);
        EXPECT_TRUE(QTest::qWaitForWindowActive(floated));
        EXPECT_EQ(QApplication::activeWindow(), floated);
        // The test never sets this focus itself. The ASSERT also guards the next line, which types
        // into whatever has the focus.
        ASSERT_EQ(QApplication::focusWidget(), floated->ac_name);
        QTest::keyClicks(QApplication::focusWidget(), "a");
        EXPECT_EQ(floated->ac_name->text(), "a");
        delete floated;
    }
}

TEST(FormLoader, FloatingSizeTruncates)
{
    EXPECT_EQ(TLoad::floatingSize(1000, 700), QSize(700, 560));
    // 999 x 0.7 is 699.3 and 699 x 0.8 is 559.2, yet 700 by 560 is expected, so simply cutting
    // these products would fail here.
    EXPECT_EQ(TLoad::floatingSize(999, 699), QSize(700, 560));
}

TEST(FormLoader, UnknownClassNameIsAnErrorToTheCaller)
{
    EXPECT_THROW(registeredClass("TNoSuchF"), EClassNotFound);
    EXPECT_TRUE(TClassRegistry::instance().IsRegistered("TTestScreenF"));
    // Class names are matched with their letter case.
    EXPECT_FALSE(TClassRegistry::instance().IsRegistered("TTESTSCREENF"));
}

TEST(FormLoader, ModalSlotsKeepWhatAnOverloadDoesNotName)
{
    TLoad &ld = TLoad::GetObj();
    TProbeDialogF::shown = 0;
    ld.MDForm(formClassOf<TProbeDialogF>(), "TCallerF", 1, 2, 3);
    // This overload names one number, so only INTP1 changes to 9 while 2 and 3 stay from the call
    // before.
    ld.MDForm(formClassOf<TProbeDialogF>(), "TSecondF", 9);
    EXPECT_EQ(ld.INTP1, 9);
    EXPECT_EQ(ld.INTP2, 2);
    EXPECT_EQ(ld.INTP3, 3);
    ld.MDForm(formClassOf<TProbeDialogF>(), "TThirdF", 4, QString("filter"), QString("two"));
    EXPECT_EQ(ld.INTP1, 4);
    EXPECT_EQ(ld.STRP1, "filter");
    EXPECT_EQ(ld.STRP2, "two");
    EXPECT_EQ(TProbeDialogF::shown, 3);
    EXPECT_EQ(TProbeDialogF::returnForm, "TThirdF");
    EXPECT_EQ(TLoad::xGetForm("TProbeDialogF"), nullptr); // freed after its modal loop
}

TEST(FormLoader, ModalRequestForAnOpenClassShowsNothing)
{
    TLoad &ld = TLoad::GetObj();
    // The instance on the stack makes the class count as open. This form does not close itself, so
    // a modal loop would hang the test; the slots are filled all the same.
    TTestScreenF open;
    ld.MDForm(formClassOf<TTestScreenF>(), "TCallerF", QString("x"));
    EXPECT_EQ(ld.STRP1, "x");
    EXPECT_EQ(ld.ReturnForm, "TCallerF");
}

TEST(FormLoader, LoginWithSuccessKeepsTheProgramRunning)
{
    TLoad &ld = TLoad::GetObj();
    ld.LoginGoFlag = 1;
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
    ld.LoginForm(formClassOf<TProbeDialogF>());
    // Gives a quit that was only queued the chance to run before the flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(quit);
    EXPECT_EQ(TProbeDialogF::returnForm, "TProbeDialogF");
}

} // namespace

#include "LoadTest.moc"
