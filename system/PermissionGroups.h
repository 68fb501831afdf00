#pragma once
// Permission groups (AD104T) and the screen rights of each group (AD107T): templates of
// screen rights that the permission screen copies to one employee at a time
// (SystemRights::applyGroup). Nothing here changes an employee's rights.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QSqlQuery;
class TWriteTx;
namespace SystemRights {
struct TScreenRight;
}

namespace PermissionGroups {

// The group combo's items: code + " " + name, in the order the table returns them.
QStringList entries();
// The number of rights of the group.
int rightCount(const QString &grup);
// The group grid: CODE, CDNM, CNT (its rights), every group once.
QSqlQuery groupRows();

// Renames the group or inserts it. True when it existed and was renamed.
bool saveGroup(TWriteTx &tx, const QString &code, const QString &name);
// Deletes the group's row (the caller refused a group that still has rights).
void deleteGroup(TWriteTx &tx, const QString &code);

// Overwrites or inserts the group's right on the screen: ad_mode, ad_appr and ad_canc are
// stored empty. True when it existed.
bool saveRight(TWriteTx &tx, const QString &grup, const SystemRights::TScreenRight &right);
// Deletes the named rights (module code, form name) of the group.
void deleteRights(TWriteTx &tx, const QString &grup, const std::vector<std::pair<QString, QString>> &screens);

} // namespace PermissionGroups
