#pragma once
// Asks the update server whether a newer program version exists, without holding up the
// caller: the version file is fetched asynchronously with a time-out, and the answer
// arrives through a signal.
//
// Settings (config.ini [update]): server = base address of the update server (for example
// "https://update.example.com"); timeout = milliseconds to wait for the version file
// (default 5000). The version file is <server>/app/ver/Tovanel.inf, a small control file of
// lines "key=value" (sections in brackets allowed); its key "version" names the newest
// version as four dot-separated numbers. A file holding only a version text is accepted too.

#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace VersionCheck {
// Compares two versions number by number (2.2.10.0 is newer than 2.2.9.0); missing parts
// count as 0. Negative, 0 or positive like a comparison function.
int compareVersions(const QString &a, const QString &b);
// "1.0.0" -> "1.0.0.0": four numbers.
QString fourPart(const QString &version);
// The running program's own version as four numbers.
QString ownVersion();
// The version a program file carries: the running program's own version when path is the
// running program's file; empty for any other file or a missing one (on this platform a
// program file carries no version resource of its own).
QString GetFileVersion2(const QString &path);
// The version named by a version file's text; empty when it names none.
QString versionFromFile(const QByteArray &content);
// <server>/app/ver/Tovanel.inf; empty when no update server is configured.
QString versionFileUrl();
int timeoutMs();
} // namespace VersionCheck

// One asynchronous check. Emits finished once, with the latest version ("" when the
// version file could not be fetched or read), then deletes itself.
class TVersionCheck : public QObject
{
    Q_OBJECT
public:
    explicit TVersionCheck(QObject *parent = nullptr);
    ~TVersionCheck() override;
    // Starts the request; returns at once. An empty url finishes with "" on the next turn
    // of the event loop.
    void start(const QString &url, int timeoutMs);

signals:
    void finished(const QString &latest);

private:
    void done(const QString &latest);
    QNetworkAccessManager *m_net = nullptr;
    bool m_finished = false;
};
