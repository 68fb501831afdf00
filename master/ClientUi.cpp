/*
 * Each builder creates its widget under the given parent, names it and stores the clearing tag as
 * the "Tag" property, so a screen can find and clear its fields by name and area. row and
 * splitPanes supply the layouts those widgets go into. openRegistered reaches a pop-up through the
 * class registry, without its header.
 */
#include "master/ClientUi.h"

#include "core/entry/DateBox.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientLogic.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace ClientUi {

QLineEdit *edit(QWidget *parent, const QString &name, int maxChars, int ansiBytes, int tag)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    setTag(e, tag);
    if (maxChars > 0)
        PeriodBoxes::setLength(e, maxChars);
    if (ansiBytes > 0)
        QObject::connect(e, &QLineEdit::textChanged, e, [e, ansiBytes](const QString &t) {
            // setText emits textChanged again; that second pass finds nothing left to cut and ends
            // the recursion. It also moves the cursor to the end.
            const QString cut = cutToAnsiBytes(t, ansiBytes);
            if (cut != t)
                e->setText(cut);
        });
    return e;
}

QLineEdit *dateEdit(QWidget *parent, const QString &name, int maxChars, int tag)
{
    auto *e = new TDateBox(parent);
    e->setObjectName(name);
    setTag(e, tag);
    if (maxChars > 0)
        PeriodBoxes::limitTo(e, maxChars);
    return e;
}

QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, int tag)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    setTag(c, tag);
    return c;
}

QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, int tag, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    setTag(c, tag);
    return c;
}

void row(QGridLayout *grid, int r, const QString &caption, const QList<QWidget *> &fields)
{
    // Without a caption column 0 stays free, so the fields still line up in column 1.
    if (!caption.isEmpty())
        grid->addWidget(new QLabel(caption), r, 0);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *f : fields)
        h->addWidget(f);
    grid->addLayout(h, r, 1);
}

TPanes splitPanes(QWidget *form, int leftStretch, int rightStretch)
{
    auto *outer = new QVBoxLayout(form);
    auto *split = new QSplitter(form);
    outer->addWidget(split);
    // A splitter takes its children in creation order, and the braces evaluate left to right: left
    // becomes index 0 and right index 1, which the stretch factors below rely on.
    TPanes p{outer, new QWidget(split), new QWidget(split), nullptr, nullptr};
    p.lv = new QVBoxLayout(p.left);
    p.rv = new QVBoxLayout(p.right);
    split->setStretchFactor(0, leftStretch);
    split->setStretchFactor(1, rightStretch);
    return p;
}

bool openRegistered(const QString &className, const std::function<void(const TFormClass &)> &open)
{
    if (!TClassRegistry::instance().IsRegistered(className))
        return false;
    open(registeredClass(className));
    return true;
}

} // namespace ClientUi
