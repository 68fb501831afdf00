#pragma once
// The postcode pop-up's web view lives in a library of its own, loaded when the pop-up first
// opens: Qt's web engine costs every start tens of megabytes and a third more start-up time
// when linked into the program, and only this pop-up uses it. The library's root object is a
// factory of this interface; the pop-up sees the view only as a widget and through it.
//
// Header only, and no moc: the library includes it without linking anything of ours.

#include <QtPlugin>
#include <QUrl>
#include <functional>

class QWidget;

// What the view tells the pop-up.
struct TPostcodeViewHooks {
    // The pop-up's loopback server: its pages, and only they, are shown in the view.
    quint16 port = 0;
    // Any other address the page or the widget opens, for the desktop's browser.
    std::function<void(const QUrl &)> openOutside;
    // The engine's renderer ended abnormally (it could not start here).
    std::function<void()> rendererFailed;
};

class TPostcodeViewFactory
{
public:
    virtual ~TPostcodeViewFactory() = default;
    // The engine can start on this machine: its renderer program is there. Without it the
    // engine ends the whole program at its first page, so no view is made then.
    virtual bool usable() const = 0;
    // A new view, a child of parent, in the engine's one in-memory profile.
    virtual QWidget *createView(QWidget *parent, const TPostcodeViewHooks &hooks) = 0;
    // Sends a view made here to an address.
    virtual void load(QWidget *view, const QUrl &url) = 0;
};

#define TPostcodeViewFactory_iid "tovanel.TPostcodeViewFactory/1"
Q_DECLARE_INTERFACE(TPostcodeViewFactory, TPostcodeViewFactory_iid)
