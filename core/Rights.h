#pragma once
// What a logged-in user may see and do. The permission rows are kept by the
// system-administration screens:
//   AD101T  one row per employee number: ad_pow "*" total administrator, ad_can "*" use
//           suspended, ad_tra .. ad_bus "*" the module's navigation panel may be shown,
//           ad_trm .. ad_bum "*" manager of the module;
//   AD102T  one row per employee number, form name (without its leading "T") and module key:
//           ad_fmid menu code, ad_skil kind ("1" entry, "2" inquiry, "3" settings) and the
//           right flags ad_powe, ad_inse, ad_mode, ad_dele, ad_prin, ad_exce, ad_appr,
//           ad_canc ("*" or empty).
// Per-user rights apply only while the company option TRCONT.tr_ret4 of row "01" is "Y";
// a user of level "A" (SessionLevel) passes every check.
//
// For the main window (menu trees and personal menu):
//   - Rights::allowedForms(sabn) reads the user's AD102T rows in ONE query and returns the
//     menu codes and forms the user holds a row for. Prune the trees in memory with
//     TFormRights::hasMenuCode(code) — the same answer as HasFormRight for every code —
//     instead of one query per tree entry.
//   - Rights::HasFormRight(sabn, code) is the single-entry form of the same check.
//   - Rights::CanOpenMyMenuForm(sabn, formName, tag) decides a personal-menu entry; ask it
//     only while SessionPowerApply is "Yes" and show "해당 프로그램에 대한 사용 권한이 없습니다."
//     (Rights::msgNoProgramRight()) on refusal.
//   - Rights::managesPanel(panelIndex) tells whether the user's module-manager flag exempts
//     the panel's tree from pruning (panel 8, the system panel, has no exemption).
//   - Rights::isMaintenanceLogin() — the maintenance login keeps the system tree's entry 417.
// The toolbar filter of TMsgForm::BtnShow is installed by Rights::install(), which runs on
// its own when the program starts (static initialiser of this unit) and again from the login.

#include <QSet>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class TWriteTx;

class QTreeWidgetItem;
class TMsgForm;

// An installation-configured login (bootstrap administrator, maintenance login): an
// identifier and the salted hash of its password (TPublicFUNC::HashPassword), from
// config.ini [install]. An installation without the identifier has no such login.
struct TConfiguredLogin {
    QString id;
    QString storedPassword;
    QString passKey; // the config.ini key of storedPassword
    bool exists() const { return !id.trimmed().isEmpty(); }
    // Identifier and password as typed, verified against the stored hash. A setting still in
    // the old enciphered form is checked by deciphering and, when it matches, rewritten as a
    // hash.
    bool matches(const QString &userId, const QString &pass) const;
};

// One AD102T row as the menus need it.
struct TFormRightRow {
    QString fmnm;  // form name without the leading "T"
    QString kubn;  // module key "0".."7" or "Z"
    QString fmid;  // menu code as text
    bool canc = false; // "사용불가"
};

// The user's AD102T rows, read once.
struct TFormRights {
    std::vector<TFormRightRow> rows;
    QSet<int> menuCodes; // every non-empty ad_fmid that reads as a number
    // HasFormRight for a menu code.
    bool hasMenuCode(int code) const { return menuCodes.contains(code); }
    bool hasMenuCode(const QString &code) const;
    // The row of a form under a module key (names compared without regard to case).
    const TFormRightRow *find(const QString &formName, const QString &kubn) const;
};

