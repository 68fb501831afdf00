#pragma once
// Postcode search. The pop-up serves a page on the loopback address that hosts the outside
// postcode widget, shows it in a web view that fills the pop-up, and takes the zone code and
// address that the page sends back; it then answers its caller "POSTNO0" or "POSTNO1" and
// closes. The view shows only that page: any other address the widget opens goes to the
// desktop's browser. Where the web engine cannot start here, the pop-up says so and offers
// the desktop's browser for the same page.
//
// The page and its answer carry a random token of this opening: a request without it gets
// 403 and changes nothing, so no other page or program can put an address into the form.

#include "core/MsgForm.h"

#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class TLoopbackHttpServer;
class TPostcodeViewFactory;
struct TLoopbackRequest;
struct TLoopbackResponse;

class TSRONZipF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TSRONZipF(QWidget *parent = nullptr);
    ~TSRONZipF() override;

    static constexpr quint16 kFirstPort = 38181;
    static constexpr quint16 kLastPort = 38220;
    // Longest accepted answer values; a longer one is refused.
    static constexpr int kMaxPostLength = 10;
    static constexpr int kMaxAddrLength = 300;

    // How an address is handed to the desktop's browser (the page where the web engine cannot
    // start, and addresses outside the pop-up's page); tests put a recorder here.
    using BrowserOpener = std::function<void(const QUrl &)>;
    static void setBrowserOpener(BrowserOpener opener);

    // The settings entry of the widget's script address (config.ini).
    static QString scriptAddress();

    quint16 FHTTPPort() const { return m_port; }
    QString token() const { return m_token; }
    QUrl pageUrl() const;
    // The server's answer to one request (called by the server; public for tests).
    TLoopbackResponse ServeRequest(const TLoopbackRequest &request);

    QPushButton *closeButton() const { return m_close; }
    // The web view the page is shown in; null where its library or the web engine cannot
    // load here.
    QWidget *webView() const { return WebB; }
    // The address the web view was sent to; empty when it shows nothing.
    QUrl shownUrl() const { return m_shown; }
    // The pop-up could not show the page itself and offers the desktop's browser.
    bool offersDesktopBrowser() const;
    QPushButton *browserButton() const { return m_browser; }
    // The web view's library loads and its engine can start on this machine (its renderer
    // program is there).
    static bool webEngineUsable();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool StartPostcodeServer();
    void StopPostcodeServer();
    void WBLoadHTML();
    void offerDesktopBrowser();
    void takePending();
    void AnswerPostcode(const QString &post, const QString &addr);
    QByteArray WidgetPage() const;
    static QByteArray WrapPage(const QByteArray &body);

    QString m_caller;
    int m_slot = 0;
    QString m_opt; // STRP1 exactly as passed
    QString m_token;
    TLoopbackHttpServer *m_server = nullptr;
    quint16 m_port = 0;
    QString m_pendingPost, m_pendingAddr;
    QWidget *WebB = nullptr;
    TPostcodeViewFactory *m_views = nullptr; // the library WebB was made by
    QUrl m_shown;
    QLabel *m_info = nullptr;
    QPushButton *m_browser = nullptr;
    QPushButton *m_close = nullptr;
};
