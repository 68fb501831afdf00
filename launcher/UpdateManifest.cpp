/*
 * Turns the bytes of a version file into a version, a list of files with size and hash, the signed
 * bytes and the signature. parse goes line by line and stops at the first malformed one;
 * signatureValid then works on the signedPart and signature that parse stored, so it needs a
 * successful parse first. parse does not check the signature itself, so version and files must not
 * be acted on until signatureValid has returned true.
 */
#include "launcher/UpdateManifest.h"
#include "core/VersionCheck.h"
#include "core/net/DownloadCheck.h"

#include <QRegularExpression>
#include <QSet>

QString TUpdateManifest::versionOf(const QByteArray &content) { return VersionCheck::versionFromFile(content); }

bool TUpdateManifest::parse(const QByteArray &content, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    version.clear();
    files.clear();
    signedPart.clear();
    signature.clear();

    static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    QSet<QString> seen;
    qsizetype pos = 0;
    bool signatureSeen = false;
    while (pos < content.size()) {
        qsizetype end = content.indexOf('\n', pos);
        const qsizetype next = end < 0 ? content.size() : end + 1;
        const QString line = QString::fromUtf8(content.mid(pos, next - pos)).trimmed();
        const qsizetype lineStart = pos;
        pos = next;
        if (line.isEmpty())
            continue;
        if (signatureSeen)
            return fail(QStringLiteral("서명 줄 뒤에 다른 줄이 있습니다."));
        if (line.startsWith(QLatin1Char('[')) || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("file")) {
            const QStringList parts = value.split(QLatin1Char('|'));
            bool sizeOk = false;
            // value(1) gives an empty string when there is no second part, which fails the number
            // conversion; the count of parts is tested before at(2) is reached.
            const qint64 size = parts.value(1).trimmed().toLongLong(&sizeOk);
            if (parts.size() != 3 || !sizeOk || size < 0 || !hex64.match(parts.at(2).trimmed()).hasMatch())
                return fail(QStringLiteral("파일 줄의 형식이 잘못되었습니다: ") + value);
            const QString path = parts.at(0).trimmed();
            if (!DownloadCheck::safeRelativePath(path))
                return fail(QStringLiteral("프로그램 폴더 밖을 가리키는 파일 이름입니다: ") + path);
            // Compared in lower case, so A.txt and a.txt count as the same file.
            if (seen.contains(path.toLower()))
                return fail(QStringLiteral("같은 파일이 두 번 있습니다: ") + path);
            seen.insert(path.toLower());
            files.append({path, size, parts.at(2).trimmed().toLower().toLatin1()});
        } else if (key == QLatin1String("signature")) {
            const auto decoded =
                QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("서명 줄의 형식이 잘못되었습니다."));
            signature = decoded.decoded;
            signedPart = content.left(lineStart);
            signatureSeen = true;
        }
    }
    if (!signatureSeen)
        return fail(QStringLiteral("버전 파일에 서명이 없습니다."));
    // Read from the signed bytes alone, so the version is covered by the signature.
    version = versionOf(signedPart);
    if (version.isEmpty())
        return fail(QStringLiteral("버전 파일에 버전이 없습니다."));
    return true;
}

bool TUpdateManifest::signatureValid(const QByteArray &publicKey) const
{
    return DownloadCheck::verifySignature(signedPart, signature, publicKey);
}
