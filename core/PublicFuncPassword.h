#pragma once
// Shared functions: login passwords as salted slow hashes.
//
// A login password is never stored in a form that reads back. The stored text describes
// itself, so that a verification needs nothing of the installation (no pass phrase) and a
// later change of cost or algorithm can live beside the old rows:
//
//   $pbkdf2-sha256$<iterations>$<salt>$<digest>
//
// salt (16 random bytes) and digest (32 bytes of PBKDF2-HMAC-SHA256 over the password's
// UTF-8 bytes) in Base64 without padding; 89 characters at the default cost, so the text
// fits the 100 characters of older company databases as well.
//
// A password reset writes one and the same stored text (same salt) into bimil.ga_npas and
// bimil.ga_reps, so "still the reset password" is a comparison of the two stored texts.
//
// Rows written before hashing hold the enciphered form of TPublicFUNC::GetEncrypt (Base64,
// never starting with '$'); MatchPassword recognises it, so that the login can accept such
// a value once and rewrite it as a hash.

#include <QString>

enum class TPasswordMatch {
    Wrong,      // the password does not match (or nothing usable is stored)
    Hash,       // it matches a stored hash
    Enciphered, // it matches a value in the old enciphered form: rewrite it as a hash
};

class TPublicFUNC_Password
{
public:
    // The cost of new hashes: one verification takes some 50 to 250 ms on an office PC,
    // slow against guessing, quick enough for a login.
    static constexpr int kPasswordIterations = 350000;

    // A new stored text with a fresh random salt. An empty password gives an empty text
    // (the login treats an empty column as "no password").
    static QString HashPassword(const QString &pass);
    // The same at a chosen cost (tests, and a later raise of the default).
    static QString HashPassword(const QString &pass, int iterations);

    // Recomputes the digest from the stored salt and cost and compares in constant time.
    // False for a text that is not a stored hash.
    static bool VerifyPassword(const QString &pass, const QString &stored);

    // The stored text is a hash of this unit (not the old enciphered form).
    static bool IsPasswordHash(const QString &stored);

    // Hash, old enciphered form (deciphered under the installation's pass phrase) or wrong.
    static TPasswordMatch MatchPassword(const QString &pass, const QString &stored);
};
