/*
 * A small HTTP server on the IPv4 loopback address that answers one GET per connection and then
 * closes it. onNewConnection wires up each socket, onReadyRead gathers the request head and parses
 * it, respond picks a refusal or the handler's answer, and reply sends it. What is known of a
 * connection between reads is kept in properties of its socket, so it goes away with the socket.
 */
#include "core/net/LoopbackHttp.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
const char *const kHeadBuffer = "tovanelHead";
// A connection that sends no complete request within this time is dropped.
constexpr int kRequestTimeoutMs = 10000;
} // namespace

TLoopbackHttpServer::TLoopbackHttpServer(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TLoopbackHttpServer::onNewConnection);
}

TLoopbackHttpServer::~TLoopbackHttpServer() { close(); }

bool TLoopbackHttpServer::listen(quint16 first, quint16 last)
{
    close();
    // The counter is wider than a port: a 16-bit one would wrap from 65535 to 0 and never pass a
    // last of 65535. After a failure m_error holds the message of the last port tried.
    for (quint32 p = first; p <= last; ++p) {
        if (m_server->listen(QHostAddress(QHostAddress::LocalHost), quint16(p))) {
            m_port = m_server->serverPort(); // port 0 asks the system for a free one
            m_error.clear();
            return true;
        }
        m_error = m_server->errorString();
    }
    return false;
}

void TLoopbackHttpServer::close()
{
    // Stops only the accepting of connections; sockets already accepted can still be answered.
    if (m_server->isListening())
        m_server->close();
    m_port = 0;
}

bool TLoopbackHttpServer::isListening() const { return m_server->isListening(); }

QByteArray TLoopbackHttpServer::statusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

TLoopbackResponse TLoopbackHttpServer::refusal(int status)
{
    TLoopbackResponse r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = QByteArray::number(status) + ' ' + statusText(status) + '\n';
    return r;
}

TLoopbackResponse TLoopbackHttpServer::respond(const TLoopbackRequest &request) const
{
    // Only this computer's own loopback may talk to the program.
    if (request.peer != QHostAddress(QHostAddress::LocalHost))
        return refusal(403);
    if (request.method != u"GET")
        return refusal(405);
    // The handler sees only GET requests from loopback; without a handler every such request gets
    // 404.
    return m_handler ? m_handler(request) : refusal(404);
}

void TLoopbackHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QTcpSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // The socket is the timer's context, so nothing fires once it is deleted.
        QTimer::singleShot(kRequestTimeoutMs, s, [s] { s->abort(); });
    }
}

void TLoopbackHttpServer::onReadyRead(QTcpSocket *s)
{
    // Bytes after the answer, such as a request body, are read and dropped, so no second request
    // is served.
    if (s->property("answered").toBool()) {
        s->readAll();
        return;
    }
    // A head may arrive in pieces, and the blank line may be split between them, so the search
    // runs over everything received so far.
    QByteArray head = s->property(kHeadBuffer).toByteArray() + s->readAll();
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHeadBytes)
            reply(s, refusal(431));
        else
            s->setProperty(kHeadBuffer, head);
        return;
    }
    // A head that arrives complete in one read has not passed the size check above.
    if (end > kMaxHeadBytes) {
        reply(s, refusal(431));
        return;
    }
    const QByteArray line = head.left(head.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/")) {
        reply(s, refusal(400));
        return;
    }
    TLoopbackRequest req;
    req.method = QString::fromLatin1(parts.at(0));
    req.peer = s->peerAddress();
    if (req.peer.protocol() == QAbstractSocket::IPv6Protocol) {
        bool ok = false;
        const quint32 v4 = req.peer.toIPv4Address(&ok);
        if (ok)
            req.peer = QHostAddress(v4);
    }
    const QUrl url(QString::fromLatin1(parts.at(1)), QUrl::StrictMode);
    if (!url.isValid()) {
        reply(s, refusal(400));
        return;
    }
    // Handlers must compare with lower-case, decoded paths: /Show%20Me arrives as /show me. The
    // query keeps its case.
    req.path = url.path(QUrl::FullyDecoded).toLower();
    if (req.path.isEmpty())
        req.path = QStringLiteral("/");
    req.query = QUrlQuery(url);
    reply(s, respond(req));
}

void TLoopbackHttpServer::reply(QTcpSocket *s, const TLoopbackResponse &r)
{
    // Set first, so later input on this socket is not taken for a request.
    s->setProperty("answered", true);
    QByteArray out = "HTTP/1.0 " + QByteArray::number(r.status) + ' ' + statusText(r.status) + "\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    out += r.body;
    s->write(out);
    // Closes only after the pending bytes are written, where abort would discard them;
    // disconnected then deletes the socket.
    s->disconnectFromHost();
}
