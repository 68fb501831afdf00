/*
 * Independent checks without shared state, each answering false or an empty array when its input
 * is malformed or unreadable. Key text from the settings is decoded to raw bytes, which
 * verifySignature takes together with the message; fileMatches builds on sha256OfFile.
 */
#include "core/net/DownloadCheck.h"
#include "core/Paths.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <openssl/evp.h>

#include <memory>

namespace DownloadCheck {

bool allowedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString host = url.host().toLower();
    return url.scheme() == QLatin1String("http") &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"));
}

QByteArray publicKeyFromText(const QString &base64)
{
    // Blanks around the text are dropped, but a foreign character inside it fails the decoding
    // instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return {};
    return decoded.decoded;
}

QByteArray publicKeyFromConfig(const QString &section, const QString &key)
{
    return publicKeyFromText(TConfigFile::value(section, key).toString());
}

bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // Must come first: the key call below reads 32 bytes whatever the array holds.
    if (signature.size() != 64 || publicKey.size() != 32)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing; OpenSSL requires null here.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; 0 and negative values are both failures.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}

QByteArray sha256OfFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

bool fileMatches(const QString &path, qint64 size, const QByteArray &sha256Hex)
{
    QFile f(path);
    // The cheap size test spares hashing a file of the wrong length.
    if (!f.exists() || f.size() != size)
        return false;
    const QByteArray actual = sha256OfFile(path);
    // An unreadable file gives an empty hash, which would otherwise equal an empty expected value.
    return !actual.isEmpty() && actual == sha256Hex.toLower();
}

bool safeRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    // Empty parts are kept by split, so a//b and a trailing slash as in a/b/ are refused. Only
    // whole parts count: a/..b passes.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &p : parts) {
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace DownloadCheck
