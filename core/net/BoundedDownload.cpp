/*
 * Runs one GET as a chain of replies, one per redirect hop, and ends it with a single result.
 * start arms the timers and get sends a hop; the signals of the current reply lead to the header
 * checks, to take for the body and to hopFinished, which either calls get for the next hop or goes
 * to finish. Timers and size checks go through cut, which notes the reason and aborts the running
 * reply, so that end too passes through hopFinished. The byte count, the hop count and the timers
 * run on across hops.
 */
#include "core/net/BoundedDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

bool TBoundedDownload::redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QString scheme = to.scheme().toLower();
    if (!to.isValid() || to.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // Only the step down is refused: http to https passes, as does a move within one scheme.
    return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
}

TBoundedDownload::TBoundedDownload(QNetworkAccessManager *net, const TDownloadLimits &limits, Sink sink, Done done,
                                   Progress progress, const QString &userAgent)
    : QObject(net), m_net(net), m_limits(limits), m_sink(std::move(sink)), m_done(std::move(done)),
      m_progress(std::move(progress)), m_userAgent(userAgent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { cut(TDownloadStop::Deadline); });
    connect(&m_stall, &QTimer::timeout, this, [this] {
        // Compares whole intervals: with stallBytes 16384, a count that went from 100000 to 110000
        // gained 10000 and is cut.
        if (m_received - m_lastMark < m_limits.stallBytes)
            cut(TDownloadStop::Stalled);
        m_lastMark = m_received;
    });
}

TBoundedDownload *TBoundedDownload::start(QNetworkAccessManager *net, const QUrl &url, const TDownloadLimits &limits,
                                          Sink sink, Done done, Progress progress, const QString &userAgent)
{
    // The manager becomes the parent, so it must stay alive until done has run.
    auto *d = new TBoundedDownload(net, limits, std::move(sink), std::move(done), std::move(progress), userAgent);
    // Armed once here and not in get, so a row of slow redirects shares one deadline.
    if (limits.deadlineMs > 0)
        d->m_deadline.start(limits.deadlineMs);
    if (limits.stallMs > 0)
        d->m_stall.start(limits.stallMs);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Answered on the next turn of the loop, as a request that failed would be.
        QTimer::singleShot(0, d, [d] { d->finish(false); });
        return d;
    }
    d->get(url);
    return d;
}

void TBoundedDownload::get(const QUrl &url)
{
    m_url = url;
    m_status = 0;
    m_redirecting = false;
    QNetworkRequest req(url);
    // With the manual policy a 3xx answer simply finishes, and hopFinished decides about the next
    // hop.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_limits.stallMs > 0)
        req.setTransferTimeout(m_limits.stallMs);
    if (!m_userAgent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    QNetworkReply *reply = m_net->get(req);
    m_reply = reply;
    // Qt keeps no more than this unread; what is read is handed on at once.
    reply->setReadBufferSize(kReadBuffer);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A signal from an earlier hop must not touch the state of the current one.
        if (reply != m_reply)
            return;
        m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 3xx without a target, such as 304, is no redirect here and fails in hopFinished.
        m_redirecting = m_status >= 300 && m_status < 400 &&
                        reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid();
        // A refusal's page is never wanted, whatever its size.
        if (m_status >= 400 && reply->isRunning()) {
            // abort emits finished at once, so hopFinished has already run when this returns.
            reply->abort();
            return;
        }
        // A length announced beyond the bound is refused before its first byte.
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // Earlier hops count too: with maxBytes 1000, 300 bytes read from a redirect and 800
        // announced make 1100, which is cut. A body without an announced length is caught in take.
        if (known && m_limits.maxBytes >= 0 && m_received + announced > m_limits.maxBytes)
            cut(TDownloadStop::TooLarge);
    });
    connect(reply, &QIODevice::readyRead, this, [this, reply] {
        if (reply == m_reply)
            take();
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 got, qint64 total) {
        if (reply == m_reply && m_progress && !m_redirecting)
            m_progress(got, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == m_reply)
            hopFinished();
    });
}

