#include "core/Main.h"
#include "core/Load.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QDate>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
TfrmMain *g_main = nullptr;
}

void TPagePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindowType() == false)
            w->setGeometry(rect());
}

TfrmMain::TfrmMain(QWidget *parent) : TMsgForm(parent)
{
    g_main = this;
    setObjectName("frmMain");
    setWindowTitle(QStringLiteral("Tovanel"));
    TfrmRs::dxSkinRcSkinForm(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    MainTab = new QTabBar(this);
    MainTab->setObjectName("MainTab");
    MainTab->setTabsClosable(true);
    MainTab->setExpanding(false);
    MainTab->setFixedHeight(28);
    MainPanel = new TPagePanel(this);
    MainPanel->setObjectName("MainPanel");
    lay->addWidget(MainTab);
    lay->addWidget(MainPanel, 1);
    connect(MainTab, &QTabBar::currentChanged, this, &TfrmMain::tabChanged);
    connect(MainTab, &QTabBar::tabCloseRequested, this, &TfrmMain::closeTab);
    PublicVar().SessionLoginDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

TfrmMain::~TfrmMain()
{
    if (g_main == this)
        g_main = nullptr;
}

TfrmMain *TfrmMain::instance() { return g_main; }

QString TfrmMain::activeClassName() const
{
    const int i = MainTab->currentIndex();
    return i < 0 ? QString() : MainTab->tabData(i).toString();
}

TMsgForm *TfrmMain::openScreen(const QString &className)
{
    return TLoad::GetObj().ShowForm(MainPanel, MainTab, registeredClass(className), 0);
}

void TfrmMain::tabChanged(int index)
{
    if (index < 0)
        return;
    if (TMsgForm *f = TLoad::xGetForm(MainTab->tabData(index).toString())) {
        f->show();
        f->raise();
    }
}

void TfrmMain::closeTab(int index)
{
    if (index < 0 || index >= MainTab->count())
        return;
    const QString name = MainTab->tabData(index).toString();
    MainTab->removeTab(index);
    if (TMsgForm *f = TLoad::xGetForm(name)) {
        f->hide();
        f->deleteLater();
    }
    tabChanged(MainTab->currentIndex());
}

// Placeholders of the window's login-facing surface until the navigation bar, personal menu
// and status bar exist.
void TfrmMain::setPanelVisible(int index, bool visible)
{
    if (index >= 0 && index < 9)
        m_panelVisible[index] = visible;
}
bool TfrmMain::isPanelVisible(int index) const { return index >= 0 && index < 9 && m_panelVisible[index]; }
void TfrmMain::hideAllPanels()
{
    for (bool &v : m_panelVisible)
        v = false;
}
void TfrmMain::activateFirstVisiblePanel() {}
void TfrmMain::addPersonalMenuEntry(const QString &caption, const QString &value, int tag)
{
    m_personalMenu.push_back({caption, value, tag});
}
void TfrmMain::removeTreeEntry(const QString &, int) {}
void TfrmMain::setStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < 5)
        m_status[panel] = text;
}
QString TfrmMain::statusText(int panel) const { return panel >= 0 && panel < 5 ? m_status[panel] : QString(); }
void TfrmMain::startVersionBlink() {}
