/*
 * Turns text into enciphered Base64 and back. Both directions derive the key from the pass phrase
 * through keyOf, run a new Rc4 over the UTF-16LE bytes and overwrite the key copy. GetEncrypt and
 * GetDecrypt do the same with the phrase from the settings.
 */
#include "core/Cipher.h"
#include "core/Paths.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {

class Rc4
{
public:
    // The key must not be empty, as its size is the divisor below; keyOf delivers 32 bytes.
    explicit Rc4(const QByteArray &key)
    {
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        quint8 j = 0;
        for (int i = 0; i < 256; ++i) {
            j = quint8(j + s[i] + quint8(key[i % key.size()]));
            std::swap(s[i], s[j]);
        }
    }
    ~Rc4()
    {
        std::fill(std::begin(s), std::end(s), quint8(0));
        i = j = 0;
    }
    // XOR undoes itself, so the same call enciphers and deciphers. The state moves on with the
    // bytes, so a new value needs a new object.
    void apply(QByteArray &data)
    {
        for (char &c : data) {
            i = quint8(i + 1);
            j = quint8(j + s[i]);
            std::swap(s[i], s[j]);
            c = char(quint8(c) ^ s[quint8(s[i] + s[j])]);
        }
    }

private:
    quint8 s[256];
    quint8 i = 0, j = 0;
};

// Low byte first: U+AC00 becomes 00 AC. decrypt joins the pairs in the same order.
QByteArray utf16le(const QString &s)
{
    QByteArray b;
    b.reserve(s.size() * 2);
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

QByteArray keyOf(const QString &passPhrase)
{
    return QCryptographicHash::hash(utf16le(passPhrase), QCryptographicHash::Sha256);
}

// Groups of four characters; a trailing short group is ignored, '=' marks padding.
QByteArray decodeBase64Groups(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    const int whole = int(latin.size() / 4) * 4;
    return QByteArray::fromBase64(latin.left(whole));
}

} // namespace

namespace TCipher {

QString encrypt(const QString &plain, const QString &passPhrase)
{
    if (plain.isEmpty())
        return {};
    QByteArray key = keyOf(passPhrase);
    Rc4 rc4(key);
    // The key schedule is already in rc4, which no longer needs these bytes.
    key.fill(char(0xFF));
    QByteArray data = utf16le(plain);
    rc4.apply(data);
    return QString::fromLatin1(data.toBase64());
}

QString decrypt(const QString &stored, const QString &passPhrase)
{
    QByteArray data = decodeBase64Groups(stored);
    // Cuts an odd last byte, since a character takes two: 5 bytes become 4.
    data.truncate(int(data.size() / 2) * 2);
    if (data.isEmpty())
        return {};
    QByteArray key = keyOf(passPhrase);
    Rc4 rc4(key);
    key.fill(char(0xFF));
    rc4.apply(data);
    QString out;
    out.reserve(data.size() / 2);
    for (int k = 0; k + 1 < data.size(); k += 2)
        out.append(QChar(ushort(quint8(data[k]) | (quint8(data[k + 1]) << 8))));
    return out;
}

QString passPhrase() { return TConfigFile::value("install", "passphrase").toString(); }
QString GetEncrypt(const QString &plain) { return encrypt(plain, passPhrase()); }
QString GetDecrypt(const QString &stored) { return decrypt(stored, passPhrase()); }

} // namespace TCipher
