/*
 * Builds and runs the main window: a top bar of command buttons, nine navigation panels with menu
 * trees, a tabbed work area and a status bar. A pressed tree entry goes as a menu code through
 * ProcFormLoad, which checks the rights and lets TLoad show the screen as a tab or a modal dialog.
 * Each tab carries its screen's class name as data, and commands travel to the active screen as
 * messages addressed to that name. The LOGINSTART message ends the start phase: loginStart sets
 * Tag to 1, and from then on changing the panel also prunes its tree by the user's rights.
 */
#include "core/Main.h"
#include "core/AboutP.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/HelpViewP.h"
#include "core/Load.h"
#include "core/MenuTree.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/RemoteP.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/Start.h"
#include "core/keys/Keys.h"
#include "core/page/ScreenPage.h"


#include <QApplication>
#include <exception>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Set by the constructor and cleared by the destructor. The static showHandedOver reaches the
// window through it and must cope with null.
TfrmMain *g_main = nullptr;
// Enable flags of the six command buttons, in the order of kCodes. refreshButtons reads them only
// while no tab is open, and a BTNSHOW message sets them back to 0.
int g_mbtn[6] = {0, 0, 0, 0, 0, 0};

// The index is the button's tag. The same words serve as the message codes sendCommand sends to a
// screen and as the parameter names BTNSHOW is read by, so order and spelling must fit both uses.
const char *const kCodes[6] = {"ADD", "SAVE", "CANCEL", "DELETE", "PRINT", "EXCEL"};
// kCodeRole and kValueRole are the same role number. They do not clash because the first is used
// on tree items and the second on combo box items.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

QString msgNotRegistered() { return QStringLiteral("RegisterClasses 해당폼 클래스가 메인폼에서 등록되지 않았습니다."); }

// Modal dialogs of the dispatch (the settings form of the core included) are found by their
// registered class names, as the modules they live in are not known to the core.
TFormClass modalClass(const QString &name) { return registeredClass(name); }

// Whether any tree still carries an entry of code.
bool treeHoldsCode(const std::array<QTreeWidget *, 9> &trees, int code)
{
    // Only the entries below the groups are compared. A group's own code is stored under the same
    // role but does not count here.
    for (QTreeWidget *t : trees)
        for (int g = 0; g < t->topLevelItemCount(); ++g) {
            QTreeWidgetItem *grp = t->topLevelItem(g);
            for (int e = 0; e < grp->childCount(); ++e)
                if (grp->child(e)->data(0, kCodeRole).toInt() == code)
                    return true;
        }
    return false;
}

} // namespace

// ---- TPagePanel

void TPagePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // children() also returns layouts and other plain objects, which the cast filters out.
    // Children that are windows of their own keep their geometry; all others are stretched over
    // the whole panel, so the screens lie on top of each other.
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindowType() == false)
            w->setGeometry(rect());
}

// ---- TMbtn

void TMbtn::vAll()
{
    for (int &f : g_mbtn)
        f = 1;
}
void TMbtn::vClear()
{
    for (int &f : g_mbtn)
        f = 0;
}
// An index outside 0..5 reads as 0, which means disabled, and vSet ignores such an index.
int TMbtn::vGet(int i) { return i >= 0 && i < 6 ? g_mbtn[i] : 0; }
void TMbtn::vSet(int i, int value)
{
    if (i >= 0 && i < 6)
        g_mbtn[i] = value;
}

// ---- TfrmMain

TfrmMain::Hooks &TfrmMain::hooks()
{
    // One shared set of callables for starting a process and quitting. It is handed out by
    // reference, so a caller can replace either one, and logout, startUpdate and the missing-login
    // path then use the replacement.
    static Hooks h{[](const QString &program, const QStringList &args) { return QProcess::startDetached(program, args); },
                   [] { QCoreApplication::quit(); }};
    return h;
}

