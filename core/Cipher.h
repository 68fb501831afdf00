#pragma once
// The enciphered form of values that must be read back (the database account's password
// of the installation settings; login passwords of older rows): RC4 keyed with the SHA-256
// digest of the installation's pass phrase, over UTF-16LE code units, as Base64 text. The
// keystream starts anew for every value, so equal values give equal texts. Login passwords
// are stored as salted hashes instead (TPublicFUNC::HashPassword).

#include <QString>

namespace TCipher {
QString encrypt(const QString &plain, const QString &passPhrase);
QString decrypt(const QString &stored, const QString &passPhrase);

// The installation's pass phrase: config.ini [install] passphrase. No default exists;
// texts written under one phrase read back only under the same phrase.
QString passPhrase();
QString GetEncrypt(const QString &plain);
QString GetDecrypt(const QString &stored);
} // namespace TCipher
