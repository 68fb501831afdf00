/*
 * Turns a configured server address into a version text and one signal, with helpers to normalise
 * and compare such texts. The caller takes the address and time-out from the settings helpers and
 * passes them to start, which hands the download to TBoundedDownload. The answer comes back
 * through a callback to done, which emits it and retires the object. Failed downloads and
 * unreadable version files both arrive as an empty text, so a listener cannot tell them apart.
 */
#include "core/VersionCheck.h"
#include "core/Paths.h"
#include "core/net/BoundedDownload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#ifndef TOVANEL_VERSION
#define TOVANEL_VERSION "0.0.0"
#endif

namespace VersionCheck {

// The first differing part decides. A part that is not a number reads as 0, so "1.x" equals "1.0".
int compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    const int n = int(std::max(pa.size(), pb.size()));
    for (int i = 0; i < n; ++i) {
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString fourPart(const QString &version)
{
    QStringList p = version.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (p.size() < 4)
        p << QStringLiteral("0");
    return p.mid(0, 4).join(QLatin1Char('.'));
}

QString ownVersion() { return fourPart(QStringLiteral(TOVANEL_VERSION)); }

QString GetFileVersion2(const QString &path)
{
    const QFileInfo f(path);
    if (!f.exists())
        return {};
    // Canonical paths resolve symbolic links, so a link to the program counts as the program
    // itself.
    if (f.canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return ownVersion();
    return {};
}

QString versionFromFile(const QByteArray &content)
{
    static const QRegularExpression versionText(QStringLiteral("^\\d+(\\.\\d+){0,3}$"));
    const QString text = QString::fromUtf8(content);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("version"), Qt::CaseInsensitive) == 0) {
            const QString v = line.mid(eq + 1).trimmed();
            // The first version key decides: a malformed value there gives an empty text, and no
            // later line is tried.
            return versionText.match(v).hasMatch() ? v : QString();
        }
    }
    const QString whole = text.trimmed();
    return versionText.match(whole).hasMatch() ? whole : QString();
}

QString versionFileUrl()
{
    QString server = TConfigFile::value("update", "server").toString().trimmed();
    if (server.isEmpty())
        return {};
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    return server + QStringLiteral("/app/ver/Tovanel.inf");
}

int timeoutMs()
{
    bool ok = false;
    const int t = TConfigFile::value("update", "timeout").toInt(&ok);
    // A missing, non-numeric, zero or negative setting falls back to the default.
    return ok && t > 0 ? t : 5000;
}

} // namespace VersionCheck

namespace {
constexpr qint64 kMaxVersionFileBytes = 64 * 1024;
} // namespace

TVersionCheck::TVersionCheck(QObject *parent) : QObject(parent) {}

TVersionCheck::~TVersionCheck() = default;

void TVersionCheck::start(const QString &url, int timeoutMs)
{
    m_net = new QNetworkAccessManager(this);
    // A version file is a few lines: one announced or arriving larger than that is not one,
    // and the whole answer comes within the timeout, however it trickles.
    TDownloadLimits limits;
    limits.maxBytes = kMaxVersionFileBytes;
    limits.deadlineMs = timeoutMs;
    limits.stallMs = 0;
    // An empty or unusable address finishes with "" on the next turn of the event loop.
    TBoundedDownload::fetchBytes(
        m_net, QUrl(url), limits, [this](bool ok, const QByteArray &body) { done(ok ? VersionCheck::versionFromFile(body) : QString()); },
        QStringLiteral("TWebUpdate"));
}

void TVersionCheck::done(const QString &latest)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that leads back here cannot emit twice.
    m_finished = true;
    emit finished(latest);
    // Deletion waits for the event loop because the download's callback is still running; the
    // object must therefore be created with new.
    deleteLater();
}