void TBoundedDownload::take()
{
    // abort closes the reply and can bring hopFinished back here, so a closed or refused reply is
    // not read.
    if (!m_reply || m_finished || m_stop != TDownloadStop::None || !m_reply->isOpen() || m_status >= 400)
        return;
    const QByteArray piece = m_reply->readAll();
    m_received += piece.size();
    // Checked before the sink is called, so the piece that crosses the bound is never handed on.
    if (m_limits.maxBytes >= 0 && m_received > m_limits.maxBytes) {
        cut(TDownloadStop::TooLarge);
        return;
    }
    // A redirect's own body counts against the bound but is nobody's data.
    if (!m_redirecting && !m_sinkFailed && m_sink && !m_sink(piece)) {
        // Set before abort, because hopFinished runs inside that call and reads the flag.
        m_sinkFailed = true;
        m_reply->abort();
    }
}

void TBoundedDownload::hopFinished()
{
    QNetworkReply *reply = m_reply;
    // Collects what arrived after the last readyRead; the sink may get an empty piece here.
    if (m_stop == TDownloadStop::None)
        take();
    if (const int last = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); last != 0)
        m_status = last;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    // Deletion waits for the event loop, so reply can still be read below.
    reply->deleteLater();
    m_reply = nullptr;
    if (m_stop == TDownloadStop::None && !m_sinkFailed && reply->error() == QNetworkReply::NoError && target.isValid() &&
        m_status >= 300 && m_status < 400) {
        // The target may be relative: ../d against the path /a/b/c gives /a/d.
        const QUrl next = m_url.resolved(target.toUrl());
        // The tenth redirect is still followed and the eleventh fails, so one download sends at
        // most 11 requests.
        if (++m_hops > kMaxRedirects || !redirectAllowed(m_url, next)) {
            finish(false);
            return;
        }
        get(next);
        return;
    }
    finish(m_stop == TDownloadStop::None && !m_sinkFailed && reply->error() == QNetworkReply::NoError && m_status < 300);
}

void TBoundedDownload::cut(TDownloadStop why)
{
    // The first reason wins; a later timer or size check cannot replace it.
    if (m_finished || m_stop != TDownloadStop::None)
        return;
    m_stop = why;
    // When take calls this from hopFinished, the reply is set but no longer running. Neither
    // branch applies then, and hopFinished itself goes on to finish with m_stop set.
    if (m_reply && m_reply->isRunning())
        m_reply->abort(); // finishes the hop, which finishes the download
    else if (!m_reply)
        finish(false);
}

void TBoundedDownload::finish(bool ok)
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    m_stall.stop();
    if (m_reply) {
        QNetworkReply *r = m_reply;
        m_reply = nullptr;
        r->disconnect(this);
        if (r->isRunning())
            r->abort();
        r->deleteLater();
    }
    // Written before done runs, so done can read it; the caller's variable must live until then.
    if (m_limits.stopped)
        *m_limits.stopped = m_stop;
    const TResult result{ok, m_status, m_stop, m_received};
    // The callback and the result are locals, so calling done needs no member of this object.
    const Done done = std::move(m_done);
    deleteLater();
    if (done)
        done(result);
}

TBoundedDownload::TResult TBoundedDownload::run(const QUrl &url, const TDownloadLimits &limits, Sink sink, Progress progress)
{
    // Destroying this manager on return also takes the download object, should its deferred
    // deletion still be pending.
    QNetworkAccessManager net;
    TResult result;
    bool over = false;
    QEventLoop loop;
    start(&net, url, limits, std::move(sink),
          [&](const TResult &r) {
              result = r;
              over = true;
              loop.quit();
          },
          std::move(progress));
    // A quit before exec has no effect, so a download that ended inside start would leave the loop
    // waiting for ever.
    if (!over)
        loop.exec();
    return result;
}

void TBoundedDownload::fetchBytes(QNetworkAccessManager *net, const QUrl &url, const TDownloadLimits &limits,
                                  std::function<void(bool ok, const QByteArray &body)> done, const QString &userAgent)
{
    // Shared by the two callbacks. The sink never refuses a piece, so only maxBytes bounds the
    // memory used.
    auto body = std::make_shared<QByteArray>();
    start(
        net, url, limits,
        [body](const QByteArray &piece) {
            body->append(piece);
            return true;
        },
        [body, done = std::move(done)](const TResult &r) {
            // A part of a body is not passed on: on failure done gets an empty array.
            if (done)
                done(r.ok, r.ok ? *body : QByteArray());
        },
        {}, userAgent);
}
