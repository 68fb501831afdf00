#pragma once
// Login accounts of bimil, one row per employee: ga_id the login identifier (unique among
// employees), ga_npas the stored password, ga_reps the stored text of the last reset
// password, ga_pass the plain password of accounts older than enciphering (read only to
// verify and to convert it), ga_date the day of the last change.
//
// Passwords are stored only as TPublicFUNC::HashPassword texts and checked only as the login
// checks them (TPublicFUNC::MatchPassword: a hash recomputed, an old enciphered value
// recognised); nothing here reads a stored password back.

#include <QString>
#include <QStringList>
#include <vector>

namespace Accounts {

// Administrators (level "A") and registered system users keep every account.
bool keepsAllAccounts();

struct TAccount {
    bool exists = false;
    QString id, npas, pass, reps;
    // A password to give as "Old Pass": the stored one, or the plain one of an old account.
    bool hasPassword() const { return !npas.isEmpty() || !pass.isEmpty(); }
    // The typed password is the account's current one.
    bool matches(const QString &typed) const;
};
TAccount read(const QString &sabn);

// What "처리" was given.
struct TSaveInput {
    QString sabn, name, id, pass, oldPass;
};
enum class TField { None, Sabn, Id, Pass, OldPass };
struct TOutcome {
    bool ok = false;
    QString message; // a refusal, or empty when written (a failed write is shown already)
    TField focus = TField::None;
};
// Checks, then replaces the employee's row (identifier, new stored password, today) in one
// transaction; ga_pass and ga_reps are left empty.
TOutcome save(const TSaveInput &input, bool keepsAll);

// True when written; false with a refusal in *refusal or after a shown write failure.
bool deleteAccount(const QString &sabn, QString *refusal);

// 5 characters, each drawn on its own from "ABCDEFGHJKR23456789" by the system's generator.
QString drawResetPassword();
inline constexpr const char *kResetCharacters = "ABCDEFGHJKR23456789";
inline constexpr int kResetLength = 5;
// Stores the new password's one stored text in ga_npas and ga_reps. An employee without a
// row is refused (*refusal), so no password that is stored nowhere is ever shown. Returns
// the password to show once, empty when nothing was written.
QString resetPassword(const QString &sabn, QString *refusal);
const QString &msgResetNoAccount();

// Some account has no stored password, or there is none at all.
bool conversionOffered();
// Every plain ga_pass of an account without a stored password becomes its stored password;
// every ga_pass is emptied in the same transaction. Returns false after a shown failure.
bool convertPlainPasswords(int *converted = nullptr);

// A company database made before the engine held one account per identifier: the
// identifiers that more than one account answers to, as the login compares them (trailing
// blanks ignored), each with its employee numbers in order.
struct TSharedId {
    QString id;
    QStringList sabns;
};
std::vector<TSharedId> sharedLoginIds();
// Brings such a database to one account per identifier. While an identifier is shared it
// writes nothing and returns them in *shared, for an administrator to rename or delete on
// "ID,Password 변경" first. Otherwise the accounts whose identifier is empty or only blanks
// (none of which any login can match) get NULL in one write, and the unique index replaces
// the plain one in the next (the engine takes no index in a transaction that changed the
// table). *added tells whether the index was made now. False with *error when the engine
// refused (another program holding the table is the usual cause: run it again later).
bool makeLoginIdsUnique(std::vector<TSharedId> *shared, bool *added, QString *error);
bool loginIdsUnique();

} // namespace Accounts