TfrmMain::TfrmMain(QWidget *parent, bool startLogin) : TMsgForm(parent)
{
    g_main = this;
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Tovanel"));
    TfrmRs::dxSkinRcSkinForm(this);
    // Must precede the setActivePanel call below, which shows a tree only if its panel is marked
    // visible.
    m_panelVisible.fill(true);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // Creates pnTopBg, so it has to run before the next line puts that frame into the layout.
    buildTopBar();
    lay->addWidget(pnTopBg);

    cxMainLeftSplit = new QSplitter(Qt::Horizontal, this);
    cxMainLeftSplit->setObjectName("cxMainLeftSplit");
    cxMainLeftSplit->setChildrenCollapsible(true);
    LeftPanel = buildNavigationBar();
    cxMainLeftSplit->addWidget(LeftPanel);

    auto *centre = new QWidget(cxMainLeftSplit);
    auto *cl = new QVBoxLayout(centre);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    auto *tabRow = new QWidget(centre);
    tabRow->setFixedHeight(28);
    auto *tl = new QHBoxLayout(tabRow);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    MainTab = new QTabBar(tabRow);
    MainTab->setObjectName("MainTab");
    MainTab->setTabsClosable(true);
    MainTab->setExpanding(false);
    MainTab->setFixedHeight(28);
    MainTab->setContextMenuPolicy(Qt::CustomContextMenu);
    TabListBtn = new QToolButton(tabRow);
    TabListBtn->setObjectName("TabListBtn");
    TabListBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    TabListBtn->setToolTip(QStringLiteral("모든 작업탭 종료"));
    TabListBtn->setFixedHeight(28);
    tl->addWidget(MainTab, 1);
    tl->addWidget(TabListBtn);
    MainPanel = new TPagePanel(centre);
    MainPanel->setObjectName("MainPanel");
    cl->addWidget(tabRow);
    cl->addWidget(MainPanel, 1);
    cxMainLeftSplit->addWidget(centre);
    cxMainLeftSplit->setStretchFactor(0, 0);
    cxMainLeftSplit->setStretchFactor(1, 1);
    // 190 matches the first status panel, and the 186 wide drop-down box plus the top bar's left
    // margin of 4 also ends at 190, so the three line up at the start.
    cxMainLeftSplit->setSizes({190, 1000});
    lay->addWidget(cxMainLeftSplit, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    const int widths[5] = {190, 120, 200, 95, 50};
    for (int i = 0; i < 5; ++i) {
        m_status[size_t(i)] = new QLabel(StatusBar);
        // The designed width at least; a longer text (the version, the date) widens its panel.
        m_status[size_t(i)]->setMinimumWidth(widths[i]);
        m_status[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        StatusBar->addWidget(m_status[size_t(i)]);
    }
    lay->addWidget(StatusBar);

    buildMenus();

    connect(MainTab, &QTabBar::currentChanged, this, &TfrmMain::tabChanged);
    connect(MainTab, &QTabBar::tabBarClicked, this, &TfrmMain::tabClicked);
    connect(MainTab, &QTabBar::tabCloseRequested, this, &TfrmMain::closeTab);
    connect(MainTab, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { showCloseMenu(MainTab->mapToGlobal(p)); });
    // An empty name means that no tab is kept.
    connect(TabListBtn, &QToolButton::clicked, this, [this] { closeTabs(QString()); });
    connect(cxMainLeftSplit, &QSplitter::splitterMoved, this, [this] { storeWorkArea(); });

    tmr = new QTimer(this);
    tmr->setObjectName("tmr");
    tmr->setInterval(500);
    // Fires once, half a second after the start, so the constructor has returned and the event
    // loop is running before the login dialog opens.
    tmr->setSingleShot(true);
    connect(tmr, &QTimer::timeout, this, [this] {
        tmr->stop();
        if (TClassRegistry::instance().IsRegistered(QStringLiteral("TADLoginF"))) {
            TLoad::GetObj().LoginForm(registeredClass(QStringLiteral("TADLoginF")));
            return;
        }
        // Without a login nobody may work in the window.
        TfrmRs::Error(QStringLiteral("로그인 화면이 등록되지 않았습니다. 프로그램을 종료합니다."));
        hooks().quit();
    });
    VerCheck = new QTimer(this);
    VerCheck->setObjectName("VerCheck");
    VerCheck->setInterval(1000);
    connect(VerCheck, &QTimer::timeout, this, &TfrmMain::verCheckTick);

    // Before the login no database says which modules exist; the accounting module is
    // never part of this program, so its panel stays hidden from the start.
    setPanelVisible(5, false);
    // Only picks the tree to show. The rights are not known yet, and panelChanged leaves the trees
    // alone as long as Tag is not 1.
    setActivePanel(0);
    if (startLogin)
        tmr->start();
    PublicVar().SessionLoginDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // No screen is open yet, so no command is offered.
    for (QPushButton *b : {BtnAdd, BtnSave, BtnCancel, BtnDelete, BtnPrint, BtnExcel})
        b->setEnabled(false);
}

TfrmMain::~TfrmMain()
{
    // If a second window has been built meanwhile, g_main points to that one and must survive the
    // end of this one.
    if (g_main == this)
        g_main = nullptr;
}

TfrmMain *TfrmMain::instance() { return g_main; }

void TfrmMain::buildTopBar()
{
    pnTopBg = new QFrame(this);
    pnTopBg->setObjectName("pnTopBg");
    pnTopBg->setFixedHeight(42);
    pnTopBg->setFocusPolicy(Qt::StrongFocus);
    pnTopBg->setFrameShape(QFrame::StyledPanel);
    auto *h = new QHBoxLayout(pnTopBg);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(2);

    // The two drop-downs stand above the navigation bar, as wide as it.
    auto *drops = new QWidget(pnTopBg);
    drops->setFixedWidth(186);
    auto *dl = new QHBoxLayout(drops);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(2);
    MyMenu = new QComboBox(drops);
    MyMenu->setObjectName("MyMenu");
    Quick2 = new QComboBox(drops);
    Quick2->setObjectName("Quick2");
    dl->addWidget(MyMenu);
    dl->addWidget(Quick2);
    h->addWidget(drops);

    BtnForm = new QToolButton(pnTopBg);
    BtnForm->setObjectName("BtnForm");
    BtnForm->setToolTip(QStringLiteral("내부폼"));
    BtnForm->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    BtnForm->setFixedSize(34, 34);
    h->addWidget(BtnForm);

    // The four arrays share one index with kCodes. That index becomes the button's tag and the
    // argument of commandButtonClicked, so a new or moved button has to change in all of them
    // together.
    const QStyle::StandardPixmap icons[6] = {QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogSaveButton,
                                             QStyle::SP_DialogCancelButton,   QStyle::SP_TrashIcon,
                                             QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView};
    const char *captions[6] = {"추가", " 저장", "취소", "삭제", "인쇄", "엑셀"};
    const char *names[6] = {"BtnAdd", "BtnSave", "BtnCancel", "BtnDelete", "BtnPrint", "BtnExcel"};
    QPushButton **buttons[6] = {&BtnAdd, &BtnSave, &BtnCancel, &BtnDelete, &BtnPrint, &BtnExcel};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(style()->standardIcon(icons[i]), QString::fromUtf8(captions[i]), pnTopBg);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setFixedSize(75, 34);
        b->setAutoDefault(false);
        b->setProperty("tag", i);
        connect(b, &QPushButton::clicked, this, [this, i] { commandButtonClicked(i); });
        h->addWidget(b);
        *buttons[i] = b;
    }
    // Lets eventFilter turn Return and Enter into a click while the save button has the focus.
    BtnSave->installEventFilter(this);
    h->addStretch(1);

    BtnHelp = new QToolButton(pnTopBg);
    BtnHelp->setObjectName("BtnHelp");
    BtnHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BtnHelp->setFixedSize(34, 34);
    h->addWidget(BtnHelp);
    BtnExit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("종료"), pnTopBg);
    BtnExit->setObjectName("BtnExit");
    BtnExit->setFixedSize(75, 34);
    BtnExit->setAutoDefault(false);
    h->addWidget(BtnExit);

    connect(BtnForm, &QToolButton::clicked, this, &TfrmMain::floatActiveScreen);
    connect(BtnHelp, &QToolButton::clicked, this, &TfrmMain::helpClicked);
    connect(BtnExit, &QPushButton::clicked, this, &QWidget::close);
}

