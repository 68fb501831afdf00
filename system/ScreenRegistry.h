#pragma once
// The screen registry (ADFORM): the SQL of its lists and writes, and the names its screens
// show for module codes and kinds. The registry screen keeps it; the permission and group
// screens list from it the screens rights are granted on.

#include <QString>
#include <QStringList>

class QSqlQuery;
class TWriteTx;

namespace ScreenRegistry {

// Module names by code as each list words them: index 0..7 for '0'..'7', 8 for 'Z'.
enum class TNames {
    Registry, // the registry screen: "경비관리", "회계관리", "시스템관리"
    Grant,    // the permission screen's list: "경비관리", "회계", "시스템"
    Group,    // the group screen's list: "경비관리", "회계관리", "시스템"
    Short,    // the rights lists: "경비", "회계", "시스템"
};
QString moduleName(const QString &kubn, TNames names);
// The same names as SQL over a module-code column (a CASE of fixed texts).
QString moduleCase(const QString &column, TNames names);

// The screens rights may be granted on: in use (ad_stat not '*'), of module kubn when not
// empty, module 'Z' only withSystem. Columns KUBN, KUNM, FMNM, TITL, SKIL, FMID, MANA.
QSqlQuery grantList(const QString &kubn, bool withSystem, TNames names);

// The registry screen's grid: KUBN, KUNM, FMNM, TITL, SKNM (kind name), FMID, MANA, USE
// ('N' when not in use), ordered by module code and form name; of module kubn when not empty.
QSqlQuery registryRows(const QString &kubn);

struct TForm {
    QString kubn, fmnm, titl, skil, fmid;
    bool mana = false; // "관리자용"
    bool stat = false; // "사용안함"
};
bool exists(const QString &kubn, const QString &fmnm);
void insertForm(TWriteTx &tx, const TForm &form);
// Updates the row of the form's module code and form name; a row gone (or a key edited to
// one no row has) fails the write with missing.
void updateForm(TWriteTx &tx, const TForm &form, const QString &missing);
void deleteForm(TWriteTx &tx, const QString &kubn, const QString &fmnm);

// Registers every screen the menu opens that the registry lacks (by module code and form
// name), with the menu's caption as its title, its menu code, and the kind "입력수정삭제"
// under which every right can be granted; a row already there, as the company may have
// changed it, is left alone. Returns the rows added.
int addMenuScreens(TWriteTx &tx);
// The same in one write of its own; false with the engine's text.
bool addMenuScreens(int *added, QString *error);

} // namespace ScreenRegistry
