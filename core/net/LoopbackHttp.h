#pragma once
// A small HTTP/1.0 server on the loopback address for pages that the program serves to the
// desktop's browser and that answer back to it. It runs on the event loop of the thread
// that owns it (the user-interface thread), one request per connection, no keep-alive.
// Requests from anything but 127.0.0.1, requests with an oversized head and anything that
// is not a plain GET are refused before the handler sees them.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct TLoopbackRequest {
    QString method;       // "GET"
    QString path;         // decoded path in small letters; an empty path is "/"
    QUrlQuery query;      // the query of the request target
    QHostAddress peer;
};

struct TLoopbackResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html; charset=utf-8";
};

class TLoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<TLoopbackResponse(const TLoopbackRequest &)>;

    // The longest request head accepted (request line and headers).
    static constexpr int kMaxHeadBytes = 8192;

    explicit TLoopbackHttpServer(Handler handler, QObject *parent = nullptr);
    ~TLoopbackHttpServer() override;

    // Listens on 127.0.0.1 on the first free port of first..last (0..0: any free port);
    // false when none could be bound (errorString() holds the last platform error).
    bool listen(quint16 first, quint16 last);
    void close();
    bool isListening() const;
    quint16 port() const { return m_port; }
    QString errorString() const { return m_error; }

    // The response for a request as the server would give it: the peer and method checks
    // first, then the handler. Public so the checks can be tried without a socket.
    TLoopbackResponse respond(const TLoopbackRequest &request) const;

    static QByteArray statusText(int status);
    // A simple refusal page for status (403, 404, ...).
    static TLoopbackResponse refusal(int status);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void reply(QTcpSocket *socket, const TLoopbackResponse &response);

    Handler m_handler;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    QString m_error;
};
