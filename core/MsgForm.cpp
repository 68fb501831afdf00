/*
 * Keeps lists of name=value text and carries them as messages between open forms, which are found
 * by class name in a shared registry. A form enters the registry when constructed and leaves it
 * when destroyed. To send, it fills its Params with a "Code" entry and calls SendMsgTo or
 * SendMsgToAll, which call ReceiveMsg directly, one form after another. Receivers work on the
 * sender's own Params, so the sender sees their changes.
 */
#include "core/MsgForm.h"

#include <QCloseEvent>
#include <QLocale>
#include <stdexcept>

namespace {

QLocale numberLocale()
{
    // In an English locale 1234567.5 is written as 1234567.5, not 1,234,567.5; the decimal sign
    // still follows the default locale, for reading and writing alike.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QString upperAscii(const QString &s)
{
    QString r = s;
    // Only a to z change, so the result does not depend on the locale and other letters stay as
    // they are.
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Shared by all forms and null until setBtnFilter is called.
TMsgForm::BtnFilter g_btnFilter = nullptr;

} // namespace

// ---- TValueList ----

QString TValueList::Names(int index) const
{
    const QString &t = m_items.at(size_t(index)).text;
    const int eq = t.indexOf(QLatin1Char('='));
    // A bare name without "=" counts as having no name, which the totals use to skip it.
    return eq < 0 ? QString() : t.left(eq);
}

int TValueList::indexOfName(const QString &name) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        const QString &t = m_items[i].text;
        const int eq = t.indexOf(QLatin1Char('='));
        // Bare entries are passed over, and the first match wins.
        if (eq >= 0 && QStringView(t).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString TValueList::Values(const QString &name) const
{
    const int i = indexOfName(name);
    if (i < 0)
        return {};
    const QString &t = m_items[size_t(i)].text;
    // The text is cut at the first "=", so "a=b=c" gives "b=c" for the name a.
    return t.mid(t.indexOf(QLatin1Char('=')) + 1);
}

void TValueList::setValues(const QString &name, const QString &value)
{
    const int i = indexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            m_items.erase(m_items.begin() + i);
        return;
    }
    // An existing entry keeps its position but takes the caller's spelling of the name.
    if (i >= 0)
        m_items[size_t(i)].text = name + QLatin1Char('=') + value;
    else
        m_items.push_back({name + QLatin1Char('=') + value, nullptr});
}

int TValueList::GetIntegers(const QString &name) const
{
    bool ok = false;
    // Text that is empty, not a number or out of range gives 0: "3000000000" reads as 0 here but
    // in full through GetInt64s.
    const int v = Values(name).trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

void TValueList::SetIntegers(const QString &name, int value) { setValues(name, QString::number(value)); }

qint64 TValueList::GetInt64s(const QString &name) const
{
    bool ok = false;
    const qint64 v = Values(name).trimmed().toLongLong(&ok, 10);
    return ok ? v : 0;
}

void TValueList::SetInt64s(const QString &name, qint64 value) { setValues(name, QString::number(value)); }

double TValueList::GetDoubles(const QString &name) const
{
    bool ok = false;
    const double v = numberLocale().toDouble(Values(name).trimmed(), &ok);
    return ok ? v : 0.0;
}

void TValueList::SetDoubles(const QString &name, double value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 is stored as 0.3.
    setValues(name, numberLocale().toString(value, 'g', 15));
}

void *TValueList::GetPointers(const QString &name) const
{
    // Compares the whole entry text, case included, unlike the lookup by name.
    for (const Entry &e : m_items)
        if (e.text == name)
            return e.object;
    return nullptr;
}

void TValueList::SetPointers(const QString &name, void *value) { m_items.push_back({name, value}); }

int TValueList::GetTotalInteger() const
{
    int sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (!Names(i).isEmpty())
            sum += GetIntegers(Names(i));
    return sum;
}

qint64 TValueList::GetTotalInt64() const
{
    qint64 sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (!Names(i).isEmpty())
            sum += GetInt64s(Names(i));
    return sum;
}

double TValueList::GetTotalDouble() const
{
    double sum = 0;
    for (int i = 0; i < Count(); ++i)
        if (!Names(i).isEmpty())
            sum += GetDoubles(Names(i));
    return sum;
}

// ---- TMsgForm ----

TMsgForm::TMsgForm(QWidget *parent) : QWidget(parent) { TMsgFormList::GetObject().Add(this); }

TMsgForm::~TMsgForm() { TMsgFormList::GetObject().Remove(this); }

void TMsgForm::ReceiveMsg(const QString &, TValueList &) {}

void TMsgForm::SendMsgTo(const QString &moduleName)
{
    TMsgFormList &list = TMsgFormList::GetObject();
    const int n = list.Count();
    // The count is taken once, so forms created by a receiver are not reached in this pass. No
    // lock is held during ReceiveMsg, which leaves receivers free to use the registry themselves.
    for (int i = 0; i < n; ++i) {
        TMsgForm *f = list.Items(i);
        if (f->className() == moduleName)
            f->ReceiveMsg(upperAscii(Params.Values(QStringLiteral("Code"))), Params);
    }
}

void TMsgForm::SendMsgToAll()
{
    TMsgFormList &list = TMsgFormList::GetObject();
    const int n = list.Count();
    for (int i = 0; i < n; ++i)
        list.Items(i)->ReceiveMsg(upperAscii(Params.Values(QStringLiteral("Code"))), Params);
}

void TMsgForm::Basic_Button(int add, int save, int cancel, int del, int print, int excel)
{
    // Whatever the form had in Params is lost here, and the flags remain in it after sending.
    Params.Clear();
    Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSHOW"));
    // A flag of 0 is stored as the text "0", so it does not count as empty and the entry stays.
    Params.SetIntegers(QStringLiteral("add"), add);
    Params.SetIntegers(QStringLiteral("save"), save);
    Params.SetIntegers(QStringLiteral("cancel"), cancel);
    Params.SetIntegers(QStringLiteral("delete"), del);
    Params.SetIntegers(QStringLiteral("print"), print);
    Params.SetIntegers(QStringLiteral("excel"), excel);
    SendMsgTo(QStringLiteral("TfrmMain"));
}

void TMsgForm::BtnShow(int add, int save, int cancel, int del, int print, int excel)
{
    // The filter changes this array in place; its order must match the arguments of Basic_Button.
    int flags[6] = {add, save, cancel, del, print, excel};
    if (g_btnFilter)
        g_btnFilter(*this, flags);
    Basic_Button(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
}

void TMsgForm::setBtnFilter(BtnFilter filter) { g_btnFilter = filter; }

void TMsgForm::closeEvent(QCloseEvent *event)
{
    // The base handler runs first because formClosed may only be emitted once the event is known
    // to be accepted.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit formClosed();
}

// ---- TMsgFormList ----

TMsgFormList &TMsgFormList::GetObject()
{
    static TMsgFormList list;
    return list;
}

void TMsgFormList::Add(TMsgForm *item)
{
    QMutexLocker l(&m_lock);
    m_items.push_back(item);
}

void TMsgFormList::Remove(TMsgForm *item)
{
    QMutexLocker l(&m_lock);
    auto it = std::find(m_items.begin(), m_items.end(), item);
    // A form that is no longer listed, for example after Clear, is ignored.
    if (it != m_items.end())
        m_items.erase(it);
}

void TMsgFormList::Clear()
{
    QMutexLocker l(&m_lock);
    // Forgets the forms without deleting them; the registry does not own them.
    m_items.clear();
}

int TMsgFormList::Count() const
{
    QMutexLocker l(&m_lock);
    return int(m_items.size());
}

TMsgForm *TMsgFormList::Items(int index) const
{
    QMutexLocker l(&m_lock);
    if (index < 0 || size_t(index) >= m_items.size())
        throw std::out_of_range("List index out of bounds");
    // The lock covers only the lookup, not the later use of the returned form.
    return m_items[size_t(index)];
}
