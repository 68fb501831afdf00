#pragma once
// The program's main window: the navigation bar with the menu trees on the left, the row of
// command buttons on top, the tab set whose pages are the open screens over the page area in
// which those screens lie on top of each other, the quick and personal menus and the status
// bar. It does no business work: buttons become messages to the screen of the active tab,
// menus open screens through the form loader, and screens talk back by messages.

#include "core/MsgForm.h"

#include <QSet>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct TFormClass;

// The page area: every screen placed in it fills it.
class TPagePanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The six command-button flags a screen fills to answer "BTNREFRESH":
// 0 add, 1 save, 2 cancel, 3 delete, 4 print, 5 Excel; 1 = offered.
class TMbtn
{
public:
    static void vAll();
    static void vClear();
    static int vGet(int i);      // 0 outside 0..5
    static void vSet(int i, int value); // ignored outside 0..5
};

class TfrmMain : public TMsgForm
{
    Q_OBJECT
public:
    // startLogin: run the login dialog half a second after creation (the program's start
    // asks for it; tests build the window without it).
    explicit TfrmMain(QWidget *parent = nullptr, bool startLogin = false);
    ~TfrmMain() override;

    static TfrmMain *instance();

    // Outside effects of log-out and update, replaceable by tests.
    struct Hooks {
        std::function<bool(const QString &program, const QStringList &args)> startDetached;
        std::function<void()> quit;
    };
    static Hooks &hooks();

    // ---- widgets, named as the system names them
    QFrame *pnTopBg = nullptr;
    QToolButton *BtnForm = nullptr;
    QPushButton *BtnAdd = nullptr, *BtnSave = nullptr, *BtnCancel = nullptr, *BtnDelete = nullptr,
                *BtnPrint = nullptr, *BtnExcel = nullptr;
    QToolButton *BtnHelp = nullptr;
    QPushButton *BtnExit = nullptr;
    QComboBox *MyMenu = nullptr;
    QComboBox *Quick2 = nullptr;
    QWidget *LeftPanel = nullptr;
    QWidget *LeftBarMenu = nullptr;
    QToolButton *FoldBtn = nullptr;
    QSplitter *cxMainLeftSplit = nullptr;
    QTabBar *MainTab = nullptr;
    QToolButton *TabListBtn = nullptr;
    TPagePanel *MainPanel = nullptr;
    QMenu *CloseMenu = nullptr;
    QMenu *POP_MENU = nullptr;
    QStatusBar *StatusBar = nullptr;
    QTimer *tmr = nullptr;
    QTimer *VerCheck = nullptr;
    // 1 after "LOGINSTART": from then on a panel change prunes the new panel's tree.
    int Tag = 0;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // ---- the login's surface. Navigation panels by index: 0 production, 1 media,
    // 2 expenses, 3 codes, 4 personnel, 5 accounting, 6 online, 7 bus, 8 system.
    void setPanelVisible(int index, bool visible);
    bool isPanelVisible(int index) const;
    void hideAllPanels();
    void activateFirstVisiblePanel();
    // Personal menu: entries after the fixed ones (caption, value "AD404F/Z"-style, tag).
    void addPersonalMenuEntry(const QString &caption, const QString &value, int tag);
    // Removes the first entry of a menu tree ("TreeSYS", ...) whose menu code is menuCode.
    void removeTreeEntry(const QString &treeName, int menuCode);
    // Status bar panels 0..4.
    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;
    // Starts the blinking of status panel 3 (the version notice).
    void startVersionBlink();

    // ---- navigation bar
    int activePanel() const { return m_activePanel; }
    void setActivePanel(int index);
    QTreeWidget *tree(const QString &treeName) const;
    QTreeWidget *panelTree(int index) const { return m_trees.at(size_t(index)); }
    // Removes the entries the user holds no right for, and the groups left empty.
    void pruneTree(QTreeWidget *tree);
    // A mouse press on a tree node: a left press on an enabled leaf opens its screen.
    void treeNodePressed(QTreeWidgetItem *item, Qt::MouseButton button);
    // The navigation bar's fold button.
    void foldPressed();

    // ---- dispatch and tabs
    // Opens the screen of a menu code (tab or modal), then refreshes the command buttons.
    void ProcFormLoad(int code);
    // The class name on the active tab; empty when no tab is open.
    QString activeClassName() const;
    // Opens a registered screen class in a tab (or brings it forward).
    TMsgForm *openScreen(const QString &className);
    // A screen handed over by another screen: opened in a tab of the main window with the
    // command buttons of the user's rights on it, as the menus open it ("BTNREFRESH" to it);
    // without a main window a window of its own.
    static TMsgForm *showHandedOver(const TFormClass &cls);
    // "BTNREFRESH" to the screen of the active tab, or the buttons off when no tab is open.
    void refreshButtons();
    // A command button pressed (tag 0..5): a choice pop-up or the code to the active screen.
    void commandButtonClicked(int tag);
    // The code of tag sent to the screen of the active tab; nothing when no tab is open.
    void sendCommand(int tag);
    void floatActiveScreen();
    void helpClicked();
    // The user clicked tab index.
    void tabClicked(int index);
    // Closes the screen of tab index and its tab; the screen of the new active tab is shown.
    void closeTab(int index);
    // Closes every tab but the one named keepName (none when empty), from the last to the first.
    void closeTabs(const QString &keepName);
    // The right-click menu of the tab set; false (no menu) with fewer than two tabs.
    bool showCloseMenu(const QPoint &globalPos);

    // ---- quick and personal menus
    void chooseQuick(int value);
    void chooseMyMenu(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTopBar();
    QWidget *buildNavigationBar();
    void buildTrees();
    void buildMenus();
    void storeWorkArea();
    void panelChanged(int index);
    void tabChanged(int index);
    void verCheckTick();
    void popChoices(int tag, const QString &className, const QPoint &at);
    void showActiveTabScreen();
    void logout();
    void startUpdate();
    void loginStart();
    bool codeWithdrawn(int code) const { return m_withdrawn.contains(code); }
    void refuse();

    std::array<QToolButton *, 9> m_headers{};
    std::array<QTreeWidget *, 9> m_trees{};
    std::array<bool, 9> m_panelVisible{};
    std::array<QLabel *, 5> m_status{};
    int m_activePanel = -1;
    bool m_shownOnce = false;
    // Codes whose only tree entry the login withdrew (the maintenance tool): no other way in.
    QSet<int> m_withdrawn;
};

inline TfrmMain *frmMain() { return TfrmMain::instance(); }
