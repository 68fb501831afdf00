#pragma once
// Postcode search. The pop-up serves a page on the loopback address that hosts the outside
// postcode widget, opens it in the desktop's browser, and takes the zone code and address
// that the page sends back; it then answers its caller "POSTNO0" or "POSTNO1" and closes.
//
// The page and its answer carry a random token of this opening: a request without it gets
// 403 and changes nothing, so no other page or program can put an address into the form.

#include "core/MsgForm.h"

#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class TLoopbackHttpServer;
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

    // How the page is shown: the desktop's browser by default; tests put a recorder here.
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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool StartPostcodeServer();
    void StopPostcodeServer();
    void WBLoadHTML();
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
    QLabel *m_info = nullptr;
    QPushButton *m_close = nullptr;
};
