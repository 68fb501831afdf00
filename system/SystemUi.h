#pragma once
// Small pieces the administration dialogs share.

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
struct TGridColumn;
class QPushButton;
class TGridView;
class QWidget;
class TMsgForm;

namespace SystemUi {
// The help button of a group: opens the manual pop-up for the screen (form name without
// "T"), when the program has it.
QPushButton *helpButton(QWidget *parent, TMsgForm *form, const QString &formName);
// A read failure inside a slot becomes the system's message; true when body ran through.
bool guarded(const std::function<void()> &body);
// A read into grids under guarded(): the grids are emptied as it begins and stay empty when
// it fails, whatever it had filled.
bool guardedRead(const QList<TGridView *> &views, const std::function<void()> &body);

// The rights boxes of a screen right. Ticking "All" unticks the single rights; ticking a
// single right while "All" is ticked unticks it again with "All과 같이 체크 할 수 없습니다.".
void connectAllBox(QCheckBox *all, const QList<QCheckBox *> &singles);
// The kind decides which rights can be set: an entry screen ('1') every box of entryOnly and
// printExcel, an inquiry ('2') printExcel only, any other kind none of them. Every box is
// unticked.
void enableByKind(const QString &skil, const QList<QCheckBox *> &entryOnly, const QList<QCheckBox *> &printExcel);
// A toolbar message acts only when the screen offers its button (offered: add, save, cancel,
// delete, print, Excel) and the user's rights on formName leave it (the toolbar's own rule),
// so a message that no enabled button sent changes nothing.
bool buttonAllowed(const QString &formName, const std::vector<int> &offered, int index);

// buttonAllowed, showing "해당 프로그램에 대한 사용 권한이 없습니다." when refused.
bool buttonAllowedOrTell(const QString &formName, const std::vector<int> &offered, int index);
// The module combo of the screen lists ("0.제작" ... "Z.시스템"), empty at start.
QComboBox *moduleCombo(QWidget *parent);
// Shows the rows whose column field contains text; an empty text shows all.
void filterContaining(TGridView *view, const QString &field, const QString &text);
// Focuses the row with these values, clearing a grid filter that hides it.
bool locateClearingFilter(TGridView *view, const QStringList &fields, const QVariantList &values);

// The ticked rows of a grid of screens or screen rights, asked for deletion: none ticked shows
// noneTicked; otherwise "<question><count>건을 삭제 하시겠습니까 ?". On Yes the rows' keys
// (module code KUBN, form name FMNM) in grid order; empty when none or declined.
std::vector<std::pair<QString, QString>> tickedScreensToDelete(TGridView *view, const QString &noneTicked, const QString &question);
// The toolbar's Excel export of a grid without a footer line, or the message of an empty grid.
void exportGrid(TGridView *view, const QString &title);

// The registered-screen list of the grant screens: hidden KUBN, "구분", "폼이름", "폼타이틀",
// hidden SKIL, FMID, MANA.
QList<TGridColumn> screenColumns();
// The rights grids' marks "ALL" ... "사용불가" (M_POWE ... M_CANC) and their hidden raw flags.
QList<TGridColumn> markColumns();
QList<TGridColumn> rawFlagColumns();
// A named check box and a named text box of an entry area.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption);
QLineEdit *lineEdit(QWidget *parent, const char *name, bool readOnly, int maxLength = 0);

// The mark columns M_POWE ... M_CANC of a rights grid from its raw flag columns.
void markFlags(TGridView *view, const QString &mark);
} // namespace SystemUi
