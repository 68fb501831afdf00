#pragma once
// The checks a downloaded file passes before anything runs or installs it: the address it
// comes from (HTTPS; plain HTTP only to this computer's loopback, where the test peers
// live), an Ed25519 signature against a public key of the installation settings, its size
// and SHA-256, and names that stay inside the folder they are meant for.

#include <QByteArray>
#include <QString>

class QUrl;

namespace DownloadCheck {

// HTTPS with a host, or HTTP to 127.0.0.1, ::1 or localhost.
bool allowedUrl(const QUrl &url);

// An Ed25519 public key as written into config.ini: Base64 of its 32 raw bytes. Empty when
// the text is no such key.
QByteArray publicKeyFromText(const QString &base64);
// The key under section/key of config.ini; empty when it is missing or malformed.
QByteArray publicKeyFromConfig(const QString &section, const QString &key);

// True when signature (64 bytes) is the Ed25519 signature of message under publicKey
// (32 raw bytes). Any malformed argument is false.
bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// The SHA-256 of a file's bytes in lower-case hexadecimal; empty when it cannot be read.
QByteArray sha256OfFile(const QString &path);
// The file exists, has exactly `size` bytes and that SHA-256 (hexadecimal, any case).
bool fileMatches(const QString &path, qint64 size, const QByteArray &sha256Hex);

// A relative path with "/" between its parts that cannot leave the folder it is joined to:
// not empty, no leading "/", no "\", no empty, "." or ".." part, no control character.
bool safeRelativePath(const QString &path);

} // namespace DownloadCheck
