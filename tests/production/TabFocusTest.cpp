// Typing follows the screen shown: four production screens open as tabs of a 1366 x 768 main
// window, each brought forward by its tab or from the menu and typed into with real keys.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MenuTree.h"
#include "core/MsgForm.h"
#include "tests/production/ProductionFixture.h"
#include "tests/support/ScreenFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace ProdTest;

namespace {

const QStringList kScreens = {"TTr110F", "TTr140F", "TTr120F", "TTR1035F"};

// The last free text box of form in its tab order: a field the user went to, not the first one.
QLineEdit *lastTextBox(QWidget *form)
{
    QLineEdit *found = nullptr;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (e && form->isAncestorOf(e) && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
            e->inputMask().isEmpty() && !e->parentWidget()->inherits("QComboBox") &&
            !e->parentWidget()->inherits("QAbstractSpinBox") && e->focusPolicy() != Qt::NoFocus)
            found = e;
    }
    return found;
}

class TabFocusTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        TestSupport::loginAs("100001", "A");
        ScreenFit::prepare(main);
        for (const QString &name : kScreens) {
            delete TLoad::xGetForm(name);
            TMsgForm *f = main.openScreen(name);
            ASSERT_NE(f, nullptr) << name.toStdString();
            QLineEdit *box = lastTextBox(f);
            ASSERT_NE(box, nullptr) << name.toStdString();
            // The user goes to a field of the screen before going on to the next one.
            box->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), box) << name.toStdString();
            boxes[name] = box;
        }
    }
    void TearDown() override
    {
        for (const QString &name : kScreens)
            delete TLoad::xGetForm(name);
        ProdDbTest::TearDown();
    }

    // Types into whatever has the focus now, as the keyboard does, and checks that the text
    // landed in name's box and nowhere else.
    void typeAndExpectIn(const QString &name, const QString &text)
    {
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << name.toStdString();
        QMap<QString, QString> before;
        for (const QString &n : kScreens)
            before[n] = boxes[n]->text();
        QTest::keyClicks(focus, text);
        QApplication::processEvents();
        EXPECT_EQ(focus, boxes[name].data()) << "shown " << name.toStdString() << ", focus on "
                                             << focus->objectName().toStdString();
        for (const QString &n : kScreens) {
            if (n == name)
                EXPECT_EQ(boxes[n]->text(), before[n] + text) << n.toStdString();
            else
                EXPECT_EQ(boxes[n]->text(), before[n]) << "typing reached the covered " << n.toStdString();
        }
    }

    TfrmMain main;
    QMap<QString, QPointer<QLineEdit>> boxes;
};

TEST_F(TabFocusTest, ClickedTabTakesTheTypingBackToTheFieldItLastHad)
{
    // Every order of going round, forwards and backwards, each tab clicked with the mouse.
    const QStringList order = {"TTr110F", "TTr140F", "TTr120F", "TTR1035F", "TTr120F", "TTr110F", "TTR1035F", "TTr140F"};
    int n = 0;
    for (const QString &name : order) {
        const int t = TLoad::tabOf(main.MainTab, name);
        ASSERT_GE(t, 0) << name.toStdString();
        QTest::mouseClick(main.MainTab, Qt::LeftButton, {}, main.MainTab->tabRect(t).center());
        ASSERT_EQ(main.MainTab->currentIndex(), t);
        typeAndExpectIn(name, QString::number(++n));
    }
}

TEST_F(TabFocusTest, ScreenBroughtForwardFromTheMenuTakesTheTyping)
{
    const QStringList order = {"TTr140F", "TTr110F", "TTR1035F", "TTr120F", "TTr140F"};
    int n = 0;
    for (const QString &name : order) {
        const int code = MenuTree::codeOfClass(name);
        ASSERT_NE(code, 0) << name.toStdString();
        main.ProcFormLoad(code);
        ASSERT_EQ(main.activeClassName(), name);
        typeAndExpectIn(name, QString::number(++n * 11));
    }
}

TEST_F(TabFocusTest, FieldThatIsGoneGivesTheScreenItsFirstFocus)
{
    // The field the user left is switched off meanwhile: the screen's first field takes the keys.
    boxes["TTr110F"]->setEnabled(false);
    const int t = TLoad::tabOf(main.MainTab, "TTr110F");
    QTest::mouseClick(main.MainTab, Qt::LeftButton, {}, main.MainTab->tabRect(t).center());
    QApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(TLoad::xGetForm("TTr110F")->isAncestorOf(focus)) << focus->objectName().toStdString();
    EXPECT_EQ(focus->objectName(), "ac_tpcd");
}

} // namespace
