#pragma once
// Shared functions: TCP probe, address check, the cipher of values that must be read back.

#include <QString>

class TPublicFUNC_Net
{
public:
    // TCP reachability probe with a one-second connect wait.
    static bool PostConnect(const QString &host, const QString &port);
    // Four dot-separated whole numbers 0..255; blanks around the text or a part are allowed.
    static bool IsValidIPv4(const QString &a);

    // The enciphered form of values that must be read back (the database account's password
    // of the installation settings) under the installation's pass phrase. Login passwords
    // are hashed instead (HashPassword / VerifyPassword).
    static QString GetEncrypt(const QString &pass);
    static QString GetDecrypt(const QString &pass);
};
