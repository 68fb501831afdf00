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

    // The class name on the active tab; empty when no tab is open.
    QString activeClassName() const;
    // Opens a registered screen class in a tab (or brings it forward).
    TMsgForm *openScreen(const QString &className);
    // Closes the screen of tab index and its tab; the screen of the new active tab is shown.
    void closeTab(int index);

private:
    void tabChanged(int index);
};

inline TfrmMain *frmMain() { return TfrmMain::instance(); }
