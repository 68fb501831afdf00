// A screen inside the main window at 1366 x 768: its tab page scrolls instead of squeezing
// it, its first field takes the focus once, its code boxes keep their codes' width, filter
// rows wrap; the status bar shows its texts whole; lists mark their focused row.

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/page/FlowRow.h"
#include "core/page/ScreenPage.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Taller than the tab area: thirty labelled fields one under the other, a code box, a date box.
class TTallScreenF : public TMsgForm
{
    Q_OBJECT
public:
    // Lays out 32 boxes on one row (the code box, thirty unnamed ones, the date box) and thirty
    // more below it, so the screen asks for more width and more height than the tab area gives.
    explicit TTallScreenF(QWidget *p = nullptr) : TMsgForm(p)
    {
        setWindowTitle("긴화면(TallScreenF)");
        auto *v = new QVBoxLayout(this);
        auto *row = new QHBoxLayout;
        code = new QLineEdit(this);
        code->setObjectName("code");
        code->setMaxLength(5);
        date = new QLineEdit(this);
        date->setObjectName("date");
        date->setMaxLength(10);
        // The hint has to fit as well as a typed date, which is why the width test measures both
        // strings.
        date->setPlaceholderText("yyyy-mm-dd");
        row->addWidget(code);
        // A crowded row: the boxes would shrink to their least.
        for (int i = 0; i < 30; ++i)
            row->addWidget(new QLineEdit(this));
        row->addWidget(date);
        v->addLayout(row);
        for (int i = 0; i < 30; ++i) {
            auto *e = new QLineEdit(this);
            // The names f0 to f29 show up in the height test's failure text, which prints the
            // objectName of a box that was squeezed.
            e->setObjectName(QString("f%1").arg(i));
            v->addWidget(e);
        }
    }
    // Both boxes are children of the form, which deletes them. They are public so that a test can
    // read their widths after casting the opened screen.
    QLineEdit *code, *date;
};

// Declares its first focus on the third field; the toolbar must not keep it.
class TDeclaredFocusF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TDeclaredFocusF(QWidget *p = nullptr) : TMsgForm(p)
    {
        auto *v = new QVBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString("e%1").arg(i));
            v->addWidget(e);
        }
        // Comes after the loop because findChild() finds a box only once it exists and has its
        // name.
        Keys::firstFocus(this, findChild<QLineEdit *>("e2"));
    }
};

// Declares nothing; a read-only box comes first in its tab order.
class TPlainFocusF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TPlainFocusF(QWidget *p = nullptr) : TMsgForm(p)
    {
        auto *v = new QVBoxLayout(this);
        auto *shown = new QLineEdit(this);
        shown->setObjectName("shown");
        // Created and added before the box that can be typed into, so a rule that simply took the
        // first box in tab order would land here.
        shown->setReadOnly(true);
        auto *typed = new QLineEdit(this);
        typed->setObjectName("typed");
        v->addWidget(shown);
        v->addWidget(typed);
    }
};

// The tests pass these class names as strings to openScreen(), so a renamed form needs its string
// changed as well.
TOVANEL_REGISTER_FORM(TTallScreenF);
TOVANEL_REGISTER_FORM(TDeclaredFocusF);
TOVANEL_REGISTER_FORM(TPlainFocusF);

// A null focus widget gives "(none)", while a focused widget without a name gives an empty string,
// so the two can be told apart in a failure.
QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString("(none)");
}

// Shows the main window at a fixed size and lets the pending events run, so each test starts from
// a settled layout and an active window.
struct TMainAt1366 {
    TfrmMain main;
    TMainAt1366()
    {
        main.resize(1366, 728);
        main.show();
        // Without an active window QApplication::focusWidget() stays null and focusName() could
        // never name a field.
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
    }
    // The destructor's body runs before the member main is destroyed, so the tabs close while
    // their window still exists.
    ~TMainAt1366() { main.closeTabs(QString()); }
};

