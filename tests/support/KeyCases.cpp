/*
 * Sends keys to the focused widget and compares the focus, the open list or the tick with a table.
 * Focus is compared by object name through focusedName, so the inner parts of a combo match the
 * combo itself. run sets the focus anew for each case, though the text and ticks left by earlier
 * cases stay. walk sets it at most once and lets each Enter carry it on, so a stop depends on
 * those before it.
 */
#include "tests/support/KeyCases.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include "core/Main.h"
#include "core/MsgForm.h"
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace KeyCases {

QString focusedName()
{
    QWidget *w = QApplication::focusWidget();
    // A combo's own line edit and its open list both count as the combo.
    for (QWidget *up = w; up; up = up->parentWidget())
        if (qobject_cast<QComboBox *>(up))
            return up->objectName();
    return w ? w->objectName() : QStringLiteral("(none)");
}

QString shownFocus(QWidget *form)
{
    form->show();
    // QApplication reports a focus widget only while a window is active.
    QApplication::setActiveWindow(form);
    return focusedName();
}

void run(QWidget *form, std::initializer_list<TCase> cases)
{
    shownFocus(form);
    for (const TCase &c : cases) {
        auto *from = form->findChild<QWidget *>(QString::fromLatin1(c.from));
        ASSERT_NE(from, nullptr) << c.from;
        auto *box = qobject_cast<QAbstractButton *>(from);
        // The starting state is set before the key, since a toggling key gives a known result only
        // from a known state.
        if (box && (c.expect == TExpect::Ticked || c.expect == TExpect::Unticked))
            box->setChecked(c.tickedBefore);
        from->setFocus();
        ASSERT_EQ(focusedName().toStdString(), std::string(c.from)) << "cannot focus " << c.from;
        // The key goes to the widget that really has the focus, which for an editable combo is its
        // line edit and not from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key));
        const std::string what = std::string(c.from) + " key " + std::to_string(c.key);
        switch (c.expect) {
        case TExpect::Focus:
            // A Focus case must name then, because std::string cannot be built from a null
            // pointer.
            EXPECT_EQ(focusedName().toStdString(), std::string(c.then)) << what;
            break;
        case TExpect::List: {
            auto *combo = qobject_cast<QComboBox *>(from);
            ASSERT_NE(combo, nullptr) << what;
            EXPECT_TRUE(combo->view()->isVisible()) << what;
            // The list is closed even after a failed EXPECT, so an open popup does not catch the
            // next case's keys.
            combo->hidePopup();
            break;
        }
        case TExpect::Ticked:
        case TExpect::Unticked:
            ASSERT_NE(box, nullptr) << what;
            EXPECT_EQ(box->isChecked(), c.expect == TExpect::Ticked) << what;
            if (c.then)
                EXPECT_EQ(focusedName().toStdString(), std::string(c.then)) << what;
            break;
        }
    }
}

void walk(const QString &className, std::initializer_list<TStop> stops, const char *end, bool startAtFirstStop)
{
    TfrmMain main;
    main.resize(1366, 728);
    main.show();
    QApplication::setActiveWindow(&main);
    TMsgForm *form = main.openScreen(className);
    ASSERT_NE(form, nullptr) << className.toStdString();
    main.refreshButtons();
    QApplication::processEvents();
    if (startAtFirstStop && stops.size() > 0)
        if (auto *first = form->findChild<QWidget *>(QString::fromLatin1(stops.begin()->at)))
            first->setFocus(Qt::OtherFocusReason);
    int n = 0;
    for (const TStop &s : stops) {
        ++n;
        const std::string where = className.toStdString() + " stop " + std::to_string(n) + " " + s.at;
        ASSERT_EQ(focusedName().toStdString(), std::string(s.at)) << where;
        if (s.typed) {
            auto *w = form->findChild<QWidget *>(QString::fromLatin1(s.at));
            // The text is set at once, not key by key. A combo that is not editable takes it only
            // if an item has that text.
            if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentText(QString::fromUtf8(s.typed));
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(QString::fromUtf8(s.typed));
        }
        QWidget *to = QApplication::focusWidget();
        for (QWidget *up = to; up; up = up->parentWidget())
            if (auto *c = qobject_cast<QComboBox *>(up)) {
                // While its list is open the combo may still hold the focus, and keyClick does not
                // redirect to a popup, so the view is made the target here.
                if (c->view()->isVisible())
                    to = c->view();
                break;
            }
        QTest::keyClick(to, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(focusedName().toStdString(), std::string(end)) << className.toStdString() << " after the last stop";
}

} // namespace KeyCases
