#pragma once
// Shared functions: TCP probe, address check, password cipher.

#include <QString>

class TPublicFUNC_Net
{
public:
    // TCP reachability probe with a one-second connect wait.
    static bool PostConnect(const QString &host, const QString &port);
    // Four dot-separated whole numbers 0..255; blanks around the text or a part are allowed.
    static bool IsValidIPv4(const QString &a);

    // Stored form of login passwords under the installation's pass phrase.
    static QString GetEncrypt(const QString &pass);
    static QString GetDecrypt(const QString &pass);
};