QWidget *TfrmMain::buildNavigationBar()
{
    auto *left = new QWidget(this);
    left->setObjectName("LeftPanel");
    left->setMinimumWidth(0);
    left->resize(190, left->height());
    auto *v = new QVBoxLayout(left);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    LeftBarMenu = new QWidget(left);
    LeftBarMenu->setObjectName("LeftBarMenu");
    auto *bar = new QVBoxLayout(LeftBarMenu);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("메뉴"), LeftBarMenu);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    FoldBtn = new QToolButton(LeftBarMenu);
    FoldBtn->setObjectName("FoldBtn");
    FoldBtn->setArrowType(Qt::LeftArrow);
    FoldBtn->setAutoRaise(true);
    head->addWidget(title, 1);
    head->addWidget(FoldBtn);
    bar->addLayout(head);
    connect(FoldBtn, &QToolButton::clicked, this, &TfrmMain::foldPressed);

    const auto &panels = MenuTree::panels();
    // Each panel is a header button followed directly by its tree, and only the active tree is
    // visible, so the layout works like an accordion. The index i ties together header, tree,
    // m_panelVisible and the panel number used for the rights.
    for (size_t i = 0; i < panels.size(); ++i) {
        auto *hdr = new QToolButton(LeftBarMenu);
        hdr->setObjectName(panels[i].name);
        hdr->setText(panels[i].caption);
        hdr->setCheckable(true);
        hdr->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        hdr->setIcon(style()->standardIcon(i == 8 ? QStyle::SP_ComputerIcon : QStyle::SP_DirIcon));
        hdr->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        hdr->setFixedHeight(26);
        // A click toggles a checkable button by itself. setActivePanel sets the checked state of
        // all headers again, so a click on the active header leaves it checked.
        connect(hdr, &QToolButton::clicked, this, [this, i] { setActivePanel(int(i)); });
        auto *tree = new QTreeWidget(LeftBarMenu);
        tree->setObjectName(panels[i].tree);
        tree->setHeaderHidden(true);
        tree->setIndentation(15);
        tree->setUniformRowHeights(true);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 18px; }"));
        // Mouse presses in an item view arrive at its viewport, not at the tree widget, so the
        // filter must sit there.
        tree->viewport()->installEventFilter(this);
        tree->hide();
        // Only groups carry an icon: open while expanded, closed while collapsed.
        connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *it) {
            if (!it->parent())
                it->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
        });
        connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *it) {
            if (!it->parent())
                it->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
        });
        bar->addWidget(hdr);
        bar->addWidget(tree, 1);
        m_headers[i] = hdr;
        m_trees[i] = tree;
    }
    bar->addStretch(0);
    v->addWidget(LeftBarMenu, 1);
    // Fills the trees through m_trees, so it may run only after the loop above has stored all of
    // them.
    buildTrees();
    return left;
}

void TfrmMain::buildTrees()
{
    const auto &panels = MenuTree::panels();
    for (size_t i = 0; i < panels.size(); ++i) {
        QTreeWidget *tree = m_trees[i];
        for (const MenuTree::Group &g : panels[i].groups) {
            // Passing the parent to the constructor appends the item and gives the parent its
            // ownership. Items taken out later must therefore be deleted by whoever takes them.
            auto *gi = new QTreeWidgetItem(tree, QStringList{g.caption});
            gi->setData(0, kCodeRole, g.code);
            gi->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            for (const MenuTree::Entry &e : g.entries) {
                auto *ei = new QTreeWidgetItem(gi, QStringList{e.caption});
                ei->setData(0, kCodeRole, e.code);
            }
        }
    }
}

