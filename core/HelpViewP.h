#pragma once
// The manual viewer: one picture per screen, fetched from the manual-image address of the
// installation (config.ini [web] manualimage, a folder ending in "/app/Manual_Image/").

#include "core/MsgForm.h"

#include <functional>

class QImage;
class QLabel;
class QNetworkAccessManager;
class QPushButton;

namespace TManualImages {
// The manual-image address, with a trailing "/"; empty when not set.
QString address();
// The address of one picture of that folder (file name percent-encoded); empty when the
// address is not set.
QString pictureUrl(const QString &fileName);
// A manual page is one picture of a few megabytes: a larger one, announced or received, or
// one not whole by the deadline, is not shown (the viewer reports the page as missing).
struct TLimits {
    qint64 maxBytes = 32LL * 1024 * 1024;
    int deadlineMs = 60000;
};
TLimits &limits(); // tests may shorten them
// Fetches one picture within limits() and hands it to done on context's thread (a null
// image when it is missing, not a picture, too large or too slow).
void fetch(QNetworkAccessManager *net, const QString &url, QObject *context, std::function<void(const QImage &)> done);
} // namespace TManualImages

class TSRHelpF : public TMsgForm
{
    Q_OBJECT
public:
    explicit TSRHelpF(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr;
    QLabel *WebBrowser1 = nullptr;
    // The picture address asked for ("about:blank" before and after an error).
    QString location() const { return m_location; }

private:
    void navigationError();
    QNetworkAccessManager *m_net = nullptr;
    QString m_location;
};
