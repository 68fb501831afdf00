/*
 * Drives a real main window and reads back what a user would see: the geometry of a screen's
 * widgets, its tool tips and its pop-up menus. The window has to go through prepare first, because
 * the focus check needs it shown and active. The readers (misfits, headerTip, popupItems,
 * widgetHint) return plain text or lists and judge nothing; the expect functions loop over
 * registered screens or listed cases, call the readers and report through GoogleTest. Tool tips
 * and open menus belong to the whole application, so a reader hides or closes what it brought up
 * before it returns.
 */
#include "tests/support/ScreenFit.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "core/page/ScreenPage.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include "core/pivot/PivotView.h"
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace ScreenFit {

namespace {

// The label a tester can find the widget by: object name first, then the text of a label or button
// in quotes, and the class name for the rest. An unnamed button with the caption Save gives "Save"
// with its quotes, an unnamed line edit gives QLineEdit.
QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return QStringLiteral("\"%1\"").arg(l->text());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return QStringLiteral("\"%1\"").arg(b->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// Inside a list, a picture or a scrolling area of the screen's own: what it shows scrolls there.
bool insideOwnScroller(const QWidget *w, const QWidget *form)
{
    // The walk starts at the parent, so a grid or combo is itself still checked and only its inner
    // parts are skipped. It stops at form, because the page that scrolls the whole screen lies
    // above it and would otherwise exempt every widget.
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const TGridView *>(p) ||
            qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

// Taken from ScreenPage, so the check moves along when the limit there changes.
constexpr int kNarrowestField = ScreenPage::kNarrowestBox;

// Date and number boxes count too, as they derive from QAbstractSpinBox.
bool isField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

} // namespace

void prepare(TfrmMain &main)
{
    main.resize(1366, 728);
    main.show();
    // QApplication::focusWidget() gives nothing while no window is active, and misfits would then
    // report every screen for its first focus.
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
}

// An empty list means that all fits. One widget can add several lines: the general checks run one
// after another, and then the one branch for its type.
QStringList misfits(TfrmMain &main, QWidget *form)
{
    QStringList out;
    const QString screen = QString::fromLatin1(form->metaObject()->className());
    auto bad = [&](const QWidget *w, const QString &what) { out << screen + " " + nameOf(w) + ": " + what; };
    // Layout requests still in the queue are carried out first; without this the sizes read below
    // could be those from before the layout.
    QApplication::processEvents();

    // The screen itself: never smaller than what its layout needs, its page scrolls instead.
    const QSize need = form->minimumSizeHint();
    if (form->width() < need.width() || form->height() < need.height())
        out << screen + QStringLiteral(": squeezed to %1 x %2, needs %3 x %4")
                            .arg(form->width()).arg(form->height()).arg(need.width()).arg(need.height());
    // The cast is not checked at run time, so form has to be a TMsgForm although the parameter is
    // a plain QWidget.
    if (!ScreenPage::pageOf(static_cast<TMsgForm *>(form)))
        out << screen + ": not on a scrolling page";

    // The tab area is wide enough for every screen: its page may scroll down, never sideways.
    if (auto *page = qobject_cast<QScrollArea *>(ScreenPage::pageOf(static_cast<TMsgForm *>(form))))
        if (const int beyond = page->horizontalScrollBar()->maximum(); beyond > 0)
            out << screen + QStringLiteral(": scrolls sideways by %1 px").arg(beyond);

    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Visibility is asked relative to form, so widgets on a tab page that is not in front are
        // left out. A child that is a window of its own has screen coordinates, which the parent
        // check below could not use.
        if (!w->isVisibleTo(form) || w->isWindow() || insideOwnScroller(w, form))
            continue;
        // A box to type in or read a value from shows at least a few characters of it.
        if (isField(w) && w->width() < kNarrowestField)
            bad(w, QStringLiteral("%1 px wide, a field needs at least %2").arg(w->width()).arg(kNarrowestField));
        // Within its parent (a child beyond its parent's edge is cut off) and within the screen.
        const QRect inParent = w->geometry();
        // Both rectangles are in the parent's coordinates. In a parent 100 px wide, a child at x
        // 80 with width 20 covers 80 to 99 and fits; at x 90 it reaches 109 and is reported. A
        // child of zero width shows nothing and is passed over.
        if (w->parentWidget() && !w->parentWidget()->rect().contains(inParent) && inParent.width() > 0)
            bad(w, QStringLiteral("outside its parent (%1,%2 %3 x %4 in %5 x %6)")
                       .arg(inParent.x()).arg(inParent.y()).arg(inParent.width()).arg(inParent.height())
                       .arg(w->parentWidget()->width()).arg(w->parentWidget()->height()));
        if (isField(w) && w->height() < w->sizeHint().height())
            bad(w, QStringLiteral("%1 px high, needs %2").arg(w->height()).arg(w->sizeHint().height()));
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (const int cw = ScreenPage::codeWidth(e); w->width() < cw)
                bad(w, QStringLiteral("%1 px wide, its longest code or date needs %2").arg(w->width()).arg(cw));
            // A box of free text (a name a look-up fills, a remark) shows a readable name.
            if (const int tw = ScreenPage::nameWidth(e); tw > 0 && w->width() < tw)
                bad(w, QStringLiteral("%1 px wide, a name of ten characters needs %2").arg(w->width()).arg(tw));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (const int need = ScreenPage::comboWidth(c); w->width() < need)
                bad(w, QStringLiteral("%1 px wide, its longest item needs %2").arg(w->width()).arg(need));
        } else if (qobject_cast<QLabel *>(w)) {
            if (w->width() < w->minimumSizeHint().width())
                bad(w, QStringLiteral("%1 px wide, its text needs %2").arg(w->width()).arg(w->minimumSizeHint().width()));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            // A button's caption, not the style's preferred button width.
            const int text = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
            // The ampersand only marks the shortcut letter and is not drawn, so "&Save" is
            // measured as "Save". text() returns a copy, which leaves the button's own caption
            // unchanged.
            if (w->width() < text)
                bad(w, QStringLiteral("%1 px wide, its caption needs %2").arg(w->width()).arg(text));
        } else if (auto *g = qobject_cast<TGridView *>(w)) {
            if (g->height() < g->minimumSizeHint().height())
                bad(w, QStringLiteral("%1 px high, shows fewer than %2 rows").arg(g->height()).arg(TGridView::kMinimumRows));
        }
    }

    // Typing starts in the screen, not on the main window's toolbar.
    QWidget *focus = QApplication::focusWidget();
    // The null test comes first because nothing may have the focus at all; that counts as a misfit
    // too.
    if (!focus || !form->isAncestorOf(focus))
        out << screen + ": first focus on " + (focus ? nameOf(focus) : QStringLiteral("nothing"));
    // Pictures to look at, when asked for: the tab area as the user sees it.
    if (qEnvironmentVariableIsSet("TOVANEL_GRAB_DIR"))
        main.MainPanel->grab().save(TestSupport::grabFile(screen + QStringLiteral("_tab.png")));
    return out;
}

QStringList misfitsOfAll(TfrmMain &main, const QRegularExpression &names, int *opened)
{
    QStringList out;
    int n = 0;
    for (const QString &name : TClassRegistry::instance().Names()) {
        // match finds the pattern anywhere in the class name, so a pattern meant for the beginning
        // needs its own ^ anchor. The TSR test is case-sensitive.
        if (!names.match(name).hasMatch() || name.startsWith(QLatin1String("TSR")))
            continue;
        // A screen an earlier test left open (another screen opened it) is opened afresh.
        delete TLoad::xGetForm(name);
        TMsgForm *form = main.openScreen(name);
        ++n;
        out << misfits(main, form);
        // The tab is looked up by name only now, after the checks; a negative index means there is
        // no tab to close.
        const int t = TLoad::tabOf(main.MainTab, name);
        if (t >= 0)
            main.closeTab(t);
        QApplication::processEvents();
        // Asked for by name again instead of using form, since closing the tab may already have
        // destroyed that object. A form left behind would still be there for the next test.
        if (TMsgForm *left = TLoad::xGetForm(name))
            delete left;
    }
    if (opened)
        *opened = n;
    return out;
}

// Empty also when grid is no TGridView, the field has no column or the column is hidden, so a
// caller cannot tell these from a header without a tip.
QString headerTip(QWidget *grid, const QString &field)
{
    auto *view = qobject_cast<TGridView *>(grid);
    if (!view)
        return {};
    const int col = view->columnIndex(field);
    QHeaderView *header = view->tableView()->horizontalHeader();
    if (col < 0 || header->isSectionHidden(col))
        return {};
    // Scrolled to, as the user would, so that the header is under the mouse.
    QTableView *table = view->tableView();
    // The scroll bar counts columns in one mode and pixels in the other. For the third column
    // after two of 100 px, the value is 2 per item but 200 per pixel.
    table->horizontalScrollBar()->setValue(table->horizontalScrollMode() == QAbstractItemView::ScrollPerItem
                                               ? header->visualIndex(col)
                                               : header->sectionPosition(col));
    QApplication::processEvents();
    // A tip shown before fades out first.
    QToolTip::hideText();
    // An old tip still on view would be read below as this column's. After two seconds the code
    // goes on in any case.
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    // The section's place is read after scrolling, because the bar stops at its maximum and a late
    // column need not end up at the left edge. A section at 200 px, 80 px wide, gives x 240.
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QHelpEvent ev(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
    // Sent straight to the header's viewport, which receives the mouse events, so neither a real
    // pointer nor the hover delay is needed.
    QApplication::sendEvent(header->viewport(), &ev);
    QApplication::processEvents();
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

void expectAllFit(const QRegularExpression &names)
{
    TfrmMain main;
    prepare(main);
    int opened = 0;
    const QStringList found = misfitsOfAll(main, names, &opened);
    // Without this a pattern that matches no screen would pass, as its list of misfits is empty
    // too.
    EXPECT_GT(opened, 0) << names.pattern().toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

void expectHeaderHints(TfrmMain &main, const std::vector<THintCase> &cases)
{
    for (const THintCase &c : cases) {
        delete TLoad::xGetForm(c.screen);
        TMsgForm *f = main.openScreen(c.screen);
        // ASSERT returns from this function, so the cases after a missing screen or grid are not
        // checked; a wrong hint, tested with EXPECT, lets the loop go on.
        ASSERT_NE(f, nullptr) << c.screen;
        auto *grid = f->findChild<TGridView *>(c.grid);
        ASSERT_NE(grid, nullptr) << c.screen << " " << c.grid;
        EXPECT_EQ(headerTip(grid, c.field).toStdString(), std::string(c.hint)) << c.screen << " " << c.grid << "." << c.field;
    }
}

namespace {

// Hidden actions are dropped. Captions keep their ampersands here, unlike in findWidget, so the
// expected texts must contain them. Copy, a separator and Paste come out as "Copy", "-", "Paste".
QStringList itemTexts(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A screen's widget by its object name, or a button by its caption.
QWidget *findWidget(QWidget *form, const char *name)
{
    const QString n = QString::fromUtf8(name);
    // An object name wins over a caption. Among buttons with the same caption, the first that
    // findChildren returns is taken.
    if (auto *w = form->findChild<QWidget *>(n))
        return w;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')).trimmed() == n)
            return b;
    return nullptr;
}

} // namespace

QStringList popupItems(QWidget *widget)
{
    // A button's menu is read without being opened, so nothing connected to the menu's aboutToShow
    // signal runs.
    if (auto *b = qobject_cast<QPushButton *>(widget))
        return b->menu() ? itemTexts(b->menu()->actions()) : QStringList();
    if (auto *b = qobject_cast<QToolButton *>(widget))
        return b->menu() ? itemTexts(b->menu()->actions()) : QStringList();
    // A right click lands on the viewport of a scrolling widget, not on its frame, so the event
    // has to go there. A widget that matches none of the cases below, or a pivot without a scroll
    // area inside, gets the event itself.
    QWidget *target = widget;
    if (auto *g = qobject_cast<TGridView *>(widget))
        target = g->tableView()->viewport();
    else if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        target = area->viewport();
    else if (auto *pivot = qobject_cast<TPivotView *>(widget))
        if (auto *inner = pivot->findChild<QAbstractScrollArea *>())
            target = inner->viewport();
    // The menu opens modally or not; either way it is read and closed once it shows.
    QStringList items;
    // Kept apart from items, because a menu that opens with no visible entries also leaves items
    // empty.
    bool opened = false;
    QTimer reader;
    reader.setInterval(0);
    // A menu run with exec() blocks inside sendEvent until it closes, so only a timer firing in
    // the menu's own event loop can read and close it. The timer must therefore run before the
    // event is sent. It keeps polling until a QMenu is the active pop-up.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        // Read before close(), since a menu may be deleted once it closes.
        items = itemTexts(menu->actions());
        menu->close();
        reader.stop();
    });
    reader.start();
    const QPoint at = target->rect().center();
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &ev);
    // For a menu shown without blocking, which appears only after sendEvent has returned. After a
    // blocking one opened is already true and this ends at once; where no menu comes, it costs 200
    // ms.
    QTest::qWaitFor([&] { return opened; }, 200);
    reader.stop();
    return items;
}

namespace {

QString joined(const char *items) { return QString::fromUtf8(items); }

} // namespace

void expectPopups(TfrmMain &main, const std::vector<TPopupCase> &cases)
{
    for (const TPopupCase &c : cases) {
        // A fresh form also resets the tick boxes, so an earlier case cannot decide which grid
        // this one sees.
        delete TLoad::xGetForm(c.screen);
        TMsgForm *f = main.openScreen(c.screen);
        ASSERT_NE(f, nullptr) << c.screen;
        if (c.tick) {
            auto *box = f->findChild<QCheckBox *>(c.tick);
            ASSERT_NE(box, nullptr) << c.screen << " " << c.tick;
            // A click on a box already ticked would clear it. click() is used because it emits
            // clicked like a user's mouse, which setChecked does not.
            if (!box->isChecked())
                box->click();
            QApplication::processEvents();
        }
        QWidget *w = findWidget(f, c.widget);
        ASSERT_NE(w, nullptr) << c.screen << " " << c.widget;
        EXPECT_TRUE(w->isVisibleTo(f)) << c.screen << " " << c.widget;
        EXPECT_EQ(popupItems(w).join(QLatin1Char('|')).toStdString(), std::string(c.items)) << c.screen << " " << c.widget;
        if (const int t = TLoad::tabOf(main.MainTab, c.screen); t >= 0)
            main.closeTab(t);
    }
}

void expectPopupsOfAll(const QRegularExpression &names, const std::vector<TPopupCase> &cases)
{
    TfrmMain main;
    prepare(main);
    QStringList wrong;
    int opened = 0;
    // Marks the cases used in the sweep over all screens; those left at false are checked
    // separately at the end.
    std::vector<bool> met(cases.size(), false);
    for (const QString &name : TClassRegistry::instance().Names()) {
        if (!names.match(name).hasMatch() || name.startsWith(QLatin1String("TSR")))
            continue;
        delete TLoad::xGetForm(name);
        TMsgForm *form = main.openScreen(name);
        if (!form)
            continue;
        ++opened;
        QList<QWidget *> shown;
        // Widgets without an object name are passed over, as a case could not refer to them.
        for (QWidget *w : form->findChildren<QWidget *>())
            if ((qobject_cast<TGridView *>(w) || qobject_cast<TPivotView *>(w)) && w->isVisibleTo(form) && !w->objectName().isEmpty())
                shown << w;
        for (QWidget *w : shown) {
            QString want = QStringLiteral("Grid초기화");
            // Cases with a tick do not apply here, since the box has not been ticked yet. The loop
            // runs to the end, so of two cases for the same widget the later one sets the expected
            // text and both count as met.
            for (size_t i = 0; i < cases.size(); ++i)
                if (!cases[i].tick && name == QLatin1String(cases[i].screen) && w->objectName() == QLatin1String(cases[i].widget)) {
                    want = joined(cases[i].items);
                    met[i] = true;
                }
            const QString got = popupItems(w).join(QLatin1Char('|'));
            // All four texts go in with a single arg call; chained calls would take a "%1" inside
            // a menu caption for a placeholder.
            if (got != want)
                wrong << QStringLiteral("%1 %2: \"%3\", not \"%4\"").arg(name, w->objectName(), got, want);
        }
        if (const int t = TLoad::tabOf(main.MainTab, name); t >= 0)
            main.closeTab(t);
        QApplication::processEvents();
    }
    EXPECT_GT(opened, 0) << names.pattern().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " pop-up(s) differ:\n" << wrong.join(QLatin1Char('\n')).toStdString();
    // The grids a screen shows only after a tick, and the drop-down buttons, one by one.
    std::vector<TPopupCase> rest;
    // Of three cases, one met grid, one with a tick and one button, the last two go on. So does a
    // case whose screen or widget the sweep did not come across, which means a misspelt name fails
    // in expectPopups and is not silently ignored.
    for (size_t i = 0; i < cases.size(); ++i)
        if (!met[i])
            rest.push_back(cases[i]);
    expectPopups(main, rest);
}

QString widgetHint(QWidget *widget)
{
    if (!widget)
        return {};
    QToolTip::hideText();
    // As in headerTip, the previous tip has to be gone, or it would be taken for this widget's.
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint at = widget->rect().center();
    QHelpEvent ev(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &ev);
    QApplication::processEvents();
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    // A tool tip takes precedence over the greyed text, which is looked at only when no tip
    // appeared.
    if (!shown.isEmpty())
        return shown;
    QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        edit = combo->lineEdit();
        // A combo that cannot be typed into has no line edit; it shows its placeholder only while
        // no item is chosen, that is at index -1. An editable one is treated below like a text
        // box.
        if (!edit)
            return combo->currentIndex() < 0 ? combo->placeholderText() : QString();
    }
    if (edit && edit->text().isEmpty())
        return edit->placeholderText();
    return {};
}

void expectWidgetHints(const std::vector<TWidgetHintCase> &cases)
{
    TfrmMain main;
    prepare(main);
    for (const TWidgetHintCase &c : cases) {
        TMsgForm *f = TLoad::xGetForm(c.screen);
        // Unlike the other checks, a screen that is already open is used again, so several cases
        // for one screen share a single form. A form without a tab is deleted and opened anew;
        // delete does nothing when f is null.
        if (!f || TLoad::tabOf(main.MainTab, c.screen) < 0) {
            delete f;
            f = main.openScreen(c.screen);
        } else {
            // Brought to the front, because an earlier case may have left another screen's tab on
            // top.
            main.MainTab->setCurrentIndex(TLoad::tabOf(main.MainTab, c.screen));
        }
        ASSERT_NE(f, nullptr) << c.screen;
        QApplication::processEvents();
        QWidget *w = findWidget(f, c.widget);
        ASSERT_NE(w, nullptr) << c.screen << " " << c.widget;
        EXPECT_EQ(widgetHint(w).toStdString(), std::string(c.hint)) << c.screen << " " << c.widget;
    }
}

} // namespace ScreenFit
