#pragma once
// The version file of the update server, as the launcher reads it. It is the landed control
// file of lines "key=value" (sections in brackets and blank lines allowed), whose "version"
// the login's check reads as well, extended by one line per file and a signature line:
//
//   version=2.2.1.0
//   file=Tovanel|2345678|<SHA-256 of the file, 64 hexadecimal digits>
//   file=FReport_File/TR120.fr3|18230|<SHA-256>
//   file=reports.zip|40211|<SHA-256>
//   signature=<Base64 of the Ed25519 signature of every byte before this line>
//
// A file's path is relative to the program folder, with "/" between folders; it is fetched
// from <folder of the version file>/<version>/<path>, so the normal and the private version
// files can name different versions of one file. A path ending in ".zip" is an archive whose
// entries are installed beside it (the archive itself is not kept). The signature line is
// the last line; what it signs is the file exactly as served up to that line.

#include <QByteArray>
#include <QList>
#include <QString>

struct TUpdateFile {
    QString path;
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

class TUpdateManifest
{
public:
    // The version the file names (VersionCheck::versionFromFile, the login's reading); empty
    // when it names none.
    static QString versionOf(const QByteArray &content);

    // Reads the whole file: version, file lines and signature. False with a Korean reason
    // when a line is malformed, a path is unsafe or repeated, or the signature line is
    // missing or not the last.
    bool parse(const QByteArray &content, QString *error);
    // The signature holds for the signed part under publicKey (32 raw bytes).
    bool signatureValid(const QByteArray &publicKey) const;

    QString version;
    QList<TUpdateFile> files;
    QByteArray signedPart;
    QByteArray signature;
};
