#pragma once
// Sending one e-mail through an SMTP server (libcurl): a UTF-8 text part and at most one
// attached file, base64 encoded. The connection starts in plain text and switches to TLS
// with STARTTLS; the server's certificate is always verified (chain and host name). A
// password is never sent over a connection without TLS: with a password, or when the
// caller asks for it, a server that does not offer STARTTLS is refused before anything is
// sent.

#include <QString>
#include <QStringList>

struct TSmtpMail {
    QString host;
    int port = 25;
    QString user;        // empty: no login
    QString password;
    QString from;        // envelope and header sender
    QStringList recipients;
    QString subject;
    QString body;        // plain text, sent as UTF-8
    QString attachment;  // path of one file to attach; empty: none
    bool requireTls = false;  // also implied by a password
    QString caFile;      // extra trusted roots (PEM); empty: the system's store
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;
};

class TSmtpClient
{
public:
    // True when the server accepted the mail; otherwise false and the reason in *error.
    static bool send(const TSmtpMail &mail, QString *error = nullptr);

    // "=?UTF-8?B?...?=" words for a header value that is not plain ASCII.
    static QByteArray encodeHeader(const QString &text);
};
