// The checks every downloaded file passes before it is installed or run.

#include "core/net/DownloadCheck.h"
#include "tests/launcher/UpdatePeer.h"
#include "tests/support/TestSupport.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace LauncherTest;

TEST(DownloadCheck, AddressesAreHttpsOrTheLoopback)
{
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://update.example.com/ver/Tovanel.inf", true},
        {"http://127.0.0.1:8080/ver/Tovanel.inf", true},
        {"http://localhost/ver/Tovanel.inf", true},
        {"http://[::1]:81/x", true},
        {"http://update.example.com/ver/Tovanel.inf", false},
        {"http://127.0.0.2/x", false},
        {"ftp://update.example.com/x", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DownloadCheck::allowedUrl(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

// Odd paths are refused, not tidied up: a//b and a/./b would stay inside the folder and are still
// turned down, as are backslashes, a trailing slash and a line break.
TEST(DownloadCheck, PathsStayInsideTheirFolder)
{
    const struct {
        const char *path;
        bool safe;
    } cases[] = {
        {"Tovanel", true},          {"FReport_File/TR120.fr3", true}, {"a/b/c.txt", true},
        {"..", false},              {"../Tovanel", false},            {"FReport_File/../../x", false},
        {"/etc/passwd", false},     {"a//b", false},                  {"a/./b", false},
        {"a\\..\\b", false},        {"", false},                      {"dir/", false},
        {"bad\nname", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DownloadCheck::safeRelativePath(QString::fromLatin1(c.path)), c.safe) << c.path;
}

TEST(DownloadCheck, SignatureHoldsOnlyForItsMessageAndKey)
{
    TSigner signer, other;
    const QByteArray message = "version=2.0.0.0\r\nfile=Tovanel|1|ab\r\n";
    const QByteArray sig = signer.sign(message);
    EXPECT_TRUE(DownloadCheck::verifySignature(message, sig, signer.publicKey()));
    EXPECT_FALSE(DownloadCheck::verifySignature(message + " ", sig, signer.publicKey()));
    EXPECT_FALSE(DownloadCheck::verifySignature(message, sig, other.publicKey()));
    QByteArray flipped = sig;
    // Turns one bit of the signature; message and key stay right, so the signature bytes alone
    // must cause the refusal.
    flipped[10] = char(flipped[10] ^ 1);
    EXPECT_FALSE(DownloadCheck::verifySignature(message, flipped, signer.publicKey()));
    // Cut signatures and keys have to return false just like wrong ones.
    EXPECT_FALSE(DownloadCheck::verifySignature(message, sig.left(63), signer.publicKey()));
    EXPECT_FALSE(DownloadCheck::verifySignature(message, sig, signer.publicKey().left(31)));

    EXPECT_EQ(DownloadCheck::publicKeyFromText(signer.publicKeyText()), signer.publicKey());
    EXPECT_TRUE(DownloadCheck::publicKeyFromText(QStringLiteral("not base64 !")).isEmpty());
    // Valid base64 this time, but it decodes to 31 bytes: the decoded length counts too, and a bad
    // key comes back empty.
    EXPECT_TRUE(DownloadCheck::publicKeyFromText(QString::fromLatin1(QByteArray(31, 'k').toBase64())).isEmpty());
}

TEST(DownloadCheck, FileMatchesItsSizeAndDigest)
{
    const QString file = TestSupport::newTempFolder(QStringLiteral("dc")) + QStringLiteral("/f.bin");
    writeFile(file, "payload");
    const QByteArray digest = sha256Hex("payload");
    EXPECT_EQ(DownloadCheck::sha256OfFile(file), digest);
    EXPECT_TRUE(DownloadCheck::fileMatches(file, 7, digest));
    // Hex digits count alike in upper and lower case.
    EXPECT_TRUE(DownloadCheck::fileMatches(file, 7, digest.toUpper()));
    // Size and digest must both agree: "payload" has 7 bytes, so 8 fails with the right digest,
    // and "payloaD" below fails with the right size.
    EXPECT_FALSE(DownloadCheck::fileMatches(file, 8, digest));
    EXPECT_FALSE(DownloadCheck::fileMatches(file, 7, sha256Hex("payloaD")));
    EXPECT_FALSE(DownloadCheck::fileMatches(file + QStringLiteral(".missing"), 7, digest));
}
