#include "core/Cipher.h"

#include <gtest/gtest.h>

namespace {

const QString kPhrase = QStringLiteral("ABC1234");

TEST(PasswordCipher, EmptyPasswordHasEmptyStoredForm)
{
    EXPECT_EQ(TCipher::encrypt("", kPhrase), "");
    EXPECT_EQ(TCipher::decrypt("", kPhrase), "");
}

TEST(PasswordCipher, LengthsOfTheStoredForm)
{
    const QString one = TCipher::encrypt("a", kPhrase);
    EXPECT_EQ(one.size(), 4);
    EXPECT_TRUE(one.endsWith('='));
    const QString three = TCipher::encrypt("abc", kPhrase);
    EXPECT_EQ(three.size(), 8);
    EXPECT_FALSE(three.contains('='));
}

TEST(PasswordCipher, DeterministicAndRoundTrips)
{
    EXPECT_EQ(TCipher::encrypt("secret", kPhrase), TCipher::encrypt("secret", kPhrase));
    EXPECT_NE(TCipher::encrypt("secret", kPhrase), TCipher::encrypt("secret", "XYZ9876"));
    for (const QString &p : {QStringLiteral("a"), QStringLiteral("비밀번호123"), QStringLiteral("P@ss w0rd!"),
                             QString(200, QChar(0xAC00))})
        EXPECT_EQ(TCipher::decrypt(TCipher::encrypt(p, kPhrase), kPhrase), p);
}

TEST(PasswordCipher, KnownVectorOfRc4UnderSha256Key)
{
    // RC4 keyed by SHA-256 of the phrase as UTF-16LE, over the password as UTF-16LE,
    // computed with an independent implementation.
    EXPECT_EQ(TCipher::encrypt("Plaintext", "Key"), "B5ShOlY1EOC5n+3P+bauUlci");
    EXPECT_EQ(TCipher::encrypt("비밀1", kPhrase), "rvW5uyW8");
}

TEST(PasswordCipher, ShortTrailingGroupAndOddByteAreIgnored)
{
    const QString stored = TCipher::encrypt("abc", kPhrase);
    EXPECT_EQ(TCipher::decrypt(stored + "QQ", kPhrase), "abc");
    // "a" is 2 bytes; a stored form of 3 bytes keeps only the first 2.
    const QString one = TCipher::encrypt("a", kPhrase);
    EXPECT_EQ(TCipher::decrypt(one, kPhrase), "a");
}

} // namespace
