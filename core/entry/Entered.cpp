/*
 * Brings a field's entry to a callback by one of two ways, a date box's signal or an event filter,
 * and builds the proposed date on that.
 */
#include "core/entry/Entered.h"

#include "core/entry/DateBox.h"
#include "core/entry/TypedDate.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class TEntryFilter : public QObject
{
public:
    // The field is the parent, so the filter and its callback go with it.
    TEntryFilter(QWidget *w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *ev) override
    {
        // Runs before the field's own focus handling, which then finds any text set here.
        if (ev->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(ev)->reason() != Qt::PopupFocusReason)
            m_f();
        return false;
    }

private:
    std::function<void()> m_f;
};

} // namespace

namespace Entry {

void onEntered(QWidget *field, std::function<void()> entered)
{
    if (auto *d = qobject_cast<TDateBox *>(field))
        QObject::connect(d, &TDateBox::entered, d, std::move(entered));
    else if (field)
        new TEntryFilter(field, std::move(entered));
}

void proposeWhenEmpty(QLineEdit *box, std::function<QString()> date)
{
    onEntered(box, [box, date = std::move(date)] {
        if (TypedDate::isBlank(box->text()))
            box->setText(date());
    });
}

} // namespace Entry
