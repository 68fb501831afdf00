#pragma once
// Who may grant which rights, and the writers of the permission rows (AD101T menu rights,
// AD102T screen rights, AD107T group rights copied into AD102T). The readers of these rows
// (login, menu pruning, toolbar filter, personal menu) are the core's (core/Rights.h); every
// screen of this module that writes them goes through the functions here, so the grant rules
// live once.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QSqlQuery;
class TWriteTx;

namespace SystemRights {

// Module codes '0'..'7' are 0..7, 'Z' (system administration) is 8; anything else -1.
constexpr int kSystemModule = 8;
int moduleIndex(const QString &kubn);
QString moduleCode(int index);
// The AD101T columns of each module (index 0..7).
extern const char *const kVisibleColumn[8];
extern const char *const kManagerColumn[8];

// One employee's AD101T row (a missing row reads as every flag empty) and whether they are a
// registered system user (AD106T).
struct THolder {
    QString sabn;
    bool exists = false;
    bool pow = false; // 총관리자
    bool can = false; // 사용불가
    bool visible[8] = {};
    bool manages[8] = {};
    bool sysUser = false;
    bool managesAny() const;
    // No flag that keeps the row without screen rights: ad_pow, the manager flags, ad_can.
    bool onlyVisibility() const;
};
THolder readHolder(const QString &sabn);
THolder readHolder(TWriteTx &tx, const QString &sabn);

// The logged-in user as a grantor: level "A", registered system user, and the manager flags
// of their own AD101T row, read again each time (a manager whose flag was withdrawn stops
// granting at once, not at the next login).
struct TGrantOperator {
    QString name;
    bool levelA = false;
    bool sysUser = false;
    bool manages[8] = {};
    static TGrantOperator current();
    // A module manager who is neither level "A" nor a system user works inside their modules.
    bool managerMode() const { return !levelA && !sysUser; }
};

// Rule 1: only level "A" sees module 'Z' screens in the grant lists, deletes screen rights
// and exports the rights list.
bool seesSystemScreens(const TGrantOperator &op);
bool mayDeleteScreenRights(const TGrantOperator &op);

// The module list of the grant screens: in manager mode only the managed modules with their
// long names ("0.제작" ... "7.버스광고"), otherwise every module and "Z.시스템".
QStringList grantableModules(const TGrantOperator &op);

// Rule 3, the boxes of the menu rights: total administrator, suspended, a manager box, or the
// visibility box of a module that a manager-mode user does not manage are refused to them.
enum class TMenuBox { Pow, Can, Visible, Manager };
bool mayTickMenuBox(const TGrantOperator &op, TMenuBox box, int module = -1);

// Rules 2 and 4 and the checks on the receiving employee, in the order the permission screen
// applies them: empty when one screen right of module kubn and form fmnm may be saved for the
// receiver, else the message to show.
QString screenGrantRefusal(const TGrantOperator &op, const THolder &receiver, const QString &receiverName,
                           const QString &kubn, const QString &fmnm);
// The checks a group application makes on its receiver (suspended, total administrator).
QString groupReceiverRefusal(const THolder &receiver);

// One screen right as the writers store it.
struct TScreenRight {
    QString fmnm, kubn, fmid, skil;
    bool powe = false, inse = false, dele = false, prin = false, exce = false, canc = false;
};

// Inserts the employee's AD102T row of the screen, or overwrites it. ad_mode is stored empty;
// ad_appr without value. True when a row existed and was overwritten.
bool writeScreenRight(TWriteTx &tx, const QString &sabn, const TScreenRight &right);

// Deletes the employee's named screen rights (module code, form name) and then runs the
// clean-up. True when the clean-up deleted the AD101T row as well.
bool deleteScreenRights(TWriteTx &tx, const QString &sabn, const std::vector<std::pair<QString, QString>> &screens);
// An employee left without AD102T rows whose AD101T row sets none of ad_pow, the manager
// flags and ad_can loses the row too. True when it was deleted.
bool cleanUpMenuRow(TWriteTx &tx, const QString &sabn);
const QString &msgMenuRowDeleted();

// The menu rights boxes: every flag empty deletes the row, else it is written whole.
struct TMenuRights {
    bool pow = false, can = false;
    bool visible[8] = {};
    bool manages[8] = {};
    bool empty() const;
};
void writeMenuRights(TWriteTx &tx, const QString &sabn, const TMenuRights &rights);

// The employee holds a right on the screen (module code and form name).
bool holdsScreen(const QString &sabn, const QString &kubn, const QString &fmnm);

// The bulk buttons of the permission screen ("모두적용", "메뉴적용", "모두삭제") reach many
// employees at once without the per-employee checks, so the operator must at least manage the
// screen's module (module 'Z': level "A" only). Empty when allowed, else the refusal.
QString bulkGrantRefusal(const TGrantOperator &op, const QString &kubn);
// "메뉴적용" selects employees by the module's visibility flag; module 'Z' has none.
const QString &msgNoMenuApplyForSystem();
// Every holder of the screen (module code and form name) gets the right's menu code, kind and
// flags. Returns the rows changed.
int applyToHolders(TWriteTx &tx, const TScreenRight &right);
// Every employee who sees the screen's module (its visibility flag set) and is not a total
// administrator gets the right, inserted or overwritten; suspended employees and managers
// included. Returns the employees reached, in order of employee number.
QStringList applyToModuleUsers(TWriteTx &tx, const TScreenRight &right);
// Every employee's right on the screen is deleted; their menu rights stay. Returns the rows.
int deleteFromEveryone(TWriteTx &tx, const QString &kubn, const QString &fmnm);

// The menu rights a manager-mode operator saves: what they may not change (total
// administrator, suspended, the manager flags, the visibility of modules they do not manage)
// is taken from the stored row, whatever the boxes hold.
TMenuRights menuRightsToSave(const TGrantOperator &op, const THolder &stored, const TMenuRights &boxes);

// The screen rights of an employee (AD102T) or of a group (AD107T) for the rights grids:
// SABN (or GRUP), NAME (employees), KUBN, KUNM (short module name), FMNM, TITL, FMID, SKIL,
// SKNM (kind name), the raw flags POWE INSE MODE DELE PRIN EXCE APPR CANC. Ordered by module
// code and form name.
QSqlQuery screenRightRows(const QString &sabn);
QSqlQuery groupRightRows(const QString &grup);

// Copies group grup into the employee's rights: the visibility flag of every module with
// screens in the group is set (and ad_can cleared), each screen of the group inserted or
// overwritten; the employee's other screens stay and no link to the group remains.
// The caller checks groupReceiverRefusal and groupGrantRefusal first. Returns the number of
// screens copied.
int applyGroup(TWriteTx &tx, const QString &grup, const QString &sabn);
// A group grants every screen it holds at once, so each of their modules passes the manager
// rule of bulkGrantRefusal (module 'Z': level "A" only). Empty when allowed, else the refusal
// of the first module (in module order) the operator may not grant.
QString groupGrantRefusal(const TGrantOperator &op, const QString &grup);
QString groupGrantRefusal(TWriteTx &tx, const TGrantOperator &op, const QString &grup);

} // namespace SystemRights