namespace Rights {

// The value of each module's manager flag (tag 0..7) for a user who manages it.
extern const char *const kManagerValue[8];

// config.ini [install]: bootstrapadminid / bootstrapadminpassword,
// maintenanceuserid / maintenanceuserpassword (passwords as salted hashes).
TConfiguredLogin bootstrapAdmin();
TConfiguredLogin maintenanceLogin();
// The session was opened by the configured login's own password check (SessionLoginKind);
// an account whose identifier reads like a configured login's is still only an account.
bool isBootstrapAdmin();
bool isMaintenanceLogin();
// An account identifier that a configured login already uses; accounts are never written
// with one (msgConfiguredLoginId()).
bool isConfiguredLoginId(const QString &accountId);
const QString &msgConfiguredLoginId();
// Identifiers that a setting names for an ordinary account with extra powers: the expense
// tools user (company option tr_tlid) and the diagnostics login of the keyword upload. Only an
// administrator gives such an identifier to an account (msgPrivilegedAccountId()); an employee
// renaming himself to it would take those powers.
bool isPrivilegedAccountId(const QString &accountId);
const QString &msgPrivilegedAccountId();

// Another employee's account answers to id as the login looks accounts up (the engine's own
// comparison of ga_id, trailing blanks ignored): a second one would shut both out of the
// login ("같은 ID가 있습니다..."). Read inside the write that makes or renames the account, for
// the message; a save of the same identifier that has not committed yet is not seen, and the
// engine's index (execAccountWrite below) holds that case. Every path that writes an
// identifier into bimil asks it and refuses with msgLoginIdTaken().
bool loginIdHeldByOther(TWriteTx &tx, const QString &id, const QString &sabn);
const QString &msgLoginIdTaken();
// The engine holds one account per identifier (the unique index kLoginIdIndex on ga_id): two
// saves at one moment both pass loginIdHeldByOther, as neither sees the other's row, and the
// second one's insert waits for the first and is refused. Runs the statement that writes
// ga_id; false when that index refused it (the caller refuses with its own message), any
// other failure is thrown as usual.
inline constexpr const char *kLoginIdIndex = "UQ_BIMIL_GA_ID";
bool execAccountWrite(TWriteTx &tx, const QString &sql, const std::vector<std::pair<QString, QVariant>> &binds);
// An identifier with white space before or after it (blank, tab, no-break space, ideographic
// space: any Unicode white space): the login trims what is typed and would never match it.
bool loginIdPadded(const QString &accountId);
const QString &msgLoginIdPadded();
// An identifier holding a character nobody sees: a control or format character (Unicode
// categories Cc and Cf: NUL, zero-width spaces and joiners, the soft hyphen, direction marks,
// the byte-order mark ...), an unassigned or lone surrogate code, or a Hangul filler. It would
// show in every list as the plain name beside it. Every writer of identifiers refuses it with
// msgLoginIdInvisible().
bool loginIdInvisible(const QString &accountId);
const QString &msgLoginIdInvisible();
// An identifier as it is stored and looked up: composed (NFC), so that a name typed as
// decomposed Hangul is the account of the same name composed.
QString loginIdStored(const QString &accountId);

// TRCONT row "01": tr_ret4 "Y" (rights apply), read each time.
bool powerApplies();
// TRCONT row "01": tr_ret6 "Y" (own-team queries).
bool ownTeamOption();
// The production screens' own-team rule: SessionOwnTeam "Y" and the user is neither of level
// "A", nor the maintenance login, nor production manager — their team and division filters
// are then fixed to SessionTmcd and SessionBncd.
bool ownTeamFixed();

// A total administrator (AD101T.ad_pow "*") is registered.
bool totalAdminExists();

// The six toolbar flags (add, save, cancel, delete, print, excel) after the user's rights
// on formName (without the leading "T"): add and save by ad_inse, delete by ad_dele, print
// by ad_prin, excel by ad_exce; cancel is never filtered.
void filterButtons(const QString &formName, int flags[6]);
// The filter as TMsgForm::BtnShow calls it.
void btnShowFilter(const TMsgForm &form, int flags[6]);
void install();

bool HasFormRight(const QString &sabn, const QString &menuCode);
TFormRights allowedForms(const QString &sabn);
// Tag: module key as a number, 99 for "Z", 100 for the fixed items of the personal menu.
bool CanOpenMyMenuForm(const QString &sabn, const QString &formName, int tag);
// The module-manager flag of a module tag (0..7) is set for the logged-in user.
bool managesModule(int tag);
// Navigation panel index (0 production .. 7 bus) whose tree the user's manager flag
// keeps whole; false for the system panel 8.
bool managesPanel(int panelIndex);

// Enables or disables the children of one group node of a menu tree ("TreeTRA", ...).
// A node's menu code is read from column 0 under codeRole; a group whose code is 999 becomes
// 9999 once handled, and a node of 9999 is left alone.
void Get_TreePower(const QString &sabn, const QString &treeName, QTreeWidgetItem *node, int codeRole);

const QString &msgNoProgramRight();

} // namespace Rights
