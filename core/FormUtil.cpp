// Form clearing by area and the value converters.

#include "core/FormUtil.h"

#include "core/Load.h"
#include "core/MsgForm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <cmath>

namespace {

// Compares the class name exactly, so a form of a derived class does not match; with several open
// forms of one class, the first in list order wins.
TMsgForm *firstOpenForm(const QString &className)
{
    TMsgFormList &list = TMsgFormList::GetObject();
    for (int i = 0; i < list.Count(); ++i) {
        TMsgForm *f = list.Items(i);
        if (f && f->className() == className)
            return f;
    }
    return nullptr;
}

// A widget without the property yields 0, so area 0 takes in every untagged control as well.
int tagOf(const QObject *o)
{
    return o->property("Tag").toInt();
}

// Parts of a compound editor (the line edit inside a combo or date box, a grid's cell
// editor) belong to that editor, not to an area of the form.
bool insideCompound(const QWidget *w, const QWidget *form)
{
    // The walk starts at the parent, so a combo or date box is not itself skipped, only the
    // widgets inside it.
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

// Date edits cannot hold an empty date; their minimum date, shown as a blank, stands for it.
void clearDateEdit(QDateTimeEdit *e)
{
    const QString dateOnly = QStringLiteral("yyyy-MM-dd");
    if (e->displayFormat() != dateOnly)
        e->setDisplayFormat(dateOnly);
    // Qt shows the special text only while the value equals the minimum, so both this line and the
    // next are needed for a blank look.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDateTime(e->minimumDateTime());
}

} // namespace

void TPublicFUNC_Form::FormClear(const TFormClass &frm, int ClearTag)
{
    FormClear(frm.name, ClearTag);
}

void TPublicFUNC_Form::FormClear(const QString &className, int ClearTag)
{
    TMsgForm *form = firstOpenForm(className);
    if (!form)
        return;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // The inner line edit of a combo box usually has no Tag and would count as area 0; the
        // second test keeps it from being cleared on its own.
        if (tagOf(w) != ClearTag || insideCompound(w, form))
            continue;
        // None of these classes derives from another in the chain, so the order of the tests does
        // not matter.
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->clear();
        } else if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
            clearDateEdit(d);
        } else if (auto *s = qobject_cast<QDoubleSpinBox *>(w)) {
            s->setValue(0);
        } else if (auto *i = qobject_cast<QSpinBox *>(w)) {
            i->setValue(0);
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setChecked(false);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->clear();
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            t->clear();
        } else if (auto *b = qobject_cast<QComboBox *>(w)) {
            b->setCurrentIndex(-1);
            if (b->isEditable())
                b->clearEditText();
        }
    }
}

bool TPublicFUNC_Form::isDateEditEmpty(const QDateTimeEdit *edit)
{
    // A date edit at its minimum without a special text shows a real date and therefore counts as
    // filled.
    return !edit->specialValueText().isEmpty() && edit->dateTime() == edit->minimumDateTime();
}

void TPublicFUNC_Form::Tpanel_Clear(const QString &className, const QString &lay)
{
    TMsgForm *form = firstOpenForm(className);
    if (!form)
        return;
    for (QGroupBox *g : form->findChildren<QGroupBox *>()) {
        // Only plain QGroupBox objects count, not subclasses; every one with the matching object
        // name is handled.
        if (qstrcmp(g->metaObject()->className(), "QGroupBox") != 0 || g->objectName() != lay)
            continue;
        // The tool tip serves as the default value, so a field without one ends up empty.
        for (QLineEdit *e : g->findChildren<QLineEdit *>())
            if (!insideCompound(e, g))
                e->setText(e->toolTip());
    }
}

QString TPublicFUNC_Form::VtoS(const QVariant &Val)
{
    if (Val.isNull() || !Val.isValid())
        return QString();
    // Only the exact text "0" turns empty; "0.0" and "00" stay as they are.
    const QString s = Val.toString().trimmed();
    return s == u"0" ? QString() : s;
}

double TPublicFUNC_Form::VtoF(const QVariant &Val)
{
    if (Val.isNull() || !Val.isValid())
        return 0;
    bool ok = false;
    const double d = Val.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

int TPublicFUNC_Form::VtoI(const QVariant &Val)
{
    if (Val.isNull() || !Val.isValid())
        return 0;
    bool ok = false;
    // Base 10 is fixed, so "010" gives 10; "12.5" and values beyond the int range fail and give 0.
    const int i = Val.toString().trimmed().toInt(&ok, 10);
    return ok ? i : 0;
}

QString TPublicFUNC_Form::Set_Trim(const QString &kubn, const QString &str)
{
    QChar drop;
    if (kubn == u"1")
        drop = u' ';
    else if (kubn == u"2")
        drop = u'-';
    else if (kubn == u"3")
        drop = u'/';
    else
        return QString();
    // Blanks at the ends go for every kind, inner ones only for kind "1": " 12-3 4 " with kind "2"
    // gives "123 4".
    QString s = str.trimmed();
    s.remove(drop);
    return s;
}
