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
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const TGridView *>(p) ||
            qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

constexpr int kNarrowestField = ScreenPage::kNarrowestBox;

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
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
}

QStringList misfits(TfrmMain &main, QWidget *form)
{
    QStringList out;
    const QString screen = QString::fromLatin1(form->metaObject()->className());
    auto bad = [&](const QWidget *w, const QString &what) { out << screen + " " + nameOf(w) + ": " + what; };
    QApplication::processEvents();

    // The screen itself: never smaller than what its layout needs, its page scrolls instead.
    const QSize need = form->minimumSizeHint();
    if (form->width() < need.width() || form->height() < need.height())
        out << screen + QStringLiteral(": squeezed to %1 x %2, needs %3 x %4")
                            .arg(form->width()).arg(form->height()).arg(need.width()).arg(need.height());
    if (!ScreenPage::pageOf(static_cast<TMsgForm *>(form)))
        out << screen + ": not on a scrolling page";

    // The tab area is wide enough for every screen: its page may scroll down, never sideways.
    if (auto *page = qobject_cast<QScrollArea *>(ScreenPage::pageOf(static_cast<TMsgForm *>(form))))
        if (const int beyond = page->horizontalScrollBar()->maximum(); beyond > 0)
            out << screen + QStringLiteral(": scrolls sideways by %1 px").arg(beyond);

    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(form) || w->isWindow() || insideOwnScroller(w, form))
            continue;
        // A box to type in or read a value from shows at least a few characters of it.
        if (isField(w) && w->width() < kNarrowestField)
            bad(w, QStringLiteral("%1 px wide, a field needs at least %2").arg(w->width()).arg(kNarrowestField));
        // Within its parent (a child beyond its parent's edge is cut off) and within the screen.
        const QRect inParent = w->geometry();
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
            if (w->width() < text)
                bad(w, QStringLiteral("%1 px wide, its caption needs %2").arg(w->width()).arg(text));
        } else if (auto *g = qobject_cast<TGridView *>(w)) {
            if (g->height() < g->minimumSizeHint().height())
                bad(w, QStringLiteral("%1 px high, shows fewer than %2 rows").arg(g->height()).arg(TGridView::kMinimumRows));
        }
    }

    // Typing starts in the screen, not on the main window's toolbar.
    QWidget *focus = QApplication::focusWidget();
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
        if (!names.match(name).hasMatch() || name.startsWith(QLatin1String("TSR")))
            continue;
        // A screen an earlier test left open (another screen opened it) is opened afresh.
        delete TLoad::xGetForm(name);
        TMsgForm *form = main.openScreen(name);
        ++n;
        out << misfits(main, form);
        const int t = TLoad::tabOf(main.MainTab, name);
        if (t >= 0)
            main.closeTab(t);
        QApplication::processEvents();
        if (TMsgForm *left = TLoad::xGetForm(name))
            delete left;
    }
    if (opened)
        *opened = n;
    return out;
}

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
    table->horizontalScrollBar()->setValue(table->horizontalScrollMode() == QAbstractItemView::ScrollPerItem
                                               ? header->visualIndex(col)
                                               : header->sectionPosition(col));
    QApplication::processEvents();
    // A tip shown before fades out first.
    QToolTip::hideText();
    QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QHelpEvent ev(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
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
    EXPECT_GT(opened, 0) << names.pattern().toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

void expectHeaderHints(TfrmMain &main, const std::vector<THintCase> &cases)
{
    for (const THintCase &c : cases) {
        delete TLoad::xGetForm(c.screen);
        TMsgForm *f = main.openScreen(c.screen);
        ASSERT_NE(f, nullptr) << c.screen;
        auto *grid = f->findChild<TGridView *>(c.grid);
        ASSERT_NE(grid, nullptr) << c.screen << " " << c.grid;
        EXPECT_EQ(headerTip(grid, c.field), QString::fromUtf8(c.hint)) << c.screen << " " << c.grid << "." << c.field;
    }
}

} // namespace ScreenFit
