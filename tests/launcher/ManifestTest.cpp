// Reading the version file: what a malformed or unsafe file is refused for.

#include "launcher/UpdateManifest.h"
#include "tests/launcher/UpdatePeer.h"

#include <gtest/gtest.h>

using namespace LauncherTest;

// Feeds version files to TUpdateManifest::parse and checks both outcomes: the fields read from a
// well-formed signed file, and the refusal with its reason for malformed ones. The good file comes
// from versionFile with a fresh key, so its digests and signature are real. The bad ones are
// written by hand and stop at parse, which needs no key; signatureValid is a separate step.
TEST(UpdateManifest, ReadsVersionFilesAndSignedPart)
{
    TSigner signer;
    const QByteArray file = versionFile(QStringLiteral("2.3.0.1"),
                                        {{QStringLiteral("Tovanel"), "abc"}, {QStringLiteral("FReport_File/A.fr3"), ""}},
                                        signer);
    TUpdateManifest m;
    QString why;
    ASSERT_TRUE(m.parse(file, &why)) << why.toStdString();
    EXPECT_EQ(m.version, "2.3.0.1");
    ASSERT_EQ(m.files.size(), 2);
    // versionFile walks a QMap in key order, so FReport_File/A.fr3 is written before Tovanel
    // although the literal above names it second.
    EXPECT_EQ(m.files[0].path, "FReport_File/A.fr3");
    EXPECT_EQ(m.files[0].size, 0);
    EXPECT_EQ(m.files[1].sha256, sha256Hex("abc"));
    EXPECT_TRUE(m.signatureValid(signer.publicKey()));
    // The signed bytes run up to the signature line and include the CRLF before it, exactly what
    // versionFile signed.
    EXPECT_EQ(m.signedPart, file.left(file.indexOf("signature=")));
}

TEST(UpdateManifest, RefusesMalformedAndUnsafeFiles)
{
    const QByteArray hash(64, 'a');
    // 64 bytes is the length of an Ed25519 signature, so this line is well formed and each case
    // using it fails for its own defect.
    const QByteArray sig = "signature=" + QByteArray(64, 's').toBase64() + "\n";
    const struct {
        const char *name;
        QByteArray text;
        const char *reason;
    } cases[] = {
        {"no signature", "version=2.0.0.0\nfile=Tovanel|1|" + hash + "\n", "서명이 없습니다"},
        {"a line after the signature", "version=2.0.0.0\n" + sig + "file=Tovanel|1|" + hash + "\n", "서명 줄 뒤"},
        {"no version", "file=Tovanel|1|" + hash + "\n" + sig, "버전이 없습니다"},
        {"a size that is no number", "version=2.0.0.0\nfile=Tovanel|big|" + hash + "\n" + sig, "형식"},
        {"a short digest", "version=2.0.0.0\nfile=Tovanel|1|abc\n" + sig, "형식"},
        {"a missing field", "version=2.0.0.0\nfile=Tovanel|" + hash + "\n" + sig, "형식"},
        {"a path out of the folder", "version=2.0.0.0\nfile=../x|1|" + hash + "\n" + sig, "폴더 밖"},
        {"an absolute path", "version=2.0.0.0\nfile=/usr/bin/x|1|" + hash + "\n" + sig, "폴더 밖"},
        {"a file named twice", "version=2.0.0.0\nfile=Tovanel|1|" + hash + "\nfile=tovanel|1|" + hash + "\n" + sig,
         "두 번"},
        {"a signature that is no Base64", "version=2.0.0.0\nsignature=*!*\n", "서명 줄"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TUpdateManifest m;
        QString why;
        EXPECT_FALSE(m.parse(c.text, &why));
        // Matching the reason keeps a case from passing because some other check refused it.
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why.toStdString();
    }
}