void TfrmMain::buildMenus()
{
    // Entry 0 is the heading the box returns to after each choice, and chooseMyMenu ignores it.
    // The other values are class names without their leading T, except Logout, which gets a branch
    // of its own there.
    MyMenu->addItem(QStringLiteral("My Menu"), QStringLiteral("MyMenu"));
    MyMenu->addItem(QStringLiteral("Log out"), QStringLiteral("Logout"));
    const std::pair<const char *, const char *> fixed[] = {
        {"ID,Password 변경", "AD406F"}, {"내 권한 보기", "AD404F"}, {"My Menu 추가", "AD412F"}};
    for (const auto &[caption, value] : fixed) {
        MyMenu->addItem(QString::fromUtf8(caption), QString::fromLatin1(value));
        MyMenu->setItemData(MyMenu->count() - 1, 100, kTagRole);
    }
    // activated comes only from a choice by the user, also when the same entry is chosen again.
    // Setting the index back to 0 in code does not call the handler.
    connect(MyMenu, &QComboBox::activated, this, &TfrmMain::chooseMyMenu);

    // The item values 0 to 5 are the case numbers of chooseQuick: 0 is the heading and does
    // nothing, and "About" gets 1.
    Quick2->addItem(QStringLiteral("도우미"), 0);
    const char *quick[] = {"About", "Tovanel DownLoad", "e-Mail", "SetUp File Down", "원격요청"};
    for (int i = 0; i < 5; ++i)
        Quick2->addItem(QString::fromUtf8(quick[i]), i + 1);
    connect(Quick2, &QComboBox::activated, this,
            [this](int index) { chooseQuick(Quick2->itemData(index, kValueRole).toInt()); });

    CloseMenu = new QMenu(this);
    CloseMenu->setObjectName("CloseMenu");
    // The class name is read when the entry is triggered, so the tab that is current at that
    // moment is the one kept.
    CloseMenu->addAction(QStringLiteral("작업화면 제외한 탭종료"), this, [this] { closeTabs(activeClassName()); });
    CloseMenu->addAction(QStringLiteral("모든 작업탭 종료"), this, [this] { closeTabs(QString()); });

    POP_MENU = new QMenu(this);
    POP_MENU->setObjectName("POP_MENU");
    connect(POP_MENU, &QMenu::triggered, this, [this](QAction *a) {
        // popChoices stores the message code, the class name and the choice number, in this order.
        // An action with any other data is ignored.
        const QVariantList d = a->data().toList();
        if (d.size() != 3)
            return;
        // Params is shared by all messages this window sends, so it is emptied first to keep
        // values of an earlier message out of this one.
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), d.at(0).toString());
        Params.SetIntegers(QStringLiteral("NUM"), d.at(2).toInt());
        SendMsgTo(d.at(1).toString());
    });
}

// ---- geometry and showing

void TfrmMain::storeWorkArea()
{
    TPublicVar &pv = PublicVar();
    // Publishes the work area in PublicVar, and runs on each resize and splitter move. For a
    // window at left 50, top 100, with a left panel of 190: the panel lies 28 below the tab row's
    // top, so the top is 100 + 42 + 28 + 5 = 175 and the left is 50 + 190 + 12 = 252.
    const QList<int> sizes = cxMainLeftSplit->sizes();
    const int leftWidth = sizes.isEmpty() ? LeftPanel->width() : sizes.first();
    pv.WorkAreaTop = geometry().top() + pnTopBg->height() + MainPanel->y() + 5;
    pv.WorkAreaLeft = geometry().left() + leftWidth + 12;
    pv.WorkAreaWidth = MainPanel->width();
    pv.WorkAreaHeight = MainPanel->height() + 30;
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    TMsgForm::resizeEvent(event);
    storeWorkArea();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // The first-show work below must not be repeated by them or by a later show().
    if (m_shownOnce || event->spontaneous())
        return;
    m_shownOnce = true;
    // Texts put into the status bar before the first show are lost here, so they have to be set
    // after it.
    for (QLabel *l : m_status)
        l->clear();
    if (m_activePanel < 0 || !isPanelVisible(m_activePanel))
        activateFirstVisiblePanel();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter are consumed even while the button is disabled; otherwise the key would go
    // on to the normal handling.
    if (watched == BtnSave && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (BtnSave->isEnabled())
                BtnSave->click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (QTreeWidget *t : m_trees)
            if (t && watched == t->viewport()) {
                auto *me = static_cast<QMouseEvent *>(event);
                treeNodePressed(t->itemAt(me->position().toPoint()), me->button());
                // Only leaves the loop. The press still goes to the base class below, so the tree
                // can do its own selecting and expanding unless that filter consumes the event.
                break;
            }
    }
    return TMsgForm::eventFilter(watched, event);
}

// ---- status bar

void TfrmMain::setStatusText(int panel, const QString &text)
{
    // A panel number outside 0..4 is ignored, and statusText returns an empty string for it.
    if (panel >= 0 && panel < 5)
        m_status[size_t(panel)]->setText(text);
}

QString TfrmMain::statusText(int panel) const
{
    return panel >= 0 && panel < 5 ? m_status[size_t(panel)]->text() : QString();
}

void TfrmMain::startVersionBlink() { VerCheck->start(); }

void TfrmMain::verCheckTick()
{
    QLabel *p = m_status[3];
    // While panel 3 has a text, each tick switches the label between enabled and greyed, which
    // makes it blink once a second. As soon as the text is empty the label is left disabled and
    // the timer stops until startVersionBlink starts it again.
    if (!p->text().isEmpty()) {
        p->setEnabled(!p->isEnabled());
        return;
    }
    p->setEnabled(false);
    VerCheck->stop();
}

// ---- navigation bar

void TfrmMain::setPanelVisible(int index, bool visible)
{
    if (index < 0 || index >= 9)
        return;
    // The wish is remembered apart from the widgets, because a tree is shown only when its panel
    // is both visible and active. Hiding the active panel does not choose another one; that is up
    // to the caller, for instance with activateFirstVisiblePanel.
    m_panelVisible[size_t(index)] = visible;
    m_headers[size_t(index)]->setVisible(visible);
    m_trees[size_t(index)]->setVisible(visible && index == m_activePanel);
}

bool TfrmMain::isPanelVisible(int index) const { return index >= 0 && index < 9 && m_panelVisible[size_t(index)]; }

void TfrmMain::hideAllPanels()
{
    for (int i = 0; i < 9; ++i)
        setPanelVisible(i, false);
}

