#pragma once
// Small pieces the administration dialogs share.

#include <QString>
#include <QList>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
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

// The rights boxes of a screen right. Ticking "All" unticks the single rights; ticking a
// single right while "All" is ticked unticks it again with "All과 같이 체크 할 수 없습니다.".
void connectAllBox(QCheckBox *all, const QList<QCheckBox *> &singles);
// The kind decides which rights can be set: an entry screen ('1') every box of entryOnly and
// printExcel, an inquiry ('2') printExcel only, any other kind none of them. Every box is
// unticked.
void enableByKind(const QString &skil, const QList<QCheckBox *> &entryOnly, const QList<QCheckBox *> &printExcel);
// The ticked rows of a grid of screens or screen rights, asked for deletion: none ticked shows
// noneTicked; otherwise "<question><count>건을 삭제 하시겠습니까 ?". On Yes the rows' keys
// (module code KUBN, form name FMNM) in grid order; empty when none or declined.
std::vector<std::pair<QString, QString>> tickedScreensToDelete(TGridView *view, const QString &noneTicked, const QString &question);
// The toolbar's Excel export of a grid without a footer line, or the message of an empty grid.
void exportGrid(TGridView *view, const QString &title);

// The mark columns M_POWE ... M_CANC of a rights grid from its raw flag columns.
void markFlags(TGridView *view, const QString &mark);
} // namespace SystemUi
