#pragma once
// The menus of the main window as data: the nine navigation panels with their two-level
// trees, the dispatch from a menu code to the screen class it opens (in a tab or modally),
// and the choice pop-ups of the add, print and Excel buttons. Kept free of widgets so the
// tables can be checked without a window.

#include <QString>
#include <QStringList>
#include <vector>

namespace MenuTree {

struct Entry {
    QString caption;
    int code;
};

struct Group {
    QString caption;
    int code; // five digits
    std::vector<Entry> entries;
};

struct Panel {
    QString name;    // "Menu_TRA"
    QString caption; // "제작관리"
    QString tree;    // "TreeTRA"
    // The value of the user's module-manager flag that keeps the tree whole ("trm");
    // empty for the system panel, which has no manager exemption.
    QString managerFlag;
    std::vector<Group> groups;
};

// The nine panels in the order of the navigation bar (index 0 production ... 8 system).
const std::vector<Panel> &panels();
int panelIndexOfTree(const QString &treeName);

enum class OpenKind { None, Tab, Modal };

struct Target {
    OpenKind kind = OpenKind::None;
    QString className;
};

// What a menu code opens.
Target dispatchTarget(int code);
// Every code that opens a screen in a tab, in ascending order.
std::vector<int> tabCodes();
// The menu code a screen class is opened with; 0 when none (the class name as spelled).
int codeOfClass(const QString &className);
// Every screen the menu trees open, as the screen registry keeps it: the module code of
// its panel ('0'..'7', 'Z' for the system panel), the form name (the class name without
// its leading "T"), the entry's caption and its menu code. One per module and form, the
// first entry of the tree that opens it, in the order of the navigation bar and the trees.
struct Screen {
    QString kubn, fmnm, title;
    int code = 0;
};
std::vector<Screen> screens();
// Whether the logged-in user manages a module whose tree carries code.
bool userManagesCode(int code);
// Whether the user's manager flag exempts the tree of a panel from pruning.
bool userManagesPanel(const Panel &panel);

// Choice pop-ups of the command buttons (tag 0 add, 4 print, 5 Excel).
struct Choice {
    QString caption; // empty for a separator
    int number = 0;  // 0 for a separator
    bool separator() const { return caption.isEmpty(); }
};
// The entries for that button on that screen (class name compared in capitals); empty when
// the screen has no pop-up for it.
std::vector<Choice> choiceMenu(int buttonTag, const QString &className);

} // namespace MenuTree