void TfrmMain::activateFirstVisiblePanel()
{
    // If all panels are hidden, the active index stays as it was.
    for (int i = 0; i < 9; ++i)
        if (isPanelVisible(i)) {
            setActivePanel(i);
            return;
        }
}

void TfrmMain::setActivePanel(int index)
{
    if (index < 0 || index >= 9)
        return;
    // Choosing the active panel again refreshes headers and trees but skips panelChanged, so the
    // rights are not read again.
    const bool changed = index != m_activePanel;
    m_activePanel = index;
    for (int i = 0; i < 9; ++i) {
        m_headers[size_t(i)]->setChecked(i == index);
        m_trees[size_t(i)]->setVisible(i == index && isPanelVisible(i));
    }
    if (changed)
        panelChanged(index);
}

QTreeWidget *TfrmMain::tree(const QString &treeName) const
{
    // An unknown tree name gives nullptr, which callers have to test.
    const int i = MenuTree::panelIndexOfTree(treeName);
    return i < 0 ? nullptr : m_trees[size_t(i)];
}

void TfrmMain::panelChanged(int index)
{
    const TPublicVar &pv = PublicVar();
    // Level "A" sees the full trees. Tag becomes 1 in loginStart, so panel changes before that do
    // not prune with a user who is not yet known.
    if (pv.SessionLevel == QLatin1String("A") || Tag != 1)
        return;
    try {
        // The system panel has no manager exemption.
        if (index == 8 || !Rights::managesPanel(index))
            pruneTree(m_trees[size_t(index)]);
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

void TfrmMain::pruneTree(QTreeWidget *tree)
{
    // The rights apply only when SessionPowerApply is "Yes"; with any other value the tree stays
    // complete.
    if (!tree || PublicVar().SessionPowerApply != QLatin1String("Yes"))
        return;
    // The user's rights in one read; the tree is then pruned in memory.
    const TFormRights rights = Rights::allowedForms(PublicVar().SessionSabn);
    // Both loops run backwards because removing an item moves the later ones down. With entries 0,
    // 1, 2, taking out 1 turns 2 into 1, and that one has already been tested. takeChild only
    // detaches the item, so it is deleted here.
    for (int g = tree->topLevelItemCount() - 1; g >= 0; --g) {
        QTreeWidgetItem *grp = tree->topLevelItem(g);
        for (int e = grp->childCount() - 1; e >= 0; --e)
            if (!rights.hasMenuCode(grp->child(e)->data(0, kCodeRole).toInt()))
                delete grp->takeChild(e);
        // A group left empty has to go as well: treeNodePressed takes an item without children for
        // a screen and would dispatch the group's own code.
        if (grp->childCount() == 0)
            delete tree->takeTopLevelItem(g);
    }
}

void TfrmMain::removeTreeEntry(const QString &treeName, int menuCode)
{
    QTreeWidget *t = tree(treeName);
    if (!t)
        return;
    // Takes out the first entry with this code in the named tree and stops. The other trees are
    // left alone, and the code counts as withdrawn only once none of them holds it.
    bool removed = false;
    for (int g = 0; g < t->topLevelItemCount() && !removed; ++g) {
        QTreeWidgetItem *grp = t->topLevelItem(g);
        for (int e = 0; e < grp->childCount(); ++e)
            if (grp->child(e)->data(0, kCodeRole).toInt() == menuCode) {
                delete grp->takeChild(e);
                removed = true;
                break;
            }
    }
    // A screen withdrawn from every tree must not be reached by another way either.
    if (!treeHoldsCode(m_trees, menuCode))
        m_withdrawn.insert(menuCode);
}

void TfrmMain::treeNodePressed(QTreeWidgetItem *item, Qt::MouseButton button)
{
    // Presses on empty space give a null item, and items with children are group headings that
    // only open and close. Only an enabled leaf pressed with the left button opens a screen.
    if (button != Qt::LeftButton || !item || item->childCount() > 0 || !(item->flags() & Qt::ItemIsEnabled))
        return;
    ProcFormLoad(item->data(0, kCodeRole).toInt());
}

void TfrmMain::foldPressed()
{
    if (m_activePanel < 0)
        return;
    QTreeWidget *t = m_trees[size_t(m_activePanel)];
    // The state is kept as a property on each tree. It is unset at first and reads as false, so
    // the first press expands everything and the next one collapses it. Groups opened by hand do
    // not change it.
    const bool expanded = t->property("foldTag").toBool();
    if (expanded)
        t->collapseAll();
    else
        t->expandAll();
    t->setProperty("foldTag", !expanded);
    if (m_activePanel == 6)
        setPanelVisible(8, false);
}

// ---- dispatch

void TfrmMain::refuse() { TfrmRs::Info(Rights::msgNoProgramRight()); }

void TfrmMain::ProcFormLoad(int code)
{
    // A code without a target gives OpenKind::None: nothing is opened and no message appears, but
    // the buttons are still refreshed at the end.
    const MenuTree::Target target = MenuTree::dispatchTarget(code);
    try {
        if (target.kind != MenuTree::OpenKind::None) {
            // The same rights as the pruned trees, so that no other way in bypasses them.
            const TPublicVar &pv = PublicVar();
            // A withdrawn code is refused for everyone, level "A" included. The further checks
            // apply only to other levels and only while SessionPowerApply is "Yes".
            bool allowed = !codeWithdrawn(code);
            if (allowed && pv.SessionPowerApply == QLatin1String("Yes") && pv.SessionLevel != QLatin1String("A")) {
                bool manager = false;
                const auto &panels = MenuTree::panels();
                // Stops before the last panel, the system panel, because managing it gives no
                // exemption. With nine panels i runs from 0 to 7, and one managed panel that
                // contains the code is enough.
                for (size_t i = 0; i + 1 < panels.size() && !manager; ++i)
                    for (const auto &g : panels[i].groups)
                        for (const auto &e : g.entries)
                            if (e.code == code && Rights::managesPanel(int(i)))
                                manager = true;
                // The single right is looked up only when the user is not a manager, which saves a
                // query.
                allowed = manager || Rights::HasFormRight(pv.SessionSabn, QString::number(code));
            }
            if (!allowed)
                refuse();
            else if (target.kind == MenuTree::OpenKind::Tab)
                TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(target.className), 0);
            else
                TLoad::GetObj().MDForm(modalClass(target.className), QStringLiteral("TfrmMain"));
        }
    } catch (const EClassNotFound &) {
        // Qt does not support exceptions passing through its event loop, and this method is called
        // from event handling, so a class that is not registered must end here as a message.
        TfrmRs::Info(msgNotRegistered());
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
    refreshButtons();
}

QString TfrmMain::activeClassName() const
{
    // With no tab open the index is -1 and the name is empty. Most callers therefore test the tab
    // count first.
    const int i = MainTab->currentIndex();
    return i < 0 ? QString() : MainTab->tabData(i).toString();
}

TMsgForm *TfrmMain::openScreen(const QString &className)
{
    // Checks no rights and catches nothing, unlike ProcFormLoad, so a caller has to deal with
    // both.
    return TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(className), 0);
}

TMsgForm *TfrmMain::showHandedOver(const TFormClass &cls)
{
    // Static, so that code without a pointer to the window can use it. Without a main window the
    // screen opens through the ShowForm overload that needs no panel and no tab bar.
    TfrmMain *m = instance();
    if (!m)
        return TLoad::GetObj().ShowForm(cls);
    TMsgForm *f = TLoad::GetObj().ShowForm(m->MainPanel, m->MainTab, cls, 0);
    m->refreshButtons();
    return f;
}

void TfrmMain::refreshButtons()
{
    // With a tab open the active screen is asked by BTNREFRESH. Without one the flags in g_mbtn
    // decide, and these are 0 unless TMbtn has set them since the last BTNSHOW.
    if (MainTab->count() > 0) {
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNREFRESH"));
        SendMsgTo(activeClassName());
        return;
    }
    BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
}

void TfrmMain::sendCommand(int tag)
{
    // The range test protects the access to kCodes, and without a tab there is no screen to
    // receive the command.
    if (MainTab->count() == 0 || tag < 0 || tag > 5)
        return;
    Params.Clear();
    Params.setValues(QStringLiteral("Code"), QString::fromLatin1(kCodes[tag]));
    SendMsgTo(activeClassName());
}

void TfrmMain::commandButtonClicked(int tag)
{
    // Only add (0), print (4) and excel (5) can have a choice menu. Save, cancel and delete go
    // straight to the active screen.
    if (tag != 0 && tag != 4 && tag != 5) {
        sendCommand(tag);
        return;
    }
    if (MainTab->count() == 0)
        return;
    const QString name = activeClassName();
    if (!TClassRegistry::instance().IsRegistered(name)) {
        TfrmRs::Info(msgNotRegistered());
        return;
    }
    if (!MenuTree::choiceMenu(tag, name).empty())
        popChoices(tag, name, QCursor::pos());
    else
        sendCommand(tag);
}

void TfrmMain::popChoices(int tag, const QString &className, const QPoint &at)
{
    const QString code = tag == 0 ? QStringLiteral("MANY_ADD") : tag == 4 ? QStringLiteral("MANY_PRINT")
                                                                          : QStringLiteral("MANY_EXCEL");
    const QIcon icon = style()->standardIcon(tag == 0   ? QStyle::SP_FileDialogNewFolder
                                             : tag == 4 ? QStyle::SP_FileDialogDetailedView
                                                        : QStyle::SP_FileDialogContentsView);
    // The one menu object is reused, so the actions of the last screen are removed before the new
    // ones are added.
    POP_MENU->clear();
    for (const MenuTree::Choice &c : MenuTree::choiceMenu(tag, className)) {
        if (c.separator()) {
            POP_MENU->addSeparator();
            continue;
        }
        QAction *a = POP_MENU->addAction(icon, c.caption);
        // The class name is stored with the action, so the choice goes to the screen the menu was
        // opened for, not to whichever is active later. Choice number 2 of the print menu arrives
        // there as Code "MANY_PRINT" with NUM 2.
        a->setData(QVariantList{code, className, c.number});
    }
    // popup returns at once; the choice is handled later by the triggered handler set up in
    // buildMenus.
    POP_MENU->popup(at + QPoint(0, 20));
}

void TfrmMain::floatActiveScreen()
{
    if (MainTab->count() == 0)
        return;
    try {
        // Differs from the call in showActiveTabScreen only in the last argument, 1 instead of 0.
        TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(activeClassName()), 1);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(msgNotRegistered());
    }
    pnTopBg->setFocus();
}

