// The postcode pop-up's web view over Qt's web engine: the one library of the program that
// links the engine, loaded by the pop-up when it first opens (see PostcodeView.h).

#include "master/lookups/PostcodeView.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// One profile for every opening, kept in memory only: the widget's cookies and cache are of
// no use to the next search and have no place in the user's files.
QWebEngineProfile *postcodeProfile()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp);
        p->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        return p;
    }();
    return profile;
}

bool isWeb(const QUrl &url) { return url.scheme() == u"http" || url.scheme() == u"https"; }

// A window the widget asks for (a link opened in a new window) is handed to the desktop's
// browser at its first address and goes.
class TOutsidePage : public QWebEnginePage
{
public:
    TOutsidePage(std::function<void(const QUrl &)> open, QObject *parent)
        : QWebEnginePage(postcodeProfile(), parent), m_open(std::move(open))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (isWeb(url) && m_open)
            m_open(url);
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_open;
};

// The pop-up's page, and nothing else, in the pop-up: a navigation of the page itself to
// another address goes to the desktop's browser; the widget's own frames load as it needs.
// Script errors are not shown: a page whose script fails stays empty and the pop-up waits.
class TPostcodePage : public QWebEnginePage
{
public:
    TPostcodePage(const TPostcodeViewHooks &hooks, QObject *parent) : QWebEnginePage(postcodeProfile(), parent), m_hooks(hooks) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return isWeb(url) || url.scheme() == u"about";
        if (url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.port() == int(m_hooks.port))
            return true;
        if (isWeb(url) && m_hooks.openOutside)
            m_hooks.openOutside(url);
        return false;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return new TOutsidePage(m_hooks.openOutside, this); }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    TPostcodeViewHooks m_hooks;
};

class TWebPostcodeViews : public QObject, public TPostcodeViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TPostcodeViewFactory_iid)
    Q_INTERFACES(TPostcodeViewFactory)

public:
    bool usable() const override
    {
        QString renderer = qEnvironmentVariable("QTWEBENGINE_PROCESS_PATH");
        if (renderer.isEmpty())
            renderer = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/QtWebEngineProcess");
        const QFileInfo f(renderer);
        return f.isFile() && f.isExecutable();
    }

    QWidget *createView(QWidget *parent, const TPostcodeViewHooks &hooks) override
    {
        auto *view = new QWebEngineView(parent);
        auto *page = new TPostcodePage(hooks, view);
        view->setPage(page);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        if (hooks.rendererFailed)
            QObject::connect(page, &QWebEnginePage::renderProcessTerminated, view,
                             [failed = hooks.rendererFailed](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                                 if (status != QWebEnginePage::NormalTerminationStatus)
                                     failed();
                             });
        return view;
    }

    void load(QWidget *view, const QUrl &url) override
    {
        if (auto *v = qobject_cast<QWebEngineView *>(view))
            v->setUrl(url);
    }
};

} // namespace

#include "PostcodeWebView.moc"
