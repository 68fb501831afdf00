/*
 * Shows one manual page as a picture in a scrollable window. TSRHelpF reads the page name from
 * TLoad's STRP1 while it is being constructed, so the opener must store it first. The
 * TManualImages functions turn the name into an address and download the picture within shared
 * limits. The result comes back through a callback that either fills the label or ends in
 * navigationError, which tells the user and closes the window.
 */
#include "core/HelpViewP.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/net/BoundedDownload.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace TManualImages {

QString address()
{
    QString a = TConfigFile::value(QStringLiteral("web"), QStringLiteral("manualimage")).toString().trimmed();
    // A value of spaces only is empty after trimming and gets no slash, so callers can still tell
    // that nothing is set.
    if (!a.isEmpty() && !a.endsWith(QLatin1Char('/')))
        a += QLatin1Char('/');
    return a;
}

QString pictureUrl(const QString &fileName)
{
    const QString base = address();
    if (base.isEmpty())
        return QString();
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing. "A 1.jpg" becomes
    // "A%201.jpg", and a "/" in the name becomes %2F instead of a further folder.
    return base + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

TLimits &limits()
{
    static TLimits l;
    return l;
}

void fetch(QNetworkAccessManager *net, const QString &url, QObject *context, std::function<void(const QImage &)> done)
{
    const TLimits bound = limits();
    // Past its size or its deadline the transfer is cut off and the picture counts as missing.
    TDownloadLimits l;
    l.maxBytes = bound.maxBytes;
    l.deadlineMs = bound.deadlineMs;
    l.stallMs = 30000;
    l.stallBytes = 1;
    // The viewer may be closed while the download runs; the guarded pointer is then null and done,
    // which uses the viewer, is not called.
    QPointer<QObject> alive(context);
    TBoundedDownload::fetchBytes(net, QUrl(url), l, [alive, done = std::move(done)](bool ok, const QByteArray &body) {
        if (alive)
            done(ok ? QImage::fromData(body) : QImage());
    });
}

} // namespace TManualImages

TSRHelpF::TSRHelpF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("Tovanel Manual (SRHelpF)"));
    resize(1000, 750);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    auto *h = new QHBoxLayout(top);
    h->setContentsMargins(6, 4, 6, 4);
    Button1 = new QPushButton(QStringLiteral("종료"), top);
    Button1->setObjectName("Button1");
    h->addStretch(1);
    h->addWidget(Button1);
    v->addWidget(top);
    auto *scroll = new QScrollArea(this);
    WebBrowser1 = new QLabel(scroll);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(WebBrowser1);
    scroll->setWidgetResizable(true);
    v->addWidget(scroll, 1);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    m_location = QStringLiteral("about:blank");
    const QString page = TLoad::GetObj().STRP1.trimmed();
    const QString url = TManualImages::pictureUrl(page + QStringLiteral(".jpg"));
    // The page name is tested as well, because an empty one would still give an address, ending in
    // ".jpg".
    if (url.isEmpty() || page.isEmpty()) {
        // Reported once the viewer's own loop runs, so that closing it ends that loop.
        QTimer::singleShot(0, this, &TSRHelpF::navigationError);
        return;
    }
    m_location = url;
    m_net = new QNetworkAccessManager(this);
    TManualImages::fetch(m_net, url, this, [this](const QImage &img) {
        if (img.isNull()) {
            navigationError();
            return;
        }
        WebBrowser1->setPixmap(QPixmap::fromImage(img));
    });
}

void TSRHelpF::navigationError()
{
    m_location = QStringLiteral("about:blank");
    WebBrowser1->clear();
    TfrmRs::Info(QStringLiteral("해당 부분의 Manual은 제공되지 않습니다.!"));
    close();
}
