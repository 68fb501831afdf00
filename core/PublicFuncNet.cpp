/*
 * Probes a TCP endpoint, checks the text of an IPv4 address and passes cipher calls on to TCipher;
 * the functions are independent of one another and share no state here.
 */
#include "core/PublicFuncNet.h"
#include "core/Cipher.h"

#include <QStringList>
#include <QTcpSocket>

bool TPublicFUNC_Net::PostConnect(const QString &host, const QString &port)
{
    QTcpSocket socket;
    socket.connectToHost(host.trimmed(), port.toUShort());
    const bool ok = socket.waitForConnected(1000);
    socket.abort();
    return ok;
}

bool TPublicFUNC_Net::IsValidIPv4(const QString &a)
{
    const QString t = a.trimmed();
    if (t.isEmpty())
        return false;
    const QStringList parts = t.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        bool ok = false;
        // An empty part fails toInt, so "1..2.3" is refused although it splits into four parts.
        const int v = p.trimmed().toInt(&ok);
        if (!ok || v < 0 || v > 255)
            return false;
    }
    return true;
}

QString TPublicFUNC_Net::GetEncrypt(const QString &pass) { return TCipher::GetEncrypt(pass); }
QString TPublicFUNC_Net::GetDecrypt(const QString &pass) { return TCipher::GetDecrypt(pass); }
