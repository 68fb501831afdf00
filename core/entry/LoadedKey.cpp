#include "core/entry/LoadedKey.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

QString boxText(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText().trimmed();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().trimmed();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text().trimmed();
    return {};
}

} // namespace

TLoadedKey::TLoadedKey(QObject *parent) : QObject(parent) {}

void TLoadedKey::watch(const QList<QWidget *> &boxes)
{
    for (QWidget *w : boxes) {
        if (!w || m_boxes.contains(w))
            continue;
        m_boxes << w;
        // Every change counts, typed or set by code: a screen that sets a box to another
        // record has left the loaded one as surely as a user who types into it.
        if (auto *c = qobject_cast<QComboBox *>(w))
            connect(c, &QComboBox::currentTextChanged, this, &TLoadedKey::check);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textChanged, this, &TLoadedKey::check);
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            connect(s, &QAbstractSpinBox::editingFinished, this, &TLoadedKey::check);
        connect(w, &QObject::destroyed, this, [this, w] { m_boxes.removeAll(w); });
    }
}

QStringList TLoadedKey::boxValues() const
{
    QStringList v;
    for (const QWidget *w : m_boxes)
        v << boxText(w);
    return v;
}

void TLoadedKey::load()
{
    m_values = boxValues();
    m_loaded = true;
}

void TLoadedKey::load(const QStringList &values)
{
    m_values.clear();
    for (const QString &s : values)
        m_values << s.trimmed();
    m_loaded = true;
}

void TLoadedKey::clear()
{
    m_values.clear();
    m_loaded = false;
}

bool TLoadedKey::boxesName() const
{
    if (!m_loaded)
        return false;
    const QStringList now = boxValues();
    // A key loaded with fewer parts than boxes is named by its leading boxes.
    for (int i = 0; i < m_values.size(); ++i)
        if (i >= now.size() || now.at(i) != m_values.at(i))
            return false;
    return true;
}

void TLoadedKey::check()
{
    if (!m_loaded || boxesName())
        return;
    clear();
    emit dropped();
}