TEST(ScreenPage, TallScreenScrollsWithItsFieldsAtNaturalHeight)
{
    TMainAt1366 m;
    TMsgForm *f = m.main.openScreen("TTallScreenF");
    // Layout changes are posted as events. Sizes read before these have run could still be the
    // ones from before the layout.
    QApplication::processEvents();
    QWidget *page = ScreenPage::pageOf(f);
    ASSERT_NE(page, nullptr);
    // The page is exactly as large as the panel while the form inside it is taller than the panel.
    // Only the two facts together mean scrolling: a page that grew with its form would fail here,
    // and a squeezed form would fail further down.
    EXPECT_EQ(page->size(), m.main.MainPanel->size());
    EXPECT_GE(f->height(), f->minimumSizeHint().height());
    EXPECT_GT(f->height(), m.main.MainPanel->height()) << "the page scrolls";
    // findChildren() searches the whole tree, so this covers the boxes of the crowded row as well
    // as the thirty stacked ones.
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        EXPECT_GE(e->height(), e->sizeHint().height()) << e->objectName().toStdString();
}

TEST(ScreenPage, CodeAndDateBoxesKeepTheWidthOfTheirLongestValue)
{
    TMainAt1366 m;
    auto *f = static_cast<TTallScreenF *>(m.main.openScreen("TTallScreenF"));
    QApplication::processEvents();
    // Measured in the box's own font. The text widths are lower limits, since frame and margins of
    // the box come on top of them.
    const QFontMetrics fm(f->code->font());
    EXPECT_GE(f->code->width(), fm.horizontalAdvance("A0001"));
    EXPECT_GE(f->date->width(), fm.horizontalAdvance("2026-12-31"));
    EXPECT_GE(f->date->width(), fm.horizontalAdvance("yyyy-mm-dd"));
    // A free-text box has no code width to keep.
    QLineEdit free;
    // This box has neither a parent nor a length limit set, and 0 is the answer for no width to
    // keep.
    EXPECT_EQ(ScreenPage::codeWidth(&free), 0);
}

TEST(ScreenPage, ListsFilledAfterOpeningWidenToTheirLongestItem)
{
    TMainAt1366 m;
    TMsgForm *f = m.main.openScreen("TTallScreenF");
    auto *c = new QComboBox(f);
    f->layout()->addWidget(c);
    // Called while the list is still empty. The item comes afterwards, so the width has to follow
    // later changes of the list and not just its content at the time of the call.
    ScreenPage::fitCodeBoxes(f);
    c->addItem("2.영업자 담당 전체 목록");
    QApplication::processEvents();
    // comboWidth() is asked again after the item was added. The minimum has to reach it so that a
    // later layout can't shrink the box, and the actual width has to reach it now.
    EXPECT_GE(c->minimumWidth(), ScreenPage::comboWidth(c));
    EXPECT_GE(c->width(), ScreenPage::comboWidth(c));
}

TEST(ScreenPage, FirstFocusIsTheDeclaredFieldOrTheFirstTypableOne)
{
    TMainAt1366 m;
    m.main.openScreen("TDeclaredFocusF");
    // The test processes no events in between, so the focus must already be in place when
    // openScreen() returns.
    EXPECT_EQ(focusName(), "e2");
    m.main.openScreen("TPlainFocusF");
    EXPECT_EQ(focusName(), "typed") << "the read-only box is not typed into";
    // Once: bringing an open screen forward keeps the focus where the user left it.
    auto *declared = TLoad::xGetForm("TDeclaredFocusF");
    // TPlainFocusF is in front at this moment, so this moves the focus off e2 inside a screen
    // lying behind it. If reopening applied the first focus again, e2 would have it at the end.
    declared->findChild<QLineEdit *>("e0")->setFocus();
    m.main.openScreen("TPlainFocusF");
    m.main.openScreen("TDeclaredFocusF");
    EXPECT_NE(focusName(), "e2");
}

TEST(ScreenPage, ClosedAndFloatedScreensTakeTheirPageAlong)
{
    TMainAt1366 m;
    TMsgForm *f = m.main.openScreen("TPlainFocusF");
    // A QPointer turns null when its widget is deleted, which makes the deletion testable. A plain
    // pointer would be left dangling.
    QPointer<QWidget> page = ScreenPage::pageOf(f);
    ASSERT_TRUE(page);
    m.main.closeTab(TLoad::tabOf(m.main.MainTab, "TPlainFocusF"));
    // The screen goes first, then its page.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // deleteLater() works through DeferredDelete events, and the test runs no event loop, so they
    // are sent by hand. Two rounds are needed because the page's own deletion follows that of the
    // screen.
    EXPECT_FALSE(page) << "no empty page is left over the panel";
}

