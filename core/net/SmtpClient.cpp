/*
 * Turns one TSmtpMail into a single blocking libcurl transfer. send checks the typed fields first
 * and gives up at the first bad one, before a curl handle exists. It then sets up the connection,
 * the envelope, the head lines and the MIME parts, and performs the transfer last. libcurl keeps
 * pointers to the recipient and header lists instead of copying them, so they are locals that
 * outlive that call. encodeHeader prepares the subject for its head line.
 */
#include "core/net/SmtpClient.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

void globalInit()
{
    // Threads that send their first mail at the same moment wait here until one of them has
    // finished the process-wide start-up of libcurl.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Typed text goes into the SMTP dialogue and the message head: a line break or another
// control character there would start a command or a header of its own.
bool hasControl(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

bool validAddress(const QString &a)
{
    return !a.isEmpty() && !hasControl(a) && !a.contains(QLatin1Char('<')) && !a.contains(QLatin1Char('>')) &&
           !a.contains(QLatin1Char(' '));
}

// A host name or address only: anything else would change the URL we build from it.
bool validHost(const QString &h)
{
    if (h.isEmpty() || hasControl(h))
        return false;
    for (const QChar c : h)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':') ||
              c == QLatin1Char('_')))
            return false;
    return true;
}

// One deleter for the three libcurl types, chosen by overload, so the early returns in send
// release whatever was built so far.
struct CurlFree {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime *m) const { curl_mime_free(m); }
    void operator()(curl_slist *s) const { curl_slist_free_all(s); }
};

// Always returns false, so a check can store its reason and leave in one statement; error may be
// null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray TSmtpClient::encodeHeader(const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    // Plain text that contains "=?" is encoded too, since a mail reader could take it for an
    // encoded word. A control character also forces encoding, which hides a line break inside the
    // base64.
    if (ascii && !text.contains(QStringLiteral("=?")))
        return text.toLatin1();
    // Encoded words of at most 45 bytes each (75 characters encoded), cut on whole UTF-8
    // characters so that every word decodes on its own.
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    int pos = 0;
    while (pos < utf8.size()) {
        int end = qMin(pos + 45, int(utf8.size()));
        // Steps back while the cut would fall inside a character. "a" and 20 Hangul syllables make
        // 61 bytes: byte 45 is a continuation byte, so the cut moves to 43 and the second word
        // takes the other 18.
        while (end < utf8.size() && end > pos && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Readers drop the space between two neighbouring encoded words, so it does not show in
        // the subject.
        if (!out.isEmpty())
            out += ' ';
        out += "=?UTF-8?B?" + utf8.mid(pos, end - pos).toBase64() + "?=";
        pos = end;
    }
    return out;
}

bool TSmtpClient::send(const TSmtpMail &mail, QString *error)
{
    globalInit();
    const QString host = mail.host.trimmed();
    if (!validHost(host))
        return fail(error, QStringLiteral("SMTP 호스트가 올바르지 않습니다: '%1'").arg(mail.host));
    if (mail.port <= 0 || mail.port > 65535)
        return fail(error, QStringLiteral("포트 번호가 올바르지 않습니다: %1").arg(mail.port));
    if (!validAddress(mail.from))
        return fail(error, QStringLiteral("보내는 주소가 올바르지 않습니다: '%1'").arg(mail.from));
    if (mail.recipients.isEmpty())
        return fail(error, QStringLiteral("받는 사람 주소가 없습니다"));
    for (const QString &r : mail.recipients)
        if (!validAddress(r))
            return fail(error, QStringLiteral("받는 사람 주소가 올바르지 않습니다: '%1'").arg(r));
    if (hasControl(mail.user) || hasControl(mail.password))
        return fail(error, QStringLiteral("계정 정보가 올바르지 않습니다"));
    if (!mail.attachment.isEmpty() && !QFileInfo(mail.attachment).isFile())
        return fail(error, QStringLiteral("첨부 파일이 없습니다: %1").arg(mail.attachment));

    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        return fail(error, QStringLiteral("메일 모듈을 시작할 수 없습니다"));
    CURL *c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {0};

    const QString hostPart = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(hostPart).arg(mail.port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(mail.connectTimeoutMs));
    // Limits the whole transfer, connecting included; 0 would mean no limit.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(mail.timeoutMs));
    // STARTTLS when the server offers it; demanded whenever a password would cross the
    // connection, so a server without TLS never sees it.
    const bool needTls = mail.requireTls || !mail.password.isEmpty();
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(needTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = mail.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());

    const QByteArray user = mail.user.toUtf8();
    const QByteArray pass = mail.password.toUtf8();
    // A user name without a password, or the reverse, sends the mail without a login.
    if (!mail.user.isEmpty() && !mail.password.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }

    const QByteArray from = "<" + mail.from.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, CurlFree> rcpt;
    QByteArray toHeader = "To: ";
    for (int i = 0; i < mail.recipients.size(); ++i) {
        const QByteArray r = "<" + mail.recipients.at(i).toUtf8() + ">";
        // Appending returns the head of the list, so ownership is released first; otherwise reset
        // would free the list that has just grown.
        rcpt.reset(curl_slist_append(rcpt.release(), r.constData()));
        toHeader += (i ? ", " : "") + r;
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, CurlFree> headers;
    const QByteArray date =
        "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
        " " + QDateTime::currentDateTime().toString(QStringLiteral("t")).toLatin1();
    for (const QByteArray &h : {date, "From: " + from, toHeader, "Subject: " + encodeHeader(mail.subject)})
        headers.reset(curl_slist_append(headers.release(), h.constData()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, CurlFree> mime(curl_mime_init(c));
    curl_mimepart *text = curl_mime_addpart(mime.get());
    const QByteArray body = mail.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mime_encoder(text, "base64");
    if (!mail.attachment.isEmpty()) {
        curl_mimepart *file = curl_mime_addpart(mime.get());
        const QByteArray path = QFile::encodeName(mail.attachment);
        // The file is read during the transfer, so this second check catches one that became
        // unreadable after the check at the top.
        if (curl_mime_filedata(file, path.constData()) != CURLE_OK)
            return fail(error, QStringLiteral("첨부 파일이 없습니다: %1").arg(mail.attachment));
        // Must follow curl_mime_filedata, which sets the shown name from the local path; this
        // replaces it with the UTF-8 name.
        curl_mime_filename(file, QFileInfo(mail.attachment).fileName().toUtf8().constData());
        curl_mime_type(file, "application/octet-stream");
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // errbuf starts zeroed, so an empty first byte means libcurl left no details and the
        // general text for the code is used.
        const QString detail = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromUtf8(curl_easy_strerror(rc));
        return fail(error, detail.trimmed());
    }
    return true;
}
