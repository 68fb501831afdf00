#pragma once
// A hostile download peer on the loopback: per path, a body of any length produced as the
// client reads it (never held in memory), with or without a Content-Length, sent as fast as
// the client takes it or one byte at a time with a pause between. Runs on the event loop of
// the test's thread, which the download's own loop keeps turning.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <algorithm>
#include <functional>
#include <memory>
#include <condition_variable>
#include <mutex>

namespace TestSupport {

class TStreamServer : public QObject
{
public:
    struct Stream {
        qint64 size = 0;       // bytes the body would have
        bool announce = false; // send Content-Length: size
        int gapMs = 0;         // 0: as fast as read; else `chunk` bytes, then this pause
        int chunk = 1;
        bool chunked = false;  // HTTP/1.1 with Transfer-Encoding: chunked, each piece framed
    };

    TStreamServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                accept(s);
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    // Paths in small letters, as asked.
    QMap<QString, QByteArray> pages;
    QMap<QString, Stream> streams;
    // Path -> the address a "302 Found" sends the client on to.
    QMap<QString, QString> redirects;
    QStringList asked;
    qint64 sent = 0; // body bytes written to every client so far
    // Called after every piece of a stream is written (tests measure the disk there).
    std::function<void()> onWrite;

private:
    void accept(QTcpSocket *s)
    {
        auto head = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s, head] {
            if (head->endsWith("\r\n\r\n"))
                return;
            *head += s->readAll();
            if (!head->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> line = head->left(head->indexOf("\r\n")).split(' ');
            const QString path = QString::fromLatin1(line.value(1)).toLower();
            asked << path;
            *head = "\r\n\r\n";
            answer(s, path);
        });
    }

    // One piece of a body, framed when the stream is chunked.
    static void put(QTcpSocket *s, const Stream &st, const char *data, qint64 n)
    {
        if (st.chunked)
            s->write(QByteArray::number(n, 16) + "\r\n");
        s->write(data, n);
        if (st.chunked)
            s->write("\r\n");
    }
    static void end(QTcpSocket *s, const Stream &st)
    {
        if (st.chunked)
            s->write("0\r\n\r\n");
        s->disconnectFromHost();
    }

    void answer(QTcpSocket *s, const QString &path)
    {
        if (pages.contains(path)) {
            const QByteArray body = pages.value(path);
            s->write("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n\r\n" + body);
            s->disconnectFromHost();
            return;
        }
        if (redirects.contains(path)) {
            s->write("HTTP/1.1 302 Found\r\nLocation: " + redirects.value(path).toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        if (!streams.contains(path)) {
            s->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Stream st = streams.value(path);
        QByteArray headLines = st.chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Type: application/octet-stream\r\n"
                                          : "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n";
        if (st.announce && !st.chunked)
            headLines += "Content-Length: " + QByteArray::number(st.size) + "\r\n";
        s->write(headLines + "\r\n");
        auto left = std::make_shared<qint64>(st.size);
        QPointer<QTcpSocket> guard(s);
        if (st.gapMs > 0) {
            auto *timer = new QTimer(s);
            const qint64 chunk = std::max(1, st.chunk);
            connect(timer, &QTimer::timeout, s, [this, s, left, timer, chunk, st] {
                if (*left <= 0 || s->state() != QAbstractSocket::ConnectedState) {
                    timer->stop();
                    return;
                }
                const qint64 n = std::min(*left, chunk);
                put(s, st, QByteArray(int(n), 'x').constData(), n);
                *left -= n;
                sent += n;
                if (onWrite)
                    onWrite();
                if (*left <= 0)
                    end(s, st);
            });
            timer->start(st.gapMs);
            return;
        }
        // Fed as the client drains it: a little more whenever little is left to send.
        auto feed = [this, guard, left, st] {
            static const QByteArray piece(64 * 1024, 'x');
            QTcpSocket *sock = guard.data();
            while (sock && *left > 0 && sock->state() == QAbstractSocket::ConnectedState && sock->bytesToWrite() < 256 * 1024) {
                const qint64 n = std::min<qint64>(*left, piece.size());
                put(sock, st, piece.constData(), n);
                *left -= n;
                sent += n;
                if (onWrite)
                    onWrite();
            }
            if (sock && *left <= 0)
                end(sock, st);
        };
        connect(s, &QTcpSocket::bytesWritten, s, feed);
        feed();
    }

    QTcpServer m_server;
};

// The same peer on a thread of its own: it writes as fast as the loopback takes the bytes,
// whatever the test's thread is doing, as a server on another computer would.
class TStreamServerThread : public QThread
{
public:
    // setUp fills the peer's pages, streams and redirects once it listens.
    explicit TStreamServerThread(std::function<void(TStreamServer &)> setUp) : m_setUp(std::move(setUp))
    {
        start();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_base.isEmpty(); });
    }
    ~TStreamServerThread() override
    {
        quit();
        wait();
    }
    QString base() const { return m_base; }
    qint64 sent() const { return m_sent; }

protected:
    void run() override
    {
        TStreamServer server;
        m_setUp(server);
        server.onWrite = [this, &server] { m_sent = server.sent; };
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_base = server.base();
        }
        m_ready.notify_all();
        exec();
    }

private:
    std::function<void(TStreamServer &)> m_setUp;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    QString m_base;
    std::atomic<qint64> m_sent{0};
};

// Bytes of every file under folder (0 when it does not exist).
inline qint64 folderBytes(const QString &folder)
{
    qint64 n = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        n += it.fileInfo().size();
    }
    return n;
}

} // namespace TestSupport