void TfrmMain::helpClicked()
{
    QString page = QStringLiteral("MainF");
    if (MainTab->count() > 0) {
        const QString name = activeClassName();
        if (!TClassRegistry::instance().IsRegistered(name)) {
            TfrmRs::Info(msgNotRegistered());
            return;
        }
        // The page is the class name without its first letter, so "TAD404F" gives "AD404F".
        // Without any tab it stays "MainF".
        page = name.mid(1);
    }
    TLoad::GetObj().MDForm(formClassOf<TSRHelpF>(), QStringLiteral("TfrmMain"), 0, page);
}

// ---- tabs

void TfrmMain::tabChanged(int index)
{
    // The tab bar reports -1 when its last tab has been removed.
    if (index < 0)
        return;
    if (TMsgForm *f = TLoad::xGetForm(MainTab->tabData(index).toString())) {
        f->show();
        ScreenPage::raise(f);
        Keys::focusShown(f);
    }
}

void TfrmMain::showActiveTabScreen()
{
    if (MainTab->count() == 0)
        return;
    try {
        TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(activeClassName()), 0);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(msgNotRegistered());
    }
}

void TfrmMain::tabClicked(int index)
{
    // tabBarClicked gives -1 for a click beside the tabs. This handler is needed besides
    // tabChanged because a click on the tab that is already current does not emit currentChanged.
    if (index < 0 || index >= MainTab->count())
        return;
    try {
        TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(MainTab->tabData(index).toString()), 0);
    } catch (const EClassNotFound &) {
        TfrmRs::Info(msgNotRegistered());
    }
    refreshButtons();
}

