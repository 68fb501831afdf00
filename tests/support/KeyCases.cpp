#include "tests/support/KeyCases.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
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
        if (box && (c.expect == TExpect::Ticked || c.expect == TExpect::Unticked))
            box->setChecked(c.tickedBefore);
        from->setFocus();
        ASSERT_EQ(focusedName().toStdString(), std::string(c.from)) << "cannot focus " << c.from;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key));
        const std::string what = std::string(c.from) + " key " + std::to_string(c.key);
        switch (c.expect) {
        case TExpect::Focus:
            EXPECT_EQ(focusedName().toStdString(), std::string(c.then)) << what;
            break;
        case TExpect::List: {
            auto *combo = qobject_cast<QComboBox *>(from);
            ASSERT_NE(combo, nullptr) << what;
            EXPECT_TRUE(combo->view()->isVisible()) << what;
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

} // namespace KeyCases
