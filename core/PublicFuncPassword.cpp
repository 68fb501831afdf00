/*
 * Turns login passwords into salted PBKDF2 texts and checks entered passwords against stored ones.
 * HashPassword draws a salt, runs derive and joins the parts with '$'; VerifyPassword goes the
 * other way, with parse splitting the text and derive repeating the computation. MatchPassword
 * chooses between that path and the TCipher form by the first character of the stored text.
 */
#include "core/PublicFuncPassword.h"
#include "core/Cipher.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// A stored cost beyond this is refused rather than computed: a login must not hang on a
// tampered row.
constexpr int kMaxIterations = 10000000;

// The Base64 alphabet has no '$', so an encoded salt or digest cannot upset the split in parse.
const QByteArray::Base64Options kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray derive(const QString &pass, const QByteArray &salt, int iterations)
{
    const QByteArray pw = pass.toUtf8();
    QByteArray out(kDigestBytes, '\0');
    // OpenSSL returns 1 on success; anything else throws, so the zero-filled buffer is never taken
    // for a digest.
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kDigestBytes,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt, digest;
};

// On false, p may already hold a rejected iteration count, so its fields are usable only after
// true.
bool parse(const QString &stored, Parsed &p)
{
    // "$pbkdf2-sha256$<iterations>$<salt>$<digest>" splits into "", scheme, cost, salt, digest.
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != kScheme)
        return false;
    bool ok = false;
    p.iterations = parts[2].toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[3].toLatin1(), kB64 | QByteArray::AbortOnBase64DecodingErrors);
    const auto digest =
        QByteArray::fromBase64Encoding(parts[4].toLatin1(), kB64 | QByteArray::AbortOnBase64DecodingErrors);
    // The digest length must be exact because VerifyPassword compares kDigestBytes bytes without
    // looking at the size again.
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != kDigestBytes)
        return false;
    p.salt = salt.decoded;
    p.digest = digest.decoded;
    return true;
}

} // namespace

QString TPublicFUNC_Password::HashPassword(const QString &pass) { return HashPassword(pass, kPasswordIterations); }

QString TPublicFUNC_Password::HashPassword(const QString &pass, int iterations)
{
    // Tested before the cost, so an empty password gives an empty text even with a cost out of
    // range.
    if (pass.isEmpty())
        return {};
    if (iterations < 1 || iterations > kMaxIterations)
        throw std::invalid_argument("password hash cost out of range");
    QByteArray salt(kSaltBytes, '\0');
    // A failure throws instead of going on with the zero-filled salt, which would give equal
    // passwords equal texts.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error("no random salt");
    const QByteArray digest = derive(pass, salt, iterations);
    return QLatin1Char('$') + kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64(kB64)) + QLatin1Char('$') + QString::fromLatin1(digest.toBase64(kB64));
}

bool TPublicFUNC_Password::IsPasswordHash(const QString &stored)
{
    Parsed p;
    // Checks the form alone; no digest is computed, so this costs little compared with a
    // verification.
    return parse(stored, p);
}

bool TPublicFUNC_Password::VerifyPassword(const QString &pass, const QString &stored)
{
    Parsed p;
    if (!parse(stored, p))
        return false;
    const QByteArray digest = derive(pass, p.salt, p.iterations);
    return CRYPTO_memcmp(digest.constData(), p.digest.constData(), size_t(kDigestBytes)) == 0;
}

TPasswordMatch TPublicFUNC_Password::MatchPassword(const QString &pass, const QString &stored)
{
    const QString s = stored.trimmed();
    // An empty password is refused before either path, so it cannot match a value that deciphers
    // to an empty text.
    if (s.isEmpty() || pass.isEmpty())
        return TPasswordMatch::Wrong;
    // A text starting with '$' that does not parse is Wrong; it never falls through to the cipher.
    if (s.startsWith(QLatin1Char('$')))
        return VerifyPassword(pass, s) ? TPasswordMatch::Hash : TPasswordMatch::Wrong;
    return TCipher::GetDecrypt(s) == pass ? TPasswordMatch::Enciphered : TPasswordMatch::Wrong;
}