void TfrmMain::closeTab(int index)
{
    if (index < 0 || index >= MainTab->count())
        return;
    // Copied before the screen closes, because afterwards the index may belong to another tab or
    // to none.
    const QString name = MainTab->tabData(index).toString();
    TMsgForm *f = TLoad::xGetForm(name);
    if (!f)
        return;
    // A screen may refuse to close (its own close handler); its tab then stays.
    if (!f->close())
        return;
    // Found again by name: the screen's own close handling may have moved the tabs.
    const int t = TLoad::tabOf(MainTab, name);
    if (t >= 0)
        MainTab->removeTab(t);
    // The tab that is current now gets its screen shown, and only then are the buttons refreshed,
    // as that request goes to the active screen.
    showActiveTabScreen();
    refreshButtons();
}

void TfrmMain::closeTabs(const QString &keepName)
{
    // Runs from the last tab to the first, so removing one does not move those still to be
    // visited.
    for (int i = MainTab->count() - 1; i >= 0; --i) {
        // Closing a screen may take further tabs with it. If 4 tabs shrink to 2 during the pass
        // for i = 3, then i = 2 is skipped here and the loop goes on with 1.
        if (i >= MainTab->count())
            continue;
        const QString name = MainTab->tabData(i).toString();
        if (!keepName.isEmpty() && name == keepName)
            continue;
        TMsgForm *f = TLoad::xGetForm(name);
        // A screen that refuses to close keeps its tab, and the loop still goes on to the others.
        if (!f || !f->close())
            continue;
        const int t = TLoad::tabOf(MainTab, name);
        if (t >= 0)
            MainTab->removeTab(t);
    }
}

bool TfrmMain::showCloseMenu(const QPoint &globalPos)
{
    // With fewer than two tabs no menu opens, and the result tells the caller so.
    if (MainTab->count() < 2)
        return false;
    CloseMenu->popup(globalPos);
    return true;
}

// ---- quick menu and personal menu

void TfrmMain::chooseQuick(int value)
{
    {
        // The box returns to its heading before the choice is carried out, so it does not show the
        // chosen entry while a modal dialog is open. The inner block ends the signal blocking
        // before that.
        const QSignalBlocker block(Quick2);
        Quick2->setCurrentIndex(0);
    }
    try {
        switch (value) {
        case 1:
            TLoad::GetObj().MDForm(formClassOf<TAboutF>(), QStringLiteral("TfrmMain"));
            break;
        case 2:
            startUpdate();
            break;
        case 3:
            showHandedOver(registeredClass(QStringLiteral("TEmailF")));
            break;
        case 4:
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TAD420F")), QStringLiteral("TfrmMain"));
            break;
        case 5:
            TLoad::GetObj().MDForm(formClassOf<TAD_Remote>(), QStringLiteral("TfrmMain"));
            break;
        default:
            break;
        }
    } catch (const EClassNotFound &) {
        TfrmRs::Info(msgNotRegistered());
    }
}

void TfrmMain::addPersonalMenuEntry(const QString &caption, const QString &value, int tag)
{
    // The value has the form chooseMyMenu expects: the class name without the leading T,
    // optionally followed by a slash and more text. The tag is later handed to the rights check.
    MyMenu->addItem(caption, value);
    MyMenu->setItemData(MyMenu->count() - 1, tag, kTagRole);
}

void TfrmMain::chooseMyMenu(int index)
{
    if (index <= 0 || index >= MyMenu->count())
        return;
    // Value and tag are read by index, independently of the reset to entry 0 further down.
    const QString value = MyMenu->itemData(index, kValueRole).toString();
    const int tag = MyMenu->itemData(index, kTagRole).toInt();
    // Only the part before the first slash counts: "AD404F/2" becomes "TAD404F".
    const QString cls = QStringLiteral("T") + value.section(QLatin1Char('/'), 0, 0);
    {
        const QSignalBlocker block(MyMenu);
        MyMenu->setCurrentIndex(0);
    }
    try {
        // Logging out and the "AD406F" dialog come before the rights checks, so they stay open to
        // each user.
        if (cls == QLatin1String("TLogout")) {
            logout();
            return;
        }
        if (cls == QLatin1String("TAD406F")) {
            TLoad::GetObj().MDForm(registeredClass(cls), QStringLiteral("TfrmMain"));
            return;
        }
        const TPublicVar &pv = PublicVar();
        if (pv.SessionPowerApply == QLatin1String("Yes") && !Rights::CanOpenMyMenuForm(pv.SessionSabn, cls.mid(1), tag)) {
            refuse();
            return;
        }
        // codeOfClass gives 0 for a class without a menu code; such a screen cannot have been
        // withdrawn by code. For the others the same ban applies as in ProcFormLoad.
        if (const int code = MenuTree::codeOfClass(cls); code != 0 && codeWithdrawn(code)) {
            refuse();
            return;
        }
        TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(cls), 0);
        refreshButtons();
    } catch (const EClassNotFound &) {
        TfrmRs::Info(msgNotRegistered());
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    }
}

