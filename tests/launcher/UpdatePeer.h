#pragma once
// What the launcher's tests stand on: a publisher's Ed25519 key pair, version files signed
// with it, the update server as a loopback HTTP peer, and stand-in programs in the program
// folder that record when they are started.

#include "core/Paths.h"
#include "core/net/LoopbackHttp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QThread>

#include <openssl/evp.h>

#include <memory>

namespace LauncherTest {

// A publisher's signing key.
class TSigner
{
public:
    TSigner()
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY *key = nullptr;
        EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
        m_key.reset(key);
    }
    QByteArray publicKey() const
    {
        QByteArray raw(32, '\0');
        size_t n = 32;
        EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char *>(raw.data()), &n);
        return raw;
    }
    QString publicKeyText() const { return QString::fromLatin1(publicKey().toBase64()); }
    QByteArray sign(const QByteArray &message) const
    {
        QByteArray sig(64, '\0');
        size_t n = 64;
        EVP_MD_CTX *ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &n,
                       reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
        EVP_MD_CTX_free(ctx);
        return sig;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, &EVP_PKEY_free};
};

inline QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// A version file naming `files` (path -> content) at `version`, signed by signer.
inline QByteArray versionFile(const QString &version, const QMap<QString, QByteArray> &files, const TSigner &signer)
{
    QByteArray body = "[update]\r\nversion=" + version.toUtf8() + "\r\n";
    for (auto it = files.begin(); it != files.end(); ++it)
        body += "file=" + it.key().toUtf8() + '|' + QByteArray::number(it.value().size()) + '|' +
                sha256Hex(it.value()) + "\r\n";
    return body + "signature=" + signer.sign(body).toBase64() + "\r\n";
}

// The update server: lower-case path -> (status, body); every path asked is kept.
class TUpdateServer
{
public:
    TUpdateServer()
        : m_server([this](const TLoopbackRequest &r) {
              asked << r.path;
              const auto it = pages.find(r.path);
              if (it == pages.end())
                  return TLoopbackHttpServer::refusal(404);
              TLoopbackResponse resp;
              resp.status = it->first;
              resp.body = it->second;
              resp.contentType = "application/octet-stream";
              return resp;
          })
    {
        m_server.listen(0, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()); }
    void put(const QString &path, const QByteArray &body, int status = 200) { pages[path.toLower()] = {status, body}; }
    // The files of a version beside its version file, as the launcher fetches them.
    void putVersion(const QString &versionFilePath, const QString &version, const QMap<QString, QByteArray> &files,
                    const TSigner &signer)
    {
        put(versionFilePath, versionFile(version, files, signer));
        const QString folder = versionFilePath.section(QLatin1Char('/'), 0, -2);
        for (auto it = files.begin(); it != files.end(); ++it)
            put(folder + QLatin1Char('/') + version + QLatin1Char('/') + it.key(), it.value());
    }
    void close() { m_server.close(); }

    QMap<QString, std::pair<int, QByteArray>> pages;
    QStringList asked;

private:
    TLoopbackHttpServer m_server;
};

// A port on 127.0.0.1 where nothing listens.
inline QString deadServer()
{
    TLoopbackHttpServer s([](const TLoopbackRequest &) { return TLoopbackResponse{}; });
    s.listen(0, 0);
    const quint16 port = s.port();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

inline QString programFile(const QString &relative) { return TPaths::programFolder() + QLatin1Char('/') + relative; }

inline void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(data);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in program that appends "<tag> <privateupdate line>" to started-<name>.txt of the
// program folder when it starts.
inline QByteArray standIn(const QString &name, const QString &tag)
{
    return "#!/bin/sh\n"
           "d=$(dirname \"$0\")\n"
           "echo \"" + tag.toUtf8() + " $(grep -i privateupdate \"$d/SYSTEM/config.ini\")\" >> \"$d/started-" +
           name.toUtf8() + ".txt\"\n";
}

inline void installStandIn(const QString &name, const QString &tag)
{
    const QString path = programFile(name);
    writeFile(path, standIn(name, tag));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// The lines the stand-in `name` wrote, waiting up to ms for at least `atLeast` of them.
inline QStringList startsOf(const QString &name, int atLeast = 1, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    QStringList lines;
    do {
        lines = QString::fromUtf8(readFile(programFile(QStringLiteral("started-") + name + QStringLiteral(".txt"))))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lines.size() >= atLeast)
            break;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    } while (t.elapsed() < ms);
    return lines;
}

} // namespace LauncherTest
