#pragma once
// Small builders shared by the client, brand and contact screens: named entry fields with
// their clearing area, labelled rows, and the pop-ups that are opened by class name.

#include "core/ClassRegistry.h"
#include "core/Load.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QString>
#include <functional>

namespace ClientUi {

// The clearing area of a control (FormClear).
inline void setTag(QWidget *w, int tag) { w->setProperty("Tag", tag); }

// maxChars: the most the field takes; ansiBytes: cut to that many bytes of the Korean
// code page while typing (a Hangul syllable counts two).
QLineEdit *edit(QWidget *parent, const QString &name, int maxChars = 0, int ansiBytes = 0, int tag = 0);
// A date box (TDateBox: typed as before, its calendar on Page Down, Down or its arrow) that
// takes at most maxChars ("yyyy-mm-dd").
QLineEdit *dateEdit(QWidget *parent, const QString &name, int maxChars = 10, int tag = 0);
QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, int tag = 0);
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int tag = 0, bool editable = false);
// A caption and one or more fields in a row of the grid layout.
void row(QGridLayout *grid, int r, const QString &caption, const QList<QWidget *> &fields);

// The client screens' two panes side by side in a splitter filling the form: the search
// and list on the left, the entry panel on the right, each with its column layout.
struct TPanes {
    QVBoxLayout *outer;
    QWidget *left, *right;
    QVBoxLayout *lv, *rv;
};
TPanes splitPanes(QWidget *form, int leftStretch, int rightStretch);

// Opens a pop-up that another unit registers by name; false when it is not in the
// program (nothing is opened then).
bool openRegistered(const QString &className, const std::function<void(const TFormClass &)> &open);

} // namespace ClientUi