void TfrmMain::logout()
{
    // The new instance must find the single-instance lock free.
    ProgramStart::releaseLock();
    // The new process is started before this one quits. If that fails, the lock is taken back and
    // the window simply goes on working.
    if (!hooks().startDetached(QCoreApplication::applicationFilePath(), {})) {
        ProgramStart::acquireLock();
        TfrmRs::Error(QStringLiteral("프로그램을 다시 시작할 수 없습니다."));
        return;
    }
    hooks().quit();
}

void TfrmMain::startUpdate()
{
    const QString launcher = TPaths::programFolder() + QStringLiteral("/TovanelStart");
    // Tested before anything is changed, so a missing launcher leaves both the setting and the
    // running program as they were.
    if (!QFileInfo(launcher).isFile()) {
        TfrmRs::Info(QStringLiteral("업데이트 프로그램(TovanelStart)이 프로그램 폴더에 없습니다.\r\n"
                                    "관리자에게 문의해 주세요."));
        return;
    }
    try {
        // The flag is written before the launcher starts, because this program quits right
        // afterwards. If the start fails it goes back to 0, so no request is left behind.
        THelp::F_SETINT(QStringLiteral("srconfigf"), QStringLiteral("privateupdate"), 1);
        if (!hooks().startDetached(launcher, {})) {
            THelp::F_SETINT(QStringLiteral("srconfigf"), QStringLiteral("privateupdate"), 0);
            TfrmRs::Error(QStringLiteral("업데이트 프로그램(TovanelStart)을 실행할 수 없습니다."));
            return;
        }
    } catch (const std::exception &e) {
        // An error while writing the setting also ends up here, and the program keeps running.
        TfrmRs::Error(QStringLiteral("업데이트 프로그램(TovanelStart)을 실행할 수 없습니다.\r\n") +
                      QString::fromUtf8(e.what()));
        return;
    }
    // Reached only when the launcher has started.
    hooks().quit();
}

// ---- messages

void TfrmMain::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("RESET_QUICK2")) {
        const QSignalBlocker block(Quick2);
        Quick2->setCurrentIndex(0);
    } else if (code == QLatin1String("BTNSHOW")) {
        // The same order as kCodes, which supplies the parameter name for each button; any value
        // other than 0 enables it.
        QPushButton *buttons[6] = {BtnAdd, BtnSave, BtnCancel, BtnDelete, BtnPrint, BtnExcel};
        for (int i = 0; i < 6; ++i)
            buttons[i]->setEnabled(params.GetIntegers(QString::fromLatin1(kCodes[i])) != 0);
        // The flags hold for one BTNSHOW only. Code that wants buttons enabled without an open tab
        // has to set them again.
        TMbtn::vClear();
    } else if (code == QLatin1String("LOGINSTART")) {
        loginStart();
    } else if (code == QLatin1String("INITGRID")) {
        // Removes the current tab without closing its form, then shows the screen of the tab that
        // takes its place. TABCLEAR below removes the tab in the same way but neither calls for a
        // screen nor refreshes the buttons.
        const int i = MainTab->currentIndex();
        if (i >= 0)
            MainTab->removeTab(i);
        if (MainTab->count() > 0) {
            showActiveTabScreen();
            refreshButtons();
        }
    } else if (code == QLatin1String("TABCLEAR")) {
        const int i = MainTab->currentIndex();
        if (i >= 0)
            MainTab->removeTab(i);
    } else if (code == QLatin1String("BTNSAVEFOCUS")) {
        BtnSave->setFocus();
    }
}

void TfrmMain::loginStart()
{
    TPublicVar &pv = PublicVar();
    // The own company is the row "00000"; the table also holds the seal row.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_rpnm FROM pe100t WHERE ad_clcd = :p_ad_clcd"),
                           {{QStringLiteral(":p_ad_clcd"), QStringLiteral("00000")}});
    QString company, rep;
    // Without a matching row both names stay empty, which leads to the branch for a missing
    // company name below.
    if (Db::next(q)) {
        company = q.value(0).toString();
        rep = q.value(1).toString();
    }
    setWindowTitle(QStringLiteral("Tovanel ") + company + QLatin1Char(' ') + pv.SessionUserName + QLatin1Char(' ') +
                   pv.SessionJobTitle);
    pv.SessionRepName = rep;
    // A name of blanks counts as missing. The method then ends before a panel is chosen and before
    // Tag is set.
    if (company.trimmed().isEmpty()) {
        BtnSave->hide();
        TfrmRs::Info(QStringLiteral("[사용회사등록]에서 회사명을 등록 한 후 사용 하세요!"));
        return;
    }
    // Runs while Tag is not yet 1, so at the first login panelChanged does nothing and the pruning
    // at the end of this method is the only one.
    activateFirstVisiblePanel();
    // From here on panelChanged prunes the tree of each panel the user changes to.
    Tag = 1;
    if (pv.SessionLevel == QLatin1String("A"))
        return;
    // The system panel is pruned only when the user opens it.
    if (m_activePanel >= 0 && m_activePanel < 8 && !Rights::managesPanel(m_activePanel))
        pruneTree(m_trees[size_t(m_activePanel)]);
}
