#pragma once
// One HTTP(S) GET held to its bounds while it arrives: Qt keeps at most a small read buffer,
// every piece is handed on (or dropped) as it comes, and past the size bound, the deadline or
// a stall the transfer is aborted. Redirects are followed here, one request per hop, each
// with the same small buffer (Qt's own redirect following lets the next hop fill memory
// unchecked), never from https to http, at most kMaxRedirects hops. Every download of the
// program (files, the manual and remote-support pictures, the version files) goes through it.

#include "core/net/DownloadLimits.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class TBoundedDownload : public QObject
{
public:
    static constexpr int kMaxRedirects = 10;
    static constexpr qint64 kReadBuffer = 256 * 1024;

    struct TResult {
        bool ok = false;        // the whole body arrived within the bounds and the sink took it
        int status = 0;         // the last HTTP status, 0 when no server answered
        TDownloadStop stop = TDownloadStop::None;
        qint64 received = 0;    // body bytes read, over every hop
    };
    // Takes each piece of the final answer's body as it arrives; false stops the download
    // (a write that failed).
    using Sink = std::function<bool(const QByteArray &piece)>;
    using Done = std::function<void(const TResult &)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // Starts at once; done runs once, on this object's thread, after which the object deletes
    // itself. userAgent, when not empty, goes with every request.
    static TBoundedDownload *start(QNetworkAccessManager *net, const QUrl &url, const TDownloadLimits &limits, Sink sink,
                                   Done done, Progress progress = {}, const QString &userAgent = QString());
    // The same, waited for in a local event loop that keeps the user interface responsive.
    static TResult run(const QUrl &url, const TDownloadLimits &limits, Sink sink, Progress progress = {});

    // Reads a small body whole into memory within limits; empty when it failed.
    static void fetchBytes(QNetworkAccessManager *net, const QUrl &url, const TDownloadLimits &limits,
                           std::function<void(bool ok, const QByteArray &body)> done, const QString &userAgent = QString());

    // A redirect from `from` to `to` is followed: http or https, never from https to http.
    static bool redirectAllowed(const QUrl &from, const QUrl &to);

private:
    TBoundedDownload(QNetworkAccessManager *net, const TDownloadLimits &limits, Sink sink, Done done, Progress progress,
                     const QString &userAgent);
    void get(const QUrl &url);
    void take();
    void hopFinished();
    void cut(TDownloadStop why);
    void finish(bool ok);

    QNetworkAccessManager *m_net;
    TDownloadLimits m_limits;
    Sink m_sink;
    Done m_done;
    Progress m_progress;
    QString m_userAgent;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    int m_hops = 0;
    int m_status = 0;
    bool m_redirecting = false; // the answer is a redirect: its body is counted, not kept
    bool m_sinkFailed = false;
    bool m_finished = false;
    TDownloadStop m_stop = TDownloadStop::None;
    qint64 m_received = 0;
    qint64 m_lastMark = 0;
    QTimer m_deadline, m_stall;
};
