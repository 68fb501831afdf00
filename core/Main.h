#pragma once
// The program's main window: the tab set whose pages are the open screens, over the page
// area in which those screens lie on top of each other.

#include "core/MsgForm.h"

class QTabBar;

// The page area: every screen placed in it fills it.
class TPagePanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class TfrmMain : public TMsgForm
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    static TfrmMain *instance();

    QTabBar *MainTab;
    TPagePanel *MainPanel;

    // What the login does to the window. Navigation panels by index: 0 production, 1 media,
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

    // The class name on the active tab; empty when no tab is open.
    QString activeClassName() const;
    // Opens a registered screen class in a tab (or brings it forward).
    TMsgForm *openScreen(const QString &className);
    // Closes the screen of tab index and its tab; the screen of the new active tab is shown.
    void closeTab(int index);

private:
    void tabChanged(int index);
    bool m_panelVisible[9] = {};
    QString m_status[5];
    struct MenuEntry {
        QString caption, value;
        int tag;
    };
    std::vector<MenuEntry> m_personalMenu;
};

inline TfrmMain *frmMain() { return TfrmMain::instance(); }
