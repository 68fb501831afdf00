// The key layer as the user meets it: real key presses in the focused control, and where the
// focus lands, which list opens or which box toggles.

#include "core/keys/Keys.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A form in tab order: text, editable combo, plain combo, calendar date, number, two check
// boxes, a further text and a button.
struct Form {
    QWidget w;
    QLineEdit *text = new QLineEdit(&w);
    QComboBox *edCombo = new QComboBox(&w);
    QComboBox *combo = new QComboBox(&w);
    QDateEdit *date = new QDateEdit(&w);
    QDoubleSpinBox *number = new QDoubleSpinBox(&w);
    QCheckBox *box = new QCheckBox(QStringLiteral("box"), &w);
    QCheckBox *plainBox = new QCheckBox(QStringLiteral("plain"), &w);
    QLineEdit *last = new QLineEdit(&w);
    QPushButton *button = new QPushButton(QStringLiteral("처리"), &w);
    int pressed = 0;
    int ran = 0;

    Form()
    {
        auto *l = new QVBoxLayout(&w);
        const QList<QWidget *> all{text, edCombo, combo, date, number, box, plainBox, last, button};
        const QStringList names{"text", "edCombo", "combo", "date", "number", "box", "plainBox", "last", "button"};
        for (int i = 0; i < all.size(); ++i) {
            all[i]->setObjectName(names[i]);
            l->addWidget(all[i]);
        }
        edCombo->setEditable(true);
        edCombo->addItems({"1", "2"});
        combo->addItems({"a", "b"});
        date->setCalendarPopup(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
        Keys::fields(&w);
        // What a screen adds over the conventions.
        Keys::enter(combo, date);
        Keys::enter(date, last); // skips the number and the boxes
        Keys::tick(box, last, plainBox, Keys::TF1::WhenTicked);
        Keys::endsOn(last, button);
        Keys::enter(number, [this] { ++ran; });
        w.show();
        QApplication::setActiveWindow(&w);
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};

QString nameOf(QWidget *w) { return w ? w->objectName() : QStringLiteral("(none)"); }

TEST(KeyLayer, EnterMovesTheFocusAsDeclared)
{
    struct Case {
        const char *from;
        Qt::Key key;
        const char *lands;
    };
    const Case cases[] = {
        {"text", Qt::Key_Return, "edCombo"},      // the convention: next in the tab order
        {"edCombo", Qt::Key_Enter, "combo"},      // keypad Enter too, through the combo's text
        {"combo", Qt::Key_Return, "date"},        // declared next
        {"date", Qt::Key_Return, "last"},         // declared past the tab order
        {"box", Qt::Key_Return, "plainBox"},      // unticked box: its unticked move
        {"plainBox", Qt::Key_Return, "last"},     // a box under the conventions moves on
        {"last", Qt::Key_Return, "button"},       // the chain ends on the button
        {"text", Qt::Key_Tab, "edCombo"},         // other keys stay the controls' own
    };
    for (const Case &c : cases) {
        Form f;
        auto *from = f.w.findChild<QWidget *>(c.from);
        from->setFocus();
        ASSERT_EQ(nameOf(f.focused()), c.from);
        QTest::keyClick(from, c.key);
        EXPECT_EQ(nameOf(f.focused()), c.lands) << c.from << " key " << c.key;
        EXPECT_EQ(f.pressed, 0);
    }
}

TEST(KeyLayer, EnterOnTheEndButtonPressesItAndOwnWorkRunsInsteadOfMoving)
{
    Form f;
    f.button->setFocus();
    QTest::keyClick(f.button, Qt::Key_Return);
    EXPECT_EQ(f.pressed, 1);
    f.number->setFocus();
    QTest::keyClick(f.number, Qt::Key_Return);
    EXPECT_EQ(f.ran, 1);
    EXPECT_EQ(f.focused(), f.number);
}

TEST(KeyLayer, PageDownAndDownOpenTheListsOfCombosAndDates)
{
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down}) {
        for (const char *name : {"edCombo", "combo"}) {
            Form f;
            auto *c = f.w.findChild<QComboBox *>(name);
            c->setFocus();
            QTest::keyClick(c, key);
            EXPECT_TRUE(c->view()->isVisible()) << name << " key " << key;
            c->hidePopup();
            EXPECT_EQ(c->currentIndex(), 0) << "the key opens the list and does not step the choice";
        }
        Form f;
        f.date->setFocus();
        const QDate before = f.date->date();
        QTest::keyClick(f.date, key);
        QCalendarWidget *cal = f.date->calendarWidget();
        ASSERT_NE(cal, nullptr);
        EXPECT_TRUE(cal->isVisible()) << "date key " << key;
        EXPECT_EQ(f.date->date(), before);
    }
    // A text field has no list: Down stays its own.
    Form f;
    f.text->setFocus();
    QTest::keyClick(f.text, Qt::Key_Down);
    EXPECT_EQ(f.focused(), f.text);
}

TEST(KeyLayer, F1TogglesCheckBoxesAndMovesAsDeclared)
{
    struct Case {
        const char *box;
        bool before;
        bool after;
        const char *lands;
    };
    const Case cases[] = {
        {"box", false, true, "last"},          // ticked by F1: its ticked move
        {"box", true, false, "box"},           // unticked by F1: stays
        {"plainBox", false, true, "plainBox"}, // the convention: toggle only
        {"plainBox", true, false, "plainBox"},
    };
    for (const Case &c : cases) {
        Form f;
        auto *b = f.w.findChild<QCheckBox *>(c.box);
        b->setChecked(c.before);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_F1);
        EXPECT_EQ(b->isChecked(), c.after) << c.box;
        EXPECT_EQ(nameOf(f.focused()), c.lands) << c.box;
    }
    // A ticked box's Enter takes its ticked move.
    Form f;
    f.box->setChecked(true);
    f.box->setFocus();
    QTest::keyClick(f.box, Qt::Key_Return);
    EXPECT_EQ(f.focused(), f.last);
}

TEST(KeyLayer, FirstFocusEachTimeTheFormIsShownAndLaterDeclarationsReplace)
{
    Form f;
    f.w.hide();
    Keys::firstFocus(&f.w, f.combo);
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    EXPECT_EQ(f.focused(), f.combo);
    f.text->setFocus();
    f.w.hide();
    Keys::firstFocus(&f.w, f.last); // the screen's own choice replaces the frame's
    f.w.show();
    QApplication::setActiveWindow(&f.w);
    EXPECT_EQ(f.focused(), f.last);

    // A field's own Enter replaces the frame's move on: only the own work runs.
    int looked = 0;
    Keys::enter(f.text, [&] { ++looked; });
    f.text->setFocus();
    QTest::keyClick(f.text, Qt::Key_Return);
    EXPECT_EQ(looked, 1);
    EXPECT_EQ(f.focused(), f.text);
    EXPECT_TRUE(Keys::declared(f.text));
}

} // namespace
