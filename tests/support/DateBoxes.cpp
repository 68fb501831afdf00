/*
 * Drives the date boxes of real screens through Qt and reports through gtest. One check builds
 * each form alone from the class registry, opens the calendar by a direct call and picks a day.
 * The other needs true focus, visibility and widths, so it opens screens as tabs of a shown main
 * window and works with keys and mouse. There each box is measured first, then entered, typed into
 * and its calendar closed in two ways, with the text compared after each. Every screen's tab and
 * form are removed before the next one opens.
 */
#include "tests/support/DateBoxes.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/entry/DateBox.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace DateBoxes {

// A failed ASSERT returns from the whole function, so the boxes and screens after it go unchecked;
// a failed EXPECT lets the loop go on.
void expectCalendars(const std::vector<TScreen> &screens)
{
    for (const TScreen &s : screens) {
        std::unique_ptr<TMsgForm> f(TClassRegistry::instance().Create(QString::fromLatin1(s.form)));
        ASSERT_TRUE(f) << s.form;
        for (const char *name : s.boxes) {
            TDateBox *box = nullptr;
            // Several edits may share the name. The last editable one is kept, and box stays null
            // when there is none or when that one is no TDateBox.
            for (QLineEdit *e : f->findChildren<QLineEdit *>(QString::fromLatin1(name))) {
                if (e->isReadOnly())
                    continue;
                EXPECT_TRUE(qobject_cast<TDateBox *>(e)) << s.form << " " << name;
                box = qobject_cast<TDateBox *>(e);
            }
            ASSERT_TRUE(box) << s.form << " " << name;
            // A disabled box is checked for its type only.
            if (!box->isEnabled())
                continue;
            box->showCalendar();
            ASSERT_TRUE(box->calendar()) << s.form << " " << name;
            // Emitting the signal stands in for the click on a day. 2024 is a leap year, so 29
            // February is a valid date.
            emit box->calendar()->clicked(QDate(2024, 2, 29));
            EXPECT_EQ(box->date(), QDate(2024, 2, 29)) << s.form << " " << name;
        }
    }
}

namespace {

// Opens the calendar with Page Down, closes it by close (Escape or a click outside) and
// says what changed.
std::string closedCalendar(TDateBox *box, bool byEscape)
{
    QTest::keyClick(box, Qt::Key_PageDown);
    QCalendarWidget *cal = box->calendar();
    if (!cal)
        return "no calendar on Page Down";
    if (byEscape) {
        QWidget *focus = QApplication::focusWidget();
        // keyClick delivers to the widget it is given, so the key goes to the part of the calendar
        // that has the focus, or to the calendar itself when the focus is elsewhere.
        QTest::keyClick(focus && cal->isAncestorOf(focus) ? focus : cal, Qt::Key_Escape);
    } else {
        QWidget *popup = cal->window();
        // The point is in the popup's own coordinates, so (-5, -5) lies just outside its top left
        // corner. The popup is the receiver because an open popup gets the clicks made outside it.
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-5, -5));
    }
    QApplication::processEvents();
    if (box->calendar())
        return "calendar still open";
    if (QApplication::focusWidget() != box)
        return "focus not back in the box: " + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " " + QApplication::focusWidget()->metaObject()->className() : std::string("none")) + " active " + (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    // An empty result means success; any other text names the first step that failed, and the
    // caller's comparison prints it.
    return {};
}

bool arrowShown(const TDateBox *box)
{
    for (const QAction *a : box->actions())
        if (a->isVisible())
            return true;
    return false;
}

} // namespace

// Measures how far apart the cursor stands at the two ends of the text. If 80 px of text has room
// for 60, scrolling leaves the ends only about 60 apart, and 60 >= 80 is false.
bool showsWhole(QLineEdit *box, const QString &text)
{
    // The line edit scrolls its text only as it paints: with the cursor at the end of a text
    // that does not fit, the start has moved out to the left.
    const QString kept = box->text();
    const int at = box->cursorPosition();
    box->setText(text);
    box->setCursorPosition(int(text.size()));
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(0);
    box->grab();
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // The text goes back before the cursor, because setText moves the cursor to the end.
    box->setText(kept);
    box->setCursorPosition(at);
    return end - start >= box->fontMetrics().horizontalAdvance(text);
}

void expectCalendarKeepsText(const QRegularExpression &names)
{
    TfrmMain main;
    main.resize(1366, 728);
    main.show();
    // Without an active window no widget has the focus, and the focus checks below would fail.
    QApplication::setActiveWindow(&main);
    int tried = 0;
    for (const QString &name : TClassRegistry::instance().Names()) {
        if (!names.match(name).hasMatch() || name.startsWith(QLatin1String("TSR")))
            continue;
        // A form left under this name goes first, so that the screen opens fresh; deleting a null
        // pointer does nothing.
        delete TLoad::xGetForm(name);
        TMsgForm *form = main.openScreen(name);
        if (!form)
            continue;
        QApplication::processEvents();
        for (TDateBox *box : form->findChildren<TDateBox *>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            const std::string where = name.toStdString() + " " + box->objectName().toStdString();
            // The mouse's way to the calendar, and the date and hint the box is for, both whole.
            EXPECT_TRUE(arrowShown(box)) << where << " shows no calendar arrow at " << box->width() << " px";
            EXPECT_TRUE(showsWhole(box, QStringLiteral("2026-12-15"))) << where << " cuts its date";
            if (!box->placeholderText().isEmpty())
                EXPECT_TRUE(showsWhole(box, box->placeholderText())) << where << " cuts its hint";
            // The user's entry: the screen's code for it runs here and only here.
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // A box that does not keep the focus is passed over and not counted in tried.
            if (QApplication::focusWidget() != box)
                continue;
            ++tried;
            for (const char *typed : {"2026-12-15", ""}) {
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, QString::fromLatin1(typed));
                // The text is read back from the box, not taken from typed, so the comparison
                // covers what the box made of the keys.
                const QString before = box->text();
                for (const bool byEscape : {true, false}) {
                    const std::string how = where + (byEscape ? " Escape" : " click outside") + " on \"" + typed + "\"";
                    EXPECT_EQ(closedCalendar(box, byEscape), std::string()) << how;
                    EXPECT_EQ(box->text().toStdString(), before.toStdString()) << how;
                }
            }
            // A date pasted with blanks around it is the date, not cut through its last digit.
            box->selectAll();
            // insert replaces the selection and obeys the length limit as a paste does. The text
            // has 11 characters, and a cut at ten would leave 2026-12-1.
            box->insert(QStringLiteral(" 2026-12-15"));
            EXPECT_EQ(box->text().toStdString(), "2026-12-15") << where << " pasted with a blank";
        }
        const int t = TLoad::tabOf(main.MainTab, name);
        if (t >= 0)
            main.closeTab(t);
        QApplication::processEvents();
        delete TLoad::xGetForm(name);
    }
    // Guards against a pattern that matches no screen or no usable box, which would otherwise pass
    // without a check.
    EXPECT_GT(tried, 0) << names.pattern().toStdString();
}

} // namespace DateBoxes