TEST(FlowRow, AFilterRowWiderThanItsScreenWrapsWithEveryBoxAtItsNaturalWidth)
{
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *row = new TFlowRow;
    v->addLayout(row);
    QList<QLabel *> captions;
    QList<QLineEdit *> boxes;
    for (int i = 0; i < 12; ++i) {
        auto *l = new QLabel(QString("캡션%1").arg(i), &w);
        captions << l;
        boxes << new QLineEdit(&w);
        row->addWidget(l);
        row->addWidget(boxes.last());
    }
    row->addStretch(1);
    // Not shown: the window system would hold a window to the screen's width; the layout is
    // redone at once for each width.
    w.resize(400, 300);
    // Drops the cached sizes. activate() then sets the geometry for the new width without waiting
    // for an event.
    w.layout()->invalidate();
    w.layout()->activate();
    for (QLabel *l : captions) {
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        // QRect::right() is left + width - 1, so a caption ending exactly at the edge of the 400
        // pixel window has the value 399.
        EXPECT_LE(l->geometry().right(), w.width()) << l->text().toStdString();
    }
    // A larger y for the last caption means that it was moved to a lower line.
    EXPECT_GT(captions.last()->y(), captions.first()->y()) << "the row goes on below";
    // Centres are compared because a label and a box differ in height. One pixel is allowed for
    // the rounding of odd and even heights.
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_LE(std::abs(captions[i]->geometry().center().y() - boxes[i]->geometry().center().y()), 1)
            << "a caption stays on the line of its box: " << i;
    // Wide enough: one line, as a plain row.
    w.resize(w.layout()->sizeHint().width() + 20, 300);
    w.layout()->invalidate();
    w.layout()->activate();
    EXPECT_EQ(captions.last()->y(), captions.first()->y());
}

TEST(StatusBar, VersionAndDateShowWhole)
{
    TfrmMain main;
    main.resize(1366, 728);
    main.show();
    main.setStatusText(0, "Version : 2.2.10.100");
    main.setStatusText(4, "2026-12-31");
    main.setStatusText(3, "New Version( 2.2.11.0 )이 있습니다.업그레이드 하세요");
    QApplication::processEvents();
    // Labels without text are passed over, as they have nothing that could be cut off.
    for (QLabel *l : main.StatusBar->findChildren<QLabel *>()) {
        if (!l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
    }
}

TEST(GridRowIndicator, MarksTheFocusedRowOnlyWhereSwitchedOn)
{
    TGridView g;
    g.setColumns({TGridColumn::text("A", "A")});
    g.setRows({{"x"}, {"y"}, {"z"}});
    // The grid itself is never shown, so isVisible() would be false in any case. isVisibleTo()
    // asks whether the header would appear if the grid were shown.
    EXPECT_FALSE(g.tableView()->verticalHeader()->isVisibleTo(&g));
    g.setRowIndicator(true);
    EXPECT_TRUE(g.hasRowIndicator());
    EXPECT_TRUE(g.tableView()->verticalHeader()->isVisibleTo(&g));
    g.setFocusedRecord(1);
    // The pointer is kept through the later calls, so focus moves and the switch have to work on
    // this same model.
    auto *model = g.tableView()->model();
    // Records count from 0, so record 1 is the row holding "y".
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), QString::fromUtf8("▶"));
    EXPECT_TRUE(model->headerData(0, Qt::Vertical).toString().isEmpty());
    g.setFocusedRecord(2);
    EXPECT_TRUE(model->headerData(1, Qt::Vertical).toString().isEmpty());
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), QString::fromUtf8("▶"));
    // Off: no mark, no column.
    g.setRowIndicator(false);
    // No call has moved the focus away from record 2, so its mark goes because of the switch
    // alone.
    EXPECT_TRUE(model->headerData(2, Qt::Vertical).toString().isEmpty());
    EXPECT_FALSE(g.tableView()->verticalHeader()->isVisibleTo(&g));
}

TEST(GridRowIndicator, AListKeepsRoomForAFewRowsUnderItsHeader)
{
    TGridView g;
    g.setColumns({TGridColumn::number("A", "A", "#,##0", 80)});
    g.columnRef(0).footer = TGridSummary::Sum;
    // The footer was set directly through columnRef(), so the grid has to be told that its columns
    // changed.
    g.columnsChanged();
    const int rows = TGridView::kMinimumRows * g.tableView()->verticalHeader()->defaultSectionSize();
    // The hint has to exceed the rows and the header together, leaving height over in a list that
    // also has a sum footer.
    EXPECT_GT(g.minimumSizeHint().height(), rows + g.tableView()->horizontalHeader()->sizeHint().height());
}

} // namespace

#include "ScreenPageTest.moc"
