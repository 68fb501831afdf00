#pragma once
// The lists and writes of the screens around the permission rows that are not the
// permission screen itself: the own-rights view, the my-menu editor (AD105T), the system
// users (AD106T), the users of one screen and the copy of one employee's rights. The lists
// are plain functions over the tables, so they are tested without a window; the rules of who
// holds what stay the rights library's (core/Rights.h, system/SystemRights.h).

#include <QString>
#include <QStringList>
#include <vector>

class QSqlQuery;
class TWriteTx;

namespace RightsViews {

// The logged-in user as the lists read him: number, level "A", whether rights apply
// (SessionPowerApply "Yes") and the modules he manages (his manager values).
struct TViewer {
    QString sabn, name;
    bool levelA = false;
    bool applies = false;
    bool manages[8] = {};
    static TViewer current();
};

// ---- own rights view
// Level "A": every registered screen marked "ALL". Anyone else: his screen rights with their
// marks, and every registered screen of each module he manages marked "ALL" (a screen both
// held and managed is listed twice); by module code and menu code. Columns SABN, NAME, KUBN,
// KUNM (short module name), FMNM, TITL, FMID, SKIL, the raw flags POWE ... CANC and the marks
// M_POWE ... M_CANC.
QSqlQuery ownRightRows(const TViewer &viewer);

// ---- my-menu editor
// The screens the viewer may put into his personal menu: FMNM, TITL, KUNM, KUBN.
QSqlQuery myMenuCandidates(const TViewer &viewer);
// His entries: TKEY, SABN, FMNM, TITL (the caption), KUNM, KUBN; by form name.
QSqlQuery myMenuEntries(const QString &sabn);
bool myMenuHas(const QString &sabn, const QString &kubn, const QString &fmnm);
const QString &msgAlreadyInMenu();
// Inserts an entry; one already there is refused with msgAlreadyInMenu() (re-read inside the
// write). Changes the caption of an existing entry; a vanished one fails the write.
void insertMyMenu(TWriteTx &tx, const QString &sabn, const QString &kubn, const QString &fmnm, const QString &titl);
void updateMyMenu(TWriteTx &tx, const QString &sabn, const QString &kubn, const QString &fmnm, const QString &titl);
void deleteMyMenu(TWriteTx &tx, const QString &sabn, const std::vector<std::pair<QString, QString>> &screens);

// ---- system users
// Employed staff by employee number: SABN, NAME, TMNM, TMCD.
QSqlQuery employedStaff();
// Registered system users: SABN, NAME (empty for a number without employee), by number.
QSqlQuery systemUsers();
const QString &msgAlreadySystemUser();
// Registers; an employee already registered is refused with msgAlreadySystemUser().
void registerSystemUser(TWriteTx &tx, const QString &sabn);
void removeSystemUsers(TWriteTx &tx, const QStringList &sabns);

// ---- users per screen
// Everybody who reaches screen fmnm of module kubn: total administrators (KUBN "Z"), the
// module's managers ("Y") and the holders of a right on it (KUBN the module). Columns TKEY,
// SABN, SNAME, TMNM, FMNM, KUBN, KUNM, FMID, TALL, TINT, TDEL, TPRT, TEXE, TCON, TNOO; by
// employee number, KUBN and form name.
QSqlQuery screenUsers(const QString &kubn, const QString &fmnm);
struct TScreenUser {
    QString sabn, kubn; // KUBN of the row: "Z", "Y" or the module code
};
// Takes each ticked entry away: a total administrator's whole AD101T row, a manager's flag of
// the module, or the screen right. The AD101T row left without flags stays.
void removeScreenUsers(TWriteTx &tx, const QString &kubn, const QString &fmnm, const std::vector<TScreenUser> &users);

// ---- copying an employee's rights
int screenRightCount(const QString &sabn);
// The new holder's menu and screen rights become exact copies of the existing holder's rows
// (no menu row when the existing holder has none). Returns the screen rights copied; none
// throws BulkRun::TNothingToDo with the screen's message.
int copyRights(TWriteTx &tx, const QString &fromSabn, const QString &toSabn);
const QString &msgNoRightsToCopy();
const QString &msgSameHolder();

} // namespace RightsViews
